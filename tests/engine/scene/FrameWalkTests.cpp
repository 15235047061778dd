#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

// The walks keep creation order whatever happens during them: a component switched off or
// destroyed before the walk reaches it is passed over, one switched back on later in the walk
// is called in it, one added during it waits for the next frame, and closing the gaps at the
// end of the frame changes no order.
TEST(FrameWalks, ChangesDuringAWalkKeepCreationOrder) {
    Trace trace; // outlives the world, whose end still runs hooks
    TestWorld tw;
    SceneObject* objects[5] = {};
    Probe* probes[5] = {};
    for (int i = 0; i < 5; ++i) {
        objects[i] = &CreateObject(std::string(1, char('A' + i)));
        probes[i] = &objects[i]->AddComponent<Probe>(trace);
    }
    auto& [a, b, c, d, e] = probes;
    tw.world().Step(0); // every probe starts; no fixed step at dt 0
    e->SetEnabled(false);
    bool changed = false;
    a->onUpdate = [&] {
        if (changed)
            return;
        changed = true;
        c->SetEnabled(false);
        e->SetEnabled(true); // started already: it ticks again at once
        DestroyImmediate(*objects[1]);
        Destroy(*objects[3]);
        CreateObject("F").AddComponent<Probe>(trace);
    };
    trace.clear();
    tw.world().Step(0);
    EXPECT_EQ(trace, (Trace{"A.Update", "C.OnDisable", "E.OnEnable", "B.OnDisable", "B.OnDestroy",
                            "F.OnCreate", "F.OnEnable", "E.Update", "A.LateUpdate", "E.LateUpdate",
                            "D.OnDisable", "D.OnDestroy"}));
    EXPECT_EQ(tw.world().frameWalkLength(FrameHook::Update), 4u) << "the gaps are closed";

    trace.clear();
    c->SetEnabled(true); // back between A and E, where it was made
    tw.world().Step(0);
    EXPECT_EQ(trace, (Trace{"C.OnEnable", "F.Start", "A.Update", "C.Update", "E.Update", "F.Update",
                            "A.LateUpdate", "C.LateUpdate", "E.LateUpdate", "F.LateUpdate"}));
}

// A component that destroys itself or switches its own object off in its hook ends its turn
// there; the walk goes on with the next component, and a deactivated subtree ticks again once
// it is switched back on.
TEST(FrameWalks, AHookThatEndsItsOwnComponentLetsTheWalkGoOn) {
    Trace trace;
    TestWorld tw;
    SceneObject& parent = CreateObject("P");
    auto& p = parent.AddComponent<Probe>(trace);
    SceneObject& child = CreateObject("C", &parent.transform());
    child.AddComponent<Probe>(trace);
    SceneObject& self = CreateObject("S");
    auto& s = self.AddComponent<Probe>(trace);
    CreateObject("N").AddComponent<Probe>(trace);
    tw.world().Step(0);
    p.onUpdate = [&] { parent.SetActive(false); };
    s.onUpdate = [&] { DestroyImmediate(s); };
    trace.clear();
    tw.world().Step(0);
    EXPECT_EQ(trace, (Trace{"P.Update", "P.OnDisable", "C.OnDisable", "S.Update", "S.OnDisable",
                            "S.OnDestroy", "N.Update", "N.LateUpdate"}));
    p.onUpdate = nullptr;
    trace.clear();
    parent.SetActive(true);
    tw.world().Step(0);
    EXPECT_EQ(trace, (Trace{"P.OnEnable", "C.OnEnable", "P.Update", "C.Update", "N.Update",
                            "P.LateUpdate", "C.LateUpdate", "N.LateUpdate"}));
}
