/*
 * Keeps the first instance registered and holds the count in memory between the preference store
 * and the listeners. Start loads it through Reset; both changes end in StoreAndTell.
 */
#include "runner/CoinManager.h"

#include "data/PreferenceKeys.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Runner {

static_assert(CoinManager::PPK_COINS == "MERRO_COINS");

void CoinManager::OnCreate() {
    if (CoinManager* existing = Instance(); existing && existing != this) {
        Engine::DestroyImmediate(sceneObject());
        return;
    }
    s_Instance = Engine::Ref<CoinManager>(this);
    Engine::DontDestroyOnLoad(sceneObject());
}

void CoinManager::OnDestroy() {
    // A duplicate destroyed in OnCreate also gets here and must not clear the first one's
    // registration.
    if (s_Instance.get() == this)
        s_Instance.Reset();
}

void CoinManager::Start() {
    Reset();
}

void CoinManager::Reset() {
    m_Coins = PreferenceKeys::MerroCoins.Get(initialCoins);
}

void CoinManager::AddCoins(std::int32_t amount) {
    m_Coins += amount;
    StoreAndTell();
}

void CoinManager::RemoveCoins(std::int32_t amount) {
    m_Coins -= amount;
    StoreAndTell();
}

void CoinManager::StoreAndTell() {
    // Stored before raising, so a listener that reads the preference finds the new count.
    PreferenceKeys::MerroCoins.Set(m_Coins);
    CoinsUpdated.Raise(m_Coins);
}

} // namespace Runner
