/*
 * Shows the state of the free extra life in four places: a round button with a countdown, a heart
 * icon, a window explaining the life and a window announcing a new one. All four ask
 * ZBLExtraLifePopup's static helpers, so they agree on when a life is ready. The button and the
 * info window poll through a FrameSkipper, while the icon reads the state when enabled and learns
 * of a used life from a notification. A click on the button or the icon opens the info window.
 * Register sets up the types, the two window templates and the icon's message handler.
 */
#include "trivia/quiz/ZBLExtraLifeWidgets.h"

#include <string>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/util/WidgetStyle.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLExtraLifePopup.h"
#include "ui/audio/KVSFXController.h"

namespace {
using WidgetStyle::At;
using WidgetStyle::Hex;

constexpr const char* kHeart = "game/Zorbalee/UI/QuestionScreen/heart_full";
constexpr const char* kBrokenHeart = "game/Zorbalee/UI/QuestionScreen/heart_broken";

// Returns the object's own skipper or adds one, so enabling a widget again does not stack a
// second. A skipper holds a single updateLogic: two components sharing one object would overwrite
// each other's.
FrameSkipper& SkipperOf(engine::GameObject& go) {
    if (auto* skipper = go.GetComponent<FrameSkipper>()) return *skipper;
    return go.AddComponent<FrameSkipper>();
}

void OpenInfo() { MetaGameBehavior::Current().ShowUGUIFlyOut<ZBLExtraLifeInfoPopup>(false); }
}  // namespace

// ---- ZBLExtraLifeButton ----

void ZBLExtraLifeButton::SetExtraLifeAvailable(bool value) {
    // UpdateCoolDown calls this on each poll, and the early return turns that into a change event:
    // starting from false, the values false, true, true raise it once.
    if (value == extraLifeAvailable_) return;
    // Stored before the callback, so a listener that reads the state back sees the new value.
    extraLifeAvailable_ = value;
    if (ExtraLifeStateChange) ExtraLifeStateChange(value);
}

// The object must carry a Button, which Build puts there. Listeners added here join OpenInfo on
// the same event.
engine::UIEvent<>& ZBLExtraLifeButton::onClick() { return gameObject().GetComponent<engine::Button>()->onClick(); }

void ZBLExtraLifeButton::OnEnable() {
    if (!skipper_) skipper_ = &SkipperOf(gameObject());
    skipper_->framesToSkip = kCoolDownFrames;
    engine::Ref<ZBLExtraLifeButton> self(this);
    skipper_->updateLogic = [self] {
        if (self) self->UpdateCoolDown();
    };
    // Found by position, not by name: a text placed ahead of the time label would receive the
    // countdown instead.
    timeRemainingText = gameObject().GetComponentInChildren<engine::Text>();
}

void ZBLExtraLifeButton::UpdateCoolDown() {
    auto* button = gameObject().GetComponent<engine::Button>();
    // Despite the field's name this is the full heart lying over the broken one, so on means a
    // life can be used.
    auto overlay = [this](bool on) {
        if (freeLifeCooldownOverlay) freeLifeCooldownOverlay->gameObject().SetActive(on);
    };
    auto label = [this](bool on) {
        if (labelOverlayObject) labelOverlayObject->SetActive(on);
    };
    // The player's own life is tested first, so when a bonus life is also on offer the text is the
    // count and not FREE.
    if (ZBLExtraLifePopup::FreeLifeReady()) {
        overlay(true);
        if (button) button->SetInteractable(true);
        if (timeRemainingText) timeRemainingText->SetText(std::to_string(ZBLExtraLifePopup::TotalFreeLivesAvailable()));
        label(false);
        SetExtraLifeAvailable(true);
    } else if (App::GetGameSpecificEcon<ZBLEcon>()->bonusRewardedLivesEnabled) {
        // With bonus lives enabled the button counts as available even while the free life is
        // still cooling down, so no countdown appears.
        if (timeRemainingText) timeRemainingText->SetText(Localization::Localize("free_upper", "FREE"));
        label(false);
        SetExtraLifeAvailable(true);
        overlay(true);
    } else {
        // Neither kind of life is available: with nine minutes and five seconds left the text
        // reads 09:05, under the broken heart and the NEXT LIFE label.
        if (timeRemainingText) timeRemainingText->SetText(ZBLExtraLifePopup::Countdown());
        label(true);
        SetExtraLifeAvailable(false);
        overlay(false);
    }
}

