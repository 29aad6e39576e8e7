/*
 * Runs the level-complete page from the picked card to the start of the next quiz. animateReveal
 * turns the cards over, flies the coins and stars won, then starts SetupPostMinigameState, which
 * settles the page and wires its button to NextQuizButtonClicked. That handler opens a due chapter
 * reward, sends a player with too few coins to the store, or debits the entry cost and locks
 * input. Rewards come from the current quiz and totals from the player;
 * lastLevelCompleteAnimShownAt keeps the long animation from repeating at the same level, and
 * paying_ stops a second debit.
 */
#include "titles/editions/BKVLevelComplete.h"

#include <fmt/format.h>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
#include "core/util/TweenCoinsText.h"
#include "core/util/UUI_EventsController.h"
#include "core/util/WidgetStyle.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVFeatureMenu.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AdsUIController.h"
#include "social/competition/ZBLPortraitCollectionProgressbar.h"
#include "social/competition/TournamentLevelCompleteButton.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/KVStoreProxy.h"
#include "trivia/progression/ZBLPickerGameButton.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVSoundController.h"
#include "ui/currency/CoinCurrencyParticles.h"
#include "ui/currency/CurrencyStatView.h"
#include "store/currency/GoldenApplesParticles.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace {

// Gives the object behind a reference: a GameObject reference yields itself, a component reference
// its owner, and an empty one null. The helpers below all go through it, which lets the routines
// name widgets that a layout may lack without testing each one.
template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& c) {
    if (!c) return nullptr;
    // The choice is made at compile time, so the branch for the other kind of T is never
    // instantiated.
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return c.get();
    else
        return &c->gameObject();
}
template <class T>
void SetActive(const engine::Ref<T>& c, bool active) {
    if (engine::GameObject* go = ObjectOf(c)) go->SetActive(active);
}
// Starts a fade and returns at once; callers that need it finished wait for the duration
// themselves. The alpha sits on a CanvasGroup, added when absent, so the object's children fade
// with it.
template <class T>
void FadeTo(const engine::Ref<T>& c, float alpha, float duration) {
    if (engine::GameObject* go = ObjectOf(c))
        engine::tween::Fade(go->GetOrAddComponent<engine::CanvasGroup>(), alpha, duration);
}
// Sets the alpha without a tween. Calling it with 0 just before FadeTo gives a fade-in a
// transparent start.
template <class T>
void AlphaNow(const engine::Ref<T>& c, float alpha) {
    if (engine::GameObject* go = ObjectOf(c)) go->GetOrAddComponent<engine::CanvasGroup>().SetAlpha(alpha);
}

int Level() { return MetaGameBehavior::Current().PlayerLevel(); }
// Without a player the balance reads as 0, as do the gem and star totals below.
long long Coins() {
    Player* player = App::Player();
    return player ? player->credits.ToLong() : 0;
}
int Gems() {
    Player* player = App::Player();
    return player ? player->gems : 0;
}
int Stars() {
    Player* player = App::Player();
    return player ? player->stars() : 0;
}

void PlayGeneral(KVAudioDefinition::GeneralClip clip) {
    if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->sound)
        audio->sound->PlayGeneralSound(clip, true, 1, 1);
}

// A plain function, so its address can serve as the callback that brings this page back after the
// store or the menu.
void ReopenWindow() { MetaGameBehavior::Current().ShowUGUIMonolith<ZBLLevelComplete>(false); }

}  // namespace

void BKVLevelComplete::Register() {
    engine::TypeRegistry::Register<BKVLevelComplete>("BKVLevelComplete");
    engine::Templates::Register(kTemplatePath, &BKVLevelComplete::BuildTemplate);
}

int BKVLevelComplete::costStartLevel() { return ZBLDataParser::Econ().costStartLevel; }

