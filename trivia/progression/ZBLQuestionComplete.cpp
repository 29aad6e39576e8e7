/*
 * Fills and runs the screen shown around a quiz's questions. OnEnable wires the buttons, then
 * calls Setup, which reads the controller's current game and picks captions, icons and visible
 * buttons, and last starts a routine that fades the window in once its layout has settled. The
 * main button hands control to the main controller and closes. Handlers that open a side window
 * pass it to LeaveFor, which closes this one; a hook on the side window later calls Reopen, and a
 * new window is filled from the same quiz. The flag reopenPending and the static
 * lastLevelShownAnim carry state from one window to the next.
 */
#include "trivia/progression/ZBLQuestionComplete.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/KVHowToPlayPopup.h"
#include "core/app/Localization.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/UGUIDynamicPlacementManager.h"
#include "engine/base/Log.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVFeatureMenu.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "offers/gemsale/ZBLGemSaleController.h"
#include "services/AdsManager.h"
#include "services/KVAdsControlPopup.h"
#include "services/KVFreeHintPopup.h"
#include "social/competition/TournamentsButton.h"
#include "social/competition/TournamentsManager.h"
#include "social/competition/TournamentsPopup.h"
#include "social/leagues/LeaguesEntryButton.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "store/purchases/PurchaseProxy.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/progression/ZBLQuizProgressIcon.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVAudioDefinition.h"
#include "ui/audio/KVMusicController.h"
#include "ui/audio/KVSoundController.h"
#include "ui/widgets/DynamicToolTip.h"

namespace {

// The next window of this type opens as a reopening (set before it is shown,
// so a window that shows at once still sees it).
bool reopenPending = false;

void Show(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->gameObject().SetActive(on);
}

// Clears the button's listeners before adding one, so Setup can run again on the same window and a
// tap still calls the action once. Use it just for buttons no other code listens to, since their
// listeners would go too.
void Rewire(const engine::Ref<engine::Button>& button, ZBLQuestionComplete* window,
            void (ZBLQuestionComplete::*action)()) {
    if (!button) return;
    button->onClick().RemoveAllListeners();
    engine::Ref<ZBLQuestionComplete> self(window);
    button->onClick().AddListener([self, action] {
        if (self) (self.get()->*action)();
    });
}

// Null when there is no audio controller or it has no music part, so callers test the result.
KVMusicController* Music() {
    KVAudioController* audio = KVAudioController::Instance();
    return audio && audio->music ? audio->music.get() : nullptr;
}

void FadeOutMusic() {
    if (KVMusicController* music = Music()) music->FadeOutMusic();
}

int PlayerLevel() { return MetaGameBehavior::Current().PlayerLevel(); }

}  // namespace

// Tags the popup and sets its reward before handing it back. A null result goes on to LeaveFor,
// which then keeps this window open.
KVFreeHintPopup* ZBLQuestionComplete::ShowRewardedVideoPopup(CurrencyRewardType reward) {
    auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVFreeHintPopup>(false);
    if (popup)
        popup->InitWithTag(AdEntryTag::rewarded_level_complete, "ad_seen_rewarded_question_complete", reward);
    return popup;
}

// ---- showing ----

std::shared_ptr<ZBLQuizProgress> ZBLQuestionComplete::Quiz() const {
    ZBLMainController* controller = ZBLMainController::Instance();
    return controller ? controller->currentGame : nullptr;
}

