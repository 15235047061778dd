#pragma once
// The one door through which the engine and its systems call component hooks and callbacks:
// anything a hook throws is caught here and logged with the object's name; play continues.

#include <exception>
#include <string>
#include <string_view>

namespace Engine {

class Component;
class Collider;
struct Collision;

struct HookAccess {
    /// Runs fn; an escaping exception is logged as "[ENGINE] <what> threw: <message>".
    template <class Fn> static void Guard(std::string_view what, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogException(what, e.what());
        } catch (...) {
            LogException(what, "unknown exception");
        }
    }
    /// Same, with the description built by describe() only when fn throws (no text per call).
    template <class Describe, class Fn> static void GuardDescribed(Describe&& describe, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogException(describe(), e.what());
        } catch (...) {
            LogException(describe(), "unknown exception");
        }
    }
    /// Same, for a component's hook: the object's name is only looked up when it throws.
    template <class Fn> static void GuardHook(const char* hook, const Component& c, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogException(Describe(hook, c), e.what());
        } catch (...) {
            LogException(Describe(hook, c), "unknown exception");
        }
    }
    static void LogException(std::string_view what, std::string_view message);

    static void OnCreate(Component& c);
    static void OnEnable(Component& c);
    static void Start(Component& c);
    static void Update(Component& c);
    static void FixedUpdate(Component& c);
    static void LateUpdate(Component& c);
    static void OnDisable(Component& c);
    static void OnDestroy(Component& c);
    static void OnTriggerEnter(Component& c, Collider& other);
    static void OnTriggerStay(Component& c, Collider& other);
    static void OnTriggerExit(Component& c, Collider& other);
    static void OnCollisionEnter(Component& c, const Collision& collision);
    static void OnCollisionStay(Component& c, const Collision& collision);
    static void OnCollisionExit(Component& c, const Collision& collision);
    static void OnAnimatorMove(Component& c);

    /// "<hook> of <object> (<type>)", the text logged when a hook throws.
    static std::string Describe(std::string_view hook, const Component& c);
};

} // namespace Engine
