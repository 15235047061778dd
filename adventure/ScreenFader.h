#pragma once
// The one full-screen fader: a black overlay, a loading overlay and a game-over overlay, each a
// canvas group whose alpha it animates over `fadeDuration` scaled seconds. It survives scene
// loads and is made on first use (found in the scene, else a copy of the "ScreenFader"
// resource template).
//
// Contracts: fades may overlap (a fade-out started while another runs); IsFading holds while
// any of them runs. A duration of 0 or less sets the final alpha at once. With the time scale
// at 0 a fade waits. Callers wait for a fade with `co_await ScreenFader::FadeSceneOut(...)`;
// the handle is empty (finished) when there is no fader.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/CanvasGroup.h"

namespace Adventure {

class ScreenFader : public Engine::Component {
public:
    enum class FadeType { Black = 0, Loading = 1, GameOver = 2 };

    Engine::Ref<Engine::UI::CanvasGroup> faderCanvasGroup;
    Engine::Ref<Engine::UI::CanvasGroup> loadingCanvasGroup;
    Engine::Ref<Engine::UI::CanvasGroup> gameOverCanvasGroup;
    float fadeDuration = 1;

    static constexpr const char* k_TemplateName = "ScreenFader";

    /// The fader in use, found or made on first use; null, with an error logged, when there is
    /// none and no template.
    static ScreenFader* Instance();
    /// Makes the fader on first use as Instance() does; false, quietly, when there is none.
    static bool IsFading();
    /// Sets the black overlay's alpha at once.
    static void SetAlpha(float alpha);
    /// Fades the overlay of that type up to full opacity.
    static Engine::RoutineHandle FadeSceneOut(FadeType type = FadeType::Black);
    /// Fades the visible overlay (black, else game over, else loading) down to 0 and hides it.
    static Engine::RoutineHandle FadeSceneIn();

    int runningFades() const { return m_RunningFades; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static ScreenFader* Acquire(bool reportMissing);
    Engine::Routine Fade(float finalAlpha, Engine::Ref<Engine::UI::CanvasGroup> group,
                         bool hideAfter);
    Engine::Ref<Engine::UI::CanvasGroup> GroupFor(FadeType type) const;

    int m_RunningFades = 0;
    static inline Engine::Ref<ScreenFader> s_Instance;
};

} // namespace Adventure