ZBLExtraLifeButton& ZBLExtraLifeButton::Build(engine::GameObject& go) {
    // A round button: the heart above, the count or countdown under it.
    auto& face = WidgetStyle::ShapeImage(go, "shape/circle", Hex(0x2A1F5C, 0.92f));
    engine::Button& button = WidgetStyle::TintButton(go, face);
    button.onClick().AddPersistentListener(&OpenInfo);
    // The first text of the button is the one the countdown writes.
    engine::GameObject& textGo = At(go, "TimeRemaining", {0.5f, 0.5f}, {0, -42}, {140, 44});
    engine::Text& time = WidgetStyle::Label(textGo, "TimeRemainingText", "", 32);
    time.SetRaycastTarget(false);
    engine::GameObject& heartGo = At(go, "Heart", {0.5f, 0.5f}, {0, 16}, {84, 84});
    auto& empty = heartGo.AddComponent<engine::Image>();
    empty.SetSprite(kBrokenHeart);
    empty.SetPreserveAspect(true);
    empty.SetRaycastTarget(false);
    // Same size and centre as the broken heart behind it, so showing or hiding this one object
    // switches the picture without changing a sprite.
    engine::GameObject& readyGo = At(heartGo, "FreeLifeOverlay", {0.5f, 0.5f}, {0, 0}, {84, 84});
    auto& ready = readyGo.AddComponent<engine::Image>();
    ready.SetSprite(kHeart);
    ready.SetPreserveAspect(true);
    ready.SetRaycastTarget(false);
    engine::GameObject& clockGo = At(go, "CooldownLabel", {0.5f, 1}, {0, 10}, {170, 40});
    WidgetStyle::PillImage(clockGo, Hex(0xE2553F), 40).SetRaycastTarget(false);
    WidgetStyle::Label(clockGo, "CooldownLabelText", "NEXT LIFE", 24).SetRaycastTarget(false);
    clockGo.SetActive(false);
    // Added last, when the button and the text that the component looks up already exist.
    auto& widget = go.AddComponent<ZBLExtraLifeButton>();
    widget.freeLifeCooldownOverlay = &ready;
    widget.labelOverlayObject = &clockGo;
    return widget;
}

// ---- ZBLExtraLifeIcon ----

void ZBLExtraLifeIcon::Register() {
    // Ties the message to the method once for the class; each icon still has to add itself as an
    // observer in OnEnable to receive it.
    NotificationCenter::RegisterHandler<ZBLExtraLifeIcon>(kUsedMessage, &ZBLExtraLifeIcon::OnExtraLifeUsed);
}

void ZBLExtraLifeIcon::OnEnable() {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->AddObserver(this, kUsedMessage);
        // Remembers that the observer was really added, so OnDisable removes it only in that case
        // and a repeated disable does nothing.
        listening_ = true;
    }
    const bool ready = ZBLExtraLifePopup::FreeLifeReady();
    if (heartIcon) heartIcon->SetSprite(ready ? hasExtraLife : noExtraLife);
    // disableSkip goes together with the heart picture: true with the full heart, false with the
    // broken one. The two handlers below keep the same pairing.
    disableSkip = ready;
    // Build adds no Button, so one is made here if needed; the next lookup relies on it.
    if (!gameObject().GetComponent<engine::Button>()) gameObject().AddComponent<engine::Button>();
    engine::Ref<ZBLExtraLifeIcon> self(this);
    gameObject().GetComponent<engine::Button>()->onClick().AddListener([self] {
        if (self) self->OnClick();
    });
}

void ZBLExtraLifeIcon::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, kUsedMessage);
}

// Only switches the icon to ready. When no life is ready it leaves everything as it was, because
// the way back belongs to OnExtraLifeUsed.
void ZBLExtraLifeIcon::UpdateExtraLifeStatus() {
    if (!ZBLExtraLifePopup::FreeLifeReady()) return;
    if (heartIcon) heartIcon->SetSprite(hasExtraLife);
    disableSkip = true;
}

// Takes the message itself as proof and does not ask the save, so the heart breaks as soon as the
// message arrives.
void ZBLExtraLifeIcon::OnExtraLifeUsed(const Notification&) {
    if (heartIcon) heartIcon->SetSprite(noExtraLife);
    disableSkip = false;
}

