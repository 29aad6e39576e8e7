// The phrase screen's powerup buttons and its own rules on the real screen of
// the game scene: prices by level, the store when gems are short, the hint's
// effects and first-use tooltips; the out-of-tokens banner, the wrong-guess
// panel and its video, the quit confirmation, the token counter and the top bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/GameStoreManager.h"
#include "tests/titles/phrase/PhraseScreenFixture.h"
#include "titles/phrase/OMBEcon.h"
#include "titles/phrase/modes/OMBPhraseOfTheDayController.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/widgets/effects/ParticlePositionToPoint.h"
#include "ui/windows/KVMessagePopup.h"
#include "titles/phrase/ui/OMBPhraseWindows.h"
#include "tests/titles/phrase/PhrasePromoSetup.h"
#include "titles/phrase/modes/OMBPromoCategoriesGameplayController.h"
#include "framework/behaviour/MetaGameBehavior.h"

namespace phrase_test {
namespace {

// The repeated letters matter for the hint: S alone occurs three times, so one revealed letter can
// open several tiles. The tests therefore count tiles from the state and do not assume a number.
constexpr const char* kPhrase = "A stitch in time saves nine";

// These tests tap the hint and remove buttons on a staged level and read the results from the
// shared player, the loop's state and the window requests.
class PhrasePowerups : public PhraseScreenTest {
protected:
    // Looked up on every call, so it follows the current `screen` after a test stages another
    // level.
    OMBPowerupHintButton& Hint() { return *dynamic_cast<OMBPowerupHintButton*>(screen->buttonPowerupHint.get()); }
    // Searches the whole scene and not just the hint, so a tooltip that appears anywhere else also
    // counts.
    std::vector<DynamicToolTip*> ToolTips() {
        std::vector<DynamicToolTip*> out;
        for (DynamicToolTip* tip : engine::Object::FindObjectsOfType<DynamicToolTip>()) out.push_back(tip);
        return out;
    }
    // A tip without a bottom text gives an empty string, so the comparison fails with a message
    // and does not read through null.
    static std::string TipText(const DynamicToolTip& tip) {
        return tip.bottomToolTipText ? tip.bottomToolTipText->text() : "";
    }
};

TEST_F(PhrasePowerups, TheHintIsFreeUpToItsLevelLimitAndPaidAbove) {
    struct Case {
        int level;
        int cost;
        bool promo;
    };
    AddGardenSayings(MakePromoHandler());
    // The economy: free up to level 4, 30 gems above; a promo level always pays.
    for (const Case c : {Case{4, 0, false}, Case{5, 30, false}, Case{12, 30, false}, Case{2, 30, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.promo ? ", promo" : ""));
        // Enough gems for each case, so the price and not the balance decides what happens.
        App::player->gems = 500;
        OMBGameplayController::currentGameplayMode =
            c.promo ? OMBGameplayMode::promoCategories : OMBGameplayMode::normal;
        StageWith(c.level, kPhrase);
        // Makes sure the stage really runs the loop meant by the case. A promo case that fell back
        // to the normal loop would be free at level 2.
        ASSERT_EQ(OMBPromoCategoriesGameplayController::PromoState(game) != nullptr, c.promo);
        // Listening begins after the stage is up, so refreshes made while it is built are not
        // counted.
        MessageCounter& gemViews = Listen("GemStatViewUpdate");
        EXPECT_EQ(Hint().Cost(), c.cost);
        EXPECT_EQ(Text(Hint().labelCost.get()), std::to_string(c.cost));
        EXPECT_TRUE(Shows(&Hint()));
        EXPECT_TRUE(Hint().button->interactable());
        // Blank slots are counted before the tap. The hint may open several at once, so the check
        // further down only asks for fewer.
        const size_t hiddenBefore = static_cast<size_t>(
            std::count(State().phraseSlotState.begin(), State().phraseSlotState.end(), OMBLetterSlotState::Blank));
        ASSERT_TRUE(Tap(Hint().gameObject()));
        // At level 4 the 500 gems stay; at level 5 the price of 30 leaves 470. The promo case pays
        // 30 as well, although its level 2 lies within the free range.
        EXPECT_EQ(App::player->gems, 500 - c.cost);
        EXPECT_EQ(State().hintsUsed, 1);
        EXPECT_LT(static_cast<size_t>(std::count(State().phraseSlotState.begin(), State().phraseSlotState.end(),
                                                 OMBLetterSlotState::Blank)),
                  hiddenBefore);
        EXPECT_EQ(gemViews.heard, c.cost > 0 ? 1 : 0) << "only a paid hint refreshes the gem counter";
        // Removed at once, so the next case counts on its own listener only.
        engine::DestroyImmediate(&gemViews.gameObject());
    }
    // The mode is static, and the last case left it on the promo mode.
    OMBGameplayController::currentGameplayMode = OMBGameplayMode::normal;
}

TEST_F(PhrasePowerups, ShortOfGemsOpensTheGemStoreWithItsPurchasePoint) {
    // The daily pass has to come second, because the controller it creates stays in the scene and
    // would turn a later standard pass into a daily one.
    for (const bool dailyPhrase : {false, true}) {
        SCOPED_TRACE(dailyPhrase ? "daily phrase" : "standard level");
        // Ten gems are short of the 30 that a hint costs at level 7.
        App::player->gems = 10;
        // The category and the purchase point are static. Clearing both shows that the values read
        // after the tap were set by it.
        GameStoreManager::StoreCategoryFocus.clear();
        PurchaseProxy::SetCurrentPurchasePoint(TrackerPurchasePoints::Unknown);
        StageWith(7, kPhrase);
        // The stage is the same as in the first pass; the playing flag on the daily status is the
        // only thing that marks a daily phrase.
        if (dailyPhrase) engine::GameObject::Create("Daily")->AddComponent<OMBPhraseOfTheDayController>().Status->IsPlaying = true;
        // A copy of the slots, so it keeps their state from before the tap.
        const auto before = State().phraseSlotState;
        // The recorder adds up requests over both passes, so the check looks for one more than
        // before.
        const int requests = meta->Requested("KVStoreProxy");
        ASSERT_TRUE(Tap(Hint().gameObject()));
        EXPECT_EQ(meta->Requested("KVStoreProxy"), requests + 1);
        EXPECT_EQ(static_cast<int>(PurchaseProxy::CurrentPurchasePoint()), dailyPhrase ? 127 : 126);
        EXPECT_EQ(GameStoreManager::StoreCategoryFocus, "GEMS");
        EXPECT_EQ(App::player->gems, 10) << "nothing is spent";
        EXPECT_EQ(State().phraseSlotState, before) << "nothing is revealed";
        EXPECT_EQ(State().hintsUsed, 0);
    }
}

TEST_F(PhrasePowerups, EachRevealedTileGetsAnEffectThatIsGoneAfterTwoUnscaledSeconds) {
    StageWith(4, kPhrase);
    RunFor(0.5);
    // At a quarter of the speed, game time and unscaled time drift apart, which shows on which of
    // them the effects are timed.
    engine::Time::SetTimeScale(0.25f);
    ASSERT_TRUE(Tap(Hint().gameObject()));
    // On a stage where nothing has been solved yet, the confirmed slots are the ones the hint has
    // just opened.
    std::vector<int> revealed;
    for (size_t i = 0; i < State().phraseSlotState.size(); ++i)
        if (State().phraseSlotState[i] == OMBLetterSlotState::Confirmed) revealed.push_back(static_cast<int>(i));
    ASSERT_FALSE(revealed.empty());
    std::vector<engine::Transform*> aimedAt;
    for (ParticlePositionToPoint* effect : engine::Object::FindObjectsOfType<ParticlePositionToPoint>()) {
        // Being children of the button, the effects go with it if it is destroyed.
        EXPECT_TRUE(effect->transform().IsChildOf(&Hint().transform())) << "made under the button";
        aimedAt.push_back(effect->attractionPoint.get());
    }
    ASSERT_EQ(aimedAt.size(), revealed.size()) << "one effect per revealed tile";
    // Equal counts together with a match for every tile mean that no tile is missed and that no
    // effect flies elsewhere.
    for (int i : revealed)
        EXPECT_NE(std::find(aimedAt.begin(), aimedAt.end(), &screen->answerDisplay->spawnedTiles[static_cast<size_t>(i)]->transform()),
                  aimedAt.end())
            << "an effect flies to tile " << i;
    // Two seconds on the clock are half a second of game time.
    RunFor(1.9);
    EXPECT_EQ(engine::Object::FindObjectsOfType<ParticlePositionToPoint>().size(), revealed.size());
    // This brings the total to 2.05 unscaled seconds, only about half a second of game time. An
    // effect timed on game time would need eight real seconds to end and would still be here.
    RunFor(0.15);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<ParticlePositionToPoint>().empty()) << "gone after 2 s unscaled";
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1);
}