// Takes over the reopen mark before Setup runs, so an override of Setup can already read
// HasSeenAnimation. The mark is cleared at once, or the next ordinary window would count as
// reopened too.
void ZBLQuestionComplete::OnEnable() {
    MXRWindow::OnEnable();
    if (reopenPending) {
        reopenPending = false;
        HasSeenAnimation = true;
    }
    // OnEnable can run more than once on a window, and a second listener would make one tap run
    // OnClick twice. Buttons that SetupCommon passes to Rewire are left out here, since Rewire
    // clears them itself.
    if (!handlersAdded_) {
        handlersAdded_ = true;
        engine::Ref<ZBLQuestionComplete> self(this);
        auto bind = [&](const engine::Ref<engine::Button>& button, void (ZBLQuestionComplete::*action)()) {
            if (!button) return;
            button->onClick().AddListener([self, action] {
                if (self) (self.get()->*action)();
            });
        };
        bind(nextQuestionButton, &ZBLQuestionComplete::OnClick);
        bind(endQuizButton, &ZBLQuestionComplete::OnClick);
        bind(storeButton, &ZBLQuestionComplete::OnClickCoinBalance);
        bind(gemButton, &ZBLQuestionComplete::OnClickGemBalance);
        bind(homeButton, &ZBLQuestionComplete::OnClickHome);
    }
    // Token 0 means not subscribed. Close sets it back to 0, so a window enabled again without a
    // Close keeps its one subscription.
    if (tournamentsButton && !tournamentsToken_) {
        engine::Ref<ZBLQuestionComplete> self(this);
        tournamentsToken_ = tournamentsButton->ExternalClickCallback.Add([self](bool connected) {
            if (self) self->OnTournamentsClicked(connected);
        });
    }

    Setup();

    engine::CanvasGroup& group = gameObject().GetOrAddComponent<engine::CanvasGroup>();
    // Hidden from the first frame, so the player does not see the icons shift while the layout
    // settles; RedrawLayout brings the window back. The old routine is stopped first, or two of
    // them would switch the layout group in turn.
    group.SetAlpha(0);
    StopRoutine(redraw);
    redraw = StartRoutine(RedrawLayout());

    MetaGameBehavior& meta = MetaGameBehavior::Current();
    GameEcon* econ = App::getGameEcon();
    // The leagues button opens its own screen, so the entry action just fades the music and closes
    // this window. The exit action captures nothing, because this window has been closed by the
    // time it runs, and the static Reopen needs no instance.
    if (entryButton && meta.supportsLeague() && econ && GameEcon::IsEnabledAndLevelMet(PlayerLevel(), econ->leaguesUnlockLevel)) {
        engine::Ref<ZBLQuestionComplete> self(this);
        entryButton->onLeaguesEntryAction = [self] {
            FadeOutMusic();
            if (self) self->Close();
        };
        entryButton->onExitLeaguesAction = [] { ZBLQuestionComplete::Reopen(); };
    }

    ZBLEcon* zbl = App::GetGameSpecificEcon<ZBLEcon>();
    // The button needs the experts controller, the economy data and the player's level together;
    // if one is lacking it is hidden. The arrow is refreshed at each show, as an expert may have
    // become ready since the last one.
    if (ZBLExpertsController::Instance() && zbl && GameEcon::IsEnabledAndLevelMet(PlayerLevel(), zbl->expertsUnlockLevel)) {
        if (upgradeArrow) upgradeArrow->SetActive(ZBLExpertsController::Instance()->AnyExpertReadyToUpgrade());
        if (expertsButton) {
            expertsButton->gameObject().SetActive(true);
            Rewire(expertsButton, this, &ZBLQuestionComplete::OnClickExpertsButton);
        }
    } else {
        Show(expertsButton, false);
    }
}

// A stop between the routine's two switches leaves the layout group off; the routine of the next
// show turns it on again.
void ZBLQuestionComplete::OnDisable() {
    StopRoutine(redraw);
    MXRWindow::OnDisable();
}

// Switching the layout group off for a frame and on again makes it lay out the icons that Setup
// has just added. One more frame passes before the 0.1 second fade, so the fade starts on settled
// positions.
engine::Routine ZBLQuestionComplete::RedrawLayout() {
    co_await engine::NextFrame{};
    if (parentLayoutGroup) parentLayoutGroup->SetEnabled(false);
    co_await engine::NextFrame{};
    if (parentLayoutGroup) parentLayoutGroup->SetEnabled(true);
    co_await engine::NextFrame{};
    if (auto* group = GetComponent<engine::CanvasGroup>()) engine::tween::Fade(*group, 1, 0.1f);
}

// ---- filling the window ----

void ZBLQuestionComplete::Setup() {
    SetupCommon(Localization::Localize("you_win!_upper", "YOU WIN!"));
}

