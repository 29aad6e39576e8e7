#pragma once
// Internal to engine_core: the lifecycle code that reaches into objects,
// components, scenes and the engine. Not for use outside the core.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace engine {

class Scene;
class AsyncOperation;

namespace detail {

void LogCallbackException(const Component* c, const char* what, const char* message);

// Runs a user callback; exceptions are logged and never escape into the frame loop.
template <class F>
void SafeCall(const Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogCallbackException(c, what, e.what());
    } catch (...) {
        LogCallbackException(c, what, "unknown exception");
    }
}

struct CoreAccess {
    // The tree changed (see GameObject::hierarchyVersion).
    static void Touch();
    // ---- objects ----
    static GameObject* NewObject(std::string name, GameObject* parent, Scene* scene);
    // Recomputes active-in-hierarchy for `go` and its subtree and runs Awake/OnEnable
    // or OnDisable where it changed.
    static void RefreshActive(GameObject* go);
    // Awake (first time) and OnEnable for a behaviour on an active object.
    static void WakeComponent(Behaviour* b);
    static void DestroyObjectNow(GameObject* go);
    static void DestroyComponentNow(Component* c);
    static void MarkForDestroy(Object* o);
    static bool IsDestroying(const GameObject* go) { return go->destroying_; }
    static bool Marked(const Object* o) { return o->markedForDestroy_; }
    // Takes the object out of its parent's children or its scene's roots.
    static std::unique_ptr<GameObject> Detach(GameObject* go);
    static void AttachRoot(std::unique_ptr<GameObject> go, Scene* scene, int index = -1);
    static void SetSceneRecursive(GameObject* go, Scene* scene);
    // Moves a root to another scene (kept objects, scene moves, placing clones).
    static void MoveRootToScene(GameObject* go, Scene* scene);
    static std::vector<std::unique_ptr<GameObject>>& Roots(Scene& s);
    static std::vector<std::unique_ptr<GameObject>>& Children(GameObject& go) { return go.children_; }
    static const std::vector<std::unique_ptr<Component>>& Components(const GameObject& go) { return go.components_; }
    static void SetParentRaw(GameObject& go, GameObject* p) {
        go.parent_ = p;
        Touch();
    }
    static void SetActiveSelfRaw(GameObject& go, bool v) {
        go.activeSelf_ = v;
        Touch();
    }
    static void SetNameRaw(GameObject& go, std::string n) { go.name_ = std::move(n); }
    static void SetLoaded(Scene& s, bool v);
    static bool& Enabled(Behaviour& b) { return b.enabled_; }

    // ---- behaviours (engine frame loop) ----
    static bool Updatable(const Behaviour* b) {
        return b->enabledState_ && b->started_ && !b->markedForDestroy_ && !b->gameObject_->markedForDestroy_;
    }
    static bool NeedsStart(const Behaviour* b) {
        return !b->started_ && b->enabledState_ && !b->markedForDestroy_ && !b->gameObject_->markedForDestroy_;
    }
    static bool InEnabledState(const Behaviour* b) { return b->enabledState_; }
    static void CallStart(Behaviour* b) {
        b->started_ = true;
        SafeCall(b, "Start", [b] { b->Start(); });
    }
    static void CallUpdate(Behaviour* b) { SafeCall(b, "Update", [b] { b->Update(); }); }
    static void CallLateUpdate(Behaviour* b) { SafeCall(b, "LateUpdate", [b] { b->LateUpdate(); }); }
    static void CallFixedUpdate(Behaviour* b) { SafeCall(b, "FixedUpdate", [b] { b->FixedUpdate(); }); }
    static void CallPause(Behaviour* b, bool p) {
        SafeCall(b, "OnApplicationPause", [b, p] { b->OnApplicationPause(p); });
    }
    static void CallFocus(Behaviour* b, bool f) {
        SafeCall(b, "OnApplicationFocus", [b, f] { b->OnApplicationFocus(f); });
    }
    static void CallQuit(Behaviour* b) { SafeCall(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); }); }
    static void CallParentChanged(Behaviour* b) {
        SafeCall(b, "OnTransformParentChanged", [b] { b->OnTransformParentChanged(); });
    }
    static void CallChildrenChanged(Behaviour* b) {
        SafeCall(b, "OnTransformChildrenChanged", [b] { b->OnTransformChildrenChanged(); });
    }
    static int& EngineSlot(Behaviour& b) { return b.engineSlot_; }
    static int& RoutineCount(Behaviour& b) { return b.routineCount_; }

    // ---- async operations ----
    static void SetProgress(AsyncOperation& op, float p);
    static void Complete(AsyncOperation& op);
    static void SetSceneName(AsyncOperation& op, std::string name);

private:
    static void Activate(GameObject* go);
    static void Deactivate(GameObject* go);
};

}  // namespace detail
}  // namespace engine
