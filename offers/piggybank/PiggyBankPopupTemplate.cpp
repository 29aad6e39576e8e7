// The piggy bank window's template: the card with the pig, the rewards it
// holds, the four views and their two timelines, and the collect animators.
// The phrase title's window carries its own component.
#include <memory>

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/app/Localization.h"
#include "core/util/Anchor.h"
#include "core/util/ExtraProgress.h"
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
#include "framework/behaviour/MetaGameBehavior.h"
#include "offers/common/OfferCard.h"
#include "offers/piggybank/OMBPiggyBankPopup.h"
#include "offers/piggybank/PiggyBankPopup.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/currency/GoldenCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/CurrencyParticles.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/widgets/effects/ParticlePositionToPoint.h"
#include "ui/windows/MXRWindow.h"

using WidgetStyle::Hex;

namespace {

// Colours used by this template alone, written as red, green and blue bytes for Hex; the shared
// ones, such as kInk and kRed, come from OfferCard.
constexpr unsigned kBankPink = 0xE8609A;
constexpr unsigned kBarTrack = 0x3A2D63;
constexpr unsigned kBarFill = 0xF29A1F;
constexpr unsigned kStarInk = 0xC98410;
constexpr unsigned kGemInk = 0x7B3FE4;
constexpr unsigned kCoinInk = 0xB7780C;
constexpr unsigned kHint = 0x5B4C8C;

// Marker times are seconds from the timeline's start. The popup's marker methods compare the names
// as strings, so a name changed here must be changed there as well. The asset is filled in before
// it is handed out as const.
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
    engine::GameObject& view = WidgetStyle::Child(card, name);
    WidgetStyle::Stretch(view);
    // The popup looks this group up to fade the interstitial; without it the fade is skipped and
    // the view vanishes abruptly at the swap.
    view.AddComponent<engine::CanvasGroup>();
    // Views start hidden, and the popup's setup calls or timeline markers switch on the one that
    // is wanted.
    view.SetActive(false);
    return view;
}

// A bar of `width` with its fill and its "n/m" label.
ExtraProgress& Bar(engine::GameObject& parent, const char* name, engine::Vector2 at, float width, engine::Text*& label) {
    engine::GameObject& track = OfferCard::Box(parent, name, at, {width, 84});
    WidgetStyle::PillImage(track, Hex(kBarTrack), 84).SetRaycastTarget(false);
    engine::GameObject& fill = WidgetStyle::Child(track, "Fill");
    // The fill is 70 high in a track of 84, which leaves 7 above and below, and the same 7 is kept
    // at both ends: a 700 wide bar has a 686 wide fill. It is pinned at the left, where the bar
    // begins.
    WidgetStyle::Place(fill, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {7, 0}, {width - 14, 70});
    WidgetStyle::PillImage(fill, Hex(kBarFill), 70).SetRaycastTarget(false);
    // The progress component sits on the fill, not on the track, so the returned reference belongs
    // to the fill's object.
    auto& bar = fill.AddComponent<ExtraProgress>();
    engine::GameObject& star = WidgetStyle::At(track, "Star", {0, 0.5f}, {4, 0}, {110, 110});
    WidgetStyle::ShapeImage(star, std::string(OfferCard::kArtFolder) + "golden_star", engine::Color::white())
        .SetRaycastTarget(false);
    // The label is narrower than the track and moved 20 to the right to make room for the star at
    // the left end; in a 700 wide bar it gets 560.
    engine::GameObject& text = WidgetStyle::At(track, "Progress", {0.5f, 0.5f}, {20, 0}, {width - 140, 70});
    // The text goes back through the reference parameter, as the return value is taken by the bar.
    // "0/0" stands until the popup writes real numbers.
    label = &WidgetStyle::Label(text, "Text", "0/0", 46);
    return bar;
}

