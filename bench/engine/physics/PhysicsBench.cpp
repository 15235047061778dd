// What the physics layer costs over the backend alone, each pair doing the same work:
// - kinematic agents: 2,000 kinematic capsules walking through 200 overlapping tower-range
//   triggers. Ours: Step (targets, pair detection, pair diff into events). The backend: its
//   world step over the same objects with the same pairs, then the touching pairs read out of
//   its manifolds with the same contact offset. Both count the touching pairs every step and the
//   benchmark fails unless the counts agree;
// - dynamic bodies: 500 rolling spheres and 250 stacks of two boxes on a ground box, both sides
//   running the solver's full step and reading the touching pairs out, counts checked likewise;
// - overlap and ray queries, ours (filters, sorting, caller buffers) against direct calls;
// - a long road of static colliders, built part by part, whose obstacles spin in place while a
//   body flies along it and parts behind it jump to the front: the step per collider at 3,000
//   colliders against 300 (a step that grows linearly with the road has a ratio near 1).

#include "engine/physics/PhysicsWorld.h"

#include "bench/support/Table.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr int k_Agents = 2000;
constexpr int k_Towers = 200;
constexpr float k_Dt = 0.02f;
constexpr float k_Field = 100.0f; // agents walk across [-50, 50] in x, in lanes along z
/// Pairs closer than this touch, on both sides (the layer's own contact offset).
constexpr float k_ContactOffset = 0.01f;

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

btTransform At(Vector3 p) {
    return btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
}

/// Touching pairs in the backend's manifolds: those with a point within the contact offset.
int BulletTouchingPairs(btCollisionDispatcher& dispatcher) {
    int touching = 0;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        bool touches = false;
        for (int k = 0; k < manifold->getNumContacts() && !touches; ++k)
            touches = manifold->getContactPoint(k).getDistance() <= k_ContactOffset;
        touching += touches;
    }
    return touching;
}

/// The same, then the points dropped, as ours does: the next step finds every contact afresh
/// instead of refreshing kept points, whose distance can lag the true one.
int BulletTouchingPairsFresh(btCollisionDispatcher& dispatcher) {
    const int touching = BulletTouchingPairs(dispatcher);
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
        dispatcher.getManifoldByIndexInternal(m)->clearManifold();
    return touching;
}

/// Sums the touching pairs of every step, so both sides' totals can be compared.
struct PairTally {
    long long total = 0;
    void Report(benchmark::State& state) const {
        state.counters["pairs/step"] =
            double(total) / double(std::max<int64_t>(1, state.iterations()));
    }
};

/// Fails the benchmark when the two sides did not find the same pairs over the same steps.
void CheckSamePairs(benchmark::State& state, long long ours, long long bullet) {
    if (ours != bullet)
        state.SkipWithError(("pair counts differ: ours " + std::to_string(ours) + ", backend " +
                             std::to_string(bullet))
                                .c_str());
}

// --- kinematic agents and triggers ---

struct OurAgents {
    PhysicsWorld world;
    std::vector<BodyId> agents;
    std::vector<Vector3> positions;
    OurAgents() {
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
    }
    int Step() {
        for (int i = 0; i < k_Agents; ++i) {
            positions[i].x = Walk(positions[i].x);
            world.MovePosition(agents[i], positions[i]);
        }
        world.Step(k_Dt);
        return int(world.touchingPairCount());
    }
};

/// The same scene in the backend alone: kinematic agents that pair with the triggers, and
/// triggers that pair with each other (as ours do), stepped by the dynamics world.
struct BulletAgents {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btSphereShape range{4.0f};
    btCapsuleShape agentShape{0.4f, 0.2f};
    std::vector<std::unique_ptr<btCollisionObject>> towers;
    std::vector<std::unique_ptr<btRigidBody>> agents;
    std::vector<Vector3> positions;
    BulletAgents() {
        for (int i = 0; i < k_Towers; ++i) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&range);
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
            o->setWorldTransform(At(TowerPosition(i)));
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::KinematicFilter |
                                         btBroadphaseProxy::StaticFilter);
            towers.push_back(std::move(o));
        }
        for (int i = 0; i < k_Agents; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &agentShape);
            auto b = std::make_unique<btRigidBody>(info);
            b->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            b->setActivationState(DISABLE_DEACTIVATION);
            b->setWorldTransform(At(AgentStart(i)));
            positions.push_back(AgentStart(i));
            world.addRigidBody(b.get(), btBroadphaseProxy::KinematicFilter,
                               btBroadphaseProxy::StaticFilter);
            agents.push_back(std::move(b));
        }
    }
    ~BulletAgents() {
        for (auto& b : agents)
            world.removeRigidBody(b.get());
        for (auto& o : towers)
            world.removeCollisionObject(o.get());
    }
    int Step() {
        for (int i = 0; i < k_Agents; ++i) {
            positions[i].x = Walk(positions[i].x);
            btTransform t = agents[i]->getWorldTransform();
            t.setOrigin(btVector3(positions[i].x, positions[i].y, positions[i].z));
            agents[i]->setWorldTransform(t);
        }
        world.stepSimulation(k_Dt, 0, k_Dt);
        return BulletTouchingPairsFresh(dispatcher);
    }
};

