// The star ladder event: the tier queries and the bar, the tier reward after
// the level complete's reward animation, crossing tiers, the top tier and its
// report, the economy array, the server's reward flag, the stored record with
// its paid tier, and the progress window's texts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/PrefabsFromFolder.h"
#include "core/util/DateTimeCheat.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/framework/EventListItem.h"
#include "events/trivia/TriviaEventListContents.h"
#include "events/trivia/ZBLStarChampionshipEventHandler.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "tests/events/trivia/TriviaEventsFixture.h"
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/ZBLEcon.h"

namespace trivia_events_test {
namespace {

// Exercises the star ladder's handler and its window on event records built by the fixture. Stars
// come in through OnAppleAwarded, which leaves a reached tier's reward pending;
// OnLevelCompleteRewardAnimFinished then opens the reward window, and gems, paid tier and report
// follow with the collect. Reports to the server go to a replaced transport that stores them as
// this struct. Two things outlive a single handler, the ladder in the economy and the record in
// PlayerPrefs, so tests that start several handlers either reset them between cases or depend on
// them being read back.
struct Report {
    int eventId;
    engine::Json data;
};

class StarChampionshipEvent : public TriviaEventsTest {
protected:
    void SetUp() override {
        TriviaEventsTest::SetUp();
        // Copied from a freshly constructed economy here and again in TearDown, so a ladder
        // rebuilt from an event's array does not reach the next test.
        Econ().StarChampionshipEventEcon = ZBLEcon().StarChampionshipEventEcon;
        // The transport is static and captures this fixture, so TearDown must remove it before the
        // fixture goes. The data is copied into the report, which stays readable after the call.
        ZBLStarChampionshipEventHandler::SetRewardTransport(
            [this](int id, engine::Json& data) { reports.push_back({id, data}); });
    }
    void TearDown() override {
        ZBLStarChampionshipEventHandler::SetRewardTransport(nullptr);
        // Released while the base fixture still stands, since the handler was started on what that
        // fixture set up.
        handler.reset();
        Econ().StarChampionshipEventEcon = ZBLEcon().StarChampionshipEventEcon;
        TriviaEventsTest::TearDown();
    }
    // Starting again stands for restarting the app: a new handler reads what the last one stored.
    // Each call replaces the handler member, so do not use a reference from an earlier Start
    // afterwards. The id and the time stamp decide whether the stored record is still valid; keep
    // both the same to have it read back.
    ZBLStarChampionshipEventHandler& Start(const std::string& data = "{}", int id = 106, int serverTimestamp = 1000) {
        // The icons of categories and events.
        if (!ZBLUtils::Instance()) engine::GameObject::Create("ZBLUtils")->AddComponent<ZBLUtils>();
        handler = std::make_shared<ZBLStarChampionshipEventHandler>();
        handler->Init(Record("StarChampionship", id, data, serverTimestamp));
        return *handler;
    }
    // Stars awarded during a quiz, then the level complete's reward animation
    // ends; the reward window it opened, if any.
    ZBLStarChampionshipEventPopup* AwardAndFinish(int stars) {
        handler->OnAppleAwarded(stars);
        handler->OnLevelCompleteRewardAnimFinished();
        return RewardWindow();
    }
    // Returns null when no window is shown. If the reward part does not appear within a second,
    // the window is returned anyway and the caller's checks on its texts fail.
    ZBLStarChampionshipEventPopup* RewardWindow() {
        auto* popup = Shown<ZBLStarChampionshipEventPopup>();
        if (!popup) return nullptr;
        // The reward routine sets the window up a frame after it came in.
        RunUntil([&] { return popup->rewardGroup && popup->rewardGroup->activeSelf(); }, 1.0);
        return popup;
    }
    // Taps COLLECT and waits for the gems to fly and the window to go.
    void Collect(ZBLStarChampionshipEventPopup& popup) {
        ASSERT_TRUE(TapOn(popup.button));
        // The gems fly before the window goes, so waiting for its end makes the gem and paid-tier
        // checks that follow a call see the final values.
        ASSERT_TRUE(RunUntil([] { return OpenNow<ZBLStarChampionshipEventPopup>() == nullptr; }, 10.0))
            << "the reward window stayed after collecting";
    }
    // The bar's fill at each tier. With the default ladder, 2000 stars fill it to 0.23, 6000 to
    // 0.46, 13000 to 0.72 and 25000 to 1.
    static std::vector<float> Divisions() { return ZBLStarChampionshipPopupUIParam().definedProgressDivisions; }

