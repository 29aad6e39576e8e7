/*
 * Runs the timed feedback and the paid actions around a round of guessing. Taps are passed on to
 * the CVNGameplayController singleton, and prices are read from CVNEcon when they are needed.
 * Longer sequences are routines that wait in frames or seconds; the sign animation and the panel's
 * reveal both stop what is still running before they start anew. Widget references are tested
 * before use, so a layout that lacks some of them still runs the rest.
 */
#include "titles/answers/CVNGuessWidgets.h"

#include <limits>
#include <utility>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AdsUIController.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "titles/answers/CVNEcon.h"
#include "titles/answers/CVNGameplayController.h"
#include "titles/answers/CVNGameplayState.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVAudioDefinition.h"
#include "ui/audio/KVSoundController.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "ui/currency/CurrencyParticles.h"

namespace {

// The pointer is dereferenced as it comes, so CVNEcon has to be available before a widget asks for
// a price.
const CVNEcon& Econ() { return *App::GetGameSpecificEcon<CVNEcon>(); }

// Out of gems: the store opens on its gems page, remembering why.
void OpenGemStore(TrackerPurchasePoints point) {
    GameStoreManager::StoreCategoryFocus = Localization::Localize("gems_upper", "GEMS");
    PurchaseProxy::SetCurrentPurchasePoint(point);
    if (KVStoreProxy* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true)) store->Init(true, {});
}

// Accepts null, so callers can pass the raw pointer of an unset reference. It switches the whole
// game object, not just the component.
void SetShown(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

}  // namespace

// ---- X signs ----

void CVNGuessesRemainingIndicator::UpdateIncorrectGuessesUI(const CVNPhaseState& round) {
    // Sign i is on while i is below the count: with 2 wrong guesses signs 0 and 1 show and sign 2
    // goes off. A count above the number of signs shows them all.
    for (size_t i = 0; i < smallSigns.size(); ++i)
        if (smallSigns[i]) smallSigns[i]->SetActive(static_cast<int>(i) < round.incorrectGuesses);
}

int CVNGuessesRemainingIndicator::ShownSmallSigns() const {
    int n = 0;
    // activeSelf reads the sign's own switch, so the count holds even while a parent is hidden.
    for (const auto& sign : smallSigns) n += sign && sign->activeSelf();
    return n;
}

void CVNGuessesRemainingIndicator::HideSignAnima() {
    for (auto& sign : animaSigns)
        if (sign) sign->SetActive(false);
}

void CVNGuessesRemainingIndicator::KillTweens(size_t sign) {
    // Both lists take the size of animaSigns first; StartAnswerAnimation relies on this when it
    // stores tweens by index.
    moveTweens_.resize(animaSigns.size());
    scaleTweens_.resize(animaSigns.size());
    if (sign >= animaSigns.size()) return;
    moveTweens_[sign].Kill();
    scaleTweens_[sign].Kill();
    moveTweens_[sign] = engine::Tween();
    scaleTweens_[sign] = engine::Tween();
}

void CVNGuessesRemainingIndicator::DoIncorrectAnswerAnimation(std::shared_ptr<CVNPhaseState> round,
                                                              engine::Transform& answersBox) {
    // Another wrong guess may come while the X's still fly. The old routine has to stop, or its
    // last steps would hide the new big X's halfway.
    StopAllRoutines();
    if (!round) return;
    // The newest X is held back until its big copy lands: at 2 wrong guesses only small sign 0
    // shows now, and sign 1 follows at the end of the routine.
    for (size_t i = 0; i < smallSigns.size(); ++i)
        if (smallSigns[i]) smallSigns[i]->SetActive(static_cast<int>(i) < round->incorrectGuesses - 1);
    StartRoutine(StartAnswerAnimation(std::move(round), &answersBox));
}

