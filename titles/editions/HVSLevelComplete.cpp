/*
 * Runs the level-complete window from the chest's opening, through the deal of multiplier cards,
 * to the results screen and the payment for the next quiz. StartMinigame deals the cards, and a
 * click on one goes to MultiplierPicked; SetupPostMinigameState lays out the results and hooks up
 * the next button. ChapterRewardAvailable() steers much of this: while a reward waits, the next
 * button collects it instead of charging, and the chapter bar shows full. The sequences are
 * coroutines, so references are tested again after many of the waits. The chapter index and the
 * level it was last raised for live in state that outlasts one window.
 */
#include "titles/editions/HVSLevelComplete.h"

#include <fmt/format.h>

#include <string>
#include <type_traits>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/Localization.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
#include "core/util/TweenCoinsText.h"
#include "core/util/UUI_EventsController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/text/Unicode.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVFeatureMenu.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "offers/zblpiggybank/ZBLPiggyBankButton.h"
#include "offers/zblpiggybank/ZBLPiggyBankManager.h"
#include "services/AdsUIController.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/KVStoreProxy.h"
#include "titles/editions/HVSMainController.h"
#include "trivia/progression/ZBLLevelCompleteEventDisplay.h"
#include "trivia/progression/ZBLPickerGameButton.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVSoundController.h"
#include "ui/currency/CoinCurrencyParticles.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace {

constexpr float kCardSpacing = 300;
// The edition's cards read their value from a label over a plain face.
constexpr const char* kCardFace = "game/Halvesta/UI/LevelComplete/card_face";

int Level() { return MetaGameBehavior::Current().PlayerLevel(); }

int Stars() {
    Player* player = App::Player();
    return player ? player->stars() : 0;
}

// This plain overload wins over the template below when the reference holds a GameObject, so the
// helpers that follow accept references to objects and to components alike.
engine::GameObject* ObjectOf(engine::GameObject* go) { return go; }
template <class T>
engine::GameObject* ObjectOf(T* c) {
    return c ? &c->gameObject() : nullptr;
}

// An empty reference is skipped, so a layout may leave optional parts unwired.
template <class T>
void SetActive(const engine::Ref<T>& c, bool active) {
    if (engine::GameObject* go = ObjectOf(c.get())) go->SetActive(active);
}

// Adds a CanvasGroup on first use, so a fade covers the object together with its children and not
// just one graphic.
template <class T>
engine::CanvasGroup* GroupOf(const engine::Ref<T>& c) {
    engine::GameObject* go = ObjectOf(c.get());
    return go ? &go->GetOrAddComponent<engine::CanvasGroup>() : nullptr;
}

template <class T>
void FadeTo(const engine::Ref<T>& c, float alpha, float duration) {
    if (engine::CanvasGroup* group = GroupOf(c)) engine::tween::Fade(*group, alpha, duration);
}

template <class T>
void AlphaNow(const engine::Ref<T>& c, float alpha) {
    if (engine::CanvasGroup* group = GroupOf(c)) group->SetAlpha(alpha);
}

void PlayGameSound(const char* id) {
    if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->sound)
        audio->sound->PlayGameSpecificSound(id, 0);
}

void PlayGeneralSound(KVAudioDefinition::GeneralClip clip) {
    if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->sound)
        audio->sound->PlayGeneralSound(clip, true, 1, 1);
}

}  // namespace

void HVSLevelComplete::Register() {
    engine::TypeRegistry::Register<HVSLevelComplete>("HVSLevelComplete");
    engine::Templates::Register(kTemplatePath, &HVSLevelComplete::BuildTemplate);
}

// ---- rules ----

int HVSLevelComplete::ChapterCount() {
    // A length of zero or less returns early, as the remainder below would otherwise divide by
    // zero.
    const int length = chapterLength();
    if (length <= 0) return 0;
    const int level = Level();
    // With a length of 12, level 5 gives 4. Level 13 gives 12 while the reward waits, so the bar
    // reads full, and 0 once it is collected. Level 1 is excluded because its remainder is 0 too,
    // though no chapter has been finished.
    if (level != 1 && (level - 1) % length == 0 && ChapterRewardAvailable()) return length;
    return (level - 1) % length;
}

bool HVSLevelComplete::PiggyBankStepRuns() {
    ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance();
    return bank && bank->IsUnlocked();
}