    std::shared_ptr<ZBLStarChampionshipEventHandler> handler;
    std::vector<Report> reports;
};

TEST_F(StarChampionshipEvent, TierQueriesTextAndBarOverTheDefaultLadder) {
    Load(10);
    ZBLStarChampionshipEventHandler& h = Start();
    // Between two goals the bar runs straight from one division to the next. At 4000 stars, (4000
    // - 2000) / (6000 - 2000) is 0.5, which gives 0.23 + 0.5 * 0.23 = 0.345. On the top tier the
    // next tier is the current one and the bar stays at 1, while the text goes on showing the real
    // star count, as in 40000/25000.
    struct Case {
        int stars;
        int current;
        int next;
        const char* text;
        float bar;
    } cases[] = {
        {0, 0, 1, "0/2000", 0.0f},
        {1999, 0, 1, "1999/2000", 1999.0f / 2000.0f * 0.23f},
        {2000, 1, 2, "2000/6000", 0.23f},
        {4000, 1, 2, "4000/6000", 0.23f + 0.5f * (0.46f - 0.23f)},
        {13000, 3, 4, "13000/25000", 0.72f},
        {25000, 4, 4, "25000/25000", 1.0f},
        {40000, 4, 4, "40000/25000", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        // Written straight into the progress, so that no reward becomes pending; the queries work
        // from the star count at the moment of the call.
        h.eventProgress.Stars = c.stars;
        EXPECT_EQ(h.GetCurrentTier().tierIndex, c.current);
        EXPECT_EQ(h.GetNextTier().tierIndex, c.next);
        EXPECT_EQ(h.GetEventProgressText(), c.text);
        EXPECT_NEAR(h.GetProgressBarValue(Divisions()), c.bar, 1e-5f);
    }
    h.eventProgress.Stars = 1999;
    // A plain number beside the formula used in the table: 1999 / 2000 * 0.23 is 0.229885.
    EXPECT_NEAR(h.GetProgressBarValue(Divisions()), 0.2299f, 1e-4f);
}

TEST_F(StarChampionshipEvent, OneMoreStarQueuesTheFirstTierAfterTheRewardAnimation) {
    Load(10);
    App::player->gems = 30;
    ZBLStarChampionshipEventHandler& h = Start();
    // One star short of the first goal, so the single star awarded next is what crosses it.
    h.eventProgress.Stars = 1999;
    h.OnAppleAwarded(1);
    EXPECT_EQ(h.eventProgress.Stars, 2000);
    ASSERT_TRUE(h.onLevelCompleteRewardAnimFinished) << "no reward waits for the level complete";
    // Thirty frames give a window that opens too early the time to show itself.
    Step(30);
    EXPECT_EQ(OpenNow<ZBLStarChampionshipEventPopup>(), nullptr) << "the reward came before the animation ended";

    h.OnLevelCompleteRewardAnimFinished();
    EXPECT_FALSE(h.onLevelCompleteRewardAnimFinished) << "the pending action was not cleared";
    ZBLStarChampionshipEventPopup* popup = RewardWindow();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->rewardAmountText), "10");
    EXPECT_EQ(TextOf(popup->buttonText), "COLLECT");
    // The reward state hides the hint line and the close button, which leaves COLLECT as the way
    // on. The progress window shows both.
    EXPECT_FALSE(popup->descriptionBottomText->gameObject().activeSelf());
    EXPECT_FALSE(popup->closeButton->gameObject().activeSelf());
    EXPECT_TRUE(popup->contentHolder->activeSelf());
    EXPECT_NE(TextOf(popup->descriptionTopText).find("2000"), std::string::npos) << TextOf(popup->descriptionTopText);
    SaveShot("star_championship_reward");

