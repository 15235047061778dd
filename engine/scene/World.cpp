#include "engine/scene/World.h"

#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/StaticReset.h"
#include "engine/scene/Component.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Hooks.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Engine {

namespace {
World* s_current = nullptr;

// The current world is also what the platform and time short forms act on.
void MakeCurrent(World* world) {
    s_current = world;
    PlatformServices::Bind(world);
    TimeServices::Bind(world);
}
constexpr int k_AsyncLoadFrames = 3; // frames an asynchronous scene load takes

// Pre-order walk of an object and its descendants; fn must not change the hierarchy.
template <class Fn> void ForSubtree(SceneObject& root, Fn&& fn) {
    fn(root);
    for (Transform* c : root.transform().children())
        ForSubtree(c->sceneObject(), fn);
}
} // namespace

World::World(WorldConfig config)
    : m_config(std::move(config)), m_previous(s_current),
      m_routines(std::make_unique<RoutineScheduler>(*this)) {
    m_random.global.Seed(m_config.seed);
    m_random.platform.Seed(m_config.platformSeed);
    MakeCurrent(this);
    m_prefs = std::make_unique<PreferenceStore>();
}

World::~World() {
    MakeCurrent(this);
    // Every object goes, survivors included, so every OnDestroy runs (singletons clear).
    for (auto& o : m_objects)
        if (o && !o->m_retired && !o->transform().parent())
            TearDown(*o);
    m_routines->StopAll();
    if (m_prefs->isLoaded())
        m_prefs->Flush();
    CollectGarbage();
    m_objects.clear();
    m_newSystems.clear();
    m_systems.clear();
    m_assets.clear();
    StaticReset::RunAll();
    MakeCurrent(m_previous);
}

World& World::current() {
    if (!s_current) {
        // Game code never runs without a world; reaching here is an engine bug.
        Log::Error("[ENGINE] No world exists");
        std::abort();
    }
    return *s_current;
}

World* World::currentOrNull() {
    return s_current;
}

const std::filesystem::path& World::dataFolder() {
    if (!m_dataFolder)
        m_dataFolder =
            m_config.dataFolder.empty() ? Device::DefaultDataFolder() : m_config.dataFolder;
    std::error_code ec;
    std::filesystem::create_directories(*m_dataFolder, ec);
    if (ec)
        Log::Error("[STORAGE] Cannot create the data folder: " + ec.message());
    return *m_dataFolder;
}

const std::string& World::deviceId() {
    if (!m_deviceId)
        m_deviceId =
            m_config.deviceId.empty() ? Device::ResolveDeviceId(dataFolder()) : m_config.deviceId;
    return *m_deviceId;
}

// ---------------------------------------------------------------------------------------------
// Objects and their life

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(this, std::move(name)));
    SceneObject& ref = *object;
    ref.m_order = m_nextOrder++;
    m_objects.push_back(std::move(object));
    if (parent)
        ref.transform().SetParent(parent, false);
    if (isBuilding())
        WakeWhenBuilt(ref);
    else
        ref.m_alive = true; // no components yet; each one comes to life as it is added
    return ref;
}

void World::OnComponentAttached(Component& c) {
    c.m_order = m_nextOrder++;
    for (int h = 0; h < k_FrameHookCount; ++h)
        if (c.m_frameHooks & (1u << h)) {
            c.m_walkSlot[h] = uint32_t(m_walks[h].size());
            m_walks[h].push_back({&c, &c.transform(), false});
        }
    SceneObject& o = c.sceneObject();
    if (!o.m_alive || !o.activeInHierarchy() || o.m_pendingDestroy)
        return;
    if (isBuilding()) {
        WakeWhenBuilt(o);
        return;
    }
    AwakenComponent(c);
    if (c.m_enabled && !c.m_pendingDestroy)
        EnableComponent(c);
}

// A live object that gains something to wake while a build scope is open (a component added
// or enabled, the object switched on) wakes it when the scope closes, as new objects do;
// without this it would never wake. Going to sleep needs no wait and happens at once.
void World::WakeWhenBuilt(SceneObject& o) {
    if (!o.m_wakeQueued) {
        o.m_wakeQueued = true;
        m_waitingForLife.push_back(&o);
    }
}

