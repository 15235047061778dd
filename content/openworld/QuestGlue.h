#pragma once
// The open world's quest pieces.
//
// - QuestGiver: the miller by the village. The first talk hands out her quest (through its
//   GiveQuest); coins collected while it is on (the "Get"/"Coin" messages) count towards it;
//   with enough, the next talk completes it and pays the reward as a coin message.
// - QuestTracker: the HUD's line with the active quest and what it asks now.
// - AttackOnButton: the touch-controls attack button swings SagaAttack.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "missions/GiveQuest.h"
#include "missions/SagaAttack.h"
#include "packages/quests/QuestJournal.h"
#include "packages/quests/Targetable.h"

#include <string>

namespace Content::OpenWorld {

class QuestGiver : public Quests::Targetable {
public:
    Engine::Ref<GiveQuest> giver;
    Engine::Ref<Quests::QuestJournal> journal;
    std::string questId;
    int coinsWanted = 5;
    int reward = 100;

    void Interact() override;
    int coinsCounted() const { return m_Coins; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Quests::Quest* quest() const;
    int m_Coins = 0;
};

class QuestTracker : public Engine::Component {
public:
    Engine::Ref<Quests::QuestJournal> journal;
    Engine::Ref<Engine::UI::Label> line;

protected:
    void Update() override;

private:
    std::string m_Shown;
};

class AttackOnButton : public Engine::Component {
protected:
    void LateUpdate() override;
};

} // namespace Content::OpenWorld
