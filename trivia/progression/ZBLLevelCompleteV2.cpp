/*
 * Runs the window that follows a quiz: it plays a win or loss sequence, or shows a still summary
 * when the reward was already received, then handles the way out to the next quiz, the store or
 * the menu. Start picks the branch from the controller's current game. The animated branches are
 * coroutines that await one panel after another, with balance views held at older amounts until
 * the reward particles fly. Both branches end in ShowButtons. The next-quiz path debits the entry
 * cost first, locks input while its coins fly, and starts the quiz only after that wait.
 */
#include "trivia/progression/ZBLLevelCompleteV2.h"

#include <fmt/format.h>

#include "core/app/App.h"
#include "core/app/KVHowToPlayPopup.h"
#include "core/app/Localization.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
#include "core/util/TweenCoinsText.h"
#include "core/util/UUI_EventsController.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVFeatureMenu.h"
#include "events/framework/KavelinEventsController.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "offers/flashsale/NewUserFlashSaleEventHandler.h"
#include "offers/fomo/FOMOPackEventHandler.h"
#include "services/AdsUIController.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "social/competition/TournamentLevelCompleteButton.h"
#include "social/competition/TournamentsManager.h"
#include "social/competition/ZBLPortraitCollectionProgressbar.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "store/purchases/PurchaseProxy.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVSoundController.h"
#include "ui/currency/CoinCurrencyParticles.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "store/currency/GoldenApplesParticles.h"
#include "store/currency/GemsParticles.h"

namespace {

// Local x positions in the parent's space. Side panels enter from kOffLeft, rest at 0 and leave
// through kOffRight, while the two win reward boxes travel from kRewardBoxStart to their own
// resting places at -156 and 176.
constexpr float kOffLeft = -1500;
constexpr float kOffRight = 1500;
constexpr float kRewardBoxStart = -1000;
constexpr float kCoinBoxX = -156;
constexpr float kStarBoxX = 176;
constexpr float kFailureStarX = 8;
// Seconds a slide takes. The routines follow many slides with a literal 0.5 second wait, so a
// longer slide here needs those waits lengthened too, or the next step starts while the panel is
// still moving.
constexpr float kSlide = 0.5f;
constexpr float kSideButtonScale = 0.75f;
constexpr float kPortraitButtonScale = 1.25f;

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Both overloads accept null, so callers can pass template parts that a layout leaves out without
// checking them first.
void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
template <class T>
void SetActive(const engine::Ref<T>& c, bool active) {
    if (c) c->gameObject().SetActive(active);
}

// Changes x alone and writes y and z back as they were, so a panel keeps the row its layout gave
// it.
void SetLocalX(engine::Transform& t, float x) {
    engine::Vector3 p = t.localPosition();
    p.x = x;
    t.SetLocalPosition(p);
}

void SetScale(engine::Transform& t, float s) { t.SetLocalScale({s, s, s}); }

// Reads the live balance and falls back to 0 without a player, as Gems and Stars do.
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

}  // namespace

// Ties the type name and the template path to this class; the template has to be registered before
// the window can be built from that path.
void ZBLLevelCompleteV2::Register() {
    engine::TypeRegistry::Register<ZBLLevelCompleteV2>("ZBLLevelCompleteV2");
    engine::Templates::Register(kTemplatePath, &ZBLLevelCompleteV2::BuildTemplate);
}

ZBLMainController* ZBLLevelCompleteV2::Controller() const { return ZBLMainController::Instance(); }

// Yields 0 when there is no controller or current game. Callers divide the result by ten for
// particle counts, so 0 also means that no stars fly.
int ZBLLevelCompleteV2::BaseStarReward() const {
    ZBLMainController* controller = Controller();
    return controller && controller->currentGame ? controller->currentGame->GetQuizBaseStarReward() : 0;
}

// ---- window start ----

