/*
 * Builds the animator controller that all horses share and copies its output onto each horse's
 * joints. Sine and easing helpers fill the clips with curves, and the controller joins the clips
 * as states that change with the speed and jump parameters. The curves come out as animator float
 * parameters, which LateUpdate reads back by hashed name and writes to the model. A curve name
 * therefore has to agree in three places: the clips, the controller's parameter list and the
 * hashes in LateUpdate.
 */
#include "content/horse/HorseGait.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/math/Mathf.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Content::Horse {

namespace {

constexpr int k_Samples = 16; // keys per cycle
constexpr float k_Tau = 6.2831853f;

// Swing and bend share one phase per leg, so a knee stays in step with its own leg.
struct GaitShape {
    const char* name;
    float cycleSeconds;
    float legSwing;                // degrees either side
    float kneeBend;                // degrees, while the leg swings forward
    std::array<float, 4> legPhase; // share of the cycle, per leg
    float headNod, headBeats;      // degrees, nods per cycle
    float tailSwish, tailBeats;
    float bodyBob, bobBeats; // metres, bobs per cycle
};

// Ordered slowest to fastest, because BuildController pairs row i and row i + 1 with
// thresholds[i]; another gait needs another threshold. Walk phases lie a quarter cycle apart, trot
// gives each diagonal pair the same phase, and gallop sets the hind pair nearly half a cycle from
// the fore pair.
const GaitShape k_Gaits[] = {
    {"Idle", 3.2f, 0, 0, {0, 0, 0, 0}, 4, 1, 16, 2, 0.008f, 1},
    {"Walk", 1.1f, 18, 30, {0.25f, 0.75f, 0, 0.5f}, 5, 2, 8, 1, 0.02f, 2},
    {"Trot", 0.62f, 26, 48, {0, 0.5f, 0.5f, 0}, 3, 2, 10, 2, 0.05f, 2},
    {"Gallop", 0.5f, 38, 60, {0.45f, 0.55f, 0, 0.08f}, 10, 1, 14, 1, 0.08f, 1},
};

// The loop includes k_Samples itself, giving 17 keys, so the last key repeats the first value and
// the loop closes without a jump.
Engine::AnimationCurve Sampled(float (*wave)(float, float, float), float amplitude, float phase) {
    std::vector<Engine::Keyframe> keys;
    for (int k = 0; k <= k_Samples; ++k) {
        const float t = static_cast<float>(k) / k_Samples;
        keys.push_back({t, wave(t, amplitude, phase)});
    }
    return Engine::AnimationCurve(std::move(keys));
}

float Swing(float t, float amplitude, float phase) {
    return -amplitude * std::sin(k_Tau * (t + phase)); // negative: the hoof reaches forward
}
// The cosine is positive just while Swing's angle is falling, which is the forward stroke; for the
// rest of the cycle the knee is straight. A walking leg at t + phase = 0 is at angle 0 with its
// knee at the full 30 degrees, and at 0.25 it is at -18 with the knee at 0.
float Bend(float t, float amplitude, float phase) {
    return amplitude * std::max(0.0f, std::cos(k_Tau * (t + phase)));
}

// Beats must be a whole number for the ends to meet, and well under 8: at 8 beats every one of the
// 16 steps would land on a zero of the sine.
Engine::AnimationCurve Beats(float amplitude, float beats) {
    std::vector<Engine::Keyframe> keys;
    for (int k = 0; k <= k_Samples; ++k) {
        const float t = static_cast<float>(k) / k_Samples;
        keys.push_back({t, amplitude * std::sin(k_Tau * beats * t)});
    }
    return Engine::AnimationCurve(std::move(keys));
}

std::shared_ptr<const Engine::AnimationClip> MakeClip(const GaitShape& g) {
    auto clip = std::make_shared<Engine::AnimationClip>(g.name, g.cycleSeconds, true);
    for (size_t leg = 0; leg < 4; ++leg) {
        const std::string suffix = k_LegNames[leg];
        clip->AddCurve("Leg" + suffix, Sampled(Swing, g.legSwing, g.legPhase[leg]));
        clip->AddCurve("Knee" + suffix, Sampled(Bend, g.kneeBend, g.legPhase[leg]));
    }
    clip->AddCurve("HeadNod", Beats(g.headNod, g.headBeats));
    clip->AddCurve("TailSwish", Beats(g.tailSwish, g.tailBeats));
    clip->AddCurve("BodyBob", Beats(g.bodyBob, g.bobBeats));
    return clip;
}

// The jump: from the take-off's stretch into the tuck, then held (the clip does not loop).
struct JumpPose {
    float leg, knee;
};
constexpr float k_TuckSeconds = 0.25f;
// Rows follow k_LegNames, and negative leg angles reach forward as in Swing. The front left leg
// goes from -20 to -70 degrees while its knee folds from 20 to 120.
constexpr JumpPose k_TakeOff[4] = {{-20, 20}, {-25, 25}, {30, 5}, {28, 5}};
constexpr JumpPose k_Tuck[4] = {{-70, 120}, {-66, 115}, {12, 80}, {10, 78}};

// Smoothstep, flat at both ends so the legs start and settle gently. From 20 to 120, the second
// key (u = 0.25) has smooth = 0.156 and a value of about 35.6.
Engine::AnimationCurve Ease(float from, float to) {
    std::vector<Engine::Keyframe> keys;
    for (int k = 0; k <= 4; ++k) {
        const float u = static_cast<float>(k) / 4;
        const float smooth = u * u * (3 - 2 * u);
        keys.push_back({u * k_TuckSeconds, from + (to - from) * smooth});
    }
    return Engine::AnimationCurve(std::move(keys));
}

std::shared_ptr<const Engine::AnimationClip> MakeJumpClip() {
    auto clip = std::make_shared<Engine::AnimationClip>("Jump", k_TuckSeconds, false);
    for (size_t leg = 0; leg < 4; ++leg) {
        const std::string suffix = k_LegNames[leg];
        clip->AddCurve("Leg" + suffix, Ease(k_TakeOff[leg].leg, k_Tuck[leg].leg));
        clip->AddCurve("Knee" + suffix, Ease(k_TakeOff[leg].knee, k_Tuck[leg].knee));
    }
    clip->AddCurve("HeadNod", Ease(0, -8)); // the neck stretches out over the fence
    // The jump has the same curve names as the gaits, with the tail and the body kept at zero.
    clip->AddCurve("TailSwish", Ease(0, 0));
    clip->AddCurve("BodyBob", Ease(0, 0));
    return clip;
}

Engine::AnimatorControllerPtr BuildController() {
    Engine::AnimatorControllerBuilder b("HorseGait");
    b.AddFloat(k_SpeedParameter);
    b.AddBool(k_JumpParameter);
    for (const char* leg : k_LegNames)
        b.AddFloat(std::string("Leg") + leg).AddFloat(std::string("Knee") + leg);
    b.AddFloat("HeadNod").AddFloat("TailSwish").AddFloat("BodyBob");
    Engine::LayerBuilder base = b.AddLayer("Base Layer");
    std::vector<Engine::StateBuilder> states;
    for (const GaitShape& g : k_Gaits)
        states.push_back(base.AddState(g.name, MakeClip(g)).Tag(g.name));
    const float thresholds[] = {k_WalkFrom, k_TrotFrom, k_GallopFrom};
    constexpr float k_Blend = 0.15f;
    // Only neighbouring gaits are linked, so a horse at rest whose speed leaps to 6 passes through
    // Walk and Trot before Gallop. Both comparisons are strict: at exactly 3.0 a horse stays in
    // whichever of Walk or Trot it is in.
    for (size_t i = 0; i + 1 < states.size(); ++i) {
        states[i]
            .AddTransition(states[i + 1])
            .Greater(k_SpeedParameter, thresholds[i])
            .Duration(k_Blend);
        states[i + 1]
            .AddTransition(states[i])
            .Less(k_SpeedParameter, thresholds[i])
            .Duration(k_Blend);
    }
    Engine::StateBuilder jump = base.AddState("Jump", MakeJumpClip()).Tag("Jump");
    // Without the ban on self transitions, the jump would keep restarting while the bool stays on
    // and the tuck would not hold.
    base.AddAnyStateTransition(jump).If(k_JumpParameter).CanTransitionToSelf(false).Duration(0.08f);
    // Landed: straight into the gait of the speed, fastest first.
    for (size_t i = states.size(); i-- > 1;)
        jump.AddTransition(states[i])
            .IfNot(k_JumpParameter)
            .Greater(k_SpeedParameter, thresholds[i - 1])
            .Duration(k_Blend);
    // Added last, since it has no speed test and would otherwise catch every landing. At speed 4
    // the Gallop test (5.5) fails and Trot (3.0) matches; at 0.2 or less the horse lands in Idle.
    jump.AddTransition(states[0]).IfNot(k_JumpParameter).Duration(k_Blend);
    return b.Build();
}

} // namespace

