#pragma once
// Particles as data: emitted from the object's position into a cone around its +Z, moved by
// speed and gravity in world space, dying after their lifetime. The render system simulates
// every active, enabled system once per frame on scaled time (in its FrameAnimate step, after
// Update and the routines, before LateUpdate); the backend draws each particle as a camera-
// facing sprite of its size and colour.
//
// Play starts emitting (a system that is already playing carries on); Stop stops emitting and
// lets the living particles run out, or clears them too; Clear removes the particles only;
// Emit(n) adds n particles at once, playing or not. By default these act on the particle
// systems of the children too, as effects are often built from several systems.
// isPlaying() is true from Play until Stop, or until a non-looping system has run its duration;
// isAlive() also while particles remain.
//
// Each system draws from its own generator seeded with randomSeed, so effects never disturb
// the game's random sequence. Non-finite settings count as zero; at most maxParticles live.
// Give an object at most one particle system (the children walk above finds the first).

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/time/Random.h"

#include <span>
#include <vector>

namespace Engine {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size = 1.0f;
    float remainingLifetime = 0.0f;
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem final : public Component {
public:
    bool playOnAwake = true;
    bool loop = true;
    /// Seconds one cycle of emission lasts (a non-looping system stops after one).
    float duration = 5.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    /// Multiplies the world's gravity (9.81 down).
    float gravityModifier = 0.0f;
    /// Particles per second while playing.
    float emissionRate = 10.0f;
    /// Off: playing emits nothing by rate (Emit still works).
    bool emissionEnabled = true;
    /// Half-angle of the emission cone in degrees (180 for every direction).
    float coneAngle = 25.0f;
    /// Particles start at random points of a sphere of this radius around the object.
    float shapeRadius = 0.0f;
    int maxParticles = 1000;
    uint64_t randomSeed = 1;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_playing && emissionEnabled; }
    bool isAlive() const { return m_playing || !m_particles.empty(); }
    int particleCount() const { return int(m_particles.size()); }
    std::span<const Particle> particles() const { return m_particles; }
    /// Seconds into the current emission cycle.
    float time() const { return m_time; }
    /// World box around the particles (zero size at the object's position when there are none).
    Bounds bounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    void Simulate(float dt);
    void EmitOne();
    template <class Fn> void ForSelfAndChildren(bool withChildren, Fn&& fn);

    std::vector<Particle> m_particles;
    RandomGenerator m_random;
    bool m_seeded = false;
    bool m_playing = false;
    float m_time = 0.0f;
    float m_emitDebt = 0.0f;          // fractional particles owed by the emission rate
    size_t m_renderSlot = size_t(-1); // in the render system's list
};

} // namespace Engine
