// The hint reminder: when it comes, what it offers under the mask, and how
// the question goes on after the player took the offer.
#include <string>

#include "core/app/CompanyDevices.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/trivia/screen/PowerupsFixture.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/quiz/ZBLHintReminderPopup.h"

namespace screen_test {
namespace {

using trivia_scene::QueueNames;

// Counts the posts it hears.
class HintFtuxListener : public engine::Behaviour {
public:
    void OnHintFtuxUsed(const Notification&) { ++heard; }
    int heard = 0;
};

// Starts each test with the offer due: level 12, no views counted and the powerups unlocked. Tests
// then take away one condition or play a question through Revealed, after which the popup either
// stands or is absent.
class ReminderTest : public PowerupsTest {
protected:
    void SetUp() override {
        PowerupsTest::SetUp();
        CPlayerPrefs::SetInt(ZBLHintReminderController::kHintReminderNumKey, 0);
        SetLevel(12);
        UnlockBoth();
    }
    void TearDown() override {
        // The device override lives in a shared instance and would otherwise carry over into the
        // next test.
        CompanyDevices::Instance()->ReturnType(false);
        PowerupsTest::TearDown();
    }
    static ZBLHintReminderPopup* Popup() { return engine::Object::FindObjectOfType<ZBLHintReminderPopup>(true); }
    // Reads the stored count by its literal key, while SetUp clears it through the constant, so
    // the two have to name the same entry.
    static int Views() { return CPlayerPrefs::GetInt("hintReminderNum"); }
    static ZBLEcon& Econ() { return *App::GetGameSpecificEcon<ZBLEcon>(); }
};

TEST_F(ReminderTest, ValidOnlyWhenOnAtItsLevelWithoutABoughtHintAndViewsLeft) {
    struct Case {
        const char* what;
        bool enabled;
        int level, purchased, views;
        bool valid;
    };
    // Each invalid case breaks one condition and keeps the others met. The edges are level 10
    // against 9, and two views, which still allow another, against three.
    const Case cases[] = {
        {"all met", true, 12, 0, 2, true},     {"at the unlock level", true, 10, 0, 0, true},
        {"switched off", false, 12, 0, 0, false}, {"below level 10", true, 9, 0, 0, false},
        {"a 50/50 was bought", true, 12, 1, 0, false}, {"three views shown", true, 12, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Econ().hintReminderEnabled = c.enabled;
        SetLevel(c.level);
        engine::PlayerPrefs::SetInt("PurchasedHint", c.purchased);
        CPlayerPrefs::SetInt("hintReminderNum", c.views);
        EXPECT_EQ(reminder->CheckValid(), c.valid);
    }
}

TEST_F(ReminderTest, ShowsTheOfferUnderTheMaskWithEveryPowerupFree) {
    // With experts the whole row is on offer, ask-an-expert included.
    engine::GameObject::Create("ZBLExpertsController")->AddComponent<ZBLExpertsController>();
    auto quiz = Revealed();
    auto* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(QueueNames("queue_main"), std::vector<std::string>{"ZBLHintReminderPopup"});
    EXPECT_EQ(popup->toolTipText->text(), "Don\u2019t forget to use Hints. Try one now!");
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(popup->gameObject().layer(), ZBLHintReminderPopup::kUiLayer);
    const engine::Vector3 row = screen->BoosterButtonRoot()->transform().position();
    EXPECT_NEAR(popup->transform().position().x, row.x, 0.01);
    EXPECT_NEAR(popup->transform().position().y, row.y, 0.01);
    ASSERT_EQ(screen->getPowerupButtons().size(), 3u);
    for (ZBLPowerupButton* b : screen->getPowerupButtons()) {
        EXPECT_EQ(CostOf(*b), "FREE");
        EXPECT_FALSE(GemShown(*b));
        EXPECT_TRUE(b->powerup().forceFree);
        EXPECT_TRUE(Lifted(*b));
    }
    EXPECT_TRUE(Lifted(*popup));
    GameMaskOverlay& mask = *GameMaskOverlay::Instance();
    EXPECT_EQ(mask.backgroundColor, engine::Color(0, 0, 0, 0.45f));
    EXPECT_FLOAT_EQ(mask.bgFadeInDuration, 0.25f);
    EXPECT_FLOAT_EQ(mask.bgFadeOutDuration, 0.15f);
    EXPECT_TRUE(mask.BlockRaycasts());
    // The question waits for the offer to be taken; the clock is held although the reveal is over.
    EXPECT_FALSE(ClockRuns());
    auto tracking = quiz->GetAdditionalTrackingInfo();
    ASSERT_TRUE(tracking);
    EXPECT_EQ((*tracking)["Hint Reminder"], engine::Json(true));
    // The view counts when the popup shows, not when the offer is taken.
    EXPECT_EQ(Views(), 1);
    // Showing the offer also stores the current level as the last use, though no powerup was
    // tapped yet. The five-level wait starts from here.
    EXPECT_EQ(CPlayerPrefs::GetInt("lastPowerupUsedLevel"), 12);
    RunFor(10);
    EXPECT_FALSE(ClockRuns()) << "the question went on without a powerup";
    SaveShot("powerups_hint_reminder");
}

TEST_F(ReminderTest, TheTakenOfferPutsPricesBackAndTheQuestionGoesOn) {
    auto* listener = &engine::GameObject::Create("Listener")->AddComponent<HintFtuxListener>();
    NotificationCenter::RegisterHandler<HintFtuxListener>("HintFtuxUsed", &HintFtuxListener::OnHintFtuxUsed);
    NotificationCenter::DefaultCenter()->AddObserver(listener, "HintFtuxUsed");
    // With no gems the tap can go through only if the offer is really free.
    App::player->gems = 0;
    Revealed();
    ASSERT_NE(Popup(), nullptr);
    ASSERT_TRUE(TapOn(Hint()));
    // Two of the four answers are left, the correct one and one wrong.
    EXPECT_EQ(Answers(), 2);
    EXPECT_EQ(App::player->gems, 0);
    // A free use does not count as a bought hint, which would make CheckValid fail from then on.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PurchasedHint"), 0);
    EXPECT_EQ(CostOf(Reroll()), "30");
    EXPECT_TRUE(GemShown(Reroll()));
    for (ZBLPowerupButton* b : screen->getPowerupButtons()) {
        EXPECT_FALSE(b->powerup().forceFree);
        EXPECT_FALSE(b->supplmentalOneTimeOnClickAction);
        EXPECT_FALSE(Lifted(*b));
    }
    EXPECT_FALSE(GameMaskOverlay::Instance()->IsEnabled()) << "the mask did not close at once";
    EXPECT_TRUE(ClockRuns());
    EXPECT_TRUE(QueueNames("queue_main").empty());
    EXPECT_EQ(listener->heard, 1);
    // Mask, queue and prices are settled within the tap itself, but the popup object is checked
    // two frames later, when it has been destroyed.
    Step(2);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(ReminderTest, TakenOnTheRerollTheNewQuestionStartsItsOwnClock) {
    Revealed();
    ASSERT_NE(Popup(), nullptr);
    ASSERT_TRUE(TapOn(Reroll()));
    // The free reroll leaves the gems as they were, and the other button is back at its price.
    EXPECT_EQ(App::player->gems, 100);
    EXPECT_EQ(CostOf(Hint()), "30");
    // A reroll differs from the hint here: a new question must be revealed first, so closing the
    // reminder may not restart the clock. It runs once the 4.5 s reveal is over.
    EXPECT_FALSE(ClockRuns()) << "the reminder started the clock before the new question's reveal";
    EXPECT_TRUE(QueueNames("queue_main").empty());
    RunFor(4.5);
    EXPECT_TRUE(ClockRuns());
    EXPECT_TRUE(controller->currentGame->currentGameplayState->rerollQuestionPowerupUsed);
}

TEST_F(ReminderTest, ComesOnlyForNormalEntriesEveryFiveLevels) {
    struct Case {
        const char* what;
        ZBLMainControllerEntry entry;
        int level;
        bool shown;
    };
    // A paid use at level 12 was the last.
    const Case cases[] = {
        {"one level on", ZBLMainControllerEntry::normal, 13, false},
        {"four levels on", ZBLMainControllerEntry::normal, 16, false},
        {"question of the day", ZBLMainControllerEntry::questionOfTheDay, 17, false},
        {"special category", ZBLMainControllerEntry::promoCategory, 17, false},
        {"quiz show", ZBLMainControllerEntry::dailyQuizShow, 17, false},
        {"five levels on", ZBLMainControllerEntry::normal, 17, true},
    };
    // The one case that shows the popup stands last, since nothing in the loop dismisses it and it
    // would still be found by a case after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew per case, as a shown reminder writes both values. From 12, level 16 is four
        // levels on and too early, and 17 is the first that qualifies. The other entry types use
        // 17 too, so the entry alone holds the reminder back.
        CPlayerPrefs::SetInt("lastPowerupUsedLevel", 12);
        CPlayerPrefs::SetInt("hintReminderNum", 0);
        ZBLMainController::entryType = c.entry;
        SetLevel(c.level);
        Revealed();
        EXPECT_EQ(Popup() != nullptr, c.shown);
        EXPECT_EQ(Views(), c.shown ? 1 : 0);
        EXPECT_EQ(ClockRuns(), !c.shown);
    }
    // The entry type is static and outlives the fixture, so it is put back for later tests.
    ZBLMainController::entryType = ZBLMainControllerEntry::normal;
}

TEST_F(ReminderTest, HurrySwitchOnATestDeviceShowsNothing) {
    CompanyDevices::Instance()->ReturnType(true);
    // The switch is static as well; the screen fixture's TearDown clears it.
    ZBLMainController::QAHACK_HURRY = true;
    Revealed();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(GameMaskOverlay::Instance()->IsEnabled());
    EXPECT_TRUE(ClockRuns());
    EXPECT_EQ(CostOf(Hint()), "30");
}

TEST_F(ReminderTest, WithNothingToTapItNeitherShowsNorCounts) {
    // Only the reroll is there and a challenge keeps it from being used.
    Tune(ZBLPowerupType::REMOVE_WRONG_ANSWERS, -1);
    controller->playingChallenge = true;
    Revealed();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(GameMaskOverlay::Instance()->IsEnabled());
    EXPECT_TRUE(ClockRuns());
    // Neither the view count nor the last-use level is written, so a question without a usable
    // powerup does not use up one of the three views or restart the five-level wait.
    EXPECT_EQ(Views(), 0);
    EXPECT_FALSE(CPlayerPrefs::HasKey("lastPowerupUsedLevel"));
}

TEST_F(ReminderTest, SportsEditionNamesTheFiftyFiftyOnceUnlocked) {
    App::SetGame(Kavelin::GameNames::Brockvale);
    // Calls ShowPopup directly, without playing a question, because only the wording for this game
    // matters here.
    reminder->ShowPopup();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->toolTipText->text(), "Remove 2 wrong answers. Try it now!");
}

TEST_F(ReminderTest, PopupFadesOutBeforeItGoes) {
    Revealed();
    ZBLHintReminderPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->cGroup);
    EXPECT_FLOAT_EQ(popup->cGroup->alpha(), 1);
    int ran = 0;
    popup->onDestroyAction = [&] { ++ran; };
    // The reference turns false when the popup is destroyed, whereas the plain pointer must not be
    // used after that.
    engine::Ref<ZBLHintReminderPopup> ref(popup);
    popup->Dismiss();
    // At 0.1 s the fade is under way, with alpha between 0 and 1 and the object alive. By 0.3 s it
    // is gone and its destroy action has run exactly once.
    RunFor(0.1);
    EXPECT_TRUE(ref);
    EXPECT_GT(popup->cGroup->alpha(), 0);
    EXPECT_LT(popup->cGroup->alpha(), 1);
    RunFor(0.2);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace screen_test