void ZBLLevelCompleteV2::Start() {
    // Everything the routines reveal later is hidden first, so the chosen branch starts from a
    // blank window whatever state the template left active.
    SetActive(levelSuccessGroup.get(), false);
    SetActive(levelFailureGroup.get(), false);
    SetActive(homeButton, false);
    SetActive(howToPlayButton, false);
    SetActive(portraitEntryButton, false);
    WireButtons();
    // The rank is remembered before any panel plays, because ShowTournament compares it with the
    // rank it reads later.
    ReadTournamentRank();

    ZBLMainController* controller = Controller();
    // A missing controller or game counts as a loss, so the code below still has a branch to show.
    const bool won = controller && controller->currentGame && controller->currentGame->successfullyCompletedQuiz;
    // The flag separates a first showing from a reopened one. Only the first showing holds the
    // balances and plays the routine; replaying it after a visit to the store would animate the
    // same reward again.
    if (!controller || !controller->ReceivedLevelCompleteReward) {
        // Must run before StartRoutine, otherwise the views could show the paid balance before the
        // particles leave.
        HoldBalanceViews();
        shown_ = won ? Shown::Win : Shown::Loss;
        StartRoutine(won ? ShowLevelSuccessGroup() : ShowLevelFailureGroup(true));
    } else if (won) {
        LevelSuccessNoAnimation();
    } else {
        LevelFailureNoAnimation();
    }
    // Checked after either branch, so the hot swap is refreshed for wins, losses and reopened
    // summaries alike when the quiz was entered from a promo category.
    if (ZBLMainController::entryType == ZBLMainControllerEntry::promoCategory)
        if (ZBLPromoCategoriesHandler* promo = ZBLPromoCategoriesHandler::Instance()) promo->UpdateHotSwap();
}

void ZBLLevelCompleteV2::WireButtons() {
    engine::Ref<ZBLLevelCompleteV2> self(this);
    // Each listener carries its own Ref and tests it before the call. A button missing from the
    // layout is skipped.
    auto wire = [&self](const engine::Ref<engine::Button>& button, void (ZBLLevelCompleteV2::*slot)()) {
        if (!button) return;
        button->onClick().AddListener([self, slot] {
            if (self) ((*self).*slot)();
        });
    };
    // The two virtual slots dispatch to a title's override.
    wire(homeButton, &ZBLLevelCompleteV2::HomeButtonClicked);
    wire(howToPlayButton, &ZBLLevelCompleteV2::HowToPlayButtonClicked);
    wire(portraitEntryButton, &ZBLLevelCompleteV2::PortraitEntryButtonClicked);
    wire(storeButton, &ZBLLevelCompleteV2::StoreButtonClicked);
    wire(gemStoreButton, &ZBLLevelCompleteV2::GemStoreButtonClicked);
    wire(nextLevelButton, &ZBLLevelCompleteV2::NextQuizButtonClicked);
}

void ZBLLevelCompleteV2::ReadTournamentRank() {
    if (!MetaGameBehavior::Current().supportsTournaments() || !TournamentsManager::IsEnabled) return;
    TournamentsManager* tournaments = TournamentsManager::Instance();
    if (!tournaments || !tournaments->currentTournamentInfo) return;
    // Stays at its earlier value when tournaments are off or no tournament info has been loaded,
    // since both cases return above.
    prevTournamentRanking = tournaments->currentTournamentInfo->myRank;
    engine::Log::Error("Last Tournament rank: " + std::to_string(prevTournamentRanking));
}

// The controller paid before the window opened; the views start from the
// balances before that payment and move only when the particles arrive.
void ZBLLevelCompleteV2::HoldBalanceViews() {
    // Defaults to the current balances. Without a collected chest these stay, and the views are
    // simply frozen where they are.
    coinsBefore_ = Coins();
    starsBefore_ = Stars();
    ZBLMainController* controller = Controller();
    const ZBLQuizProgress* quiz = controller && controller->currentGame ? controller->currentGame.get() : nullptr;
    if (quiz && quiz->hasCollectedChest) {
        if (quiz->successfullyCompletedQuiz) {
            coinsBefore_ = controller->coinsBeforeQuizReward;
            starsBefore_ = controller->starsBeforeQuizReward;
        } else {
            // A loss has no stored starting balance to use, so it is worked back from the payment:
            // 250 stars now with a finalStarReward of 30 gives a view that starts at 220. Coins
            // keep their current value.
            starsBefore_ = Stars() - quiz->finalStarReward;
        }
    }
    if (coinStatView) {
        // Automatic updates go off before the older balance is set, so that a balance change
        // cannot overwrite the held number while the sequence runs.
        coinStatView->SetAutoUpdate(false);
        coinStatView->SetBalanceNow(engine::Decimal(coinsBefore_));
    }
    if (starStatView) {
        starStatView->SetAutoUpdate(false);
        starStatView->SetBalanceNow(engine::Decimal(starsBefore_));
    }
}

