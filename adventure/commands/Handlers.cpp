/*
 * Each handler here answers a PerformInteraction call by acting on the objects its scene wired to
 * it. References are resolved at the moment of the call, so an object that is gone is skipped; a
 * missing director, like an empty material list, also logs a warning. GameplayCounter can pass
 * control on to another handler or send a further command, which lets handlers be chained.
 */
#include "adventure/commands/Handlers.h"

#include "adventure/player/PlayerController.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

namespace Adventure::GameCommands {

// Starting from 0 with targetCount 3, calls one and two take the increment branch; the third and
// later ones take the target branch, because the count is not reset here.
void GameplayCounter::PerformInteraction() {
    currentCount += 1;
    if (currentCount < targetCount) {
        if (GameCommandHandler* h = onIncrementPerformAction.get())
            h->PerformInteraction();
        if (SendGameCommand* s = onIncrementSendCommand.get())
            s->Send();
        isTriggered = false; // so it counts the next one
    } else {
        if (GameCommandHandler* h = onTargetReachedPerformAction.get())
            h->PerformInteraction();
        if (SendGameCommand* s = onTargetReachedSendCommand.get())
            s->Send();
        isTriggered = true;
    }
}

void ParticleSystemEmit::PerformInteraction() {
    for (const auto& ref : particleSystems)
        if (Engine::ParticleSystem* ps = ref.get())
            ps->Emit(count);
}

void PlaySound::PerformInteraction() {
    for (const auto& ref : audioSources)
        if (Engine::AudioSource* source = ref.get())
            source->Play();
}

void SetSceneObjectActive::PerformInteraction() {
    for (const auto& ref : targets)
        if (Engine::SceneObject* o = ref.get())
            o->SetActive(isEnabled);
}

// Each object flips its own state, so a mixed list swaps rather than becoming uniform.
void ToggleSceneObjectActive::PerformInteraction() {
    for (const auto& ref : targets)
        if (Engine::SceneObject* o = ref.get())
            o->SetActive(!o->activeSelf());
}

void SwitchMaterial::PerformInteraction() {
    // Must come before the modulo below, which would otherwise divide by zero.
    if (materials.empty()) {
        Engine::Log::Warning("[ADVENTURE] " + ToString() + " has no materials to switch to");
        return;
    }
    // With three materials and count at 0, successive calls pick indexes 1, 2, 0. The count
    // advances even when the renderer is gone.
    count += 1;
    if (Engine::MeshRenderer* renderer = target.get())
        renderer->SetSharedMaterial(materials[size_t(count) % materials.size()]);
}

void RespawnPlayer::PerformInteraction() {
    if (PlayerController* p = player.get())
        p->Respawn();
}

void StartTimelineDirector::PerformInteraction() {
    TimelineDirector* d = director.get();
    if (!d) {
        Engine::Log::Warning("[ADVENTURE] " + ToString() + " has no director to start");
        return;
    }
    OnDirectorPlay.Invoke();
    d->Play();
    // The finish is timed from the duration read here, not reported by the director.
    Invoke([this] { OnDirectorFinish.Invoke(); }, d->duration);
}

void SetAnimatorTrigger::PerformInteraction() {
    if (Engine::Animator* a = animator.get())
        a->SetTrigger(triggerName);
}

} // namespace Adventure::GameCommands
