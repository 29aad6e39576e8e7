/*
 * Binds each control class to the name it is looked up by.
 */
#include "engine/ui/controls/UiControls.h"

#include "engine/object/TypeRegistry.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/RecyclingListView.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"

namespace engine {

// The strings are the lookup keys, so renaming one breaks callers that ask for the old name. A new
// control type needs its own line here to be found by name.
void UiControls::RegisterTypes() {
    TypeRegistry::Register<Selectable>("Selectable");
    TypeRegistry::Register<Button>("Button");
    TypeRegistry::Register<Toggle>("Toggle");
    TypeRegistry::Register<ToggleGroup>("ToggleGroup");
    TypeRegistry::Register<Slider>("Slider");
    TypeRegistry::Register<ScrollRect>("ScrollRect");
    TypeRegistry::Register<RecyclingListView>("RecyclingListView");
    TypeRegistry::Register<InputField>("InputField");
}

}  // namespace engine