// One reward of the bank: an icon and its amount.
engine::Text& Reward(engine::GameObject& row, const char* name, const std::string& icon, float x, unsigned ink) {
    // The callers place two of these 300 wide boxes at -170 and 170, which are 340 apart, so a gap
    // of 40 stays between them.
    engine::GameObject& box = WidgetStyle::At(row, name, {0.5f, 0.5f}, {x, 0}, {300, 100});
    engine::GameObject& iconGo = WidgetStyle::At(box, "Icon", {0, 0.5f}, {50, 0}, {84, 84});
    WidgetStyle::ShapeImage(iconGo, icon, engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& amount = WidgetStyle::At(box, "Amount", {0, 0.5f}, {200, 0}, {200, 100});
    engine::Text& text = WidgetStyle::Label(amount, "Text", "0", 72, Hex(ink));
    text.SetRaycastTarget(false);
    return text;
}

// The flying stars of an animator home in on whatever point they are given.
void SteerFlight(GoldenCurrencyCollectAnimationInstantiator& animator) {
    // The particles may be absent until the animator's view exists, which is why this is called
    // from onCreated and returns quietly when there are none.
    CurrencyParticles* particles = animator.GetParticles();
    if (!particles || !particles->trailParticles) return;
    // An existing steer is kept, so a second call does not add another one to the same particles.
    if (particles->gameObject().GetComponentInChildren<ParticlePositionToPoint>(true)) return;
    auto& steer = particles->trailParticles->gameObject().AddComponent<ParticlePositionToPoint>();
    // Only the particle system is set here. The point to fly to is left open, and
    // AttractParticlesToPig sets it in the games that use it.
    steer.myParticleSystem = particles->trailParticles;
}

}  // namespace

// Makes both component types known by name and ties the template path to its builder. The derived
// type is registered whichever game is running; BuildTemplate makes the choice.
void PiggyBankPopup::Register() {
    engine::TypeRegistry::Register<PiggyBankPopup>("PiggyBankPopup");
    engine::TypeRegistry::Register<OMBPiggyBankPopup>("OMBPiggyBankPopup");
    engine::Templates::Register(kTemplatePath, &PiggyBankPopup::BuildTemplate);
}

