/*
 * Keeps a quest's state and, unless told not to, the states of its nodes in step. AdvanceNode
 * completes the active node and leaves the choice of the next one to SetState.
 */
#include "packages/quests/Quest.h"

namespace Quests {

void Quest::SetState(QuestState state, bool updateNodes) {
    m_State = state;
    if (!updateNodes)
        return;
    bool current = false;
    for (QuestNode& node : nodes) {
        if (state == QuestState::Success) {
            node.state = QuestState::Success;
            continue;
        }
        if (node.state == QuestState::Success)
            continue;
        // Nodes that are done, open, open become done, active, inactive under Active; under
        // Inactive, Failure or Abandoned both open ones become inactive.
        node.state =
            state == QuestState::Active && !current ? QuestState::Active : QuestState::Inactive;
        current = current || node.state == QuestState::Active;
    }
}

const QuestNode* Quest::currentNode() const {
    for (const QuestNode& node : nodes)
        if (node.state == QuestState::Active)
            return &node;
    return nullptr;
}

void Quest::AdvanceNode() {
    for (QuestNode& node : nodes)
        if (node.state == QuestState::Active) {
            node.state = QuestState::Success;
            break;
        }
    // A quest without nodes has nothing left, so it goes straight to Success.
    bool left = false;
    for (const QuestNode& node : nodes)
        left = left || node.state != QuestState::Success;
    SetState(left ? QuestState::Active : QuestState::Success);
}

} // namespace Quests
