/*
 * Moves each giver's quest from "collect" to "return" to done. Counted messages drive the first
 * step and talking drives the rest, while the tracker only reads the journal. A giver keeps no
 * quest pointer: quest() looks it up by id each time, and null covers both a missing journal and a
 * quest not yet handed out.
 */
#include "content/openworld/QuestGlue.h"

#include "packages/quests/MessageSystem.h"
#include "packages/touchcontrols/TouchControls.h"

namespace Content::OpenWorld {

Quests::Quest* QuestGiver::quest() const {
    const Quests::QuestJournal* j = journal.get();
    return j ? j->Find(questId) : nullptr;
}

void QuestGiver::Start() {
    Quests::MessageSystem::AddListener(
        *this, countedMessage, countedParameter, [this](const Quests::MessageArgs& args) {
            Quests::Quest* q = quest();
            // The payout in Interact is itself a "Get"/"Coin" message, so a giver must not count
            // its own.
            if (!q || q->state() != Quests::QuestState::Active || args.sender.get() == this)
                return;
            const Quests::QuestNode* node = q->currentNode();
            if (!node || node->id != "collect")
                return;
            // Counts messages, not coin value. With wanted at 3, the third one advances the quest,
            // and the node check then stops the counting.
            if (++m_Counted >= wanted) {
                q->AdvanceNode();
                Quests::RefreshQuestUIs();
            }
        });
}

void QuestGiver::OnDestroy() {
    Quests::MessageSystem::RemoveListener(*this);
}

void QuestGiver::Interact() {
    Quests::Quest* q = quest();
    if (!q) {
        if (GiveQuest* g = giver.get())
            g->Give();
        return;
    }
    // A talk during "collect" or after the end does nothing.
    const Quests::QuestNode* node = q->currentNode();
    if (q->state() == Quests::QuestState::Active && node && node->id == "return") {
        q->AdvanceNode();
        Quests::MessageSystem::SendMessage(this, nullptr, "Get", "Coin", reward);
        Quests::RefreshQuestUIs();
    }
}

void QuestTracker::Update() {
    const Quests::QuestJournal* j = journal.get();
    if (!j || !line)
        return;
    // Runs every frame: it walks the journal in place and builds the line in a kept buffer,
    // so an unchanged line allocates nothing.
    const Quests::Quest* active = nullptr;
    const Quests::Quest* completed = nullptr;
    // The first active quest wins, but the last completed one, as the loop keeps overwriting it.
    for (const auto& q : j->quests()) {
        if (!active && q->state() == Quests::QuestState::Active)
            active = q.get();
        if (q->state() == Quests::QuestState::Success)
            completed = q.get();
    }
    m_Line.clear();
    if (active) {
        const Quests::QuestNode* node = active->currentNode();
        m_Line.append(active->title).append(": ").append(node ? node->text : "");
    } else if (completed) {
        m_Line.append(completed->title).append(": done!");
    } else {
        m_Line.append("Talk to the miller by the village (E)");
    }
    if (m_Line != m_Shown) {
        m_Shown = m_Line;
        line->text = m_Line;
    }
}

void AttackOnButton::LateUpdate() {
    if (TouchControls::ButtonWentDown(TouchControls::k_Attack))
        if (SagaAttack* attack = GetComponent<SagaAttack>())
            attack->Damage();
}

} // namespace Content::OpenWorld
