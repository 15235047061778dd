// Scene costs that grow with the number of objects: world placement reads, finding what moved,
// and a whole frame of components that read their parent and move themselves.

#include "engine/scene/Component.h"
#include "engine/scene/MovedTransforms.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

#include "bench/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Engine;

namespace {

// Chains of `depth` objects, each turned and offset from its parent; returns the leaves.
std::vector<Transform*> Chains(int chains, int depth) {
    std::vector<Transform*> leaves;
    for (int c = 0; c < chains; ++c) {
        Transform* t = nullptr;
        for (int d = 0; d < depth; ++d) {
            t = &CreateObject("L", t).transform();
            t->SetLocalPosition({1, 0.5f, float(c)});
            t->SetLocalEulerAngles({0, 10, 5});
        }
        leaves.push_back(t);
    }
    return leaves;
}

// What a placement read costs when nothing moved: the cached value. Per leaf, its world
// position and rotation.
void BM_UnchangedPlacementReads(benchmark::State& state) {
    Testing::TestWorld tw;
    const std::vector<Transform*> leaves = Chains(1000, int(state.range(0)));
    for (auto _ : state)
        for (const Transform* t : leaves) {
            benchmark::DoNotOptimize(t->position());
            benchmark::DoNotOptimize(t->rotation());
        }
    state.counters["reads/iter"] = double(2 * leaves.size());
    state.SetItemsProcessed(state.iterations() * int64_t(leaves.size()));
}
BENCHMARK(BM_UnchangedPlacementReads)->Arg(1)->Arg(4)->Arg(8);

// The baseline: the same two values worked out from the local placements up the chain, the
// work a read does when no world value is kept.
void BM_PlacementFromLocals(benchmark::State& state) {
    Testing::TestWorld tw;
    const std::vector<Transform*> leaves = Chains(1000, int(state.range(0)));
    for (auto _ : state)
        for (const Transform* t : leaves) {
            const Transform* p = t->parent();
            Matrix4x4 m;
            Quaternion q = t->localRotation();
            for (const Transform* a = p; a; a = a->parent())
                q = a->localRotation() * q;
            for (const Transform* a = p; a; a = a->parent())
                m = Matrix4x4::TRS(a->localPosition(), a->localRotation(), a->localScale()) * m;
            benchmark::DoNotOptimize(m.MultiplyPoint3x4(t->localPosition()));
            benchmark::DoNotOptimize(q);
        }
    state.counters["reads/iter"] = double(2 * leaves.size());
    state.SetItemsProcessed(state.iterations() * int64_t(leaves.size()));
}
BENCHMARK(BM_PlacementFromLocals)->Arg(1)->Arg(4)->Arg(8);

// Finding the transforms that moved, among range(0) watched ones under a hundred parents, when
// one parent in a hundred moves per step (so one watched transform in a hundred): drained from
// the feed, against the baseline that asks every transform for its version. Both report how
// many they found per step.
struct MovingField {
    Testing::TestWorld tw;
    std::vector<Transform*> parents, watched;
    std::vector<uint64_t> seen;
    size_t next = 0;
    explicit MovingField(int count) {
        for (int p = 0; p < 100; ++p)
            parents.push_back(&CreateObject("P").transform());
        for (int i = 0; i < count; ++i) {
            Transform& t = CreateObject("W", parents[size_t(i % 100)]).transform();
            tw.world().movedTransforms().Watch(t);
            watched.push_back(&t);
            seen.push_back(t.version());
        }
        tw.world().movedTransforms().Drain([](Transform&) {});
    }
    void MoveOne() {
        parents[next]->Translate({0, 0, 1});
        next = (next + 1) % parents.size();
    }
};

void BM_MovedFromTheFeed(benchmark::State& state) {
    MovingField field(int(state.range(0)));
    int64_t found = 0;
    for (auto _ : state) {
        field.MoveOne();
        field.tw.world().movedTransforms().Drain([&](Transform& t) {
            benchmark::DoNotOptimize(t.position());
            ++found;
        });
    }
    state.counters["found/step"] = double(found) / double(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_MovedFromTheFeed)->Arg(1000)->Arg(10000);

void BM_MovedByAskingEveryOne(benchmark::State& state) {
    MovingField field(int(state.range(0)));
    int64_t found = 0;
    for (auto _ : state) {
        field.MoveOne();
        for (size_t i = 0; i < field.watched.size(); ++i)
            if (const uint64_t v = field.watched[i]->version(); v != field.seen[i]) {
                field.seen[i] = v;
                benchmark::DoNotOptimize(field.watched[i]->position());
                ++found;
            }
    }
    state.counters["found/step"] = double(found) / double(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_MovedByAskingEveryOne)->Arg(1000)->Arg(10000);

// A look that follows its parent: reads the parent's world position and sets its own, as the
// runner's bending road pieces do.
struct Follower : Component {
    float offset = 0;

protected:
    void LateUpdate() override {
        offset += 0.001f;
        transform().SetPosition(transform().parent()->position() + Vector3{offset, 0, 0});
    }
};

// One frame of range(0) parent-and-child pairs whose child follows its parent, made among other
// allocations so they lie apart on the heap as a built scene's do. Reported per follower: flat
// from 2,000 to 20,000 when the frame's cost grows only with the objects.
void BM_FollowerFrame(benchmark::State& state) {
    Testing::TestWorld tw;
    std::vector<std::unique_ptr<char[]>> spacers;
    for (int i = 0; i < int(state.range(0)); ++i) {
        SceneObject& parent = CreateObject("P");
        parent.transform().SetLocalPosition({0, 0, float(i)});
        CreateObject("C", &parent.transform()).AddComponent<Follower>();
        spacers.push_back(std::make_unique<char[]>(size_t(200 + (i * 37) % 400)));
    }
    tw.StepFrames(2);
    Time::SetTimeScale(0); // no fixed steps
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        tw.world().Step(0.0f);
    state.counters["allocs/frame"] = double(Bench::AllocationCount() - before) /
                                     double(std::max<int64_t>(1, state.iterations()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FollowerFrame)->Arg(2000)->Arg(20000);

} // namespace

BENCHMARK_MAIN();