// Works in layers: it hides or shows the optional buttons by default, then the quiz's state turns
// on what it needs, so the order of the Show calls matters. Without a quiz it returns early and
// the texts keep their earlier content.
void ZBLQuestionComplete::SetupCommon(const std::string& wonCaption) {
    std::shared_ptr<ZBLQuizProgress> quiz = Quiz();
    if (!quiz) {
        engine::Log::Warning("ZBLQuestionComplete: no quiz to show");
        return;
    }
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    ZBLMainController* controller = ZBLMainController::Instance();

    // An empty picture name, or a chest type outside the three cases, keeps the sprite the image
    // already has.
    if (!meta.IsV2LevelComplete() && chestImage) {
        const std::string* picture = nullptr;
        switch (quiz->myChest) {
            case ChestType::Wooden: picture = &bronzeChest; break;
            case ChestType::Silver: picture = &silverChest; break;
            case ChestType::Golden: picture = &goldenChest; break;
        }
        if (picture && !picture->empty()) chestImage->SetSprite(*picture);
    }

    if (levelProgressText) {
        // This asks for as many right answers as the quiz has questions, while the win caption
        // further down asks for correctAnswerRequirement. With a length of 5, a requirement of 4
        // and 4 right, a completed quiz shows the win caption but keeps the level in this header.
        if (quiz->quizCompleted && quiz->countedAnswers() >= quiz->quizLength) {
            levelProgressText->SetText("You Did It!");
            const int level = PlayerLevel();
            // At level 12 the first completed window plays and stores 12; a window reopened at 12
            // stays quiet, and one at 13 plays again. The level is stored even when there is no
            // sound or particle system.
            if (lastLevelShownAnim != level) {
                if (KVAudioController* audio = KVAudioController::Instance())
                    if (audio->sound)
                        audio->sound->PlayGeneralSound(KVAudioDefinition::GeneralClip::LevelComplete, true, 1, 1);
                if (quizCompleteParticle) {
                    quizCompleteParticle->gameObject().SetActive(true);
                    quizCompleteParticle->Play();
                }
                lastLevelShownAnim = level;
            }
        } else if (controller && controller->IsPlayingChallenge()) {
            levelProgressText->SetText(engine::Format("{0}{1}CHALLENGE", quiz->quizCategory, "\n"));
        } else {
            const char* gap = App::Game() == Kavelin::GameNames::Brockvale ? " " : "\n";
            levelProgressText->SetText(
                engine::Format("{0}{1}{2}", Localization::Localize("level_upper", "LEVEL"), gap, quiz->quizLevel));
        }
    }

    if (coinRewardText) coinRewardText->SetText(engine::Format("{0}", quiz->GetQuizBaseReward()));

    // The icons must exist before they are informed: QuizForIcons gives null for an empty list,
    // and they would keep their template look.
    PopulateQuizProgressIcons();
    InformQuizProgressIcons();

    const bool videos = AdsManager::VideoEnabledAndUnlocked();
    Show(freeCoinButton, videos);
    Show(freeGemButton, videos);
    Show(endQuizButton, false);
    Show(nextQuestionButton, false);
    Show(removeAdsButton, false);

    auto setCaption = [&](const std::string& caption) {
        if (playButtonText) playButtonText->SetText(caption);
    };
    // No question has been played yet, so the window serves as the quiz's intro.
    if (quiz->previousQuestions.empty()) {
        setCaption(Localization::Localize("start_quiz_upper", "START QUIZ"));
        Show(nextQuestionButton, true);
    } else {
        // Side windows opened with fadeMusic end the music, so a reopened window starts it again;
        // music that still plays is left alone and does not restart.
        if (KVMusicController* music = Music())
            if (!music->IsPlaying()) music->Play(MusicType::Gameplay, 0);
        auto counted = quiz->countedAnswerData();
        const int answered = counted ? static_cast<int>(counted->size()) : 0;
        const int length = quiz->quizLength;
        const int required = quiz->correctAnswerRequirement;
        const int right = quiz->countedAnswers();
        // Three outcomes: won, still open, lost. Take length 5 and requirement 4. After 2 answers
        // with 1 right, 4 - 1 = 3 is not more than the 5 - 2 = 3 left, so the quiz goes on. After
        // another wrong answer 3 is more than 2, and END QUIZ shows, unless the quiz is completed
        // or the last question used an extra life.
        if (quiz->quizCompleted && right >= required) {
            setCaption(wonCaption);
            Show(nextQuestionButton, true);
            // On a win this replaces the earlier choice for both free buttons: one title shows
            // them whatever the video check said, the others hide them.
            const bool religious = App::Game() == Kavelin::GameNames::Halvesta;
            Show(freeCoinButton, religious);
            Show(freeGemButton, religious);
        } else if (required - right <= length - answered || quiz->quizCompleted ||
                   quiz->previousQuestions.back().extraLivesUsed > 0) {
            setCaption(Localization::Localize("next_question_upper", "NEXT QUESTION"));
            Show(nextQuestionButton, true);
        } else {
            setCaption("END QUIZ");
            Show(endQuizButton, true);
        }
    }

    // Mind the names: the handler behind freeCoinButton asks for a gem reward, and the one behind
    // freeGemButton for coins.
    Rewire(freeCoinButton, this, &ZBLQuestionComplete::OnClickWatchVideo);
    Rewire(freeGemButton, this, &ZBLQuestionComplete::OnClickCoinWatchVideo);
    Rewire(howToPlayButton, this, &ZBLQuestionComplete::OnClickHowToPlay);
    Rewire(removeAdsButton, this, &ZBLQuestionComplete::OnClickRemoveAds);
    SetupRemoveAdsButton();
    ZBLGemSaleController* sale = ZBLGemSaleController::Instance();
    Show(gemSaleButton, sale && sale->IsActive());
    Rewire(gemSaleButton, this, &ZBLQuestionComplete::OnClickGemSale);
    // Filled at once, so the label does not show old text until the first poll.
    UpdateGemSaleTimer();

    if (threeQuestionSpacing) threeQuestionSpacing->SetActive(quiz->quizLength == 3);
}

