// The wild weekend: its economy and reward kinds, the level count kept per
// event instance, the button and panel answers, the deadline texts of its
// window, the flyout while a window shows, and the collect.
#include <gtest/gtest.h>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/WildWeekendHandler.h"
#include "events/framework/WildWeekendPopup.h"
#include "tests/events/framework/EventScreensFixture.h"

namespace event_screens_test {
namespace {

// Feeds parsed event records to fresh weekend handlers and reads back their answers, the values
// they leave in the engine prefs and the controls of the popup they open. The handlers made in one
// test share those prefs, so the record's timestamp decides whether a later handler carries on an
// earlier count or starts from zero. The collect tests have to reach the level goal before the
// popup opens, and they set the player's credits before the tap so the payment shows as a
// difference. The deadline texts are checked without the fixture, since they come from static
// popup functions.
class WildWeekendTest : public EventScreensTest {
protected:
    void SetUp() override {
        EventScreensTest::SetUp();
        LoadLobby(8);
    }
    // The times are seconds relative to now: a start of -60 has already begun, the default end of
    // 172800 lies two days ahead, and an end of -10 is over. The id stays 102, so the timestamp is
    // what tells two instances apart.
    static std::shared_ptr<GameEventV2> Record(const std::string& data, int end = 2 * 86400, int timestamp = 500) {
        auto record = std::make_shared<GameEventV2>();
        engine::Json json{{"id", 102}, {"type", "WildWordWeekend"}, {"name", "Wild"}, {"start", -60},
                          {"end", end}, {"expire", end},            {"data", data},   {"timestamp", timestamp}};
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and does not
        // compile in a function that returns one.
        EXPECT_TRUE(record->init(json));
        return record;
    }
    // Each call gives a new handler over whatever the prefs already hold, so calling it twice with
    // one timestamp acts like coming back to the same event.
    std::shared_ptr<WildWeekendHandler> Made(const std::string& data, int end = 2 * 86400, int timestamp = 500) {
        auto h = std::make_shared<WildWeekendHandler>();
        h->Init(Record(data, end, timestamp));
        return h;
    }
    static PlayerProperties& Bag() { return App::Player()->Properties(); }
};

TEST_F(WildWeekendTest, TheEconomyFallsBackToFiftyLevelsAndTwoHundredCoins) {
    struct Case {
        const char* data;
        int levels, award;
    };
    // Each key falls back by itself: zero levels become 50 while the text "7" reads as 7, and an
    // award of -5 becomes 200. Empty or unparsable data gives both defaults and must not throw.
    const Case cases[] = {
        {R"({"economy": {"levels": 0}})", 50, 200},
        {R"({"economy": {"levels": 3, "award": 150}})", 3, 150},
        {R"({"economy": {"levels": "7", "award": -5}})", 7, 200},
        {"", 50, 200},
        {"not json", 50, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        auto h = Made(c.data);
        EXPECT_EQ(h->GetLevelsTotal(), c.levels);
        // Init stores the award in the prefs, where the collect can find it later. Reading with a
        // default of -1 keeps a missing key apart from a stored value.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(WildWeekendHandler::kAwardKey, -1), c.award);
        EXPECT_EQ(h->getRewardType(), GameEventRewardType::Coins);
        EXPECT_EQ(h->getRewardValue(), c.award);
    }
}

TEST_F(WildWeekendTest, TheSecondRewardFormPicksItsKind) {
    struct Case {
        const char* v2;
        GameEventRewardType type;
        int value;
    };
    // Coins win when above zero; a zero, even as the text "0", passes the choice on. Slots come
    // before the wheel when both are given, as in the second case. An empty object falls back to
    // the plain coin award, 200 here because the economy names none.
    const Case cases[] = {
        {R"({"coins": 0, "bonus_wheel": 1})", GameEventRewardType::BonusWheel, 0},
        {R"({"coins": "0", "bonus_spin": "2", "bonus_wheel": 1})", GameEventRewardType::BonusSlots, 0},
        {R"({"coins": 350})", GameEventRewardType::Coins, 350},
        {R"({})", GameEventRewardType::Coins, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v2);
        // The reward object is pasted in as raw JSON; the closing "}}" ends the economy and then
        // the whole document.
        auto h = Made(std::string(R"({"economy": {"levels": 3, "rew_v2": )") + c.v2 + "}}");
        EXPECT_EQ(h->getRewardType(), c.type);
        // The wheel and the slots report 0, since the value counts coins.
        EXPECT_EQ(h->getRewardValue(), c.value);
    }
}

TEST_F(WildWeekendTest, LevelsCountPerInstanceNeverBelowZeroAndNotAfterTheEndOrTheCollect) {
    auto h = Made(R"({"economy": {"levels": 3}})");
    // With no level done the lobby button shows the event's name in place of "0/3"; the count
    // appears from the first level on.
    EXPECT_EQ(h->GetMainMenuButtonText(), "WILD WORDS");
    h->OnLevelComplete(2);
    EXPECT_EQ(h->GetLevelsComplete(), 2);
    EXPECT_EQ(h->GetMainMenuButtonText(), "2/3");
    EXPECT_EQ(h->GetGameButtonText(), "2/3");
    h->GainLevelComplete(-3);
    EXPECT_EQ(h->GetLevelsComplete(), 0) << "-3 from 2 leaves 0";
    h->OnLevelComplete(3);
    EXPECT_TRUE(h->IsRewardReadyToCollect());
    EXPECT_EQ(h->GetMainMenuButtonText(), "REWARD");

    // Same instance: the progress stays; a new one starts over.
    auto same = Made(R"({"economy": {"levels": 3}})");
    EXPECT_EQ(same->GetLevelsComplete(), 3);
    // Collecting closes the count: the level completed after it would make 4, but the stored 3
    // stays.
    same->HandleCollectAction();
    EXPECT_TRUE(same->EventCompleted());
    same->OnLevelComplete(1);
    EXPECT_EQ(same->GetLevelsComplete(), 3) << "ignored after the collect";
    // The id is the same but the timestamp is 600 instead of 500, which makes it another instance,
    // so both the count and the collected flag start afresh.
    auto next = Made(R"({"economy": {"levels": 3}})", 2 * 86400, 600);
    EXPECT_EQ(next->GetLevelsComplete(), 0);
    EXPECT_FALSE(next->HasCollected());

    // The timestamp 700 gives an untouched count, so the 0 below shows that the ended event
    // refused the level and owes nothing to the earlier handlers.
    auto over = Made(R"({"economy": {"levels": 3}})", -10, 700);
    over->OnLevelComplete(1);
    EXPECT_EQ(over->GetLevelsComplete(), 0) << "ignored after the end";
}

TEST_F(WildWeekendTest, NoButtonInAProgressLayoutPanel) {
    auto h = Made(R"({"economy": {"levels": 3}})");
    // The layout type decides here: this handler declines the progress layout although the event
    // is running and not collected.
    EXPECT_FALSE(h->ShowEventUI(static_cast<int>(EventButtonLayoutType::EventProgress), 3));
    EXPECT_TRUE(h->ShowEventUI(static_cast<int>(EventButtonLayoutType::EventButton), 1));
    // Setting the saved flag is enough to hide the button; no payment has to run first.
    h->SetSavedCollected(true);
    EXPECT_FALSE(h->ShowEventUI(static_cast<int>(EventButtonLayoutType::EventButton), 1));
}

TEST(WildWeekendDeadline, TheMomentAfterTheEndNamesItsWeekdayAndTwelveHourHour) {
    struct Case {
        engine::DateTime localEnd;
        const char* weekday;
        const char* hour;
    };
    // An end one second before the full hour is announced as that hour. Saturday 23:59:59 becomes
    // Sunday 0:00, so the weekday moves too and hour 0 reads "12am"; 11:59:59 becomes "12pm", and
    // 14:59:59 becomes 15:00, "3pm".
    const Case cases[] = {
        {engine::DateTime(2026, 12, 26, 23, 59, 59), "Sunday", "12am"},
        {engine::DateTime(2026, 12, 27, 11, 59, 59), "Sunday", "12pm"},
        {engine::DateTime(2026, 12, 27, 14, 59, 59), "Sunday", "3pm"},
        {engine::DateTime(2026, 12, 28, 8, 59, 59), "Monday", "9am"},
    };
    for (const Case& c : cases) {
        const engine::DateTime moment = c.localEnd.AddSeconds(1);
        EXPECT_EQ(WildWeekendPopup::WeekdayKey(moment), c.weekday);
        EXPECT_EQ(WildWeekendPopup::HourText(moment), c.hour);
    }
}

TEST_F(WildWeekendTest, TheWindowSaysTheLocalDeadlineAndComesAsAFlyoutWhileAWindowShows) {
    // The window's sentence uses local time, so the zone is pinned to UTC+2 to make the result
    // independent of the machine. It is set before the popup builds its text.
    engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan(2, 0, 0));
    // Ends 23:59:59 local (21:59:59 UTC) on Saturday 2027-01-02.
    auto h = Made(R"({"economy": {"levels": 3, "award": 200}})");
    // Replaces the relative end from the record, as the expected sentence needs a fixed date. One
    // second after it is Sunday 00:00 local, hence "Sunday at 12am".
    h->myEvent->timeEnd = engine::DateTime(2027, 1, 2, 21, 59, 59, engine::DateTimeKind::Utc);
    h->OnMainMenuButtonPressed(true);
    RunFor(0.5);
    WildWeekendPopup* popup = ShownWindow<WildWeekendPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->description->text(), "Complete 3 levels by Sunday at 12am and get a huge coin reward!");
    // Comparing the two flags with != demands that exactly one of the two buttons is active,
    // without fixing which.
    EXPECT_TRUE(popup->button_play->gameObject().activeSelf() != popup->button_continue->gameObject().activeSelf());
    EXPECT_FALSE(popup->button_collect->gameObject().activeSelf());
    EXPECT_EQ(popup->progress->text(), "0/3");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(WildWeekendHandler::kSeenKey, -1), 1) << "seen once shown";

