// The token event: the economy, its stored progress, the marked category and
// its rescheduling, the reward at the last token with the progress window
// queued behind it, collecting, and the event's end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/ui/Image.h"
#include "events/trivia/TriviaMastersEventHandler.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "tests/events/trivia/TriviaEventsFixture.h"
#include "trivia/quiz/ZBLEcon.h"

namespace trivia_events_test {
namespace {

// Runs the token event's handler through a cycle: economy read, progress stored, a category
// marked, tokens earned, windows opened, the event ended. Start makes a handler from a record,
// Marked passes it an offer of categories, and PlayAndWin chooses one and completes its quiz. The
// economy on Econ(), the progress record in PlayerPrefs and App::player live outside the handler,
// so a second Start in one test meets what the first left behind. Load has to come before Start
// where the start level matters, as Init takes it from the player.
class TriviaMastersEvent : public TriviaEventsTest {
protected:
    void SetUp() override {
        TriviaEventsTest::SetUp();
        Econ().TriviaMastersEventEcon.reset();
    }
    void TearDown() override {
        handler.reset();
        Econ().TriviaMastersEventEcon.reset();
        TriviaEventsTest::TearDown();
    }
    // Another Start replaces the handler the fixture holds, so a reference returned by an earlier
    // call must not be used after that.
    TriviaMastersEventHandler& Start(const std::string& data, int serverTimestamp = 1000) {
        handler = std::make_shared<TriviaMastersEventHandler>();
        handler->Init(Record("TriviaMasters", 103, data, serverTimestamp));
        return *handler;
    }
    static std::vector<ZBLCategorySelectionInfo> Offer() {
        return {ZBLCategorySelectionInfo("Animals"), ZBLCategorySelectionInfo("Food"),
                ZBLCategorySelectionInfo("Birds")};
    }
    // The offer as the handler marks it, and the marked name ("" when none).
    std::string Marked(std::vector<ZBLCategorySelectionInfo>& offer) {
        offer = handler->GetEventsRegisteredCategories(offer);
        std::string marked;
        for (const auto& info : offer)
            for (KVEventHandler* e : info.associatedEvents)
                if (e == handler.get()) {
                    // Also fails when the handler is listed twice in one category, since the name
                    // is set by then.
                    EXPECT_TRUE(marked.empty()) << "two categories marked";
                    marked = info.categoryName;
                }
        return marked;
    }
    // Chooses `name` and completes its quiz with every answer right.
    void PlayAndWin(const std::string& name) {
        // The choice comes first: it decides whether the quiz counts for the event, and completing
        // one that does not earns no token.
        handler->OnCategorySelected(ZBLCategorySelectionInfo(name));
        handler->OnCategoryComplete();
    }
    std::shared_ptr<TriviaMastersEventHandler> handler;
};

TEST_F(TriviaMastersEvent, EconomyParsing) {
    Load(8);
    // An absent key keeps its default: 15 tokens, 150 gems, interval 2 to 4. Numbers may come as
    // strings, gems win when g and c are both given, and a tk_req that is no number reads as 0,
    // not as the default.
    struct Case {
        const char* data;
        int requirement;
        ZBLReward::RewardType type;
        int amount;
        int minInterval;
        int maxInterval;
    } cases[] = {
        {R"({})", 15, ZBLReward::RewardType::GEM, 150, 2, 4},
        {R"({"economy":{"tk_req":"3","rew":{"c":500},"min_int":1,"max_int":"1"}})", 3, ZBLReward::RewardType::COIN,
         500, 1, 1},
        {R"({"economy":{"rew":{"g":40,"c":900}}})", 15, ZBLReward::RewardType::GEM, 40, 2, 4},
        {R"({"economy":{"tk_req":"many"}})", 0, ZBLReward::RewardType::GEM, 150, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // Economy and stored progress both outlive a handler, so they are cleared or the next case
        // would meet the last one's.
        Econ().TriviaMastersEventEcon.reset();
        engine::PlayerPrefs::DeleteKey(TriviaMastersEventProgress::kPrefKey);
        TriviaMastersEventHandler& h = Start(c.data);
        const TriviaMastersEcon& e = h.EventEcon();
        EXPECT_EQ(e.requirement, c.requirement);
        EXPECT_EQ(e.reward.rewardType, c.type);
        EXPECT_EQ(e.reward.rewardAmount, c.amount);
        EXPECT_EQ(e.minInterval, c.minInterval);
        EXPECT_EQ(e.maxInterval, c.maxInterval);
    }
    // An unparsable requirement is used as it is: a float division, no trap,
    // and never eligible.
    EXPECT_FALSE(handler->IsEligible());
    // The handler is still that of the last case, with requirement 0 and no tokens.
    EXPECT_EQ(handler->GetEventProgressText(), "0/0");
    std::vector<ZBLCategorySelectionInfo> offer = Offer();
    EXPECT_EQ(Marked(offer), "");
}

TEST_F(TriviaMastersEvent, StoredProgressKeepsItsKeyOrder) {
    Load(8);
    TriviaMastersEventHandler& h = Start("{}", 4242);
    // The whole text is compared, so a change in key order fails as well; nextTMLevel is 8, the
    // player's level.
    EXPECT_EQ(engine::PlayerPrefs::GetString(TriviaMastersEventProgress::kPrefKey),
              R"({"timestamp":4242,"last_prog_timestamp":0,"tokens":0,"nextTMLevel":8,"isEventShown":false})");
    h.EarnToken();
    TriviaMastersEventProgress read;
    read.LoadFromJSON();
    EXPECT_EQ(read.Tokens, 1);
    EXPECT_EQ(read.NextTMLevel, 8);
    EXPECT_EQ(read.Timestamp, 4242);
    // The same cycle keeps its tokens; a new server stamp starts again.
    EXPECT_EQ(Start("{}", 4242).eventProgress.Tokens, 1);
    // 5000 differs from the stored 4242, so the record counts as another cycle and its one token
    // is dropped.
    EXPECT_EQ(Start("{}", 5000).eventProgress.Tokens, 0);
    // The end of the event deletes the record.
    handler->OnEventEnded();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(TriviaMastersEventProgress::kPrefKey));
    EXPECT_EQ(TriviaMastersEventHandler::Instance, nullptr);
}

TEST_F(TriviaMastersEvent, MarksAtTheStartLevelAndReschedulesTakenOrDeclined) {
    for (bool take : {true, false}) {
        SCOPED_TRACE(take ? "taken" : "declined");
        // Both passes use the stamp 1000; without the delete the second would resume the first's
        // level of 10 to 12.
        engine::PlayerPrefs::DeleteKey(TriviaMastersEventProgress::kPrefKey);
        Load(8);
        TriviaMastersEventHandler& h = Start("{}");
        EXPECT_EQ(h.eventProgress.NextTMLevel, 8);
        std::vector<ZBLCategorySelectionInfo> offer = Offer();
        const std::string marked = Marked(offer);
        ASSERT_FALSE(marked.empty()) << "the start level offered no event quiz";
        // A second roll of the same offer does not add the handler twice.
        offer = h.GetEventsRegisteredCategories(offer);
        for (const auto& info : offer) EXPECT_LE(info.associatedEvents.size(), 1u);

        std::string other;
        for (const auto& info : offer)
            if (info.categoryName != h.eventProgress.SelectedCategory) other = info.categoryName;
        h.OnCategorySelected(ZBLCategorySelectionInfo(take ? h.eventProgress.SelectedCategory : other));
        EXPECT_EQ(h.eventProgress.IsPlayingTMQuiz, take);
        // Level 8 plus the default interval of 2 to 4 gives 10 to 12, whether the quiz was taken
        // or not.
        EXPECT_GE(h.eventProgress.NextTMLevel, 10);
        EXPECT_LE(h.eventProgress.NextTMLevel, 12);
        EXPECT_TRUE(h.eventProgress.SelectedCategory.empty());

        // Not eligible until that level.
        App::player->SetLevel(9);
        std::vector<ZBLCategorySelectionInfo> later = Offer();
        EXPECT_EQ(Marked(later), "");
        const int next = h.eventProgress.NextTMLevel;
        h.OnCategorySelected(ZBLCategorySelectionInfo("Food"));
        EXPECT_EQ(h.eventProgress.NextTMLevel, next) << "a choice off the event level rescheduled";
    }
}

TEST_F(TriviaMastersEvent, TheIntervalCoversTwoToFour) {
    Load(8);
    // Indexed by the step itself, 0 to 4; the asserts below stop a step outside 2 to 4 before it
    // is used as an index.
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 200; ++i) {
        TriviaMastersEventHandler& h = Start("{}");
        // Start resumes the stored record with the level of the last pass, and a choice off the
        // event's level reschedules nothing, so the level is put back to the player's 8.
        h.eventProgress.NextTMLevel = 8;
        h.OnCategorySelected(ZBLCategorySelectionInfo("Food"));
        const int step = h.eventProgress.NextTMLevel - 8;
        ASSERT_GE(step, 2);
        ASSERT_LE(step, 4);
        ++seen[static_cast<size_t>(step)];
    }
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
    EXPECT_GT(seen[4], 0);
}

TEST_F(TriviaMastersEvent, FifteenthTokenOpensTheRewardWithTheProgressQueuedBehind) {
    Load(8);
    App::player->gems = 10;
    TriviaMastersEventHandler& h = Start("{}");
    h.eventProgress.Tokens = 14;
    h.eventProgress.SelectedCategory = "Food";
    // A quiz outside the marked category earns nothing.
    h.eventProgress.NextTMLevel = 99;
    h.OnCategorySelected(ZBLCategorySelectionInfo("Animals"));
    h.OnCategoryComplete();
    EXPECT_EQ(h.eventProgress.Tokens, 14);
    // The mark is put back by hand, so the next win counts whatever the choice of Animals did to
    // it.
    h.eventProgress.SelectedCategory = "Food";
    PlayAndWin("Food");

    auto* reward = Shown<ZBLTriviaMastersEventRewardPopup>();
    ASSERT_NE(reward, nullptr) << "the 15th token opened no reward window";
    Step(2);
    EXPECT_EQ(TextOf(reward->descriptionText), "Congratulations, you've earned 15 tokens!\nCollect your reward!");
    EXPECT_EQ(TextOf(reward->amountText), "150");
    // Still 15/15 although the handler's count is already back at 0, so the window must show the
    // count it was opened for.
    EXPECT_EQ(TextOf(reward->progressText), "15/15");
    EXPECT_EQ(reward->rewardIcon->spriteName(), reward->gemSp);
    EXPECT_FALSE(reward->coinBalance->gameObject().activeSelf());
    SaveShot("trivia_masters_reward");
    // Collecting starts again at once: a stop now loses the reward.
    EXPECT_EQ(h.eventProgress.Tokens, 0);
    TriviaMastersEventProgress stored;
    stored.LoadFromJSON();
    EXPECT_EQ(stored.Tokens, 0);
    EXPECT_TRUE(stored.IsEventShown);
    EXPECT_EQ(MainQueue().size(), 2u) << "the progress window is not queued behind the reward";

    ASSERT_TRUE(TapOn(reward->collectButton));
    EXPECT_EQ(App::player->gems, 160);
    auto* progress = Shown<ZBLTriviaMastersEventPopup>();
    // Polls for up to ten seconds and refills the pointer, since the wait inside Shown can run out
    // first and return null.
    ASSERT_TRUE(RunUntil([&] { return (progress = OpenNow<ZBLTriviaMastersEventPopup>()) != nullptr; }, 10.0))
        << "no progress window after the reward";
    EXPECT_EQ(TextOf(progress->progressText), "0/15");
    SaveShot("trivia_masters_progress");
    EXPECT_EQ(App::player->gems, 160) << "the reward was paid twice";
}

TEST_F(TriviaMastersEvent, CoinRewardAndTheGameSceneStart) {
    Load(8);
    App::player->credits = 1000;
    // One token is enough here, so a single win opens the reward; 1000 + 300 credits gives the
    // 1300 below.
    TriviaMastersEventHandler& h = Start(R"({"economy":{"tk_req":1,"rew":{"c":300}}})");
    EXPECT_TRUE(h.OnGameSceneBegan());
    auto* progress = Shown<ZBLTriviaMastersEventPopup>();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(TextOf(progress->progressText), "0/1");
    EXPECT_FALSE(h.OnGameSceneBegan()) << "shown twice";
    int closed = 0;
    h.OnMyPopupWasClosed_action.push_back([&] { ++closed; });
    ASSERT_TRUE(TapOn(progress->continueButton));
    ASSERT_TRUE(RunUntil([&] { return OpenNow<ZBLTriviaMastersEventPopup>() == nullptr; }, 2.0));
    EXPECT_EQ(closed, 1);

    std::vector<ZBLCategorySelectionInfo> offer = Offer();
    const std::string marked = Marked(offer);
    ASSERT_FALSE(marked.empty());
    PlayAndWin(marked);
    auto* reward = Shown<ZBLTriviaMastersEventRewardPopup>();
    ASSERT_NE(reward, nullptr);
    Step(2);
    EXPECT_EQ(reward->rewardIcon->spriteName(), reward->coinSp);
    EXPECT_FALSE(reward->gemBalance->gameObject().activeSelf());
    ASSERT_TRUE(TapOn(reward->collectButton));
    EXPECT_EQ(App::player->credits, engine::Decimal(1300));
}

TEST_F(TriviaMastersEvent, AfterTheEndItsButtonsOpenNothing) {
    Load(8);
    TriviaMastersEventHandler& h = Start("{}");
    // The event ends after the handler was started, by moving the end of the same record one
    // second into the past.
    h.myEvent->timeEnd = DateTimeCheat::UtcNow().AddSeconds(-1);
    EXPECT_TRUE(h.EventCompleted());
    EXPECT_TRUE(h.IsChallengeCompleted());
    h.OnMainMenuButtonPressed(true);
    h.OnGameButtonPressed(true);
    EXPECT_FALSE(h.OnGameSceneBegan());
    // Time for a queued window to come in; checking at once could pass even if one had been
    // queued.
    Step(30);
    EXPECT_EQ(OpenNow<ZBLTriviaMastersEventPopup>(), nullptr);
    EXPECT_EQ(h.GetMainMenuButtonText(), "DIRAVE RUZIDAD\n0/15");
}

TEST_F(TriviaMastersEvent, ARecordOfAnotherTypeIsIgnored) {
    Load(8);
    handler = std::make_shared<TriviaMastersEventHandler>();
    // The requirement of 2 must not show up: the handler takes nothing from a foreign record's
    // economy and keeps 15.
    handler->Init(Record("BigQuiz", 7, R"({"economy":{"tk_req":2}})"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(TriviaMastersEventProgress::kPrefKey));
    EXPECT_EQ(handler->EventEcon().requirement, 15);
}

}  // namespace
}  // namespace trivia_events_test

namespace trivia_events_test {
namespace {

TEST_F(TriviaMastersEvent, ARecordMadeBeforeThePlayerOffersAtTheFirstOffer) {
    Load(8);
    auto player = App::player;
    // Kept in a local and put back before the offer, which needs the player's level.
    App::player.reset();
    TriviaMastersEventHandler& h = Start("{}");
    // 0 stands for no level chosen yet; the first offer with a player sets it to that player's 8.
    EXPECT_EQ(h.eventProgress.NextTMLevel, 0);
    App::player = player;
    std::vector<ZBLCategorySelectionInfo> offer = Offer();
    EXPECT_FALSE(Marked(offer).empty()) << "no event quiz at the first offer";
    EXPECT_EQ(h.eventProgress.NextTMLevel, 8);
}

}  // namespace
}  // namespace trivia_events_test
