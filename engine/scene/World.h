#pragma once
// One running engine: the objects of the active scene (and those that survive loads), the
// frame loop, time, random generators, routines, preferences and systems.
//
// Frame order of Step(dt):
//   1. advance time (scaled dt = dt × time scale)
//   2. apply a pending scene switch: tear the old scene down (OnDisable, then OnDestroy), build
//      the new one, bring it to life (OnCreate, OnEnable per active object, in creation order)
//   3. systems sample input
//   4. Start of components enabled since the last frame, in creation order
//   5. fixed steps from the accumulated scaled time (none at time scale 0): FixedUpdate,
//      systems' FixedAnimate, FixedSimulate (physics and contacts), NextFixedStep routines
//   6. systems' FrameNavigate, then Update in creation order
//   7. routines whose waits are over, then delayed calls that are due
//   8. systems' FrameAnimate
//   9. LateUpdate
//  10. systems' Draw
//  11. end-of-frame routines
//  12. deferred destroys (OnDisable, then OnDestroy, children included)
//  13. preference store flushed if it changed this frame
// Objects created or activated during a frame get their first Update next frame.
// Where several systems share a step, they run in their fixed places (SystemOrder in
// WorldSystem.h): input, audio, physics, navigation, animation, render, UI, desktop, then the
// game's own systems; never in the order they happened to be first used.
// The frame walks (FixedUpdate, Update, LateUpdate) visit only components whose type
// overrides that hook, recorded when the component is added. A walk is one array per hook, in
// creation order, whose entries carry the component's ticking flag (started, enabled, active,
// not being destroyed): a component that does not tick is passed over without being touched.
// A component that starts ticking during a walk, at a place the walk has not reached yet, is
// called in that walk; one that stops before the walk reaches it is not.

#include "engine/platform/PlatformServices.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/FrameHook.h"
#include "engine/scene/MovedTransforms.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WorldSystem.h"
#include "engine/time/TimeServices.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class SceneObject;
class Component;
class Transform;
class RoutineScheduler;
class DataAsset;

struct WorldConfig {
    /// Where preferences, saves and logs go; empty: the user's data folder (see Device.h).
    std::filesystem::path dataFolder;
    /// Empty: the device's own identifier (see Device.h).
    std::string deviceId;
    uint64_t seed = 1;
    uint64_t platformSeed = 0x9E3779B97F4A7C15ull;
    WallClockSource clock = WallClockSource::System();
};

/// The world binds itself as the platform and time services while it is current.
class World final : public PlatformServices, public TimeServices {
public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world being stepped or built; the most recently made one that still lives.
    static World& current();
    static World* currentOrNull();

    void Step(float dt);

