/*
 * Runs the button that leads to the subscription window and builds its templates. Enabling it
 * refreshes the Active or subscribe look and hooks up the click; onClickButton then branches on
 * location and, where it may go on, calls DoCLickSuccess to open the window with the ticket type
 * and a close action. That action brings the look up to date after the window closes. The purchase
 * entry point is shared through KVSubscriptionManager, so the order in which it is set matters for
 * what a purchase is recorded under.
 */
#include "store/subscriptions/KVSubscriptionButton.h"

#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "social/leagues/GuildTier.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesServerController.h"
#include "store/purchases/TrackerPurchasePoints.h"
#include "store/screens/GameStoreUI.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/KVSubscriptionPopup.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

using Location = KVSubscriptionButton::SubButtonLocation;
using Type = SubscriptionHandler::SubScriptionType;

namespace {

bool Golden(Type type) { return type == Type::GOLDEN_TICKET; }

}  // namespace

void KVSubscriptionButton::Start() {
    // The search includes inactive children, because Build leaves this group switched off until a
    // ticket is held.
    if (hasSubGroup)
        if (auto* text = hasSubGroup->GetComponentInChildren<engine::Text>(true))
            text->SetText(Localization::Localize("active_upper", "Active"));
}

// In a title without subscriptions the button switches itself off before it touches the entry
// point, its look or the click.
void KVSubscriptionButton::OnEnableStep() {
    if (!MetaGameBehavior::Current().supportsSubscriptions()) {
        gameObject().SetActive(false);
        return;
    }
    // A coin-store button records its entry point as soon as it appears; a leagues button does so
    // only when clicked, and an ordinary one leaves the value alone.
    if (location == Location::coinStore)
        KVSubscriptionManager::SetSubEntryPoint(Golden(subPackage) ? TrackerPurchasePoints::GT_Store
                                                                   : TrackerPurchasePoints::ST_Store);
    RefreshView();
    if (targetButton) {
        engine::Ref<KVSubscriptionButton> self(this);
        // The handler is assigned, not added, so enabling the button repeatedly still leaves one
        // handler.
        targetButton->OnConnectionClick = [self](bool connected) {
            if (self) self->onClickButton(connected);
        };
    }
}

// Any held ticket counts, not just subPackage: a golden button reads "Active" for a silver holder.
// A missing manager counts as no ticket held.
void KVSubscriptionButton::RefreshView() {
    KVSubscriptionManager* manager = KVSubscriptionManager::Instance();
    const bool held = manager && manager->hasAnySubscription();
    if (hasSubGroup) hasSubGroup->SetActive(held);
    if (noSubGroup) noSubGroup->SetActive(!held);
    if (costText) costText->SetText(Localization::Localize("free_trial_upper", "SUBSCRIBE NOW"));
}

// The location decides three things: whether a connection is needed first, which entry point is
// recorded and what happens when the window closes.
void KVSubscriptionButton::onClickButton(bool connected) {
    engine::Ref<KVSubscriptionButton> self(this);
    switch (location) {
        case Location::coinStore:
            // The window itself tells a player without a connection.
            KVSubscriptionManager::SetSubEntryPoint(Golden(subPackage) ? TrackerPurchasePoints::GT_Promo_Popup_Store
                                                                       : TrackerPurchasePoints::ST_Promo_Popup_Store);
            // The entry point now names the promo window, so the close action has to put the
            // store's own one back; OnStoreClosed does that.
            DoCLickSuccess([self] {
                if (self) self->OnStoreClosed();
            });
            return;
        case Location::leagues:
            if (!connected) {
                // Without a connection the leagues screens get their own error notice, and the
                // entry point stays unchanged because the return comes before it is set.
                if (auto* notify = MXR::Social::Leagues::LeaguesManager::NOTIFY_API())
                    notify->Notify(MXR::Social::Leagues::LeaguesNotifyType::OnError_Null_Response);
                return;
            }
            KVSubscriptionManager::SetSubEntryPoint(TrackerPurchasePoints::GT_Promo_Popup_Club);
            DoCLickSuccess([self] {
                if (self) self->RefreshView();
            });
            return;
        case Location::ordinary:
            if (!connected) {
                if (auto* flyout = MetaGameBehavior::Current().ShowUGUIFlyOut<KVMessagePopup>(false))
                    flyout->SetupMessage(
                        Localization::Localize("internet_required_upper", "INTERNET REQUIRED"),
                        Localization::Localize("connection_required_explanation",
                                               "Sorry, internet connection required.\n\nPlease make sure you are "
                                               "connected to the internet and try again!"),
                        {true, false}, {Localization::Localize("ok_upper", "OK")}, false, {[] { return true; }},
                        engine::Decimal::MinusOne, "credits", engine::TextAnchor::MiddleCenter, nullptr, false);
                return;
            }
            // The parent is hidden before the window opens, and no close action is passed, so this
            // button does not show it again.
            if (targetParentObject) targetParentObject->SetActive(false);
            DoCLickSuccess(nullptr);
            return;
    }
}

