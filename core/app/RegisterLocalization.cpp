/*
 * Clears Localization's class-wide state, then registers its type, its manager template and the
 * text components that show localised strings.
 */
#include "core/app/RegisterLocalization.h"

#include "core/app/KVManagerLoader.h"
#include "core/app/Localization.h"
#include "core/app/UGUILocalizeComponent.h"
#include "core/app/UGUILocalizeTMP.h"
#include "core/app/UGUILocalizeText.h"
#include "engine/object/TypeRegistry.h"

void RegisterLocalization() {
    Localization::ResetStatics();
    Localization::Register();
    // Has to run after RegisterManagerLoading, which empties the loader's template list and would
    // drop this path.
    KVManagerLoader::AddManagerTemplate(Localization::kTemplatePath);
    UGUILocalizeComponent::Register();
    engine::TypeRegistry::RegisterName<UGUILocalizeComponent>("UGUILocalizeComponent");
    engine::TypeRegistry::Register<UGUILocalizeText>("UGUILocalizeText");
    engine::TypeRegistry::Register<UGUILocalizeTMP>("UGUILocalizeTMP");
}