    // Not paid before it is collected.
    EXPECT_EQ(App::player->gems, 30);
    // The paid tier moves with the gems. Were it stored when the window opens, a stop before the
    // collect would lose the reward.
    EXPECT_EQ(h.eventProgress.PaidTier, 0);
    Collect(*popup);
    EXPECT_EQ(App::player->gems, 40);
    EXPECT_EQ(h.eventProgress.PaidTier, 1);
    EXPECT_TRUE(reports.empty()) << "a lower tier was reported";
    // Nothing more at the next animation end.
    h.OnLevelCompleteRewardAnimFinished();
    Step(30);
    EXPECT_EQ(OpenNow<ZBLStarChampionshipEventPopup>(), nullptr);
    EXPECT_EQ(App::player->gems, 40);
}

TEST_F(StarChampionshipEvent, CrossingTiersPaysOnlyTheTierReached) {
    Load(10);
    App::player->gems = 0;
    ZBLStarChampionshipEventHandler& h = Start();
    // 7000 stars pass the goals 2000 and 6000 in one award, which lands on tier 2.
    ZBLStarChampionshipEventPopup* popup = AwardAndFinish(7000);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->rewardAmountText), "30");
    Collect(*popup);
    EXPECT_EQ(App::player->gems, 30);
    // The paid tier jumps from 0 to 2. It is a highest-paid mark rather than a list, so tier 1
    // counts as settled although its 10 gems were not paid.
    EXPECT_EQ(h.eventProgress.PaidTier, 2);
    // The skipped tier is never offered.
    EXPECT_FALSE(h.OfferUnpaidTier());
    h.OnLevelCompleteRewardAnimFinished();
    Step(30);
    EXPECT_EQ(App::player->gems, 30);
}

TEST_F(StarChampionshipEvent, TheTopTierPaysReportsAndEndsCounting) {
    Load(10);
    App::player->gems = 0;
    ZBLStarChampionshipEventHandler& h = Start();
    // 24000 stars lie above the third goal of 13000, and the 1000 awarded next reach 25000
    // exactly. Marking tier 3 as paid leaves the top tier as the one reward due.
    h.eventProgress.Stars = 24000;
    h.eventProgress.PaidTier = 3;
    ZBLStarChampionshipEventPopup* popup = AwardAndFinish(1000);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->rewardAmountText), "75");
    // Reported only with the collect: a stop before it loses nothing.
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(h.eventProgress.Rewarded);
    Collect(*popup);
    EXPECT_EQ(App::player->gems, 75);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].eventId, 106);
    // The fallback is false, so a report without the field fails here too.
    EXPECT_EQ(reports[0].data.value("rewarded", false), true);
    EXPECT_TRUE(h.eventProgress.Rewarded);
    EXPECT_TRUE(h.EventCompleted());

    h.OnAppleAwarded(500);
    // Once the event is rewarded, the count stays at 25000 instead of going to 25500.
    EXPECT_EQ(h.eventProgress.Stars, 25000) << "stars counted after the top tier";
    h.OnLevelCompleteRewardAnimFinished();
    Step(30);
    EXPECT_EQ(OpenNow<ZBLStarChampionshipEventPopup>(), nullptr);
    EXPECT_EQ(App::player->gems, 75);
}

TEST_F(StarChampionshipEvent, AnEconomyArrayRebuildsTheLadder) {
    Load(10);
    // The numbers come once as strings and once as numbers, and both forms must be read.
    ZBLStarChampionshipEventHandler& h =
        Start(R"({"economy":[{"rew":"15","req":"100"},{"rew":40,"req":300}]})");
    const auto& ladder = h.EventEcon();
    // Two entries make three tiers, because a starting tier with goal 0 is put before them. The
    // last entry becomes the top tier.
    ASSERT_EQ(ladder.size(), 3u);
    EXPECT_EQ(ladder[0].goal, 0);
    EXPECT_EQ(ladder[1].goal, 100);
    EXPECT_EQ(ladder[1].reward, 15);
    EXPECT_FALSE(ladder[1].isTopTier);
    EXPECT_EQ(ladder[2].goal, 300);
    EXPECT_EQ(ladder[2].reward, 40);
    EXPECT_TRUE(ladder[2].isTopTier);
    // Goes well past the last goal of 300. Two paying tiers use just the first two divisions, so
    // the bar must stop at 0.46 and not run on to 1.
    for (int stars = 0; stars <= 1000; stars += 25) {
        h.eventProgress.Stars = stars;
        EXPECT_LE(h.GetProgressBarValue(Divisions()), 0.46f) << stars;
    }
    h.eventProgress.Stars = 300;
    EXPECT_FLOAT_EQ(h.GetProgressBarValue(Divisions()), 0.46f);
    EXPECT_EQ(h.GetNextTier().tierIndex, 2);
}

