/*
 * Clones a quest asset and hands the clone to a journal, or warns and does nothing when either is
 * missing.
 */
#include "missions/GiveQuest.h"

#include "engine/platform/Log.h"

#include <algorithm>

void GiveQuest::Give() {
    Quests::QuestJournal* journal = questJournal.get();
    if (!questAsset || !journal) {
        Engine::Log::Warning("[QUEST] GiveQuest needs a quest and a journal");
        return;
    }
    // The asset is shared and const, so the quester, count and state are set on a copy.
    std::shared_ptr<Quests::Quest> quest = questAsset->Clone();
    quest->AssignQuester({journal->questerId, journal->displayName, journal->image});
    quest->timesAccepted = 1;
    std::erase(journal->deletedStaticQuestIds, quest->id);
    journal->AddQuest(quest);
    quest->SetState(Quests::QuestState::Active, true);
    Quests::RefreshQuestUIs();
}