engine::Routine CVNGuessesRemainingIndicator::StartAnswerAnimation(std::shared_ptr<CVNPhaseState> round,
                                                                   engine::Ref<engine::Transform> box) {
    // The count is fixed for the whole flight, while the last step reads the round again and so
    // shows its state at that moment. The shared pointer keeps the round alive across the waits.
    const int count = round->incorrectGuesses;
    if (animaSignRoot && box) animaSignRoot->SetPosition(box->position());
    // The layout places the big X's once they show; it must not fight their flight after.
    if (sizeFitter) sizeFitter->SetEnabled(false);
    if (layout) layout->SetEnabled(false);
    for (size_t i = 0; i < animaSigns.size(); ++i) {
        // Tweens from an interrupted run would keep pulling at the sign, so they end before it is
        // reset. This comes ahead of the null test so that the tween lists are sized even if a
        // slot is empty.
        KillTweens(i);
        if (!animaSigns[i]) continue;
        const bool shown = static_cast<int>(i) < count;
        animaSigns[i]->SetActive(shown);
        if (shown) animaSigns[i]->transform().SetLocalScale({0.3f, 0.3f, 1});
    }
    co_await engine::EndOfFrame{};
    if (sizeFitter) sizeFitter->SetEnabled(true);
    co_await engine::EndOfFrame{};
    if (layout) layout->SetEnabled(true);
    // The pop takes 0.1 s and the wait after it 0.3 s, so the big X's stand still for 0.2 s before
    // they leave.
    for (size_t i = 0; i < animaSigns.size() && static_cast<int>(i) < count; ++i)
        if (animaSigns[i])
            scaleTweens_[i] = engine::tween::Scale(animaSigns[i]->transform(), 4.0f, 0.1f).SetEase(engine::Ease::OutBack);
    co_await engine::Seconds{0.3f};
    // Both stay off once the routine ends; the next run turns them on again.
    if (layout) layout->SetEnabled(false);
    if (sizeFitter) sizeFitter->SetEnabled(false);
    for (size_t i = 0; i < animaSigns.size() && static_cast<int>(i) < count; ++i) {
        if (!animaSigns[i]) continue;
        engine::Transform& sign = animaSigns[i]->transform();
        scaleTweens_[i] = engine::tween::Scale(sign, 1.0f, 0.2f).SetEase(engine::Ease::InBack);
        // Big X i flies to small sign i, whose position is read even though the newest one is
        // still inactive. Without a partner the big X shrinks where it stands.
        if (i < smallSigns.size() && smallSigns[i])
            moveTweens_[i] =
                engine::tween::Move(sign, smallSigns[i]->transform().position(), 0.2f).SetEase(engine::Ease::InOutSine);
    }
    // Equal to the flight time, so the big X's vanish and the small ones appear just as they meet.
    co_await engine::Seconds{0.2f};
    HideSignAnima();
    UpdateIncorrectGuessesUI(*round);
}

// ---- hint button ----

void CVNHintButton::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    if (!button) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([this] { OnButtonClick(); });
}

void CVNHintButton::Initialize() {
    // The label is written here alone, while a tap reads the price afresh, so a changed price
    // needs another call.
    if (labelCost) labelCost->SetText(std::to_string(Econ().powerupHintCost));
}

void CVNHintButton::OnButtonClick() {
    if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->sound)
        audio->sound->PlayButtonSound(KVAudioDefinition::ButtonClip::Default, 1, 1);
    const int cost = Econ().powerupHintCost;
    Player* player = App::Player();
    // An equal balance is enough here: at a cost of 50, a player with 50 gems gets the hint and
    // one with 49 sees the store. The cost is handed to DoHint; this method takes no gems itself.
    if (!player || player->gems < cost) {
        OpenGemStore(TrackerPurchasePoints::AD_Seen_Rewarded_Video_OOG);
    } else {
        if (CVNGameplayController* game = CVNGameplayController::Instance()) game->DoHint(cost, "Hint");
        if (NotificationCenter* center = NotificationCenter::DefaultCenter())
            center->PostNotification(this, "GemStatViewUpdate");
    }
    // Runs after either outcome, hint or store. The member is emptied before the call, so an
    // action that sets a new one for the next tap does not have it wiped.
    if (supplmentalOneTimeOnClickAction) {
        auto action = std::move(supplmentalOneTimeOnClickAction);
        supplmentalOneTimeOnClickAction = nullptr;
        action();
    }
}

// ---- screen flash ----

void CVNScreenflashy::Start() {
    // The handler holds a bare this, so OnDestroy has to remove it by its token. The direct call
    // to Fit covers a banner that is already up.
    adToggledToken_ = AdsUIController::onAdToggled.Add([this] { Fit(); });
    Fit();
}

void CVNScreenflashy::OnDestroy() {
    if (adToggledToken_) AdsUIController::onAdToggled.Remove(adToggledToken_);
    adToggledToken_ = 0;
}