void ZBLLevelCompleteV2::Fly(CurrencyParticles* effect, engine::GameObject* origin, engine::Transform* destination,
                             int count, bool animate) {
    // An effect, a destination and a positive count are all required. Callers rely on this: a free
    // quiz passes a count of 0 and a title without some effect passes null, and both simply show
    // nothing.
    if (!effect || !destination || count <= 0) return;
    effect->gameObject().SetActive(true);
    if (origin) {
        // The burst plays where the effect sits; the trail starts there too.
        effect->transform().SetPosition(origin->transform().position());
        effect->SetOrigin(*origin);
    }
    // The destination's position is read at this moment, so a target that is sliding should have
    // come to rest before the call.
    effect->PlayParticles(destination->position(), count, animate);
}

// A view released from its held balance counts to the real one: by the
// particles' message when they fly, else at once.
static void ReleaseView(CurrencyStatView* view, bool particlesTellIt) {
    if (!view) return;
    // Automatic updates are switched on before the particles are launched, so the view is ready to
    // count when their message comes. With no particles to send one, the direct UpdateBalance call
    // takes its place.
    view->SetAutoUpdate(true);
    if (!particlesTellIt) view->UpdateBalance(false);
}

// ---- win ----

engine::Routine ZBLLevelCompleteV2::ShowLevelSuccessGroup() {
    SetActive(levelSuccessGroup.get(), true);
    // Shows one less than the player's level: at level 12 the text reads 11.
    if (levelText) levelText->SetText(std::to_string(MetaGameBehavior::Current().PlayerLevel() - 1));
    if (totalStarText) totalStarText->Set(engine::Decimal(Stars()));
    // Order matters from here on: the rewards land first, then the live events' flyouts are
    // cleared, and only then do the side panels take the screen one at a time.
    co_await ShowCoinStarRewards();
    co_await RewardAnimFinished();
    co_await ShowPortraitCollection();
    co_await ShowTournament();
    co_await ShowMissions();
    co_await ShowFinalState(false);
}

engine::Routine ZBLLevelCompleteV2::ShowCoinStarRewards() {
    const int coinReward = ZBLDataParser::Econ().levelCompleteV2QuizReward;
    const int stars = BaseStarReward();
    // The starting poses are set while the group is still waiting to be activated, so the boxes do
    // not appear at their final place for a moment and then jump back.
    if (rewardGroupBg) SetScale(*rewardGroupBg, 0);
    if (rewardCoinGrp) SetLocalX(*rewardCoinGrp, kRewardBoxStart);
    if (rewardStarGrp) SetLocalX(*rewardStarGrp, kRewardBoxStart);
    if (rewardCoinText) rewardCoinText->SetText(std::to_string(coinReward));
    if (rewardStarText) rewardStarText->SetText(std::to_string(stars));
    co_await engine::Seconds{0.5f};

    SetActive(rewardGroup.get(), true);
    if (rewardGroupBg) engine::tween::Scale(*rewardGroupBg, 1.0f, 0.3f).SetEase(engine::Ease::InOutBounce);
    co_await engine::Seconds{0.5f};

    if (rewardCoinGrp) engine::tween::LocalMoveX(*rewardCoinGrp, kCoinBoxX, kSlide);
    if (rewardStarGrp) engine::tween::LocalMoveX(*rewardStarGrp, kStarBoxX, kSlide);
    co_await engine::Seconds{1.5f};

    // The coins were credited by the controller; here they only fly.
    const bool coinsFly = coinParticleSystem && coinStatView && coinStatView->text;
    ReleaseView(coinStatView.get(), coinsFly);
    if (coinsFly)
        Fly(coinParticleSystem.get(), rewardCoinText ? &rewardCoinText->gameObject() : nullptr,
            &coinStatView->text->transform(), kCoinRewardParticles, true);
    co_await engine::Seconds{1.5f};

    // So were the stars; the controller also started the live events' routine.
    const int starParticles = stars / 10;
    const bool starsFly = starParticleSystem && starStatView && starStatView->text && starParticles > 0;
    ReleaseView(starStatView.get(), starsFly);
    if (starsFly)
        Fly(starParticleSystem.get(), rewardStarText ? &rewardStarText->gameObject() : nullptr,
            &starStatView->text->transform(), starParticles, true);
    co_await engine::Seconds{1.0f};
}

// The live events hear that the reward animation ended; the flyouts they open
// are collected before the window goes on.
engine::Routine ZBLLevelCompleteV2::RewardAnimFinished() {
    if (KavelinEventsController* events = KavelinEventsController::Instance())
        events->OnLevelCompleteRewardAnimFinished();
    // The events were told just above, and this frame lets the flyouts they open reach the queue.
    // Polling straight away could find it empty and let the window move on too early.
    co_await engine::NextFrame{};
    // Counts queued windows as well as the active one, so several flyouts in a row are all waited
    // for. There is no time limit; the player closing them is what ends the loop.
    while (MXRWindow::GetActiveAndQueuedWindowCountForQueue(JNXWindowQueueController::kFlyoutQueue) > 0)
        co_await engine::FixedStep{};
    co_await engine::NextFrame{};
}

