#include "titles/phrase/OMBLevelCompletePopup.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"

void OMBLevelCompletePopup::Register() {
    engine::TypeRegistry::Register<OMBLevelCompletePopup>("OMBLevelCompletePopup");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        WidgetStyle::PopupCard(root, {860, 700}, {0, 0}, "LEVEL COMPLETE", WidgetStyle::Hex(0x2A9D8F), 640);
        root.AddComponent<OMBLevelCompletePopup>();
    });
}

void OMBLevelCompletePopup::NextQuizButtonClicked() {
    auto next = onNextLevel;
    CloseWindow();
    if (next) next();
}
