/*
 * Runs two gift windows behind one template path, and the template decides which of the two
 * classes the root gets. Both go through the same hooks: Awake attaches the callbacks once, and
 * OnEnable fills in the amount and turns COLLECT on. In the coin window COLLECT credits the reward
 * straight away, waits, then plays a flight from the old balance to the new one and closes, so the
 * flight shows a payment that is already made. In the variant a timed routine brings in the gift,
 * the rays, the title and the button, and COLLECT leads to a subscription offer without crediting
 * anything.
 */
#include "engagement/KVMysteryGiftPopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "core/util/CRotate.h"
#include "engagement/EngagementWidgets.h"
#include "engine/base/Log.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/KVSubscriptionPopup.h"
#include "ui/currency/CurrencySounds.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/effects/UIRadialRays.h"

namespace {

// An unset reference is skipped, so the animation stages can name their groups without checking
// each one first.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Only width and height change and depth stays at 1, so a later tween to 1 brings the object to
// its full size on each axis.
void ScaleNow(const engine::Ref<engine::GameObject>& go, float scale) {
    if (go) go->transform().SetLocalScale({scale, scale, 1});
}

// Scales the object to one with the back-overshoot ease.
void PopIn(const engine::Ref<engine::GameObject>& go, float duration) {
    // The tween is given only its target, so it grows from whatever scale the object has.
    // Something must have set that to zero beforehand, as InitialSetup does for the title and the
    // button, or there is no growth to see.
    if (go) engine::tween::Scale(go->transform(), 1.0f, duration).SetEase(engine::Ease::OutBack);
}

// Uses the economy's own integer format when there is an economy. The fallback groups thousands,
// so 2500 reads as 2,500 where the culture groups with commas.
std::string Amount(int coins) {
    GameEcon* econ = App::getGameEcon();
    return engine::Decimal(coins).ToString(econ ? econ->numberFormatInt : std::string("#,##0"));
}

}  // namespace

// Read afresh on each call. The amount shown, the amount credited and the amount the flight counts
// back from all come from here, so they agree as long as the economy's value stays the same while
// the window is open. Without an economy it is 0.
int KVMysteryGiftPopup::Reward() {
    GameEcon* econ = App::getGameEcon();
    return econ ? econ->mysteryGiftReward : 0;
}

// Both classes are registered because the one template may add either of them. The variant has no
// path of its own.
void KVMysteryGiftPopup::Register() {
    engine::TypeRegistry::Register<KVMysteryGiftPopup>("KVMysteryGiftPopup");
    engine::TypeRegistry::Register<GLFMysteryGiftPopup>("GLFMysteryGiftPopup");
    engine::Templates::Register(kTemplatePath, &KVMysteryGiftPopup::BuildTemplate);
}

// ---- the coin popup ----

void KVMysteryGiftPopup::Awake() {
    // The setup hook is virtual and attaches listeners only to widgets that are already set, so
    // the template's fields must be filled before this runs.
    MXRWindow::Awake();
    SetupOnCreate();
}

void KVMysteryGiftPopup::OnEnable() {
    MXRWindow::OnEnable();
    SetupOnShow();
}

void KVMysteryGiftPopup::SetupOnCreate() {
    // The callbacks capture a Ref to the window and test it when they fire, because a click or the
    // end of a flight can come after the window is gone.
    engine::Ref<KVMysteryGiftPopup> self(this);
    if (coinsAnim)
        coinsAnim->OnCompleteCallback = [self] {
            if (self) self->OnCoinsAnimFinished();
        };
    // The variant does not override this setup. Its button is wired here too, and the virtual call
    // takes the click to its own OnCollect.
    if (collectButton)
        collectButton->onClick().AddListener([self] {
            if (self) self->OnCollect();
        });
}

void KVMysteryGiftPopup::SetupOnShow() {
    engine::Log::Error(kVirtualError);
    if (coinAmountText) coinAmountText->SetText(Amount(Reward()));
    // OnCollect turns the button off and never turns it back on, so each show has to do it.
    if (collectButton) collectButton->SetInteractable(true);
}

