#pragma once
// Things a player can aim at in the world: a quest-giver, a pickup, a target to break. Target
// and Untarget mark that the player is in reach (the thing lights up); Interact and Attack are
// the player's actions on it.
//
// - CoinPickup: Interact sends "Get" with parameter "Coin" and its amount to everyone, then
//   deactivates its object.
// - BreakableTarget: Attack takes a hit point; at 0 it sends "Break" with its id and
//   deactivates its object.
// - QuestInventory: what the player holds; inUseIndex -1 means nothing in use.

#include "engine/scene/Component.h"

#include <string>

namespace Quests {

class Targetable : public Engine::Component {
public:
    virtual void Target() { m_Targeted = true; }
    virtual void Untarget() { m_Targeted = false; }
    virtual void Interact() {}
    virtual void Attack() {}
    bool targeted() const { return m_Targeted; }

private:
    bool m_Targeted = false;
};

class CoinPickup : public Targetable {
public:
    int amount = 1;
    void Interact() override;
};

class BreakableTarget : public Targetable {
public:
    std::string targetId = "Target";
    int hitPoints = 3;
    void Attack() override;
};

class QuestInventory : public Engine::Component {
public:
    int inUseIndex = -1;
};

} // namespace Quests
