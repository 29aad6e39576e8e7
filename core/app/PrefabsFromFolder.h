#pragma once
// A container holding instances of the templates of one resource folder (themed
// sub-folder first when themes are on): windows, event list items, placed widgets.
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "ui/themes/Themes.h"

class Notification;

class PrefabsFromFolder : public engine::Behaviour {
public:
    enum class SetParentMethod { Way0 = 0, Way1 = 1 };
    enum class FilterMode { None = 0, Include = 10, Exclude = 20 };

    bool disableByDefault = true;
    bool themed = false;
    bool instantiateAllOnAwake = true;
    bool instantiateAsChild = true;
    Themes themeType = Themes::None;
    SetParentMethod parentingMethod = SetParentMethod::Way0;
    std::string folder;
    std::vector<std::string> allowedSubFolders;
    bool initalized = false;
    FilterMode tagFilterMode = FilterMode::None;
    std::vector<std::string> tagFilter;
    std::string gc_type_to_string;

    // The instance under this container whose template is named after T. Without
    // allowMultiple an existing direct child with a T is returned instead.
    template <class T>
    T* LoadStrictlyTypeNamedPrefab(bool allowMultiple = false) {
        CheckThemeType();
        if (!allowMultiple)
            for (int i = 0; i < transform().childCount(); ++i)
                if (T* existing = transform().GetChild(i)->gameObject().GetComponent<T>()) return existing;
        engine::GameObject* made = InstantiateTypeNamed(engine::TypeRegistry::ClassNameOf(typeid(T)));
        return made ? made->GetComponent<T>() : nullptr;
    }
    // The template folder + "/" + prefabName, instantiated under the container.
    template <class T>
    T* LoadLooselyNamedPrefab(std::string_view prefabName) {
        engine::GameObject* made = InstantiateLoosely(prefabName);
        return made ? made->GetComponent<T>() : nullptr;
    }
    // By registered type name: an existing component of that type below the
    // container, else a new instance of folder + "/" + prefabName.
    engine::Component* LoadStrictlyTypeNamedPrefab(std::string_view prefabName);
    // A component of the named type anywhere below the container, inactive objects too.
    engine::Component* FindStricklyTypeNamedPrefab(std::string_view prefabName) const;

    // Loads the folder once (as Start does, whatever instantiateAllOnAwake says).
    void Init();
    bool IsComplete() const { return initalized; }
    void LoadAll();
    void CheckThemeType();
    void Notification_OnThemeChanged(const Notification& notification);

    bool ShouldLoadAsset(const engine::GameObject* prefab) const;
    engine::GameObject* InstantiateToParent(engine::Transform& parent, const engine::GameObject& prefab);
    // Copies the template's local transform and name to the instance, and with
    // setLayer the layer of this container's parent (or of the container).
    void OnLoadedAsset(engine::GameObject& instance, const engine::GameObject& prefab, bool setLayer);

    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::GameObject* InstantiateTypeNamed(const std::string& typeName);
    engine::GameObject* InstantiateLoosely(std::string_view prefabName);
    engine::GameObject* InstantiateFitted(const engine::GameObject& prefab);
    // The template `name` below `base` (themed, then the Skeuomorphic backup);
    // `path` gets the last path tried.
    engine::GameObject* LoadFrom(const std::string& base, const std::string& name, std::string& path);
};
