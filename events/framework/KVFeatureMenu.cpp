#include "events/framework/KVFeatureMenu.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/popups/PlaceholderWindow.h"

void KVFeatureMenu::OnClickHome() {
    if (leavingHome_) return;
    leavingHome_ = true;
    std::function<void()> action = std::move(OnGotoHomeAction);
    OnGotoHomeAction = nullptr;
    OnNonHomeCloseAction = nullptr;
    engine::Ref<KVFeatureMenu> self(this);
    if (action) action();
    MetaGameBehavior::Current().OnClickHome();
    if (self && gameObject().activeSelf()) CloseWindow();
}

void KVFeatureMenu::OnClickClose() { CloseWindow(); }

void KVFeatureMenu::OnDisable() {
    // Destruction (a scene change) is no way back to the opener.
    const bool closed = closeWindowCalledBeforeDisable && !leavingHome_;
    std::function<void()> action = closed ? std::move(OnNonHomeCloseAction) : nullptr;
    OnNonHomeCloseAction = nullptr;
    MXRWindow::OnDisable();
    if (action) action();
}

void KVFeatureMenu::Register() {
    engine::TypeRegistry::Register<KVFeatureMenu>("KVFeatureMenu");
    PlaceholderWindow::RegisterTemplate(
        "KVFeatureMenu", "MENU", "Leave the quiz for the lobby,\nor close the menu to carry on.",
        [](engine::GameObject& root) -> MXRWindow& { return root.AddComponent<KVFeatureMenu>(); },
        [](engine::GameObject& root, PlaceholderWindow& layout) {
            auto* menu = root.GetComponent<KVFeatureMenu>();
            engine::Button& home = layout.AddButton("HomeButton", "HOME");
            menu->homeButton = &home;
            menu->closeButton = layout.closeButton;
            engine::Ref<KVFeatureMenu> self(menu);
            home.onClick().AddListener([self] {
                if (self) self->OnClickHome();
            });
        });
}
