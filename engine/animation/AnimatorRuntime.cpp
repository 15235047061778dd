/*
 * Drives an animator's layers through time and reports every state change to a listener. Update
 * steps each layer, and StepLayer records the stretch of time each playing state covered as one or
 * two segments. Events, curves and root motion are then computed from those segments and from the
 * clip weights in m_weights, so they must run after the stepping and before the weights are
 * recomputed. m_depth is raised around all of this. While it is above zero, Play and CrossFade
 * only store a request per layer, which ApplyPending carries out once the outer call has finished.
 */
#include "engine/animation/AnimatorRuntime.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/AnimationLog.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/math/Mathf.h"

namespace Engine {

namespace {
using Type = AnimatorControllerParameterType;

// Bounds the loop in ApplyPending: a callback that asks for a new state each time it is entered
// would otherwise keep it running forever.
constexpr int k_MaxPendingRounds = 8;

// Replaces a null controller, so the rest of the class can dereference m_controller without
// checking it.
AnimatorControllerPtr OrEmpty(AnimatorControllerPtr controller) {
    if (controller)
        return controller;
    AnimatorControllerBuilder empty("Empty");
    empty.AddLayer("Base Layer");
    return empty.Build();
}

/// Whether [time, time + advance) reaches the exit time: once for exit times from 1 up, on
/// every cycle (k + exitTime) below 1.
bool ExitTimeCrossed(float exitTime, double time, double advance) {
    // Written as a negation so that a NaN advance is rejected too. With no advance the window is
    // empty and nothing can be crossed.
    if (!(advance > 0))
        return false;
    // Finds the first crossing at or after `time`. With exitTime 0.75, time 2.5 and advance 0.5,
    // ceil(1.75) = 2 gives 2.75, which lies in [2.5, 3.0). From time 2.8 the next crossing is
    // 3.75. An exit time of 1.5 gets no cycles added, so it matches only while the state passes
    // 1.5.
    double at = exitTime;
    if (exitTime < 1.0f)
        at += std::max(0.0, std::ceil(time - exitTime));
    return at >= time && at < time + advance;
}

const char* TypeName(Type type) {
    switch (type) {
    case Type::Float:
        return "float";
    case Type::Int:
        return "int";
    case Type::Bool:
        return "bool";
    case Type::Trigger:
        return "trigger";
    }
    return "?";
}
} // namespace

// Sizes all per-layer storage once; m_layers, m_weights and m_behaviours keep their size
// afterwards, so references and pointers into them stay valid across callbacks. No state is
// entered here: `entered` stays false until the first step or Play, and the listener is not
// called.
AnimatorRuntime::AnimatorRuntime(AnimatorControllerPtr controller,
                                 AnimatorRuntimeListener* listener)
    : m_controller(OrEmpty(std::move(controller))), m_listener(listener) {
    const AnimatorController& c = *m_controller;
    for (const auto& p : c.parameters())
        m_values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    m_layers.resize(c.layers().size());
    // Two slots per layer, one for the current and one for the next state, each wide enough for
    // the largest motion. Two layers with at most 4 children need 16 floats.
    m_weights.assign(c.layers().size() * 2 * static_cast<size_t>(c.maxMotionChildren()), 0.0f);
    m_behaviourRanges.resize(c.layers().size());
    for (size_t l = 0; l < c.layers().size(); ++l) {
        const auto& layer = c.layers()[l];
        Layer& ls = m_layers[l];
        ls.weight = l == 0 ? 1.0f : layer.defaultWeight;
        // Filling the weights now gives GetCurrentStateInfo a real length before the first update.
        // It needs m_values and m_weights, which is why both are set up above.
        if (!layer.states.empty()) {
            ls.current = layer.defaultState;
            ls.currentLength = ComputeWeights(layer.states[static_cast<size_t>(ls.current)],
                                              Weights(static_cast<int>(l), 0));
        }
        // Instances of all layers lie in one flat vector, and each layer notes where every state's
        // run begins. If the first layer's states create 2, 0 and 1 instances, its ranges are 0,
        // 2, 2, 3. Null factories and null results take no place.
        auto& ranges = m_behaviourRanges[l];
        for (const auto& state : layer.states) {
            ranges.push_back(m_behaviours.size());
            for (const auto& factory : state.behaviours)
                if (auto behaviour = factory ? factory() : nullptr)
                    m_behaviours.push_back(std::move(behaviour));
        }
        // The closing entry lets Behaviours compute the last state's count by the same subtraction
        // as for the others.
        ranges.push_back(m_behaviours.size());
    }
    m_hits.reserve(16);
}

// ---- parameters ----

int AnimatorRuntime::ParameterFor(int hash, Type type, const char* what, bool triggerToo) const {
    // Returns the parameter's index, which also indexes m_values, or -1 when the name is unknown
    // or of another kind. Callers must test for -1 before indexing.
    int index = m_controller->FindParameter(hash);
    bool fits = index >= 0;
    if (fits) {
        Type actual = m_controller->parameters()[static_cast<size_t>(index)].type;
        fits = actual == type || (triggerToo && actual == Type::Trigger);
    }
    if (fits)
        return index;
    // The key is the hash alone, so after one report further misuse of the same name is silent,
    // even through a different setter or getter.
    if (std::find(m_reported.begin(), m_reported.end(), hash) == m_reported.end()) {
        m_reported.push_back(hash);
        std::string name = index >= 0 ? "'" + m_controller->parameters()[size_t(index)].name + "'"
                                      : "with hash " + std::to_string(hash);
        LogAnimationProblem(std::string(what) + ": controller '" + m_controller->name() +
                            "' has no " + TypeName(type) + " parameter " + name);
    }
    return -1;
}

// A non-finite value is dropped and the old one kept, so a caller cannot feed NaN into blend
// weights or thresholds. The lookup comes first, so a wrong name is still logged.
void AnimatorRuntime::SetFloat(int hash, float value) {
    int i = ParameterFor(hash, Type::Float, "SetFloat");
    if (i >= 0 && std::isfinite(value))
        m_values[static_cast<size_t>(i)].f = value;
}

float AnimatorRuntime::GetFloat(int hash) const {
    int i = ParameterFor(hash, Type::Float, "GetFloat");
    return i >= 0 ? m_values[static_cast<size_t>(i)].f : 0.0f;
}

void AnimatorRuntime::SetInteger(int hash, int value) {
    int i = ParameterFor(hash, Type::Int, "SetInteger");
    if (i >= 0)
        m_values[static_cast<size_t>(i)].i = value;
}

int AnimatorRuntime::GetInteger(int hash) const {
    int i = ParameterFor(hash, Type::Int, "GetInteger");
    return i >= 0 ? m_values[static_cast<size_t>(i)].i : 0;
}

void AnimatorRuntime::SetBool(int hash, bool value) {
    int i = ParameterFor(hash, Type::Bool, "SetBool");
    if (i >= 0)
        m_values[static_cast<size_t>(i)].b = value;
}

// Triggers keep their set flag in the same `b` field as bools, so once the type check lets them
// through no separate read is needed.
bool AnimatorRuntime::GetBool(int hash) const {
    int i = ParameterFor(hash, Type::Bool, "GetBool", true);
    return i >= 0 && m_values[static_cast<size_t>(i)].b;
}

void AnimatorRuntime::SetTrigger(int hash) {
    int i = ParameterFor(hash, Type::Trigger, "SetTrigger");
    if (i >= 0)
        m_values[static_cast<size_t>(i)].b = true;
}

void AnimatorRuntime::ResetTrigger(int hash) {
    int i = ParameterFor(hash, Type::Trigger, "ResetTrigger");
    if (i >= 0)
        m_values[static_cast<size_t>(i)].b = false;
}

// Update multiplies its time step by this value, so the scaled step is never negative.
void AnimatorRuntime::SetSpeed(float speed) {
    m_speed = std::isfinite(speed) && speed > 0 ? speed : 0.0f;
}

float AnimatorRuntime::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? m_layers[static_cast<size_t>(layer)].weight : 0;
}

