/*
 * Runs the voices of one source: at most one main voice from Play, plus overlapping one-shots.
 * Both entry points check that the source can play and then go through StartVoice, which makes
 * room, records the event and registers the source with the audio system. Advance then moves the
 * positions and drops voices that have run out. One pause flag covers every voice, and each start,
 * stop, pause and end is recorded with the voice's volume at that moment.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <cmath>

namespace Engine {

namespace {
using Kind = AudioHistoryEntry::Kind;

AudioSystem& System() {
    return World::current().GetSystem<AudioSystem>();
}
} // namespace

bool AudioSource::CanPlay(const char* what) const {
    if (!enabled() || !sceneObject().activeInHierarchy() || isPendingDestroy()) {
        Log::Warning(std::string("[AUDIO] Can not ") + what +
                     " a disabled audio source: " + name());
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay("play"))
        return;
    if (!clip) {
        Log::Warning("[AUDIO] Audio source " + name() + " has no clip to play");
        return;
    }
    // The pause flag is shared, so a new main voice would stay frozen if it were left set; paused
    // one-shots resume as well.
    UnPause();
    AudioSystem& system = System();
    // Replaces only the main voice and leaves one-shots running. Its Stop is recorded before the
    // new Play, which keeps the history in order.
    for (size_t i = 0; i < m_voices.size(); ++i) {
        if (!m_voices[i].oneShot) {
            system.Record(Kind::Stop, *this, m_voices[i].clip->name(), voiceVolume(m_voices[i]));
            m_voices.erase(m_voices.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    StartVoice(Voice{clip, 0, 1, false});
}

void AudioSource::PlayOneShot(AudioClipPtr oneShotClip, float volumeScale) {
    if (!CanPlay("play"))
        return;
    if (!oneShotClip) {
        Log::Warning("[AUDIO] PlayOneShot on " + name() + " was given no clip");
        return;
    }
    // The scale has no upper limit, so a one-shot may be louder than the source volume; negative
    // and non-finite scales become 0.
    float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    // The pause is not lifted here: a one-shot started on a paused source holds at its beginning
    // until the source resumes.
    StartVoice(Voice{std::move(oneShotClip), 0, scale, true});
}

void AudioSource::StartVoice(Voice voice) {
    AudioSystem& system = System();
    // New voices go to the back, so the first one-shot found is the oldest, and it gives up its
    // place. The main voice is not evicted.
    if (m_voices.size() >= k_MaxVoices) {
        for (size_t i = 0; i < m_voices.size(); ++i) {
            if (m_voices[i].oneShot) {
                system.Record(Kind::Stop, *this, m_voices[i].clip->name(),
                              voiceVolume(m_voices[i]));
                m_voices.erase(m_voices.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    // Recorded before the move below, which empties the voice's clip pointer.
    system.Record(voice.oneShot ? Kind::OneShot : Kind::Play, *this, voice.clip->name(),
                  voiceVolume(voice));
    if (m_voices.capacity() == 0)
        m_voices.reserve(k_MaxVoices); // once, not at every doubling of a busy source
    m_voices.push_back(std::move(voice));
    system.Register(*this);
}

void AudioSource::Pause() {
    // A source without voices does not become paused, so a later one-shot is not held back by this
    // call.
    if (m_paused || m_voices.empty())
        return;
    m_paused = true;
    AudioSystem& system = System();
    for (const Voice& v : m_voices)
        system.Record(Kind::Pause, *this, v.clip->name(), voiceVolume(v));
}

void AudioSource::UnPause() {
    if (!m_paused)
        return;
    m_paused = false;
    AudioSystem& system = System();
    for (const Voice& v : m_voices)
        system.Record(Kind::UnPause, *this, v.clip->name(), voiceVolume(v));
}

void AudioSource::Stop() {
    m_paused = false;
    if (m_voices.empty())
        return;
    AudioSystem& system = System();
    for (const Voice& v : m_voices)
        system.Record(Kind::Stop, *this, v.clip->name(), voiceVolume(v));
    m_voices.clear();
}

bool AudioSource::isPlaying() const {
    return !m_paused && !m_voices.empty();
}

float AudioSource::time() const {
    for (const Voice& v : m_voices)
        if (!v.oneShot)
            return static_cast<float>(v.position);
    return 0;
}

void AudioSource::Advance(double dt, AudioSystem& system) {
    if (m_paused)
        return;
    // Positions are in clip seconds: a dt of 0.5 at pitch 2 moves them by 1.
    double moved = dt * playbackRate();
    // The index advances only when a voice is kept, because erasing shifts the next voice into the
    // same slot.
    for (size_t i = 0; i < m_voices.size();) {
        Voice& v = m_voices[i];
        double length = v.clip->length();
        v.position += moved;
        if (v.position < length) {
            ++i;
        } else if (!v.oneShot && loop && length > 0) {
            // Keeps the overshoot so the loop stays in time: in a 2 s clip, 1.9 + 0.3 wraps to
            // 0.2. One-shots end even when the source loops.
            v.position = std::fmod(v.position, length);
            ++i;
        } else {
            // Must come before the erase, which invalidates the reference v.
            system.Record(Kind::End, *this, v.clip->name(), voiceVolume(v));
            m_voices.erase(m_voices.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Only the source volume is clamped: a volume of 0.5 with a scale of 3 gives 1.5.
float AudioSource::voiceVolume(const Voice& v) const {
    float base = std::isfinite(volume) ? Mathf::Clamp01(volume) : 0.0f;
    return base * v.volumeScale;
}

// A non-finite pitch falls back to normal speed, while a negative one becomes 0, which holds the
// voices in place.
float AudioSource::playbackRate() const {
    return std::isfinite(pitch) ? Mathf::Clamp(pitch, 0.0f, 3.0f) : 1.0f;
}

void AudioSource::OnCreate() {
    // Made now rather than at the first play, which may come from inside another system's
    // step (an animation event), where adding a system to the world is not safe.
    System();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

// Records nothing further when OnDisable has already emptied the voices.
void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::PlayClipAtPoint(AudioClipPtr clip, Vector3 position, float volume) {
    if (!clip) {
        Log::Warning("[AUDIO] PlayClipAtPoint was given no clip");
        return;
    }
    SceneObject& object = CreateObject("One shot audio");
    object.transform().SetPosition(position);
    auto& source = object.AddComponent<AudioSource>();
    source.volume = volume;
    // Has to be read before the clip is moved into PlayOneShot; it sets how long the temporary
    // object lives.
    float length = clip->length();
    source.PlayOneShot(std::move(clip));
    Destroy(object, length);
}

} // namespace Engine
