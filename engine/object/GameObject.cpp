/*
 * Builds, searches, activates, moves and destroys the tree of game objects and runs the behaviour
 * callbacks that go with these changes. Ownership runs downwards: a scene owns its roots, an
 * object its children and components, while parent and scene are plain back pointers. Callbacks
 * may destroy or switch objects, so the lifecycle loops walk snapshots of Ref handles and test
 * them again after user code has run. Changes to the tree or to active states raise one shared
 * version counter through Touch. Object::Destroy only marks and queues, whereas DestroyObjectNow
 * and DestroyComponentNow do the removal.
 */
#include "engine/object/GameObject.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/object/CoreAccess.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/runtime/EngineImpl.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
Engine::Impl& E() { return Engine::Instance().impl(); }

// Turns raw pointers into Refs, which test false once their object is gone, so a loop can skip
// entries that an earlier callback destroyed.
template <class T>
std::vector<Ref<T>> Snapshot(const std::vector<T*>& v) {
    std::vector<Ref<T>> out;
    out.reserve(v.size());
    for (T* p : v) out.emplace_back(p);
    return out;
}

// Parents are listed before their children, so loops over the result reach an object ahead of its
// descendants.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (auto& c : detail::CoreAccess::Children(*go)) CollectSubtree(c.get(), out);
}

std::vector<Ref<Component>> ComponentRefs(const GameObject& go) {
    std::vector<Ref<Component>> out;
    const auto& comps = detail::CoreAccess::Components(go);
    out.reserve(comps.size());
    for (const auto& c : comps) out.emplace_back(c.get());
    return out;
}
}  // namespace

// ---------------------------------------------------------------------------
// GameObject

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    // The transform goes in first and so takes slot 0, where Attach expects it when swapping in
    // another kind.
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components (the transform last), mirroring creation.
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return detail::CoreAccess::NewObject(std::move(name), parent, nullptr);
}

namespace {
uint64_t g_hierarchyVersion = 1;
}  // namespace

uint64_t GameObject::hierarchyVersion() { return g_hierarchyVersion; }
void detail::CoreAccess::Touch() { ++g_hierarchyVersion; }

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    tag_ = std::move(tag);
    detail::CoreAccess::Touch();
}

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    detail::CoreAccess::Touch();
}

// Sets only the object's own wish; the effect depends on the ancestors. Switching on a child of an
// inactive parent changes the flag and nothing else, and the child wakes together with the parent.
void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    detail::CoreAccess::RefreshActive(this);
}

// Takes ownership of the component. An object has exactly one transform: a second of the same type
// is discarded and the present one returned, while one of another type takes over its state and
// its place.
Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    if (auto* t = dynamic_cast<Transform*>(c)) {
        Transform* old = transform_;
        if (typeid(*old) == typeid(*t)) return *old;  // one transform of a kind
        t->gameObject_ = this;
        t->CopyStateFrom(*old);
        transform_ = t;
        // The old transform stays alive until both transform_ and slot 0 refer to the new one, so
        // its destructor never runs while the object still points at it.
        std::unique_ptr<Component> oldOwned = std::move(components_[0]);
        components_[0] = std::move(component);
        detail::CoreAccess::Touch();
        oldOwned.reset();
        return *t;
    }
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    detail::CoreAccess::Touch();
    // The component is stored and linked before it wakes, so Awake can already use gameObject()
    // and find its siblings.
    if (auto* b = dynamic_cast<Behaviour*>(c); b && activeInHierarchy_) detail::CoreAccess::WakeComponent(b);
    return *c;
}

Component* GameObject::AddComponentByName(std::string_view typeName) { return engine::AddComponentByName(*this, typeName); }

Component* GameObject::GetComponentByName(std::string_view typeName) const {
    for (const auto& c : components_)
        if (TypeRegistry::Is(c.get(), typeName)) return c.get();
    return nullptr;
}

Component* GameObject::GetComponentAt(int index) const {
    if (index < 0 || index >= static_cast<int>(components_.size())) return nullptr;
    return components_[index].get();
}

