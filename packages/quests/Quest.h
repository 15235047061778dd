#pragma once
// Quests of the quest system: an asset with an id, a title, a description and nodes, copied for
// each player who takes it. A quest knows who gave it (its quester) and how often it was taken.
//
// Contract: SetState(Active, true) makes the first node that is not yet done the active one
// (and every later node inactive); Success marks every node done.

#include <memory>
#include <string>
#include <vector>

namespace Quests {

enum class QuestState { Inactive, Active, Success, Failure, Abandoned };

struct QuestNode {
    std::string id;
    std::string text; // what the player is asked to do
    QuestState state = QuestState::Inactive;
};

struct QuesterTextInfo {
    std::string id;
    std::string displayName;
    std::string image;
};

class Quest {
public:
    std::string id;
    std::string title;
    std::string description;
    std::vector<QuestNode> nodes;
    int timesAccepted = 0;
    QuesterTextInfo quester;

    QuestState state() const { return m_State; }
    void SetState(QuestState state, bool updateNodes = true);
    void AssignQuester(QuesterTextInfo info) { quester = std::move(info); }
    /// A copy to hand out; the asset itself stays as it is.
    std::shared_ptr<Quest> Clone() const { return std::make_shared<Quest>(*this); }
    /// The node being worked on, or null.
    const QuestNode* currentNode() const;
    /// Completes the current node and moves on; the last one completes the quest.
    void AdvanceNode();

private:
    QuestState m_State = QuestState::Inactive;
};

} // namespace Quests