void World::AwakenComponent(Component& c) {
    if (c.m_createHookDone || c.m_retired)
        return;
    c.m_createHookDone = true;
    HookAccess::OnCreate(c);
}

template <class Fn> void World::ForEachSystem(Fn&& fn) {
    // A system made on first use inside this walk waits for the walk's end, then takes its
    // place: from the next phase on it runs in order.
    ++m_systemWalkDepth;
    for (SystemEntry& entry : m_systems)
        fn(*entry.system);
    if (--m_systemWalkDepth == 0 && !m_newSystems.empty())
        SortSystems();
}

WorldSystem& World::AddSystem(const std::type_info& type, int32_t order,
                              std::unique_ptr<WorldSystem> system) {
    WorldSystem& made = *system;
    m_systemIndex.emplace(std::type_index(type), &made);
    m_newSystems.push_back({order, &type, std::move(system)});
    if (m_systemWalkDepth == 0)
        SortSystems();
    return made;
}

void World::SortSystems() {
    for (SystemEntry& entry : m_newSystems)
        m_systems.push_back(std::move(entry));
    m_newSystems.clear();
    // Mangled names: fixed for a build, so the order never depends on first use.
    std::stable_sort(m_systems.begin(), m_systems.end(),
                     [](const SystemEntry& a, const SystemEntry& b) {
                         if (a.order != b.order)
                             return a.order < b.order;
                         return std::strcmp(a.type->name(), b.type->name()) < 0;
                     });
}

void World::RefreshTicking(Component& c) {
    SetTicking(c, c.m_started && c.m_enableHookDone && !c.m_retired && !c.m_pendingDestroy &&
                      !c.m_owner->m_pendingDestroy);
}

void World::SetTicking(Component& c, bool ticking) {
    for (int h = 0; h < k_FrameHookCount; ++h)
        if (c.m_frameHooks & (1u << h))
            m_walks[h][c.m_walkSlot[h]].ticking = ticking;
}

void World::EnableComponent(Component& c) {
    if (c.m_enableHookDone || c.m_retired)
        return;
    c.m_enableHookDone = true;
    RefreshTicking(c);
    HookAccess::OnEnable(c);
    if (!c.m_started && !c.m_startQueued && c.m_enableHookDone) {
        c.m_startQueued = true;
        m_startQueue.push_back(&c);
    }
}

void World::DisableComponent(Component& c) {
    if (!c.m_enableHookDone)
        return;
    c.m_enableHookDone = false;
    SetTicking(c, false);
    HookAccess::OnDisable(c);
}

void World::BringToLife(SceneObject& o) {
    if (o.m_retired)
        return;
    o.m_alive = true;
    if (!o.activeInHierarchy() || o.m_pendingDestroy)
        return;
    // Index loop: a hook may add components to this very object.
    for (size_t i = 0; i < o.m_components.size(); ++i) {
        Component& c = *o.m_components[i];
        if (o.m_pendingDestroy || o.m_retired)
            return; // destroyed inside its own creation: no further hooks
        AwakenComponent(c);
        if (c.m_enabled && !c.m_pendingDestroy && !o.m_pendingDestroy && o.activeInHierarchy())
            EnableComponent(c);
    }
}

void World::OnComponentEnabledChanged(Component& c) {
    SceneObject& o = c.sceneObject();
    if (!o.m_alive || !o.activeInHierarchy())
        return;
    if (c.m_enabled && isBuilding()) {
        WakeWhenBuilt(o);
    } else if (c.m_enabled) {
        AwakenComponent(c);
        if (!c.m_pendingDestroy)
            EnableComponent(c);
    } else {
        DisableComponent(c);
    }
}

void World::OnActiveInHierarchyChanged(SceneObject& o, bool nowActive) {
    if (!o.m_alive || o.m_retired)
        return;
    if (nowActive) {
        if (o.m_pendingDestroy)
            return;
        if (isBuilding()) {
            WakeWhenBuilt(o);
            return;
        }
        for (size_t i = 0; i < o.m_components.size(); ++i) {
            Component& c = *o.m_components[i];
            AwakenComponent(c);
            if (c.m_enabled && !c.m_pendingDestroy && !o.m_pendingDestroy && o.activeInHierarchy())
                EnableComponent(c);
        }
    } else {
        for (size_t i = 0; i < o.m_components.size(); ++i) {
            Component& c = *o.m_components[i];
            DisableComponent(c);
            m_routines->StopOwnedBy(c.id());
        }
    }
}