// Layer 0 is refused together with the invalid indices, which keeps the weight of 1 set by the
// constructor. ApplyCurves reads the weight as its blend factor.
void AnimatorRuntime::SetLayerWeight(int layer, float weight) {
    if (layer <= 0 || layer >= layerCount() || !std::isfinite(weight))
        return;
    m_layers[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// ---- states ----

const AnimatorState& AnimatorRuntime::StateAt(int layer, int state) const {
    return m_controller->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

// Time is counted in cycles, so 2.25 means a quarter into the third cycle. It is kept as double
// while it grows and narrowed to float only for the report.
AnimatorStateInfo AnimatorRuntime::Info(int layer, int state, double time, float length) const {
    const AnimatorState& s = StateAt(layer, state);
    AnimatorStateInfo info;
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    info.tagHash = s.tagHash;
    info.normalizedTime = static_cast<float>(time);
    info.length = length;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

// Layer 1, slot 1 with a stride of 4 starts at (1 * 2 + 1) * 4 = 12. The next ComputeWeights call
// for the same slot overwrites what the pointer shows.
float* AnimatorRuntime::Weights(int layer, int slot) {
    size_t stride = static_cast<size_t>(m_controller->maxMotionChildren());
    return m_weights.data() + (static_cast<size_t>(layer) * 2 + static_cast<size_t>(slot)) * stride;
}

// Does two jobs in one pass: fills `weights` with one entry per child clip and returns the blended
// cycle length in seconds. Clips of 1.0 s at weight 0.25 and 0.6 s at 0.75 give 0.7 s. For an
// empty motion the weights are left untouched.
float AnimatorRuntime::ComputeWeights(const AnimatorState& state, float* weights) const {
    const auto& children = state.motion.children();
    if (children.empty())
        return 1.0f; // an empty state runs one cycle per second
    // A negative index means the blend axis has no parameter; it then counts as 0.
    auto input = [&](int index) {
        return index >= 0 ? m_values[static_cast<size_t>(index)].f : 0.0f;
    };
    state.motion.ComputeWeights(input(state.blendParameterX), input(state.blendParameterY),
                                weights);
    float length = 0;
    for (size_t i = 0; i < children.size(); ++i)
        length += weights[i] * children[i].clip->length();
    // StepLayer divides by this length, so it must not reach zero.
    return std::max(length, 0.001f);
}

// Only reads values. Testing a trigger does not clear it; StepLayer does that once the transition
// is really taken.
bool AnimatorRuntime::ConditionPasses(const AnimatorCondition& c) const {
    if (c.parameterIndex < 0)
        return false;
    const Value& v = m_values[static_cast<size_t>(c.parameterIndex)];
    bool isInt =
        m_controller->parameters()[static_cast<size_t>(c.parameterIndex)].type == Type::Int;
    // Bools and triggers both go through If and IfNot, since they share the `b` field. For Equals
    // and NotEqual the float threshold is cut to an integer, so 2.9 compares as 2.
    switch (c.mode) {
    case AnimatorConditionMode::If:
        return v.b;
    case AnimatorConditionMode::IfNot:
        return !v.b;
    case AnimatorConditionMode::Greater:
        return isInt ? static_cast<float>(v.i) > c.threshold : v.f > c.threshold;
    case AnimatorConditionMode::Less:
        return isInt ? static_cast<float>(v.i) < c.threshold : v.f < c.threshold;
    case AnimatorConditionMode::Equals:
        return v.i == static_cast<int>(c.threshold);
    case AnimatorConditionMode::NotEqual:
        return v.i != static_cast<int>(c.threshold);
    }
    return false;
}

// A negative destination can never be taken, as it would be used to index the layer's states. An
// empty condition list counts as passed, so a transition with neither conditions nor exit time
// starts at the first look.
bool AnimatorRuntime::TransitionPasses(const AnimatorStateTransition& t, double time,
                                       double advance) const {
    if (t.destinationState < 0)
        return false;
    if (t.hasExitTime && !ExitTimeCrossed(t.exitTime, time, advance))
        return false;
    return std::all_of(t.conditions.begin(), t.conditions.end(),
                       [&](const AnimatorCondition& c) { return ConditionPasses(c); });
}

// Returns the first match in list order, so the order of the lists is the priority. Exit times are
// measured on the current state, also for any-state transitions that interrupt a running one.
// `anyState` is written only on a match.
const AnimatorStateTransition* AnimatorRuntime::FindTransition(int layer, double advance,
                                                               bool& anyState) const {
    const Layer& ls = m_layers[static_cast<size_t>(layer)];
    const auto& def = m_controller->layers()[static_cast<size_t>(layer)];
    for (const auto& t : def.anyStateTransitions) {
        // The state being faded in counts as self as well. Without that, an any-state transition
        // whose condition stays true would interrupt and restart itself in every update.
        bool toSelf =
            t.destinationState == ls.current || (ls.inTransition && t.destinationState == ls.next);
        if (toSelf && !t.canTransitionToSelf)
            continue;
        if (TransitionPasses(t, ls.currentTime, advance)) {
            anyState = true;
            return &t;
        }
    }
    if (ls.inTransition)
        return nullptr;
    for (const auto& t : StateAt(layer, ls.current).transitions)
        if (TransitionPasses(t, ls.currentTime, advance)) {
            anyState = false;
            return &t;
        }
    return nullptr;
}

// An interrupted transition is cancelled first, so its destination gets its exit before the new
// one is entered and slot 1 is reused. The new fade starts with the old source at full weight; the
// earlier progress is not carried over.
void AnimatorRuntime::BeginTransition(int layer, int destination, float offset, float duration,
                                      bool fixed, bool anyState) {
    if (m_layers[static_cast<size_t>(layer)].inTransition)
        CancelTransition(layer);
    Layer& ls = m_layers[static_cast<size_t>(layer)];
    ls.next = destination;
    ls.nextTime = offset;
    ls.nextLength = ComputeWeights(StateAt(layer, destination), Weights(layer, 1));
    ls.inTransition = true;
    ls.progress = 0;
    ls.duration = duration;
    ls.fixedDuration = fixed;
    ls.anyState = anyState;
    // Must come after the fields are set: Enter reads inTransition and next to choose which time
    // to report, and a listener that queries the layer sees the new transition.
    Enter(layer, destination);
}

void AnimatorRuntime::CancelTransition(int layer) {
    Layer& ls = m_layers[static_cast<size_t>(layer)];
    if (!ls.inTransition)
        return;
    // Copied before the fields are cleared, because the exit must report the destination's own
    // time while the layer already shows no transition. The current state is untouched and plays
    // on.
    int next = ls.next;
    double time = ls.nextTime;
    float length = ls.nextLength;
    ls.inTransition = false;
    ls.next = -1;
    ls.progress = 0;
    Exit(layer, next, time, length);
}

// ---- callbacks ----

std::span<const std::unique_ptr<StateMachineBehaviour>>
AnimatorRuntime::Behaviours(int layer, int state) const {
    if (layer < 0 || layer >= layerCount())
        return {};
    const auto& ranges = m_behaviourRanges[static_cast<size_t>(layer)];
    // The list has one entry more than the layer has states, so state + 1 must still be a valid
    // index.
    if (state < 0 || static_cast<size_t>(state) + 1 >= ranges.size())
        return {};
    return {m_behaviours.data() + ranges[static_cast<size_t>(state)],
            ranges[static_cast<size_t>(state) + 1] - ranges[static_cast<size_t>(state)]};
}

void AnimatorRuntime::Enter(int layer, int state) {
    if (!m_listener)
        return;
    const Layer& ls = m_layers[static_cast<size_t>(layer)];
    // In a transition from a state to itself, current and next are the same index. Checking next
    // first reports the new start time instead of the old playback time.
    bool isNext = ls.inTransition && ls.next == state;
    ++m_depth;
    m_listener->OnStateEnter(layer, state,
                             isNext ? Info(layer, state, ls.nextTime, ls.nextLength)
                                    : Info(layer, state, ls.currentTime, ls.currentLength));
    --m_depth;
}

// Time and length are passed in because callers may already have overwritten or cleared the
// layer's fields for the state being left.
void AnimatorRuntime::Exit(int layer, int state, double time, float length) {
    if (!m_listener)
        return;
    ++m_depth;
    m_listener->OnStateExit(layer, state, Info(layer, state, time, length));
    --m_depth;
}

void AnimatorRuntime::UpdateState(int layer, int state, double time, float length) {
    if (!m_listener)
        return;
    ++m_depth;
    m_listener->OnStateUpdate(layer, state, Info(layer, state, time, length));
    --m_depth;
}

// ---- stepping ----

void AnimatorRuntime::Update(float deltaTime) {
    // A nested update would step layers again in the middle of the loop and rebuild m_hits while
    // DeliverEvents walks through it.
    if (m_depth > 0) {
        LogAnimationProblem("Update called from inside an animator callback; ignored");
        return;
    }
    // A bad or negative step becomes 0 instead of ending the call, so conditions, transitions and
    // callbacks still run.
    float dt = std::isfinite(deltaTime) && deltaTime > 0 ? deltaTime : 0.0f;
    float scaled = dt * m_speed;
    ++m_depth;
    // Every layer is stepped before events go out, so crossings from different layers can be
    // sorted together. Curves come last among the parameter writers, so transitions see their
    // values from the next update on.
    for (int l = 0; l < layerCount(); ++l)
        StepLayer(l, scaled);
    DeliverEvents();
    ApplyCurves();
    AccumulateRootMotion();
    if (m_listener)
        m_listener->OnRootMotion(m_deltaPosition, m_deltaRotation);
    --m_depth;
    ApplyPending();
}

// Takes at most one transition per update. Callbacks made from here cannot change the layer's
// states, since Play and CrossFade are held while m_depth is raised, so `ls` and the current state
// stay consistent through the step.
void AnimatorRuntime::StepLayer(int layer, float scaled) {
    Layer& ls = m_layers[static_cast<size_t>(layer)];
    // Cleared before the early return so that a layer without states adds nothing to events,
    // curves or root motion.
    ls.segmentCount = 0;
    if (ls.current < 0)
        return;
    if (!ls.entered) {
        ls.entered = true;
        Enter(layer, ls.current);
    }
    const AnimatorState& current = StateAt(layer, ls.current);
    // Computed after the enter callback, which may have changed blend parameters.
    ls.currentLength = ComputeWeights(current, Weights(layer, 0));
    // Turns seconds into cycles: a scaled step of 0.1 s at state speed 2 over a 0.5 s cycle
    // advances 0.4.
    double advance = static_cast<double>(scaled) * current.speed / ls.currentLength;

    bool anyState = false;
    if (const AnimatorStateTransition* t = FindTransition(layer, advance, anyState)) {
        // Triggers are used up before the destination is entered. Layers stepped later in this
        // update find them cleared, so the lowest layer that tests a trigger gets it.
        for (int trigger : t->triggerIndices)
            m_values[static_cast<size_t>(trigger)].b = false;
        BeginTransition(layer, t->destinationState, t->offset, t->duration, t->hasFixedDuration,
                        anyState);
    }

    // The source plays its full step even when a transition has just begun, and the destination
    // below also advances in that same update.
    ls.segments[0] = {ls.current, ls.currentTime, ls.currentTime + advance, 1.0f, 0};
    ls.segmentCount = 1;
    ls.currentTime += advance;
    if (ls.inTransition) {
        const AnimatorState& next = StateAt(layer, ls.next);
        ls.nextLength = ComputeWeights(next, Weights(layer, 1));
        double nextAdvance = static_cast<double>(scaled) * next.speed / ls.nextLength;
        ls.segments[1] = {ls.next, ls.nextTime, ls.nextTime + nextAdvance, 0.0f, 1};
        ls.segmentCount = 2;
        ls.nextTime += nextAdvance;
        // A zero duration completes in this step and avoids the division. Otherwise a fixed
        // duration counts seconds and a normalized one counts cycles of the source state. With
        // duration 0.25, a scaled step of 0.05 s adds 0.2 when fixed, while an advance of 0.1 adds
        // 0.4 when normalized.
        if (ls.duration <= 0)
            ls.progress = 1;
        else
            ls.progress += static_cast<float>(
                (ls.fixedDuration ? static_cast<double>(scaled) : advance) / ls.duration);
        ls.progress = std::min(ls.progress, 1.0f);
        ls.segments[0].weight = 1.0f - ls.progress;
        ls.segments[1].weight = ls.progress;
    }

    // The source's data is saved for its exit before the destination moves into its place. Weights
    // are not moved along: the segment still points to slot 1, which the passes after stepping
    // read, and slot 0 is recomputed in the next update.
    if (ls.inTransition && ls.progress >= 1.0f) {
        int source = ls.current;
        double sourceTime = ls.currentTime;
        float sourceLength = ls.currentLength;
        ls.current = ls.next;
        ls.currentTime = ls.nextTime;
        ls.currentLength = ls.nextLength;
        ls.inTransition = false;
        ls.next = -1;
        ls.progress = 0;
        Exit(layer, source, sourceTime, sourceLength);
    }

    // When a transition has just completed, only the new current state is updated; the source has
    // already had its exit.
    UpdateState(layer, ls.current, ls.currentTime, ls.currentLength);
    if (ls.inTransition)
        UpdateState(layer, ls.next, ls.nextTime, ls.nextLength);
}

// Collects crossings from all segments first, then sorts and delivers them. During a transition
// both source and destination fire events, whatever their share of the fade.
void AnimatorRuntime::DeliverEvents() {
    m_hits.clear();
    int order = 0;
    for (int l = 0; l < layerCount(); ++l) {
        Layer& ls = m_layers[static_cast<size_t>(l)];
        for (int s = 0; s < ls.segmentCount; ++s) {
            const Segment& seg = ls.segments[s];
            const auto& children = StateAt(l, seg.state).motion.children();
            // A segment that did not move crosses nothing, and its zero length would be the
            // divisor of the fraction below.
            if (children.empty() || !(seg.to > seg.from))
                continue;
            // A blend fires the events of its heaviest clip only, so a walk/run blend does not
            // step twice.
            const float* w = Weights(l, seg.weightSlot);
            size_t heaviest = static_cast<size_t>(std::max_element(w, w + children.size()) - w);
            children[heaviest].clip->ForEachEventCrossed(
                seg.from, seg.to, [&](const AnimationEvent& e, double at) {
                    // The fraction is the crossing's place within this update, which makes states
                    // of different speeds comparable. An event at 0.9 in a stretch from 0.8 to 1.2
                    // gets 0.25 and goes before one at 2.05 in a stretch from 2.0 to 2.1, which
                    // gets 0.5.
                    m_hits.push_back(
                        {(at - seg.from) / (seg.to - seg.from), order++, l, seg.state, at, &e});
                });
        }
    }
    if (m_hits.empty() || !m_listener)
        return;
    std::sort(m_hits.begin(), m_hits.end(), [](const EventHit& a, const EventHit& b) {
        // std::sort does not keep equal elements in order, so the collection order decides ties:
        // lower layers first, then the source before the destination.
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.order < b.order;
    });
    for (const EventHit& hit : m_hits) {
        const Layer& ls = m_layers[static_cast<size_t>(hit.layer)];
        float length = hit.state == ls.current ? ls.currentLength : ls.nextLength;
        m_listener->OnAnimationEvent(*hit.event, Info(hit.layer, hit.state, hit.at, length),
                                     hit.layer);
    }
}

// Each layer's clips are summed by segment weight and clip weight, then laid over the result of
// the layers below. The outcome is written to m_values directly, bypassing the checks of SetFloat.
void AnimatorRuntime::ApplyCurves() {
    const auto& parameters = m_controller->parameters();
    for (int p : m_controller->curveParameters()) {
        const auto& def = parameters[static_cast<size_t>(p)];
        float value = m_values[static_cast<size_t>(p)].f;
        bool driven = false;
        for (int l = 0; l < layerCount(); ++l) {
            const Layer& ls = m_layers[static_cast<size_t>(l)];
            bool layerHasCurve = false;
            float layerValue = 0;
            for (int s = 0; s < ls.segmentCount; ++s) {
                const Segment& seg = ls.segments[s];
                const auto& children = StateAt(l, seg.state).motion.children();
                const float* w = Weights(l, seg.weightSlot);
                for (size_t c = 0; c < children.size(); ++c) {
                    const AnimationClip& clip = *children[c].clip;
                    int curve = clip.FindCurve(def.nameHash);
                    // A clip without this curve counts with the parameter's default, so its share
                    // of the blend pulls towards the default. With default 0, a curve value of 1
                    // at clip weight 0.75 gives 0.75.
                    float v = def.defaultFloat;
                    if (curve >= 0) {
                        layerHasCurve = true;
                        v = clip.curves()[static_cast<size_t>(curve)].curve.Evaluate(
                            clip.CycleTime(seg.to));
                    }
                    layerValue += seg.weight * w[c] * v;
                }
            }
            // A layer whose playing clips all lack the curve leaves the value alone. Otherwise a
            // layer value of 0.8 over 0.2 at layer weight 0.5 gives 0.5; the base layer, at weight
            // 1, replaces the previous value.
            if (layerHasCurve) {
                value = Mathf::LerpUnclamped(value, layerValue, ls.weight);
                driven = true;
            }
        }
        // With no curve playing, the parameter keeps its last value and stays under the control of
        // SetFloat.
        if (driven)
            m_values[static_cast<size_t>(p)].f = value;
    }
}

// Only the base layer moves the object. Each clip is sampled over the stretch its segment played
// and scaled by its share: turns of 10 and 20 degrees at half weight each give 15. The result
// replaces the previous delta rather than adding to it.
void AnimatorRuntime::AccumulateRootMotion() {
    Vector3 position;
    float yaw = 0;
    if (!m_layers.empty()) {
        const Layer& ls = m_layers.front();
        for (int s = 0; s < ls.segmentCount; ++s) {
            const Segment& seg = ls.segments[s];
            const auto& children = StateAt(0, seg.state).motion.children();
            const float* w = Weights(0, seg.weightSlot);
            for (size_t c = 0; c < children.size(); ++c) {
                float weight = seg.weight * w[c];
                if (weight <= 0)
                    continue;
                RootMotionDelta d = children[c].clip->SampleRootMotion(seg.from, seg.to);
                position += d.position * weight;
                yaw += d.yawDegrees * weight;
            }
        }
    }
    m_deltaPosition = position;
    m_deltaRotation = yaw != 0 ? Quaternion::AngleAxis(yaw, Vector3::up()) : Quaternion::identity();
}

// ---- Play and CrossFade ----

bool AnimatorRuntime::ResolveTarget(int stateHash, int& layer, int& state, const char* what) const {
    // `layer` is both input and output: a negative value asks for a search and is replaced by the
    // layer that has the state.
    if (layer >= layerCount()) {
        LogAnimationProblem(std::string(what) + ": layer " + std::to_string(layer) +
                            " does not exist in controller '" + m_controller->name() + "'");
        return false;
    }
    // An explicit layer gives exactly one pass. The loop bounds read `layer`, which is changed
    // only just before returning.
    for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? layerCount() : layer + 1); ++l) {
        state = m_controller->FindState(l, stateHash);
        if (state >= 0) {
            layer = l;
            return true;
        }
    }
    LogAnimationProblem(std::string(what) + ": no state with hash " + std::to_string(stateHash) +
                        " in controller '" + m_controller->name() + "'");
    return false;
}

void AnimatorRuntime::Play(int stateHash, int layer, float normalizedTime) {
    int state = -1;
    if (!ResolveTarget(stateHash, layer, state, "Play"))
        return;
    // The target is already resolved, so a bad hash is logged at the call itself and the request
    // holds plain indices. A layer has one pending slot, which is why a later call replaces an
    // earlier one.
    if (m_depth > 0) {
        m_layers[static_cast<size_t>(layer)].pending = {Pending::Kind::Play, state, normalizedTime,
                                                        0, true};
        return;
    }
    // Raised for the whole change, so a Play made by the exit or enter callback is held until
    // ApplyPending instead of running inside this one.
    ++m_depth;
    ApplyPlay(layer, state, normalizedTime);
    --m_depth;
    ApplyPending();
}

// The duration is in cycles of the state being left, which the `false` flag tells StepLayer.
void AnimatorRuntime::CrossFade(int stateHash, float normalizedDuration, int layer,
                                float normalizedTimeOffset) {
    int state = -1;
    if (!ResolveTarget(stateHash, layer, state, "CrossFade"))
        return;
    Pending request{Pending::Kind::CrossFade, state, normalizedTimeOffset, normalizedDuration,
                    false};
    if (m_depth > 0) {
        m_layers[static_cast<size_t>(layer)].pending = request;
        return;
    }
    ++m_depth;
    ApplyCrossFade(layer, state, normalizedDuration, false, normalizedTimeOffset);
    --m_depth;
    ApplyPending();
}

// The seconds are measured in scaled time: at animator speed 2, a fade of 0.5 takes 0.25 s of
// update time.
void AnimatorRuntime::CrossFadeInFixedTime(int stateHash, float seconds, int layer,
                                           float normalizedTimeOffset) {
    int state = -1;
    if (!ResolveTarget(stateHash, layer, state, "CrossFadeInFixedTime"))
        return;
    if (m_depth > 0) {
        m_layers[static_cast<size_t>(layer)].pending = {Pending::Kind::CrossFade, state,
                                                        normalizedTimeOffset, seconds, true};
        return;
    }
    ++m_depth;
    ApplyCrossFade(layer, state, seconds, true, normalizedTimeOffset);
    --m_depth;
    ApplyPending();
}

void AnimatorRuntime::ApplyPlay(int layer, int state, float normalizedTime) {
    Layer& ls = m_layers[static_cast<size_t>(layer)];
    // Any non-finite time, not just k_KeepTime, selects keeping the time.
    bool keepTime = !std::isfinite(normalizedTime);
    double start = keepTime ? 0.0 : std::max(0.0f, normalizedTime);
    // A layer not yet entered has no state to exit; its default state is replaced without
    // callbacks of its own.
    if (ls.entered) {
        // Also done when the current state is kept, so Play on the current state ends a running
        // fade and lets that state play on.
        CancelTransition(layer);
        if (keepTime && state == ls.current)
            return;
        Exit(layer, ls.current, ls.currentTime, ls.currentLength);
    }
    // Keeps the next StepLayer from entering the state a second time.
    ls.entered = true;
    ls.current = state;
    ls.currentTime = start;
    ls.currentLength = ComputeWeights(StateAt(layer, state), Weights(layer, 0));
    Enter(layer, state);
}

void AnimatorRuntime::ApplyCrossFade(int layer, int state, float duration, bool fixed,
                                     float offset) {
    float start = std::isfinite(offset) ? std::max(0.0f, offset) : 0.0f;
    if (!m_layers[static_cast<size_t>(layer)].entered) {
        ApplyPlay(layer, state, start); // nothing playing yet to fade from
        return;
    }
    float d = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    // Enters the destination at once, but progress moves only in StepLayer, so even a zero
    // duration completes and exits the source at the next update.
    BeginTransition(layer, state, start, d, fixed, false);
}

void AnimatorRuntime::ApplyPending() {
    for (int round = 0; round < k_MaxPendingRounds; ++round) {
        bool any = false;
        for (int l = 0; l < layerCount(); ++l) {
            Pending request = m_layers[static_cast<size_t>(l)].pending;
            if (request.kind == Pending::Kind::None)
                continue;
            // Cleared before the request is applied, since its callbacks may store a new one in
            // the same slot. Clearing afterwards would lose it.
            m_layers[static_cast<size_t>(l)].pending = {};
            any = true;
            ++m_depth;
            if (request.kind == Pending::Kind::Play)
                ApplyPlay(l, request.state, request.time);
            else
                ApplyCrossFade(l, request.state, request.duration, request.fixedDuration,
                               request.time);
            --m_depth;
        }
        if (!any)
            return;
    }
    for (auto& ls : m_layers)
        ls.pending = {};
    LogAnimationProblem("State callbacks of controller '" + m_controller->name() +
                        "' keep asking for Play or CrossFade; the last requests were dropped");
}

// ---- queries ----

AnimatorStateInfo AnimatorRuntime::GetCurrentStateInfo(int layer) const {
    // A negative current index means the layer has no states; StateAt must not be called with it.
    if (layer < 0 || layer >= layerCount() || m_layers[static_cast<size_t>(layer)].current < 0)
        return {};
    const Layer& ls = m_layers[static_cast<size_t>(layer)];
    return Info(layer, ls.current, ls.currentTime, ls.currentLength);
}

AnimatorStateInfo AnimatorRuntime::GetNextStateInfo(int layer) const {
    // IsInTransition also checks the layer index, so the access below needs no check of its own.
    if (!IsInTransition(layer))
        return {};
    const Layer& ls = m_layers[static_cast<size_t>(layer)];
    return Info(layer, ls.next, ls.nextTime, ls.nextLength);
}

AnimatorTransitionInfo AnimatorRuntime::GetTransitionInfo(int layer) const {
    if (!IsInTransition(layer))
        return {};
    const Layer& ls = m_layers[static_cast<size_t>(layer)];
    return {ls.progress, ls.duration, ls.fixedDuration, ls.anyState};
}

bool AnimatorRuntime::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && m_layers[static_cast<size_t>(layer)].inTransition;
}

bool AnimatorRuntime::HasState(int layer, int stateHash) const {
    return m_controller->FindState(layer, stateHash) >= 0;
}

int AnimatorRuntime::currentState(int layer) const {
    return layer >= 0 && layer < layerCount() ? m_layers[static_cast<size_t>(layer)].current : -1;
}

int AnimatorRuntime::nextState(int layer) const {
    return IsInTransition(layer) ? m_layers[static_cast<size_t>(layer)].next : -1;
}

} // namespace Engine
