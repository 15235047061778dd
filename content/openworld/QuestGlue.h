#pragma once
// The open world's quest pieces.
//
// - QuestGiver: a villager with a quest of two nodes, "collect" and "return". The first talk
//   hands it out (through its GiveQuest); while "collect" is on, every message named
//   `countedMessage` with `countedParameter` (coins taken: "Get"/"Coin"; targets broken:
//   "Break"/"Target") counts towards it; with enough, the next talk completes it and pays the
//   reward as a coin message.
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
    std::string countedMessage = "Get";
    std::string countedParameter = "Coin";
    int wanted = 5;
    int reward = 100;

    void Interact() override;
    int counted() const { return m_Counted; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Quests::Quest* quest() const;
    int m_Counted = 0;
};

class QuestTracker : public Engine::Component {
public:
    Engine::Ref<Quests::QuestJournal> journal;
    Engine::Ref<Engine::UI::Label> line;

protected:
    void Update() override;

private:
    std::string m_Shown;
    std::string m_Line; // this frame's line, built in place
};

class AttackOnButton : public Engine::Component {
protected:
    void LateUpdate() override;
};

} // namespace Content::OpenWorld