World::BuildScope::BuildScope(World& world) : m_world(world) {
    ++m_world.m_buildDepth;
}

World::BuildScope::~BuildScope() {
    if (--m_world.m_buildDepth > 0)
        return;
    // Objects made by the hooks below come to life as they are made (no scope is open). The
    // list's buffer goes back when done, so a template instantiated every few frames allocates
    // nothing here once warm.
    std::vector<SceneObject*> waiting;
    waiting.swap(m_world.m_waitingForLife);
    for (SceneObject* o : waiting) {
        o->m_wakeQueued = false;
        m_world.BringToLife(*o);
    }
    waiting.clear();
    if (m_world.m_waitingForLife.empty())
        m_world.m_waitingForLife.swap(waiting);
}

// ---------------------------------------------------------------------------------------------
// Destruction

void World::Destroy(SceneObject& object, float delay) {
    if (object.m_retired || object.isInert())
        return;
    if (delay > 0) {
        m_timedDestroys.push_back({object.id(), m_time.time + delay});
        return;
    }
    if (object.m_pendingDestroy)
        return;
    ForSubtree(object, [this](SceneObject& o) {
        o.m_pendingDestroy = true;
        for (auto& c : o.m_components)
            SetTicking(*c, false);
    });
    m_pendingDestroys.push_back(object.id());
}

void World::Destroy(Component& component, float delay) {
    if (component.m_retired)
        return;
    if (delay > 0) {
        m_timedDestroys.push_back({component.id(), m_time.time + delay});
        return;
    }
    if (component.m_pendingDestroy)
        return;
    component.m_pendingDestroy = true;
    SetTicking(component, false);
    m_pendingDestroys.push_back(component.id());
}

void World::DestroyImmediate(SceneObject& object) {
    if (!object.m_retired)
        TearDown(object);
}

void World::DestroyImmediate(Component& component) {
    if (!component.m_retired)
        TearDownComponent(component, true);
}

void World::DontDestroyOnLoad(SceneObject& object) {
    Transform& root = object.transform().root();
    if (&root != &object.transform())
        Log::Warning("[ENGINE] DontDestroyOnLoad applies to root objects; keeping the root of " +
                     object.name);
    root.sceneObject().m_persistent = true;
}

void World::TearDownComponent(Component& c, bool disableFirst) {
    if (c.m_retired)
        return;
    if (disableFirst)
        DisableComponent(c);
    m_routines->StopOwnedBy(c.id());
    if (c.m_createHookDone)
        HookAccess::OnDestroy(c);
    m_routines->StopOwnedBy(c.id()); // OnDestroy may have started one
    c.m_retired = true;
    c.Retire();
    // Left in the start queue (skipped there as retired) until the next garbage pass: erasing
    // each one here made tearing down n queued components cost n².
    if (c.m_startQueued)
        m_startQueueHoldsRetired = true;
    for (int h = 0; h < k_FrameHookCount; ++h)
        if (c.m_frameHooks & (1u << h))
            m_walks[h][c.m_walkSlot[h]] = {};
    m_needsCompaction = true;
    // Hand the memory to the graveyard; the object's list keeps no dead entries.
    auto& list = c.sceneObject().m_components;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            m_componentGraveyard.push_back(std::move(*it));
            list.erase(it);
            break;
        }
}