void ZBLQuestionComplete::SetupRemoveAdsButton() {
    const bool noAds = MetaGameBehavior::Current().CanShowNoAdsBtn();
    // The remove-ads button moves to the how-to-play button's place, and exactly one of the two is
    // shown. The anchored position is preferred; the local position serves when either transform
    // is not a RectTransform.
    if (noAds && removeAdsButton && howToPlayButton) {
        auto* from = dynamic_cast<engine::RectTransform*>(&howToPlayButton->transform());
        auto* to = dynamic_cast<engine::RectTransform*>(&removeAdsButton->transform());
        if (from && to) to->SetAnchoredPosition(from->anchoredPosition());
        else removeAdsButton->transform().SetLocalPosition(howToPlayButton->transform().localPosition());
    }
    Show(removeAdsButton, noAds);
    Show(howToPlayButton, !noAds);
}

void ZBLQuestionComplete::PopulateQuizProgressIcons() {
    std::shared_ptr<ZBLQuizProgress> quiz = Quiz();
    if (!quiz) return;
    // Built once per window and kept for later calls, so the count stays that of the quiz it was
    // built for; QuizForIcons checks this before use.
    if (!progressIcons || progressIcons->empty()) {
        progressIcons = std::make_shared<std::vector<engine::Ref<ZBLQuizProgressIcon>>>();
        if (quizProgressIcon && quizProgressParent) {
            for (int i = 0; i < quiz->quizLength; ++i) {
                engine::GameObject* copy =
                    engine::Instantiate(&quizProgressIcon->gameObject(), quizProgressParent.get());
                // A failed copy leaves the list shorter than the quiz, and QuizForIcons then
                // refuses the whole list instead of pairing icons with the wrong questions.
                if (!copy) continue;
                copy->SetName("QuizProgressIcon" + std::to_string(i + 1));
                // Adds the number to the template's own word, so QUESTION becomes QUESTION 1. The
                // path must match the object names made in BuildIcon.
                if (engine::Transform* label = copy->transform().Find("Label/Text"))
                    if (auto* text = label->gameObject().GetComponent<engine::Text>())
                        text->SetText(engine::Format("{0} {1}", text->text(), i + 1));
                copy->SetActive(true);
                // Each copy goes in at index 2 and pushes the earlier ones down. Three questions
                // give the order 3, 2, 1, and moving the level display to index 2 afterwards puts
                // it on top, with question 1 at the bottom.
                copy->transform().SetSiblingIndex(2);
                progressIcons->push_back(copy->GetComponent<ZBLQuizProgressIcon>());
            }
        }
        if (quizLevelDisplay) quizLevelDisplay->SetSiblingIndex(2);
    }
    ResizeForAdsArea(quiz);
}

void ZBLQuestionComplete::InformQuizProgressIcons() {
    if (std::shared_ptr<ZBLQuizProgress> quiz = QuizForIcons()) SetupProgressIcons(*quiz, IconLook::CheckMarks);
}

// SetupProgressIcons reads progressIcons without a null test, so callers get their quiz from here
// first.
std::shared_ptr<ZBLQuizProgress> ZBLQuestionComplete::QuizForIcons() {
    std::shared_ptr<ZBLQuizProgress> quiz = Quiz();
    if (!quiz || !progressIcons || progressIcons->empty() ||
        static_cast<int>(progressIcons->size()) != quiz->quizLength)
        return nullptr;
    return quiz;
}