    // A second opening while this window shows comes as a flyout.
    h->SetupAndShowPopup();
    RunFor(0.5);
    bool flyout = false;
    // The queue is read as a list of names, and a substring match finds the popup whatever else
    // its entry's name contains.
    for (const std::string& name : trivia_scene::QueueNames("queue_flyout"))
        flyout = flyout || name.find("WildWeekendPopup") != std::string::npos;
    EXPECT_TRUE(flyout);
    engine::LocalTimeZone::UseSystem();
}

TEST_F(WildWeekendTest, CollectPaysTheAwardOnceAndMarksTheEventCollected) {
    auto h = Made(R"({"economy": {"levels": 3, "award": 200}})");
    // Reaches the goal before the window opens, so that it comes up in its collect form.
    h->OnLevelComplete(3);
    App::player->credits = engine::Decimal(1000);
    h->OnMainMenuButtonPressed(true);
    RunFor(0.5);
    WildWeekendPopup* popup = ShownWindow<WildWeekendPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->button_collect->gameObject().activeSelf());
    // With a reward waiting there is no close button, which leaves the collect as the way out.
    EXPECT_FALSE(popup->button_close->gameObject().activeSelf());
    ASSERT_TRUE(Photographed("wild-weekend-collect"));
    ASSERT_TRUE(Tapped(popup->button_collect->gameObject()));
    // The coins are booked at the tap, 1000 + 200, before the flight ends. The same check after
    // six more seconds proves that the animation adds nothing.
    EXPECT_EQ(App::player->credits, engine::Decimal(1200));
    EXPECT_TRUE(h->HasCollected());
    // The button goes dead at once, so a second tap during the flight cannot pay again.
    EXPECT_FALSE(popup->button_collect->IsInteractable());
    RunFor(6);
    EXPECT_EQ(ShownWindow<WildWeekendPopup>(), nullptr) << "closed after the coins flew in";
    EXPECT_EQ(App::player->credits, engine::Decimal(1200));
}