/// Steps of a dynamic repetition (from a settled scene), and of the pair check of either scene.
constexpr int k_Steps = 300;

// --- dynamic bodies on a ground ---

constexpr int k_Spheres = 500;
constexpr int k_Stacks = 250;

// Spheres roll along lanes in x, stacks stand in their own rows: nothing meets anything but
// the ground and its own stack, so both sides keep the same pairs however their rounding goes.
Vector3 SpherePosition(int i) {
    return {float(i % 25) * 4.0f - 50.0f, 0.5f, float(i / 25) * 2.0f - 60.0f};
}
Vector3 StackPosition(int i, int level) {
    return {float(i % 25) * 4.0f - 50.0f, 0.5f + float(level) * 1.0f, float(i / 25) * 2.0f + 2.0f};
}
constexpr float k_RollSpeed = 1.0f;
constexpr float k_GroundHalf = 120.0f;

struct OurPile {
    PhysicsWorld world;
    OurPile() {
        ColliderDesc ground;
        ground.shape = ShapeDesc::Box({2 * k_GroundHalf, 2, 2 * k_GroundHalf});
        ground.position = {0, -1, 0};
        world.CreateCollider(ground);
        auto add = [&](Vector3 p, ShapeDesc shape, Vector3 velocity) {
            BodyDesc b;
            b.position = p;
            BodyId id = world.CreateBody(b);
            ColliderDesc d;
            d.shape = shape;
            d.body = id;
            world.CreateCollider(d);
            world.SetVelocity(id, velocity);
        };
        for (int i = 0; i < k_Spheres; ++i)
            add(SpherePosition(i), ShapeDesc::Sphere(0.5f), {k_RollSpeed, 0, 0});
        for (int i = 0; i < k_Stacks; ++i)
            for (int level = 0; level < 2; ++level)
                add(StackPosition(i, level), ShapeDesc::Box({1, 1, 1}), {});
        for (int i = 0; i < 50; ++i) // settle
            world.Step(k_Dt);
    }
    int Step() {
        world.Step(k_Dt);
        return int(world.touchingPairCount());
    }
};

struct BulletPile {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(k_GroundHalf, 1, k_GroundHalf)};
    btSphereShape sphere{0.5f};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    std::unique_ptr<btRigidBody> ground;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    BulletPile() {
        world.setGravity(btVector3(0, -9.81f, 0));
        ground = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape));
        ground->setWorldTransform(At({0, -1, 0}));
        world.addRigidBody(ground.get());
        auto add = [&](Vector3 p, btCollisionShape* shape, Vector3 velocity) {
            btVector3 inertia;
            shape->calculateLocalInertia(1, inertia);
            auto b = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(1, nullptr, shape, inertia));
            b->setWorldTransform(At(p));
            b->setActivationState(DISABLE_DEACTIVATION); // ours never sleeps either
            b->setDamping(0, 0.05f);
            b->setLinearVelocity(btVector3(velocity.x, velocity.y, velocity.z));
            world.addRigidBody(b.get());
            bodies.push_back(std::move(b));
        };
        for (int i = 0; i < k_Spheres; ++i)
            add(SpherePosition(i), &sphere, {k_RollSpeed, 0, 0});
        for (int i = 0; i < k_Stacks; ++i)
            for (int level = 0; level < 2; ++level)
                add(StackPosition(i, level), &box, {});
        for (int i = 0; i < 50; ++i)
            world.stepSimulation(k_Dt, 0, k_Dt);
    }
    ~BulletPile() {
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
        world.removeRigidBody(ground.get());
    }
    int Step() {
        world.stepSimulation(k_Dt, 0, k_Dt);
        return BulletTouchingPairs(dispatcher);
    }
};

/// Runs one side and checks its pair total against the other side's, run on the same steps
/// outside the timed loop (once per program, the first time either side runs).
template <class Ours, class Bullet, bool OursSide> void StepBench(benchmark::State& state) {
    static const std::pair<long long, long long> expected = [] {
        Ours ours;
        Bullet bullet;
        long long a = 0, b = 0;
        for (int i = 0; i < k_Steps; ++i) {
            a += ours.Step();
            b += bullet.Step();
        }
        return std::pair{a, b};
    }();
    CheckSamePairs(state, expected.first, expected.second);
    std::conditional_t<OursSide, Ours, Bullet> scene;
    PairTally tally;
    for (auto _ : state)
        tally.total += scene.Step();
    tally.Report(state);
}

