/*
 * Resets the cipher state of the preferences, then makes PrefsSerializationManager known by type
 * name and as a template that adds it to a root object. The loader gets the same path constant, so
 * its entry matches the registered template.
 */
#include "core/persistence/RegisterPersistence.h"

#include "core/app/KVManagerLoader.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"

void RegisterPersistence() {
    // Enciphering is on at every start until the app start settles it.
    CPlayerPrefs::ResetStatics();
    PrefsSerializationManager::Register();
    engine::Templates::Register(PrefsSerializationManager::kTemplatePath,
                                [](engine::GameObject& root) { root.AddComponent<PrefsSerializationManager>(); });
    KVManagerLoader::AddManagerTemplate(PrefsSerializationManager::kTemplatePath);
}
