#pragma once
// Components are owned by their GameObject. Behaviour adds the enabled flag and the
// per-frame callbacks the engine calls; scripted components derive from it.
//
// Constructors must not touch gameObject(): it is attached after construction.
// Do set-up in Awake (runs once, when the object is first active in the hierarchy).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    // A component shares its object's name.
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // The registered type name (TypeRegistry), else the C++ class name without
    // its namespace.
    virtual std::string TypeName() const;

    // Called on a freshly made clone's component with the component it was cloned
    // from (Instantiate). Components that carry state set after construction copy
    // it here; the default copies nothing.
    virtual void CopyStateFrom(const Component& original);

    // Forwarders to the object. Defined in GameObject.h.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T& GetOrAddComponent() const;
    template <class T, class... Args> T& AddComponent(Args&&... args) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Behaviour;
    friend struct detail::CoreAccess;
    GameObject* gameObject_ = nullptr;
    bool destroying_ = false;
};

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    // Runs OnEnable/OnDisable when the object is active in the hierarchy. Disabling
    // does not stop routines (deactivating the object does).
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; it then resumes in the frame
    // loop. It stops when stopped by handle, by StopAllRoutines, or when this
    // object is deactivated or destroyed. Starting on an inactive object fails
    // (error line, invalid handle).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed and repeating calls on scaled time. They stop with the object
    // (deactivation or destruction), like routines, and through CancelInvoke.
    InvokeHandle Invoke(std::function<void()> callback, float delay);
    InvokeHandle InvokeRepeating(std::function<void()> callback, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(InvokeHandle handle);
    bool IsInvoking() const;

    // Engine state, readable for tools and tests.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // The object's transform got a new parent / its children changed (added,
    // removed, reordered).
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

private:
    friend struct detail::CoreAccess;

    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    int routineCount_ = 0;       // running routines and invokes owned by this behaviour
    int engineSlot_ = -1;        // index in the engine's behaviour list
};

}  // namespace engine

// Completes the cycle: GameObject needs Component, Component's templates need GameObject.
#include "engine/object/GameObject.h"
