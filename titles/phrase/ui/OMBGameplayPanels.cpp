/*
 * Runs the wrong-guess panel, the level-fail panel and the token counter of the phrase screen. The
 * screen's template sets their buttons, labels and groups, and the panels hook up their clicks as
 * they wake. A tap on guess again starts a rewarded video, whose result returns through the
 * notification center and, on success, goes on to the screen controller; revealing the answer goes
 * to the gameplay controller instead. The counter is given its first amount by Setup, then counts
 * towards the amount in each state passed to UpdateState, and slides in a banner when the tokens
 * run out.
 */
#include "titles/phrase/ui/OMBGameplayPanels.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "engagement/LowBalanceCoinGiftHandler.h"
#include "engine/object/GameObject.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/text/Unicode.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/AdEntryTag.h"
#include "services/AdsUIController.h"
#include "services/KVFreeHintPopup.h"
#include "titles/phrase/OMBEcon.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/OMBGameplayState.h"
#include "titles/phrase/ui/OMBGameplayUIController.h"
#include "ui/windows/KVMessagePopup.h"

namespace {

constexpr float kPanelFadeSeconds = 0.2f;

const OMBEcon& Econ() { return *App::GetGameSpecificEcon<OMBEcon>(); }

// Turns a group's taps on or off and leaves its alpha alone, so a panel can take taps while it is
// still fading in.
void Open(engine::CanvasGroup* group, bool on) {
    if (!group) return;
    group->SetBlocksRaycasts(on);
    group->SetInteractable(on);
}

}  // namespace

// ---- incorrect guess ----

void OMBIncorrectGuessDisplay::Register() {
    NotificationCenter::RegisterHandler<OMBIncorrectGuessDisplay>(kVideoResponse, &OMBIncorrectGuessDisplay::OnVideoResponse);
}

void OMBIncorrectGuessDisplay::Awake() {
    // Hooked up once here and not in Show, so reopening the panel does not stack handlers.
    if (buttonGuessAgain) buttonGuessAgain->onClick().AddListener([this] { OnButtonGuessAgain(); });
    if (buttonRevealAnswer) buttonRevealAnswer->onClick().AddListener([this] { OnButtonRevealAnswer(); });
}

void OMBIncorrectGuessDisplay::OnDestroy() {
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kVideoResponse);
    observing_ = false;
}

void OMBIncorrectGuessDisplay::Show() {
    if (isShown) return;
    gameObject().SetActive(true);
    // The flag keeps the panel from registering twice. Hide drops the registration, so a video
    // that ends with the panel closed is not heard.
    if (!observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
            bus->AddObserver(this, kVideoResponse);
            observing_ = true;
        }
    isShown = true;
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        Open(group, true);
        group->SetAlpha(0);
        engine::tween::Fade(*group, 1, kPanelFadeSeconds);
    }
}

void OMBIncorrectGuessDisplay::Hide() {
    if (!isShown) return;
    gameObject().SetActive(false);
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kVideoResponse);
    observing_ = false;
    isShown = false;
}

void OMBIncorrectGuessDisplay::OnButtonGuessAgain() {
    AdsUIController* ads = AdsUIController::Instance();
    // A true result ends the tap here: the panel stays open and the outcome comes later through
    // OnVideoResponse. The popup covers the other cases, including a missing ads controller.
    if (ads && ads->ShowIncentivizedVideo(AdEntryTag::unknown, false)) return;
    KVMessagePopup* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVMessagePopup>(false);
    if (!popup) return;
    popup->SetupMessage(Localization::Localize("unavailable_upper", "UNAVAILABLE"),
                        Localization::Localize("no_videos_explanation", "Sorry, no videos available at this time."),
                        {true, false}, {Localization::Localize("try_again_later_upper", "TRY AGAIN LATER"), ""}, false,
                        {}, engine::Decimal::MinusOne, "credits", engine::TextAnchor::MiddleCenter, nullptr, false);
}

void OMBIncorrectGuessDisplay::OnButtonRevealAnswer() {
    Hide();
    if (OMBGameplayController* game = OMBGameplayController::Instance()) game->RevealAnswer();
}

void OMBIncorrectGuessDisplay::OnVideoResponse(const Notification& notif) {
    // A response without success leaves the panel open, so the player can tap again or reveal the
    // answer.
    if (!isShown || !VideoResultFlag(notif, "success")) return;
    if (OMBGameplayUIController* screen = OMBGameplayUIController::Instance()) screen->GuessAgain();
}

// ---- level fail ----

void OMBLevelFailDisplay::Awake() {
    if (buttonQuit) buttonQuit->onClick().AddListener([this] { OnButtonQuit(); });
    if (buttonPlayAgain) buttonPlayAgain->onClick().AddListener([this] { OnButtonPlayAgain(); });
    // This class's Hide has no check for being shown, so it also works on a panel that was built
    // active.
    Hide();
}

int OMBLevelFailDisplay::EntryCost() const { return Econ().levelEntryFee; }

