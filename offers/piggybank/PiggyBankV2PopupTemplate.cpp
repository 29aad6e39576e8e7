// The coin piggy bank window's template: the card with the golden pig and its
// full badge, the main view (the coins, the buy button, the countdown), the
// preview's ribbon, the interstitial's count, the two timelines and the
// collect animators.
#include <memory>

#include "core/app/Localization.h"
#include "core/util/Anchor.h"
#include "core/util/WidgetStyle.h"
#include "engine/media/TimelinePlayer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "offers/common/OfferCard.h"
#include "offers/piggybank/PiggyBankV2Popup.h"
#include "store/currency/GoldenCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/MXRWindow.h"

using WidgetStyle::Hex;

namespace {

constexpr unsigned kBankGold = 0xE0A21A;
constexpr unsigned kAmountPill = 0xFFF3D6;
constexpr unsigned kCoinInk = 0xB7780C;
constexpr unsigned kHint = 0x5B4C8C;

// Handed out as const, so a timeline is fixed once built. The marker names are the link to the
// popup: OnPreviewMarker and OnTransitionMarker compare them as text, and a name changed here
// alone would silently do nothing.
std::shared_ptr<const engine::TimelineAsset> Timeline(const char* name, double duration,
                                                      std::vector<engine::TimelineMarker> markers) {
    auto asset = std::make_shared<engine::TimelineAsset>();
    asset->name = name;
    asset->duration = duration;
    asset->markers = std::move(markers);
    return asset;
}

// A view of the card: a full-size layer whose pieces are placed from the card's top.
engine::GameObject& View(engine::GameObject& card, const char* name) {
    // Views start hidden and the popup turns them on: SetupMain the main view, PlayInterstitial
    // the interstitial, the "ShowPreview" marker the preview. The canvas group is what lets the
    // popup fade the interstitial as a whole; without one, that fade is skipped.
    engine::GameObject& view = WidgetStyle::Child(card, name);
    WidgetStyle::Stretch(view);
    view.AddComponent<engine::CanvasGroup>();
    view.SetActive(false);
    return view;
}

// The coins in the bank: a coin and the amount on a light pill.
engine::Text& Amount(engine::GameObject& parent, const char* name, float y) {
    // The returned label is what the popup rewrites later, and the "0" is just a placeholder. The
    // pill, coin and label ignore raycasts, so they don't take taps.
    engine::GameObject& box = OfferCard::Box(parent, name, {0, y}, {620, 136});
    WidgetStyle::PillImage(box, Hex(kAmountPill), 136).SetRaycastTarget(false);
    engine::GameObject& coin = WidgetStyle::At(box, "Coin", {0, 0.5f}, {80, 0}, {104, 104});
    WidgetStyle::ShapeImage(coin, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& amount = WidgetStyle::At(box, "Amount", {0.5f, 0.5f}, {50, 0}, {440, 120});
    engine::Text& text = WidgetStyle::Label(amount, "Text", "0", 92, Hex(kCoinInk));
    text.SetRaycastTarget(false);
    return text;
}

}  // namespace

// Ties the template path to BuildTemplate and the class to its name. That name has the same text
// as kWindowType, which ShowMessageAndClose uses to open a new window, so the two need to change
// together.
void PiggyBankV2Popup::Register() {
    engine::TypeRegistry::Register<PiggyBankV2Popup>("PiggyBankV2Popup");
    engine::Templates::Register(kTemplatePath, &PiggyBankV2Popup::BuildTemplate);
}

// Builds the object tree and stores pointers to its parts in the popup's public fields as it goes.
// The popup finds its parts through these fields and not by object name, so a part left unassigned
// is simply skipped where the popup tests for it.
void PiggyBankV2Popup::BuildTemplate(engine::GameObject& root) {
    using namespace OfferCard;
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {900, 1180}, {0, -20}, Localization::Localize("piggy_bank_upper", "PIGGY BANK"), Hex(kBankGold), 640);
    // Must sit on the same object as the popup, because CloseWindow looks for it with GetComponent
    // and otherwise only deactivates the object.
    root.AddComponent<MXRWindow>();
    PiggyBankV2Popup& popup = root.AddComponent<PiggyBankV2Popup>();

    // The pig and its flash.
    engine::GameObject& pig = Box(card, "PiggyBank", {0, -300}, {360, 300});
    WidgetStyle::ShapeImage(pig, std::string(kArtFolder) + "coin_pig", engine::Color::white()).SetRaycastTarget(false);
    // As a child of the pig it follows the pig's scale. PlayInterstitial fades it up to 0.3 and
    // back to 0 for the flash.
    engine::GameObject& flash = WidgetStyle::Child(pig, "Overlay");
    WidgetStyle::Stretch(flash);
    engine::Image& overlay =
        WidgetStyle::ShapeImage(flash, std::string(kArtFolder) + "coin_pig_flash", Hex(0xFFFFFF, 0));
    overlay.SetRaycastTarget(false);
    popup.piggyBankGraphic = &pig;
    popup.piggyBankOverlay = &overlay;

    // The full bank's badge beside the pig.
    engine::GameObject& full = Box(card, "MaxedOut", {300, -290}, {200, 200});
    WidgetStyle::ShapeImage(full, std::string(kArtFolder) + "bank_full_badge", engine::Color::white())
        .SetRaycastTarget(false);
    engine::GameObject& fullText = WidgetStyle::At(full, "Text", {0.5f, 0.5f}, {0, 0}, {170, 80});
    WidgetStyle::Label(fullText, "Label", Localization::Localize("full_upper", "FULL"), 52).SetRaycastTarget(false);
    // Hidden until SetupMain finds the bank full. During an interstitial that means after the
    // count, when InterstitialDone calls SetupMain.
    full.SetActive(false);
    popup.maxedOutImage = &full;