    // --- objects -------------------------------------------------------------------------
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Deferred to the end of the frame (or after `delay` scaled seconds). A timed destroy
    /// holds across scene loads: an object kept through a load still goes when it is due.
    void Destroy(SceneObject& object, float delay = 0);
    void Destroy(Component& component, float delay = 0);
    /// At once: OnDisable and OnDestroy run now; the memory goes at the end of the frame.
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);
    /// Keeps a root object (and its subtree) through scene loads; a child's root is kept.
    void DontDestroyOnLoad(SceneObject& object);

    /// Live objects in creation order (destroyed ones skipped).
    template <class Fn> void ForEachObject(Fn&& fn) const {
        for (size_t i = 0, n = m_objects.size(); i < n; ++i)
            if (SceneObject* o = m_objects[i].get(); o && IsLive(*o))
                fn(*o);
    }

    /// The watched transforms that moved since the physics system last asked (see
    /// MovedTransforms.h).
    MovedTransforms& movedTransforms() { return m_movedTransforms; }

    /// While a build scope is open, new objects and components wait; when the outermost scope
    /// closes, every waiting active object is brought to life in creation order.
    class BuildScope {
    public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& m_world;
    };
    bool isBuilding() const { return m_buildDepth > 0; }
    /// Components the frame walk of a hook visits: those whose type overrides it.
    size_t frameWalkLength(FrameHook hook) const { return m_walks[int(hook)].size(); }

    // --- scenes --------------------------------------------------------------------------
    /// Replaces the scene at the next frame boundary; false (and an error log) when unknown.
    bool LoadScene(const std::string& name);
    /// Completes over a few frames; the switch happens on the frame it is done. Null when
    /// the name is unknown.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    /// Builds a scene now, outside the frame loop (the app's first scene, tests).
    bool LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return m_sceneName; }
    uint64_t sceneLoadCount() const { return m_sceneLoadCount; }

    // --- state ---------------------------------------------------------------------------
    TimeState& time() override { return m_time; }
    RandomState& random() override { return m_random; }
    RoutineScheduler& routines() { return *m_routines; }
    PreferenceStore& prefs() override { return *m_prefs; }
    WallClockSource& clock() override { return m_config.clock; }
    DeviceSettings& device() override { return m_device; }
    const std::filesystem::path& dataFolder() override;
    const std::string& deviceId() override;

    /// The world's system of type T, made on first use; see WorldSystem.h for the run order.
    template <class T> T& GetSystem() {
        if (T* found = FindSystem<T>())
            return *found;
        return static_cast<T&>(AddSystem(typeid(T), SystemOrderOf<T>(), std::make_unique<T>()));
    }
    template <class T> T* FindSystem() {
        auto it = m_systemIndex.find(std::type_index(typeid(T)));
        return it == m_systemIndex.end() ? nullptr : static_cast<T*>(it->second);
    }

    /// Shared data assets by name, made on first use by the factory registered for the name.
    DataAsset* GetAsset(const std::string& name);

    void RequestQuit() override { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

    // --- used by SceneObject and Component ----------------------------------------------
    void OnComponentAttached(Component& component);
    void OnComponentEnabledChanged(Component& component);
    void OnActiveInHierarchyChanged(SceneObject& object, bool nowActive);

private:
    friend class SceneObject;

    template <class T> static constexpr int32_t SystemOrderOf() {
        if constexpr (requires { T::k_Order; })
            return int32_t(T::k_Order);
        else
            return int32_t(SystemOrder::Game);
    }
    WorldSystem& AddSystem(const std::type_info& type, int32_t order,
                           std::unique_ptr<WorldSystem> system);
    void SortSystems();

    static bool IsLive(const SceneObject& o) { return !o.m_retired; }
    void BringToLife(SceneObject& object);
    void WakeWhenBuilt(SceneObject& object);
    void AwakenComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void TearDown(SceneObject& object);
    void TearDownComponent(Component& c, bool disableFirst);
    void RetireObject(SceneObject& object);
    void ApplySceneSwitch();
    bool BuildScene(const std::string& name);
    void RunStarts();
    void RunFixedSteps();
    template <FrameHook H, void (Component::*Hook)()> void Dispatch(const char* hookName);
    void RefreshTicking(Component& c);
    void SetTicking(Component& c, bool ticking);
    template <class Fn> void ForEachSystem(Fn&& fn);
    static void LogDispatchException(const char* hookName, const Component* c, const char* what);
    void RunDeferredDestroys();
    void CollectGarbage();

    WorldConfig m_config;
    World* m_previous = nullptr;
    TimeState m_time;
    RandomState m_random;
    DeviceSettings m_device;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<PreferenceStore> m_prefs;
    std::optional<std::filesystem::path> m_dataFolder;
    std::optional<std::string> m_deviceId;

    MovedTransforms m_movedTransforms;
    std::vector<std::unique_ptr<SceneObject>> m_objects; // creation order; null once freed
    // One walk per frame hook: the components whose type overrides it, in creation order.
    // A retired component's entry is null until the end of the frame closes the gaps.
    struct WalkEntry {
        Component* component = nullptr;
        const Transform* transform = nullptr; // its object's, fetched ahead with it
        bool ticking = false;                 // the one copy of the component's ticking flag
    };
    std::vector<WalkEntry> m_walks[k_FrameHookCount];
    std::vector<std::unique_ptr<SceneObject>> m_objectGraveyard;
    std::vector<std::unique_ptr<Component>> m_componentGraveyard;
    std::vector<SceneObject*> m_waitingForLife;
    std::vector<Component*> m_startQueue;
    std::vector<Component*> m_startBatch;  // RunStarts' working copy (runs once per frame)
    bool m_startQueueHoldsRetired = false; // torn-down entries wait for CollectGarbage
    struct TimedDestroy {
        ObjectId target;
        double due;
    };
    std::vector<TimedDestroy> m_timedDestroys;
    std::vector<ObjectId> m_pendingDestroys;
    std::vector<ObjectId> m_destroyBatch;         // RunDeferredDestroys' working copy
    std::vector<SceneObject*> m_tearDownObjects;  // TearDown's stack of subtrees
    std::vector<Component*> m_tearDownComponents; // and of their components
    uint64_t m_nextOrder = 1;
    int m_buildDepth = 0;
    bool m_needsCompaction = false;

    std::string m_sceneName;
    std::string m_pendingScene;
    std::shared_ptr<AsyncOperation> m_pendingSceneOp;
    int m_pendingSceneFrames = 0;
    uint64_t m_sceneLoadCount = 0;

    struct SystemEntry {
        int32_t order;
        const std::type_info* type;
        std::unique_ptr<WorldSystem> system;
    };
    std::vector<SystemEntry> m_systems;    // run order
    std::vector<SystemEntry> m_newSystems; // made during a walk: they join when it ends
    int m_systemWalkDepth = 0;
    std::unordered_map<std::type_index, WorldSystem*> m_systemIndex;
    std::unordered_map<std::string, std::unique_ptr<DataAsset>> m_assets;
    bool m_quitRequested = false;
};

// Short forms that act on the current world.
SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
void Destroy(SceneObject& object, float delay = 0);
void Destroy(Component& component, float delay = 0);
void DestroyImmediate(SceneObject& object);
void DestroyImmediate(Component& component);
void DontDestroyOnLoad(SceneObject& object);

} // namespace Engine
