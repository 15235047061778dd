// What the physics layer costs over the backend alone:
// - a battle-like step: 2,000 kinematic agents walking through 200 tower-range triggers, our
//   Step (solver pass, pair detection, pair diff) against the backend's own world step over
//   the same objects with the same pair filter;
// - overlap and ray queries, ours (filters, sorting, caller buffers) against direct calls.

#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace Engine;

namespace {

constexpr int k_Agents = 2000;
constexpr int k_Towers = 200;
constexpr float k_Dt = 0.02f;
constexpr float k_Field = 100.0f; // agents walk across [-50, 50] in x, in lanes along z

Vector3 AgentStart(int i) {
    const float lane = float(i % 40) * 2.5f - 50.0f;
    return {float(i / 40) * 2.0f - 50.0f, 0.5f, lane};
}
Vector3 TowerPosition(int i) {
    return {float(i % 20) * 5.0f - 47.5f, 0.5f, float(i / 20) * 10.0f - 45.0f};
}
float Walk(float x) {
    return x + 0.1f > k_Field * 0.5f ? x + 0.1f - k_Field : x + 0.1f;
}

void OurAgentsAndTowers(benchmark::State& state) {
    PhysicsWorld world;
    std::vector<BodyId> agents;
    std::vector<Vector3> positions;
    for (int i = 0; i < k_Towers; ++i) {
        ColliderDesc d;
        d.shape = ShapeDesc::Sphere(4.0f);
        d.position = TowerPosition(i);
        d.isTrigger = true;
        world.CreateCollider(d);
    }
    for (int i = 0; i < k_Agents; ++i) {
        BodyDesc b;
        b.type = BodyType::Kinematic;
        b.position = AgentStart(i);
        agents.push_back(world.CreateBody(b));
        positions.push_back(b.position);
        ColliderDesc d;
        d.shape = ShapeDesc::Capsule(0.4f, 1.0f);
        d.body = agents.back();
        world.CreateCollider(d);
    }
    size_t events = 0;
    for (auto _ : state) {
        for (int i = 0; i < k_Agents; ++i) {
            positions[i].x = Walk(positions[i].x);
            world.MovePosition(agents[i], positions[i]);
        }
        world.Step(k_Dt);
        events += world.events().size();
    }
    state.counters["pairs"] = double(world.touchingPairCount());
    state.counters["events/step"] = double(events) / double(state.iterations());
}
BENCHMARK(OurAgentsAndTowers)->Unit(benchmark::kMillisecond);

/// The same scene in the backend alone: kinematic agents that pair only with the triggers,
/// stepped by the dynamics world, which runs broad and narrow phase over those pairs.
void BulletAgentsAndTowers(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    btSphereShape range(4.0f);
    btCapsuleShape agentShape(0.4f, 0.2f);
    std::vector<std::unique_ptr<btCollisionObject>> towers;
    std::vector<std::unique_ptr<btRigidBody>> agents;
    std::vector<Vector3> positions;
    for (int i = 0; i < k_Towers; ++i) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&range);
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
        Vector3 p = TowerPosition(i);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::KinematicFilter);
        towers.push_back(std::move(o));
    }
    for (int i = 0; i < k_Agents; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &agentShape);
        auto b = std::make_unique<btRigidBody>(info);
        b->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        b->setActivationState(DISABLE_DEACTIVATION);
        Vector3 p = AgentStart(i);
        b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        positions.push_back(p);
        world.addRigidBody(b.get(), btBroadphaseProxy::KinematicFilter,
                           btBroadphaseProxy::StaticFilter);
        agents.push_back(std::move(b));
    }
    for (auto _ : state) {
        for (int i = 0; i < k_Agents; ++i) {
            positions[i].x = Walk(positions[i].x);
            btTransform t = agents[i]->getWorldTransform();
            t.setOrigin(btVector3(positions[i].x, positions[i].y, positions[i].z));
            agents[i]->setWorldTransform(t);
        }
        world.stepSimulation(k_Dt, 0, k_Dt);
    }
    int touching = 0;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
        touching += dispatcher.getManifoldByIndexInternal(m)->getNumContacts() > 0;
    state.counters["pairs"] = touching;
    for (auto& b : agents)
        world.removeRigidBody(b.get());
    for (auto& o : towers)
        world.removeCollisionObject(o.get());
}
BENCHMARK(BulletAgentsAndTowers)->Unit(benchmark::kMillisecond);

