/*
 * Builds the help popup and answers its buttons. Register ties the component and its template path
 * to BuildTemplate, which creates the widgets and stores pointers to those the popup uses later.
 * Awake connects the how-to-play and privacy buttons to their handlers, OnEnable writes the
 * version and support id, and the handlers open a further popup or the policy's address.
 */
#include "core/app/KVHelpMenuPopup.h"

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/GameConfig.h"
#include "core/app/KVHowToPlayPopup.h"
#include "core/persistence/Player.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "services/DeviceIdPlugin.h"
#include "services/SharePlugin.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/KVMessagePopup.h"

void KVHelpMenuPopup::Register() {
    engine::TypeRegistry::Register<KVHelpMenuPopup>("KVHelpMenuPopup");
    engine::Templates::Register(kTemplatePath, &KVHelpMenuPopup::BuildTemplate);
}

// Returns an empty string while there is no configuration to read.
std::string KVHelpMenuPopup::url_privacy() {
    AppConfigs* configs = App::Configuration();
    return configs && configs->gameConfig ? configs->gameConfig->privacyPolicyUrl : std::string();
}

void KVHelpMenuPopup::Awake() {
    MXRWindow::Awake();
    // The handlers test this reference before each call, so a click that outlives the popup does
    // nothing.
    engine::Ref<KVHelpMenuPopup> self(this);
    if (howToPlayButton)
        howToPlayButton->onClick().AddListener([self] {
            if (self) self->OnClickHowToPlay();
        });
    if (privacyButton)
        privacyButton->OnConnectionClick = [self](bool connected) {
            if (self) self->OnClick_Privacy(connected);
        };
}

void KVHelpMenuPopup::OnEnable() {
    MXRWindow::OnEnable();
    // Written on each enable because the template leaves both values empty.
    if (versionText) versionText->SetText(DeviceIdPlugin::GetClientVersion());
    if (supportIDText)
        if (::Player* player = App::Player()) supportIDText->SetText(player->support);
}

void KVHelpMenuPopup::OnClickHowToPlay() {
    if (JNXWindowQueueController* queues = JNXWindowQueueController::Instance())
        queues->ShowPopupOnTop<KVHowToPlayPopup>();
}

void KVHelpMenuPopup::OnClick_Privacy(bool connected) {
    // Off while the click is handled. Both branches must reach the last line, since an early
    // return would leave the button disabled.
    if (privacyButton) privacyButton->SetInteractable(false);
    if (connected) {
        harbrook::plugins::SharePlugin::OpenURL(url_privacy());
    } else if (JNXWindowQueueController* queues = JNXWindowQueueController::Instance()) {
        // The message is set up after it is shown, and only if a popup came back.
        if (auto* popup = queues->ShowPopupOnTop<KVMessagePopup>()) popup->SetupInternetRequired({[] { return true; }});
    }
    if (privacyButton) privacyButton->SetInteractable(true);
}

namespace {

using WidgetStyle::Hex;

const engine::Color kInk = Hex(0x2A1F5C);
const engine::Color kMuted = Hex(0x7A7299);

// A caption over its value, centred `y` below the card's top.
engine::Text& InfoLine(engine::GameObject& panel, const std::string& name, const std::string& caption, float y) {
    // The anchor is the card's top edge, where up is positive, hence -y. The box is 130 high, so y
    // = 590 covers 525 to 655 below the top.
    engine::GameObject& box = WidgetStyle::At(panel, name + "Box", {0.5f, 1}, {0, -y}, {660, 130});
    WidgetStyle::ShapeImage(box, "shape/rounded_panel/24", Hex(0xE9E3FA)).SetRaycastTarget(false);
    engine::GameObject& label = WidgetStyle::At(box, "Caption", {0.5f, 1}, {0, -34}, {600, 44});
    engine::Text& captionText = WidgetStyle::Label(label, "Text", caption, 32, kMuted);
    captionText.SetRaycastTarget(false);
    // The value is centred 42 above the bottom edge, 88 below the top. At 64 high it covers 56 to
    // 120, just under the caption's 12 to 56.
    engine::GameObject& value = WidgetStyle::At(box, name, {0.5f, 0}, {0, 42}, {600, 64});
    engine::Text& valueText = WidgetStyle::Label(value, "Text", "", 48, kInk);
    valueText.SetRaycastTarget(false);
    return valueText;
}

}  // namespace

void KVHelpMenuPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {860, 1020}, {0, 0}, "HELP", Hex(0x3FB56B), 560);
    auto& popup = root.AddComponent<KVHelpMenuPopup>();

    // How to play: a big pill with a "?" disc.
    engine::GameObject& howGo = WidgetStyle::At(panel, "HowToPlayButton", {0.5f, 1}, {0, -290}, {660, 130});
    engine::Image& face = WidgetStyle::PillImage(howGo, Hex(0x3C7BE0), 130);
    popup.howToPlayButton = &WidgetStyle::TintButton(howGo, face);
    WidgetStyle::Label(howGo, "Caption", "HOW TO PLAY", 52).SetRaycastTarget(false);

    // The privacy policy: a link, blue and underlined.
    engine::GameObject& privacyGo = WidgetStyle::At(panel, "PrivacyButton", {0.5f, 1}, {0, -430}, {560, 90});
    // Alpha 0 hides this image, yet it takes the clicks for the full 560 by 90 area; caption and
    // underline ignore them.
    auto& hit = WidgetStyle::ShapeImage(privacyGo, "shape/white", engine::Color(1, 1, 1, 0));
    hit.SetRaycastTarget(true);
    auto& privacy = privacyGo.AddComponent<UGUINetworkedButton>();
    privacy.SetTargetGraphic(&hit);
    engine::Text& link = WidgetStyle::Label(privacyGo, "Caption", "PRIVACY POLICY", 42, Hex(0x2F6FD6));
    link.SetRaycastTarget(false);
    // The 390 is fixed and does not follow the caption, so change it with the text or its size.
    engine::GameObject& underline = WidgetStyle::At(privacyGo, "Underline", {0.5f, 0}, {0, 16}, {390, 5});
    WidgetStyle::ShapeImage(underline, "shape/white", Hex(0x2F6FD6)).SetRaycastTarget(false);
    popup.privacyButton = &privacy;

    // At 590 and 750 the two 130-high boxes leave a gap of 30, from 655 to 685.
    popup.versionText = &InfoLine(panel, "VersionText", "VERSION", 590);
    popup.supportIDText = &InfoLine(panel, "SupportIDText", "SUPPORT ID", 750);

    engine::GameObject& note = WidgetStyle::At(panel, "Note", {0.5f, 0}, {0, 80}, {700, 70});
    WidgetStyle::Label(note, "Text", "Quote this id when you contact support.", 30, kMuted).SetRaycastTarget(false);

    engine::Button& close = WidgetStyle::PopupCloseButton(panel);
    engine::Ref<KVHelpMenuPopup> self(&popup);
    // Connected here, not in Awake, because this button is not stored on the popup.
    close.onClick().AddListener([self] {
        if (self) self->CloseWindow();
    });
}