int BKVLevelComplete::ChapterProgress() {
    const int length = chapterLength();
    // Guards the modulo below against a chapter length of zero.
    if (length <= 0) return 0;
    const int level = Level();
    // Without this case a finished chapter would read as empty. With a length of 10, level 11
    // gives (11 - 1) % 10 = 0, but while the reward waits the method returns 10 and the bar shows
    // full. Level 14 gives 3.
    if (level != 1 && CompletedChapterCycle() && ChapterRewardAvailable()) return length;
    return (level - 1) % length;
}

// The comparison includes the paying level itself: with a costStartLevel of 5, the group is hidden
// at level 4 and shown at level 5.
void BKVLevelComplete::ShowCostGroupForLevel() { SetActive(failureTryAgainCostBalance, Level() >= costStartLevel()); }

void BKVLevelComplete::Awake() {
    ZBLLevelComplete::Awake();
    ShowCostGroupForLevel();
}

void BKVLevelComplete::OnEnable() {
    // The window is kept between quizzes: the level may have reached the paying one since.
    ShowCostGroupForLevel();
    ZBLLevelComplete::OnEnable();
}

// ---- the reveal ----

engine::Routine BKVLevelComplete::animateReveal(engine::Ref<ZBLPickerGameButton> selected, bool /*rerollAvailable*/) {
    ZBLQuizProgress* quiz = CurrentQuiz();
    // Both rewards are copied before the first wait, so the rest of the routine does not depend on
    // the quiz object staying alive. With no quiz they are 0 and the reveal still plays through.
    const int coinReward = quiz ? quiz->finalCoinReward : 0;
    const int starReward = quiz ? quiz->finalStarReward : 0;
    if (selected) selected->RevealMe(true);
    FadeTo(minigameOpenText, 0, 0.2f);
    co_await engine::Seconds{0.5f};

    SetActive(minigameOpenText, false);
    // A copy, because the loop suspends between cards and a change to gameButtons during a wait
    // would upset iteration over the member itself.
    const auto cards = gameButtons;
    // The pause is taken for the selected card too, so three cards take 0.3 seconds whichever was
    // picked.
    for (const auto& [card, m] : cards) {
        if (card && card.get() != selected.get()) card->RevealMe(false);
        co_await engine::Seconds{0.1f};
    }

    if (selected) {
        // The punch is in proportion to the card's own scale, so cards laid out at different sizes
        // get the same relative kick.
        const engine::Vector3 scale = selected->transform().localScale();
        engine::tween::PunchScale(selected->transform(), scale * 0.4f, 0.25f, 2, 0.3f);
    }
    if (pregameCointext) pregameCointext->CountUp(engine::Decimal(coinReward), 0.5f);
    if (pregameStarText) pregameStarText->CountUp(engine::Decimal(starReward), 0.5f);
    co_await engine::Seconds{0.4f};

    if (coinStatView) {
        coinStatView->gameObject().SetActive(true);
        coinStatView->SetAutoUpdate(true);
        // Starts the view at the balance before the reward, which relies on the reward having been
        // credited already. With 1250 coins and a reward of 250 the view starts at 1000, and the
        // notification below then has it animate to the full balance.
        coinStatView->SetBalanceNow(engine::Decimal(Coins() - coinReward));
    }
    // The coin view counts up to the balance as the coins fly in.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->PostNotification(this, "CoinsStatViewUpdate",
                                 std::make_shared<engine::Json>(engine::Json{{"animate", true}}));
    if (gemStatView) {
        gemStatView->SetBalanceNow(engine::Decimal(Gems()));
        gemStatView->gameObject().SetActive(true);
        // The gem view is held still during the reveal; SetupPostMinigameState turns its updates
        // on again.
        gemStatView->SetAutoUpdate(false);
    }
    if (coinParticleSystem && pregameCointext) coinParticleSystem->SetOrigin(pregameCointext->gameObject());
    co_await engine::NextFrame{};

    // One particle stands for ten coins, rounded down: a reward of 95 flies 9, and one below 10
    // flies none. The stars and the entry cost below are divided the same way.
    coinParticlesPlayed = coinReward / 10;
    Fly(coinParticleSystem.get(), pregameCointext ? &pregameCointext->gameObject() : nullptr,
        coinStatView && coinStatView->text ? &coinStatView->text->transform() : nullptr, coinReward / 10, true);
    co_await engine::Seconds{1.5f};

    FadeTo(pregameCointext, 0, 0.2f);
    co_await engine::Seconds{0.15f};

    FadeTo(chestRewardMultiParent, 0, 0.2f);
    if (pregameStarText)
        if (auto* rect = pregameStarText->gameObject().GetComponent<engine::RectTransform>())
            engine::tween::AnchorPosY(*rect, -15, 0.2f);
    // Like the coins, the count starts at the total without the reward. With 340 stars, 40 of them
    // just won, it shows 300 and later counts up to 340.
    if (postMinigameStarCount) postMinigameStarCount->Set(engine::Decimal(Stars() - starReward));
    SetActive(portraitProgressBar, false);
    SetActive(tournamenetButton, false);
    if (postMinigameStarGroup) {
        postMinigameStarGroup->SetActive(true);
        // The group is made transparent right after it is activated, so the fade starts from
        // nothing instead of flashing at full strength.
        AlphaNow(postMinigameStarGroup, 0);
        FadeTo(postMinigameStarGroup, 1, 0.2f);
    }
    co_await engine::Seconds{0.15f};

    if (starParticleSystem && pregameStarText) starParticleSystem->SetOrigin(pregameStarText->gameObject());
    co_await engine::NextFrame{};

    Fly(starParticleSystem.get(), pregameStarText ? &pregameStarText->gameObject() : nullptr,
        postMinigameStarCount ? &postMinigameStarCount->transform() : nullptr, starReward / 10, true);
    if (postMinigameStarCount) postMinigameStarCount->CountUp(engine::Decimal(Stars()), 1.0f);
    // Matches the one-second star count started above; the extra 0.2 seconds lets the final number
    // rest before the page changes.
    co_await engine::Seconds{1.0f};
    co_await engine::Seconds{0.2f};
    // Started as a routine of its own, so this one ends here without waiting for the page to
    // settle.
    StartRoutine(SetupPostMinigameState(true));
}