// Opens the window and then fills it in, so the window can rely on these two fields only after the
// show call has returned. If no window comes back, the close action is dropped without being run.
void KVSubscriptionButton::DoCLickSuccess(std::function<void()> closeAction) {
    auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVSubscriptionPopup>(false);
    if (!popup) return;
    popup->subPackage = subPackage;
    popup->onCloseAction = std::move(closeAction);
}

// Undoes the step from store to promo window: for a golden button the entry point goes from
// GT_Store to GT_Promo_Popup_Store on the click and back to GT_Store here. The store's packs are
// refreshed as well, since a purchase in the window can change what is on offer.
void KVSubscriptionButton::OnStoreClosed() {
    RefreshView();
    if (GameStoreUI* store = GameStoreUI::Instance()) store->RefreshPackItemDisplays();
    KVSubscriptionManager::SetSubEntryPoint(Golden(subPackage) ? TrackerPurchasePoints::GT_Store
                                                               : TrackerPurchasePoints::ST_Store);
}

// Goes through the networked button instead of calling onClickButton directly, because the
// connected flag comes from there.
void KVSubscriptionButton::ClickButton() {
    if (targetButton) targetButton->OnOtherButtonClick();
}

// ---- the template ----

KVSubscriptionButton& KVSubscriptionButton::Build(engine::GameObject& root, SubButtonLocation where,
                                                  KVSubscriptionButton& (*add)(engine::GameObject&)) {
    using WidgetStyle::Hex;
    constexpr float kHeight = 110;
    // The root may already have a rect, so one is added only when it is missing. Its placement is
    // overwritten in either case, and callers who want another size set it after Build.
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {420, kHeight});
    engine::Image& face = WidgetStyle::PillImage(root, Hex(0xE0A21C), kHeight);
    face.SetRaycastTarget(true);
    auto& networked = root.AddComponent<UGUINetworkedButton>();
    networked.SetTargetGraphic(&face);
    // A function passed as add must attach the component to this same root and return it; the
    // fields below are then filled in on whichever type it made.
    KVSubscriptionButton& button = add ? add(root) : root.AddComponent<KVSubscriptionButton>();
    button.location = where;
    button.targetButton = &networked;

    engine::GameObject& none = WidgetStyle::Child(root, "NoSubGroup");
    WidgetStyle::Stretch(none);
    engine::Text& cost = WidgetStyle::Label(none, "Cost", "SUBSCRIBE NOW", 44);
    cost.SetRaycastTarget(false);
    engine::GameObject& has = WidgetStyle::Child(root, "HasSubGroup");
    WidgetStyle::Stretch(has);
    WidgetStyle::PillImage(has, Hex(0x2FB45A), kHeight).SetRaycastTarget(false);
    WidgetStyle::Label(has, "Active", "Active", 44).SetRaycastTarget(false);
    // The held look starts hidden, which matches a player without a ticket until RefreshView
    // decides.
    has.SetActive(false);
    button.noSubGroup = &none;
    button.hasSubGroup = &has;
    button.costText = &cost;

    // Created last so that it covers both groups while shown. The networked button receives it as
    // its waiting display, and it stays hidden until then.
    engine::GameObject& waiting = WidgetStyle::Child(root, "Waiting");
    WidgetStyle::Stretch(waiting);
    WidgetStyle::PillImage(waiting, Hex(0xA06F0C), kHeight).SetRaycastTarget(false);
    WidgetStyle::Label(waiting, "Text", "...", 44);
    waiting.SetActive(false);
    networked.waitingDisplay = &waiting;
    return button;
}

void KVSubscriptionButton::BuildTemplate(engine::GameObject& root) { Build(root, SubButtonLocation::ordinary); }

void KVSubscriptionButton::Register() {
    engine::TypeRegistry::Register<KVSubscriptionButton>("KVSubscriptionButton");
    // All three templates share Build and differ only in location. The leagues one, for instance,
    // is found under "Prefabs/Store/KVSubscriptionButton_leagues", so a changed suffix must change
    // wherever the template is loaded.
    engine::Templates::Register(kTemplatePath, &KVSubscriptionButton::BuildTemplate);
    engine::Templates::Register(std::string(kTemplatePath) + "_leagues",
                                [](engine::GameObject& root) { Build(root, SubButtonLocation::leagues); });
    engine::Templates::Register(std::string(kTemplatePath) + "_coinStore",
                                [](engine::GameObject& root) { Build(root, SubButtonLocation::coinStore); });
}
