#pragma once
// The player's quest journal: the quests taken (active and completed), the static quest ids the
// player deleted, and the quest windows' refresh signal.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "packages/quests/Quest.h"

#include <memory>
#include <string>
#include <vector>

namespace Quests {

class QuestJournal : public Engine::Component {
public:
    // Scene data.
    std::string questerId = "Player"; // the journal's id, as quests name their quester
    std::string displayName = "Player";
    std::string image;

    std::vector<std::string> deletedStaticQuestIds;

    void AddQuest(std::shared_ptr<Quest> quest);
    const std::vector<std::shared_ptr<Quest>>& quests() const { return m_Quests; }
    std::vector<std::shared_ptr<Quest>> ActiveQuests() const;
    std::vector<std::shared_ptr<Quest>> CompletedQuests() const;
    /// The quest with that id, or null.
    Quest* Find(const std::string& questId) const;

private:
    std::vector<std::shared_ptr<Quest>> m_Quests;
};

/// Asks every quest window (journal page, tracker) to redraw.
void RefreshQuestUIs();
/// Raised by RefreshQuestUIs; windows listen while they live.
Engine::Event<>& QuestUIsRefreshed();

} // namespace Quests
