/*
 * Fills a container object with instances of templates, either a whole folder at once or one
 * template on request. Whole-folder loads run from Start, Init or LoadAll and filter by tag;
 * single loads resolve a path, then pass through InstantiateFitted, which places the copy under
 * the container and fits it with OnLoadedAsset. The theme fields decide the folder for LoadAll and
 * LoadFrom, so CheckThemeType has to run before those paths are built. The theme message updates
 * these fields but leaves existing instances alone.
 */
#include "core/app/PrefabsFromFolder.h"

#include <algorithm>

#include "core/app/NotificationCenter.h"
#include "core/app/PrefabLoader.h"
#include "core/util/D.h"
#include "engine/base/Log.h"
#include "engine/resources/Templates.h"
#include "ui/themes/KVResources.h"
#include "ui/themes/ThemesHandler.h"

namespace {
constexpr const char* kThemeChanged = "Notification_OnThemeChanged";
}

void PrefabsFromFolder::Register() {
    engine::TypeRegistry::Register<PrefabsFromFolder>("PrefabsFromFolder");
    // Awake subscribes with the message name alone; this entry supplies the method that a post of
    // that name runs.
    NotificationCenter::RegisterHandler<PrefabsFromFolder>(kThemeChanged,
                                                           &PrefabsFromFolder::Notification_OnThemeChanged);
}

void PrefabsFromFolder::Awake() {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, kThemeChanged);
}

void PrefabsFromFolder::OnDestroy() {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, kThemeChanged);
}

void PrefabsFromFolder::Start() {
    CheckThemeType();
    // If Init ran earlier, the flag is already set and the folder is not loaded a second time.
    if (instantiateAllOnAwake && !initalized) LoadAll();
    initalized = true;
}

void PrefabsFromFolder::Init() {
    CheckThemeType();
    if (!initalized) LoadAll();
    initalized = true;
}

void PrefabsFromFolder::CheckThemeType() {
    Themes current = Themes::None;
    // Uses the same test as PrefabLoader but stores the answer per container. When it is false,
    // themeType keeps its former value.
    themed = PrefabLoader::ThemesActive(current);
    if (themed) {
        themeType = current;
        gc_type_to_string = std::string(ThemeName(current));
    }
}

void PrefabsFromFolder::Notification_OnThemeChanged(const Notification& /*notification*/) {
    if (ThemesHandler* handler = ThemesHandler::Instance()) themeType = handler->CurrentThemeType();
    // A change to None switches theming off here, while a change to a real theme does not switch
    // it on: that waits for the next CheckThemeType, which LoadAll runs itself.
    if (themeType == Themes::None) themed = false;
}

void PrefabsFromFolder::LoadAll() {
    CheckThemeType();
    // With folder "ui" this gives "ui/" unthemed, or "ui/" plus the theme name and a slash when
    // themed. There is no Skeuomorphic backup for a whole-folder load.
    const std::string path = themed ? folder + "/" + std::string(ThemeName(themeType)) + "/" : folder + "/";
    for (engine::GameObject* prefab : KVResources::LoadAll(path)) {
        if (!ShouldLoadAsset(prefab)) continue;
        if (instantiateAsChild) {
            // A child with the template's name counts as loaded, so calling LoadAll again adds no
            // second copy. This relies on OnLoadedAsset giving each instance the template's exact
            // name. The other branch makes no such check.
            if (transform().Find(prefab->name())) continue;  // direct children only: no "/" in a template name
            if (engine::GameObject* made = InstantiateToParent(transform(), *prefab)) OnLoadedAsset(*made, *prefab, true);
        } else {
            engine::Instantiate(prefab);
        }
    }
}

bool PrefabsFromFolder::ShouldLoadAsset(const engine::GameObject* prefab) const {
    if (!prefab) return false;
    // With an empty tagFilter nothing is listed, so Include rejects every template and Exclude
    // accepts each one that is not null.
    const bool listed = std::find(tagFilter.begin(), tagFilter.end(), prefab->tag()) != tagFilter.end();
    switch (tagFilterMode) {
        case FilterMode::Include: return listed;
        case FilterMode::Exclude: return !listed;
        default: return true;
    }
}

// In LoadAll the reset values and the layer set here are provisional: OnLoadedAsset then replaces
// them with the template's transform and the layer of the container's parent.
engine::GameObject* PrefabsFromFolder::InstantiateToParent(engine::Transform& parent, const engine::GameObject& prefab) {
    // Both ways attach under the parent with a reset local transform.
    engine::GameObject* made = engine::Instantiate(&prefab, &parent, false);
    if (!made) return nullptr;
    engine::Transform& t = made->transform();
    t.SetLocalPosition(engine::Vector3::zero());
    t.SetLocalRotation(engine::Quaternion::identity());
    t.SetLocalScale(engine::Vector3::one());
    made->SetLayer(parent.gameObject().layer());
    return made;
}