TEST_F(PhrasePowerups, ShowTheirTooltipsAtTheFirstUseLevels) {
    // The hint's first-use level is 3, as is the remove's.
    StageWith(3, kPhrase);
    Step(2);
    std::vector<DynamicToolTip*> tips = ToolTips();
    // One tip only: the remove button shares this first-use level, but the screen brings no tip
    // for it, so the test makes that button from its template next.
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(TipText(*tips[0]), "Use a Hint to reveal a letter.\n\nTry it now for free!");
    EXPECT_TRUE(tips[0]->transform().IsChildOf(&Hint().transform()));

    engine::GameObject* removeGo =
        engine::Templates::Instantiate(OMBPowerupRemoveButton::kTemplatePath, &screen->topBarButtonsGroup->transform());
    ASSERT_NE(removeGo, nullptr);
    auto* remove = removeGo->GetComponent<OMBPowerupRemoveButton>();
    ASSERT_NE(remove, nullptr);
    // The button was not set up by the screen, so the test initialises it by hand; its tooltip is
    // expected from here on.
    remove->Initialize();
    Step(2);
    tips = ToolTips();
    ASSERT_EQ(tips.size(), 2u);
    // The search promises no order between the two tips, so both are looked through for the
    // remove's text.
    bool removeTip = false;
    for (DynamicToolTip* tip : tips)
        removeTip |= TipText(*tip) ==
                     "Use Remove to remove some letters from the keyboard that are not in the answer!\n\nTry it now for free!";
    EXPECT_TRUE(removeTip);

    // No tooltip one level on; the remove is free up to level 5 and 15 gems above.
    StageWith(4, kPhrase);
    Step(2);
    // The new stage must also have dropped the two tips of the old one.
    EXPECT_TRUE(ToolTips().empty());
    struct Case {
        int level, cost;
    };
    for (const Case c : {Case{5, 0}, Case{6, 15}}) {
        // Only the player's level changes while the stage stays at level 4, so the price follows
        // the player and not the level on the screen.
        SetPlayerLevel(c.level);
        engine::GameObject* go =
            engine::Templates::Instantiate(OMBPowerupRemoveButton::kTemplatePath, &screen->topBarButtonsGroup->transform());
        auto& button = *go->GetComponent<OMBPowerupRemoveButton>();
        EXPECT_EQ(button.Cost(), c.cost) << c.level;
        App::player->gems = 100;
        ASSERT_TRUE(Tap(*go));
        // Level 5 is still free and keeps 100 gems; level 6 pays 15 and leaves 85.
        EXPECT_EQ(App::player->gems, 100 - c.cost) << c.level;
        EXPECT_FALSE(State().lettersPowerupRemoved.empty());
        engine::DestroyImmediate(go);
    }
}