TEST_F(StarChampionshipEvent, EconomyEdgeCases) {
    Load(10);
    // The tier counts include the starting tier: five entries are cut to four and give 5 tiers, of
    // which 4 stars reach the last. Goals of 0 are reached with 0 stars, so two flat entries put
    // the bar at the second division, 0.46, and one unparsable goal puts it at the first, 0.23.
    struct Case {
        const char* name;
        const char* data;
        size_t tiers;
        int stars;
        float bar;
    } cases[] = {
        {"no array keeps the ladder", R"({"economy":{"rew":1}})", 5, 1000, 1000.0f / 2000.0f * 0.23f},
        {"an empty array keeps the ladder", R"({"economy":[]})", 5, 1000, 1000.0f / 2000.0f * 0.23f},
        // Goals that do not rise divide by nothing: the next division is reached.
        {"flat goals", R"({"economy":[{"rew":5,"req":0},{"rew":5,"req":0}]})", 3, 0, 0.46f},
        {"unparsable goals read as 0", R"({"economy":[{"rew":5,"req":"lots"}]})", 2, 0, 0.23f},
        {"more than four keep four", R"({"economy":[{"req":1},{"req":2},{"req":3},{"req":4},{"req":5}]})", 5, 4,
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both carriers are reset for each case: the ladder, which the previous case may have
        // rebuilt, and the stored record, whose stars would otherwise be read back under the same
        // id and stamp.
        Econ().StarChampionshipEventEcon = ZBLEcon().StarChampionshipEventEcon;
        engine::PlayerPrefs::DeleteKey(StarChampionshipEventProgress::kPrefKey);
        ZBLStarChampionshipEventHandler& h = Start(c.data);
        EXPECT_EQ(h.EventEcon().size(), c.tiers);
        EXPECT_TRUE(h.EventEcon().back().isTopTier);
        h.eventProgress.Stars = c.stars;
        const float bar = h.GetProgressBarValue(Divisions());
        // Equal goals leave a range of zero, and 0 / 0 would be NaN. Checked by itself so that a
        // failure names the cause.
        EXPECT_FALSE(std::isnan(bar));
        EXPECT_NEAR(bar, c.bar, 1e-5f);
    }
}

TEST_F(StarChampionshipEvent, TheServersRewardFlag) {
    Load(10);
    // The reward counts as given when either side says so. A report goes out just when the device
    // has paid and the server does not know it; when the server already knows, nothing is sent.
    // The flag may arrive as a boolean or as the string "true".
    struct Case {
        const char* name;
        bool paidOnDevice;
        const char* data;
        bool rewarded;
        size_t reports;
    } cases[] = {
        {"the server missed the report", true, R"({"progress":{"rewarded":false}})", true, 1},
        {"the server agrees", true, R"({"progress":{"rewarded":"true"}})", true, 0},
        {"the server paid on another device", false, R"({"progress":{"rewarded":true}})", true, 0},
        {"nothing paid", false, R"({"progress":{"rewarded":false}})", false, 0},
        {"no progress", false, R"({})", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the handler starts, so a report sent during the start would be counted as
        // well.
        reports.clear();
        engine::PlayerPrefs::DeleteKey(StarChampionshipEventProgress::kPrefKey);
        ZBLStarChampionshipEventHandler& h = Start();
        h.eventProgress.Rewarded = c.paidOnDevice;
        // Saved before the update arrives, so the progress in memory and the stored record agree
        // on what this device has paid.
        h.eventProgress.SaveToJSON();
        h.OnDataUpdated(Record("StarChampionship", 106, c.data));
        EXPECT_EQ(h.eventProgress.Rewarded, c.rewarded);
        // Stops the test on a wrong count, because the next check reads the first report.
        ASSERT_EQ(reports.size(), c.reports);
        if (c.reports) {
            EXPECT_EQ(reports[0].data.value("rewarded", false), true);
        }
    }
}

TEST_F(StarChampionshipEvent, TheStoredRecordKeepsItsOrderItsEventAndItsPaidTier) {
    Load(10);
    ZBLStarChampionshipEventHandler& h = Start("{}", 106, 4242);
    h.OnAppleAwarded(2500);
    // Compared as text, which fixes the order of the keys and their types: the event id is a
    // string, the paid tier a number. The award has stored the record by itself, and the paid tier
    // is still 0 although 2500 stars have passed the first goal.
    EXPECT_EQ(engine::PlayerPrefs::GetString(StarChampionshipEventProgress::kPrefKey),
              R"({"timestamp":4242,"last_prog_timestamp":0,"stars":2500,"rewarded":false,"isEventShown":false,)"
              R"("eventID":"106","paidTier":0})");
    // The app stops before the reward is collected: the next start offers it.
    ZBLStarChampionshipEventHandler& again = Start("{}", 106, 4242);
    // Same id and same stamp, so the stored record is taken over.
    EXPECT_EQ(again.eventProgress.Stars, 2500);
    // With the progress window marked as shown, the window opened at the scene start must be the
    // one for the unpaid tier.
    again.eventProgress.IsEventShown = true;
    EXPECT_TRUE(again.OnGameSceneBegan());
    ZBLStarChampionshipEventPopup* popup = RewardWindow();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->rewardAmountText), "10");
    EXPECT_FALSE(again.OnGameSceneBegan()) << "offered twice while on screen";
    Collect(*popup);
    // A third start shows that the collect stored the paid tier and did not just change it in
    // memory.
    EXPECT_EQ(Start("{}", 106, 4242).eventProgress.PaidTier, 1);

    // Another event's record is deleted, not read.
    ZBLStarChampionshipEventHandler& other = Start("{}", 999, 4242);
    // The stamp is the same as before, so the differing event id alone is what discards the 2500
    // stars.
    EXPECT_EQ(other.eventProgress.Stars, 0);
    EXPECT_EQ(other.eventProgress.PaidTier, 0);
    // The new event's record is already stored at this point, without a star having been awarded.
    const engine::Json stored = engine::ParseJson(engine::PlayerPrefs::GetString(StarChampionshipEventProgress::kPrefKey));
    EXPECT_EQ(stored.value("eventID", std::string()), "999");
    // A new server stamp starts the ladder again.
    handler->eventProgress.Stars = 50;
    handler->eventProgress.SaveToJSON();
    // Here the id stays and the stamp goes from 4242 to 5000, which is enough to drop the 50 stars
    // just saved.
    EXPECT_EQ(Start("{}", 999, 5000).eventProgress.Stars, 0);
    // The member now holds the handler started on the line before, so this ends the latest one.
    handler->OnEventEnded();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(StarChampionshipEventProgress::kPrefKey));
    EXPECT_EQ(ZBLStarChampionshipEventHandler::Instance, nullptr);
}

