/*
 * Gathers runtime callbacks as text lines in the order they arrive. Enter, update and exit lines
 * look up the state's name by layer and index through the runtime pointer, so that pointer must be
 * set before the first such callback. Event and move lines can also carry the current value of one
 * float parameter. Taking the lines between steps lets a test check one step at a time.
 */
#pragma once
// A listener that writes every runtime callback as one line, so tests compare whole sequences.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/animation/AnimatorRuntime.h"

namespace AnimationTest {

// %g keeps six significant digits and drops trailing zeros, so 0.5 prints as 0.5 and 1.0 as 1, and
// tiny rounding errors stay out of the compared text.
inline std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

class RuntimeTrace : public Engine::AnimatorRuntimeListener {
public:
    std::vector<std::string> lines;
    Engine::AnimatorRuntime* runtime = nullptr;
    int curveParameter = 0; ///< hash of a float shown on event and move lines; 0 for none
    bool traceMoves = true;

    void OnStateEnter(int layer, int state, const Engine::AnimatorStateInfo&) override {
        lines.push_back("enter " + Name(layer, state));
    }
    void OnStateUpdate(int layer, int state, const Engine::AnimatorStateInfo&) override {
        lines.push_back("update " + Name(layer, state));
    }
    void OnStateExit(int layer, int state, const Engine::AnimatorStateInfo&) override {
        lines.push_back("exit " + Name(layer, state));
    }
    void OnAnimationEvent(const Engine::AnimationEvent& e, const Engine::AnimatorStateInfo& info,
                          int) override {
        lines.push_back("event " + e.functionName + " at " + Number(info.normalizedTime) + Curve());
    }
    void OnRootMotion(Engine::Vector3, Engine::Quaternion) override {
        if (traceMoves)
            lines.push_back("move" + Curve());
    }

    // The swap leaves the member empty, so the next call returns only what was recorded after this
    // one.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(lines);
        return taken;
    }

private:
    std::string Name(int layer, int state) const {
        // Both indices must be valid for the runtime's controller. States of layer 0 show their
        // plain name, those of other layers their full path.
        const auto& s = runtime->controller().layers()[size_t(layer)].states[size_t(state)];
        return layer == 0 ? s.name : s.fullPath;
    }
    std::string Curve() const {
        return curveParameter ? " foot=" + Number(runtime->GetFloat(curveParameter)) : "";
    }
};

} // namespace AnimationTest