// ---- the screen's rules ----

class PhraseScreenRules : public PhraseShippedScreenTest {};

TEST_F(PhraseScreenRules, OutOfTokensShowsTheBannerOrTheSolveHelp) {
    struct Case {
        int level;
        int hintUnlock;
        const char* banner;  // none: the solve-button help
    };
    // The hint text appears only where hints are open: at level 5 an unlock level of 2 offers a
    // hint, while 8 leaves solving as the one way on. Level 2 is a tutorial level and shows the
    // pointer at SOLVE in place of any banner.
    const Case cases[] = {{2, 2, nullptr}, {5, 2, "USE A HINT OR SOLVE!"}, {5, 8, "SOLVE THE PUZZLE!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", hints from " + std::to_string(c.hintUnlock));
        // The economy is changed before the stage is made, because the level takes its tokens from
        // it when it starts.
        OMBEcon& econ = Econ();
        econ.defaultTokens = 20;
        econ.powerupHintUnlockLevel = c.hintUnlock;
        OMBGameplayUIController& ui = Stage(c.level);
        RunFor(0.5);
        if (c.level == 2) ASSERT_TRUE(Shot("tutorial-level-2"));
        // Four wrong consonants at 5 tokens each use up the 20 exactly.
        ASSERT_TRUE(TapKeys("ZQXJ"));
        ASSERT_EQ(State().tokensRemaining, 0);
        OMBTokenDisplay& tokens = *ui.tokenDisplay;
        if (!c.banner) {
            EXPECT_TRUE(Shows(ui.solveButtonTutorial.get())) << "the pointer at SOLVE";
            EXPECT_FALSE(Shows(tokens.ootDisplayBanner.get())) << "no banner in the tutorial";
            // SOLVE has to stay usable here, since without tokens it is the player's only move.
            EXPECT_TRUE(ui.solveRowCanvasGroup->interactable());
            EXPECT_FLOAT_EQ(ui.solveRowCanvasGroup->alpha(), 1);
            EXPECT_FALSE(Shows(ui.tutorialText.get()));
            RunFor(0.5);
            ASSERT_TRUE(Shot("tutorial-level-2-solve"));
            continue;
        }
        ASSERT_TRUE(Shows(tokens.ootDisplayBanner.get()));
        EXPECT_EQ(Text(tokens.ootBannerTextBody.get()), c.banner);
        auto* rect = tokens.ootDisplayBanner->gameObject().GetComponent<engine::RectTransform>();
        // Read in the moment the tokens run out, before any time has passed, so the banner is
        // still at its starting place off the screen. It must have reached 0 after 1.05 seconds.
        EXPECT_LT(rect->anchoredPosition().x, -900) << "slides in from the left";
        EXPECT_TRUE(ui.solveButtonHighlightTween.IsActive()) << "SOLVE pulses";
        RunFor(0.85);
        // The pulse is sampled at its turning points: near 0.35 after 0.85 s, back near 0 after
        // 1.7 s, and near 0.35 again after 2.55 s, which makes one full round 1.7 s. Changing the
        // tween's duration means changing these waits.
        EXPECT_NEAR(ui.ootSolveButtonHighlight->color().a, 0.35f, 0.05f);
        RunFor(0.2);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0);
        ASSERT_TRUE(Shot(std::string("out-of-tokens-") + (c.hintUnlock == 2 ? "hint" : "solve")));
        RunFor(0.65);
        EXPECT_NEAR(ui.ootSolveButtonHighlight->color().a, 0, 0.05f);
        RunFor(0.85);
        EXPECT_NEAR(ui.ootSolveButtonHighlight->color().a, 0.35f, 0.05f) << "the pulse starts again";
    }
}