void OurKinematicStep(benchmark::State& state) {
    StepBench<OurAgents, BulletAgents, true>(state);
}
void BulletKinematicStep(benchmark::State& state) {
    StepBench<OurAgents, BulletAgents, false>(state);
}
void OurDynamicStep(benchmark::State& state) {
    StepBench<OurPile, BulletPile, true>(state);
}
void BulletDynamicStep(benchmark::State& state) {
    StepBench<OurPile, BulletPile, false>(state);
}
BENCHMARK(OurKinematicStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BulletKinematicStep)->Unit(benchmark::kMillisecond);
BENCHMARK(OurDynamicStep)->Unit(benchmark::kMillisecond)->Iterations(k_Steps);
BENCHMARK(BulletDynamicStep)->Unit(benchmark::kMillisecond)->Iterations(k_Steps);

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

// --- a spinning road ---

/// A road of `parts` parts, 2 m apart along z: each a static box obstacle (every other one
/// spinning about z) and a trigger slab behind it, with a dynamic body flying along the road.
/// Each step the obstacles turn and, every fifth step, the part behind the body moves to the
/// front, as a runner's road recycles.
struct Road {
    explicit Road(int parts) {
        for (int i = 0; i < parts; ++i) {
            const Vector3 at{0, 0, 2.0f * float(i)};
            ColliderDesc box;
            box.shape = ShapeDesc::Box({1.5f, 1.5f, 0.4f});
            box.position = at;
            obstacles.push_back(world.CreateCollider(box));
            ColliderDesc slab;
            slab.shape = ShapeDesc::Box({5, 5, 0.2f});
            slab.position = at + Vector3{0, 0, 0.8f};
            slab.isTrigger = true;
            slabs.push_back(world.CreateCollider(slab));
        }
        BodyDesc b;
        b.position = {3, 0, 0}; // beside the obstacles, through the slabs
        b.useGravity = false;
        flyer = world.CreateBody(b);
        ColliderDesc ball;
        ball.shape = ShapeDesc::Sphere(0.3f);
        ball.body = flyer;
        world.CreateCollider(ball);
        world.SetVelocity(flyer, {0, 0, 10});
    }
    void Step() {
        angle += 0.6f;
        for (size_t i = 0; i < obstacles.size(); i += 2)
            world.SetColliderFrame(obstacles[i], world.colliderPosition(obstacles[i]),
                                   Quaternion::Euler({0, 0, angle + float(i)}), {1, 1, 1});
        if (++steps % 5 == 0) {
            const size_t back = next++ % obstacles.size();
            front += 2.0f;
            const float z = 2.0f * float(obstacles.size()) + front;
            world.SetColliderFrame(obstacles[back], {0, 0, z}, Quaternion::identity(), {1, 1, 1});
            world.SetColliderFrame(slabs[back], {0, 0, z + 0.8f}, Quaternion::identity(),
                                   {1, 1, 1});
        }
        world.Step(k_Dt);
    }
    PhysicsWorld world;
    std::vector<ColliderId> obstacles, slabs;
    BodyId flyer;
    float angle = 0, front = 0;
    int steps = 0;
    size_t next = 0;
};

void OurSpinningRoad(benchmark::State& state) {
    Road road(int(state.range(0)) / 2);
    for (int i = 0; i < 50; ++i) // settled: the first rebuilds of the trees are behind
        road.Step();
    for (auto _ : state)
        road.Step();
    state.counters["colliders"] = double(state.range(0));
}
BENCHMARK(OurSpinningRoad)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

const bool k_Rows =
    Bench::DeclareRow("OurSpinningRoad/3000",
                      {.what = "step per collider, spinning road 3,000 vs 300",
                       .value = "cpu",
                       .goal = "ratio <= 1.3",
                       .per = 3000}) &&
    Bench::DeclareRow("OurSpinningRoad/300",
                      {.what = "step per collider, spinning road 3,000 vs 300",
                       .baseline = true,
                       .value = "cpu",
                       .per = 300}) &&
    Bench::DeclareRow("OurKinematicStep",
                      {.what = "physics step, 2,000 kinematic agents + 200 triggers",
                       .value = "cpu",
                       .goal = "ratio <= 1.3"}) &&
    Bench::DeclareRow("BulletKinematicStep",
                      {.what = "physics step, 2,000 kinematic agents + 200 triggers",
                       .baseline = true,
                       .value = "cpu"}) &&
    Bench::DeclareRow(
        "OurDynamicStep/iterations:300",
        {.what = "physics step, 1,000 dynamic bodies", .value = "cpu", .goal = "ratio <= 1.3"}) &&
    Bench::DeclareRow(
        "BulletDynamicStep/iterations:300",
        {.what = "physics step, 1,000 dynamic bodies", .baseline = true, .value = "cpu"}) &&
    Bench::DeclareRow("OurOverlapSphere",
                      {.what = "overlap sphere over 2,000 statics", .value = "cpu"}) &&
    Bench::DeclareRow(
        "BulletOverlapSphere",
        {.what = "overlap sphere over 2,000 statics", .baseline = true, .value = "cpu"}) &&
    Bench::DeclareRow("OurRaycast", {.what = "raycast over 2,000 statics", .value = "cpu"}) &&
    Bench::DeclareRow("BulletRaycast",
                      {.what = "raycast over 2,000 statics", .baseline = true, .value = "cpu"});

} // namespace

BENCHMARK_MAIN();