void PrefabsFromFolder::OnLoadedAsset(engine::GameObject& instance, const engine::GameObject& prefab, bool setLayer) {
    engine::Transform& t = instance.transform();
    t.SetLocalPosition(prefab.transform().localPosition());
    t.SetLocalRotation(prefab.transform().localRotation());
    t.SetLocalScale(prefab.transform().localScale());
    if (setLayer) {
        engine::GameObject* parent = gameObject().parent();
        instance.SetLayer(parent ? parent->layer() : gameObject().layer());
    }
    instance.SetName(prefab.name());
}

engine::GameObject* PrefabsFromFolder::LoadFrom(const std::string& base, const std::string& name, std::string& path) {
    path = themed ? base + "/" + std::string(ThemeName(themeType)) + "/" + name : base + "/" + name;
    engine::GameObject* prefab = KVResources::Load(path, "", true);
    if (!prefab) engine::Log::Warning("PrefabsFromFolder: could not find " + path);
    // Only a themed lookup gets the backup, and unlike in PrefabLoader the backup keeps the same
    // base folder. The caller sees the last path tried through the reference.
    if (!prefab && themed && themeType != Themes::Skeuomorphic) {
        path = base + "/" + std::string(ThemeName(Themes::Skeuomorphic)) + "/" + name;
        engine::Log::Info("PrefabsFromFolder: trying the backup " + path);
        prefab = KVResources::Load(path, "", true);
    }
    return prefab;
}

engine::GameObject* PrefabsFromFolder::InstantiateTypeNamed(const std::string& typeName) {
    std::string path;
    engine::GameObject* prefab = LoadFrom(folder, typeName, path);
    // Each sub-folder is a complete base path, not one appended to folder. A base is tried with
    // its backup before the next one, so a Skeuomorphic template in folder wins over a themed one
    // in allowedSubFolders.
    for (size_t i = 0; !prefab && i < allowedSubFolders.size(); ++i) prefab = LoadFrom(allowedSubFolders[i], typeName, path);
    if (!prefab) {
        engine::Log::Error("PrefabsFromFolder: no template at " + path);
        return nullptr;
    }
    // The active state is set on the template before the copy is made, and it remains on that
    // template object afterwards.
    prefab->SetActive(!disableByDefault);
    return InstantiateFitted(*prefab);
}

engine::GameObject* PrefabsFromFolder::InstantiateFitted(const engine::GameObject& prefab) {
    engine::GameObject* made = engine::Instantiate(&prefab, &transform(), false);
    if (made) OnLoadedAsset(*made, prefab, true);
    return made;
}

engine::GameObject* PrefabsFromFolder::InstantiateLoosely(std::string_view prefabName) {
    const std::string name(prefabName);
    // An empty folder must not produce a leading slash: name "Row" gives "Row", and folder "ui"
    // gives "ui/Row". The theme is not consulted on this route.
    const std::string path = folder.empty() ? name : folder + "/" + name;
    engine::GameObject* prefab = KVResources::Load(path, "", true);
    if (!prefab) {
        D::LogClientError("PrefabsFromFolder: no template " + path +
                              "; skipping the load (the object may exist under another window root)",
                          "default", this);
        return nullptr;
    }
    return InstantiateFitted(*prefab);
}

engine::Component* PrefabsFromFolder::FindStricklyTypeNamedPrefab(std::string_view prefabName) const {
    engine::Component* found = nullptr;
    // The search starts at the children, so a component of that type on the container itself is
    // not a match. The loop ends after the first child that yields one.
    for (int i = 0; i < transform().childCount() && !found; ++i)
        transform().GetChild(i)->gameObject().VisitInChildren(true, [&](engine::Component* c) {
            if (engine::TypeRegistry::Is(c, prefabName)) found = c;
            return found != nullptr;
        });
    return found;
}

engine::Component* PrefabsFromFolder::LoadStrictlyTypeNamedPrefab(std::string_view prefabName) {
    if (engine::Component* existing = FindStricklyTypeNamedPrefab(prefabName)) return existing;
    const std::string name(prefabName);
    const std::string path = folder.empty() ? name : folder + "/" + name;
    engine::GameObject* prefab = KVResources::Load(path, "", true);
    if (!prefab) {
        D::LogClientError("PrefabsFromFolder: no template " + path, "default", this);
        return nullptr;
    }
    // The instance stays under the container even if the component lookup then gives null, so a
    // null result does not prove that nothing was created.
    engine::GameObject* made = InstantiateFitted(*prefab);
    return made ? made->GetComponentByName(prefabName) : nullptr;
}