// Walks the icons in question order. Answered ones get their history; `placed` notes that the
// current spot has been given out, by a wrong answer or by the first open icon. With 5 icons and
// two right answers, icon 2 takes the spot and icons 3 and 4 are set plain. If the second answer
// was wrong, icon 1 takes it and icons 2 to 4 are plain.
void ZBLQuestionComplete::SetupProgressIcons(const ZBLQuizProgress& quiz, IconLook look) {
    const bool checkMarks = look == IconLook::CheckMarks;
    // The animated icons of the current look call back here for the stars and the blocker.
    ZBLQuestionComplete* owner = checkMarks ? nullptr : this;
    auto counted = quiz.countedAnswerData();
    const int answered = counted ? static_cast<int>(counted->size()) : 0;
    bool placed = false;
    for (int i = 0; i < static_cast<int>(progressIcons->size()); ++i) {
        ZBLQuizProgressIcon* icon = (*progressIcons)[i].get();
        if (!icon) continue;
        const bool first = i == 0;
        if (i < answered) {
            const ZBLQuestionHistory& history = (*counted)[i];
            if (history.pointsGained > 0) {
                if (checkMarks) {
                    icon->SetupIcon(&history, first, false, false, false, owner);
                    // The last icon has no follower to start its check mark, so it starts its own.
                    if (i == static_cast<int>(progressIcons->size()) - 1) icon->DoCheckMarkAnimation();
                } else {
                    icon->SetupIcon(&history, first, false, i == quiz.quizProgressIndex, quiz.quizCompleted, owner);
                }
            } else {
                icon->SetupIcon(&history, first, true, false, false, owner);
                placed = true;
            }
            continue;
        }
        if (quiz.quizCompleted || placed) {
            icon->SetupIcon(nullptr, first, false, false, false, owner);
        } else {
            // In the CurrentQuestion look the icon after quizProgressIndex is the one made ready:
            // index 1 marks icon 2, provided it is the first open one and no wrong answer came
            // before.
            icon->SetupIcon(nullptr, false, true, !checkMarks && i == quiz.quizProgressIndex + 1, false, owner);
            placed = true;
        }
        // The first open icon starts the check mark of the newest answer: after two answers, icon
        // 2 calls icon 1. Later open icons call their open neighbours as well.
        if (checkMarks && i > 0)
            if (ZBLQuizProgressIcon* previous = (*progressIcons)[i - 1].get()) previous->DoCheckMarkAnimation();
    }
}

// Empty hooks for subclasses. PopulateQuizProgressIcons calls this one on each run with a quiz,
// even when the icons already exist.
void ZBLQuestionComplete::ResizeForAdsArea(const std::shared_ptr<ZBLQuizProgress>&) {}
void ZBLQuestionComplete::PlayStarParticleEffect(engine::GameObject*) {}
void ZBLQuestionComplete::ToggleAnimationBlocker(bool) {}

// ---- main button and closing ----

void ZBLQuestionComplete::OnClick() {
    if (ZBLMainController* controller = ZBLMainController::Instance()) controller->ConcludeQuestionComplete();
    Close();
}

// The token is cleared along with the callback, so a second Close removes nothing and a later
// OnEnable can subscribe afresh.
void ZBLQuestionComplete::Close() {
    if (tournamentsButton && tournamentsToken_) tournamentsButton->ExternalClickCallback.Remove(tournamentsToken_);
    tournamentsToken_ = 0;
    CloseWindow();
}

// Static, because the window that asked for it is closed by then. HasSeenAnimation is also set
// directly on the returned window, besides the mark that OnEnable reads. If nothing opened, the
// mark is taken back, or a later ordinary window would be treated as reopened.
void ZBLQuestionComplete::Reopen() {
    reopenPending = true;
    ZBLQuestionComplete* window = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLQuestionComplete>(false);
    if (window) window->HasSeenAnimation = true;
    else reopenPending = false;
}

void ZBLQuestionComplete::LeaveFor(MXRWindow* window, bool fadeMusic, bool asCloseAction) {
    // A side window that could not open would leave the player without a screen.
    if (!window) {
        engine::Log::Warning("ZBLQuestionComplete: the side window did not open; staying");
        return;
    }
    // False is for callers that have put their own reopen hook on the window, as OnClickHome does.
    if (asCloseAction) window->Action_OnClose = [] { ZBLQuestionComplete::Reopen(); };
    if (fadeMusic) FadeOutMusic();
    Close();
}

// ---- side buttons ----