// ---- loss ----

engine::Routine ZBLLevelCompleteV2::ShowLevelFailureGroup(bool failed) {
    SetActive(levelFailureGroup.get(), true);
    if (failureTotalStarText) failureTotalStarText->Set(engine::Decimal(Stars()));
    co_await ShowFailureStarGroup();
    co_await RewardAnimFinished();
    co_await ShowPortraitCollection();
    // Unlike a win, this sequence has no tournament or mission panel and goes from the portrait
    // collection straight to the buttons.
    co_await ShowFinalState(failed);
}

engine::Routine ZBLLevelCompleteV2::ShowFailureStarGroup() {
    const int stars = BaseStarReward();
    if (failureRewardBg) SetScale(*failureRewardBg, 0);
    if (failureStarGroup) SetLocalX(*failureStarGroup, kOffLeft);
    if (failureRewardStarText) failureRewardStarText->SetText(std::to_string(stars));
    co_await engine::Seconds{0.5f};

    SetActive(failureRewardGroup.get(), true);
    if (failureRewardBg) engine::tween::Scale(*failureRewardBg, 1.0f, 0.3f).SetEase(engine::Ease::InOutBounce);
    co_await engine::Seconds{0.5f};

    if (failureStarGroup) engine::tween::LocalMoveX(*failureStarGroup, kFailureStarX, kSlide);
    co_await engine::Seconds{1.5f};

    // A lost normal quiz was paid when it ended (this grants nothing); a lost
    // challenge gets its base stars here.
    if (ZBLMainController* controller = Controller(); controller && starParticleSystem) controller->RewardStars();
    const int starParticles = stars / 10;
    const bool starsFly = starParticleSystem && starStatView && starStatView->text && starParticles > 0;
    ReleaseView(starStatView.get(), starsFly);
    if (starsFly)
        Fly(starParticleSystem.get(), failureRewardStarText ? &failureRewardStarText->gameObject() : nullptr,
            &starStatView->text->transform(), starParticles, true);
    co_await engine::Seconds{1.0f};
}

// ---- side panels ----

engine::Routine ZBLLevelCompleteV2::ShowPortraitCollection() {
    const bool support = MetaGameBehavior::Current().supportsPortraitCollection();
    OMBPortraitCollectionController* portraits = OMBPortraitCollectionController::Instance();
    const bool enabled = portraits && portraits->IsEnabled();
    // Stays false when there is no controller or no current progress, so a missing collection is
    // turned away by the enabled test or goes on to the panel, but is never reported as completed.
    const bool completed = portraits && portraits->currentProgress() && portraits->currentProgress()->collectionCompleted;
    if (!support || !enabled || completed || !portraitCollectionGroup) {
        engine::Log::Error(fmt::format(
            "Level complete not showing portrait collection, support: {0}, enabled: {1}, current collection "
            "completed: {2}",
            TrueFalse(support), TrueFalse(enabled), TrueFalse(completed)));
        co_return;
    }
    const int starParticles = BaseStarReward() / 10;
    SetLocalX(*portraitCollectionGroup, kOffLeft);
    co_await engine::Seconds{0.5f};

    portraitCollectionGroup->gameObject().SetActive(true);
    if (portraitProgressBar) portraitProgressBar->SetCurrentFillState();
    engine::tween::LocalMoveX(*portraitCollectionGroup, 0, kSlide);
    // Matches the slide time, so the progress bar is at rest when Fly reads its position as the
    // target.
    co_await engine::Seconds{0.5f};

    if (starStatView && starStatView->text && portraitProgressBar)
        Fly(starParticleSystem.get(), &starStatView->text->gameObject(), &portraitProgressBar->transform(),
            starParticles, true);
    if (portraitProgressBar) portraitProgressBar->Init(true);
    co_await engine::Seconds{2.0f};

    // Holds the panel on screen while an unlock is pending. Support is tested on every step too,
    // so the loop also ends if the running title stops offering portrait collections.
    while (portraitProgressBar && portraitProgressBar->waitingForUnlock &&
           MetaGameBehavior::Current().supportsPortraitCollection())
        co_await engine::FixedStep{};

    engine::tween::LocalMoveX(*portraitCollectionGroup, kOffRight, kSlide);
    co_await engine::Seconds{0.5f};
    portraitCollectionGroup->gameObject().SetActive(false);
}

