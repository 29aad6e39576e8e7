#pragma once
// A node of the scene tree: name, tag, layer, active flag, exactly one Transform
// (always the first component) and the components it owns. Children are owned
// through the hierarchy; roots are owned by their scene.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Object.h"

namespace engine {

class Scene;
class Transform;
namespace detail {
struct TemplateRecord;
}

class GameObject final : public Object {
public:
    // New objects go under `parent`, else to the scene being built (scene builder,
    // template), else to the active scene. The object is active; it wakes its
    // components as they are added when its hierarchy is active.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // Same, with the transform replaced by TTransform (a Transform subclass) before
    // anything else is added.
    template <class TTransform>
    static GameObject* Create(std::string name, GameObject* parent = nullptr) {
        GameObject* go = Create(std::move(name), parent);
        go->AddComponent<TTransform>();
        return go;
    }

    ~GameObject() override;

    const std::string& name() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivation runs OnDisable on this object and its active children inside
    // the call and stops their routines; activation runs Awake (first time) and OnEnable.
    void SetActive(bool value);

    // Moves on with every change of the object tree: objects made, moved,
    // reordered, activated or destroyed, components added, removed, enabled or
    // disabled, tags and layers set. Caches of the tree's shape (draw order,
    // component roles) compare it instead of walking the tree every frame.
    static uint64_t hierarchyVersion();

    Transform& transform() const { return *transform_; }
    GameObject* parent() const { return parent_; }
    Scene* scene() const { return scene_; }

    // ---- components ----
    // A Transform subclass replaces the current transform in place (parent,
    // children, sibling order and local position/rotation/scale are kept).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "T must be a Component");
        // A transform of the kind already there is handed back instead of the new one.
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }
    // Through the type registry; null (and an error line) for an unknown name.
    Component* AddComponentByName(std::string_view typeName);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T& GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return *t;
        return AddComponent<T>();
    }
    // Exact registered type name or any registered base type's name.
    Component* GetComponentByName(std::string_view typeName) const;

    // Depth first, this object first, then children in sibling order. Without
    // includeInactive, objects that are not active in the hierarchy are skipped.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitInChildren(includeInactive, [&](Component* c) {
            found = dynamic_cast<T*>(c);
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitInChildren(includeInactive, [&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
            return false;
        });
        return out;
    }
    // This object, then its parent, up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* g = this; g; g = g->parent_) {
            if (!includeInactive && !g->activeInHierarchy_) continue;
            if (T* t = g->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const GameObject* g = this; g; g = g->parent_) {
            if (!includeInactive && !g->activeInHierarchy_) continue;
            for (T* t : g->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }

    int componentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int index) const;

    // ---- finding ----
    // An active object by name in the loaded scenes (kept objects included), depth
    // first. A name with "/" is a path from a root ("Canvas/Panel/Ok"; a leading "/"
    // is allowed).
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // ---- engine internals ----
    // The template this object was built from (roots of template instances only).
    const std::shared_ptr<const detail::TemplateRecord>& templateOrigin() const { return templateOrigin_; }
    void SetTemplateOrigin(std::shared_ptr<const detail::TemplateRecord> origin) { templateOrigin_ = std::move(origin); }
    // Visits components of this subtree in hierarchy order until `visit` returns true.
    template <class F>
    void VisitInChildren(bool includeInactive, F&& visit) const {
        VisitInChildrenImpl(includeInactive, &CallVisitor<F>, &visit);
    }

private:
    friend class Transform;
    friend struct detail::CoreAccess;

    GameObject(std::string name);
    Component& Attach(std::unique_ptr<Component> component);

    using Visitor = bool (*)(void* ctx, Component* c);
    template <class F>
    static bool CallVisitor(void* ctx, Component* c) { return (*static_cast<F*>(ctx))(c); }
    bool VisitInChildrenImpl(bool includeInactive, Visitor visitor, void* ctx) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
    std::vector<std::unique_ptr<GameObject>> children_;
    std::shared_ptr<const detail::TemplateRecord> templateOrigin_;
};

// ---- Object finders (need the full GameObject) ----
namespace detail {
using ComponentVisitor = bool (*)(void* ctx, Component* c);
// Walks every object of the loaded scenes (kept objects included) in scene then
// hierarchy order.
void VisitLoadedComponents(bool includeInactive, ComponentVisitor visitor, void* ctx);
}  // namespace detail

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    auto visit = [&](Component* c) {
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return false;
    };
    detail::VisitLoadedComponents(
        includeInactive, [](void* ctx, Component* c) { return (*static_cast<decltype(visit)*>(ctx))(c); }, &visit);
    return out;
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    auto visit = [&](Component* c) {
        found = dynamic_cast<T*>(c);
        return found != nullptr;
    };
    detail::VisitLoadedComponents(
        includeInactive, [](void* ctx, Component* c) { return (*static_cast<decltype(visit)*>(ctx))(c); }, &visit);
    return found;
}

}  // namespace engine

// ---- Component forwarders ----
namespace engine {
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T> T& Component::GetOrAddComponent() const { return gameObject_->GetOrAddComponent<T>(); }
template <class T, class... Args> T& Component::AddComponent(Args&&... args) const {
    return gameObject_->AddComponent<T>(std::forward<Args>(args)...);
}
}  // namespace engine