TEST_F(PhraseScreenRules, TheHintTooltipShowsUnderTheTopBar) {
    OMBGameplayUIController& ui = Stage(3);
    RunFor(0.6);
    const auto tips = engine::Object::FindObjectsOfType<DynamicToolTip>();
    ASSERT_EQ(tips.size(), 1u);
    // Both points are filled in by ScreenCenter, in screen coordinates where y grows upwards, so a
    // smaller y lies lower.
    engine::Vector2 tip, hint;
    // The layout must be brought up to date first, or the centres could be read from positions
    // that are not final.
    engine::UiSystem::UpdateLayoutAndOrder();
    ASSERT_TRUE(tips[0]->bottomToolTipBox);
    ASSERT_TRUE(engine::testing::ScreenCenter(tips[0]->bottomToolTipBox->gameObject(), tip));
    ASSERT_TRUE(engine::testing::ScreenCenter(ui.buttonPowerupHint->gameObject(), hint));
    EXPECT_GT(tip.y, 0) << "on screen";
    EXPECT_LT(tip.y, hint.y) << "below the button";
    ASSERT_TRUE(Shot("hint-tooltip"));
}

TEST_F(PhraseScreenRules, TheKeyboardTutorialLevel) {
    OMBGameplayUIController& ui = Stage(1);
    RunFor(1.5);
    // Level 1 has the tutorial texts from the start, whereas level 2 above is checked for its help
    // only once the tokens are gone.
    EXPECT_EQ(Text(ui.bannerText.get()), "HOW TO PLAY");
    EXPECT_TRUE(Shows(ui.tutorialText.get()));
    ASSERT_TRUE(Shot("tutorial-level-1"));
}