void World::TearDown(SceneObject& root) {
    // The subtree and each object's components are listed on two stacks kept for every call
    // (nothing allocated once warm): hooks below may tear down more, listing theirs above ours
    // and taking them off when done. Indexes, not iterators: the stacks may grow meanwhile.
    std::vector<SceneObject*>& subtree = m_tearDownObjects;
    const size_t first = subtree.size();
    ForSubtree(root, [&](SceneObject& o) {
        if (!o.m_retired)
            subtree.push_back(&o);
    });
    const size_t last = subtree.size();
    for (size_t i = first; i < last; ++i) {
        SceneObject* o = subtree[i];
        o->m_pendingDestroy = true;
        for (size_t k = 0; k < o->m_components.size(); ++k) {
            SetTicking(*o->m_components[k], false);
            DisableComponent(*o->m_components[k]);
        }
    }
    for (size_t i = first; i < last; ++i) {
        // Listed first: TearDownComponent moves entries out of the object's list.
        std::vector<Component*>& components = m_tearDownComponents;
        const size_t from = components.size();
        for (auto& c : subtree[i]->m_components)
            components.push_back(c.get());
        const size_t to = components.size();
        for (size_t k = from; k < to; ++k)
            TearDownComponent(*components[k], false);
        components.resize(from);
    }
    root.transform().DetachFromParent();
    for (size_t i = first; i < last; ++i)
        RetireObject(*subtree[i]);
    subtree.resize(first);
}

void World::RetireObject(SceneObject& o) {
    m_movedTransforms.Forget(o.transform());
    o.m_retired = true;
    o.Retire();
    m_needsCompaction = true;
}

void World::RunDeferredDestroys() {
    for (size_t i = 0; i < m_timedDestroys.size();) {
        if (m_timedDestroys[i].due <= m_time.time) {
            ObjectId id = m_timedDestroys[i].target;
            m_timedDestroys.erase(m_timedDestroys.begin() + long(i));
            if (Object* target = Object::Resolve(id)) {
                if (auto* o = dynamic_cast<SceneObject*>(target))
                    Destroy(*o);
                else if (auto* c = dynamic_cast<Component*>(target))
                    Destroy(*c);
            }
        } else {
            ++i;
        }
    }
    // Destroy hooks may destroy more; keep going until nothing is pending. The batch trades
    // buffers with the pending list, so neither allocates once warm.
    std::vector<ObjectId>& batch = m_destroyBatch;
    while (!m_pendingDestroys.empty()) {
        batch.clear();
        batch.swap(m_pendingDestroys);
        for (ObjectId id : batch) {
            Object* target = Object::Resolve(id);
            if (auto* o = dynamic_cast<SceneObject*>(target))
                TearDown(*o);
            else if (auto* c = dynamic_cast<Component*>(target))
                TearDownComponent(*c, true);
        }
    }
}

void World::CollectGarbage() {
    if (m_startQueueHoldsRetired) {
        std::erase_if(m_startQueue, [](const Component* c) { return c->m_retired; });
        m_startQueueHoldsRetired = false;
    }
    m_componentGraveyard.clear();
    if (!m_needsCompaction)
        return;
    m_needsCompaction = false;
    for (auto& o : m_objects)
        if (o && o->m_retired)
            m_objectGraveyard.push_back(std::move(o));
    std::erase(m_objects, nullptr);
    m_objectGraveyard.clear();
    for (int h = 0; h < k_FrameHookCount; ++h) {
        std::vector<WalkEntry>& walk = m_walks[h];
        std::erase_if(walk, [](const WalkEntry& e) { return e.component == nullptr; });
        for (size_t i = 0; i < walk.size(); ++i)
            walk[i].component->m_walkSlot[h] = uint32_t(i);
    }
}

// ---------------------------------------------------------------------------------------------
// Scenes

bool World::LoadScene(const std::string& name) {
    if (!SceneRegistry::Contains(name)) {
        Log::Error("[SCENE] Unknown scene: " + name);
        return false;
    }
    m_pendingScene = name;
    m_pendingSceneOp.reset();
    return true;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    if (!SceneRegistry::Contains(name)) {
        Log::Error("[SCENE] Unknown scene: " + name);
        return nullptr;
    }
    m_pendingScene = name;
    m_pendingSceneOp = std::make_shared<AsyncOperation>();
    m_pendingSceneFrames = 0;
    return m_pendingSceneOp;
}

bool World::LoadSceneNow(const std::string& name) {
    if (!SceneRegistry::Contains(name)) {
        Log::Error("[SCENE] Unknown scene: " + name);
        return false;
    }
    m_pendingScene = name;
    m_pendingSceneOp.reset();
    ApplySceneSwitch();
    return true;
}

