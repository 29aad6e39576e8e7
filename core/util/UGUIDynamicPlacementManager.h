#pragma once
// Places template-made UI (tooltips, first-use hints) at named placement
// points. Templates are looked up by their exact type name in the manager's
// template folder.
#include <map>
#include <string>

#include "core/app/PrefabsFromFolder.h"
#include "core/app/Singletons.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"

enum class DynamicPlacementLocation { none = 0, bottomCenter = 1 };

const char* DynamicPlacementLocationName(DynamicPlacementLocation loc);

// A spot in the scene where placed UI goes; registers itself with the manager.
class DynamicPlacementPoint : public engine::Behaviour {
public:
    DynamicPlacementLocation myLocation = DynamicPlacementLocation::none;
    // Parents the object here with an identity local transform and activates it.
    void PlaceObject(engine::GameObject& obj);

protected:
    void Start() override;
    void OnDestroy() override;
};

class UGUIDynamicPlacementManager : public MonoSingleton<UGUIDynamicPlacementManager> {
public:
    static constexpr const char* kTemplateFolder = "Prefabs/DynamicPlacement";
    static constexpr const char* kTemplatePath = "Prefabs/Managers/UGUIDynamicPlacementManager";

    engine::Ref<PrefabsFromFolder> prefabsFromFolder;
    std::map<DynamicPlacementLocation, engine::Ref<DynamicPlacementPoint>> placementPoints;

    void TryToAddPlacementPoint(DynamicPlacementPoint& point, DynamicPlacementLocation loc);
    void RemovePlacementPoint(DynamicPlacementPoint& point, DynamicPlacementLocation loc);

    // A fresh instance of the template named after T, placed at `loc` (the
    // scene root for `none`); null when there is no template or no point.
    template <class T>
    T* PlaceGameObject(DynamicPlacementLocation loc) {
        T* made = prefabsFromFolder ? prefabsFromFolder->LoadStrictlyTypeNamedPrefab<T>(true) : nullptr;
        if (!made) {
            engine::Log::Error("Prefab " + engine::TypeRegistry::ClassNameOf(typeid(T)) + " not found!");
            return nullptr;
        }
        return Place(made->gameObject(), loc) ? made : nullptr;
    }

    static void Register();
    // The manager object with its template folder.
    static void BuildSceneContent();

protected:
    void Awake() override;

private:
    bool Place(engine::GameObject& made, DynamicPlacementLocation loc);
};
