#pragma once
// A mixer: a tree of groups under "Master", each with a volume in dB, and named parameters
// exposed on those volumes for game code (the options page sets "MasterVolume" and friends).
// A source routes to one group; what it plays is scaled by its group's volume and every
// parent's on the way to Master.
//
// A mixer is a data asset, so every component that names it shares one instance; content
// registers it with its groups already added. Groups live as long as their mixer, so a source
// may keep a pointer to its group.
//
// Volumes are in dB, clamped to [k_MinDb, k_MaxDb]; k_MinDb and below is silence.

#include "engine/scene/DataAsset.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class AudioMixer;

class AudioMixerGroup {
public:
    const std::string& name() const { return m_name; }
    /// Null for Master.
    AudioMixerGroup* parent() const { return m_parent; }
    AudioMixer& mixer() const { return *m_mixer; }
    float volumeDb() const { return m_volumeDb; }
    /// Linear gain of this group times that of every parent up to Master.
    float gain() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
        : m_mixer(&mixer), m_name(std::move(name)), m_parent(parent) {}

    AudioMixer* m_mixer;
    std::string m_name;
    AudioMixerGroup* m_parent;
    float m_volumeDb = 0;
};

class AudioMixer : public DataAsset {
public:
    static constexpr float k_MinDb = -80;
    static constexpr float k_MaxDb = 20;

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    AudioMixerGroup& master() { return *m_groups.front(); }
    /// A new group under `parent` (Master when null). A taken name returns the existing group;
    /// a parent of another mixer is refused in favour of Master; both are logged.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    AudioMixerGroup* FindGroup(const std::string& name);

    /// Exposes the group's volume as a parameter, set to `defaultDb`. False when the parameter
    /// name is taken or the group belongs to another mixer.
    bool ExposeVolume(std::string parameter, AudioMixerGroup& group, float defaultDb = 0);

    /// Sets an exposed parameter; false for an unknown name or a non-finite value.
    bool SetFloat(const std::string& name, float dB);
    /// Reads an exposed parameter; false (out untouched) for an unknown name.
    bool GetFloat(const std::string& name, float& out) const;
    /// Puts a parameter back to its default; false for an unknown name.
    bool ClearFloat(const std::string& name);

    /// 10^(dB/20), with k_MinDb and below as exactly 0.
    static float DbToLinear(float dB);

private:
    struct Parameter {
        AudioMixerGroup* group;
        float defaultDb;
    };
    bool Owns(const AudioMixerGroup& group) const { return group.m_mixer == this; }

    std::vector<std::unique_ptr<AudioMixerGroup>> m_groups; // Master first
    std::unordered_map<std::string, Parameter> m_parameters;
};

} // namespace Engine
