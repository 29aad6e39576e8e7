// The low-balance coin gift on a stage of the main title, on a device clock the
// test moves: when its flyout opens, its one-day window, the knob section, the
// stored record and the collect.
#include <gtest/gtest.h>

#include <string>

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/persistence/Player.h"
#include "engagement/LowBalanceCoinGiftHandler.h"
#include "engagement/LowBalanceCoinGiftPopup.h"
#include "engagement/SROptions_NewPlayerGifts.h"
#include "engine/input/TestInput.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "tests/support/Screenshots.h"
#include "tests/trivia/TriviaSceneFixture.h"

namespace {

using Handler = LowBalanceCoinGiftHandler;

// The device clock stands still unless a test moves it: RunFor advances frames and animations but
// not the gift's one-day window.
class LowBalanceGiftTest : public trivia_scene::TriviaSceneTest {
protected:
    void SetUp() override {
        TriviaSceneTest::SetUp();
        clock = engine::DateTime(2026, 12, 28, 8, 0, 0, engine::DateTimeKind::Utc);
        // The source reads the clock member at each call, so assigning to it in a test takes
        // effect at once.
        engine::WallClock::SetSource([this] { return clock; });
        // The knobs are static and would carry over from one test to the next, so they are reset
        // both before and after.
        Handler::ResetStatics();
        App::player->SetLevel(1);
        // One coin under the threshold of 100, so a new handler finds the gift due unless a test
        // raises the balance or the level first.
        App::player->credits = 99;
        LoadStage("Stage", [] {
            trivia_scene::AddSceneBase();
            trivia_scene::AddPortraitCanvas();
        });
        Step(2);
    }
    void TearDown() override {
        // The handler survives scene loads, so it is destroyed by hand here, and immediately, so
        // that it is gone before the statics are reset.
        if (Handler* h = Handler::Instance()) engine::Object::DestroyImmediate(&h->gameObject());
        Handler::ResetStatics();
        TriviaSceneTest::TearDown();
    }

    // A handler made now, started on the next frames.
    Handler& Make() {
        Handler& h = engine::GameObject::Create("LowBalanceCoinGiftHandler")->AddComponent<Handler>();
        Step(2);
        // Half a second for the check at the handler's start to bring up the flyout, if it is
        // going to.
        RunFor(0.5);
        return h;
    }
    static LowBalanceCoinGiftPopup* Flyout() {
        for (LowBalanceCoinGiftPopup* w : engine::Object::FindObjectsOfType<LowBalanceCoinGiftPopup>())
            if (w->gameObject().activeInHierarchy()) return w;
        return nullptr;
    }
    void CloseFlyout() {
        // The first wait lets the flyout finish opening and the last lets it finish closing. With
        // no flyout up, only the time passes.
        RunFor(1);
        if (LowBalanceCoinGiftPopup* f = Flyout()) f->CloseWindow();
        RunFor(1.5);
    }
    // Parsed anew from the prefs at each call, so it shows what was really stored and not what the
    // handler holds in memory.
    static engine::Json Record() { return engine::ParseJson(engine::PlayerPrefs::GetString(Handler::featureDataKey)); }