engine::Routine ZBLLevelCompleteV2::ShowTournament() {
    // Returning early is harmless to the sequence: the awaiting routine just goes on to the
    // missions.
    if (!TournamentsManager::IsEnabled) {
        engine::Log::Error("Tournament not enabled");
        co_return;
    }
    if (!tournamentGroup) co_return;
    SetLocalX(*tournamentGroup, kOffLeft);
    co_await engine::Seconds{0.5f};

    tournamentGroup->gameObject().SetActive(true);
    engine::tween::LocalMoveX(*tournamentGroup, 0, kSlide);
    // The button shows the rank from before the window opened, so AnimateRankUp below has the
    // right number to start from.
    if (tournamenetButton) tournamenetButton->UpdateRankText(prevTournamentRanking);
    co_await engine::Seconds{0.5f};

    if (starStatView && starStatView->text && tournamenetButton)
        Fly(starParticleSystem.get(), &starStatView->text->gameObject(), &tournamenetButton->transform(),
            BaseStarReward() / 10, true);
    co_await engine::Seconds{1.0f};

    if (tournamenetButton) tournamenetButton->DoButtonPulse();
    co_await engine::Seconds{0.5f};

    // Fetched only now, after the waits, since a pointer taken before a suspension might no longer
    // be valid.
    TournamentsManager* tournaments = TournamentsManager::Instance();
    if (tournaments && tournaments->currentTournamentInfo && tournamenetButton) {
        const int rank = tournaments->currentTournamentInfo->myRank;
        // A lower number is a better rank: moving from 7 to 4 plays the animation, while staying
        // at 7 or dropping to 9 just lets the panel slide away.
        if (rank < prevTournamentRanking) {
            tournamenetButton->AnimateRankUp(prevTournamentRanking, rank);
            co_await engine::Seconds{2.0f};
        }
    }
    engine::tween::LocalMoveX(*tournamentGroup, kOffRight, kSlide);
    co_await engine::Seconds{0.5f};
    tournamentGroup->gameObject().SetActive(false);
}

bool ZBLLevelCompleteV2::MissionsAvailable() const { return ZBLMissionsManager::Instance() != nullptr; }

bool ZBLLevelCompleteV2::MissionsUnlocked() const {
    ZBLMissionsManager* missions = ZBLMissionsManager::Instance();
    // The comparison is strict: with an unlock level of 5, missions appear from level 6 on.
    return missions && missions->UnlockLevel() < MetaGameBehavior::Current().PlayerLevel();
}

bool ZBLLevelCompleteV2::MissionRewardAvailable() const {
    ZBLMainController* controller = Controller();
    // Mission rewards are collected here only after a won quiz, even if the mission itself is
    // complete.
    const bool won = controller && controller->currentGame && controller->currentGame->successfullyCompletedQuiz;
    ZBLMissionsManager* missions = ZBLMissionsManager::Instance();
    return won && missions && missions->IsCompleted();
}

// Shows the current mission, fills its bar and, if it is complete, collects it and calls itself
// for the next one. The chain ends at the first mission without a reward to collect, and that
// panel stays on screen beside the final buttons.
engine::Routine ZBLLevelCompleteV2::ShowMissions() {
    if (!MissionsAvailable() || !MissionsUnlocked() || !missionGroup) co_return;
    SetLocalX(*missionGroup, kOffLeft);
    co_await engine::Seconds{0.5f};

    missionGroup->gameObject().SetActive(true);
    engine::tween::LocalMoveX(*missionGroup, 0, kSlide);
    // Has to run before PrevProgress is moved forward below, because it draws the bar at the old
    // progress, which is where the fill tween starts.
    UpdateMissionUI();
    co_await engine::Seconds{0.5f};

    ZBLMissionsManager* missions = ZBLMissionsManager::Instance();
    if (!missions) co_return;
    // With PrevProgress 2, progress 5 and goal 10, the text already says "5 / 10" while the bar
    // starts at 0.2 and then grows. Storing the new progress afterwards keeps the same gain from
    // being animated on the next showing.
    if (missions->PrevProgress < missions->missionProgress) {
        if (missionProgressBar)
            engine::tween::FillAmount(*missionProgressBar, missions->BarProgress(), 0.6f).SetDelay(0.2f);
        missions->PrevProgress = missions->missionProgress;
        co_await engine::Seconds{1.0f};
    }
    if (!MissionRewardAvailable()) co_return;
    missions = ZBLMissionsManager::Instance();
    if (!missions) co_return;
    // The mission is copied, and its reward type read, before CollectReward. Collecting may change
    // which mission is current, and the animation must use the amounts of the one just finished.
    const MissionDefinition mission = *missions->CurrentMission();
    const bool gems = missions->IsGemReward();
    missions->CollectReward();
    co_await MissionRewardAnimation(gems ? mission.gemReward : mission.coinsReward, gems);
    co_await ShowMissions();
}