void World::ApplySceneSwitch() {
    if (m_pendingScene.empty())
        return;
    if (m_pendingSceneOp) {
        // An asynchronous load reports progress for a few frames before it switches.
        ++m_pendingSceneFrames;
        if (m_pendingSceneFrames < k_AsyncLoadFrames) {
            m_pendingSceneOp->SetProgress(0.9f * float(m_pendingSceneFrames) /
                                          float(k_AsyncLoadFrames));
            return;
        }
    }
    std::string name = std::exchange(m_pendingScene, {});
    auto op = std::exchange(m_pendingSceneOp, nullptr);
    ForEachSystem([&](WorldSystem& system) { system.OnSceneUnloading(); });
    std::vector<SceneObject*> roots;
    for (auto& o : m_objects)
        if (o && !o->m_retired && !o->m_persistent && !o->transform().parent())
            roots.push_back(o.get());
    for (SceneObject* o : roots)
        if (!o->m_retired)
            TearDown(*o);
    // Timed destroys of what survived the load stay due; the rest name nothing now.
    std::erase_if(m_timedDestroys,
                  [](const TimedDestroy& t) { return Object::Resolve(t.target) == nullptr; });
    BuildScene(name);
    if (op)
        op->Complete();
    ForEachSystem([&](WorldSystem& system) { system.OnSceneLoaded(); });
}

bool World::BuildScene(const std::string& name) {
    m_sceneName = name;
    ++m_sceneLoadCount;
    BuildScope scope(*this);
    HookAccess::Guard("scene builder " + name, [&] { SceneRegistry::Build(name); });
    return true;
}

// ---------------------------------------------------------------------------------------------
// The frame

void World::RunStarts() {
    // The queue and the batch trade their buffers, so neither allocates once warm (a pooled
    // object's new components queue every few frames).
    std::vector<Component*>& batch = m_startBatch;
    while (!m_startQueue.empty()) {
        batch.clear();
        batch.swap(m_startQueue);
        std::sort(batch.begin(), batch.end(),
                  [](Component* a, Component* b) { return a->m_order < b->m_order; });
        for (Component* c : batch) {
            if (!c || c->m_retired)
                continue;
            c->m_startQueued = false;
            if (c->m_started || !c->m_enableHookDone || c->isPendingDestroy())
                continue;
            c->m_started = true;
            RefreshTicking(*c);
            HookAccess::Start(*c);
        }
    }
}

void World::LogDispatchException(const char* hookName, const Component* c, const char* what) {
    // The hook may have destroyed its own component at once before throwing.
    HookAccess::LogException(c ? HookAccess::Describe(hookName, *c)
                               : std::string(hookName) + " of a destroyed component",
                             what);
}

template <FrameHook H, void (Component::*Hook)()> void World::Dispatch(const char* hookName) {
    // Only components whose type overrides the hook are in its walk, and only ticking ones are
    // touched. The try block wraps the whole walk so the hot loop is a plain virtual call; after
    // an exception the walk logs it and resumes with the next component. Components added
    // during the walk lie past `n`: their first call is next frame. The vector may grow
    // meanwhile, so index it afresh. Components and their objects lie all over the heap, so
    // the component a few entries ahead, the lines of its transform that reads and moves start
    // from, and its parent's, are fetched into the cache while this one runs.
    constexpr size_t k_FetchAhead = 8;
    std::vector<WalkEntry>& walk = m_walks[int(H)];
    const size_t n = walk.size();
    size_t i = 0;
    while (i < n) {
        try {
            for (; i < n; ++i) {
                if (i + k_FetchAhead < n) {
                    __builtin_prefetch(walk[i + k_FetchAhead].component);
                    const char* t = reinterpret_cast<const char*>(walk[i + k_FetchAhead].transform);
                    __builtin_prefetch(t);
                    __builtin_prefetch(t + 64);
                }
                // Halfway there, its transform's line is in: fetch the parent's too.
                if (i + k_FetchAhead / 2 < n)
                    if (const Transform* t = walk[i + k_FetchAhead / 2].transform)
                        __builtin_prefetch(t->m_parent);
                if (const WalkEntry e = walk[i]; e.ticking)
                    (e.component->*Hook)();
            }
        } catch (const std::exception& e) {
            LogDispatchException(hookName, walk[i].component, e.what());
            ++i;
        } catch (...) {
            LogDispatchException(hookName, walk[i].component, "unknown exception");
            ++i;
        }
    }
}

