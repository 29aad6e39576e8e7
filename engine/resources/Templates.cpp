/*
 * Keeps the registry of template builders and clones object trees. A path leads to a record in
 * byPath, and LoadTemplate builds that record once into a cached asset that later loads return.
 * Instantiate clones the asset, or a live object, in the staging scene: nodes with a template
 * origin are rebuilt by their builder and then patched by CopyStates, while others are copied by
 * CloneTree. Place then moves the finished clone to its parent or scene, so waking comes after the
 * state is complete.
 */
#include "engine/resources/Templates.h"

#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/object/CoreAccess.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateStore.h"
#include "engine/runtime/EngineImpl.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
using detail::CoreAccess;
Engine::Impl& E() { return Engine::Instance().impl(); }

// Object-level and component state of matching nodes, original -> clone.
void CopyStates(const GameObject& from, GameObject& to, bool root) {
    // CloneNode has already set the root's name and active flag, so these are for the nodes below
    // it.
    if (!root) {
        CoreAccess::SetNameRaw(to, from.name());
        CoreAccess::SetActiveSelfRaw(to, from.activeSelf());
    }
    to.SetTag(from.tag());
    to.SetLayer(from.layer());
    const auto& fc = CoreAccess::Components(from);
    const auto& tc = CoreAccess::Components(to);
    if (fc.size() == tc.size()) {
        for (size_t i = 0; i < fc.size(); ++i) {
            // Equal counts don't prove equal types. The exact match also makes the static_cast to
            // Behaviour below valid.
            if (typeid(*fc[i]) != typeid(*tc[i])) continue;
            if (auto* fb = dynamic_cast<const Behaviour*>(fc[i].get()))
                CoreAccess::Enabled(*static_cast<Behaviour*>(tc[i].get())) = fb->enabled();
            detail::SafeCall(tc[i].get(), "CopyStateFrom", [&] { tc[i]->CopyStateFrom(*fc[i]); });
        }
    }
    auto& fk = CoreAccess::Children(const_cast<GameObject&>(from));
    auto& tk = CoreAccess::Children(to);
    if (fk.size() != tk.size()) return;
    for (size_t i = 0; i < fk.size(); ++i) CopyStates(*fk[i], *tk[i], false);
}

GameObject* CloneTree(const GameObject& src, GameObject* parent, Scene* staging);

// A node made through its template when it has one, else copied member by member.
GameObject* CloneNode(const GameObject& src, GameObject* parent, Scene* staging) {
    // Returns null when the build leaves no root.
    if (const auto& origin = src.templateOrigin()) {
        GameObject* made = E().templates.Build(origin, staging);
        if (!made) return nullptr;
        if (parent) {
            // Build leaves its result among the staging scene's roots, so a nested node must be
            // taken out of that list before the parent's child list can own it.
            auto owned = CoreAccess::Detach(made);
            CoreAccess::Children(*parent).push_back(std::move(owned));
            CoreAccess::SetParentRaw(*made, parent);
        }
        CoreAccess::SetNameRaw(*made, src.name());
        CoreAccess::SetActiveSelfRaw(*made, src.activeSelf());
        // Copied after the build, so the original's current values win over those the builder set.
        CopyStates(src, *made, true);
        return made;
    }
    return CloneTree(src, parent, staging);
}

