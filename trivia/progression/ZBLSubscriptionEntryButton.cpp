/*
 * A lobby button is shown or hidden through its CanvasGroup according to the subscription
 * manager's ticket state, and a tap on it becomes either a connection notice or the subscription
 * window. BuildLobbyPiece creates the widgets and hands the networked button to the component.
 * OnEnable finds the group and hooks the tap, Start applies the first state, and UpdateLogic
 * repeats that check at the frame interval.
 */
#include "trivia/progression/ZBLSubscriptionEntryButton.h"

#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/text/Decimal.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/KVSubscriptionPopup.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

using WidgetStyle::Hex;

void ZBLSubscriptionEntryButton::Start() {
    FrameSkipper::Start();
    framesToSkip = 60;
    // The direct call applies the right state at once instead of after the first 60 frames.
    UpdateLogic();
}

void ZBLSubscriptionEntryButton::OnEnable() {
    FrameSkipper::OnEnable();
    engine::GameObject& go = gameObject();
    layoutElement = go.GetComponent<engine::LayoutElement>();
    // Both components are reused when the object already has them, so enabling it again does not
    // stack up duplicates.
    if (!layoutElement) layoutElement = &go.AddComponent<engine::LayoutElement>();
    cg = go.GetComponent<engine::CanvasGroup>();
    if (!cg) cg = &go.AddComponent<engine::CanvasGroup>();
    if (targetButton) {
        engine::Ref<ZBLSubscriptionEntryButton> self(this);
        targetButton->OnConnectionClick = [self](bool connected) {
            if (self) self->OnConnectionClick(connected);
        };
    }
}

void ZBLSubscriptionEntryButton::UpdateLogic() {
    // The group is null until OnEnable has fetched it.
    if (!cg) return;
    KVSubscriptionManager* manager = KVSubscriptionManager::Instance();
    const bool unlocked = manager && manager->goldenTicketUnlocked();
    // Hiding works through alpha and leaves the object active, so this check can go on running and
    // show the button again later. A missing manager counts as locked.
    cg->SetAlpha(unlocked ? 1.0f : 0.0f);
    cg->SetInteractable(unlocked);
}

void ZBLSubscriptionEntryButton::OnConnectionClick(bool connected) {
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (!connected) {
        if (auto* flyout = meta.ShowUGUIFlyOut<KVMessagePopup>(false))
            flyout->SetupMessage(Localization::Localize("internet_required_upper", "INTERNET REQUIRED"),
                                 Localization::Localize("connection_required_explanation",
                                                        "Sorry, internet connection required.\n\nPlease make sure you "
                                                        "are connected to the internet and try again!"),
                                 {true, false}, {Localization::Localize("ok_upper", "OK")}, false, {},
                                 engine::Decimal::MinusOne, "", engine::TextAnchor::MiddleCenter, nullptr, false);
        return;
    }
    // The entry point is set before the window is requested, so it is recorded even when no window
    // comes back.
    KVSubscriptionManager::SetSubEntryPoint(TrackerPurchasePoints::GT_button_lobby);
    if (auto* popup = meta.ShowUGUIMonolith<KVSubscriptionPopup>(false))
        popup->subPackage = SubscriptionHandler::SubScriptionType::GOLDEN_TICKET;
}

// ---- the lobby piece ----

void ZBLSubscriptionEntryButton::BuildLobbyPiece(engine::GameObject& root) {
    // The gear's left edge lies 40 + 140 = 180 in from the right. This piece has its pivot on its
    // right edge at 204, which leaves a gap of 24, and its centre is 40 + 70 = 110 below the top.
    constexpr engine::Vector2 kSize{150, 104};
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    // Left of the settings gear (140 wide, 40 in from the top-right corner),
    // level with its centre.
    WidgetStyle::Place(root, {1, 1}, {1, 1}, {1, 0.5f}, {-204, -110}, kSize);
    engine::Image& ticket = WidgetStyle::ShapeImage(root, kTicketArt, engine::Color::white());
    // The ticket image is the part that takes taps. The caption and the waiting panel above it
    // have raycasts turned off, so they do not block it.
    ticket.SetRaycastTarget(true);
    auto& button = root.AddComponent<UGUINetworkedButton>();
    button.SetTargetGraphic(&ticket);

    engine::GameObject& caption = WidgetStyle::At(root, "Caption", {0.5f, 0.5f}, {0, 0}, {110, 70});
    engine::Text& vip = WidgetStyle::Label(caption, "Text", "VIP", 46, Hex(0x6B3A00));
    vip.SetRaycastTarget(false);

    // While the connection is checked.
    engine::GameObject& waiting = WidgetStyle::Child(root, "Waiting");
    WidgetStyle::Stretch(waiting);
    WidgetStyle::ShapeImage(waiting, "shape/rounded_panel/24", Hex(0x1B1440, 0.6f)).SetRaycastTarget(false);
    WidgetStyle::Label(waiting, "Text", "...", 46).SetRaycastTarget(false);
    waiting.SetActive(false);
    button.waitingDisplay = &waiting;

    root.AddComponent<ZBLSubscriptionEntryButton>().targetButton = &button;
}

void ZBLSubscriptionEntryButton::Register() {
    engine::TypeRegistry::Register<ZBLSubscriptionEntryButton>("ZBLSubscriptionEntryButton");
}
