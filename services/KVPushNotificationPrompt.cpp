/*
 * Builds a two-button window and passes its answer to KVNotificationPromptManager. BuildTemplate
 * lays out the card and stores both buttons on the component it adds; Start later hooks its
 * listeners to those stored refs, so a button left unset there simply gets none. Both click
 * handlers end in CloseWindow, and only yes touches the manager first.
 */
#include "services/KVPushNotificationPrompt.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "services/HBNotificationPopup.h"
#include "services/KVNotificationPromptManager.h"

using WidgetStyle::Hex;

void KVPushNotificationPrompt::Start() {
    // Each listener captures this Ref and tests it at click time, so a click does nothing once the
    // Ref is empty.
    engine::Ref<KVPushNotificationPrompt> self(this);
    if (yesButton)
        yesButton->onClick().AddListener([self] {
            if (self) self->OnClickYes();
        });
    if (noThanksButton)
        noThanksButton->onClick().AddListener([self] {
            if (self) self->OnClickNoThanks();
        });
    // Recorded as the window starts, before any answer, so closing it by either button makes no
    // difference to the seen mark.
    if (KVNotificationPromptManager* manager = KVNotificationPromptManager::Instance()) manager->SetPromptSeen();
}

void KVPushNotificationPrompt::OnClickYes() {
    // Without a manager the yes answer changes nothing, but the window still closes.
    if (KVNotificationPromptManager* manager = KVNotificationPromptManager::Instance())
        manager->SetNotifVisibility(true);
    CloseWindow();
}

void KVPushNotificationPrompt::OnClickNoThanks() { CloseWindow(); }

void KVPushNotificationPrompt::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {860, 900}, {0, 0}, "NOTIFICATIONS", Hex(0x2E8BD8), 700);
    auto& prompt = root.AddComponent<KVPushNotificationPrompt>();

    auto* bell = engine::GameObject::Create<engine::RectTransform>("Bell", &panel);
    // Anchored to the panel's top centre, so a negative y goes down: the bell's centre is 270
    // below the edge and its 200-high box spans 170 to 370, clear of the message box at 420 to
    // 580.
    WidgetStyle::Place(*bell, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -270}, {200, 200});
    engine::Image& picture = WidgetStyle::ShapeImage(*bell, HBNotificationPopup::kBellPicture, engine::Color::white());
    picture.SetRaycastTarget(false);
    picture.SetPreserveAspect(true);

    auto* line = engine::GameObject::Create<engine::RectTransform>("Message", &panel);
    WidgetStyle::Place(*line, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -500}, {740, 160});
    WidgetStyle::Label(*line, "MessageText", "Turn on notifications so you never miss a bonus.", 46, Hex(0x2A1F5C));

    prompt.yesButton = &WidgetStyle::PopupButton(panel, "YesButton", "Label", "YES", 250, {480, 140}, 60);
    engine::Button& no = WidgetStyle::PopupButton(panel, "NoThanksButton", "Label", "NO THANKS", 100, {420, 110}, 44);
    if (auto* face = no.gameObject().GetComponent<engine::Image>()) face->SetColor(Hex(0x9A93B8));
    prompt.noThanksButton = &no;
}