GameObject* CloneTree(const GameObject& src, GameObject* parent, Scene* staging) {
    // A child belongs to its parent, so the staging scene is passed for a root alone.
    GameObject* n = CoreAccess::NewObject(src.name(), parent, parent ? nullptr : staging);
    CoreAccess::SetActiveSelfRaw(*n, src.activeSelf());
    n->SetTag(src.tag());
    n->SetLayer(src.layer());
    const auto& comps = CoreAccess::Components(src);
    for (size_t i = 0; i < comps.size(); ++i) {
        const Component& c = *comps[i];
        // The new object already has its Transform, which is filled in place instead of adding a
        // second one.
        if (i == 0 && typeid(c) == typeid(Transform)) {
            n->transform().CopyStateFrom(c);
            continue;
        }
        std::unique_ptr<Component> made = TypeRegistry::Create(c.TypeName());
        // A skipped component shifts the later ones down: Transform, A, B becomes Transform, B
        // when A can't be made. CounterpartIn copes with this by searching by type.
        if (!made || typeid(*made) != typeid(c)) {
            Log::Warning("Instantiate: component " + c.TypeName() + " on '" + src.name() +
                         "' is not registered and was not cloned");
            continue;
        }
        // Set before AddComponent, so the component is attached with its final enabled flag.
        if (auto* fb = dynamic_cast<const Behaviour*>(&c))
            CoreAccess::Enabled(*static_cast<Behaviour*>(made.get())) = fb->enabled();
        Component& added = n->AddComponent(std::move(made));
        detail::SafeCall(&added, "CopyStateFrom", [&] { added.CopyStateFrom(c); });
    }
    // Going through CloneNode lets a templated child inside a plain tree still run its own
    // builder.
    for (const auto& child : CoreAccess::Children(const_cast<GameObject&>(src))) CloneNode(*child, n, staging);
    return n;
}

// Moves a clone built in the staging scene to its place; the tree wakes here.
void Place(GameObject* clone, const GameObject* original, Transform* parent, bool worldPositionStays) {
    Transform& t = clone->transform();
    if (parent) {
        // The pose is read before SetParent, because waking the clone may run code that moves the
        // original.
        Vector3 wp = original->transform().position();
        Quaternion wr = original->transform().rotation();
        Vector3 ws = original->transform().lossyScale();
        t.SetParent(parent, false);
        if (worldPositionStays) {
            t.SetPosition(wp);
            t.SetRotation(wr);
            Vector3 ps = parent->lossyScale();
            // An axis where the parent's scale is 0 gets 0 instead of a division by zero. World
            // scale 2 under a parent scale of 4 gives a local scale of 0.5.
            auto d = [](float a, float b) { return b == 0 ? 0 : a / b; };
            t.SetLocalScale({d(ws.x, ps.x), d(ws.y, ps.y), d(ws.z, ps.z)});
        }
    } else {
        // At the root the original's world placement is kept.
        if (original->parent()) {
            t.SetLocalPosition(original->transform().position());
            t.SetLocalRotation(original->transform().rotation());
            t.SetLocalScale(original->transform().lossyScale());
        }
        CoreAccess::MoveRootToScene(clone, E().scenes.CreationTarget());
    }
}
}  // namespace

// Runs the builder on a fresh root in the given scene. The Ref makes the result null if the
// builder destroyed that root.
GameObject* detail::TemplateStore::Build(const std::shared_ptr<const TemplateRecord>& record, Scene* scene) {
    auto& scenes = E().scenes;
    scenes.PushTarget(scene);
    GameObject* root = CoreAccess::NewObject(record->name, nullptr, scene);
    root->SetTemplateOrigin(record);
    Ref<GameObject> ref(root);
    // Counted after the root is made, so entries from this index on were added while the builder
    // ran.
    size_t rootsBefore = CoreAccess::Roots(*scene).size();
    SafeCall(nullptr, ("building template " + record->path).c_str(), [&] { record->builder(*root); });
    // Popped before the strays are moved, so CreationTarget no longer names the scene being built.
    scenes.PopTarget();
    // Extra roots a builder made by mistake would be lost outside every scene.
    // Template assets the builder loaded (Resources::LoadTemplate) are not strays.
    auto& roots = CoreAccess::Roots(*scene);
    if (roots.size() > rootsBefore) {
        auto isAsset = [&](const GameObject* g) {
            for (const auto& [path, asset] : assets)
                if (asset.get() == g) return true;
            return false;
        };
        // Collected first, because moving a root changes the list being walked.
        std::vector<GameObject*> strays;
        for (size_t i = rootsBefore; i < roots.size(); ++i)
            if (!isAsset(roots[i].get())) strays.push_back(roots[i].get());
        for (GameObject* s : strays) {
            Log::Warning("Template " + record->path + " made an extra root object '" + s->name() +
                         "'; it goes to the active scene");
            CoreAccess::MoveRootToScene(s, scenes.CreationTarget());
        }
    }
    return ref.get();
}

