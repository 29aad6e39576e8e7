#pragma once
// Position, rotation and scale of an object, and its place in the hierarchy. The
// child list itself lives on the GameObject, so a subclass (the UI's rect
// transform) can replace a plain Transform in place without touching the tree.
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    // ---- hierarchy ----
    Transform* parent() const;
    Transform& root() const;
    // With worldPositionStays the world position, rotation and scale are kept;
    // otherwise the local values are. A null parent makes the object a root of
    // its current scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;  // null when out of range
    // A direct child by name, or a path of names "a/b/c" below this transform.
    // Inactive children are found too.
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform* other) const;  // true for itself as well
    // Index among the parent's children (or the scene's roots).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the valid range
    void SetAsFirstSibling();
    void SetAsLastSibling();
    // Names from the root down, joined with "/".
    std::string GetPath() const;

    // ---- local space ----
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    // ---- world space ----
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    // Product of the scales up the chain (exact without rotation).
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return rotation().inverse() * world; }

    // Copies position/rotation/scale from another transform (clones and in-place
    // replacement use it); subclasses extend it with their own fields.
    void CopyStateFrom(const Component& original) override;

protected:
    // Hooks for subclasses. OnTransformChanged: a local value was set.
    // OnParentChanged: this transform was moved under another parent.
    // OnChildrenChanged: a child was added, removed or reordered.
    virtual void OnTransformChanged() {}
    virtual void OnParentChanged() {}
    virtual void OnChildrenChanged() {}

private:
    friend class GameObject;
    friend struct detail::CoreAccess;
    void NotifyParentChanged();
    void NotifyChildrenChanged();
    void NotifyChanged() { OnTransformChanged(); }

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
