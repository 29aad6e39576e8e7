/*
 * Plays one counted level as a timed sequence of routines and tweens. Init starts it at once or
 * leaves it in pendingStart for OnEnable; AnimateProgressBar then reads the handler, draws the
 * state before the level and hands the target to BarRoutine. An ordinary step ends there with a
 * fade and a close. A step that lands on a tier sum goes on to GiftRoutine, reached by a tap or by
 * the end of the wait, and giftRunning_ and hasGiftOpened keep that reveal to a single run.
 * BuildTemplate creates the widgets these routines move.
 */
#include "offers/progressive/ZBLProgressiveIAPProgressPopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "offers/common/OfferCard.h"
#include "offers/progressive/ZBLProgressiveIAPHandler.h"
#include "ui/audio/KVSFXController.h"

using WidgetStyle::Hex;

namespace {

constexpr unsigned kSaleGreen = 0x23A05C;
constexpr unsigned kBarGold = 0xF2B824;
constexpr float kCardHeight = 900;
// Centre heights below the card's top: the closed gift under the bar, and the
// middle the gift rises to at a new tier.
constexpr float kGiftBelowBar = 640;
constexpr float kGiftMiddle = 380;
// The closed gift is 300 wide, so at 1.4 it measures 420, the width of the opened picture, and the
// cross-fade between them keeps its size.
constexpr float kRisenScale = 1.4f;

bool Contains(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Does nothing when the controller or the component is missing, so callers can pass a widget
// reference unchecked.
void PlayEffect(KVSFXController::SFXType type, engine::Component* at) {
    KVSFXController* effects = KVSFXController::Instance();
    if (effects && at) effects->PlaySFX(type, &at->transform(), true);
}

}  // namespace

void ZBLProgressiveIAPProgressPopup::Register() {
    engine::TypeRegistry::Register<ZBLProgressiveIAPProgressPopup>("ZBLProgressiveIAPProgressPopup");
    engine::Templates::Register(kTemplatePath, &ZBLProgressiveIAPProgressPopup::BuildTemplate);
}

// The percent sign is joined to the number first, so a translation only has to place {0}: 25
// becomes "25%" and then "GET 25% MORE" with the fallback wording.
std::string ZBLProgressiveIAPProgressPopup::GiftText(int percent) {
    return engine::Format(Localization::Localize("get_pct_more_upper", "GET {0} MORE"),
                          engine::Format("{0}%", percent));
}

// ---- starting ----

void ZBLProgressiveIAPProgressPopup::Init() {
    handler = ZBLProgressiveIAPHandler::Instance;
    if (gameObject().activeInHierarchy()) {
        AnimateProgressBar();
        return;
    }
    // The stored start may outlive the window, so it holds a reference that is tested before use
    // instead of a bare this.
    engine::Ref<ZBLProgressiveIAPProgressPopup> self(this);
    pendingStart = [self] {
        if (self) self->AnimateProgressBar();
    };
}

void ZBLProgressiveIAPProgressPopup::OnEnable() {
    MXRWindow::OnEnable();
    if (!pendingStart) return;
    // Taken out and cleared before the call, so a later enable doesn't replay the step. The
    // explicit nullptr matters because a moved-from std::function isn't guaranteed to be empty.
    std::function<void()> start = std::move(pendingStart);
    pendingStart = nullptr;
    start();
}

// Shows the bar as it stood before the level just counted, then sends it one level further. With 2
// of 5 done before, the text reads "2/5", the bar starts at 0.4 and BarRoutine moves it to 0.6.
void ZBLProgressiveIAPProgressPopup::AnimateProgressBar() {
    if (!handler) handler = ZBLProgressiveIAPHandler::Instance;
    if (!handler) {
        CloseWindow();
        return;
    }
    const int p = handler->playerProgress;
    // playerProgress already includes the level, so p - 1 gives the state before it. The
    // requirement is read at p - 1 too, which measures a completing step against the tier it
    // started in.
    const int before = handler->GetCurrentTierProgress(p - 1);
    const int req = handler->GetCurrentTierRequirement(p - 1);
    // Only an exact match with a tier sum takes the gift branch; a total between two sums is an
    // ordinary step.
    tierReached_ = Contains(ZBLProgressiveIAPHandler::TierSums(), p);
    if (fillText) fillText->SetText(engine::Format("{0}/{1}", before, req));
    SetBar(req > 0 ? static_cast<float>(before) / static_cast<float>(req) : 0.0f);
    // A requirement of zero can't be divided by; the bar then runs from empty to full.
    const float target = req > 0 ? static_cast<float>(before + 1) / static_cast<float>(req) : 1.0f;
    // The handle is kept so that OpenGiftNow can cut the wait for a tap short.
    barRoutine_ = StartRoutine(BarRoutine(target, p, req));
}

// ---- bars and fades ----

void ZBLProgressiveIAPProgressPopup::SetBar(float fraction) {
    if (fillBar) fillBar->SetFillAmount(fraction);
    if (sliderProgressBar) sliderProgressBar->SetValue(fraction);
}

void ZBLProgressiveIAPProgressPopup::TweenBar(float target, float seconds) {
    if (fillBar) engine::tween::FillAmount(*fillBar, target, seconds);
    if (sliderProgressBar) {
        // The tween reads and writes through a copied reference tested at each call, so it doesn't
        // depend on the window still being there.
        engine::Ref<engine::Slider> slider = sliderProgressBar;
        engine::Tweens::To([slider] { return slider ? slider->value() : 0.0f; },
                           [slider](float v) {
                               if (slider) slider->SetValue(v);
                           },
                           target, seconds);
    }
}

void ZBLProgressiveIAPProgressPopup::Fade(engine::CanvasGroup* group, float alpha, float seconds) {
    if (group) engine::tween::Fade(*group, alpha, seconds);
}

// ---- the step ----

engine::Routine ZBLProgressiveIAPProgressPopup::BarRoutine(float target, int progress, int requirement) {
    co_await engine::Seconds{1};
    TweenBar(target, 1);
    // Matches the length of the tween, so the text changes as the bar arrives.
    co_await engine::Seconds{1};
    // An ordinary step closes after about 3.3 s: 1 + 1 + 1 + 0.3.
    if (!tierReached_) {
        if (handler && fillText)
            fillText->SetText(engine::Format("{0}/{1}", handler->GetCurrentTierProgress(progress),
                                             handler->GetCurrentTierRequirement(progress)));
        PlayEffect(KVSFXController::SFXType::SmallPop, fillText.get());
        co_await engine::Seconds{1};
        Fade(windowGroup.get(), 0, 0.3f);
        co_await engine::Seconds{0.3f};
        CloseWindow();
        co_return;
    }
    // The full count comes from the requirement read before the step, "5/5" for example, while the
    // ordinary branch asks the handler at the new progress.
    if (fillText) fillText->SetText(engine::Format("{0}/{1}", requirement, requirement));
    co_await engine::Seconds{0.5f};
    // Requested before the reveal, so the offer is already waiting when this window closes.
    if (handler) handler->ShowSalePopup();
    if (openGiftButton) {
        engine::Ref<ZBLProgressiveIAPProgressPopup> self(this);
        openGiftButton->onClick().RemoveAllListeners();
        openGiftButton->onClick().AddListener([self] {
            if (self) self->OpenGiftNow();
        });
    }
    Fade(barParent.get(), 0, 0.3f);
    Fade(banner.get(), 0, 0.3f);
    if (giftClosed)
        if (auto* rect = giftClosed->gameObject().GetComponent<engine::RectTransform>()) {
            // Heights count downward from the card's top, hence the minus: the gift moves from
            // -640 to -380.
            engine::tween::AnchorPosY(*rect, -kGiftMiddle, 0.3f);
            engine::tween::Scale(*rect, kRisenScale, 0.3f);
        }
    if (giftParticleSystem) giftParticleSystem->SetActive(true);
    if (giftOpened) {
        // Made transparent before it is activated, so the opened gift doesn't show until
        // GiftRoutine fades it in.
        giftOpened->SetAlpha(0);
        giftOpened->gameObject().SetActive(true);
    }
    // The text has an alpha of its own besides that of the group around it, and GiftRoutine raises
    // the two separately.
    if (freeText) {
        engine::Color colour = freeText->color();
        colour.a = 0;
        freeText->SetColor(colour);
    }
    co_await engine::Seconds{kGiftWait};
    if (!hasGiftOpened && !giftRunning_) co_await GiftRoutine();
}

// Starts the reveal from a tap instead of the timed wait. The flags are tested first because a
// reveal begun by the wait is awaited inside barRoutine_, and stopping that routine would break it
// off halfway.
void ZBLProgressiveIAPProgressPopup::OpenGiftNow() {
    if (giftRunning_ || hasGiftOpened) return;
    StopRoutine(barRoutine_);
    StartRoutine(GiftRoutine());
}

engine::Routine ZBLProgressiveIAPProgressPopup::GiftRoutine() {
    if (openGiftButton) openGiftButton->SetInteractable(false);
    if (hasGiftOpened || giftRunning_) co_return;
    // Set before the first wait, so a second start during the fades is turned away. It is never
    // cleared, so one window instance reveals its gift once.
    giftRunning_ = true;
    Fade(giftClosed.get(), 0, 0.2f);
    co_await engine::Seconds{0.2f};
    if (freeText) {
        freeText->SetText("");
        engine::tween::Fade(*freeText, 1, 0.2f);
    }
    Fade(giftOpened.get(), 1, 0.2f);
    co_await engine::Seconds{0.2f};

    // Progress is read afresh here, not passed on from the step. The first tier has no tier before
    // it, so its count begins at 0. If tiers 1 and 2 gave 20 and 35, reaching tier 2 would count
    // from 20 to 35. Without a handler both ends are 0.
    const int tier = handler ? handler->GetCurrentTier(handler->playerProgress) : 0;
    const int now = handler ? handler->BonusPercent(tier) : 0;
    const int old = handler && tier > 1 ? handler->BonusPercent(tier - 1) : 0;
    if (freeText) freeText->SetText(GiftText(old));
    co_await engine::Seconds{1};
    engine::Ref<engine::Text> text = freeText;
    // Shows whole percents while counting: halfway from 20 to 35 the value is 27.5 and the text
    // reads 28.
    engine::Tweens::Value(static_cast<float>(old), static_cast<float>(now), 1, [text](float v) {
        if (text) text->SetText(GiftText(static_cast<int>(std::nearbyint(v))));
    }).SetEase(engine::Ease::Linear);
    co_await engine::Seconds{1};
    // Writes the exact end value, whatever the tween's last update left in the text.
    if (freeText) freeText->SetText(GiftText(now));

    PlayEffect(KVSFXController::SFXType::LargeExplosion, giftOpened.get());
    if (openGiftButton) openGiftButton->onClick().RemoveAllListeners();
    hasGiftOpened = true;
    // Time to read the new bonus; the whole reveal lasts 0.2 + 0.2 + 1 + 1 + 2 = 4.4 s.
    co_await engine::Seconds{2};
    CloseWindow();
}

// ---- the template ----

void ZBLProgressiveIAPProgressPopup::BuildTemplate(engine::GameObject& root) {
    using namespace OfferCard;
    WidgetStyle::Stretch(root);
    WidgetStyle::ShapeImage(root, "shape/white", Hex(0x0A0620, 0.6f));
    auto& popup = root.AddComponent<ZBLProgressiveIAPProgressPopup>();
    // The group sits on the root, so fading it takes the dimmed backdrop along with the card.
    popup.windowGroup = &root.AddComponent<engine::CanvasGroup>();

    auto* card = engine::GameObject::Create<engine::RectTransform>("Panel", &root);
    WidgetStyle::Place(*card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, kCardHeight});
    WidgetStyle::ShapeImage(*card, "shape/rounded_panel/56", Hex(0xF6F1FF)).SetRaycastTarget(true);