// --- queries over 2,000 static colliders ---

constexpr int k_Statics = 2000;

Vector3 StaticPosition(int i) {
    return {float(i % 50) * 2.0f - 50.0f, float((i * 7) % 5), float(i / 50) * 2.5f - 50.0f};
}

struct QueryPoints {
    std::vector<Vector3> points, directions;
    QueryPoints() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(-50, 50), d(-1, 1);
        for (int i = 0; i < 1024; ++i) {
            points.push_back({u(rng), 2.0f, u(rng)});
            directions.push_back(Vector3{d(rng), -0.3f, d(rng)}.normalized());
        }
    }
};

std::unique_ptr<PhysicsWorld> OurStatics() {
    auto world = std::make_unique<PhysicsWorld>();
    for (int i = 0; i < k_Statics; ++i) {
        ColliderDesc d;
        d.shape = i % 2 ? ShapeDesc::Box({1, 1, 1}) : ShapeDesc::Sphere(0.5f);
        d.position = StaticPosition(i);
        world->CreateCollider(d);
    }
    // A few steps settle the broadphase trees, as in a running game.
    for (int i = 0; i < 5; ++i)
        world->Step(k_Dt);
    return world;
}

struct BulletStatics {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape sphere{0.5f};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    BulletStatics() {
        for (int i = 0; i < k_Statics; ++i) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(i % 2 ? static_cast<btCollisionShape*>(&box) : &sphere);
            Vector3 p = StaticPosition(i);
            o->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            world.addCollisionObject(o.get());
            objects.push_back(std::move(o));
        }
        for (int i = 0; i < 5; ++i)
            world.performDiscreteCollisionDetection();
    }
    ~BulletStatics() {
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
};

void OurOverlapSphere(benchmark::State& state) {
    auto world = OurStatics();
    QueryPoints q;
    std::array<ColliderId, 64> out;
    size_t i = 0, found = 0;
    for (auto _ : state) {
        found += size_t(world->OverlapSphere(q.points[i++ & 1023], 3.0f, out));
    }
    state.counters["found/query"] = double(found) / double(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(OurOverlapSphere);

struct CollectAll : btCollisionWorld::ContactResultCallback {
    std::vector<const btCollisionObject*> found;
    const btCollisionObject* self = nullptr;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (cp.getDistance() <= 0)
            found.push_back(a->getCollisionObject() == self ? b->getCollisionObject()
                                                            : a->getCollisionObject());
        return 0;
    }
};

void BulletOverlapSphere(benchmark::State& state) {
    BulletStatics b;
    QueryPoints q;
    btSphereShape probeShape(3.0f);
    btCollisionObject probe;
    probe.setCollisionShape(&probeShape);
    CollectAll cb;
    cb.self = &probe;
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const Vector3 p = q.points[i++ & 1023];
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        cb.found.clear();
        b.world.contactTest(&probe, cb);
        found += cb.found.size();
    }
    state.counters["found/query"] = double(found) / double(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BulletOverlapSphere);

void OurRaycast(benchmark::State& state) {
    auto world = OurStatics();
    QueryPoints q;
    PhysicsHit hit;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const size_t k = i++ & 1023;
        hits += world->Raycast(q.points[k], q.directions[k], 30.0f, hit);
    }
    state.counters["hit rate"] = double(hits) / double(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(OurRaycast);

void BulletRaycast(benchmark::State& state) {
    BulletStatics b;
    QueryPoints q;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const size_t k = i++ & 1023;
        const Vector3 from = q.points[k], to = q.points[k] + q.directions[k] * 30.0f;
        btCollisionWorld::ClosestRayResultCallback cb(btVector3(from.x, from.y, from.z),
                                                      btVector3(to.x, to.y, to.z));
        b.world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
        hits += cb.hasHit();
    }
    state.counters["hit rate"] = double(hits) / double(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BulletRaycast);

} // namespace

BENCHMARK_MAIN();