void KVMysteryGiftPopup::OnCollect() {
    engine::Log::Error(kVirtualError);
    // One collect per window: the button stays off until the flight closes it.
    if (collectButton) collectButton->SetInteractable(false);
    ::Player* player = App::Player();
    // Without a player nothing is credited or marked, but the delayed call below still runs.
    // PlayCoinsAnim then finds no player and closes the window.
    if (player) {
        // The credit is added before the flight, and PlayCoinsAnim relies on that when it works
        // out the starting balance.
        player->AddCredits(engine::Decimal(Reward()), kCreditSource, "", nullptr, true);
        // The flag is set before the save so that it is part of what gets written.
        player->Properties().MysteryGiftReceived = true;
        player->Properties().Save(true);
    }
    engine::Ref<KVMysteryGiftPopup> self(this);
    Invoke(
        [self] {
            if (self) self->PlayCoinsAnim();
        },
        kCoinsAnimDelay);
}

void KVMysteryGiftPopup::PlayCoinsAnim() {
    ::Player* player = App::Player();
    // With nothing to animate this goes straight to the ending, otherwise the window would stay
    // open with its button off.
    if (!coinsAnim || !player) {
        OnCoinsAnimFinished();
        return;
    }
    const engine::Decimal balance = player->credits;
    // The reward is already in the balance, so the start is found by subtracting it. With 1500
    // credits and a reward of 500 the view is put back to 1000 and the flight counts up to 1500.
    const engine::Decimal from = balance - engine::Decimal(Reward());
    coinsAnim->SetStatViewBalanceNow(from);
    coinsAnim->Play(from, balance, -1, -1, true);
}

// Reached both when the flight ends and when it is skipped, so the credits change is announced and
// the window closed on either path.
void KVMysteryGiftPopup::OnCoinsAnimFinished() {
    CurrencyController::HandleBalanceChanged(CurrencyType::credits);
    CloseWindow();
}

// ---- the variant ----

void GLFMysteryGiftPopup::SetupOnShow() {
    if (coinAmountText) coinAmountText->SetText(Amount(Reward()));
    if (collectButton) collectButton->SetInteractable(true);
    // Has to come before the routine starts. The routine reveals and grows things, and counts on
    // finding them hidden and at zero scale.
    InitialSetup();
    stage_ = StartRoutine(GiftStageAnim());
}

void GLFMysteryGiftPopup::InitialSetup() {
    for (const auto* go : {&titleGroup, &radialRays, &giftGroup, &coinGroup, &rewardAmountGroup}) Show(*go, false);
    if (collectButton) collectButton->gameObject().SetActive(false);
    if (raysRotation) raysRotation->SetEnabled(true);
    if (starParticle) starParticle->Stop();
    if (glowParticle) glowParticle->Stop();
    // The gift is left out of this list because it enters by moving and fading at full size. The
    // others grow from zero. The button is treated apart because its field holds a component and
    // not an object.
    for (const auto* go : {&radialRays, &titleGroup, &coinGroup, &rewardAmountGroup}) ScaleNow(*go, 0);
    if (collectButton) collectButton->gameObject().transform().SetLocalScale({0, 0, 1});
}

engine::Routine GLFMysteryGiftPopup::GiftStageAnim() {
    co_await engine::Seconds{0.5f};

    // Made transparent before it is activated, so the gift is not seen at full strength before its
    // fade begins.
    if (giftCanvas_) giftCanvas_->SetAlpha(0);
    // The rays and the title become active here but stay invisible, since their scale is still
    // zero until their own steps.
    for (const auto* go : {&giftGroup, &radialRays, &titleGroup}) Show(*go, true);
    if (collectButton) collectButton->gameObject().SetActive(true);
    if (giftGroup) {
        if (auto* rect = giftGroup->GetComponent<engine::RectTransform>()) {
            // The height of the marker is used as an offset from the gift's resting place, not as
            // a position. With the template's numbers the gift rests at 120 and the marker is at
            // 360, so it starts at 480 and drops to 120.
            const float offset = initialPosition ? initialPosition->anchoredPosition().y : 0;
            engine::tween::AnchorPosY(*rect, offset, 0.3f).From(true).SetEase(engine::Ease::InQuad);
        }
        if (giftCanvas_) engine::tween::Fade(*giftCanvas_, 1, 0.3f);
    }
    co_await engine::Seconds{0.3f};

    if (giftGroup) engine::tween::ShakeScale(giftGroup->transform(), 0.3f, 0.4f, 10, 90, true);
    co_await engine::Seconds{0.3f};

    if (radialRays) engine::tween::Scale(radialRays->transform(), 1.0f, 0.7f);
    if (starParticle) starParticle->Play();
    if (glowParticle) glowParticle->Play();
    // Longer than the 0.7 seconds the rays need, so they have finished growing before the next
    // step.
    co_await engine::Seconds{1.0f};

    if (raysRotation) raysRotation->SetEnabled(true);
    co_await engine::Seconds{0.3f};

    PopIn(titleGroup, 0.5f);
    co_await engine::Seconds{0.3f};

    if (collectButton) PopIn(engine::Ref<engine::GameObject>(&collectButton->gameObject()), 0.5f);
}