void OMBLevelFailDisplay::Hide() {
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        Open(group, false);
        group->SetAlpha(0);
    }
    gameObject().SetActive(false);
}

void OMBLevelFailDisplay::Show() {
    OMBGameplayController* game = OMBGameplayController::Instance();
    // Without a current game the label reads "+ 0".
    const int stars = game && game->currentGame ? game->currentGame->starsEarned : 0;
    if (starsEarnedLabel) starsEarnedLabel->SetText(engine::Format("+ {0}", stars));
    gameObject().SetActive(true);
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        Open(group, true);
        group->SetAlpha(0);
        engine::tween::Fade(*group, 1, kPanelFadeSeconds);
    }
    if (LowBalanceCoinGiftHandler* gift = LowBalanceCoinGiftHandler::Instance()) gift->OnLevelComplete();
}

void OMBLevelFailDisplay::OnButtonQuit() {
    AdsUIController::ShowInterstitial(InterstitialContext::OnLevelComplete);
    MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
}

void OMBLevelFailDisplay::OnButtonPlayAgain() {
    Player* player = App::Player();
    // Too few credits leave the panel usable. With a fee of 100, for example, 99 credits return
    // here, while exactly 100 lock the buttons against a second tap.
    if (!player || player->credits < engine::Decimal(EntryCost())) return;
    Open(canvasGroup.get(), false);
}

// ---- tokens ----

std::string OMBTokenDisplay::GetLetterCostDisplay(int cost) {
    return engine::Format("<color=#FFE640>{0}</color>", cost);
}

void OMBTokenDisplay::Setup(int initial) {
    const OMBEcon& econ = Econ();
    // A count still running would overwrite the new amount on its next step.
    if (countTween.IsActive()) countTween.Kill();
    if (tokenText) tokenText->SetText(std::to_string(initial));
    const auto priceLine = [](const char* key, const char* fallback, int cost) {
        return engine::ToUpper(engine::Format("{0} <color=#FFE640>{1}</color>", Localization::Localize(key, fallback),
                                              GetLetterCostDisplay(cost)));
    };
    if (vowelText) vowelText->SetText(priceLine("vowel_upper", "VOWEL", econ.vowelCost));
    if (consonantText) consonantText->SetText(priceLine("consonant_upper", "CONSONANT", econ.consonantCost));
    tokenAmount = initial;
}

void OMBTokenDisplay::UpdateState(const std::shared_ptr<OMBGameplayState>& state) {
    // The amount compared is the number on show, which moves during a count. If a change to 130
    // arrives while a count from 150 to 140 has reached 145, the new count starts at 145 and does
    // not jump.
    if (!state || tokenAmount == state->tokensRemaining) return;
    if (countTween.IsActive()) countTween.Kill();
    // The tween can outlive the display, so its callback goes through this reference and does
    // nothing once the display is gone.
    engine::Ref<OMBTokenDisplay> self(this);
    countTween = engine::Tweens::Value(static_cast<float>(tokenAmount), static_cast<float>(state->tokensRemaining),
                                       textTweenDuration, [self](float v) {
                                           OMBTokenDisplay* display = self.get();
                                           if (!display) return;
                                           display->tokenAmount = static_cast<int>(std::lround(v));
                                           if (display->tokenText)
                                               display->tokenText->SetText(std::to_string(display->tokenAmount));
                                       });
    if (tokenText) {
        // Finishing the previous punch first puts the scale back to rest, so quick changes do not
        // add up.
        engine::Tweens::Kill(&tokenText->transform(), true);
        engine::tween::PunchScale(tokenText->transform(), {0.3f, 0.3f, 0.3f}, 0.3f, 0, 0.5f);
    }
}

void OMBTokenDisplay::ShowOutOfTokens() {
    if (tokenTitleText) engine::tween::Fade(*tokenTitleText, 0, 0.15f);
    if (engine::CanvasGroup* group = ootDisplayBanner.get()) {
        group->gameObject().SetActive(true);
        group->SetAlpha(0);
        engine::tween::Fade(*group, 1, 0.15f);
        if (auto* rect = group->gameObject().GetComponent<engine::RectTransform>()) {
            // The banner starts a full row width to the left and takes one second to reach the
            // centre, while the fade takes 0.15, so it is opaque for most of the way.
            rect->SetAnchoredPosition({-1000, 0});
            engine::tween::AnchorPosX(*rect, 0, 1).SetEase(engine::Ease::OutSine);
        }
    }
    // The text mentions hints only if the player's level has unlocked them; otherwise solving is
    // the one thing it suggests.
    const bool hints = GameEcon::IsEnabledAndLevelMet(MetaGameBehavior::Current().PlayerLevel(), Econ().powerupHintUnlockLevel);
    if (ootBannerTextBody)
        ootBannerTextBody->SetText(hints ? Localization::Localize("omb_oot_v2", "USE A HINT OR SOLVE!")
                                         : Localization::Localize("omb_oot_v1", "SOLVE THE PUZZLE!"));
}