bool HVSLevelComplete::RaiseChapterIndexForReward() {
    if (!ChapterRewardAvailable()) return false;
    // The window is made again after the store, the menu or the gift popup
    // while the reward waits: one rise per rewarded level keeps the chapter art
    // from skipping styles.
    const int level = Level();
    // The default of -1 stands for no level recorded yet, so the first rewarded level passes.
    if (engine::PlayerPrefs::GetInt(kSwapperLevelKey, -1) == level) return false;
    HVSMainController::setCurrentChapterIndex(HVSMainController::currentChapterIndex() + 1);
    // Recording the level is what makes the next call at this level return false; Save() follows
    // so that the record outlives the window.
    engine::PlayerPrefs::SetInt(kSwapperLevelKey, level);
    CPlayerPrefs::Save();
    return true;
}

int HVSLevelComplete::NextQuizCost() const {
    return Level() < costStartLevel ? 0 : ZBLDataParser::Econ().dynamicQuizEntryCost();
}

bool HVSLevelComplete::HasRunningEventHandlers() const {
    KavelinEventsController* events = KavelinEventsController::Instance();
    return events && !events->currentEventHandlers().empty();
}

// ---- made ----

void HVSLevelComplete::Awake() {
    ZBLLevelComplete::Awake();
    RaiseChapterIndexForReward();
    // Hides the cost displays from the start at free levels. SetupPostMinigameState decides the
    // next-quiz one again from the level, but doesn't touch the failure one.
    if (Level() < costStartLevel) {
        SetActive(failureTryAgainCostBalance, false);
        SetActive(postMinigameNextCostBalance, false);
    }
    // Stays hidden until SetupPostMinigameState finds the bank unlocked and the button allowed.
    SetActive(piggyBankButton, false);
}

// ---- the card game ----