void ZBLExtraLifeIcon::OnClick() { OpenInfo(); }

ZBLExtraLifeIcon& ZBLExtraLifeIcon::Build(engine::GameObject& go) {
    auto& heart = go.AddComponent<engine::Image>();
    heart.SetPreserveAspect(true);
    auto& icon = go.AddComponent<ZBLExtraLifeIcon>();
    icon.heartIcon = &heart;
    icon.hasExtraLife = kHeart;
    icon.noExtraLife = kBrokenHeart;
    // Only a starting picture; OnEnable sets the one that fits the save.
    heart.SetSprite(kHeart);
    return icon;
}

// ---- ZBLExtraLifeInfoPopup ----

void ZBLExtraLifeInfoPopup::OnEnable() {
    MXRWindow::OnEnable();
    if (ZBLExtraLifePopup::FreeLifeReady()) {
        ShowAvailable();
    } else {
        if (!skipper_) skipper_ = &SkipperOf(gameObject());
        skipper_->framesToSkip = kTimerFrames;
        // TimerUpdate switches the skipper off once a life is ready, so a window opened again
        // during a later cooldown has to switch it back on.
        skipper_->SetEnabled(true);
        engine::Ref<ZBLExtraLifeInfoPopup> self(this);
        skipper_->updateLogic = [self] {
            if (self) self->TimerUpdate();
        };
        if (heartImage) heartImage->SetSprite(brokenHeartSprite);
        if (timerGroup) timerGroup->SetActive(true);
        // Written at once so that the label is not empty until the first poll.
        if (timerText) timerText->SetText(ZBLExtraLifePopup::Countdown());
        if (descText)
            descText->SetText(engine::Format(Localization::Localize("extra_life_popup_cooldown",
                                                                    "Receive a free extra life every {0} mintues!"),
                                             App::GetGameSpecificEcon<ZBLEcon>()->extraLifeCoolDown));
    }
    if (closeButton) {
        // Clearing first keeps one handler per button however often the window is enabled. It also
        // means that listeners added elsewhere before this point are dropped.
        closeButton->onClick().RemoveAllListeners();
        engine::Ref<ZBLExtraLifeInfoPopup> self(this);
        closeButton->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
}

// Serves both a window opened with a life ready and one still open when the countdown ends, so it
// resets each part that the cooldown form changes.
void ZBLExtraLifeInfoPopup::ShowAvailable() {
    if (timerGroup) timerGroup->SetActive(false);
    if (descText)
        descText->SetText(Localization::Localize("extra_life_popup_available",
                                                 "An extra life saves you from an incorrect answer!"));
    if (heartImage) heartImage->SetSprite(heartSprite);
}

void ZBLExtraLifeInfoPopup::TimerUpdate() {
    if (ZBLExtraLifePopup::FreeLifeReady()) {
        // The life became ready while the window was open: polling ends and the window changes
        // form in place, without being reopened.
        if (skipper_) skipper_->SetEnabled(false);
        ShowAvailable();
        return;
    }
    if (timerText) timerText->SetText(ZBLExtraLifePopup::Countdown());
}

// The heart gets no picture here, only the two paths that OnEnable chooses from. Offsets are fixed
// from the panel's top: the timer covers 415 to 505 and the description 540 to 700, so hiding the
// timer does not move the text.
void ZBLExtraLifeInfoPopup::BuildTemplate(engine::GameObject& root) {
    auto& popup = root.AddComponent<ZBLExtraLifeInfoPopup>();
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {820, 780}, {0, 0}, "EXTRA LIFE", Hex(0xE2553F), 640);
    const engine::Vector2 top{0.5f, 1};
    engine::GameObject& heartGo = At(panel, "Heart", top, {0, -290}, {200, 200});
    auto& heart = heartGo.AddComponent<engine::Image>();
    heart.SetPreserveAspect(true);
    heart.SetRaycastTarget(false);
    popup.heartImage = &heart;
    popup.heartSprite = kHeart;
    popup.brokenHeartSprite = kBrokenHeart;
    engine::GameObject& timer = At(panel, "TimerGroup", top, {0, -460}, {520, 90});
    WidgetStyle::PillImage(timer, Hex(0x2A1F5C), 90).SetRaycastTarget(false);
    popup.timerText = &WidgetStyle::Label(timer, "TimerText", "", 52);
    popup.timerGroup = &timer;
    engine::GameObject& desc = At(panel, "Description", top, {0, -620}, {720, 160});
    popup.descText = &WidgetStyle::Label(desc, "DescText", "", 44, Hex(0x2A1F5C));
    popup.closeButton = &WidgetStyle::PopupCloseButton(panel);
}

