/*
 * Implements moves through the object tree and the conversion between local and world space. Only
 * local position, rotation and scale are stored; world values are computed on each request by
 * recursing through the parents, so there is no cached pose to invalidate. Hierarchy links and
 * child lists belong to the GameObjects and scenes, and are reached here through CoreAccess.
 * Changes to local values end in OnTransformChanged, while tree changes notify the transforms and
 * behaviours concerned.
 */
#include "engine/object/Transform.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/object/CoreAccess.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
using detail::CoreAccess;

// The list that owns the object: its parent's children, or the scene's roots when it has no
// parent. It is returned by reference, so edits reorder the real tree.
std::vector<std::unique_ptr<GameObject>>& SiblingList(GameObject& go) {
    return go.parent() ? CoreAccess::Children(*go.parent()) : CoreAccess::Roots(*go.scene());
}

// Divides per axis, giving 0 where the divisor is 0, so a parent flattened on one axis does not
// put infinities or NaN into local values.
Vector3 SafeDivide(Vector3 a, Vector3 b) {
    auto d = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

Transform::~Transform() = default;

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

Transform& Transform::root() const {
    const GameObject* g = &gameObject();
    while (g->parent()) g = g->parent();
    return g->transform();
}

int Transform::childCount() const { return static_cast<int>(CoreAccess::Children(gameObject()).size()); }

Transform* Transform::GetChild(int index) const {
    auto& kids = CoreAccess::Children(gameObject());
    if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
    return &kids[index]->transform();
}

// Walks one name per step and skips empty parts, so "a//b" equals "a/b". The first child with a
// matching name is taken without backtracking: if two children are called "a", only the first is
// searched for "b". A path with no names gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (auto& c : CoreAccess::Children(cur->gameObject()))
            if (c->name() == part) {
                next = &c->transform();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
    if (!other) return false;
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (&g->transform() == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    auto& list = SiblingList(gameObject());
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &gameObject()) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList(gameObject());
    int cur = GetSiblingIndex();
    // Leaving here also protects the clamp below, whose upper bound would be -1 for an empty list.
    if (cur < 0) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == cur) return;
    std::unique_ptr<GameObject> owned = std::move(list[cur]);
    list.erase(list.begin() + cur);
    // The index counts positions after the removal: moving A to 2 in A B C D leaves B C D, then
    // gives B C A D.
    list.insert(list.begin() + index, std::move(owned));
    CoreAccess::Touch();
    if (Transform* p = parent()) p->NotifyChildrenChanged();
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList(gameObject()).size()) - 1); }

std::string Transform::GetPath() const {
    std::string path = gameObject().name();
    for (const GameObject* g = gameObject().parent(); g; g = g->parent()) path = g->name() + "/" + path;
    return path;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& go = gameObject();
    GameObject* np = newParent ? &newParent->gameObject() : nullptr;
    if (np == go.parent()) return;
    // IsChildOf is true for the transform itself, so this also refuses making an object its own
    // parent. Either case would form a cycle and the upward walks would never end.
    if (np && newParent->IsChildOf(this)) {
        Log::Error("Can't make '" + go.name() + "' a child of its own descendant '" + np->name() + "'");
        return;
    }
    // Read before detaching, because these values are computed through the old parent chain.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    Transform* oldParent = parent();

    // Ownership passes through this local until a new list takes it; the object's address does not
    // change, so `go` stays valid throughout.
    std::unique_ptr<GameObject> owned = CoreAccess::Detach(&go);
    if (!owned) return;
    if (np) {
        CoreAccess::Children(*np).push_back(std::move(owned));
        CoreAccess::Touch();
        // The hierarchy link itself is private to GameObject.
        CoreAccess::SetParentRaw(go, np);
        CoreAccess::SetSceneRecursive(&go, np->scene());
    } else {
        CoreAccess::AttachRoot(std::move(owned), go.scene());
    }
    if (worldPositionStays) {
        if (np) {
            Transform& pt = np->transform();
            localPosition_ = pt.InverseTransformPoint(worldPos);
            // Cancels the parent's rotation: a world yaw of 120 degrees under a parent at 90
            // becomes a local yaw of 30.
            localRotation_ = pt.rotation().inverse() * worldRot;
            localScale_ = SafeDivide(worldScale, pt.lossyScale());
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
        OnTransformChanged();
    }
    NotifyParentChanged();
    // A parent that is itself being destroyed is not told about the child it lost.
    if (oldParent && !CoreAccess::IsDestroying(&oldParent->gameObject())) oldParent->NotifyChildrenChanged();
    if (newParent) newParent->NotifyChildrenChanged();
    // The new ancestors may differ in active state from the old ones, so this runs once the object
    // is in its new place.
    CoreAccess::RefreshActive(&go);
}

// Recurses through the whole subtree, since every descendant has a changed ancestor chain. The
// transform hook runs before the behaviours, and an object's own behaviours before its children.
// NotifyChildrenChanged, in contrast, stays on one object.
void Transform::NotifyParentChanged() {
    OnParentChanged();
    for (const auto& c : CoreAccess::Components(gameObject()))
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled())
            CoreAccess::CallParentChanged(b);
    for (const auto& child : CoreAccess::Children(gameObject())) child->transform().NotifyParentChanged();
}

void Transform::NotifyChildrenChanged() {
    OnChildrenChanged();
    for (const auto& c : CoreAccess::Components(gameObject()))
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled())
            CoreAccess::CallChildrenChanged(b);
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    OnTransformChanged();
}
void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    OnTransformChanged();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    OnTransformChanged();
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

// Converts into the parent's space and goes through the local setter, so subclasses get their
// change hook.
void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    // Quaternion products do not commute: the parent's rotation must stand on the left to apply
    // after the local one.
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    Transform* p = parent();
    SetLocalRotation(p ? p->rotation().inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

// Scales, rotates, then translates into the parent's space, and repeats upwards. Under an
// unrotated root at x = 10 with scale 2, local x = 2 becomes 14.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse: the recursion reaches the root first, then each level
// subtracts position, unrotates and divides by scale. With the same root, world x = 14 gives (14 -
// 10) / 2 = 2. An axis with zero scale comes back as 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* p = parent();
    Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    return SafeDivide(localRotation_.inverse() * (inParent - localPosition_), localScale_);
}

void Transform::CopyStateFrom(const Component& original) {
    // An original that is not a Transform is ignored. Only local values are copied, so the world
    // pose still depends on this object's own parent.
    if (auto* t = dynamic_cast<const Transform*>(&original)) {
        localPosition_ = t->localPosition_;
        localRotation_ = t->localRotation_;
        localScale_ = t->localScale_;
        OnTransformChanged();
    }
}

}  // namespace engine
