/*
 * Holds the quests a player has taken and owns the refresh event that quest windows listen to.
 * Adding a quest does not raise the event; the caller does that with RefreshQuestUIs.
 */
#include "packages/quests/QuestJournal.h"

#include <algorithm>

namespace Quests {

void QuestJournal::AddQuest(std::shared_ptr<Quest> quest) {
    if (!quest)
        return;
    // Keeps ids unique: a quest taken again replaces the old entry and moves to the end.
    std::erase_if(m_Quests, [&](const auto& q) { return q->id == quest->id; });
    m_Quests.push_back(std::move(quest));
}

std::vector<std::shared_ptr<Quest>> QuestJournal::ActiveQuests() const {
    std::vector<std::shared_ptr<Quest>> out;
    for (const auto& q : m_Quests)
        if (q->state() == QuestState::Active)
            out.push_back(q);
    return out;
}

std::vector<std::shared_ptr<Quest>> QuestJournal::CompletedQuests() const {
    std::vector<std::shared_ptr<Quest>> out;
    for (const auto& q : m_Quests)
        if (q->state() == QuestState::Success)
            out.push_back(q);
    return out;
}

// The journal keeps ownership, so don't hold the pointer across an AddQuest with the same id.
Quest* QuestJournal::Find(const std::string& questId) const {
    for (const auto& q : m_Quests)
        if (q->id == questId)
            return q.get();
    return nullptr;
}

Engine::Event<>& QuestUIsRefreshed() {
    static Engine::Event<> refreshed;
    return refreshed;
}

void RefreshQuestUIs() {
    QuestUIsRefreshed().Raise();
}

} // namespace Quests