// ---- ZBLExtraLifeAwarded ----

void ZBLExtraLifeAwarded::OnEnable() {
    MXRWindow::OnEnable();
    if (continueButton) {
        engine::Ref<ZBLExtraLifeAwarded> self(this);
        continueButton->onClick().AddListener([self] {
            if (self) self->StartRoutine(self->ContinueRoutine());
        });
    }
    // Shows the count from before the award, which must already be in the save: with a total of 1
    // the window opens on 0, and ContinueRoutine raises it to 1.
    if (extraLifeText) extraLifeText->SetText(std::to_string(ZBLExtraLifePopup::TotalFreeLivesAvailable() - 1));
}

// Plays the award in steps after the click: one particle leaves, the count goes up with a pop
// after kPopDelay, and the window closes after a further kCloseDelay.
engine::Routine ZBLExtraLifeAwarded::ContinueRoutine() {
    // Locked for the rest of the routine, so a second click cannot start another one beside it.
    if (continueButton) continueButton->SetInteractable(false);
    co_await engine::NextFrame{};
    if (trailParticles) trailParticles->Emit(1);
    co_await engine::Seconds{kPopDelay};
    if (extraLifeText) {
        extraLifeText->SetText(std::to_string(ZBLExtraLifePopup::TotalFreeLivesAvailable()));
        // The sound is optional: without a controller the count still changes and the window still
        // closes.
        if (KVSFXController* sfx = KVSFXController::Instance())
            sfx->PlaySFX(KVSFXController::SFXType::SmallPop, &extraLifeText->transform(), true);
    }
    co_await engine::Seconds{kCloseDelay};
    CloseWindow();
}

void ZBLExtraLifeAwarded::BuildTemplate(engine::GameObject& root) {
    auto& window = root.AddComponent<ZBLExtraLifeAwarded>();
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {820, 820}, {0, 0}, "EXTRA LIFE!", Hex(0xE2553F), 640);
    const engine::Vector2 top{0.5f, 1};
    engine::GameObject& heartGo = At(panel, "Heart", top, {0, -320}, {240, 240});
    auto& bigHeart = heartGo.AddComponent<engine::Image>();
    bigHeart.SetSprite(kHeart);
    bigHeart.SetRaycastTarget(false);
    engine::GameObject& countGo = At(heartGo, "Count", {0.5f, 0.5f}, {0, 0}, {200, 140});
    window.extraLifeText = &WidgetStyle::Label(countGo, "ExtraLifeText", "0", 96);
    // Shares the heart's offset of 320 below the top, so the particle sets out from the heart's
    // centre.
    engine::GameObject& trailGo = At(panel, "TrailParticles", top, {0, -320}, {60, 60});
    auto& trail = trailGo.AddComponent<engine::ParticleSystem>();
    trail.SetRaycastTarget(false);
    window.trailParticles = &trail;
    window.continueButton =
        &WidgetStyle::PopupButton(panel, "ContinueButton", "ContinueText", "CONTINUE", 130, {560, 150}, 60);
}

namespace ZBLExtraLifeWidgets {
// The button and the icon get no template because their Build functions dress an object the caller
// supplies; the two windows are built from their registered paths.
void Register() {
    engine::TypeRegistry::Register<ZBLExtraLifeButton>("ZBLExtraLifeButton");
    engine::TypeRegistry::Register<ZBLExtraLifeIcon>("ZBLExtraLifeIcon");
    engine::TypeRegistry::Register<ZBLExtraLifeInfoPopup>("ZBLExtraLifeInfoPopup");
    engine::TypeRegistry::Register<ZBLExtraLifeAwarded>("ZBLExtraLifeAwarded");
    engine::Templates::Register(ZBLExtraLifeInfoPopup::kTemplatePath, &ZBLExtraLifeInfoPopup::BuildTemplate);
    engine::Templates::Register(ZBLExtraLifeAwarded::kTemplatePath, &ZBLExtraLifeAwarded::BuildTemplate);
    ZBLExtraLifeIcon::Register();
}
}  // namespace ZBLExtraLifeWidgets