    engine::DateTime clock;
};

TEST_F(LowBalanceGiftTest, AFirstDayPlayerUnderTheThresholdGetsTheFlyout) {
    Handler& h = Make();
    ASSERT_NE(Flyout(), nullptr) << "the handler's start checks";
    EXPECT_TRUE(h.available);
    EXPECT_EQ(Record()[Handler::initTimeKey].get<std::string>(), "2026-12-28T08:00:00");
    EXPECT_EQ(Flyout()->rewardValue->text(), "500");
    const engine::render::Image shot = SaveShot("low-balance-gift/flyout");
    // Counts pixels near the button's colour, which shows that it is drawn and not merely active.
    EXPECT_GT(hbtest::PixelsNear(shot, 0x3FB56B, 0.5f, 1.0f, 24), 1000) << "the green COLLECT shows";
    CloseFlyout();

    // Exactly at the threshold: nothing.
    App::player->credits = 100;
    // The comparison is strict: 99 gets the gift and 100 does not. This refusal must not spend it
    // either, as the check after the next scene load still opens the flyout.
    EXPECT_FALSE(h.CheckPopup());
    // The lobby's load checks again.
    App::player->credits = 40;
    LoadStage("Launch", [] {
        trivia_scene::AddSceneBase();
        trivia_scene::AddPortraitCanvas();
    });
    Step(2);
    RunFor(0.5);
    EXPECT_NE(Flyout(), nullptr) << "a scene whose name holds \"Launch\" checks";
    EXPECT_EQ(Handler::Instance(), &h) << "the handler outlives the scene load";
}

TEST_F(LowBalanceGiftTest, TheGiftLastsOneDayByTheDeviceClock) {
    // The window is closed at both ends: a full day of 24 × 3600 = 86400 s still shows the gift
    // and one second more does not. A clock set back to before the start also spends it.
    const struct {
        double secondsLater;
        bool shows;
    } cases[] = {{0, true}, {86400, true}, {86401, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondsLater);
        // Both the record and the surviving handler have to go, or the round would go on with the
        // window of the one before.
        engine::PlayerPrefs::DeleteKey(Handler::featureDataKey);
        if (Handler* old = Handler::Instance()) engine::Object::DestroyImmediate(&old->gameObject());
        // Above the threshold, so the start stores its time without opening anything. The clock
        // moves only after that, and the balance drops just before the check under test.
        App::player->credits = 500;  // nothing at the start
        ASSERT_EQ(Flyout(), nullptr) << "left over";
        clock = engine::DateTime(2026, 12, 28, 8, 0, 0, engine::DateTimeKind::Utc);
        Handler& h = Make();
        ASSERT_EQ(Flyout(), nullptr);
        clock = clock.AddSeconds(c.secondsLater);
        App::player->credits = 10;
        EXPECT_EQ(h.CheckPopup(), c.shows);
        EXPECT_EQ(h.available, c.shows) << "outside the window the gift is spent";
        EXPECT_EQ(Record()[Handler::availableKey].get<bool>(), c.shows);
        CloseFlyout();
    }
}

TEST_F(LowBalanceGiftTest, CollectPaysOnceAndSpendsTheGift) {
    Handler& h = Make();
    LowBalanceCoinGiftPopup* flyout = Flyout();
    ASSERT_NE(flyout, nullptr);
    const engine::testing::TapResult tap = engine::testing::Tap(flyout->collectButton->gameObject().transform().GetPath());
    ASSERT_TRUE(tap.reachedTarget() && tap.clicked) << tap.error << " hit " << tap.hitPath;
    // 99 + 500 = 599 right after the tap, before the coin flight has ended.
    EXPECT_EQ(App::player->credits.ToInt(), 599);
    EXPECT_FALSE(h.available);
    EXPECT_FALSE(Record()[Handler::availableKey].get<bool>());
    RunFor(6);
    EXPECT_EQ(Flyout(), nullptr) << "the coin flight's end closes the flyout";
    // The balance is far below the threshold again, so only the spent gift can hold the flyout
    // back when a level ends.
    App::player->credits = 5;
    h.OnLevelComplete();
    RunFor(0.5);
    EXPECT_EQ(Flyout(), nullptr);
    EXPECT_EQ(App::player->credits.ToInt(), 5);
}

TEST_F(LowBalanceGiftTest, TheDebugPageShowsAndMovesTheState) {
    // High enough that the start opens no flyout and the gift is still available for the page to
    // show.
    App::player->credits = 500;
    Handler& h = Make();
    SROptions_LowBalanceGift& page = SROptions_LowBalanceGift::Instance();
    EXPECT_EQ(page.Find("IsAvailable")->readText(), "True");
    EXPECT_EQ(page.Find("CoinThreshold")->readText(), "100");
    EXPECT_EQ(page.Find("Knobs")->readText(), "Knobs Loaded: True\nFeature Enabled: True\nCoin Gift: 500");
    page.Find("MakeLowBalance")->invoke();
    // 90 lies below the threshold of 100, so the next check would find the balance low.
    EXPECT_EQ(App::player->credits.ToInt(), 90);
    // Cleared only in memory, so the page's action has to restore the field and write the record
    // as well.
    h.available = false;
    page.Find("MakeAvailable")->invoke();
    EXPECT_TRUE(h.available);
    EXPECT_TRUE(Record()[Handler::availableKey].get<bool>());
}

TEST_F(LowBalanceGiftTest, TheTitleDefaultsAndTheKnobSection) {
    LowBalanceCoinGiftEcon::SetEcon(static_cast<int>(Kavelin::GameNames::Ombrisa));
    EXPECT_EQ(LowBalanceCoinGiftEcon::COIN_THRESHOLD, 500);
    EXPECT_EQ(LowBalanceCoinGiftEcon::COIN_GIFT, 2000);
    // Goes back to the main title, whose 100 and 500 the rest of this suite counts on.
    LowBalanceCoinGiftEcon::SetEcon(static_cast<int>(Kavelin::GameNames::Zorbalee));
    EXPECT_EQ(LowBalanceCoinGiftEcon::COIN_THRESHOLD, 100);
    EXPECT_EQ(LowBalanceCoinGiftEcon::COIN_GIFT, 500);

    Handler& h = Make();
    // The switch takes a bool or the word true or false in any case, and other words read as off.
    // The amount takes a number or a numeric string, and an unreadable or absent one becomes 0.
    // All cases run on one handler with no reset between them, so their order matters: the last,
    // without the section, ends on the same true and 0 as the case before it.
    const struct {
        const char* knobs;
        bool enabled;
        int gift;
    } cases[] = {
        {R"({"nu_cg": {"en": true, "c": 1500}})", true, 1500},
        {R"({"nu_cg": {"en": "False", "c": "700"}})", false, 700},
        {R"({"nu_cg": {"en": "yes", "c": "lots"}})", false, 0},
        {R"({"nu_cg": {"en": "TRUE"}})", true, 0},
        {R"({"other": {"en": false}})", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.knobs);
        h.ApplyKnobs(engine::ParseJson(c.knobs));
        EXPECT_EQ(Handler::FEATURE_ENABLED_KNOB, c.enabled);
        EXPECT_EQ(Handler::COIN_GIFT_KNOB, c.gift);
    }
}

TEST_F(LowBalanceGiftTest, TheStoredRecordDecidesLaterRuns) {
    // Off at the first run: nothing stored, so a later run decides afresh.
    Handler::FEATURE_ENABLED_KNOB = false;
    Handler* h = &Make();
    EXPECT_EQ(Flyout(), nullptr);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(Handler::featureDataKey));
    // Each run is played by a new handler, so the old one is destroyed first. Only the prefs and
    // the statics carry over.
    engine::Object::DestroyImmediate(&h->gameObject());

    // Above level 1 at the first run: an unavailable gift is stored for good.
    Handler::FEATURE_ENABLED_KNOB = true;
    App::player->SetLevel(3);
    h = &Make();
    EXPECT_EQ(Flyout(), nullptr);
    EXPECT_FALSE(Record()[Handler::availableKey].get<bool>());
    engine::Object::DestroyImmediate(&h->gameObject());
    // Level 1 and 99 coins would earn the gift again, so it is the stored record alone that
    // refuses it.
    App::player->SetLevel(1);
    h = &Make();
    EXPECT_EQ(Flyout(), nullptr);
    engine::Object::DestroyImmediate(&h->gameObject());

    // A stored time that does not read spends the gift.
    engine::PlayerPrefs::SetString(Handler::featureDataKey, R"({"initTime": "28/12/2026 08:00", "giftAvailable": true})");
    // The stored time is not in the year-first form that the handler writes. Although the record
    // says the gift is available, it is taken as spent instead of starting a new day.
    h = &Make();
    EXPECT_EQ(Flyout(), nullptr);
    EXPECT_FALSE(h->available);
}

}  // namespace
