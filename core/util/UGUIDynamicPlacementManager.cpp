/*
 * Keeps one live placement point for each location and parents freshly made UI under it. Points
 * join the map in Start and leave it in OnDestroy, so a location can be used only once its point
 * has started. PlaceGameObject makes the instance and hands it to Place, which either parents it
 * or destroys it.
 */
#include "core/util/UGUIDynamicPlacementManager.h"

#include "engine/resources/Templates.h"

const char* DynamicPlacementLocationName(DynamicPlacementLocation loc) {
    switch (loc) {
        case DynamicPlacementLocation::none: return "none";
        case DynamicPlacementLocation::bottomCenter: return "bottomCenter";
    }
    return "none";
}

void DynamicPlacementPoint::PlaceObject(engine::GameObject& obj) {
    // With false the local values are kept instead of the world pose; the next three lines then
    // overwrite whatever scale, position and rotation the template carried.
    obj.transform().SetParent(&transform(), false);
    obj.transform().SetLocalScale({1, 1, 1});
    obj.transform().SetLocalPosition({0, 0, 0});
    obj.transform().SetLocalRotation(engine::Quaternion::identity());
    // Activation comes last, so an object that arrives inactive is enabled already in its final
    // place.
    obj.SetActive(true);
}

void DynamicPlacementPoint::Start() {
    if (auto* manager = UGUIDynamicPlacementManager::Instance()) manager->TryToAddPlacementPoint(*this, myLocation);
}

void DynamicPlacementPoint::OnDestroy() {
    // Goes by the stored reference: a point that outlives the manager has nothing to leave.
    if (auto* manager = UGUIDynamicPlacementManager::_Instance.get()) manager->RemovePlacementPoint(*this, myLocation);
}

void UGUIDynamicPlacementManager::Awake() {
    MonoSingleton::Awake();
    // The base Awake can leave this object marked for destruction; it then sets up nothing more.
    if (gameObject().markedForDestroy()) return;
    if (!prefabsFromFolder) prefabsFromFolder = GetComponent<PrefabsFromFolder>();
}

void UGUIDynamicPlacementManager::TryToAddPlacementPoint(DynamicPlacementPoint& point, DynamicPlacementLocation loc) {
    auto it = placementPoints.find(loc);
    // An entry with an empty reference counts as free and is overwritten below. A live one keeps
    // its place, so the first point to start wins.
    if (it != placementPoints.end() && it->second) {
        engine::Log::Error(std::string("Duplicate placement points with position of ") +
                           DynamicPlacementLocationName(loc));
        return;
    }
    placementPoints[loc] = &point;
}

void UGUIDynamicPlacementManager::RemovePlacementPoint(DynamicPlacementPoint& point, DynamicPlacementLocation loc) {
    // Only the registered point unregisters its location: a rejected duplicate
    // going away must not take the kept point's place with it.
    auto it = placementPoints.find(loc);
    if (it != placementPoints.end() && (it->second.get() == &point || !it->second))
        placementPoints.erase(it);
    else
        engine::Log::Error(std::string("Trying to remove a duplicate ") + DynamicPlacementLocationName(loc) +
                           " placement point");
}

bool UGUIDynamicPlacementManager::Place(engine::GameObject& made, DynamicPlacementLocation loc) {
    if (loc == DynamicPlacementLocation::none) {
        // Here true keeps the world pose, and the active state isn't touched, unlike in
        // PlaceObject.
        made.transform().SetParent(nullptr, true);
        return true;
    }
    auto it = placementPoints.find(loc);
    if (it != placementPoints.end() && it->second) {
        it->second->PlaceObject(made);
        return true;
    }
    engine::Log::Error(std::string("No placement point found/set at ") + DynamicPlacementLocationName(loc) +
                       " Destroying prefab");
    // The instance already exists by now, so a failed placement must destroy it or it would stay
    // in the scene unplaced. The false result makes PlaceGameObject return null.
    engine::Destroy(&made);
    return false;
}

void UGUIDynamicPlacementManager::Register() {
    engine::TypeRegistry::Register<UGUIDynamicPlacementManager>("UGUIDynamicPlacementManager");
    engine::TypeRegistry::Register<DynamicPlacementPoint>("DynamicPlacementPoint");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        auto& folder = root.AddComponent<PrefabsFromFolder>();
        folder.folder = kTemplateFolder;
        // No template is instantiated up front; PlaceGameObject asks for them one at a time by
        // type.
        folder.instantiateAllOnAwake = false;
        folder.disableByDefault = false;
        root.AddComponent<UGUIDynamicPlacementManager>().prefabsFromFolder = &folder;
    });
}

void UGUIDynamicPlacementManager::BuildSceneContent() {
    // A manager that already exists is kept, so a second call adds nothing.
    if (!_Instance) engine::Templates::Instantiate(kTemplatePath);
}
