/*
 * Makes the FOMO pack available at startup by registering its handler and spawner types, then a
 * manager template that carries the spawner, whose path is handed to the manager loader.
 */
#include "offers/fomo/FOMOPackEventFeature.h"

#include "core/app/KVManagerLoader.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"

void FOMOPackEventFeature::Register() {
    KVEventHandler::RegisterType<FOMOPackEventHandler>("FOMOPackEventHandler");
    engine::TypeRegistry::Register<FOMOPackEventFeature>("FOMOPackEventFeature");
    engine::Templates::Register(kManagerTemplate,
                                [](engine::GameObject& root) { root.AddComponent<FOMOPackEventFeature>(); });
    KVManagerLoader::AddManagerTemplate(kManagerTemplate);
}