engine::Routine HVSLevelComplete::StartMinigame() {
    // Undoes the tint and alpha left on the open chest, which is faded to 0 further down; without
    // this a second run would start with it invisible.
    if (openChestImage) openChestImage->SetColor(engine::Color::white());
    ShowStatViews(false);
    // Locked before the first wait, so a second tap can't start the sequence again during the
    // fade.
    if (pregameOpenButton) pregameOpenButton->SetInteractable(false);
    FadeTo(preminigameTapContinueObject, 0, 0.2f);
    co_await engine::Seconds{0.2f};

    SetActive(preminigameTapContinueObject, false);
    // The shake lasts 0.3 s but the wait after it only 0.15 s, so the swelling to 1.2 overlaps the
    // shake's second half. Both end at 0.3 s, just as the closed chest is hidden.
    if (closedChestImage)
        if (auto* rect = closedChestImage->gameObject().GetComponent<engine::RectTransform>())
            engine::tween::ShakeAnchorPos(*rect, 0.3f, 100, 10, 90, false, true);
    co_await engine::Seconds{0.15f};

    if (closedChestImage) engine::tween::Scale(closedChestImage->transform(), 1.2f, 0.15f);
    co_await engine::Seconds{0.15f};

    SetActive(closedChestImage, false);
    if (openChestImage) {
        setChestSprite(*openChestImage, false);
        openChestImage->gameObject().SetActive(true);
        engine::tween::Fade(*openChestImage, 0, 0.5f);
        // The image stays active after fading out, so it must stop catching taps meant for the
        // cards dealt over it.
        openChestImage->SetRaycastTarget(false);
    }
    PlayGameSound("ZBLChestOpen");
    SetActive(preminigameRewardGroup, true);

    // Stays empty when there is no current quiz or its chest has no entry in the economy's table;
    // DealMultipliers is then called with an empty list.
    std::vector<int> list;
    if (ZBLQuizProgress* quiz = CurrentQuiz()) {
        auto& lists = ZBLDataParser::Econ().chestRewardMultis();
        if (auto it = lists.find(quiz->myChest); it != lists.end()) list = it->second;
    }
    const std::vector<int> values = DealMultipliers(std::move(list));
    const bool valueHack = CompanyDevices::Instance()->CompanyDevice() &&
                           CPlayerPrefs::GetBool(ZBLPickerGameButton::kValueHackKey, false);
    // Holds the new cards until their turn in the deal; gameButtons receives them one at a time in
    // the second loop.
    std::vector<std::pair<engine::Ref<ZBLPickerGameButton>, int>> dealt;
    if (minigameButtonTemplate && chestRewardMultiParent) {
        engine::Ref<HVSLevelComplete> self(this);
        for (size_t i = 0; i < values.size(); ++i) {
            const int m = values[i];
            ZBLPickerGameButton* card =
                engine::Instantiate(minigameButtonTemplate.get(), &chestRewardMultiParent->transform());
            if (!card) continue;
            card->gameObject().SetName("Card " + std::to_string(m));
            // Centres the row on x = 0: three cards stand at -300, 0 and 300, two at -150 and 150.
            // The casts to float keep the half step for even counts.
            const float x = (static_cast<float>(i) - static_cast<float>(values.size() - 1) / 2.0f) * kCardSpacing;
            if (auto* rect = card->gameObject().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({x, 0});
            card->gameObject().SetActive(true);
            engine::Ref<ZBLPickerGameButton> cardRef(card);
            // The click captures references instead of raw pointers and tests the window first, as
            // a click may arrive after the window is gone.
            card->onClickAction = [self, m, cardRef] {
                if (self) self->MultiplierPicked(m, cardRef);
            };
            card->multiplier = fmt::format("{0}x", m);
            card->SetSpecificSprite(kCardFace);
            dealt.emplace_back(cardRef, m);
            if (valueHack) card->AddValueHack(m);
        }
    }
    co_await engine::EndOfFrame{};

    // Each card's image is put at the closed chest, then flies home in 0.15 s after a 0.1 s pause.
    // The flights overlap: for three cards they start at about 0.1, 0.2 and 0.3 s, and the last
    // lands near 0.45 s. The card is tested again after the pause because it may have been
    // destroyed meanwhile.
    for (const auto& [card, m] : dealt) {
        if (!card) continue;
        if (closedChestImage) card->SetImageLocation(closedChestImage->transform());
        gameButtons.emplace_back(card, m);
        co_await engine::Seconds{0.1f};
        if (card) card->TweenImageHome(0.15f);
    }

    if (minigameOpenText) {
        minigameOpenText->SetText(engine::ToUpper(Localization::Localize("pick_a_card_exc", "PICK A CARD!")));
        engine::CanvasGroup& group = minigameOpenText->gameObject().GetOrAddComponent<engine::CanvasGroup>();
        // Alpha goes to 0 before the object is activated, so the title doesn't flash at full
        // strength ahead of its fade.
        group.SetAlpha(0);
        minigameOpenText->gameObject().SetActive(true);
        engine::tween::Fade(group, 1, 0.2f);
    }
}

// ---- the screen after the pick ----

engine::Routine HVSLevelComplete::SetupPostMinigameState(bool fromPreGameState) {
    // Two separate conditions shape this routine. `fromPreGameState` lets the piggy bank and event
    // animations play, while `animate`, set below, decides between the slow reveal and the
    // finished layout at once.
    const int level = Level();
    FadeTo(topBarBackground, 1, 0.2f);
    SetActive(preminigameTapContinueObject, false);
    SetActive(chestRewardMultiParent, false);
    SetActive(pregameCointext, false);
    SetActive(chestGroup, false);
    if (postMinigameStarCount) {
        // A count still running is halted first, so that it can't overwrite the total set on the
        // next line.
        postMinigameStarCount->HaltImmediate();
        postMinigameStarCount->Set(engine::Decimal(Stars()));
    }
    SetActive(postMinigameStarGroup, true);
    AlphaNow(postMinigameStarGroup, 1);

    if (PiggyBankStepRuns() && piggyBankButton && ZBLPiggyBankButton::CanShowPiggyBankButton) {
        piggyBankButton->gameObject().SetActive(true);
        // Gems are added only on arrival from the pre-game state; a reopened window just shows the
        // button. The rest of the screen waits 0.4 s, another 1.2 s if gems were added, and then
        // for as long as the bank's popup is up.
        if (fromPreGameState) {
            co_await engine::Seconds{0.4f};
            if (piggyBankButton && piggyBankButton->TryAddPiggyBankGems()) co_await engine::Seconds{1.2f};
            while (piggyBankButton && piggyBankButton->IsShowingPopup) co_await engine::NextFrame{};
            co_await engine::NextFrame{};
        }
    }

    SetActive(levelSuccessGroup, true);
    if (postMinigameNextButton) postMinigameNextButton->SetInteractable(true);
    // When the level already matches the last one animated, the routine takes the plain branch
    // further down and shows the final layout without the reveal.
    const bool animate = lastLevelCompleteAnimShownAt != level;
    ShowStatViews(true);
    const bool rewardDue = ChapterRewardAvailable();
    // Home and help are hidden while a reward waits; NextQuizButtonClicked brings them back when
    // the reward is collected.
    SetActive(homeButton, !rewardDue);
    SetActive(howToPlayButton, !rewardDue);
    if (animate) {
        co_await engine::NextFrame{};
        if (postMinigameNextButton) postMinigameNextButton->SetInteractable(false);
        // Recorded as the reveal begins, not as it ends, so leaving halfway doesn't make it play
        // again for this level.
        lastLevelCompleteAnimShownAt = level;
        PlayGameSound("ZBLQuizCompleteCollect");
    }

    if (postMinigameTryAgainCost)
        postMinigameTryAgainCost->SetText(std::to_string(ZBLDataParser::Econ().dynamicQuizEntryCost()));
    if (rewardDue) {
        // The button collects the reward on this press and charges nothing, so no price is shown
        // beside it.
        SetActive(postMinigameNextCostBalance, false);
        if (postMinigameNextGameText)
            postMinigameNextGameText->SetText(Localization::Localize("collect_reward_upper", "COLLECT REWARD"));
    } else {
        if (postMinigameNextGameText)
            postMinigameNextGameText->SetText(Localization::Localize("next_quiz_upper", "NEXT QUIZ"));
        SetActive(postMinigameNextCostBalance, level >= costStartLevel);
    }

    const int length = chapterLength();
    const int count = ChapterCount();
    if (postMinigameChapterProgressText) postMinigameChapterProgressText->SetText(fmt::format("{0} / {1}", count, length));
    // A count of 3 out of 12 fills a quarter of the bar. A length of zero or less would fill it
    // completely, avoiding the division.
    if (postMinigameChapterProgressBar)
        postMinigameChapterProgressBar->SetFillAmount(length > 0 ? static_cast<float>(count) / length : 1.0f);

    if (levelCompleteEventDisplay) {
        levelCompleteEventDisplay->InitDisplay();
        levelCompleteEventDisplay->RevealMainEventButtons();
        // The event animation is awaited, so the reveal below starts after it; in other cases the
        // buttons go straight to their current state.
        if (fromPreGameState && levelCompleteEventDisplay->CanAnimateEvents())
            co_await levelCompleteEventDisplay->AnimateEvents();
        else if (levelCompleteEventDisplay)
            levelCompleteEventDisplay->UpdateEventButtonsUI();
    }

    if (animate) {
        // Event handlers are told before the waits below. If some are running they get a second,
        // so flyouts they queue in that time are counted by the loop that follows, which holds the
        // reveal until the flyout queue is empty.
        if (KavelinEventsController* events = KavelinEventsController::Instance())
            events->OnLevelCompleteRewardAnimFinished();
        if (HasRunningEventHandlers()) co_await engine::Seconds{1.0f};
        co_await engine::NextFrame{};
        while (MXRWindow::GetActiveAndQueuedWindowCountForQueue(JNXWindowQueueController::kFlyoutQueue) > 0)
            co_await engine::FixedStep{};
        co_await engine::NextFrame{};

        if (progressBarParent) {
            auto* rect = progressBarParent->GetComponent<engine::RectTransform>();
            // The resting position is saved, then the bar is moved to y = -300 while still to be
            // activated, so it slides up to its place in 0.15 s instead of appearing there first.
            const engine::Vector2 home = rect ? rect->anchoredPosition() : engine::Vector2{};
            if (rect) rect->SetAnchoredPosition({home.x, -300});
            co_await engine::NextFrame{};
            if (progressBarParent) {
                progressBarParent->SetActive(true);
                if (rect) engine::tween::AnchorPosY(*rect, home.y, 0.15f);
            }
        }
        co_await engine::Seconds{2.0f};
        FadeTo(pregameStarText, 0, 0.2f);
        co_await engine::Seconds{0.2f};

        // Scaled to nothing before the button is activated, so it grows into view over 0.2 s.
        if (postMinigameNextButtonParent) postMinigameNextButtonParent->SetLocalScale({0, 0, 0});
        SetActive(postMinigameNextButton, true);
        if (postMinigameNextButtonParent) engine::tween::Scale(*postMinigameNextButtonParent, 1.0f, 0.2f);
        // Started as a routine of its own and not awaited, so the click handler below is attached
        // without waiting for it.
        StartRoutine(OnRewardAnimFinished(0));
    } else {
        // The same end state as the reveal, set directly: star text gone, bar and button shown,
        // button at full scale.
        AlphaNow(pregameStarText, 0);
        SetActive(progressBarParent, true);
        SetActive(postMinigameNextButton, true);
        if (postMinigameNextButtonParent) postMinigameNextButtonParent->SetLocalScale({1, 1, 1});
        if (topBarBackground) topBarBackground->SetAlpha(1);
    }

    if (postMinigameNextButton) {
        engine::Ref<HVSLevelComplete> self(this);
        // This routine can run more than once on a window; without clearing, one tap would call
        // the handler once per run.
        postMinigameNextButton->onClick().RemoveAllListeners();
        postMinigameNextButton->onClick().AddListener([self] {
            if (self) self->NextQuizButtonClicked();
        });
    }
    SetActive(preminigameRewardGroup, true);
    // Set after the awaited steps, so it stays unset if the routine is stopped early.
    // OnRewardAnimFinished may still be running at this point.
    settled_ = true;
}

// ---- next quiz, home ----

void HVSLevelComplete::NextQuizButtonClicked() {
    // Set once the debit is made, this flag keeps a second tap from charging twice while the coins
    // fly.
    if (paying_) return;
    const int level = Level();
    // With a reward waiting, this press only collects: the label, price, home and help return to
    // their ordinary state and the method ends before any charge. Paying takes another press.
    if (ChapterRewardAvailable()) {
        PlayGeneralSound(KVAudioDefinition::GeneralClip::ChapterComplete);
        if (postMinigameNextGameText)
            postMinigameNextGameText->SetText(Localization::Localize("next_quiz_upper", "NEXT QUIZ"));
        SetActive(postMinigameNextCostBalance, level >= costStartLevel);
        SetActive(homeButton, true);
        SetActive(howToPlayButton, true);
        // The gift popup, "LCCK" written as it opens, this window again after it.
        OpenChapterReward();
        return;
    }

    const int cost = NextQuizCost();
    // With a cost of 100 and a balance of 90 the store opens, this window closes and nothing is
    // debited; ReopenLevelComplete is handed to the store as its callback. A balance equal to the
    // cost is enough.
    if (CurrencyController::GetBalance() < engine::Decimal(cost)) {
        PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::level_complete_ooc;
        if (auto* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true))
            store->Init(true, &ZBLLevelComplete::ReopenLevelComplete);
        CloseWindow();
        return;
    }
    ZBLQuizProgress* quiz = CurrentQuiz();
    // Chooses where the coins fly: the next button after a win, the try-again price after a
    // failure or when there is no current quiz.
    const bool won = quiz && quiz->successfullyCompletedQuiz;
    if (cost > 0) {
        PlayGeneralSound(KVAudioDefinition::GeneralClip::CoinDeposit);
        engine::Transform* to = nullptr;
        if (won && postMinigameNextButton)
            to = &postMinigameNextButton->transform();
        else if (!won && failureTryAgainCost)
            to = &failureTryAgainCost->transform();
        if (coinParticleSystem && coinStatView && to) {
            engine::Transform& icon = coinStatView->AppleIcon();
            coinParticleSystem->transform().SetPosition(icon.position());
            // Integer division: a cost of 100 passes 10, and a cost below 10 passes 0.
            Fly(coinParticleSystem.get(), &icon.gameObject(), to, cost / 10, false);
        }
    }
    // Also at no cost: the debit is the entry's record.
    CurrencyController::DebitBalance(engine::Decimal(cost), kEntrySource, nullptr, true);
    // Buttons, global input and the flag are all closed before the wait begins. This method
    // doesn't reopen them, so changes to WaitForCoinAnimation must keep that in mind.
    if (postMinigameNextButton) postMinigameNextButton->SetInteractable(false);
    if (tryAgainButton) tryAgainButton->SetInteractable(false);
    UUI_EventsController::DisableInputs();
    paying_ = true;
    StartRoutine(WaitForCoinAnimation());
}

void HVSLevelComplete::HomeButtonClicked() {
    if (auto* menu = MetaGameBehavior::Current().ShowUGUIMonolith<KVFeatureMenu>(false)) {
        // Two ways out of the menu are set here: closing it without going home brings this window
        // back, while going home shows the interstitial.
        menu->OnNonHomeCloseAction = &ZBLLevelComplete::ReopenLevelComplete;
        menu->OnGotoHomeAction = [] { AdsUIController::ShowInterstitial(InterstitialContext::OnLevelComplete); };
    }
    CloseWindow();
}
