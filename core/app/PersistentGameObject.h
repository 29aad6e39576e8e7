#pragma once
// Keeps its object (or its hierarchy's root) across scene loads, once per
// hierarchy path: a later copy at the same path destroys itself.
#include <string>
#include <vector>

#include "engine/object/Component.h"

class PersistentGameObject : public engine::Behaviour {
public:
    bool makeRootPersistent = false;
    bool unparentFromRootOnStart = false;
    // The hierarchy path that identifies the kept object.
    std::string superName;

    static std::vector<std::string> persistentObjects;
    static void ResetStatics() { persistentObjects.clear(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Only the copy that registered the path removes it again: a destroyed
    // duplicate leaves the survivor's entry in place.
    bool registered_ = false;
};