TEST_F(StarChampionshipEvent, TheProgressWindowAtTheGameSceneStart) {
    Load(10);
    Localization* loc = Localization::instance();
    if (!loc) {
        loc = &engine::GameObject::Create("Localization")->AddComponent<Localization>();
        Step(1);
    }
    const std::string key = MetaGameBehavior::Current().GetSpecialCurrencyLocalizationKey();
    // A language table with one entry, the currency's name, so the window's texts can be checked
    // against a known word.
    loc->languages = {{"en", key + "=Sparkles\n"}};
    loc->SetCurrentLanguage("en");
    loc->setLocalizedCurrency(key);
    ZBLStarChampionshipEventHandler& h = Start();
    h.eventProgress.Stars = 1990;
    EXPECT_TRUE(h.OnGameSceneBegan());
    auto* popup = Shown<ZBLStarChampionshipEventPopup>();
    ASSERT_NE(popup, nullptr);
    const std::string currency = Localization::Localize("#currency");
    ASSERT_FALSE(currency.empty());
    // The expected texts below are built from this same word. If the placeholder were left
    // unresolved on both sides, they would still match and prove nothing.
    ASSERT_EQ(currency.find("#currency"), std::string::npos) << "the title has no currency name";
    // 2000 - 1990 leaves 10 stars to the first tier.
    EXPECT_EQ(TextOf(popup->descriptionBottomText), "10 " + currency + " needed to earn the next reward");
    EXPECT_EQ(TextOf(popup->descriptionTopText), "Earn " + currency + " by completing levels to earn big rewards!");
    EXPECT_TRUE(popup->descriptionBottomText->gameObject().activeSelf());
    EXPECT_FALSE(popup->rewardGroup->activeSelf());
    EXPECT_EQ(TextOf(popup->buttonText), "CONTINUE");
    EXPECT_TRUE(popup->closeButton->gameObject().activeSelf());
    // 1990 / 2000 * 0.23 is 0.22885, just short of the first division.
    EXPECT_NEAR(popup->progressBar->fill->fillAmount(), 1990.0f / 2000.0f * 0.23f, 1e-5f);
    // Tier -1: every gift shown, no done mark.
    for (int i = 0; i < ZBLStarChampionshipProgressBar::kTiers; ++i) {
        EXPECT_TRUE(popup->progressBar->giftIcons->transform().GetChild(i)->gameObject().activeSelf());
        EXPECT_FALSE(popup->progressBar->doneIcons->transform().GetChild(i)->gameObject().activeSelf());
    }
    SaveShot("star_championship_progress");
    EXPECT_FALSE(h.OnGameSceneBegan()) << "shown twice";
    EXPECT_EQ(h.GetMainMenuButtonText(), "<size=30>STAR CHAMPIONSHIP 1990/2000</size>");

    int closed = 0;
    // Counts the closings, so that a callback run twice fails as well as one that never runs.
    h.OnMyPopupWasClosed_action.push_back([&] { ++closed; });
    ASSERT_TRUE(TapOn(popup->button));
    ASSERT_TRUE(RunUntil([] { return OpenNow<ZBLStarChampionshipEventPopup>() == nullptr; }, 2.0));
    EXPECT_EQ(closed, 1);
}