TEST_F(PhraseScreenRules, TheWrongGuessPanelRetriesOnlyAfterAFinishedVideo) {
    // Windows named here are really built, so the test can read and tap them; requests for others
    // are only recorded.
    meta->realWindows = {"KVMessagePopup"};
    OMBGameplayUIController& ui = Stage(5);
    RunFor(0.5);
    ASSERT_TRUE(TapSolve());
    ASSERT_TRUE(TapKeys("ZZZZ"));
    ASSERT_TRUE(TapSolve());
    OMBIncorrectGuessDisplay& panel = *ui.incorrectGuessDisplay;
    ASSERT_TRUE(panel.isShown);
    // The panel is already shown. Showing it again must not register a second observer, or the one
    // finished video posted below would count as two retries.
    panel.Show();
    // Stands in for the video player: it posts the notification the panel waits for, with the
    // outcome in its data.
    const auto post = [](bool success) {
        NotificationCenter::DefaultCenter()->PostNotification(
            nullptr, "OnVideoResponse", std::make_shared<engine::Json>(engine::Json{{"success", success}}));
    };
    post(false);
    EXPECT_TRUE(panel.isShown) << "a cancelled video leaves the panel";
    // A cancelled video costs no retry, so the same panel can still be used for another try.
    EXPECT_EQ(State().retryAttempts, 0);

    // No video to show: the message.
    ASSERT_TRUE(Tap(panel.buttonGuessAgain->gameObject()));
    auto* message = dynamic_cast<KVMessagePopup*>(meta->lastWindow.get());
    ASSERT_NE(message, nullptr);
    RunFor(0.5);
    EXPECT_NE(Text(message->title.get()).find("UNAVAILABLE"), std::string::npos);
    ASSERT_TRUE(Shot("no-video"));
    // The message is closed and given time to go, so the finished video below reaches the panel
    // alone on the screen.
    message->CloseWindow();
    RunFor(0.5);

    post(true);
    EXPECT_FALSE(panel.isShown);
    EXPECT_EQ(State().retryAttempts, 1) << "one observer, one retry";
    // The retry leaves solve mode and takes the typed letters back, but the solve row must be
    // usable, or the player could not guess again.
    EXPECT_TRUE(ui.solveRowCanvasGroup->interactable());
    EXPECT_EQ(std::count(State().phraseSlotState.begin(), State().phraseSlotState.end(), OMBLetterSlotState::Unconfirmed), 0)
        << "the typed letters are gone";
    EXPECT_FALSE(game->IsSolveModeOn);
    // A video finished for some other reason must not grant a retry, so hiding the panel also has
    // to end its listening.
    post(true);
    EXPECT_EQ(State().retryAttempts, 1) << "a hidden panel hears no video";
}

TEST_F(PhraseScreenRules, QuittingCreditsTheStarsAndEndsOnTheFailPanel) {
    for (const int starsEarned : {0, 7}) {
        SCOPED_TRACE("stars " + std::to_string(starsEarned));
        meta->realWindows = {"KVMessagePopup"};
        // Both recorders are emptied for each pass, because the checks below expect exact counts.
        stars->credits.clear();
        tracker.events.clear();
        OMBGameplayUIController& ui = Stage(5);
        MessageCounter& starViews = Listen("OnStarsUpdated");
        RunFor(0.5);
        ASSERT_TRUE(TapKeys("T"));
        // Buying a letter writes the save. Checking this first gives the later check, that the
        // save is gone, its meaning.
        ASSERT_TRUE(CPlayerPrefs::HasKey("OMBGPSen"));
        // The stars are set directly, so the quit is tested with a known amount and without
        // solving anything.
        State().starsEarned = starsEarned;
        ASSERT_TRUE(TapKey(OMBKeyboard::KEY_QUIT));
        auto* popup = dynamic_cast<KVMessagePopup*>(meta->lastWindow.get());
        ASSERT_NE(popup, nullptr);
        RunFor(0.5);
        EXPECT_EQ(Text(popup->title.get()), "Are You Sure?");
        if (starsEarned == 0) ASSERT_TRUE(Shot("quit-confirmation"));
        // The first response button is the one that confirms; the level ends on this tap and not
        // on the quit key.
        ASSERT_TRUE(Tap(popup->response_buttons.at(0)->gameObject())) << "YES";
        RunFor(0.5);
        ASSERT_TRUE(Shows(ui.levelFailDisplay.get()));
        EXPECT_EQ(Text(ui.levelFailDisplay->starsEarnedLabel.get()), "+ " + std::to_string(starsEarned));
        // With no stars earned nothing is credited at all, not even an amount of zero, though the
        // panel still reads "+ 0".
        if (starsEarned == 0) {
            EXPECT_TRUE(stars->credits.empty());
        } else {
            ASSERT_EQ(stars->credits.size(), 1u);
            EXPECT_EQ(stars->credits[0].amount, 7);
            EXPECT_EQ(stars->credits[0].source, "Gameplay");
        }
        const auto ends = tracker.Named("Level Complete");
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0]->data.value("Level Failed", ""), "Quit");
        EXPECT_FALSE(CPlayerPrefs::HasKey("OMBGPSen")) << "the save is deleted";
        EXPECT_TRUE(State().hasCollectedChest) << "a quit level pays nothing more";
        // The star views are refreshed once in both passes, with or without a credit.
        EXPECT_EQ(starViews.heard, 1);
        engine::DestroyImmediate(&starViews.gameObject());
    }
}

