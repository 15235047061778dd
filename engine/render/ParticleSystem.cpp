/*
 * Emits, moves and retires particles. Play and Stop set the state that Simulate reads; each
 * Simulate step ages and moves the living particles first, then emits by rate through Emit, which
 * enforces the limit and calls EmitOne. New particles therefore first move in the following step,
 * and living ones run on after emission has stopped.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace Engine {

namespace {
constexpr float k_Gravity = 9.81f;
constexpr int k_MaxParticlesCap = 100000;

float Finite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}
} // namespace

void ParticleSystem::OnEnable() {
    RenderSystem::Of(*this).m_particleSystems.Add(*this);
    // Children are left out: each starts by its own playOnAwake.
    if (playOnAwake)
        Play(false);
}
// m_playing and the particles stay as they are, so enabling again carries on from there.
void ParticleSystem::OnDisable() {
    RenderSystem::Of(*this).m_particleSystems.Remove(*this);
}

// Visits this system first, then descends through every child, also below objects that carry no
// particle system.
template <class Fn> void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
    fn(*this);
    if (!withChildren)
        return;
    // Walks the transform tree without gathering a list, so playing an effect never allocates.
    // An object carries at most one particle system.
    auto walk = [&](auto& self, Transform& t) -> void {
        for (Transform* child : t.children()) {
            if (auto* ps = child->sceneObject().GetComponent<ParticleSystem>())
                fn(*ps);
            self(self, *child);
        }
    };
    walk(walk, transform());
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        // Keeps the cycle of a running system; the walk still goes on to its children.
        if (ps.m_playing)
            return;
        ps.m_playing = true;
        ps.m_time = 0.0f;
        ps.m_emitDebt = 0.0f;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [&](ParticleSystem& ps) {
        ps.m_playing = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear)
            ps.m_particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.m_particles.clear(); });
}

void ParticleSystem::Emit(int count) {
    // Negative when maxParticles was lowered below the living count; the loop then adds nothing.
    int room = std::clamp(maxParticles, 0, k_MaxParticlesCap) - particleCount();
    for (int i = 0, n = std::min(count, room); i < n; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    // Seeding waits for the first particle, so a randomSeed set before then counts and a later
    // change has no effect.
    if (!m_seeded) {
        m_random.Seed(randomSeed);
        m_seeded = true;
        m_particles.reserve(size_t(std::clamp(maxParticles, 0, k_MaxParticlesCap)));
    }
    auto uniform = [&] { return float(m_random.NextDouble()); };
    // A direction spread evenly over the cap of the cone around +Z.
    float cosMax = std::cos(Mathf::Clamp(Finite(coneAngle), 0.0f, 180.0f) * Mathf::Deg2Rad);
    // Even steps in the cosine cover equal areas of the sphere; even steps in the angle would
    // crowd the axis. At 180 degrees it runs from 1 to -1.
    float cosTheta = 1.0f - uniform() * (1.0f - cosMax);
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = 2.0f * Mathf::PI * uniform();
    Vector3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
    Vector3 offset;
    if (float radius = Finite(shapeRadius); radius > 0.0f) {
        Vector3 v{uniform() * 2 - 1, uniform() * 2 - 1, uniform() * 2 - 1};
        // The cube root makes up for the small volume near the centre: a draw of 0.125 gives half
        // the radius.
        offset = v.normalized() * (radius * std::cbrt(uniform()));
    }

    Particle p;
    p.position = transform().position() + offset;
    p.velocity = transform().rotation() * local * Finite(startSpeed);
    p.color = startColor;
    p.size = Finite(startSize);
    p.remainingLifetime = Finite(startLifetime);
    m_particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    float fall = k_Gravity * Finite(gravityModifier) * dt;
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) {
            // Fills the gap with the last particle and stays at i, so that one is handled next;
            // order is not kept.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!m_playing)
        return;

    float cycle = Finite(duration);
    float emitFor = dt;
    m_time += dt;
    if (!loop && m_time >= cycle) {
        // With duration 5, time 4.9 and dt 0.3, m_time becomes 5.2 and 0.1 seconds still emit.
        emitFor = std::max(0.0f, dt - (m_time - cycle)); // only the part before the end
        m_playing = false;
    } else if (loop && cycle > 0.0f) {
        m_time = std::fmod(m_time, cycle);
    }
    if (emissionEnabled) {
        m_emitDebt += std::max(0.0f, Finite(emissionRate)) * emitFor;
        // Takes whole particles and carries the fraction over: rate 10 at dt 0.016 owes 0.16 a
        // step, so the seventh step emits one. Those that Emit has no room for are not owed later.
        int due = int(std::min(m_emitDebt, float(k_MaxParticlesCap)));
        m_emitDebt -= float(due);
        Emit(due);
    }
}

Bounds ParticleSystem::bounds() const {
    if (m_particles.empty())
        return Bounds(transform().position(), Vector3::zero());
    Bounds b(m_particles.front().position, Vector3::zero());
    float largest = 0.0f;
    for (const Particle& p : m_particles) {
        b.Encapsulate(p.position);
        largest = std::max(largest, p.size);
    }
    // Positions alone would leave out the extent of the sprites.
    b.Expand(largest);
    return b;
}

} // namespace Engine
