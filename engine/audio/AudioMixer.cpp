/*
 * Keeps a tree of volume groups and lets game code drive them through named parameters. A
 * parameter stores its group and default, while the current volume lives only in the group, so
 * SetFloat, GetFloat and gain() all work on the same value. Groups must exist before they can be
 * exposed.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"

#include <cmath>

namespace Engine {

float AudioMixerGroup::gain() const {
    float g = 1;
    // Gains multiply along the path: -20 dB under a Master at -20 dB gives 0.1 × 0.1 = 0.01. A
    // group at the minimum contributes 0 and so silences everything below it.
    for (const AudioMixerGroup* group = this; group; group = group->m_parent)
        g *= AudioMixer::DbToLinear(group->m_volumeDb);
    return g;
}

AudioMixer::AudioMixer() {
    // Master must be the first entry, because master() returns the front of the list.
    m_groups.push_back(
        std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, "Master", nullptr)));
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    if (AudioMixerGroup* existing = FindGroup(name)) {
        Log::Warning("[AUDIO] Mixer group " + name + " already exists");
        return *existing;
    }
    // Parents are raw pointers, and a group of another mixer could be destroyed before this one.
    if (parent && !Owns(*parent)) {
        Log::Error("[AUDIO] Mixer group " + name +
                   " has a parent of another mixer; put under Master");
        parent = nullptr;
    }
    // Each group has its own allocation, so pointers held by children, parameters and sources stay
    // valid when the vector grows.
    m_groups.push_back(std::unique_ptr<AudioMixerGroup>(
        new AudioMixerGroup(*this, std::move(name), parent ? parent : &master())));
    return *m_groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) {
    for (auto& g : m_groups)
        if (g->m_name == name)
            return g.get();
    return nullptr;
}

bool AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group, float defaultDb) {
    if (!Owns(group) || m_parameters.count(parameter)) {
        Log::Error("[AUDIO] Cannot expose mixer parameter " + parameter);
        return false;
    }
    // The default is clamped before it is stored, so ClearFloat can restore it unchecked.
    float db = std::isfinite(defaultDb) ? Mathf::Clamp(defaultDb, k_MinDb, k_MaxDb) : 0.0f;
    m_parameters.emplace(std::move(parameter), Parameter{&group, db});
    group.m_volumeDb = db;
    return true;
}

bool AudioMixer::SetFloat(const std::string& name, float dB) {
    auto it = m_parameters.find(name);
    if (it == m_parameters.end())
        return false;
    if (!std::isfinite(dB)) {
        Log::Error("[AUDIO] Refused a non-finite value for mixer parameter " + name);
        return false;
    }
    // The clamped value is what GetFloat reports later: setting 50 reads back as 20.
    it->second.group->m_volumeDb = Mathf::Clamp(dB, k_MinDb, k_MaxDb);
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& out) const {
    auto it = m_parameters.find(name);
    if (it == m_parameters.end())
        return false;
    out = it->second.group->m_volumeDb;
    return true;
}

bool AudioMixer::ClearFloat(const std::string& name) {
    auto it = m_parameters.find(name);
    if (it == m_parameters.end())
        return false;
    it->second.group->m_volumeDb = it->second.defaultDb;
    return true;
}

float AudioMixer::DbToLinear(float dB) {
    // Written as a negation so that NaN also gives silence. Above the limit, 0 dB gives 1 and 20
    // dB gives 10.
    if (!(dB > k_MinDb))
        return 0;
    return std::pow(10.0f, dB / 20.0f);
}

} // namespace Engine