TEST_F(StarChampionshipEvent, TheRowBarAndTheEndedEvent) {
    Load(10);
    ZBLStarChampionshipEventHandler& h = Start();
    // Exactly the second goal, which fills the row's bar to 0.46.
    h.eventProgress.Stars = 6000;
    auto* holder = engine::GameObject::Create<engine::RectTransform>("Row", canvas);
    auto& loader = holder->AddComponent<PrefabsFromFolder>();
    loader.folder = EventListItem::kContentsFolder;
    // The loader is told not to bring in its whole folder by itself; the handler picks the content
    // for the row through it.
    loader.instantiateAllOnAwake = false;
    loader.disableByDefault = false;
    h.LoadEventListItemContent(loader);
    Step(1);
    EventListItemContentStarChampionship* row = nullptr;
    holder->VisitInChildren(true, [&](engine::Component* c) {
        // Keeps the first matching content component below the row, inactive children included.
        if (!row) row = dynamic_cast<EventListItemContentStarChampionship*>(c);
        return row != nullptr;
    });
    ASSERT_NE(row, nullptr);
    EXPECT_NEAR(row->progressBar->fill->fillAmount(), 0.46f, 1e-5f);
    // Tier 2 reached: the first two done, the last two still gifts.
    EXPECT_TRUE(row->progressBar->doneIcons->transform().GetChild(1)->gameObject().activeSelf());
    // Children count from 0, so child 1 above is tier 2, already done, and child 2 is tier 3,
    // still a gift.
    EXPECT_TRUE(row->progressBar->giftIcons->transform().GetChild(2)->gameObject().activeSelf());

    // Ends the event one second ago by changing the handler's own record, without moving the
    // clock.
    h.myEvent->timeEnd = DateTimeCheat::UtcNow().AddSeconds(-1);
    EXPECT_TRUE(h.IsChallengeCompleted());
    h.OnMainMenuButtonPressed(true);
    h.OnGameButtonPressed(true);
    EXPECT_FALSE(h.OnGameSceneBegan());
    // The stars would otherwise rise to 16000 and pass the third goal of 13000. The unchanged 6000
    // and the missing window show that an ended event neither counts nor offers anything.
    h.OnAppleAwarded(10000);
    EXPECT_EQ(h.eventProgress.Stars, 6000);
    Step(30);
    EXPECT_EQ(OpenNow<ZBLStarChampionshipEventPopup>(), nullptr);
}

TEST_F(StarChampionshipEvent, ARecordOfAnotherTypeIsIgnored) {
    Load(10);
    handler = std::make_shared<ZBLStarChampionshipEventHandler>();
    // Init is called directly because Start always builds a StarChampionship record. Had this
    // record's array been read, the ladder would have 2 tiers; it keeps its 5, and nothing is
    // stored.
    handler->Init(Record("BigQuiz", 7, R"({"economy":[{"rew":1,"req":1}]})"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(StarChampionshipEventProgress::kPrefKey));
    EXPECT_EQ(handler->EventEcon().size(), 5u);
    EXPECT_TRUE(handler->SupportsGoldenApples());
}

}  // namespace
}  // namespace trivia_events_test