    // Main: the coins, the price, the countdown.
    engine::GameObject& main = View(card, "MainWindow");
    popup.bankAmountText = &Amount(main, "BankAmount", -540);
    Caption(main, "Hint", Localization::Localize("piggy_bank_v2_buy_hint", "Buy the Piggy Bank to keep every Coin!"), 40,
            kHint, {0, -650}, {800, 60});
    // BuyButton hands its price label back through this pointer, so it is read only after the
    // call. SetupMain writes the price into it.
    engine::Text* price = nullptr;
    popup.openButton = &BuyButton(main, "OpenButton", {0, -790}, {560, 150}, price);
    popup.openButtonText = price;
    engine::GameObject& clock = Box(main, "Countdown", {0, -940}, {640, 84});
    WidgetStyle::PillImage(clock, Hex(kInk), 84).SetRaycastTarget(false);
    // Empty until the countdown's first callback writes the time; it stays empty when the bank has
    // no end time.
    popup.timerText = &WidgetStyle::Label(clock, "Time", "", 42);
    Caption(main, "StarsHint", Localization::Localize("piggy_bank_v2_info", "Every Star you earn adds a Coin!"), 40,
            kHint, {0, -1065}, {800, 70});
    popup.mainWindow = &main;

    // Preview: a ribbon that says the bank is new.
    engine::GameObject& preview = View(card, "PreviewWindow");
    engine::GameObject& ribbon = Box(preview, "NewRibbon", {-270, -190}, {260, 84});
    WidgetStyle::ShapeImage(ribbon, std::string(kArtFolder) + "sale_ribbon", engine::Color::white())
        .SetRaycastTarget(false);
    WidgetStyle::Label(ribbon, "Text", Localization::Localize("new_upper", "NEW!"), 46).SetRaycastTarget(false);
    popup.previewWindow = &preview;

    // Interstitial: the newly earned coins count into the bank.
    engine::GameObject& interstitial = View(card, "InterstitialWindow");
    // Uses the same -540 as the main view's amount, so the number keeps its place when one view
    // gives way to the other. PlayInterstitial sets the old amount before the count begins.
    popup.interstitialBankAmountText = &Amount(interstitial, "BankAmount", -540);
    Caption(interstitial, "Hint", Localization::Localize("piggy_bank_v2_filling", "Your Stars turn into Coins!"), 44,
            kHint, {0, -670}, {800, 70});
    Picture(interstitial, "Coins", "coin_stack", {0, -900}, {300, 240});
    Caption(interstitial, "MoreHint", Localization::Localize("piggy_bank_v2_more", "Earn more Stars to fill it up!"),
            40, kHint, {0, -1080}, {800, 60});
    popup.interstitialWindow = &interstitial;

    // Belongs to the card, so it is there whichever view shows. Its click listener is attached in
    // OnEnable, and the popup hides it while a purchase is pending.
    popup.closeButton = &WidgetStyle::PopupCloseButton(card);

    // The two timelines.
    auto& previewDirector = root.AddComponent<engine::TimelinePlayer>();
    // The single marker at 0.0 shows the ribbon and starts the pig's entrance as soon as the
    // timeline plays; the 0.4 s entrance fits inside its 1.0 s.
    previewDirector.SetAsset(Timeline("PiggyBankV2Preview", kPreviewSeconds, {{0.0, "ShowPreview"}}));
    popup.previewDirector = &previewDirector;
    auto& transition = root.AddComponent<engine::TimelinePlayer>();
    // The fade starts at 0.0 and takes kMainAt, 0.3 s; at 0.3 the second marker hides the
    // interstitial and shows the main view. Both use the same constant, so moving the swap also
    // stretches the fade. The marker time has to stay within the 0.6 s length.
    transition.SetAsset(Timeline("PiggyBankV2InterstitialToMain", kInterstitialToMainSeconds,
                                 {{0.0, "FadeOutInterstitial"}, {kMainAt, "ShowMain"}}));
    popup.interstitialToReadyDirector = &transition;

    // The stars' flight, above the card while it runs.
    engine::GameObject& flightGo = WidgetStyle::At(root, "InterstitialGoldAnim", {0.5f, 1}, {-190, -150}, {320, 100});
    auto& flight = flightGo.AddComponent<GoldenCurrencyCollectAnimationInstantiator>();
    flight.anchorOverride = Anchor::none;
    flight.particlesStartPos = &pig.transform();
    flight.enabledByDefault = false;
    flight.disableOnComplete = true;
    popup.interstitialGoldAnimation = &flight;

    // The coins the purchase pays, counted onto the balance above the card.
    engine::GameObject& coinGo = WidgetStyle::At(root, "CoinAnim", {0.5f, 1}, {190, -150}, {320, 100});
    auto& coin = coinGo.AddComponent<GridCoinCollectAnimationInstantiator>();
    coin.anchorOverride = Anchor::none;
    coin.animParentXfm = &card.transform();
    // Stays off until a purchase succeeds; OnPurchaseAttemptResult switches it on just before it
    // plays the count.
    coinGo.SetActive(false);
    popup.coinAnimation = &coin;
}
