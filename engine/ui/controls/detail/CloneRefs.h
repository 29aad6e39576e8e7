#pragma once
// Internal to the controls: references between components when a control is
// cloned (CopyStateFrom). A reference to the original's own object or below
// it becomes the clone's counterpart; one to anything else (a toggle group
// above, a shared panel) is kept as it is.
//
// A node-by-node copy adds a node's components before its children exist, so
// a counterpart below may not be there yet: it is looked up again when the
// clone wakes (ResolvePending, from Awake).
#include <functional>
#include <typeinfo>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Object.h"

namespace engine::detail {

class CloneRefs {
public:
    template <class T>
    void Copy(const Component& original, const Ref<T>& from, Ref<T>& to, const Component& clone) {
        Path path;
        if (!Locate(original, from.get(), path)) {
            to = from;  // none, or shared
            return;
        }
        if (Component* c = Resolve(path, clone)) {
            to = Ref<T>(dynamic_cast<T*>(c));
            return;
        }
        to.reset();
        pending_.push_back({std::move(path), [&to](Component* c) { to = Ref<T>(dynamic_cast<T*>(c)); }});
    }

    void ResolvePending(const Component& clone);

private:
    struct Path {
        std::vector<int> siblings;  // from the owner's object down
        int component = -1;         // index on the target's object
        const std::type_info* type = nullptr;
    };
    // False when there is no target or it is not on or below the original's object.
    static bool Locate(const Component& original, const Component* target, Path& out);
    static Component* Resolve(const Path& path, const Component& clone);

    struct Pending {
        Path path;
        std::function<void(Component*)> assign;
    };
    std::vector<Pending> pending_;
};

}  // namespace engine::detail
