// The free-video window: one card with four panels (offer, low gems, sorry,
// thanks), each with its own banner, over the popups' veil; the coin and gem
// balances the reward counts into sit above the card.
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "services/KVRewardedVideoPopup.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "services/AdWindowWidgets.h"
#include "ui/widgets/UGUINetworkedButton.h"

using WidgetStyle::Hex;

namespace {

// These names serve both the images built here and the sprite fields of the derived popup, so
// picture and field start out equal.
constexpr const char* kCoinSprite = "shape/coin";
constexpr const char* kGemSprite = "shape/gem";
// Green marks the offer, red the sorry panel, and purple the thank-you and low-gems panels.
constexpr unsigned kGreen = 0x2E9E5B;
constexpr unsigned kSorryRed = 0xC2415B;
constexpr unsigned kPurple = 0x7B3FE4;

// One body builds both window variants. Popup must offer the fields of KVFreeHintPopup; whatever
// just the derived class has is set inside the constexpr branch near the end. The references
// stored on the popup are the ones its life-cycle methods use, so a widget not assigned here is
// skipped by their null checks.
template <class Popup>
Popup& Build(engine::GameObject& root) {
    engine::GameObject& card = WidgetStyle::PopupCard(root, {940, 1020}, {0, -40}, "", Hex(kGreen), 700);
    // The card brings a banner of its own, hidden here because the panels each add theirs in their
    // own colour and width.
    if (engine::Transform* banner = card.transform().Find("Banner")) banner->gameObject().SetActive(false);
    auto& popup = root.AddComponent<Popup>();
    // Turns on the fade of the thank-you text during the coin animation; the field is false by
    // default.
    popup.hideTextWhileCollecting = true;

    // ---- the offer ----
    engine::GameObject& start = AdWindowWidgets::Group(card, "group_start");
    popup.group_start = &start;
    engine::Text& banner = AdWindowWidgets::Banner(start, Localization::Localize("earn_free_coins_upper", "EARN FREE COINS"),
                                                   Hex(kGreen), 700);
    // Holds just the picture and the description. The watch and close buttons hang on the start
    // group itself, so hiding this prompt leaves them in place.
    engine::GameObject& prompt = AdWindowWidgets::Group(start, "regularPromptPopup");
    engine::GameObject& pictureGo = WidgetStyle::At(prompt, "FreeCurrencyImage", {0.5f, 1}, {0, -350}, {260, 260});
    engine::Image& picture = WidgetStyle::ShapeImage(pictureGo, kCoinSprite, engine::Color::white());
    // The picture is decoration and must not take touches.
    picture.SetRaycastTarget(false);
    picture.SetPreserveAspect(true);
    engine::GameObject& descGo = WidgetStyle::At(prompt, "desc_text", {0.5f, 1}, {0, -610}, {820, 170});
    // Left empty because SetUp writes the offer with the player's reward.
    engine::Text& desc = AdWindowWidgets::Body(descGo, "", 46);
    popup.desc_text = &desc;
    // The strike-out shares the description's space: a child over its whole rect.
    engine::GameObject& lineGo = WidgetStyle::Child(desc.gameObject(), "strikeoutLine");
    // The strike-out positions come from the description's character quads, so the line's rect has
    // to match the text's; a smaller or shifted rect would draw the line beside the amount.
    WidgetStyle::Stretch(lineGo);
    auto& line = lineGo.AddComponent<engine::LineGraphic>();
    line.SetColor(Hex(0xE2553F));
    line.SetThickness(7);
    line.SetRaycastTarget(false);
    // Starts off, and SetUp enables it for the bonus offer alone.
    line.SetEnabled(false);
    popup.strikeoutLine = &line;
    UGUINetworkedButton& watch = AdWindowWidgets::NetworkedButton(
        start, "Button_FreeHint", Localization::Localize("get_free_coins_upper", "GET FREE COINS"), 150, {600, 150}, 50);
    popup.Button_FreeHint = &watch;
    // The periodic update rewrites this label, either with the offer text or with the countdown to
    // the next video day.
    popup.freeCoinButtonText = watch.GetComponentInChildren<engine::Text>(true);
    popup.Button_Close_FreeHint = &WidgetStyle::PopupCloseButton(start);

    // ---- sorry ----
    engine::GameObject& sorry = AdWindowWidgets::Group(card, "group_sorry");
    popup.group_sorry = &sorry;
    // The wording here is a starting value. FillSorry replaces banner, message and button label
    // according to the cause, and needs all three references to do so.
    popup.sorry_banner_text = &AdWindowWidgets::Banner(
        sorry, Localization::Localize("incomplete_upper", "INCOMPLETE"), Hex(kSorryRed), 780);
    engine::GameObject& messageGo = WidgetStyle::At(sorry, "sorry_message", {0.5f, 1}, {0, -450}, {820, 420});
    popup.sorry_message = &AdWindowWidgets::Body(messageGo, "", 44);
    UGUINetworkedButton& another = AdWindowWidgets::NetworkedButton(
        sorry, "Button_WatchAnother", Localization::Localize("watch_another_upper", "WATCH ANOTHER"), 150, {600, 150},
        50);
    popup.Button_WatchAnother = &another;
    popup.sorry_button_text = another.GetComponentInChildren<engine::Text>(true);
    popup.Button_Close_Sorry = &WidgetStyle::PopupCloseButton(sorry);
    // Sorry and thanks start inactive so that the offer is the panel first seen. SetUp and
    // OnVideoResponse switch them from then on.
    sorry.SetActive(false);

    // ---- thanks ----
    engine::GameObject& success = AdWindowWidgets::Group(card, "group_success");
    popup.group_success = &success;
    // No reference is kept, as this banner's text stays the same for each reward.
    AdWindowWidgets::Banner(success, Localization::Localize("free_reward_upper", "FREE REWARD"), Hex(kPurple), 700);
    engine::GameObject& thanksGo = WidgetStyle::At(success, "message_thankYou", {0.5f, 1}, {0, -300}, {820, 100});
    popup.message_thankYou = &AdWindowWidgets::Body(thanksGo, Localization::Localize("thanks_for_watching", "Thanks for watching!"), 54);
    engine::GameObject& amountRow = WidgetStyle::At(success, "Amount", {0.5f, 1}, {0, -520}, {560, 200});
    engine::GameObject& iconGo = WidgetStyle::At(amountRow, "collectCurrencyImage", {0.5f, 0.5f}, {-150, 0}, {170, 170});
    engine::Image& icon = WidgetStyle::ShapeImage(iconGo, kCoinSprite, engine::Color::white());
    icon.SetRaycastTarget(false);
    icon.SetPreserveAspect(true);
    engine::GameObject& amountGo = WidgetStyle::At(amountRow, "coin_amount", {0.5f, 0.5f}, {90, 0}, {300, 160});
    // Empty until SetUp writes the amount, which it does before the video is watched, so the
    // figure is ready when the panel opens.
    popup.coin_amount = &AdWindowWidgets::Body(amountGo, "", 110);
    // Left alignment keeps the first digit beside the icon however long the amount is.
    popup.coin_amount->SetAlignment(engine::TextAnchor::MiddleLeft);
    // Where the coins leave from: the amount's middle, or either side of it.
    engine::GameObject& mid = WidgetStyle::At(amountRow, "midCoinTransform", {0.5f, 0.5f}, {0, 0}, {10, 10});
    engine::GameObject& left = WidgetStyle::At(amountRow, "leftCoinTransform", {0.5f, 0.5f}, {-150, 0}, {10, 10});
    engine::GameObject& right = WidgetStyle::At(amountRow, "rightCoinTransform", {0.5f, 0.5f}, {150, 0}, {10, 10});
    // Begins at the same offset as the left marker, -150, but SetUp moves it to the middle
    // marker's position at 0.
    engine::GameObject& source = WidgetStyle::At(amountRow, "coinSource", {0.5f, 0.5f}, {-150, 0}, {10, 10});
    popup.midCoinTransform = &mid.transform();
    popup.leftCoinTransform = &left.transform();
    popup.rightCoinTransform = &right.transform();
    popup.coinSource = &source.transform();
    // OnVideoResponse enables this button for each success and OnCollectClicked disables it on the
    // first tap.
    popup.Button_CollectHint =
        &WidgetStyle::PopupButton(success, "Button_CollectHint", "Text", Localization::Localize("collect_upper", "COLLECT"),
                                  150, {600, 150}, 54);
    success.SetActive(false);

    // ---- the balances, above the card ----
    engine::GameObject& coins =
        WidgetStyle::At(root, "coinsAnim", {0.5f, 1}, {-200, -300}, {300, 96});
    // Switched off before the component is added. OnCollectClicked activates the object just
    // before playing the count, and SetUp hides it again afterwards.
    coins.SetActive(false);
    auto& coinControl = coins.AddComponent<GridCoinCollectAnimationInstantiator>();
    coinControl.SetEnabledByDefault(false);
    coinControl.anchorOverride = Anchor::none;
    coinControl.useNewAnchorsAndStatViews = true;
    // Setting this selects the animated path in OnCollectClicked; without it the window pays and
    // closes at once.
    popup.coinsAnim = &coinControl;

    // Has to be a compile-time branch: the base popup lacks these fields, and an ordinary if would
    // still compile the assignments for it and fail.
    if constexpr (std::is_base_of_v<KVRewardedVideoPopup, Popup>) {
        // The derived popup receives the shared widgets built above, so it can work on the same
        // banner, pictures and prompt instead of having copies.
        popup.bannerText = &banner;
        popup.freeCurrencyImage = &picture;
        popup.collectCurrencyImage = &icon;
        popup.regularPromptPopup = &prompt;
        popup.freeCoinSprite = kCoinSprite;
        popup.freeGemSprite = kGemSprite;
        popup.collectCoinIcon = kCoinSprite;
        popup.collectGemIcon = kGemSprite;

        // ---- low gems ----
        engine::GameObject& low = AdWindowWidgets::Group(card, "lowGemPopup");
        // This panel is a sibling of the start group on the card, with its own banner, watch
        // button and close button, so it can be shown while the regular offer is hidden.
        popup.lowGemPopup = &low;
        AdWindowWidgets::Banner(low, Localization::Localize("low_on_gems", "You're low on gems!"), Hex(kPurple), 760);
        engine::GameObject& gemGo = WidgetStyle::At(low, "GemImage", {0.5f, 1}, {0, -350}, {260, 260});
        engine::Image& gem = WidgetStyle::ShapeImage(gemGo, kGemSprite, engine::Color::white());
        gem.SetRaycastTarget(false);
        gem.SetPreserveAspect(true);
        engine::GameObject& lowTextGo = WidgetStyle::At(low, "lowGemText", {0.5f, 1}, {0, -610}, {820, 170});
        popup.lowGemText = &AdWindowWidgets::Body(
            lowTextGo, Localization::Localize("low_gems_explanation", "Watch a quick video for free gems."), 46);
        UGUINetworkedButton& lowWatch = AdWindowWidgets::NetworkedButton(
            low, "lowGemWatchButton", Localization::Localize("get_free_gems_upper", "GET FREE GEMS"), 150, {600, 150},
            50);
        popup.lowGemWatchButton = &lowWatch;
        popup.lowGemCloseButton = &WidgetStyle::PopupCloseButton(low);
        // Inactive at first, like the sorry and thanks panels, so it does not cover the regular
        // offer.
        low.SetActive(false);

        // Sits at the same height as the coin balance, at x 200 against its -200, and hangs on the
        // root so that hiding a panel does not hide it.
        engine::GameObject& gems = WidgetStyle::At(root, "myCollect", {0.5f, 1}, {200, -300}, {300, 96});
        gems.SetActive(false);
        auto& gemControl = gems.AddComponent<GemsCollectAnimationInstantiator>();
        gemControl.anchorOverride = Anchor::none;
        gemControl.useNewAnchorsAndStatViews = true;
        // The gems start from the icon in the thank-you panel, which therefore has to be built
        // before this point.
        gemControl.particlesStartPos = &iconGo.transform();
        popup.myCollect = &gemControl;
    } else {
        // The plain variant replaces the "EARN FREE COINS" heading set earlier with its own
        // wording.
        banner.SetText(Localization::Localize("free_coins_upper", "FREE COINS"));
    }
    return popup;
}

}  // namespace

void KVRewardedVideoPopup::BuildTemplate(engine::GameObject& root) { Build<KVRewardedVideoPopup>(root); }
// Builds the variant without the gem panel and gem balance. Register does not install it under the
// template path.
void KVRewardedVideoPopup::BuildBaseTemplate(engine::GameObject& root) { Build<KVFreeHintPopup>(root); }

void KVRewardedVideoPopup::Register() {
    // Binds the video-result handler, without which the observers added in OnEnable would have no
    // method to receive the result.
    KVFreeHintPopup::Register();
    // Every opener asks for the free-hint type; the window carries the derived popup.
    engine::TypeRegistry::Register<KVRewardedVideoPopup>("KVRewardedVideoPopup");
    engine::TypeRegistry::Register<KVFreeHintPopup>("KVFreeHintPopup");
    // The path is the base popup's while the builder is the derived one's, so code that opens the
    // free-hint window by its path gets the version with the gem panel.
    engine::Templates::Register(KVFreeHintPopup::kTemplatePath, &KVRewardedVideoPopup::BuildTemplate);
}