// Goes depth first, an object's own components before its children. A true from the visitor ends
// the whole walk and is passed up through the recursion.
bool GameObject::VisitInChildrenImpl(bool includeInactive, Visitor visitor, void* ctx) const {
    if (!includeInactive && !activeInHierarchy_) return false;
    for (const auto& c : components_)
        if (visitor(ctx, c.get())) return true;
    for (const auto& child : children_)
        if (child->VisitInChildrenImpl(includeInactive, visitor, ctx)) return true;
    return false;
}

namespace {
std::vector<Scene*> SearchScenes() {
    auto& s = E().scenes;
    std::vector<Scene*> out;
    for (auto& sc : s.loaded) out.push_back(sc.get());
    // Kept objects come last, so a match in a loaded scene wins in the lookups that return the
    // first hit.
    out.push_back(s.kept.get());
    return out;
}

GameObject* FindByName(GameObject* go, std::string_view name) {
    // Nothing below an inactive object can be active in the hierarchy, so the whole branch is
    // skipped.
    if (!go->activeInHierarchy()) return nullptr;
    if (go->name() == name) return go;
    for (auto& c : detail::CoreAccess::Children(*go))
        if (GameObject* f = FindByName(c.get(), name)) return f;
    return nullptr;
}

// With firstOnly a non-empty `out` is the stop signal on the way back up, so the caller must pass
// it in empty.
void CollectTagged(GameObject* go, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
    if (!go->activeInHierarchy()) return;
    if (go->CompareTag(tag)) {
        out.push_back(go);
        if (firstOnly) return;
    }
    for (auto& c : detail::CoreAccess::Children(*go)) {
        CollectTagged(c.get(), tag, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    // "/Level/Door/Handle" loses its leading slash and splits into the root name "Level" and the
    // rest "Door/Handle", which the root's transform resolves. "/Level" leaves no rest and gives
    // the root itself. Several roots may share a name, so one without an active match does not end
    // the search.
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        if (path.front() == '/') path.remove_prefix(1);
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (Scene* sc : SearchScenes())
            for (auto& r : detail::CoreAccess::Roots(*sc)) {
                if (r->name() != rootName || !r->activeInHierarchy()) continue;
                if (rest.empty()) return r.get();
                if (Transform* t = r->transform().Find(rest); t && t->gameObject().activeInHierarchy())
                    return &t->gameObject();
            }
        return nullptr;
    }
    for (Scene* sc : SearchScenes())
        for (auto& r : detail::CoreAccess::Roots(*sc))
            if (GameObject* f = FindByName(r.get(), nameOrPath)) return f;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* sc : SearchScenes())
        for (auto& r : detail::CoreAccess::Roots(*sc)) {
            CollectTagged(r.get(), tag, out, true);
            if (!out.empty()) return out.front();
        }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* sc : SearchScenes())
        for (auto& r : detail::CoreAccess::Roots(*sc)) CollectTagged(r.get(), tag, out, false);
    return out;
}

void detail::VisitLoadedComponents(bool includeInactive, ComponentVisitor visitor, void* ctx) {
    for (Scene* sc : SearchScenes()) {
        // Roots may not change while visiting: the visitor only collects.
        for (auto& r : CoreAccess::Roots(*sc)) {
            bool stop = false;
            // The assignment keeps the visitor's answer, because a stop must also end the loops
            // over roots and scenes.
            r->VisitInChildren(includeInactive, [&](Component* c) { return stop = visitor(ctx, c); });
            if (stop) return;
        }
    }
}

// ---------------------------------------------------------------------------
// Object

static int g_lastInstanceId = 0;

Object::Object() : instanceId_(++g_lastInstanceId), life_(std::make_shared<detail::ObjectLife>()) {}

// The life block is shared and can outlive the object, so whoever still holds it can read that the
// object is gone.
Object::~Object() { life_->alive = false; }

