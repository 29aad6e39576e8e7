#pragma once
// Base of everything that lives in a scene (objects and their components), and the
// weak handle code keeps across frames instead of raw pointers.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Component;
class Transform;

namespace detail {
struct CoreAccess;  // the engine's lifecycle code
// Shared by an object and every handle to it; outlives the object so handles can tell.
struct ObjectLife {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    virtual const std::string& name() const = 0;
    virtual void SetName(std::string name) = 0;

    // The memory of a destroyed object is freed at once; keep a Ref to ask later.
    bool alive() const { return life_->alive; }
    // Set once Destroy was requested (still alive until the end of the frame).
    bool markedForDestroy() const { return markedForDestroy_; }

    // Destroys at the end of the frame, or after `delay` seconds of scaled time.
    // A GameObject takes its children and components with it. From the call on
    // (or from the delay's end) it gets no more Start/Update/LateUpdate/FixedUpdate;
    // OnDisable and OnDestroy follow at the end of the frame.
    static void Destroy(Object* obj, float delay = 0.0f);
    // Destroys now, running OnDisable/OnDestroy inside the call (tests, editor-style tools).
    static void DestroyImmediate(Object* obj);
    // Moves a root object (and its subtree) into the kept-objects scene.
    static void DontDestroyOnLoad(Object* obj);

    // Every component of type T (exact or derived) on objects of the loaded scenes,
    // kept objects included, in scene then hierarchy order. Defined in GameObject.h.
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);

    const std::shared_ptr<detail::ObjectLife>& life() const { return life_; }

private:
    friend struct detail::CoreAccess;
    bool markedForDestroy_ = false;
    int instanceId_;
    std::shared_ptr<detail::ObjectLife> life_;
};

// Weak handle: reads as null once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? LifeOf(p) : nullptr) {}
    Ref(T& r) : Ref(&r) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.get()), life_(ptr_ ? LifeOf(ptr_) : nullptr) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // True when the handle once had a target (that may be gone by now).
    bool bound() const { return life_ != nullptr; }
    void reset() { ptr_ = nullptr; life_.reset(); }

    // The same target seen as another type (null when it is not one).
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    static std::shared_ptr<detail::ObjectLife> LifeOf(const T* p) {
        return static_cast<const Object*>(p)->life();
    }
    T* ptr_ = nullptr;
    std::shared_ptr<detail::ObjectLife> life_;
};

inline void Destroy(Object* obj, float delay = 0.0f) { Object::Destroy(obj, delay); }
inline void DestroyImmediate(Object* obj) { Object::DestroyImmediate(obj); }
inline void DontDestroyOnLoad(Object* obj) { Object::DontDestroyOnLoad(obj); }

}  // namespace engine
