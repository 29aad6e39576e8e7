/*
 * Builds a thank-you card in code and keeps its texts current. The template builder creates the
 * widgets and stores references to them on the popup, Awake wires the continue button, and
 * OnEnable rewrites the texts at each showing, so a language or economy change is picked up the
 * next time it opens.
 */
#include "services/KVFreeAdsControlPopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/economy/GameEcon.h"
#include "services/AdWindowWidgets.h"

void KVFreeAdsControlPopup::Register() {
    engine::TypeRegistry::Register<KVFreeAdsControlPopup>("KVFreeAdsControlPopup");
    engine::Templates::Register(kTemplatePath, &KVFreeAdsControlPopup::BuildTemplate);
}

void KVFreeAdsControlPopup::Awake() {
    MXRWindow::Awake();
    engine::Ref<KVFreeAdsControlPopup> self(this);
    if (continueButton)
        continueButton->onClick().AddListener([self] {
            // Hides the window's object without closing it, so a later activation goes through
            // OnEnable again and refreshes the level count.
            if (self) self->gameObject().SetActive(false);
        });
}

void KVFreeAdsControlPopup::OnEnable() {
    MXRWindow::OnEnable();
    const GameEcon* econ = App::getGameEcon();
    // Without a loaded economy the message falls back to 3, giving "the next 3 levels".
    const int levels = econ ? econ->postLevelAdsControl_duration : 3;
    if (title) title->SetText(Localization::Localize("thank_you_e_upper", "THANK YOU!"));
    if (description)
        description->SetText(engine::Format(
            Localization::Localize("free_ads_control_success_description",
                                   "Thank you for watching!\n\nAds are removed for the next {0} levels"),
            levels));
    if (continueText) continueText->SetText(Localization::Localize("continue_upper", "CONTINUE"));
}

void KVFreeAdsControlPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& card =
        WidgetStyle::PopupCard(root, {900, 760}, {0, 0}, "THANK YOU!", WidgetStyle::Hex(0x7B3FE4), 620);
    auto& popup = root.AddComponent<KVFreeAdsControlPopup>();
    // If the card has no such child, title stays unset, OnEnable skips it and the card keeps its
    // built-in heading.
    if (engine::Transform* t = card.transform().Find("Banner/Title")) popup.title = t->gameObject().GetComponent<engine::Text>();
    engine::GameObject& descGo = WidgetStyle::At(card, "description", {0.5f, 1}, {0, -370}, {780, 300});
    // Created empty because OnEnable supplies the text with the level count.
    popup.description = &AdWindowWidgets::Body(descGo, "", 48);
    engine::Button& next = WidgetStyle::PopupButton(card, "continueButton", "Text", "CONTINUE", 130, {560, 140}, 54);
    popup.continueButton = &next;
    popup.continueText = next.GetComponentInChildren<engine::Text>(true);
}
