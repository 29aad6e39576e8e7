/*
 * Brings the manager-loading classes back to their starting state, then registers their type names
 * and the loader template that scenes instantiate. The clearing comes first because other
 * registration functions add their manager paths afterwards; running this one later would wipe
 * them.
 */
#include "core/app/RegisterManagerLoading.h"

#include "core/app/KVManagerLoader.h"
#include "core/app/PerGamePrefabLoadList.h"
#include "core/app/PersistentGameObject.h"
#include "core/app/PrefabLoader.h"
#include "core/app/PrefabsFromFolder.h"
#include "core/app/ResourceLoader.h"
#include "core/app/Singletons.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"

void RegisterManagerLoading() {
    // Runs the reset functions that singleton classes have handed to TrackStatics.
    SingletonStatics::ResetAll();
    KVManagerLoader::ResetStatics();
    KVManagerLoader::managerTemplates.clear();
    KVManagerLoader::titleManagers.clear();
    PersistentGameObject::ResetStatics();
    PrefabLoader::ResetStatics();

    engine::TypeRegistry::Register<KVManagerLoader>("KVManagerLoader");
    engine::TypeRegistry::Register<PersistentGameObject>("PersistentGameObject");
    engine::TypeRegistry::Register<PerGamePrefabLoadList>("PerGamePrefabLoadList");
    engine::TypeRegistry::Register<ResourceLoader>("ResourceLoader");
    PrefabsFromFolder::Register();

    // Every scene places this loader; it reads the manager list when it is built,
    // after all folders have added their managers.
    engine::Templates::Register(KVManagerLoader::kLoaderTemplate, [](engine::GameObject& root) {
        // This body runs when the template is built, not at registration, so paths added in
        // between are included.
        auto& loader = root.AddComponent<KVManagerLoader>();
        loader.managers = KVManagerLoader::LoadManagerTemplates();
        loader.managerPaths = KVManagerLoader::managerTemplates;
    });
}
