/*
 * Leads the player to allow notifications, by the system's request or through the settings, and
 * closes once they are allowed. BuildTemplate lays out the card and stores its two buttons,
 * OnEnable connects them, and each resume checks the setting.
 */
#include "services/HBNotificationPopup.h"

#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "services/LocalNotificationsPlugin.h"

using WidgetStyle::Hex;

void HBNotificationPopup::OnEnable() {
    MXRWindow::OnEnable();
    // The listeners hold this reference and test it before use, so a click after the popup is gone
    // does nothing.
    engine::Ref<HBNotificationPopup> self(this);
    if (closeButton) {
        // OnEnable can run more than once; without the removal each run would add a listener, and
        // one click would act several times. Listeners added elsewhere are removed too.
        closeButton->onClick().RemoveAllListeners();
        closeButton->onClick().AddListener([self] {
            if (self) self->CloseWindow();
        });
    }
    if (continueButton) {
        continueButton->onClick().RemoveAllListeners();
        continueButton->onClick().AddListener([self] {
            if (self) self->OnContinuePressed();
        });
    }
}

void HBNotificationPopup::OnContinuePressed() {
    // The first time the access request is made; once it has been made, Continue opens the device
    // settings instead. Neither way closes the popup.
    if (LocalNotificationsPlugin::PermissionRequested())
        LocalNotificationsPlugin::OpenDeviceSettings();
    else
        LocalNotificationsPlugin::RequestNotificationAccess();
}

void HBNotificationPopup::OnApplicationPause(bool pause) {
    // Checked on every resume, whether or not Continue was pressed.
    if (!pause && LocalNotificationsPlugin::NativeAreNotificationsEnabled()) CloseWindow();
}

void HBNotificationPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel =
        WidgetStyle::PopupCard(root, {860, 980}, {0, 0}, "TURN ON NOTIFICATIONS", Hex(0xF2A93B), 780, 54);
    auto& popup = root.AddComponent<HBNotificationPopup>();

    auto* badge = engine::GameObject::Create<engine::RectTransform>("Badge", &panel);
    WidgetStyle::Place(*badge, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -300}, {280, 280});
    WidgetStyle::ShapeImage(*badge, "shape/circle", Hex(0xFFF1C9)).SetRaycastTarget(false);
    auto* bell = engine::GameObject::Create<engine::RectTransform>("Bell", badge);
    // The bell is a child of the badge: 200 within 280 leaves a rim of 40 on each side.
    WidgetStyle::Place(*bell, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    engine::Image& picture = WidgetStyle::ShapeImage(*bell, kBellPicture, engine::Color::white());
    picture.SetRaycastTarget(false);
    picture.SetPreserveAspect(true);

    auto* line = engine::GameObject::Create<engine::RectTransform>("Message", &panel);
    WidgetStyle::Place(*line, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -600}, {740, 200});
    engine::Text& message = WidgetStyle::Label(
        *line, "MessageText", "We'll tell you when your free extra life, daily bonus and new events are ready.", 46,
        Hex(0x2A1F5C));
    message.SetResizeTextMinSize(30);

    // Only the references are set here; the clicks are connected in OnEnable.
    popup.continueButton = &WidgetStyle::PopupButton(panel, "ContinueButton", "Label",
                                                     Localization::Localize("continue_upper", "CONTINUE"), 140,
                                                     {520, 150}, 64);
    popup.closeButton = &WidgetStyle::PopupCloseButton(panel);
}
