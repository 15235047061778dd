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
            if (!q || q->state() != Quests::QuestState::Active || args.sender.get() == this)
                return;
            const Quests::QuestNode* node = q->currentNode();
            if (!node || node->id != "collect")
                return;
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
    const auto active = j->ActiveQuests();
    std::string text;
    if (!active.empty()) {
        const Quests::QuestNode* node = active.front()->currentNode();
        text = active.front()->title + ": " + (node ? node->text : "");
    } else if (!j->CompletedQuests().empty()) {
        text = j->CompletedQuests().back()->title + ": done!";
    } else {
        text = "Talk to the miller by the village (E)";
    }
    if (text != m_Shown) {
        m_Shown = text;
        line->text = text;
    }
}

void AttackOnButton::LateUpdate() {
    if (TouchControls::ButtonWentDown(TouchControls::k_Attack))
        if (SagaAttack* attack = GetComponent<SagaAttack>())
            attack->Damage();
}

} // namespace Content::OpenWorld
