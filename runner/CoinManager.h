#pragma once
// The runner's own coin count, apart from the game manager's wallet: kept in memory, stored
// under "MERRO_COINS" after every change, and told to listeners.
//
// Contract: one instance (a later copy destroys its whole object at once; the first lives on
// across scene loads). The count is loaded on the instance's first frame (initialCoins when
// nothing is stored). RemoveCoins has no lower bound.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <string_view>

namespace Runner {

class CoinManager : public Engine::Component {
public:
    static constexpr std::string_view PPK_COINS = "MERRO_COINS";

    static CoinManager* Instance() { return s_Instance.get(); }
    /// The new count, after every add or remove.
    static inline Engine::Event<std::int32_t> CoinsUpdated;

    // Scene data.
    std::int32_t initialCoins = 0;

    std::int32_t Coins() const { return m_Coins; }
    void AddCoins(std::int32_t amount);
    void RemoveCoins(std::int32_t amount);
    /// The stored count (initialCoins when absent); no event.
    void Reset();

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StoreAndTell();

    static inline Engine::Ref<CoinManager> s_Instance;
    std::int32_t m_Coins = 0;
};

} // namespace Runner
