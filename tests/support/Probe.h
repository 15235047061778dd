/*
 * Records the lifecycle hooks of the object it sits on. Each counting hook raises its counter,
 * then writes its trace line, then runs its callback if one is set, so a callback already sees
 * both. The per-frame hooks are traced but not counted.
 */
#pragma once
// A component that counts the hooks it receives and, given a trace, writes each one into it.

#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine::Testing {

using Trace = std::vector<std::string>;

class Probe : public Component {
public:
    Probe() = default;
    // Keeps the address of the trace, which therefore has to outlive the probe, including its
    // OnDestroy.
    explicit Probe(Trace& trace, std::string label = "") : m_trace(&trace), m_label(label) {}
    std::function<void()> onCreate, onStart, onUpdate, onDestroy;
    int creates = 0, enables = 0, starts = 0, disables = 0, destroys = 0;

protected:
    void Log(const char* hook) {
        if (m_trace)
            m_trace->push_back(Label() + hook);
    }
    // Worked out at each hook: a probe labelled A writes A.Start, and one without a label uses
    // name() as it is then.
    std::string Label() const { return (m_label.empty() ? name() : m_label) + "."; }
    void OnCreate() override {
        ++creates;
        Log("OnCreate");
        if (onCreate)
            onCreate();
    }
    void OnEnable() override {
        ++enables;
        Log("OnEnable");
    }
    void Start() override {
        ++starts;
        Log("Start");
        if (onStart)
            onStart();
    }
    void Update() override {
        Log("Update");
        if (onUpdate)
            onUpdate();
    }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override {
        ++disables;
        Log("OnDisable");
    }
    void OnDestroy() override {
        ++destroys;
        Log("OnDestroy");
        if (onDestroy)
            onDestroy();
    }

private:
    Trace* m_trace = nullptr;
    std::string m_label;
};

} // namespace Engine::Testing
