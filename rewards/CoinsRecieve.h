#pragma once
// Coin messages of the quest system: "Get" with parameter "Coin" pays coins, "Drop" with
// "Coin" is only logged.
//
// Contract: listens from its first frame. The amount is the message's first value when it is
// an int, otherwise 1; a "Drop" logs it negated. Both log the amount followed by
// " Coins Recieved"; only "Get" changes the balance (and rewrites the balances shown).

#include "engine/scene/Component.h"
#include "packages/quests/MessageSystem.h"

class CoinsRecieve : public Engine::Component {
public:
    void OnMessage(const Quests::MessageArgs& messageArgs);

protected:
    void Start() override;
    void OnDestroy() override;
};