void CVNScreenflashy::Fit() {
    const AdsUIController* ads = AdsUIController::Instance();
    const float banner = ads ? ads->GetBannerAdHeight() : 0.0f;
    if (!screenflashy) return;
    if (auto* rect = screenflashy->GetComponent<engine::RectTransform>()) {
        engine::Vector2 min = rect->offsetMin();
        // Only the bottom edge moves. Without an ads controller the height is 0, which puts that
        // edge back on its anchor.
        min.y = banner;
        rect->SetOffsetMin(min);
    }
    const engine::Canvas* canvas = screenflashy->GetComponentInParent<engine::Canvas>(true);
    if (canvas && canvas->rootCanvas()) canvas = canvas->rootCanvas();
    const auto* canvasRect = canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
    if (!canvasRect) return;
    const engine::Vector3 scale = canvasRect->localScale();
    // The particle box follows the area above the banner in scaled units. With a scale of 0.01, a
    // rect of 1000 by 2000 and a banner of 100 it becomes 9.8 by 18.8, the 0.2 being taken off
    // after scaling.
    const engine::Vector3 size{scale.x * canvasRect->rect().width - 0.2f,
                               scale.y * (canvasRect->rect().height - banner) - 0.2f, 0};
    for (engine::ParticleSystem* border : {borderParticleSystem_0.get(), borderParticleSystem_1.get()})
        if (border) border->shape.scale = size;
}

void CVNScreenflashy::Show() {
    if (!screenflashy) return;
    screenflashy->gameObject().SetActive(true);
    engine::tween::Fade(*screenflashy, 0.7f, 0.5f);
}

void CVNScreenflashy::Hide() {
    if (!screenflashy) return;
    // A fade still running would raise the alpha again after it is set to 0. The zero also gives
    // the next Show its full fade-in.
    engine::Tweens::Kill(screenflashy.get());
    engine::Color c = screenflashy->color();
    c.a = 0;
    screenflashy->SetColor(c);
    screenflashy->gameObject().SetActive(false);
}

// ---- blinking text ----

void CVNTextFadeCycle::Start() {
    if (!myText) return;
    // Each leg lasts 0.75 s, so the largest int as loop count comes to about 51 years: in practice
    // the blinking goes on as long as the text does.
    engine::tween::Fade(*myText, 0, 0.75f)
        .SetEase(engine::Ease::Flash)
        .SetLoops(std::numeric_limits<int>::max(), engine::LoopType::Yoyo);
}

// ---- incorrect-answers panel ----

void CVNIncorrectAnswersUIDisplay::Awake() {
    const std::pair<engine::Button*, void (CVNIncorrectAnswersUIDisplay::*)()> wiring[] = {
        {continueBtn.get(), &CVNIncorrectAnswersUIDisplay::OnContinue},
        {clearAllIncorrectsBtn.get(), &CVNIncorrectAnswersUIDisplay::OnClearAllXs},
        {FailLevelBtn.get(), &CVNIncorrectAnswersUIDisplay::OnFailLevel},
    };
    for (const auto& [b, handler] : wiring)
        if (b) b->onClick().AddListener([this, handler = handler] { (this->*handler)(); });
}

void CVNIncorrectAnswersUIDisplay::ShowUpUI(int correctAnswers, int roundIndex) {
    // Activated before the routine starts, since a closed panel does not keep its routines
    // running.
    gameObject().SetActive(true);
    phaseindex = roundIndex;
    StopAllRoutines();
    StartRoutine(ShowIcons());
    // A correct answer lets the player go on; with none, the choice is to fail the level or pay to
    // clear the X's.
    SetShown(continueBtn.get(), correctAnswers > 0);
    SetShown(FailLevelBtn.get(), correctAnswers == 0);
    // roundIndex counts from 1. After round 1 the button carries GetRemoNumber(2), the round to
    // come; after round 3 none is left and it reads REWARDS. The message uses the index as it is:
    // 40 points give "You scored 40 points in round 1!".
    if (continueBtnText)
        continueBtnText->SetText(roundIndex == 3 ? kRewardsCaption
                                                 : "ROUND " + CVNGameplayController::GetRemoNumber(roundIndex + 1));
    const CVNGameplayController* game = CVNGameplayController::Instance();
    const int points = game && game->CurrentPhase() ? game->CurrentPhase()->GetPhaseTotalPoints() : 0;
    if (contentText) {
        contentText->SetText(points > 0 ? engine::Format(kScoredMessage, points, roundIndex) : kNoPointsMessage);
        contentText->gameObject().SetActive(false);
    }
    if (clearAllIncorrectsBtn) {
        clearAllIncorrectsBtn->gameObject().SetActive(true);
        // OnClearAllXs switches the button off, so a panel shown again has to switch it back on.
        clearAllIncorrectsBtn->SetInteractable(true);
    }
    if (clearAllXsCostTxt) clearAllXsCostTxt->SetText(std::to_string(Econ().RemoveAllXsCost));
}