TEST_F(PhraseScreenRules, TheTokenCounterMovesOnlyWhenTheValueChanges) {
    OMBGameplayUIController& ui = Stage(5);
    RunFor(0.5);
    OMBTokenDisplay& tokens = *ui.tokenDisplay;
    // The state is passed in again with the same token count. The counter compares values, so
    // repeated updates must not start the animation.
    tokens.UpdateState(game->currentGame);
    EXPECT_FALSE(tokens.countTween.IsActive()) << "same value, no count";
    EXPECT_FLOAT_EQ(tokens.tokenText->transform().localScale().x, 1);
    ASSERT_TRUE(TapKeys("T"));
    // T costs 5, so the number runs from 150 to 145. The tween is active right after the tap and
    // has to be finished within 0.4 s.
    EXPECT_TRUE(tokens.countTween.IsActive());
    RunFor(0.4);
    EXPECT_EQ(Text(tokens.tokenText.get()), "145");
    EXPECT_EQ(Text(tokens.vowelText.get()), "VOWEL <COLOR=#FFE640><COLOR=#FFE640>15</COLOR></COLOR>");
}

TEST_F(PhraseScreenRules, TheTopBarFollowsTheLevelAndTheAdsChoice) {
    struct Case {
        int level;
        bool removedAds;
        OMBGameplayMode mode;
        bool hint;
    };
    // At level 1 the hint is hidden in the normal mode and shown in the promo mode, so the unlock
    // level applies to the normal mode only.
    const Case cases[] = {
        {3, true, OMBGameplayMode::normal, true},
        {4, false, OMBGameplayMode::normal, true},
        {1, false, OMBGameplayMode::normal, false},
        // A promo level shows it below its unlock level.
        {1, false, OMBGameplayMode::promoCategories, true},
    };
    AddGardenSayings(MakePromoHandler());
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The choice is stored on the player before the stage is made, so the bar is built with
        // it.
        App::player->SetRemovedAds(c.removedAds);
        OMBGameplayController::currentGameplayMode = c.mode;
        OMBGameplayUIController& ui = Stage(c.level);
        // The first-use levels lay the bar out their own way; any closed window applies the rules.
        if (game->IsTutorialLevel()) ui.ToggleTopUI();
        EXPECT_FALSE(Shows(ui.eventsButton.get())) << "events stay hidden";
        EXPECT_FALSE(Shows(ui.leaguesButton.get()));
        // Shown states that differ mean exactly one of the two buttons is visible. With ads
        // removed, the next check fixes which one it must be.
        EXPECT_NE(Shows(ui.howToPlayButton.get()), Shows(ui.removeAdsButton.get())) << "one of the two";
        if (c.removedAds) EXPECT_TRUE(Shows(ui.howToPlayButton.get())) << "no remove-ads offer once ads are gone";
        EXPECT_EQ(Shows(ui.buttonPowerupHint.get()), c.hint);
    }
    // The last case leaves the static mode on promo, so it is set back here.
    OMBGameplayController::currentGameplayMode = OMBGameplayMode::normal;
}

}  // namespace
}  // namespace phrase_test