engine::Routine GLFMysteryGiftPopup::CoinStageAnim() {
    if (collectButton) collectButton->gameObject().SetActive(false);
    if (starParticle) starParticle->Stop();
    if (glowParticle) glowParticle->Stop();
    if (giftGroup) engine::tween::Scale(giftGroup->transform(), 0.0f, 0.3f);
    co_await engine::Seconds{0.3f};

    if (burstParticle) burstParticle->Play();
    co_await engine::Seconds{0.5f};

    Show(giftGroup, false);
    Show(coinGroup, true);
    PopIn(coinGroup, 0.5f);
    co_await engine::Seconds{0.3f};

    Show(rewardAmountGroup, true);
    PopIn(rewardAmountGroup, 0.5f);
    co_await engine::Seconds{1.5f};

    PlayCoinsAnim();
}

void GLFMysteryGiftPopup::OnCollect() {
    // Stops a second tap from opening the offer twice while this window is closing.
    if (collectButton) collectButton->SetInteractable(false);
    // The package is chosen only if the offer window actually came up. The entry point, the sound
    // and the closing follow either way.
    if (auto* offer = MetaGameBehavior::Current().ShowUGUIMonolith<KVSubscriptionPopup>(true))
        offer->subPackage = SubscriptionHandler::SubScriptionType::GOLDEN_TICKET;
    KVSubscriptionManager::SetSubEntryPoint(TrackerPurchasePoints::GT_Mystery_Gift_Popup);
    CurrencySounds::PlayGameSpecific(kOpenSound);
    CloseWindow();
}

// ---- the templates ----

namespace {

namespace W = EngagementWidgets;
using WidgetStyle::Hex;

// The coin flight from the window's middle to the balance at the top left.
GridCoinCollectAnimationInstantiator& CoinFlight(engine::GameObject& root) {
    engine::GameObject& fly = WidgetStyle::Child(root, "GridCoinCollectAnimationInstantiator");
    WidgetStyle::Place(fly, {0, 1}, {0, 1}, {0.5f, 0.5f}, {20, -65}, {0, 0});
    // Kept inactive while the component is added and configured, so that its default-off setting
    // is in place before the object first becomes active.
    fly.SetActive(false);
    auto& coins = fly.AddComponent<GridCoinCollectAnimationInstantiator>();
    coins.SetEnabledByDefault(false);
    fly.SetActive(true);
    return coins;
}

// The systems start silent and wait for Play in the animation stages. They ignore raycasts, so
// particles drifting over the window do not swallow taps meant for the button.
engine::ParticleSystem& Particles(engine::GameObject& parent, const std::string& name, engine::Vector2 size) {
    engine::GameObject& go = WidgetStyle::At(parent, name, {0.5f, 0.5f}, {0, 0}, size);
    auto& particles = go.AddComponent<engine::ParticleSystem>();
    particles.main.playOnAwake = false;
    particles.SetRaycastTarget(false);
    return particles;
}

}  // namespace