// ---- the post-game page ----

engine::Routine BKVLevelComplete::SetupPostMinigameState(bool /*fromPreGameState*/) {
    // Builds the post-game page in its final state first, then either shows everything at once or
    // plays the entrance. It sets each widget outright and ignores its parameter, so it works the
    // same whether or not the reveal ran before it.
    const int level = Level();
    FadeTo(topBarBackground, 1, 0.2f);
    SetActive(preminigameTapContinueObject, false);
    SetActive(chestRewardMultiParent, false);
    SetActive(pregameCointext, false);
    SetActive(chestGroup, false);
    if (postMinigameStarCount) {
        // Stops a count that may still be running, which could otherwise overwrite the total set
        // on the next line.
        postMinigameStarCount->HaltImmediate();
        postMinigameStarCount->Set(engine::Decimal(Stars()));
    }
    SetActive(postMinigameStarGroup, true);
    AlphaNow(postMinigameStarGroup, 1);
    co_await engine::NextFrame{};

    SetActive(levelSuccessGroup, true);
    if (postMinigameNextButton) postMinigameNextButton->SetInteractable(true);
    // True when this level's entrance has not been the last one shown. Coming back from the store
    // or the menu at the same level therefore takes the short path.
    const bool animate = lastLevelCompleteAnimShownAt != level;
    co_await engine::NextFrame{};

    ShowStatViews(true);
    if (gemStatView) {
        gemStatView->SetAutoUpdate(true);
        gemStatView->UpdateBalance(true);
    }
    // Read once so that the side buttons, the caption and the cost agree. While a reward is due,
    // home and how-to-play are hidden, leaving the main button as the way on;
    // NextQuizButtonClicked shows them again.
    const bool rewardDue = ChapterRewardAvailable();
    SetActive(homeButton, !rewardDue);
    SetActive(howToPlayButton, !rewardDue);
    if (animate) {
        if (postMinigameNextButton) postMinigameNextButton->SetInteractable(false);
        // Recorded before the long waits below, so a second run at this level during the animation
        // does not start it again.
        lastLevelCompleteAnimShownAt = level;
        if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->sound)
            audio->sound->PlayGameSpecificSound("ZBLQuizCompleteCollect", 0);
    }

    // The next quiz's cost, or the chapter reward in its place.
    if (postMinigameTryAgainCost)
        postMinigameTryAgainCost->SetText(std::to_string(ZBLDataParser::Econ().dynamicQuizEntryCost()));
    // The multiplier caption is hidden in both cases; only the cost caption depends on whether a
    // reward is due.
    SetCaptionParentShown(postMinigameStarMultiText, false);
    if (rewardDue) {
        SetCaptionParentShown(postMinigameTryAgainCost, false);
        if (postMinigameNextGameText)
            postMinigameNextGameText->SetText(Localization::Localize("collect_reward_upper", "COLLECT REWARD"));
    } else {
        if (postMinigameNextGameText)
            postMinigameNextGameText->SetText(std::string("NEW QUIZ"));
        // Uses the same threshold as the debit in NextQuizButtonClicked, so a price is shown only
        // from the level where one is charged.
        SetCaptionParentShown(postMinigameTryAgainCost, level >= costStartLevel());
    }
    const int length = chapterLength();
    const int progress = ChapterProgress();
    if (postMinigameChapterProgressText) postMinigameChapterProgressText->SetText(fmt::format("{0} / {1}", progress, length));
    // The cast comes before the division, which would otherwise be done in whole numbers and give
    // 0 for any unfinished chapter. A progress of 3 in 10 fills 0.3; a length of zero shows a full
    // bar rather than dividing by it.
    if (postMinigameChapterProgressBar)
        postMinigameChapterProgressBar->SetFillAmount(length > 0 ? static_cast<float>(progress) / length : 1.0f);
    SetActive(missionsParent, false);

    // The short path: each widget goes straight to where the animation would have left it, and the
    // portrait bar is initialised without animating.
    if (!animate) {
        AlphaNow(pregameStarText, 0);
        SetActive(progressBarParent, true);
        if (portraitProgressBar && MetaGameBehavior::Current().supportsPortraitCollection()) {
            portraitProgressBar->gameObject().SetActive(true);
            portraitProgressBar->Init(false);
        }
        SetActive(postMinigameNextButton, true);
        if (postMinigameNextButtonParent) postMinigameNextButtonParent->SetLocalScale({1, 1, 1});
        if (topBarBackground) topBarBackground->SetAlpha(1);
    } else {
        if (KavelinEventsController* events = KavelinEventsController::Instance())
            events->OnLevelCompleteRewardAnimFinished();
        // Holds the entrance until the flyout queue has neither an active nor a waiting window, so
        // the bar and button do not animate behind one.
        while (MXRWindow::GetActiveAndQueuedWindowCountForQueue(JNXWindowQueueController::kFlyoutQueue) > 0)
            co_await engine::FixedStep{};

        if (progressBarParent) {
            engine::RectTransform* rect = progressBarParent->GetComponent<engine::RectTransform>();
            // The layout position is remembered before the bar is moved to -300, because it is the
            // target of the slide back in.
            const engine::Vector2 home = rect ? rect->anchoredPosition() : engine::Vector2{};
            if (rect) rect->SetAnchoredPosition({home.x, -300});
            co_await engine::NextFrame{};
            // Tested again because the object may have gone during the frame's wait. The plain
            // rect pointer cannot tell, so it is used only after this check.
            if (progressBarParent) {
                progressBarParent->SetActive(true);
                if (rect) engine::tween::AnchorPosY(*rect, home.y, 0.15f);
            }
        }

        ZBLQuizProgress* quiz = CurrentQuiz();
        if (portraitProgressBar && MetaGameBehavior::Current().supportsPortraitCollection()) {
            // Made transparent before activation so that the bar fades in while the stars fly
            // towards it.
            AlphaNow(portraitProgressBar, 0);
            portraitProgressBar->gameObject().SetActive(true);
            Fly(starParticleSystem.get(), postMinigameStarCount ? &postMinigameStarCount->gameObject() : nullptr,
                &portraitProgressBar->transform(), quiz ? quiz->finalStarReward / 10 : 0, true);
            FadeTo(portraitProgressBar, 1, 0.2f);
            portraitProgressBar->Init(true);
        }
        co_await engine::Seconds{2.0f};

        FadeTo(pregameStarText, 0, 0.2f);
        co_await engine::Seconds{0.2f};
        // Waits while the bar reports an unlock in progress. The reference is tested on every
        // pass, so a bar that disappears ends the wait instead of being read.
        if (MetaGameBehavior::Current().supportsPortraitCollection())
            while (portraitProgressBar && portraitProgressBar->waitingForUnlock) co_await engine::FixedStep{};

        // The parent is shrunk to nothing before the button is activated, so the button grows into
        // view and is not seen at full size first.
        if (postMinigameNextButtonParent) postMinigameNextButtonParent->SetLocalScale({0, 0, 0});
        SetActive(postMinigameNextButton, true);
        if (postMinigameNextButtonParent) engine::tween::Scale(*postMinigameNextButtonParent, 1.0f, 0.2f);
        StartRoutine(OnRewardAnimFinished(0));
    }

    if (postMinigameNextButton) {
        engine::Ref<BKVLevelComplete> self(this);
        // This method can run more than once on the same window. Without the removal the listeners
        // would pile up and one tap would call the handler several times.
        postMinigameNextButton->onClick().RemoveAllListeners();
        postMinigameNextButton->onClick().AddListener([self] {
            if (self) self->NextQuizButtonClicked();
        });
    }
    SetActive(preminigameRewardGroup, true);
    settled_ = true;
}