TEST_F(WildWeekendTest, AWheelRewardShowsTheWheelAndPaysTheStoredCoinAward) {
    // The second reward form picks the picture while "award" stays the coin amount. The two are
    // independent: coins 0 in "rew_v2" does not cancel the 120.
    auto h = Made(R"({"economy": {"levels": 1, "award": 120, "rew_v2": {"coins": 0, "bonus_wheel": 1}}})");
    h->OnLevelComplete(1);
    App::player->credits = engine::Decimal(1000);
    h->OnMainMenuButtonPressed(true);
    RunFor(0.5);
    WildWeekendPopup* popup = ShownWindow<WildWeekendPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->wheelRewardImage->gameObject().activeSelf());
    EXPECT_FALSE(popup->slotRewardImage->gameObject().activeSelf());
    // The coin picture's box gives way to the wheel, and the slot picture stays off as well.
    EXPECT_FALSE(popup->bonusBox->activeSelf());
    ASSERT_TRUE(Photographed("wild-weekend-wheel"));
    ASSERT_TRUE(Tapped(popup->button_collect->gameObject()));
    // 1000 + 120: the wheel reward still pays the stored award in coins.
    EXPECT_EQ(App::player->credits, engine::Decimal(1120));
    EXPECT_TRUE(h->HasCollected());
}

}  // namespace
}  // namespace event_screens_test