void KVMysteryGiftPopup::BuildTemplate(engine::GameObject& root) {
    // The choice is made once, while building, and returns early so that the root carries one of
    // the two components and not both. Either branch has to fill the inherited button, amount and
    // flight fields, since the shared code works through them.
    if (MetaGameBehavior::Current().supportsSubscriptions()) {
        GLFMysteryGiftPopup::BuildVariant(root);
        return;
    }
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {900, 1060}, {0, 0}, Localization::Localize("mystery_gift_upper", "MYSTERY GIFT"), Hex(0x8E5BE8), 640);
    auto& popup = root.AddComponent<KVMysteryGiftPopup>();
    engine::GameObject& body = W::Group(card, "Body");
    W::Paragraph(body, "TopText",
                 Localization::Localize("mystery_gift_subtitle", "A surprise for reaching this level!"), 90,
                 {780, 150}, 54, W::kInk, true);
    engine::GameObject& gift = WidgetStyle::At(body, "Gift", {0.5f, 1}, {0, -340}, {300, 300});
    WidgetStyle::ShapeImage(gift, "UI/Gifts/gift_box_closed", engine::Color::white()).SetRaycastTarget(false);
    popup.coinAmountText = &W::CoinAmount(body, "Amount", "CoinAmountText", 570);
    popup.collectButton = &W::Pill<engine::Button>(body, "CollectButton",
                                                   Localization::Localize("collect_upper", "COLLECT"), 730,
                                                   {600, 140}, W::kGreen);
    popup.coinsAnim = &CoinFlight(root);
}