void Object::Destroy(Object* obj, float delay) {
    if (!obj) return;
    if (dynamic_cast<Transform*>(obj)) {
        Log::Error("Destroying the transform component is not allowed; destroy the GameObject instead ('" +
                   obj->name() + "')");
        return;
    }
    auto& e = E();
    // Without a delay the mark counts at once: Updatable and NeedsStart turn false although the
    // removal itself is still queued. With a delay the object stays unmarked for now.
    if (delay <= 0) detail::CoreAccess::MarkForDestroy(obj);
    // At scaled time 10 a delay of 3 is due at 13; a negative delay is due at 10. The entry holds
    // a Ref, so it does not own the object.
    e.destroyQueue.push_back({Ref<Object>(obj), e.time.time + std::max(0.0f, delay)});
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        detail::CoreAccess::DestroyObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        detail::CoreAccess::DestroyComponentNow(c);
    }
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (!obj) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = &c->gameObject();
    if (!go) return;
    if (go->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects ('" + go->name() + "')");
        return;
    }
    auto& s = E().scenes;
    if (go->scene() == s.kept.get()) return;
    detail::CoreAccess::MoveRootToScene(go, s.kept.get());
}

// ---------------------------------------------------------------------------
// Lifecycle

void detail::LogCallbackException(const Component* c, const char* what, const char* message) {
    std::string who = c ? c->TypeName() + " on '" + c->name() + "'" : std::string("callback");
    Log::Exception(who + " threw in " + what + ": " + message);
}

// A parent decides the scene, so `scene` counts only for roots, and CreationTarget fills in when
// it is null. The active flag is written directly instead of through RefreshActive, since the new
// object holds nothing but its transform yet.
GameObject* detail::CoreAccess::NewObject(std::string name, GameObject* parent, Scene* scene) {
    Touch();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    if (parent) {
        go->parent_ = parent;
        go->scene_ = parent->scene_;
        parent->children_.push_back(std::move(owned));
        go->activeInHierarchy_ = go->activeSelf_ && parent->activeInHierarchy_;
        parent->transform_->NotifyChildrenChanged();
    } else {
        Scene* target = scene ? scene : E().scenes.CreationTarget();
        go->scene_ = target;
        go->activeInHierarchy_ = go->activeSelf_ && target->loaded_;
        target->roots_.push_back(std::move(owned));
    }
    return go;
}

std::vector<std::unique_ptr<GameObject>>& detail::CoreAccess::Roots(Scene& s) { return s.roots_; }

void detail::CoreAccess::SetLoaded(Scene& s, bool v) {
    s.loaded_ = v;
    Touch();
}

// An object is active when its own flag is set, it is not being destroyed and its parent is
// active; a root needs a loaded scene instead. No callback runs when the result equals the current
// state.
void detail::CoreAccess::RefreshActive(GameObject* go) {
    bool want = go->activeSelf_ && !go->destroying_ &&
                (go->parent_ ? go->parent_->activeInHierarchy_ : (go->scene_ && go->scene_->loaded_));
    if (want == go->activeInHierarchy_) return;
    if (want)
        Activate(go);
    else
        Deactivate(go);
}

void detail::CoreAccess::Activate(GameObject* go) {
    Touch();
    // Flags first for the whole subtree, so callbacks see a consistent hierarchy.
    std::vector<GameObject*> woke;
    auto mark = [&](auto&& self, GameObject* g) -> void {
        // A branch whose own flag is off stays asleep. With A on, B off below it and C on below B,
        // activating A wakes A alone.
        if (!g->activeSelf_ || g->destroying_ || g->activeInHierarchy_) return;
        g->activeInHierarchy_ = true;
        woke.push_back(g);
        for (auto& c : g->children_) self(self, c.get());
    };
    mark(mark, go);
    Touch();
    for (auto& ref : Snapshot(woke)) {
        GameObject* g = ref.get();
        if (!g) continue;
        for (auto& cref : ComponentRefs(*g)) {
            // An earlier callback may have switched the object off again; its remaining components
            // then wait for the next activation.
            if (!g->activeInHierarchy_) break;
            auto* b = dynamic_cast<Behaviour*>(cref.get());
            if (b) WakeComponent(b);
        }
    }
}