void ZBLLevelCompleteV2::UpdateMissionUI() {
    // Passing this test also proves that the manager exists, which is why its pointer is used
    // below without a check.
    if (!MissionsUnlocked()) return;
    ZBLMissionsManager* missions = ZBLMissionsManager::Instance();
    const MissionDefinition* mission = missions->CurrentMission();
    if (!mission) return;
    if (missionDescText) missionDescText->SetText(missions->GetMissionText());
    if (missionProgressText)
        missionProgressText->SetText(fmt::format("{0} / {1}", missions->missionProgress, mission->goal));
    // A goal of 0 would divide by zero, so the bar is drawn full instead.
    if (missionProgressBar)
        missionProgressBar->SetFillAmount(mission->goal > 0 ? static_cast<float>(missions->PrevProgress) /
                                                                  static_cast<float>(mission->goal)
                                                            : 1.0f);
    engine::Log::Error(fmt::format("Current mission Progress: {0}, prev prorgress: {1}", missions->missionProgress,
                                   missions->PrevProgress));
    if (missionRewardImage) missionRewardImage->SetSprite(missions->IsGemReward() ? gemSprite : coinSprite);
    missions->missionShown = true;
}

engine::Routine ZBLLevelCompleteV2::MissionRewardAnimation(int amountReward, bool isGemReward) {
    CurrencyStatView* view = isGemReward ? gemStatView.get() : coinStatView.get();
    CurrencyParticles* effect =
        isGemReward ? static_cast<CurrencyParticles*>(gemParticles.get()) : coinParticleSystem.get();
    if (view) {
        view->artificalTargetBalance =
            isGemReward ? engine::Decimal(Gems()) : engine::Decimal(Coins() - amountReward);
        // The view is activated a frame before the flight, since Fly reads the target's position
        // and a view that was hidden until now may not have been laid out yet.
        view->gameObject().SetActive(true);
    }
    engine::Transform* destination = view && view->text ? &view->text->transform() : nullptr;
    engine::GameObject* origin = missionRewardImage ? &missionRewardImage->gameObject() : nullptr;
    co_await engine::NextFrame{};
    // The whole amount is the particle count here, unlike star rewards, which send one particle
    // for every ten.
    Fly(effect, origin, destination, amountReward, true);
    co_await engine::Seconds{1.5f};
    if (missionGroup) {
        engine::tween::LocalMoveX(*missionGroup, kOffRight, kSlide);
        co_await engine::Seconds{0.5f};
    }
}

// ---- final buttons ----

std::string ZBLLevelCompleteV2::CostLabel() {
    ZBLEcon& econ = ZBLDataParser::Econ();
    // With a cost of 100 and costStartLevel 3, a level 2 player sees the free label and a level 3
    // player sees "100". NextQuizButtonClicked applies the same level rule when it charges, so the
    // two must change together.
    const int cost = econ.dynamicQuizEntryCost();
    if (ZBLDataParser::PlayerLevel() < econ.costStartLevel || cost == 0)
        return Localization::Localize("free_upper", "FREE");
    return std::to_string(cost);
}

// Used by the routines and the still summaries. Animated buttons grow from the zero scale that
// ShowFinalState set beforehand; otherwise the final scale is written directly.
void ZBLLevelCompleteV2::ShowButtons(bool isFailure, bool animate) {
    SetActive(buttonContainer, true);
    if (buttonContainer) {
        if (animate)
            engine::tween::Scale(*buttonContainer, 1.0f, 0.5f);
        else
            SetScale(*buttonContainer, 1);
    }
    // Only the failure label is written here; the animated win path sets its own in
    // ShowFinalState.
    if (isFailure && nextLevelText) nextLevelText->SetText("Try Again");
    if (nextLevelButtonCostText) nextLevelButtonCostText->SetText(CostLabel());
    auto show = [animate](const engine::Ref<engine::Button>& button, float scale) {
        if (!button) return;
        button->gameObject().SetActive(true);
        if (animate)
            engine::tween::Scale(button->transform(), scale, 0.5f);
        else
            SetScale(button->transform(), scale);
    };
    show(homeButton, kSideButtonScale);
    show(howToPlayButton, kSideButtonScale);
    show(portraitEntryButton, kPortraitButtonScale);
}