// Siblings draw in the order they are created, so the order here is the layering: the veil, then
// the rays and particles, then the gift, the coins, the title and the button. Moving a block
// changes what covers what.
void GLFMysteryGiftPopup::BuildVariant(engine::GameObject& root) {
    WidgetStyle::Stretch(root);
    engine::GameObject& veil = WidgetStyle::Child(root, "Veil");
    WidgetStyle::Stretch(veil);
    WidgetStyle::ShapeImage(veil, "shape/white", Hex(0x120E2A, 0.88f));
    auto& popup = root.AddComponent<GLFMysteryGiftPopup>();
    // Rays, particles, gift and coins share this point, so they stay aligned when it is moved.
    constexpr engine::Vector2 kGiftCentre{0, 120};

    // Behind the gift: the spinning rays and the glow.
    engine::GameObject& rays = WidgetStyle::At(root, "RadialRays", {0.5f, 0.5f}, kGiftCentre, {1000, 1000});
    auto& sunburst = rays.AddComponent<UIRadialRays>();
    sunburst.rayCount = 18;
    sunburst.innerColor = Hex(0xFFF3C4, 0.85f);
    // Fully transparent at the outer end, so the rays fade out and show no hard edge.
    sunburst.outerColor = Hex(0xFFC83D, 0.0f);
    sunburst.SetRaycastTarget(false);
    auto& spin = rays.AddComponent<CRotate>();
    spin.speed = 20;
    popup.radialRays = &rays;
    popup.raysRotation = &spin;

    engine::GameObject& sparkle = WidgetStyle::At(root, "Sparkle", {0.5f, 0.5f}, kGiftCentre, {10, 10});
    engine::ParticleSystem& glow = Particles(sparkle, "GlowParticle", {10, 10});
    glow.main.startLifetime = engine::MinMax{1.2f};
    glow.main.startSpeed = engine::MinMax{30};
    glow.main.startSize = engine::MinMax{90, 160};
    glow.main.startColor = engine::MinMaxColor{Hex(0xFFF1B0, 0.35f)};
    // At 6 a second, each living 1.2 seconds, about 7 glow particles are alive at once.
    glow.emission.rateOverTime = 6;
    glow.shape.shapeType = engine::ParticleShapeType::Circle;
    glow.shape.radius = 140;
    popup.glowParticle = &glow;
    engine::ParticleSystem& stars = Particles(sparkle, "StarParticle", {10, 10});
    stars.SetSpriteName("shape/star");
    stars.main.startLifetime = engine::MinMax{0.9f, 1.6f};
    stars.main.startSpeed = engine::MinMax{60, 140};
    stars.main.startSize = engine::MinMax{18, 38};
    stars.main.startColor = engine::MinMaxColor{Hex(0xFFE27A)};
    // At 14 a second with lives of 0.9 to 1.6 seconds, roughly 13 to 22 stars are alive at once.
    stars.emission.rateOverTime = 14;
    stars.shape.shapeType = engine::ParticleShapeType::Circle;
    stars.shape.radius = 260;
    popup.starParticle = &stars;
    engine::ParticleSystem& burst = Particles(sparkle, "BurstParticle", {10, 10});
    burst.SetSpriteName("shape/star");
    burst.main.loop = false;
    burst.main.duration = 1;
    burst.main.startLifetime = engine::MinMax{0.6f, 1.0f};
    burst.main.startSpeed = engine::MinMax{500, 900};
    burst.main.startSize = engine::MinMax{26, 48};
    burst.main.startColor = engine::MinMaxColor{Hex(0xFFD54A)};
    // With no steady rate and no looping, everything this system emits comes from the burst entry
    // below.
    burst.emission.rateOverTime = 0;
    burst.emission.bursts = {engine::ParticleBurst{0, 50, 1, 0.01f, 1}};
    burst.shape.shapeType = engine::ParticleShapeType::Circle;
    burst.shape.radius = 40;
    popup.burstParticle = &burst;

    // The gift drops in from above its place.
    engine::GameObject& gift = WidgetStyle::At(root, "GiftGroup", {0.5f, 0.5f}, kGiftCentre, {560, 560});
    // The fade works on this group, so the box inside it needs no alpha handling of its own.
    popup.giftCanvas_ = &gift.AddComponent<engine::CanvasGroup>();
    engine::GameObject& box = WidgetStyle::Child(gift, "GiftBox");
    WidgetStyle::Stretch(box);
    WidgetStyle::ShapeImage(box, "UI/Gifts/gift_box_closed", engine::Color::white()).SetRaycastTarget(false);
    popup.giftGroup = &gift;
    // Draws nothing. It is a marker whose height GiftStageAnim reads, so the drop can be tuned
    // here without touching the animation.
    engine::GameObject& entry = WidgetStyle::At(root, "InitialPosition", {0.5f, 0.5f}, {0, 360}, {10, 10});
    popup.initialPosition = entry.GetComponent<engine::RectTransform>();

    // After the gift: the coins and their amount.
    engine::GameObject& coins = WidgetStyle::At(root, "CoinGroup", {0.5f, 0.5f}, kGiftCentre, {270, 270});
    WidgetStyle::ShapeImage(coins, "UI/Gifts/coin_bag", engine::Color::white()).SetRaycastTarget(false);
    popup.coinGroup = &coins;
    engine::GameObject& amount = WidgetStyle::At(root, "RewardAmountGroup", {0.5f, 0.5f}, {0, -280}, {520, 150});
    popup.coinAmountText = &W::CoinAmount(amount, "Amount", "CoinAmountText", 75);
    popup.rewardAmountGroup = &amount;

    // Above: the title and its line.
    engine::GameObject& title = WidgetStyle::At(root, "TitleGroup", {0.5f, 0.5f}, {0, 650}, {900, 300});
    engine::GameObject& banner = WidgetStyle::At(title, "Banner", {0.5f, 1}, {0, -70}, {700, 140});
    WidgetStyle::PillImage(banner, Hex(0x8E5BE8), 140).SetRaycastTarget(false);
    WidgetStyle::Label(banner, "Title", Localization::Localize("mystery_gift_upper", "MYSTERY GIFT"), 66);
    engine::GameObject& line = WidgetStyle::At(title, "Line", {0.5f, 1}, {0, -220}, {1000, 110});
    WidgetStyle::Label(line, "Text",
                       Localization::Localize("mystery_gift_variant_line", "A surprise for reaching this level!"),
                       50, Hex(0xFFE27A));
    popup.titleGroup = &title;

    popup.collectButton = &W::Pill<engine::Button>(root, "CollectButton",
                                                   Localization::Localize("collect_upper", "COLLECT"), 0,
                                                   {600, 140}, W::kGreen);
    // Replaces the placement the pill was created with, which is why 0 is passed as its height
    // above. The button ends up 560 below the middle of the window.
    WidgetStyle::Place(popup.collectButton->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -560},
                       {600, 140});
    popup.coinsAnim = &CoinFlight(root);
}