// Awake runs once, before the first OnEnable, and also for a disabled behaviour. Start is not
// called here, only requested through pendingStart.
void detail::CoreAccess::WakeComponent(Behaviour* b) {
    Ref<Behaviour> ref(b);
    if (b->destroying_) return;
    if (!b->awoken_) {
        // Set before the call, so that toggling the object inside Awake cannot run Awake a second
        // time.
        b->awoken_ = true;
        E().AddBehaviour(b);
        SafeCall(b, "Awake", [b] { b->Awake(); });
        if (!ref) return;
    }
    // Checked after Awake, which may have disabled the behaviour, deactivated the object or
    // already led to OnEnable.
    if (b->enabled_ && !b->enabledState_ && b->gameObject_->activeInHierarchy_ && !b->destroying_) {
        b->enabledState_ = true;
        Touch();
        if (!b->started_) E().pendingStart = true;
        SafeCall(b, "OnEnable", [b] { b->OnEnable(); });
    }
}

void detail::CoreAccess::Deactivate(GameObject* go) {
    Touch();
    std::vector<GameObject*> slept;
    auto mark = [&](auto&& self, GameObject* g) -> void {
        // The flags of the whole subtree drop before the first OnDisable, so callbacks see the
        // final hierarchy. Branches that were already inactive are left out and get no second
        // OnDisable.
        if (!g->activeInHierarchy_) return;
        g->activeInHierarchy_ = false;
        slept.push_back(g);
        for (auto& c : g->children_) self(self, c.get());
    };
    mark(mark, go);
    auto& routines = E().routines;
    for (auto& ref : Snapshot(slept)) {
        GameObject* g = ref.get();
        if (!g) continue;
        for (auto& cref : ComponentRefs(*g)) {
            auto* b = dynamic_cast<Behaviour*>(cref.get());
            if (!b) continue;
            if (g->activeInHierarchy_) break;  // reactivated by a callback
            if (b->enabledState_) {
                b->enabledState_ = false;
                Touch();
                SafeCall(b, "OnDisable", [b] { b->OnDisable(); });
                if (!cref) continue;
            }
            // Applies to disabled behaviours too, because disabling alone leaves their routines
            // running.
            if (b->routineCount_ > 0) routines.StopOwned(b);
        }
    }
}

void detail::CoreAccess::MarkForDestroy(Object* o) {
    o->markedForDestroy_ = true;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        std::vector<GameObject*> all;
        CollectSubtree(go, all);
        // Updatable and NeedsStart look at the behaviour's own object and not at its ancestors, so
        // each object in the subtree needs the mark.
        for (GameObject* g : all) g->markedForDestroy_ = true;
    }
}

