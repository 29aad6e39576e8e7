/*
 * Builds the extra-life window in code and runs it: a line counting down to the next free life,
 * and a continue button. The state of the free life comes from the current trivia save, looked up
 * afresh at each call through static helpers that ZBLExtraLifeWidgets.cpp uses too. BuildTemplate
 * fills the component's references, OnEnable hangs the click handlers and the repeating timer on
 * them, and Init picks the form to show. Continue opens ZBLQuestionComplete and leaves the closing
 * to an event of the transition animation.
 */
#include "trivia/quiz/ZBLExtraLifePopup.h"

#include "core/app/Localization.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/util/FrameSkipper.h"
#include "core/util/WidgetStyle.h"
#include "engine/media/Animator.h"
#include "engine/media/AnimatorController.h"
#include "engine/text/DateTime.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLMainController.h"
#include "ui/widgets/GenericStringExtentions.h"

namespace {
using WidgetStyle::At;
using WidgetStyle::Hex;
}

namespace {
// Preference key of the watched-video count; under another name the stored count would not be
// found and would read 0.
constexpr const char* kVideosWatchedKey = "zblELP";
// ZBLExtraLifeWidgets.cpp spells out the same two sprite paths, so a moved picture has to be
// changed in both places.
constexpr const char* kHeartArt = "game/Zorbalee/UI/QuestionScreen/heart_full";
constexpr const char* kBrokenHeartArt = "game/Zorbalee/UI/QuestionScreen/heart_broken";

}  // namespace

void ZBLExtraLifePopup::Init(bool /*rewardedPopup*/, AdEntryTag tag) {
    // An unknown tag does not count as the first one: calls with unknown, A and then B leave A.
    if (myTag == AdEntryTag::unknown) myTag = tag;
    // No extra life is paid for with a video.
    if (rewardedVideoPopup) rewardedVideoPopup->SetActive(false);
    if (basicPopup) basicPopup->SetActive(true);
    init = true;
    UpdateTimerText();
}

void ZBLExtraLifePopup::OnEnable() {
    MXRWindow::OnEnable();
    // The handlers below can outlive the popup, so they hold a Ref and test it before use rather
    // than capture this.
    engine::Ref<ZBLExtraLifePopup> self(this);
    for (engine::Button* b : {continueButton.get(), OGContinueButton.get()}) {
        if (!b) continue;
        b->onClick().AddListener([self] {
            if (self) self->OnContinueClicked();
        });
    }
    if (buttonText) buttonText->SetText(Localization::Localize("", "EARN EXTRA LIFE"));
    if (!skipper_) {
        skipper_ = gameObject().GetComponent<FrameSkipper>();
        if (!skipper_) skipper_ = &gameObject().AddComponent<FrameSkipper>();
    }
    skipper_->framesToSkip = kTimerFrames;
    skipper_->updateLogic = [self] {
        if (self) self->UpdateTimerText();
    };
    // The countdown shows from the first frame, not from the tenth.
    UpdateTimerText();
}

// Measures against the server's clock, not the device's: a life due at 12:30:00 with server time
// 12:16:40 gives 13:20. Without a save the span is zero. Callers ask only after finding no free
// life ready.
std::string ZBLExtraLifePopup::Countdown() {
    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    if (!save) return GenericStringExtentions::ToString(engine::TimeSpan(), true);
    return GenericStringExtentions::ToString(save->freeLifeAvailableAt() - ServerHandler::ServerTime(), true);
}

// A missing save reads as not ready here, while UpdateTimerText treats it like a ready life, since
// neither leaves anything to count.
bool ZBLExtraLifePopup::FreeLifeReady() {
    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    return save && save->freeLifeAvailable();
}

int ZBLExtraLifePopup::TotalFreeLivesAvailable() {
    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    return save ? save->TotalFreeLivesAvailable() : 0;
}

void ZBLExtraLifePopup::UpdateTimerText() {
    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    if (!save || save->freeLifeAvailable()) {
        if (timerText) timerText->gameObject().SetActive(false);
        // With nothing left to count down, the polling stops along with the label. Init may get
        // here before OnEnable has set the skipper, hence the test.
        if (skipper_) skipper_->SetEnabled(false);
        return;
    }
    if (!timerText) return;
    timerText->gameObject().SetActive(true);
    timerText->SetText(Localization::Localize("next_extra_life_ready", "Next Extra Life Ready:") + " " + Countdown());
}

int ZBLExtraLifePopup::videosWatched() { return CPlayerPrefs::GetInt(kVideosWatchedKey, 0); }
void ZBLExtraLifePopup::setVideosWatched(int value) { CPlayerPrefs::SetInt(kVideosWatchedKey, value); }

void ZBLExtraLifePopup::OnContinueClicked() {
    MetaGameBehavior::Current().ShowUGUIMonolith<ZBLQuestionComplete>(false);
    // With an animator the window stays up for the half-second transition, whose event closes it.
    // Without one that event would never come, so the window closes at once.
    if (animator) animator->Play(kTransitionState);
    else CloseWindow();
}

