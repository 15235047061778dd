#pragma once
// Short notices over the menu pages: what a click cost or paid ("-210 Coins", "+1 Spin") and
// why an action was refused ("Next Daily Gift in 5:02:10"). One notice shows at a time, for
// k_Seconds of real time (menus work while the game is paused); a newer one replaces it.
//
// Contract:
// - With `watchWallet`, every change of the wallet's coins, spins or gems between two frames
//   is announced with its amount and the coin sound, whoever made it: no spend or payout
//   goes unseen, and no caller has to remember to announce one.
// - Post without a toast in the scene only logs the notice.

#include "core/Singleton.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"

#include <cstdint>
#include <string>

namespace Core::UI {

/// What a video button says when there is no video to show.
inline constexpr const char* k_NoVideoYet = "No video is ready yet, try again soon";

class Toast : public Core::Utilities::Singleton<Toast> {
public:
    static constexpr float k_Seconds = 2.5f;

    // Scene data.
    Engine::Ref<Engine::SceneObject> panel; // shown while a notice is up
    Engine::Ref<Engine::UI::Label> text;
    bool watchWallet = true;

    /// Shows a notice on the scene's toast.
    static void Post(const std::string& message);
    void Show(const std::string& message);

    const std::string& message() const { return m_message; }
    bool isShowing() const { return m_left > 0; }

protected:
    void Start() override;
    void Update() override;

private:
    struct Balances {
        std::int32_t coins = 0, spins = 0, gems = 0;
        bool operator==(const Balances&) const = default;
    };
    static bool ReadWallet(Balances& out);
    void AnnounceChange(const Balances& now);

    std::string m_message;
    float m_left = 0;
    bool m_known = false;
    Balances m_last;
};

/// "+250 Coins", "-1 Spin": a signed amount with its unit, singular for one.
std::string SignedAmount(std::int64_t amount, const char* one, const char* many);

} // namespace Core::UI