void World::RunFixedSteps() {
    if (m_time.timeScale <= 0)
        return;
    m_time.fixedAccumulator +=
        std::min<double>(m_time.deltaTime, m_time.maximumDeltaTime * m_time.timeScale);
    const float fdt = m_time.fixedDeltaTime;
    while (m_time.fixedAccumulator >= fdt - 1e-9) {
        m_time.fixedAccumulator -= fdt;
        m_time.fixedTime += fdt;
        m_time.inFixedStep = true;
        Dispatch<FrameHook::FixedUpdate, &Component::FixedUpdate>("FixedUpdate");
        ForEachSystem([&](WorldSystem& system) { system.FixedAnimate(fdt); });
        ForEachSystem([&](WorldSystem& system) { system.FixedSimulate(fdt); });
        m_time.inFixedStep = false;
        m_routines->ResumeWaiting(WaitKind::FixedStep);
    }
}

void World::Step(float dt) {
    MakeCurrent(this);
    if (!(dt >= 0) || !std::isfinite(dt)) {
        Log::Error("[ENGINE] Refused a frame time that is negative or not finite");
        dt = 0;
    }
    // 1. time
    ++m_time.frameCount;
    m_time.unscaledDeltaTime = dt;
    m_time.deltaTime = dt * m_time.timeScale;
    m_time.unscaledTime += dt;
    m_time.time += m_time.deltaTime;
    // 2. scene switch
    ApplySceneSwitch();
    // 3. input
    ForEachSystem([&](WorldSystem& system) { system.SampleInput(); });
    // 4. Start
    RunStarts();
    // 5. fixed steps
    RunFixedSteps();
    // 6. Update
    ForEachSystem([&](WorldSystem& system) { system.FrameNavigate(m_time.deltaTime); });
    Dispatch<FrameHook::Update, &Component::Update>("Update");
    // 7. routines and delayed calls
    m_routines->RunFramePhase();
    // 8. animators
    ForEachSystem([&](WorldSystem& system) { system.FrameAnimate(m_time.deltaTime); });
    // 9. LateUpdate
    Dispatch<FrameHook::LateUpdate, &Component::LateUpdate>("LateUpdate");
    // 10. drawing
    ForEachSystem([&](WorldSystem& system) { system.Draw(); });
    // 11. end of frame
    m_routines->ResumeWaiting(WaitKind::EndOfFrame);
    // 12. deferred destroys
    RunDeferredDestroys();
    CollectGarbage();
    // 13. preferences
    if (m_prefs->needsFlush())
        m_prefs->Flush();
}

// ---------------------------------------------------------------------------------------------
// Assets

DataAsset* World::GetAsset(const std::string& name) {
    auto it = m_assets.find(name);
    if (it != m_assets.end())
        return it->second.get();
    std::unique_ptr<DataAsset> asset = DataAssetRegistry::Make(name);
    if (!asset) {
        Log::Error("[ASSET] Unknown data asset: " + name);
        return nullptr;
    }
    DataAsset* raw = asset.get();
    m_assets.emplace(name, std::move(asset));
    HookAccess::Guard("after-load hook of asset " + name, [&] { raw->OnAfterLoad(); });
    return raw;
}

// ---------------------------------------------------------------------------------------------

SceneObject& CreateObject(std::string name, Transform* parent) {
    return World::current().CreateObject(std::move(name), parent);
}
void Destroy(SceneObject& object, float delay) {
    World::current().Destroy(object, delay);
}
void Destroy(Component& component, float delay) {
    World::current().Destroy(component, delay);
}
void DestroyImmediate(SceneObject& object) {
    World::current().DestroyImmediate(object);
}
void DestroyImmediate(Component& component) {
    World::current().DestroyImmediate(component);
}
void DontDestroyOnLoad(SceneObject& object) {
    World::current().DontDestroyOnLoad(object);
}

} // namespace Engine