// Passes ownership to the caller, so dropping the result frees the subtree. parent_ and scene_
// keep their old values until the object is attached again; null means it was not in the list.
std::unique_ptr<GameObject> detail::CoreAccess::Detach(GameObject* go) {
    Touch();
    auto& list = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [go](const auto& p) { return p.get() == go; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

void detail::CoreAccess::AttachRoot(std::unique_ptr<GameObject> go, Scene* scene, int index) {
    Touch();
    GameObject* g = go.get();
    g->parent_ = nullptr;
    auto& roots = scene->roots_;
    // With three roots, indices 0 to 3 insert at that position, 3 being the end; -1 or 4 appends.
    if (index < 0 || index > static_cast<int>(roots.size()))
        roots.push_back(std::move(go));
    else
        roots.insert(roots.begin() + index, std::move(go));
    SetSceneRecursive(g, scene);
}

void detail::CoreAccess::SetSceneRecursive(GameObject* go, Scene* scene) {
    go->scene_ = scene;
    for (auto& c : go->children_) SetSceneRecursive(c.get(), scene);
}

void detail::CoreAccess::MoveRootToScene(GameObject* go, Scene* scene) {
    if (go->parent_) {
        Log::Warning("Only root objects can move to another scene ('" + go->name_ + "')");
        return;
    }
    if (go->scene_ == scene) return;
    auto owned = Detach(go);
    if (!owned) return;
    AttachRoot(std::move(owned), scene);
    // The two scenes may differ in being loaded, so the active state is worked out once the root
    // hangs in its new scene.
    RefreshActive(go);
}

// Works in stages: deactivate the subtree, flag all of it, run the last callbacks, then detach and
// free. The Refs are taken before the first callback, which may already destroy some of the
// objects.
void detail::CoreAccess::DestroyObjectNow(GameObject* go) {
    if (!go || go->destroying_) return;
    Ref<GameObject> self(go);
    std::vector<GameObject*> all;
    CollectSubtree(go, all);
    auto refs = Snapshot(all);
    if (go->activeInHierarchy_) Deactivate(go);
    for (auto& r : refs)
        if (r) {
            // From here a nested destroy of one of these objects returns at once, and
            // RefreshActive can no longer wake them.
            r->destroying_ = true;
            r->markedForDestroy_ = true;
        }
    auto& e = E();
    for (auto& r : refs) {
        GameObject* g = r.get();
        if (!g) continue;
        for (auto& cref : ComponentRefs(*g)) {
            auto* b = dynamic_cast<Behaviour*>(cref.get());
            if (!b) continue;
            // SetEnabled now changes only the flag without running OnEnable, and StartRoutine and
            // InvokeRepeating refuse new work.
            b->destroying_ = true;
            if (b->enabledState_) {  // a callback re-enabled it meanwhile
                b->enabledState_ = false;
                Touch();
                SafeCall(b, "OnDisable", [b] { b->OnDisable(); });
                if (!cref) continue;
            }
            if (b->routineCount_ > 0) e.routines.StopOwned(b);
            // OnDestroy pairs with Awake: a behaviour whose object was never active gets neither.
            if (b->awoken_) SafeCall(b, "OnDestroy", [b] { b->OnDestroy(); });
            if (!cref) continue;
            if (b->routineCount_ > 0) e.routines.StopOwned(b);  // started in OnDestroy
            e.RemoveBehaviour(b);
        }
    }
    if (!self) return;  // an ancestor was destroyed from a callback and took this along
    GameObject* parent = go->parent_;
    std::unique_ptr<GameObject> owned = Detach(go);
    // The parent hears of the change when the child has left its list but is not yet freed. A
    // parent that is itself being destroyed is not told.
    if (parent && !parent->destroying_) parent->transform_->NotifyChildrenChanged();
    owned.reset();
}

void detail::CoreAccess::DestroyComponentNow(Component* c) {
    if (!c || c->destroying_) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Destroying the transform component is not allowed; destroy the GameObject instead ('" +
                   c->name() + "')");
        return;
    }
    Ref<Component> ref(c);
    // Set before any callback, so destroying the same component again from OnDisable or OnDestroy
    // returns early.
    c->destroying_ = true;
    c->markedForDestroy_ = true;
    Touch();
    auto& e = E();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->enabledState_) {
            b->enabledState_ = false;
            SafeCall(b, "OnDisable", [b] { b->OnDisable(); });
            if (!ref) return;
        }
        if (b->routineCount_ > 0) e.routines.StopOwned(b);
        if (b->awoken_) SafeCall(b, "OnDestroy", [b] { b->OnDestroy(); });
        if (!ref) return;
        if (b->routineCount_ > 0) e.routines.StopOwned(b);
        e.RemoveBehaviour(b);
    }
    GameObject* go = c->gameObject_;
    auto& comps = go->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
    if (it == comps.end()) return;
    // Ownership leaves the list before the component is freed, so its destructor runs when the
    // object no longer lists it.
    std::unique_ptr<Component> owned = std::move(*it);
    comps.erase(it);
    Touch();
    owned.reset();
}

}  // namespace engine
