#include "core/util/UGUIClickableMask.h"

#include "engine/object/GameObject.h"
#include "engine/ui/controls/Button.h"
#include "core/util/WidgetStyle.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "ui/windows/MXRWindow.h"

// A dark veil over the whole parent that takes every tap behind a window.
void UGUIClickableMask::RegisterTemplate() {
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        WidgetStyle::Stretch(root);
        engine::Image& veil = root.AddComponent<engine::Image>();
        veil.SetColor(WidgetStyle::Hex(0x0A1024, 0.62f));
        auto& tap = root.AddComponent<engine::Button>();
        tap.SetTargetGraphic(&veil);
        tap.SetTransition(engine::Selectable::Transition::None);
        root.AddComponent<UGUIClickableMask>();
    });
}

void UGUIClickableMask::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    if (!button) return;
    engine::Ref<UGUIClickableMask> self(this);
    button->onClick().AddListener([self] {
        if (self) self->OnButtonClick();
    });
}

void UGUIClickableMask::OnButtonClick() {
    if (!OnClickAction) return;
    OnClickAction();
    Close();
}

void UGUIClickableMask::Close() {
    // The mask sits inside its window; a mask used on its own closes itself.
    MXRWindow* window = GetComponentInParent<MXRWindow>(true);
    MXRWindow::CloseWindow(window ? &window->gameObject() : &gameObject());
}
