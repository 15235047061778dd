/*
 * Generates the forwarding functions that run component hooks inside GuardHook, plus the two
 * helpers that word and write the log line. A hook that returns normally never reaches those
 * helpers; one that throws goes through Describe, then LogException, inside the catch block.
 */
#include "engine/scene/Hooks.h"

#include "engine/platform/Log.h"
#include "engine/scene/Component.h"

namespace Engine {

void HookAccess::LogException(std::string_view what, std::string_view message) {
    Log::Error("[ENGINE] " + std::string(what) + " threw: " + std::string(message));
}

// Calls into the component after its hook has thrown, so the component must still be alive at that
// point.
std::string HookAccess::Describe(std::string_view hook, const Component& c) {
    return std::string(hook) + " of " + c.ToString();
}

// #NAME makes the logged name match the method called: if Update throws a std::exception whose
// what() is "bad", the log reads "[ENGINE] Update of ", the component's ToString(), then " threw:
// bad".
#define MH_HOOK(NAME)                                                                              \
    void HookAccess::NAME(Component& c) {                                                          \
        GuardHook(#NAME, c, [&] { c.NAME(); });                                                    \
    }
MH_HOOK(OnCreate)
MH_HOOK(OnEnable)
MH_HOOK(Start)
MH_HOOK(Update)
MH_HOOK(FixedUpdate)
MH_HOOK(LateUpdate)
MH_HOOK(OnDisable)
MH_HOOK(OnDestroy)
MH_HOOK(OnAnimatorMove)
#undef MH_HOOK

#define MH_HOOK_ARG(NAME, ARG)                                                                     \
    void HookAccess::NAME(Component& c, ARG a) {                                                   \
        GuardHook(#NAME, c, [&] { c.NAME(a); });                                                   \
    }
MH_HOOK_ARG(OnTriggerEnter, Collider&)
MH_HOOK_ARG(OnTriggerStay, Collider&)
MH_HOOK_ARG(OnTriggerExit, Collider&)
MH_HOOK_ARG(OnCollisionEnter, const Collision&)
MH_HOOK_ARG(OnCollisionStay, const Collision&)
MH_HOOK_ARG(OnCollisionExit, const Collision&)
#undef MH_HOOK_ARG

} // namespace Engine