const Engine::AnimatorControllerPtr& HorseGaitController() {
    static const Engine::AnimatorControllerPtr controller = BuildController();
    return controller;
}

void HorsePose::LateUpdate() {
    using Engine::Animator;
    // Same leg order as k_LegNames, which upperLegs and lowerLegs are also indexed by.
    static constexpr std::array<int, 4> k_Legs = {
        Animator::StringToHash("LegFL"), Animator::StringToHash("LegFR"),
        Animator::StringToHash("LegHL"), Animator::StringToHash("LegHR")};
    static constexpr std::array<int, 4> k_Knees = {
        Animator::StringToHash("KneeFL"), Animator::StringToHash("KneeFR"),
        Animator::StringToHash("KneeHL"), Animator::StringToHash("KneeHR")};
    static constexpr int k_HeadNod = Animator::StringToHash("HeadNod");
    static constexpr int k_TailSwish = Animator::StringToHash("TailSwish");
    static constexpr int k_BodyBob = Animator::StringToHash("BodyBob");

    const Animator* animator = GetComponent<Animator>();
    if (!animator)
        return;
    // The angles replace the joint's local rotation instead of adding to it, so a joint's rest
    // rotation has to be zero.
    for (size_t leg = 0; leg < 4; ++leg) {
        if (Engine::SceneObject* upper = upperLegs[leg].get())
            upper->transform().SetLocalEulerAngles({animator->GetFloat(k_Legs[leg]), 0, 0});
        if (Engine::SceneObject* lower = lowerLegs[leg].get())
            lower->transform().SetLocalEulerAngles({animator->GetFloat(k_Knees[leg]), 0, 0});
    }
    const Engine::Quaternion nod = Engine::Quaternion::Euler(animator->GetFloat(k_HeadNod), 0, 0);
    if (Engine::SceneObject* n = neck.get())
        n->transform().SetLocalRotation(nod);
    for (const auto& follower : nodFollowers)
        if (Engine::SceneObject* f = follower.get()) {
            // A point x ends up at neckPivot + nod * (x - neckPivot), a turn about the pivot; a
            // zero nod gives a zero offset. Position and rotation are both overwritten, so a
            // follower must rest at its parent's origin, unrotated.
            f->transform().SetLocalRotation(nod);
            f->transform().SetLocalPosition(neckPivot - nod * neckPivot);
        }
    if (Engine::SceneObject* t = tail.get())
        t->transform().SetLocalEulerAngles({0, 0, animator->GetFloat(k_TailSwish)});
    if (Engine::SceneObject* b = body.get()) {
        Engine::Vector3 p = b->transform().localPosition();
        // Measured from the stored rest height, not the current one, so the bob cannot pile up
        // over frames; x and z keep their values.
        p.y = bodyRestHeight + animator->GetFloat(k_BodyBob);
        b->transform().SetLocalPosition(p);
    }
}

} // namespace Content::Horse