// ---- next quiz and home ----

void BKVLevelComplete::NextQuizButtonClicked() {
    // Once an entry has been paid for, further taps are dropped here, before anything can be
    // debited again.
    if (paying_) return;
    ZBLQuizProgress* quiz = CurrentQuiz();
    const bool won = quiz && quiz->successfullyCompletedQuiz;
    const int level = Level();
    // A due reward takes this tap and nothing is charged. The caption, cost and side buttons are
    // switched to their ordinary state before the reward opens, so the page behind it is ready for
    // the next tap.
    if (ChapterRewardAvailable()) {
        PlayGeneral(KVAudioDefinition::GeneralClip::ChapterComplete);
        if (postMinigameNextGameText)
            postMinigameNextGameText->SetText(std::string("NEW QUIZ"));
        SetCaptionParentShown(postMinigameTryAgainCost, level >= costStartLevel());
        SetActive(homeButton, true);
        SetActive(howToPlayButton, true);
        OpenChapterReward();
        return;
    }
    const int entryCost = ZBLDataParser::Econ().dynamicQuizEntryCost();
    // With a paying level of 5 and an entry cost of 100, level 4 pays 0 and level 5 pays 100.
    const int cost = level < costStartLevel() ? 0 : entryCost;
    // A balance equal to the cost is enough. The store gets ReopenWindow as its callback because
    // this page closes itself straight after.
    if (CurrencyController::GetBalance() < engine::Decimal(cost)) {
        PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::level_complete_ooc;
        if (auto* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true))
            store->Init(true, &ReopenWindow);
        CloseWindow();
        return;
    }
    if (cost > 0) {
        PlayGeneral(KVAudioDefinition::GeneralClip::CoinDeposit);
        // The won page and the failure page each have their own cost text, and the coins must fly
        // to the one on show.
        const engine::Ref<engine::Text>& costText = won ? postMinigameTryAgainCost : failureTryAgainCost;
        if (coinParticleSystem && coinStatView && costText) {
            engine::Transform& icon = coinStatView->AppleIcon();
            coinParticleSystem->transform().SetPosition(icon.position());
            Fly(coinParticleSystem.get(), &icon.gameObject(), &costText->transform(), cost / 10, false);
        }
        SetActive(confettiParticle, false);
    }
    // Called for a free quiz too, with an amount of 0. lastEntryDebit then reads 0, which tells a
    // free start from its initial -1.
    CurrencyController::DebitBalance(engine::Decimal(cost), kEntrySource, nullptr, true);
    lastEntryDebit = cost;
    if (postMinigameNextButton) postMinigameNextButton->SetInteractable(false);
    if (tryAgainButton) tryAgainButton->SetInteractable(false);
    // Both buttons and all input are shut off before the wait for the coins, so nothing can be
    // tapped between the debit and the next quiz.
    UUI_EventsController::DisableInputs();
    paying_ = true;
    StartRoutine(WaitForCoinAnimation());
}

