/*
 * Awake claims this object's hierarchy path in a shared list, or destroys the target when the path
 * is already there; OnDestroy gives the path back.
 */
#include "core/app/PersistentGameObject.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

std::vector<std::string> PersistentGameObject::persistentObjects;

void PersistentGameObject::Awake() {
    engine::GameObject* target = makeRootPersistent ? &transform().root().gameObject() : &gameObject();
    // Read before the detach and the rename below: either can change the path, and a later copy
    // could then no longer match the entry.
    superName = transform().GetPath();
    if (std::find(persistentObjects.begin(), persistentObjects.end(), superName) != persistentObjects.end()) {
        engine::Destroy(target);
        return;
    }
    persistentObjects.push_back(superName);
    registered_ = true;
    // Detached first: only a root object can be kept across loads.
    if (unparentFromRootOnStart) target->transform().SetParent(nullptr);
    engine::DontDestroyOnLoad(target);
    target->SetName(target->name() + " (Persistent)");
}

void PersistentGameObject::OnDestroy() {
    if (!registered_) return;
    auto it = std::find(persistentObjects.begin(), persistentObjects.end(), superName);
    if (it != persistentObjects.end()) persistentObjects.erase(it);
}
