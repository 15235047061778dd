/*
 * Animates the alpha of full-screen overlays for callers that go through static functions. Each of
 * these reaches the single fader through Acquire, which remembers it in s_Instance; the fades then
 * run as routines on that fader, one Fade per call, and m_RunningFades counts them for IsFading.
 * OnCreate and OnDestroy keep s_Instance pointing at the one surviving fader.
 */
#include "adventure/ScreenFader.h"

#include "adventure/ResourceTemplates.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <cmath>

namespace Adventure {

using Engine::Ref;
using Engine::UI::CanvasGroup;

namespace {
// The engine's approximate float comparison.
bool Near(float a, float b) {
    // A relative tolerance with a tiny floor, which lets values at 0 match: near 1, a gap of
    // 0.0000005 is below 0.000001 and counts as equal.
    return std::fabs(b - a) <
           std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), Engine::Mathf::Epsilon * 8);
}
} // namespace

ScreenFader* ScreenFader::Instance() {
    return Acquire(true);
}

ScreenFader* ScreenFader::Acquire(bool reportMissing) {
    if (ScreenFader* fader = s_Instance.get())
        return fader;
    if (ScreenFader* found = Engine::FindObjectOfType<ScreenFader>()) {
        s_Instance = found;
        return found;
    }
    Engine::TemplateRef tpl = ResourceTemplates::Find(k_TemplateName);
    if (!tpl) {
        if (reportMissing)
            Engine::Log::Error(
                "[ADVENTURE] No ScreenFader in the scene and no ScreenFader template");
        return nullptr;
    }
    Engine::SceneObject& copy = tpl->Instantiate();
    // The search includes children, as the fader need not be on the template's root.
    s_Instance = copy.GetComponentInChildren<ScreenFader>();
    return s_Instance.get();
}

void ScreenFader::OnCreate() {
    ScreenFader* existing = s_Instance.get();
    if (!existing) {
        // Another fader may sit in the scene already: the first one made wins.
        existing = Engine::FindObjectOfType<ScreenFader>();
        if (!existing)
            existing = this;
        s_Instance = existing;
    }
    if (existing != this) {
        // The whole object goes, not just this component. OnDestroy then leaves s_Instance alone,
        // since it names the other fader.
        Engine::Destroy(sceneObject());
        return;
    }
    Engine::DontDestroyOnLoad(sceneObject());
}

void ScreenFader::OnDestroy() {
    if (s_Instance.get() == this)
        s_Instance.Reset();
}

// A question, not a fade: with no fader to be had nothing fades, and that is no fault.
bool ScreenFader::IsFading() {
    ScreenFader* fader = Acquire(false);
    return fader && fader->m_RunningFades > 0;
}

void ScreenFader::SetAlpha(float alpha) {
    if (ScreenFader* fader = Instance())
        if (CanvasGroup* group = fader->faderCanvasGroup.get())
            group->alpha = alpha;
}

Ref<CanvasGroup> ScreenFader::GroupFor(FadeType type) const {
    switch (type) {
    case FadeType::Loading:
        return loadingCanvasGroup;
    case FadeType::GameOver:
        return gameOverCanvasGroup;
    case FadeType::Black:
        break;
    }
    return faderCanvasGroup;
}

Engine::RoutineHandle ScreenFader::FadeSceneOut(FadeType type) {
    ScreenFader* fader = Instance();
    if (!fader)
        return {};
    Ref<CanvasGroup> group = fader->GroupFor(type);
    if (!group) {
        Engine::Log::Warning("[ADVENTURE] ScreenFader has no overlay for that fade");
        return {};
    }
    group->sceneObject().SetActive(true);
    return fader->StartRoutine(fader->Fade(1, group, false));
}

Engine::RoutineHandle ScreenFader::FadeSceneIn() {
    ScreenFader* fader = Instance();
    if (!fader)
        return {};
    Ref<CanvasGroup> group;
    // An overlay at 0.1 or less counts as not showing: black at 0.05 with game over at 1 fades the
    // game-over one. Loading is the fallback whatever its alpha.
    if (fader->faderCanvasGroup && fader->faderCanvasGroup->alpha > 0.1f)
        group = fader->faderCanvasGroup;
    else if (fader->gameOverCanvasGroup && fader->gameOverCanvasGroup->alpha > 0.1f)
        group = fader->gameOverCanvasGroup;
    else
        group = fader->loadingCanvasGroup;
    if (!group)
        return {};
    return fader->StartRoutine(fader->Fade(0, group, true));
}

Engine::Routine ScreenFader::Fade(float finalAlpha, Ref<CanvasGroup> group, bool hideAfter) {
    ++m_RunningFades;
    // Counted down when the fade ends, or when the routine is stopped part way.
    struct Count {
        Ref<ScreenFader> fader;
        bool counted = true;
        // May run twice, at the normal end and from the destructor; counted lets only the first
        // lower the total.
        void End() {
            if (ScreenFader* f = fader.get(); f && counted)
                --f->m_RunningFades;
            counted = false;
        }
        ~Count() { End(); }
    } count{Ref<ScreenFader>(this)};

    if (CanvasGroup* g = group.get()) {
        g->blocksRaycasts = true;
        if (fadeDuration > 0) {
            // Speed comes from the distance left, so a fade begun part way still takes
            // fadeDuration: 0.25 to 1 over 1 s moves 0.75 per second.
            const float speed = std::fabs(g->alpha - finalAlpha) / fadeDuration;
            // The overlay may be destroyed while the routine is suspended, so the reference is
            // tested again on every pass.
            while (group && !Near(group->alpha, finalAlpha)) {
                group->alpha = Engine::Mathf::MoveTowards(group->alpha, finalAlpha,
                                                          speed * Engine::Time::deltaTime());
                co_await Engine::NextFrame{};
            }
        }
    }
    if (CanvasGroup* g = group.get()) {
        g->alpha = finalAlpha;
        // Raycasts are let through again at the end of either kind of fade, so a fully opaque
        // overlay does not block them.
        g->blocksRaycasts = false;
        if (hideAfter)
            g->sceneObject().SetActive(false);
    }
    count.End();
}

} // namespace Adventure