engine::Routine CVNIncorrectAnswersUIDisplay::ShowIcons() {
    for (auto& icon : incorrectAnswerIcons)
        if (icon) icon->SetActive(false);
    if (buttonRootCanvas) buttonRootCanvas->SetAlpha(0);
    // An empty slot still takes its 0.1 s. With three slots the text appears after 0.6 s and the
    // buttons start to fade in after 0.9 s.
    for (size_t i = 0; i < incorrectAnswerIcons.size(); ++i) {
        if (engine::GameObject* icon = incorrectAnswerIcons[i].get()) {
            icon->SetActive(true);
            icon->transform().SetAsLastSibling();
            icon->transform().SetLocalScale({0.3f, 0.3f, 1});
            engine::tween::Scale(icon->transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
        }
        co_await engine::Seconds{0.1f};
    }
    co_await engine::Seconds{0.3f};
    if (contentText) contentText->gameObject().SetActive(true);
    co_await engine::Seconds{0.3f};
    if (buttonRootCanvas) engine::tween::Fade(*buttonRootCanvas, 1, 0.3f);
}

void CVNIncorrectAnswersUIDisplay::OnContinue() {
    if (CVNGameplayController* game = CVNGameplayController::Instance()) {
        if (phaseindex == 3)
            game->LevelComplete();
        else
            game->StartNextPhase(true);
    }
    gameObject().SetActive(false);
}

void CVNIncorrectAnswersUIDisplay::OnClearAllXs() {
    const int cost = Econ().RemoveAllXsCost;
    Player* player = App::Player();
    // The balance must exceed the price; an equal balance is not enough.
    if (!player || player->gems <= cost) {
        // At a price of 100, a player with 100 gems ends up here and one with 101 pays. Nothing
        // has been charged yet, and the panel stays open.
        OpenGemStore(TrackerPurchasePoints::AD_Seen_Rewarded_Video_Last_Remove_xs_OOG);
        return;
    }
    player->AddGems(-cost, kClearSource, "");
    ++player->Properties().LifetimeRemoveXsUsage;
    player->Properties().Save(true);
    if (gemParticleSystem && clearAllXsCostTxt) {
        gemParticleSystem->SetOrigin(clearAllXsCostTxt->gameObject());
        const engine::Transform* icon = gemStatView ? &gemStatView->transform() : nullptr;
        gemParticleSystem->PlayParticles(icon ? icon->position() : engine::Vector3{}, cost, true);
    }
    // The panel stays up for another 1.25 s, and a second tap in that time would charge again.
    if (clearAllIncorrectsBtn) clearAllIncorrectsBtn->SetInteractable(false);
    StartRoutine(CloseAndClear());
}

engine::Routine CVNIncorrectAnswersUIDisplay::CloseAndClear() {
    co_await engine::Seconds{1.25f};
    // Cleared before the panel closes: closing ends this routine.
    if (CVNGameplayController* game = CVNGameplayController::Instance()) game->ClearAllXs(0);
    gameObject().SetActive(false);
}

void CVNIncorrectAnswersUIDisplay::OnFailLevel() {
    if (CVNGameplayController* game = CVNGameplayController::Instance()) game->LevelComplete();
    // The contents are hidden piece by piece and the panel object stays active, unlike in
    // OnContinue.
    for (engine::Button* b : {continueBtn.get(), clearAllIncorrectsBtn.get(), FailLevelBtn.get()}) SetShown(b, false);
    SetShown(contentText.get(), false);
    for (auto& icon : incorrectAnswerIcons)
        if (icon) icon->SetActive(false);
}