engine::Routine ZBLLevelCompleteV2::ShowFinalState(bool isFailure) {
    if (buttonContainer) SetScale(*buttonContainer, 0);
    // Walks over pointers to the members, so no Ref is copied. These buttons are still inactive,
    // and starting them at 0 lets ShowButtons grow them in.
    for (const auto* button : {&homeButton, &howToPlayButton, &portraitEntryButton})
        if (*button) SetScale((*button)->transform(), 0);
    co_await engine::Seconds{0.5f};
    if (!isFailure && nextLevelText) nextLevelText->SetText("Next Level");
    ShowButtons(isFailure, true);
    co_await engine::Seconds{0.5f};
    // Set once the buttons have had time to grow in; the still summaries set it immediately
    // because nothing moves there.
    finished_ = true;
}

// ---- static summaries ----

void ZBLLevelCompleteV2::LevelSuccessNoAnimation() {
    shown_ = Shown::WinSummary;
    SetActive(levelSuccessGroup.get(), true);
    if (levelText) levelText->SetText(std::to_string(MetaGameBehavior::Current().PlayerLevel() - 1));
    if (totalStarText) totalStarText->Set(engine::Decimal(Stars()));
    if (rewardGroupBg) SetActive(rewardGroup.get(), true);
    if (rewardCoinText) rewardCoinText->SetText(std::to_string(ZBLDataParser::Econ().levelCompleteV2QuizReward));
    if (rewardStarText) rewardStarText->SetText(std::to_string(BaseStarReward()));
    if (MissionsAvailable() && missionGroup) {
        SetLocalX(*missionGroup, 0);
        missionGroup->gameObject().SetActive(true);
    }
    UpdateMissionUI();
    ShowButtons(false, false);
    finished_ = true;
}

// Leaves out the RewardStars call of the animated loss, so coming back to this summary does not
// ask for the stars again.
void ZBLLevelCompleteV2::LevelFailureNoAnimation() {
    shown_ = Shown::LossSummary;
    SetActive(levelFailureGroup.get(), true);
    if (failureTotalStarText) failureTotalStarText->Set(engine::Decimal(Stars()));
    SetActive(failureRewardGroup.get(), true);
    if (failureRewardStarText) failureRewardStarText->SetText(std::to_string(BaseStarReward()));
    ShowButtons(true, false);
    finished_ = true;
}

// ---- next quiz ----

void ZBLLevelCompleteV2::NextQuizButtonClicked() {
    // While the coins of a first press are in flight, further presses are ignored; otherwise each
    // one would debit the entry cost again.
    if (paying_) return;
    ZBLMainController* controller = Controller();
    // Tested before any payment, so a player with no questions left is sent to the lobby without
    // being charged.
    if (controller && controller->IsOutOfQuestions()) {
        controller->ShowOutOfQuestionsPopup(true);
        Close(true, true);
        return;
    }
    ZBLEcon& econ = ZBLDataParser::Econ();
    const int level = ZBLDataParser::PlayerLevel();
    const int entryCost = econ.dynamicQuizEntryCost();
    // Both conditions are needed: below costStartLevel the quiz is free, so an empty balance must
    // not send the player to the store. Once charges apply, a balance equal to the cost is enough.
    if (CurrencyController::GetBalance() < engine::Decimal(entryCost) && level >= econ.costStartLevel) {
        PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::level_complete_ooc;
        if (auto* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true))
            store->Init(true, &ZBLLevelCompleteV2::ReopenSummary);
        CloseWindow();
        return;
    }
    if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->sound)
        audio->sound->PlayGeneralSound(KVAudioDefinition::GeneralClip::CoinDeposit, true, 1, 1);
    const int cost = level < econ.costStartLevel ? 0 : entryCost;
    // Runs with 0 for a free quiz as well, so both cases go through the same path. The entry
    // credit below is recorded only when something was really charged.
    CurrencyController::DebitBalance(engine::Decimal(cost), kEntrySource, nullptr, true);
    if (cost > 0 && MetaGameBehavior::Current().SupportsGameEntryCredits() && econ.entryCreditsEnabled)
        if (ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave()) save->SetGameplayCredit(true);
    if (coinParticleSystem && coinStatView && nextLevelButton) {
        engine::Transform& icon = coinStatView->AppleIcon();
        coinParticleSystem->transform().SetPosition(icon.position());
        // One coin flies for every ten charged, so a cost of 100 sends 10 and a free entry sends
        // none.
        Fly(coinParticleSystem.get(), &icon.gameObject(), &nextLevelButton->transform(), cost / 10, false);
    }
    if (nextLevelButton) nextLevelButton->SetInteractable(false);
    UUI_EventsController::DisableInputs();
    // Marks that this window owns the input lock. WaitForCoinAnimation or OnDisable, whichever
    // comes first, clears the flag and turns input back on.
    paying_ = true;
    StartRoutine(WaitForCoinAnimation());
}