    // The banner: the sale's name and what the levels do.
    engine::GameObject& banner = Box(*card, "Banner", {0, -120}, {760, 190});
    popup.banner = &banner.AddComponent<engine::CanvasGroup>();
    engine::GameObject& pill = Box(banner, "Pill", {0, -65}, {700, 130});
    WidgetStyle::PillImage(pill, Hex(kSaleGreen), 130).SetRaycastTarget(false);
    WidgetStyle::Label(pill, "Title", Localization::Localize("get_more_sale_upper", "\"GET MORE\" SALE"), 58)
        .SetRaycastTarget(false);
    Caption(banner, "Hint", Localization::Localize("prog_iap_progress_hint", "Finish levels to grow your bonus!"), 38,
            kInk, {0, -165}, {760, 50});

    // The bar with its caption; the slider's knob rides at the fill's end.
    engine::GameObject& bar = Box(*card, "BarParent", {0, -330}, {700, 150});
    popup.barParent = &bar.AddComponent<engine::CanvasGroup>();
    popup.fillText = &Caption(bar, "FillText", "0/0", 50, kInk, {0, -35}, {400, 66});
    engine::GameObject& track = Box(bar, "Track", {0, -110}, {640, 60});
    WidgetStyle::PillImage(track, Hex(0xE6DFF2), 60).SetRaycastTarget(false);
    engine::GameObject& fillGo = WidgetStyle::At(track, "Fill", {0.5f, 0.5f}, {0, 0}, {628, 48});
    engine::Image& fill = WidgetStyle::ShapeImage(fillGo, "shape/rounded_panel/24", Hex(kBarGold));
    fill.SetRaycastTarget(false);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    popup.fillBar = &fill;
    // Same centre and size as the fill, so one fraction puts the knob and the edge of the gold at
    // the same place.
    engine::GameObject& sliderGo = WidgetStyle::At(track, "Slider", {0.5f, 0.5f}, {0, 0}, {628, 48});
    engine::GameObject& area = WidgetStyle::Child(sliderGo, "HandleArea");
    WidgetStyle::Place(area, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::GameObject& handle = WidgetStyle::Child(area, "Handle");
    auto& handleRect = WidgetStyle::Place(handle, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {64, 24});
    WidgetStyle::ShapeImage(handle, "shape/circle", Hex(0xFFFFFF)).SetRaycastTarget(false);
    auto& slider = sliderGo.AddComponent<engine::Slider>();
    slider.SetHandleRect(&handleRect);
    // The range matches the 0 to 1 fractions that SetBar and TweenBar pass. The slider only
    // displays, so it is not interactable.
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    slider.SetInteractable(false);
    slider.SetValueWithoutNotify(0);
    popup.sliderProgressBar = &slider;

    // The gift: closed under the bar; at a new tier it rises to the middle of
    // the card, where the opened one shows the new bonus.
    engine::GameObject& particles = Box(*card, "GiftParticles", {0, -kGiftMiddle}, {520, 520});
    auto& sparkle = particles.AddComponent<engine::ParticleSystem>();
    sparkle.main.loop = true;
    // With this set, activating the object in BarRoutine is enough to start the sparkle.
    sparkle.main.playOnAwake = true;
    sparkle.main.duration = 1.0f;
    sparkle.main.startLifetime = engine::MinMax(0.6f, 1.2f);
    sparkle.main.startSpeed = engine::MinMax(60.0f, 140.0f);
    sparkle.main.startSize = engine::MinMax(10.0f, 22.0f);
    sparkle.main.startColor = engine::MinMaxColor(Hex(0xFFE27A));
    sparkle.emission.rateOverTime = 14;
    sparkle.shape.shapeType = engine::ParticleShapeType::Circle;
    sparkle.shape.radius = 190;
    particles.SetActive(false);
    popup.giftParticleSystem = &particles;

    engine::GameObject& closed = Box(*card, "GiftClosed", {0, -kGiftBelowBar}, {300, 300});
    popup.giftClosed = &closed.AddComponent<engine::CanvasGroup>();
    engine::Image& closedArt = Picture(closed, "Art", "gift_closed", {0, -150}, {300, 300});
    closedArt.SetRaycastTarget(true);
    // Its tap handler is attached in BarRoutine once a tier is complete; until then a tap on the
    // gift opens nothing.
    popup.openGiftButton = &WidgetStyle::TintButton(closed, closedArt);

    // The box reaches from 150 to 750 below the card's top (450 ± 300). The picture's centre lies
    // 380 - 150 = 230 inside it, which is 380 on the card, where the closed gift stops rising.
    engine::GameObject& opened = Box(*card, "GiftOpened", {0, -450}, {760, 600});
    popup.giftOpened = &opened.AddComponent<engine::CanvasGroup>();
    Picture(opened, "Art", "gift_open", {0, -(kGiftMiddle - 150)}, {420, 364});
    popup.freeText = &Caption(opened, "FreeText", "", 72, kRed, {0, -520}, {760, 96});
    opened.SetActive(false);
}
