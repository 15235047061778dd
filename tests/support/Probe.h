#pragma once
// A component that writes every hook it receives into a shared trace.

#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine::Testing {

using Trace = std::vector<std::string>;

class Probe : public Component {
public:
    explicit Probe(Trace& trace, std::string label = "") : m_trace(trace), m_label(label) {}
    std::function<void()> onCreate, onStart, onUpdate, onDestroy;

protected:
    void Log(const char* hook) { m_trace.push_back(Label() + hook); }
    std::string Label() const { return (m_label.empty() ? name() : m_label) + "."; }
    void OnCreate() override {
        Log("OnCreate");
        if (onCreate)
            onCreate();
    }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override {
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
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override {
        Log("OnDestroy");
        if (onDestroy)
            onDestroy();
    }

private:
    Trace& m_trace;
    std::string m_label;
};

} // namespace Engine::Testing