engine::Routine ZBLLevelCompleteV2::WaitForCoinAnimation() {
    co_await engine::Seconds{kNextQuizDelay};
    UUI_EventsController::EnableInputs();
    // Cleared before the window closes, so the OnDisable that follows does not enable input a
    // second time.
    paying_ = false;
    TryShowFomoOnComplete();
    TryShowFlashSaleOnComplete();
    if (AdsUIController* ads = AdsUIController::Instance()) ads->ShowInterstitial(InterstitialContext::OnLevelComplete);
    // Taken before closing: the window goes with its close.
    std::function<void()> next = playNextLevelAction;
    ZBLMainController* controller = Controller();
    CloseWindow();
    // An action supplied from outside replaces the controller's own start of the next quiz; the
    // two never both run.
    if (next)
        next();
    else if (controller)
        controller->Init(std::nullopt, false, true);
}

void ZBLLevelCompleteV2::OnDisable() {
    // Covers the window being disabled in the middle of the coin flight. The waiting routine may
    // then never resume, and input would stay locked for the rest of the game.
    if (paying_) {
        paying_ = false;
        UUI_EventsController::EnableInputs();
    }
    MXRWindow::OnDisable();
}

// ---- leaving ----

void ZBLLevelCompleteV2::ReopenSummary() {
    MetaGameBehavior::Current().ShowUGUIMonolith<ZBLLevelCompleteV2>(false);
    // Start reads this flag to choose the still summary over the reward sequence. The function
    // uses no window instance, so the store and menu can keep it as a callback after this window
    // has closed.
    if (ZBLMainController* controller = ZBLMainController::Instance()) controller->ReceivedLevelCompleteReward = true;
}

void ZBLLevelCompleteV2::StoreButtonClicked() {
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Game_Store;
    if (auto* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true))
        store->Init(false, &ZBLLevelCompleteV2::ReopenSummary);
    CloseWindow();
}

void ZBLLevelCompleteV2::GemStoreButtonClicked() {
    // The category must be set before the store opens, which StoreButtonClicked does next.
    GameStoreManager::StoreCategoryFocus = Localization::Localize("gems_upper", "GEMS");
    StoreButtonClicked();
}

void ZBLLevelCompleteV2::HomeButtonClicked() {
    if (auto* menu = MetaGameBehavior::Current().ShowUGUIMonolith<KVFeatureMenu>(false))
        menu->OnNonHomeCloseAction = &ZBLLevelCompleteV2::ReopenSummary;
    CloseWindow();
}

void ZBLLevelCompleteV2::HowToPlayButtonClicked() { MetaGameBehavior::Current().ShowUGUIFlyOut<KVHowToPlayPopup>(false); }

// The two flags are independent: showAd runs the offers and the interstitial, load requests the
// lobby scene, and the window closes in every case.
void ZBLLevelCompleteV2::Close(bool showAd, bool load) {
    if (showAd) {
        TryShowFomoOnComplete();
        TryShowFlashSaleOnComplete();
        if (AdsUIController* ads = AdsUIController::Instance())
            ads->ShowInterstitial(InterstitialContext::OnLevelComplete);
    }
    if (load) MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
    CloseWindow();
}

void ZBLLevelCompleteV2::TryShowFomoOnComplete() {
    FOMOPackEventHandler* fomo = FOMOPackEventHandler::Instance();
    // The order of the tests matters: TryShowPopup has a visible effect and so comes last, and the
    // level is marked as shown only if the popup really opened.
    if (fomo && fomo->AvailableShow() && fomo->CanLevelShow() && fomo->TryShowPopup(false)) fomo->SetShowedLevel();
}

void ZBLLevelCompleteV2::TryShowFlashSaleOnComplete() {
    NewUserFlashSaleEventHandler* sale = NewUserFlashSaleEventHandler::Instance();
    if (sale && !sale->EventCompleted()) sale->OnMenuLoaded();
}
