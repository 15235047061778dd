/*
 * Shows a journal's active and completed quests as text in two labels. Opening the page and the
 * refresh event both end in Redraw, which rebuilds the texts from the journal.
 */
#include "packages/quests/QuestJournalWindow.h"

#include "engine/input/Input.h"

namespace Quests {

void QuestJournalWindow::Start() {
    QuestUIsRefreshed().Subscribe(*this, [this] { Redraw(); });
    // Brings the page object in line with m_Open, whatever its state in the scene.
    SetOpen(m_Open);
}

void QuestJournalWindow::Update() {
    if (Engine::Input::GetKeyDown(toggleKey))
        Toggle();
}

void QuestJournalWindow::SetOpen(bool open) {
    m_Open = open;
    if (Engine::SceneObject* p = page.get())
        p->SetActive(open);
    // Refreshes that arrive while closed are ignored by Redraw, so opening has to catch up; m_Open
    // is already set by now.
    if (open)
        Redraw();
}

std::string QuestJournalWindow::ActiveText(const QuestJournal& journal) {
    std::string text;
    for (const auto& quest : journal.ActiveQuests()) {
        // Null for an active quest with no active node, such as one without nodes; its line is
        // then just the title and colon.
        const QuestNode* node = quest->currentNode();
        text += quest->title + ": " + (node ? node->text : "") + "\n";
    }
    return text.empty() ? "No quest yet: talk to the villagers (E)" : text;
}

std::string QuestJournalWindow::CompletedText(const QuestJournal& journal) {
    std::string text;
    for (const auto& quest : journal.CompletedQuests())
        text += quest->title + "\n";
    return text.empty() ? "None yet" : text;
}

void QuestJournalWindow::Redraw() {
    const QuestJournal* j = journal.get();
    if (!j || !m_Open)
        return;
    if (activeList)
        activeList->text = ActiveText(*j);
    if (completedList)
        completedList->text = CompletedText(*j);
}

} // namespace Quests
