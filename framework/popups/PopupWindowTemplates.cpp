/*
 * Registers two popup windows on the shared placeholder layout. Each registration passes the
 * texts, a maker from Own that adds the popup's component to a window's root, and a callback that
 * stores the layout's buttons in that component and then calls its Wire.
 */
#include "framework/popups/PopupWindowTemplates.h"

#include "core/app/KVUpdatePromptPopup.h"
#include "core/app/KVUserConsentPopup.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/ui/controls/Button.h"
#include "framework/popups/PlaceholderWindow.h"

namespace {

// The type name is registered at once, when the argument is evaluated; the returned maker adds the
// component only when it is called.
template <class T>
PlaceholderWindow::WindowMaker Own(const char* typeName) {
    engine::TypeRegistry::Register<T>(typeName);
    return [](engine::GameObject& root) -> MXRWindow& { return root.AddComponent<T>(); };
}

}  // namespace

void RegisterPopupWindowTemplates() {
    PlaceholderWindow::RegisterTemplate(
        "KVUpdatePromptPopup", "UPDATE AVAILABLE", "A new version of the game is ready.",
        Own<KVUpdatePromptPopup>("KVUpdatePromptPopup"), [](engine::GameObject& root, PlaceholderWindow& layout) {
            // Used without a null check, so the maker must already have added the component to
            // this same root.
            auto* popup = root.GetComponent<KVUpdatePromptPopup>();
            popup->update_button = &layout.AddButton("UpdateButton", "UPDATE");
            popup->close_button = layout.closeButton;
            popup->Wire();
        });
    PlaceholderWindow::RegisterTemplate(
        "KVUserConsentPopup", "YOUR PRIVACY",
        "Please read and accept our terms of service and privacy policy to continue.",
        Own<KVUserConsentPopup>("KVUserConsentPopup"), [](engine::GameObject& root, PlaceholderWindow& layout) {
            auto* popup = root.GetComponent<KVUserConsentPopup>();
            popup->Button_TermsOfService = &layout.AddButton("Button_TermsOfService", "TERMS");
            popup->Button_PrivacyPolicy = &layout.AddButton("Button_PrivacyPolicy", "PRIVACY");
            // Continue takes the close button's place: the popup only closes by accepting.
            engine::GameObject& close = layout.closeButton->gameObject();
            // Deactivated rather than destroyed, so layout.closeButton keeps pointing at an
            // existing button.
            close.SetActive(false);
            popup->Button_Continue = &layout.AddButton("Button_Continue", "CONTINUE");
            popup->Wire();
        });
}
