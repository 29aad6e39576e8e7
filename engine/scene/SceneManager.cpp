/*
 * Queues scene loads and unloads and carries them out when Step() calls ProcessFrame(). The static
 * functions of SceneManager check a request and append it; LoadNow and UnloadNow later build, wake
 * or destroy the objects and raise the events. Builders, object callbacks and listeners may
 * themselves load, unload or create things, so the code works on copies and looks scenes up again
 * by handle after calling out. Three scenes for kept objects, staging and templates stand outside
 * the loaded list and are emptied in teardown.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/object/CoreAccess.h"
#include "engine/runtime/EngineImpl.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

namespace {
using detail::CoreAccess;
// Needs a running engine: Instance() aborts without one.
detail::SceneSystem& S() { return Engine::Instance().impl().scenes; }
constexpr float kLoadStep = 0.3f;  // progress per frame until the 0.9 hold
}  // namespace

// ---------------------------------------------------------------------------
// Scene

Scene::Scene(std::string name, int buildIndex, int handle)
    : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}

// Defined here because the header only forward-declares GameObject, and destroying the unique_ptr
// roots needs the full type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

// ---------------------------------------------------------------------------
// AsyncOperation access

void detail::CoreAccess::SetProgress(AsyncOperation& op, float p) { op.progress_ = p; }
void detail::CoreAccess::SetSceneName(AsyncOperation& op, std::string name) { op.sceneName_ = std::move(name); }
void detail::CoreAccess::Complete(AsyncOperation& op) {
    // Completion happens once; done_ is set before the listeners run, so completing again from one
    // of them raises no second event.
    if (op.done_) return;
    op.progress_ = 1.0f;
    op.done_ = true;
    op.completed_.Invoke(op);
}

// ---------------------------------------------------------------------------
// SceneSystem

namespace detail {

SceneSystem::SceneSystem() {
    kept = std::make_unique<Scene>("DontDestroyOnLoad", -1, ++lastHandle);
    CoreAccess::SetLoaded(*kept, true);
    // staging and assets are left not loaded, which keeps their objects inactive in the hierarchy.
    // Like kept they are missing from `loaded`, so lookups by name or handle do not find them.
    staging = std::make_unique<Scene>("(staging)", -1, ++lastHandle);
    assets = std::make_unique<Scene>("(templates)", -1, ++lastHandle);
    // Objects made before any scene load go to an empty starting scene.
    auto first = std::make_unique<Scene>("Untitled", -1, ++lastHandle);
    CoreAccess::SetLoaded(*first, true);
    active = first.get();
    loaded.push_back(std::move(first));
}

SceneSystem::~SceneSystem() = default;

const SceneSystem::Registered* SceneSystem::Find(std::string_view name) const {
    for (auto& r : registry)
        if (r.name == name) return &r;
    return nullptr;
}

int SceneSystem::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < registry.size(); ++i)
        if (registry[i].name == name) return static_cast<int>(i);
    return -1;
}

Scene* SceneSystem::LoadedByHandle(int handle) const {
    for (auto& s : loaded)
        if (s->handle() == handle) return s.get();
    return nullptr;
}

Scene* SceneSystem::LoadedByName(std::string_view name) const {
    for (auto& s : loaded)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneSystem::CreationTarget() {
    // A scene under construction wins over the active one, so what a builder creates lands in its
    // own scene.
    if (!targets.empty()) return targets.back();
    if (active) return active;
    if (!loaded.empty()) return loaded.front().get();
    // Everything was unloaded (teardown or a callback creating objects mid-load).
    auto s = std::make_unique<Scene>("Untitled", -1, ++lastHandle);
    CoreAccess::SetLoaded(*s, true);
    active = s.get();
    loaded.push_back(std::move(s));
    return active;
}

void SceneSystem::SetActive(Scene* scene) {
    if (scene == active) return;
    Scene* old = active;
    active = scene;
    onActiveChanged.Invoke(old, scene);
}

Scene* SceneSystem::LoadNow(const Registered& reg, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        std::vector<int> handles;
        // Handles are collected first because unloading runs callbacks that can change `loaded`; a
        // scene that is gone by its turn is skipped. `replacing` holds back activeSceneChanged for
        // the steps between, so listeners get one change, with a null old scene if nothing else
        // was loaded meanwhile.
        for (auto& s : loaded) handles.push_back(s->handle());
        replacing = true;
        for (int h : handles)
            if (Scene* s = LoadedByHandle(h)) UnloadNow(s);
        replacing = false;
    }
    // The position in the registry is the build index, so reg must refer to an element of it.
    int index = static_cast<int>(&reg - registry.data());
    auto owned = std::make_unique<Scene>(reg.name, index, ++lastHandle);
    Scene* scene = owned.get();
    loaded.push_back(std::move(owned));
    const int handle = scene->handle();
    PushTarget(scene);
    // The scene is not yet marked loaded, so its objects stay inactive while the builder runs and
    // wake below, once the builder is through. If the builder throws, what it made so far is still
    // loaded.
    SafeCall(nullptr, ("building scene " + reg.name).c_str(), [&] { reg.builder(*scene); });
    PopTarget();
    // The raw pointer may dangle if a callback unloaded the scene; the handle is unique per load
    // and settles it.
    if (!LoadedByHandle(handle)) return nullptr;
    CoreAccess::SetLoaded(*scene, true);
    // Wake the scene's objects; callbacks may add or remove roots meanwhile.
    std::vector<Ref<GameObject>> roots;
    for (auto& r : CoreAccess::Roots(*scene)) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (r) CoreAccess::RefreshActive(r.get());
    if (!LoadedByHandle(handle)) return nullptr;
    if (mode == LoadSceneMode::Single || !active) SetActive(scene);
    // Listeners run after the objects woke but before their Start pass, which Step() makes after
    // scene processing.
    if (LoadedByHandle(handle)) onLoaded.Invoke(*scene, mode);
    return LoadedByHandle(handle);
}

void SceneSystem::UnloadNow(Scene* scene) {
    const int handle = scene->handle();
    // Roots may be added by OnDestroy callbacks; keep going until the scene is empty.
    for (int round = 0; round < 16 && !CoreAccess::Roots(*scene).empty(); ++round) {
        // Destroying one root may destroy others, and a Ref whose object is gone tests false and
        // is skipped. The limit of 16 rounds ends the loop even if callbacks keep adding roots.
        std::vector<Ref<GameObject>> roots;
        for (auto& r : CoreAccess::Roots(*scene)) roots.emplace_back(r.get());
        for (auto& r : roots)
            if (r) CoreAccess::DestroyObjectNow(r.get());
    }
    if (!LoadedByHandle(handle)) return;
    CoreAccess::SetLoaded(*scene, false);
    if (active == scene) {
        Scene* next = nullptr;
        for (auto& s : loaded)
            if (s.get() != scene) {
                next = s.get();
                break;
            }
        // Teardown and a single-mode load switch quietly; otherwise listeners hear of the next
        // loaded scene, or null.
        if (tearingDown || replacing)
            active = next;
        else
            SetActive(next);
    }
    // The scene is still in `loaded` during this event, though isLoaded() is already false. The
    // search comes afterwards because listeners may have changed the list.
    if (!tearingDown) onUnloaded.Invoke(*scene);
    auto it = std::find_if(loaded.begin(), loaded.end(), [scene](const auto& p) { return p.get() == scene; });
    if (it != loaded.end()) {
        std::unique_ptr<Scene> owned = std::move(*it);
        loaded.erase(it);
        // Anything created into it during its own unload goes down with it.
        for (auto& r : CoreAccess::Roots(*owned)) CoreAccess::DestroyObjectNow(r.get());
    }
}

void SceneSystem::ProcessFrame() {
    // Immediate loads first, in request order.
    for (size_t i = 0; i < pending.size();) {
        if (pending[i].op) {
            ++i;
            continue;
        }
        // Taken out before loading, because callbacks may queue more. The index stays put as the
        // next entry slides in: with [async A, B, C], B and then C load from index 1 while A stays
        // at the head.
        PendingOp op = std::move(pending[i]);
        pending.erase(pending.begin() + static_cast<long>(i));
        if (const Registered* reg = Find(op.name)) LoadNow(*reg, op.mode);
    }
    // Asynchronous operations run one at a time; the head holds the others back.
    if (pending.empty()) return;
    PendingOp& head = pending.front();
    AsyncOperation& op = *head.op;
    // From 0 the progress goes 0.3, 0.6, 0.9, so activation comes in the third frame at the
    // earliest; the 1e-4 below allows for float rounding. With allowSceneActivation off it holds
    // at 0.9, and the operations behind it wait too.
    float progress = std::min(0.9f, op.progress() + kLoadStep);
    CoreAccess::SetProgress(op, progress);
    if (progress < 0.9f - 1e-4f || !op.allowSceneActivation()) return;
    // Removed before the work so callbacks see a queue without it; `done` keeps the operation
    // alive.
    PendingOp done = std::move(pending.front());
    pending.pop_front();
    if (done.kind == PendingOp::Load) {
        if (const Registered* reg = Find(done.name)) LoadNow(*reg, done.mode);
    } else if (Scene* s = LoadedByHandle(done.sceneHandle)) {
        UnloadNow(s);
    }
    // Also reached when the load failed or the scene was already gone, so waiting code is
    // released.
    CoreAccess::Complete(*done.op);
}

void SceneSystem::Teardown() {
    // Stays set, which silences the unload event and the active-scene change that UnloadNow would
    // raise. Queued operations are dropped without completing.
    tearingDown = true;
    pending.clear();
    targets.clear();
    while (!loaded.empty()) UnloadNow(loaded.back().get());
    for (Scene* s : {kept.get(), staging.get(), assets.get()})
        for (int round = 0; round < 16 && !CoreAccess::Roots(*s).empty(); ++round) {
            std::vector<Ref<GameObject>> roots;
            for (auto& r : CoreAccess::Roots(*s)) roots.emplace_back(r.get());
            for (auto& r : roots)
                if (r) CoreAccess::DestroyObjectNow(r.get());
        }
    // Objects created by OnDestroy callbacks during teardown land in a fresh scene.
    while (!loaded.empty()) UnloadNow(loaded.back().get());
    active = nullptr;
}

}  // namespace detail

// ---------------------------------------------------------------------------
// SceneManager

void SceneManager::RegisterScene(std::string name, Builder builder) {
    auto& s = S();
    for (auto& r : s.registry)
        if (r.name == name) {
            // The builder is replaced in place, so the scene keeps its build index.
            r.builder = std::move(builder);
            return;
        }
    s.registry.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) { return S().Find(name) != nullptr; }

// Only queues. Called from Update, the load happens in the next frame; called from an Input hook
// or a network completion, still in this one, because those run before scene processing.
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    auto& s = S();
    if (!s.Find(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return;
    }
    s.pending.push_back({detail::SceneSystem::PendingOp::Load, std::string(name), mode, 0, nullptr, 0});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto& s = S();
    if (!s.Find(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    CoreAccess::SetSceneName(*op, std::string(name));
    s.pending.push_back({detail::SceneSystem::PendingOp::Load, std::string(name), mode, 0, op, 0});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = S().LoadedByName(name);
    if (!scene) {
        Log::Warning("Scene '" + std::string(name) + "' can't be unloaded: it is not loaded");
        return nullptr;
    }
    return UnloadSceneAsync(*scene);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const Scene& scene) {
    auto& s = S();
    if (!s.LoadedByHandle(scene.handle())) {
        Log::Warning("Scene '" + scene.name() + "' can't be unloaded: it is not loaded");
        return nullptr;
    }
    // Counts what would remain besides this scene: with A loaded alone the request is refused,
    // with a load of B queued it is accepted.
    int stillLoaded = 0;
    for (auto& l : s.loaded) stillLoaded += l.get() != &scene ? 1 : 0;
    for (auto& p : s.pending)  // loads already asked for will replace it
        if (p.kind == detail::SceneSystem::PendingOp::Load) ++stillLoaded;
    if (stillLoaded == 0) {
        Log::Warning("Scene '" + scene.name() + "' can't be unloaded: it is the last loaded scene");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    CoreAccess::SetSceneName(*op, scene.name());
    // The handle is queued, not the pointer: if the scene is gone by its turn, the operation just
    // completes. The mode is not read for unloads.
    s.pending.push_back(
        {detail::SceneSystem::PendingOp::Unload, scene.name(), LoadSceneMode::Single, scene.handle(), op, 0});
    return op;
}

Scene* SceneManager::GetActiveScene() { return S().active; }

bool SceneManager::SetActiveScene(Scene* scene) {
    auto& s = S();
    if (!scene || !s.LoadedByHandle(scene->handle())) {
        Log::Warning("SetActiveScene: the scene is not loaded");
        return false;
    }
    s.SetActive(scene);
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) { return S().LoadedByName(name); }
bool SceneManager::IsLoaded(std::string_view name) { return S().LoadedByName(name) != nullptr; }
int SceneManager::sceneCount() { return static_cast<int>(S().loaded.size()); }

Scene* SceneManager::GetSceneAt(int index) {
    auto& l = S().loaded;
    if (index < 0 || index >= static_cast<int>(l.size())) return nullptr;
    return l[index].get();
}

Scene& SceneManager::keptScene() { return *S().kept; }

void SceneManager::MoveGameObjectToScene(GameObject* object, Scene* scene) {
    if (!object || !scene) return;
    auto& s = S();
    // The kept scene is the one outside `loaded` that is accepted as a target.
    if (scene != s.kept.get() && !s.LoadedByHandle(scene->handle())) {
        Log::Warning("MoveGameObjectToScene: the scene is not loaded");
        return;
    }
    CoreAccess::MoveRootToScene(object, scene);
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return S().onLoaded; }
Event<Scene&>& SceneManager::sceneUnloaded() { return S().onUnloaded; }
Event<Scene*, Scene*>& SceneManager::activeSceneChanged() { return S().onActiveChanged; }

}  // namespace engine