// Objects built earlier hold the old record through their template origin, so cloning them still
// runs the old builder. Erasing the cached asset makes the next LoadTemplate use the new one.
void Templates::Register(std::string path, TemplateBuilder builder) {
    auto& store = E().templates;
    if (store.byPath.count(path)) Log::Warning("Template " + path + " registered again; the new builder wins");
    auto record = std::make_shared<detail::TemplateRecord>();
    record->path = path;
    record->name = NameOf(path);
    record->builder = std::move(builder);
    store.assets.erase(path);
    store.byPath.insert_or_assign(std::move(path), std::move(record));
}

bool Templates::Exists(std::string_view path) {
    auto& m = E().templates.byPath;
    return m.find(path) != m.end();
}

std::vector<std::string> Templates::List(std::string_view folder) {
    std::string prefix(folder);
    // The slash keeps "Prefabs" from matching "PrefabsOld/Box". An empty folder lists the whole
    // registry.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<std::string> out;
    for (auto& [path, rec] : E().templates.byPath)
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0) out.push_back(path);
    return out;  // the map keeps them sorted
}

// "Prefabs/Windows/Popup" gives "Popup", and a path without a slash is returned whole.
std::string Templates::NameOf(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The asset has a template origin too, so the first call for a path runs the builder twice: once
// for the asset and once for the clone.
GameObject* Templates::Instantiate(std::string_view path, Transform* parent, bool worldPositionStays) {
    GameObject* asset = Resources::LoadTemplate(path);
    return asset ? engine::Instantiate(asset, parent, worldPositionStays) : nullptr;
}

GameObject* Resources::LoadTemplate(std::string_view path) {
    auto& store = E().templates;
    auto it = store.byPath.find(path);
    if (it == store.byPath.end()) {
        Log::Error("Template '" + std::string(path) + "' is not registered");
        return nullptr;
    }
    // An entry whose asset has been destroyed tests false, and the asset is then built again.
    if (auto a = store.assets.find(path); a != store.assets.end() && a->second) return a->second.get();
    GameObject* asset = store.Build(it->second, E().scenes.assets.get());
    if (asset) store.assets.insert_or_assign(std::string(path), Ref<GameObject>(asset));
    return asset;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate: the object to clone is null");
        return nullptr;
    }
    Scene* staging = E().scenes.staging.get();
    GameObject* clone = CloneNode(*original, nullptr, staging);
    if (!clone) return nullptr;
    // Renamed before Place, so code that runs on waking sees the final name.
    CoreAccess::SetNameRaw(*clone, original->name() + "(Clone)");
    // Waking may destroy the clone, in which case the caller gets null.
    Ref<GameObject> ref(clone);
    Place(clone, original, parent, worldPositionStays);
    return ref.get();
}

// The given pose is in world space even under a parent. It is set after the tree was placed, so
// code run on waking sees the copied pose.
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* clone = Instantiate(original, parent, false);
    if (clone) {
        clone->transform().SetPosition(position);
        clone->transform().SetRotation(rotation);
    }
    return clone;
}

// Tries the same index first, then the first component of the same exact type. It looks at the
// clone's root object, not its children.
Component* detail::CounterpartIn(const Component* original, GameObject* clone) {
    const auto& comps = CoreAccess::Components(original->gameObject());
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == original) {
            Component* c = clone->GetComponentAt(static_cast<int>(i));
            if (c && typeid(*c) == typeid(*original)) return c;
            break;
        }
    for (const auto& c : CoreAccess::Components(*clone))
        if (typeid(*c) == typeid(*original)) return c.get();
    return nullptr;
}

}  // namespace engine