namespace phrase_test {
namespace {

// ---- the screen's windows and top-bar buttons ----

TEST_F(PhraseScreenRules, TheTopBarButtonsOpenTheirWindows) {
    // Only these three windows are built. The gem offer and the ads popup below stay plain
    // requests and are checked by their count.
    meta->realWindows = {"KVMessagePopup", "OMBHowToPlayPopup", "OMBSolveReminder"};
    // With ads removed the bar shows the how-to-play button, which shares its place with the
    // remove-ads button.
    App::player->SetRemovedAds(true);
    OMBGameplayUIController& ui = Stage(5);
    RunFor(0.5);
    ASSERT_TRUE(Shows(ui.howToPlayButton.get()));
    ASSERT_TRUE(Tap(ui.howToPlayButton->gameObject()));
    auto* howTo = dynamic_cast<OMBHowToPlayPopup*>(meta->lastWindow.get());
    ASSERT_NE(howTo, nullptr) << "how to play opens its card";
    RunFor(0.5);
    // The card states the prices the other tests pay: 5 for a consonant and 15 for a vowel.
    EXPECT_EQ(Text(howTo->lineCostText.get()), "Consonants cost 5. Vowels cost 15.");
    ASSERT_TRUE(Shot("how-to-play"));
    ASSERT_TRUE(Tap(howTo->closeButton->gameObject()));
    RunFor(0.5);
    // A closed window may be gone or merely inactive; both count as closed.
    EXPECT_FALSE(meta->lastWindow && meta->lastWindow->gameObject().activeInHierarchy()) << "closed";

    ASSERT_TRUE(Tap(ui.freeGemsButton->gameObject()));
    EXPECT_EQ(meta->Requested("KVFreeHintPopup"), 1) << "the rewarded-video gem offer";
    // Called directly, because the remove-ads button is hidden while ads are removed and could not
    // be tapped.
    ui.OnRemoveAdsClicked();
    EXPECT_EQ(meta->Requested("KVAdsControlPopup"), 1);

    // The solve reminder closes from either button.
    for (const bool bySolve : {false, true}) {
        // The reminder is opened straight from the window manager, anew on each pass, since the
        // pass before has closed it.
        MXRWindow* window = MetaGameBehavior::Current().ShowUGUIMonolith("OMBSolveReminder", false);
        auto* reminder = dynamic_cast<OMBSolveReminder*>(window);
        ASSERT_NE(reminder, nullptr);
        RunFor(0.5);
        if (!bySolve) ASSERT_TRUE(Shot("solve-reminder"));
        ASSERT_TRUE(Tap((bySolve ? reminder->solveButton : reminder->closeButton)->gameObject()));
        RunFor(0.5);
        EXPECT_FALSE(meta->lastWindow && meta->lastWindow->gameObject().activeInHierarchy());
    }
}

TEST_F(PhraseScreenRules, TheFailPanelQuitsToTheLobbyAndPlayAgainLocksIt) {
    meta->realWindows = {"KVMessagePopup"};
    OMBGameplayUIController& ui = Stage(5);
    RunFor(0.5);
    // Giving up the answer is the short way to the fail panel, without tokens or a wrong guess.
    game->RevealAnswer();
    RunFor(0.5);
    OMBLevelFailDisplay& panel = *ui.levelFailDisplay;
    ASSERT_TRUE(Shows(&panel));
    // 100 credits do not cover the entry fee of 500, which shows below as the drop from 5000 to
    // 4500.
    App::player->credits = 100;
    ASSERT_TRUE(Tap(panel.buttonPlayAgain->gameObject()));
    EXPECT_TRUE(panel.canvasGroup->interactable()) << "short of the entry fee, the panel stays";
    EXPECT_EQ(meta->Requested("KVStoreProxy"), 1) << "short of the entry fee, the store opens";
    App::player->credits = 5000;
    ASSERT_TRUE(Tap(panel.buttonPlayAgain->gameObject()));
    // Once the fee is paid the panel is locked, so a second tap while the coins fly cannot take it
    // again.
    EXPECT_FALSE(panel.canvasGroup->interactable());
    EXPECT_FALSE(panel.canvasGroup->blocksRaycasts());
    EXPECT_EQ(App::player->credits, engine::Decimal(4500)) << "PLAY AGAIN takes the entry fee";
    // The title's play button loads the next level once its coins have flown.
    RunFor(1.4);
    // One load in total: the refused first tap must not have asked for the scene either.
    ASSERT_EQ(meta->loads.size(), 1u);
    EXPECT_EQ(meta->loads[0], SceneType::Game);
    // The lock from PLAY AGAIN is lifted by hand, so the quit button can be tested on the same
    // panel without staging another failed level.
    panel.canvasGroup->SetInteractable(true);
    panel.canvasGroup->SetBlocksRaycasts(true);
    ASSERT_TRUE(Tap(panel.buttonQuit->gameObject()));
    ASSERT_EQ(meta->loads.size(), 2u);
    EXPECT_EQ(meta->loads[1], SceneType::Lobby);
}

}  // namespace
}  // namespace phrase_test
