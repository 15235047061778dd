#pragma once
// Hands the player a quest on its first frame: a copy of `questAsset`, given by the journal's
// owner, taken once, no longer among the deleted static quests, added to the journal and made
// active; then the quest windows redraw.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "packages/quests/QuestJournal.h"

#include <memory>

class GiveQuest : public Engine::Component {
public:
    std::shared_ptr<const Quests::Quest> questAsset;
    Engine::Ref<Quests::QuestJournal> questJournal;

    /// Gives the quest now (the first frame does this).
    void Give();

protected:
    void Start() override { Give(); }
};