void ZBLQuestionComplete::OnClickHome() {
    auto* menu = MetaGameBehavior::Current().ShowUGUIMonolith<KVFeatureMenu>(false);
    // The menu has a hook of its own for a close that does not lead home, and just that case comes
    // back here.
    if (menu) menu->OnNonHomeCloseAction = [] { ZBLQuestionComplete::Reopen(); };
    LeaveFor(menu, false, false);
}

void ZBLQuestionComplete::OnClickCoinBalance() {
    // The purchase point is a shared static that other store buttons write too, so it is set right
    // before the store opens.
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Post_Question_Store;
    auto* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(false);
    if (store) store->Init(false, {});
    LeaveFor(store, true);
}

void ZBLQuestionComplete::OnClickGemBalance() {
    // Set before the shared store path runs, so the store can find the focus while it opens.
    GameStoreManager::StoreCategoryFocus = Localization::Localize("gems_upper", "GEMS");
    OnClickCoinBalance();
}

void ZBLQuestionComplete::OnClickExpertsButton() {
    LeaveFor(MetaGameBehavior::Current().ShowUGUIMonolith("ZBLExpertsCollectionPopup", false), true);
}

void ZBLQuestionComplete::OnClickRemoveAds() {
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Post_Question_No_Ads;
    auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVAdsControlPopup>(false);
    if (popup) popup->InitEntryTag(AdEntryTag::zbl_question_complete);
    LeaveFor(popup, true);
}

void ZBLQuestionComplete::OnClickWatchVideo() {
    LeaveFor(ShowRewardedVideoPopup(CurrencyRewardType::Gems), true);
}

void ZBLQuestionComplete::OnClickCoinWatchVideo() {
    LeaveFor(ShowRewardedVideoPopup(CurrencyRewardType::Coins), true);
}

void ZBLQuestionComplete::OnClickHowToPlay() {
    LeaveFor(MetaGameBehavior::Current().ShowUGUIMonolith<KVHowToPlayPopup>(false), true);
}

// A flyout opens over this window, so the window stays and needs no reopening.
void ZBLQuestionComplete::OnHelpButtonPressed() { MetaGameBehavior::Current().ShowUGUIFlyOut<KVHowToPlayPopup>(false); }

void ZBLQuestionComplete::OnClickGemSale() {
    ZBLGemSaleController::purchasePoint = TrackerPurchasePoints::gem_sale_post_question;
    LeaveFor(MetaGameBehavior::Current().ShowUGUIMonolith("ZBLGemSalePopup", false), false);
}

// Days run into the hours: 1 day, 2 hours and 5 minutes show as 26H05M. Without a sale controller,
// or once the time has run out, it shows 00H00M.
void ZBLQuestionComplete::UpdateGemSaleTimer() {
    if (!gemSaleTimerText) return;
    ZBLGemSaleController* sale = ZBLGemSaleController::Instance();
    engine::TimeSpan left = sale ? sale->TimeRemaining() : engine::TimeSpan();
    if (left.TotalSeconds() < 0) left = engine::TimeSpan();
    const int hours = static_cast<int>(left.TotalHours());
    gemSaleTimerText->SetText(engine::Format("{0:00}H{1:00}M", hours, left.Minutes()));
}

// The text doubles as the decision: while it is empty nothing stands in the way and the popup
// opens. Otherwise a tooltip gives the reason and this window stays. The connection is tested
// first, so an offline player is not told that results are being processed.
void ZBLQuestionComplete::OnTournamentsClicked(bool isConnected) {
    std::string text;
    TournamentsManager* manager = TournamentsManager::Instance();
    if (!isConnected)
        text = Localization::Localize("tournament_connection",
                                      "Internet connection required. Please check your connection and try again!");
    else if (!manager || !manager->currentTournamentInfo)
        text = Localization::Localize("tournament_processing",
                                      "Currently processing tournament results! Try again in a few minutes.");
    if (!text.empty()) {
        UGUIDynamicPlacementManager* placement = UGUIDynamicPlacementManager::Instance();
        DynamicToolTip* tip = placement ? placement->PlaceGameObject<DynamicToolTip>(DynamicPlacementLocation::none) : nullptr;
        if (tip && tournamentsButton) tip->ShowToolTip(tournamentsButton->gameObject(), text, true, 3.5f, 700);
        return;
    }
    LeaveFor(MetaGameBehavior::Current().ShowUGUIMonolith<TournamentsPopup>(false), true);
}