// Builds the objects and stores them in the popup's public fields, which the popup tests before
// use. The order matters in places: the pig's star and the reward texts must exist before the
// animators at the end take their positions as starting points.
void PiggyBankPopup::BuildTemplate(engine::GameObject& root) {
    using namespace OfferCard;
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {900, 1120}, {0, -20}, Localization::Localize("piggy_bank_upper", "PIGGY BANK"), Hex(kBankPink), 640);
    root.AddComponent<MXRWindow>();
    // The derived popup is held as its base, so everything below fills the same fields for either
    // type. It shares the root with the window component, since each is looked up from the other
    // with GetComponent.
    PiggyBankPopup& popup = App::Game() == Kavelin::GameNames::Ombrisa ? root.AddComponent<OMBPiggyBankPopup>()
                                                                      : root.AddComponent<PiggyBankPopup>();

    // The pig, its flash and the star it wears.
    engine::GameObject& pig = Box(card, "PiggyBank", {0, -330}, {360, 300});
    WidgetStyle::ShapeImage(pig, std::string(kArtFolder) + "star_pig", engine::Color::white()).SetRaycastTarget(false);
    // The star and the flash are children of the pig, so they grow and swell with it when the
    // popup scales its transform.
    engine::GameObject& star = WidgetStyle::At(pig, "GoldenStar", {0.5f, 0.5f}, {-30, 0}, {120, 120});
    WidgetStyle::ShapeImage(star, std::string(kArtFolder) + "golden_star", engine::Color::white())
        .SetRaycastTarget(false);
    engine::GameObject& flash = WidgetStyle::Child(pig, "Overlay");
    WidgetStyle::Stretch(flash);
    // Starts fully transparent; the interstitial raises its alpha for a moment and brings it back
    // to zero.
    engine::Image& overlay =
        WidgetStyle::ShapeImage(flash, std::string(kArtFolder) + "star_pig_flash", Hex(0xFFFFFF, 0));
    overlay.SetRaycastTarget(false);
    popup.piggyBankGraphic = &pig;
    popup.piggyBankOverlay = &overlay;

    // What the bank holds.
    const bool gems = MetaGameBehavior::Current().PiggyBankUsesGems();
    engine::GameObject& rewards = Box(card, "Rewards", {0, -545}, {720, 110});
    WidgetStyle::PillImage(rewards, Hex(0xF1ECFB), 110).SetRaycastTarget(false);
    // Gems and coins share this one entry, so Begin fills in the amount without knowing which
    // currency it is.
    popup.coinTexts.push_back(
        &Reward(rewards, "CoinReward", gems ? "shape/gem" : "shape/coin", -170, gems ? kGemInk : kCoinInk));
    popup.appleTexts.push_back(&Reward(rewards, "StarReward", "shape/star", 170, kStarInk));

    // Preview: what filling the bank takes.
    engine::GameObject& preview = View(card, "PreviewWindow");
    // Left empty because SetupPreview writes the line with the bank's target. Pieces of a view are
    // measured down from the card's top, hence the negative heights.
    popup.previewText = &Caption(preview, "PreviewText", "", 50, kInk, {0, -750}, {780, 180});
    Caption(preview, "Hint", Localization::Localize("piggy_bank_popup_hint", "Every Star you earn goes in!"), 40,
            kHint, {0, -900}, {780, 70});
    popup.previewWindow = &preview;

    // Not ready: how far it is.
    engine::GameObject& notReady = View(card, "NotReadyWindow");
    // Bar writes to a plain pointer, which the popup's Ref field cannot stand in for, so a local
    // variable carries the label across.
    engine::Text* barText = nullptr;
    popup.progressBar = &Bar(notReady, "ProgressBar", {0, -720}, 700, barText);
    popup.progressBarText = barText;
    Caption(notReady, "Hint",
            Localization::Localize("piggy_bank_popup_not_ready", "Fill the Piggy Bank with Stars to open it!"), 44,
            kHint, {0, -860}, {780, 130});
    popup.notReadyWindow = &notReady;

    // Ready: the saving, the usual price, the buy button and the countdown.
    engine::GameObject& ready = View(card, "ReadyWindow");
    // Placed in the ready view rather than on the card, so the discount badge appears and
    // disappears with that view.
    engine::GameObject& badge = Box(ready, "Discount", {310, -310}, {190, 190});
    WidgetStyle::ShapeImage(badge, "shape/circle", Hex(kRed)).SetRaycastTarget(false);
    engine::GameObject& percent = WidgetStyle::At(badge, "Percent", {0.5f, 0.5f}, {0, 18}, {180, 80});
    popup.percentageFreeText = &WidgetStyle::Label(percent, "Text", "0%", 62);
    engine::GameObject& off = WidgetStyle::At(badge, "Off", {0.5f, 0.5f}, {0, -40}, {180, 50});
    WidgetStyle::Label(off, "Text", Localization::Localize("off_upper", "OFF"), 38);
    popup.valueText = &StruckValue(ready, "UsualPrice", 56, {0, -680}, {260, 80});
    engine::Text* open = nullptr;
    // The button has no click handler from the popup until SetupReady assigns one, and its text
    // with the price is written there too.
    popup.openButton = &BuyButton(ready, "OpenButton", {0, -815}, {560, 150}, open);
    popup.openButtonText = open;
    engine::GameObject& clock = Box(ready, "Countdown", {0, -960}, {600, 84});
    WidgetStyle::PillImage(clock, Hex(kInk), 84).SetRaycastTarget(false);
    popup.timerText = &WidgetStyle::Label(clock, "Time", "", 42);
    popup.readyWindow = &ready;

    // Interstitial: the newly counted stars fill the bar.
    engine::GameObject& interstitial = View(card, "InterstitialWindow");
    engine::Text* fillText = nullptr;
    // A second bar with the position and width of the not-ready one, so the two views look alike
    // while each keeps its own value.
    popup.interstitialProgressBar = &Bar(interstitial, "ProgressBar", {0, -720}, 700, fillText);
    popup.interstitialProgressBarText = fillText;
    Caption(interstitial, "Hint", Localization::Localize("piggy_bank_popup_filling", "Your Stars fill the Piggy Bank!"),
            44, kHint, {0, -860}, {780, 130});
    popup.interstitialWindow = &interstitial;

    // Only stored here; OnEnable attaches the closing.
    popup.closeButton = &WidgetStyle::PopupCloseButton(card);

    // The two timelines.
    auto& previewDirector = root.AddComponent<engine::TimelinePlayer>();
    // FadeInText uses the constant that also sets the length of the pig's growth, so changing
    // kPigInSeconds moves both together.
    previewDirector.SetAsset(Timeline("PiggyBankPreview", kPreviewSeconds, {{0.0, "ShowPreview"}, {kPigInSeconds, "FadeInText"}}));
    popup.previewDirector = &previewDirector;
    auto& transition = root.AddComponent<engine::TimelinePlayer>();
    // Likewise kReadyAt is both the moment of the swap and the length of the fade before it. Both
    // players sit on the root and have the same type, so the popup keeps a reference to each
    // instead of looking them up.
    transition.SetAsset(Timeline("PiggyBankInterstitialToReady", kInterstitialToReadySeconds,
                                 {{0.0, "FadeOutInterstitial"}, {kReadyAt, "ShowReady"}}));
    popup.interstitialToReadyDirector = &transition;

    // The balances the purchase and the interstitial count in, above the card.
    engine::GameObject& flightGo = WidgetStyle::At(root, "InterstitialGoldAnim", {0.5f, 1}, {-190, -150}, {320, 100});
    auto& flight = flightGo.AddComponent<GoldenCurrencyCollectAnimationInstantiator>();
    flight.anchorOverride = Anchor::none;
    // The interstitial's stars leave from the balance itself, whereas the purchase's stars further
    // down leave from the star on the pig.
    flight.particlesStartPos = &flightGo.transform();
    // Its view shows only while the stars fly.
    flight.enabledByDefault = false;
    flight.disableOnComplete = true;
    // PlayInterstitialFlight keeps this callback and runs it ahead of its own, so the steer is in
    // place before it is given a point.
    flight.onCreated = [&flight] { SteerFlight(flight); };
    popup.interstitialGoldAnimation = &flight;

    engine::GameObject& goldGo = WidgetStyle::At(root, "GoldAnim", {0.5f, 1}, {-190, -150}, {320, 100});
    auto& gold = goldGo.AddComponent<GoldenCurrencyCollectAnimationInstantiator>();
    gold.anchorOverride = Anchor::none;
    gold.particlesStartPos = &star.transform();
    // The purchase animators stay inactive until a successful purchase switches them on.
    goldGo.SetActive(false);
    popup.goldAnimation = &gold;

    // The gem and coin balances share one spot, since a purchase plays only one of them. It lies
    // 380 from the star balance, and with widths of 320 a gap of 60 remains.
    engine::GameObject& gemGo = WidgetStyle::At(root, "GemAnim", {0.5f, 1}, {190, -150}, {320, 100});
    auto& gem = gemGo.AddComponent<GemsCollectAnimationInstantiator>();
    gem.anchorOverride = Anchor::none;
    // Needs the reward text added above, because front() on an empty vector is undefined.
    gem.particlesStartPos = &popup.coinTexts.front()->transform();
    gemGo.SetActive(false);
    popup.gemAnimation = &gem;

    engine::GameObject& coinGo = WidgetStyle::At(root, "CoinAnim", {0.5f, 1}, {190, -150}, {320, 100});
    auto& coin = coinGo.AddComponent<GridCoinCollectAnimationInstantiator>();
    coin.anchorOverride = Anchor::none;
    // Unlike the other animators this one is given the card as a parent transform and no particle
    // start.
    coin.animParentXfm = &card.transform();
    coinGo.SetActive(false);
    popup.coinAnimation = &coin;
}