// Heart and message hang from the panel's top edge. Their centres lie 290 and 470 below it, so the
// 200-high heart ends at 390 and the 150-high message starts at 395; enlarging either one means
// moving the other.
engine::GameObject& ZBLExtraLifePopup::BuildLayout(engine::GameObject& root, const std::string& title,
                                                   const std::string& message, bool heartFull) {
    engine::GameObject* panel = &WidgetStyle::PopupCard(root, {860, 900}, {0, 0}, title, Hex(0xE2553F), 720, 64);

    auto* heart = engine::GameObject::Create<engine::RectTransform>("Heart", panel);
    WidgetStyle::Place(*heart, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -290}, {200, 200});
    auto& picture = heart->AddComponent<engine::Image>();
    picture.SetSprite(heartFull ? kHeartArt : kBrokenHeartArt);
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);

    // BuildTemplate looks this object up by its name to reach the label inside, so the two
    // spellings must agree.
    auto* messageGo = engine::GameObject::Create<engine::RectTransform>("Message", panel);
    WidgetStyle::Place(*messageGo, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -470}, {740, 150});
    WidgetStyle::Label(*messageGo, "MessageText", message, 46, Hex(0x2A1F5C)).SetResizeTextMinSize(30);
    return *panel;
}

// The pivot is the middle, so `y` is the button's centre: at 140 the 130-high pill covers 75 to
// 205 above the panel's bottom edge.
engine::Button& ZBLExtraLifePopup::AddButton(engine::GameObject& panel, const std::string& name,
                                             const std::string& caption, float y, bool primary) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, &panel);
    WidgetStyle::Place(*go, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, y}, {640, 130});
    auto& face = WidgetStyle::PillImage(*go, primary ? Hex(0x3FB56B) : Hex(0x8C84A8), 130);
    engine::Button& button = WidgetStyle::TintButton(*go, face);
    WidgetStyle::Label(*go, "Caption", caption, 54);
    return button;
}

void ZBLExtraLifePopup::BuildTemplate(engine::GameObject& root) {
    auto& popup = root.AddComponent<ZBLExtraLifePopup>();
    engine::GameObject& panel =
        BuildLayout(root, "EXTRA LIFE!", "Your free extra life gives you another question.", true);
    popup.basicPopup = &panel;
    popup.OGinfoText = panel.transform().Find("Message")->gameObject().GetComponentInChildren<engine::Text>(true);
    auto& timerGo = At(panel, "Timer", {0.5f, 0}, {0, 290}, {740, 70});
    popup.timerText = &WidgetStyle::Label(timerGo, "TimerText", "", 40, Hex(0x6B5FA8));
    popup.OGContinueButton = &AddButton(panel, "ContinueButton", "CONTINUE", 140, true);

    // The video form, never shown: its own continue and earn buttons.
    auto& video = WidgetStyle::Child(root, "RewardedVideoPopup");
    WidgetStyle::Stretch(video);
    engine::GameObject& videoPanel = BuildLayout(video, "EXTRA LIFE!", "Watch a video for an extra life.", true);
    popup.infoText = videoPanel.transform().Find("Message")->gameObject().GetComponentInChildren<engine::Text>(true);
    auto& quantityGo = At(videoPanel, "Quantity", {0.5f, 0}, {0, 420}, {300, 70});
    popup.extraLifeQuantityText = &WidgetStyle::Label(quantityGo, "QuantityText", "x1", 48, Hex(0x2A1F5C));
    engine::Button& earn = AddButton(videoPanel, "GetFreeLivesButton", "EARN EXTRA LIFE", 290, true);
    popup.getFreeLivesButton = &earn;
    // Kept so that OnEnable can replace the built-in caption with the localized one.
    popup.buttonText = earn.gameObject().GetComponentInChildren<engine::Text>(true);
    popup.continueButton = &AddButton(videoPanel, "ContinueButton", "CONTINUE", 140, false);
    video.SetActive(false);
    popup.rewardedVideoPopup = &video;

    // The transition closes the popup at its end.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "ZBLExtraLifePopup";
    controller->AddState("Idle", 1, true);
    auto& transition = controller->AddState(kTransitionState, kTransitionSeconds, false);
    transition.events.push_back({1.0f, "CloseWindow", ""});
    // Idle carries no event, so the popup stays open until Continue plays the transition.
    controller->SetDefaultState("Idle");
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(controller);
    popup.animator = &animator;
    engine::Ref<ZBLExtraLifePopup> self(&popup);
    animator.animationEvent().Add([self](const engine::AnimationEvent& e) {
        // Events are matched by this string, which must equal the name given to the transition's
        // event above; others are ignored.
        if (self && e.function == "CloseWindow") self->CloseWindow();
    });
}

// Only hands over the builder; the layout is not made here.
void ZBLExtraLifePopup::Register() {
    engine::TypeRegistry::Register<ZBLExtraLifePopup>("ZBLExtraLifePopup");
    engine::Templates::Register(kTemplatePath, &ZBLExtraLifePopup::BuildTemplate);
}