void BKVLevelComplete::HomeButtonClicked() {
    // The menu decides what follows: going home shows the advert, while closing it any other way
    // brings this page back. If no menu opens, the page still closes.
    if (auto* menu = MetaGameBehavior::Current().ShowUGUIMonolith<KVFeatureMenu>(false)) {
        menu->OnNonHomeCloseAction = &ReopenWindow;
        menu->OnGotoHomeAction = [] { AdsUIController::ShowInterstitial(InterstitialContext::OnLevelComplete); };
    }
    CloseWindow();
}

// ---- template ----

void BKVLevelComplete::BuildTemplate(engine::GameObject& root) {
    auto& window = root.AddComponent<BKVLevelComplete>();
    // The base layout has to come first, since it fills the window fields that the additions below
    // look up.
    ZBLLevelComplete::BuildLayout(root, window);
    // The failure page's cost: the coin and amount under TRY AGAIN.
    if (window.failureTryAgainCost)
        if (engine::Transform* group = window.failureTryAgainCost->transform().parent())
            window.failureTryAgainCostBalance = &group->gameObject();
    // Confetti falls over the won quiz's page as it opens.
    if (window.levelSuccessGroup) {
        engine::GameObject* confettiGo =
            engine::GameObject::Create<engine::RectTransform>("Confetti", window.levelSuccessGroup.get());
        if (auto* rect = confettiGo->GetComponent<engine::RectTransform>()) {
            // Anchored to the middle of the group's top edge and raised by 40, so the pieces start
            // above the page and fall into it across the 1000-wide box set below.
            rect->SetAnchorMin({0.5f, 1});
            rect->SetAnchorMax({0.5f, 1});
            rect->SetAnchoredPosition({0, 40});
            rect->SetSizeDelta({10, 10});
        }
        auto& confetti = confettiGo->AddComponent<engine::ParticleSystem>();
        confetti.SetSpriteName("shape/white");
        confetti.main.loop = false;
        confetti.main.duration = 1.5f;
        confetti.main.playOnAwake = true;
        confetti.main.startLifetime = engine::MinMax(2.2f, 3.2f);
        confetti.main.startSpeed = engine::MinMax(40, 160);
        confetti.main.startSize = engine::MinMax(14, 26);
        confetti.main.startRotation = engine::MinMax(0, 360);
        confetti.main.startColor = engine::MinMaxColor(WidgetStyle::Hex(0xFFD34D), WidgetStyle::Hex(0x39C88C));
        confetti.main.gravityModifier = 18;
        confetti.main.maxParticles = 160;
        // No steady stream: the pieces come from the burst alone, and with looping off it is not
        // repeated.
        confetti.emission.rateOverTime = 0;
        confetti.emission.bursts = {engine::ParticleBurst{0, 90, 1, 0.01f, 1}};
        confetti.shape.shapeType = engine::ParticleShapeType::Box;
        confetti.shape.scale = {1000, 10, 1};
        // Lets taps pass through the confetti to the buttons beneath.
        confetti.SetRaycastTarget(false);
        window.confettiParticle = &confetti;
    }
}
