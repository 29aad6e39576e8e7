// The star ladder and three-category events on one device against the
// stand-in back-end: the game scene explains both, a redraw pays gems and
// reels new categories, the offer carries one of them, the won quiz's stars
// cross the first tier, whose reward comes after the level complete's reward
// animation, and the events list shows the category progress.
#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/ButtonPlayGame.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/EventListItem.h"
#include "events/framework/EventListItemContent.h"
#include "events/framework/KVEventsListPopup.h"
#include "events/trivia/TriviaEventListContents.h"
#include "events/trivia/ZBLStarChampionshipEventHandler.h"
#include "events/trivia/ZBLTriviaPursuitEventHandler.h"
#include "events/trivia/ZBLTriviaPursuitPopup.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "tests/e2e/MainRoadFixture.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategoryButton.h"
#include "trivia/quiz/ZBLHintReminderController.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

using engine::Json;

// The start values depend on one another and on the schedule built in the test, so change them
// together.
constexpr int kStartLevel = 10;
// Enough for exactly one redraw: 30 - 25 leaves 5, and the first tier's 10 bring the balance to
// 15.
constexpr int kStartGems = 30;
// Ten short of the ladder's first tier at 2000. The progress window must therefore ask for 10
// more, and a win of ten stars or more crosses the tier.
constexpr int kStartStars = 1990;
constexpr int kReroll = 25;
// Must equal the "rew" of the ladder's first row, which the test writes out as a literal 10.
constexpr int kTierOneGems = 10;
// Shared by the stored championship record and the scheduled events, so that the record describes
// the event the back-end announces.
constexpr int kTimestamp = 7;

// Used to compare a category name with a button's label regardless of case. The cast to unsigned
// char is needed because std::toupper is undefined for negative values, which a plain char can
// hold for non-ASCII bytes.
std::string Upper(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

// The two window walks below are void methods with ASSERT macros. A fatal failure inside them only
// returns from the helper, so the test wraps each call in ASSERT_NO_FATAL_FAILURE to stop there
// too.
class LadderAndPursuitRoad : public DeviceTest {
protected:
    // The road's name is set before the base set-up runs, so the base already finds it.
    void SetUp() override {
        road = "ladder-and-pursuit";
        DeviceTest::SetUp();
    }
    // The last folder repeats the value of road as a literal; renaming the road means changing
    // both.
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "ladder-and-pursuit";
    }
    // True while at least one slot is still turning; empty slots are skipped. PursuitWindow waits
    // on it in both directions, for a reel to start and for the reels to stop.
    static bool Reeling(ZBLTriviaPursuitPopup& popup) {
        for (auto& slot : popup.categories)
            if (slot && slot->Reeling()) return true;
        return false;
    }
    // Reads the names in slot order, because the result is compared element by element with
    // Selected(). Every slot has to be filled.
    static std::vector<std::string> Shown(ZBLTriviaPursuitPopup& popup) {
        std::vector<std::string> names;
        for (auto& slot : popup.categories) names.push_back(TextOf(slot->categoryNameText));
        return names;
    }
    // Returns a copy of the names in the handler's own progress, so an earlier result stays as it
    // was after a redraw. The handler must exist; the test waits for it after the boot.
    static std::vector<std::string> Selected() {
        std::vector<std::string> names;
        for (const auto& c : ZBLTriviaPursuitEventHandler::Instance->eventProgress.SelectedCategories)
            names.push_back(c.CategoryName);
        return names;
    }
    // The championship's progress window: checked, photographed, continued.
    void ChampionshipProgress(ZBLStarChampionshipEventPopup& popup) {
        // "10 " alone is three characters long, so a longer text means that more than the number
        // has been filled in.
        ASSERT_TRUE(RunUntil([&] { return TextOf(popup.descriptionBottomText).size() > 3; }, 3.0));
        const std::string bottom = TextOf(popup.descriptionBottomText);
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        // The number is 2000 - 1990 = 10.
        EXPECT_EQ(bottom.rfind("10 ", 0), 0u) << bottom;
        EXPECT_NE(bottom.find("needed to earn the next reward"), std::string::npos) << bottom;
        // The text's placeholder must have been replaced before the player sees it.
        EXPECT_EQ(bottom.find("#currency"), std::string::npos) << bottom;
        // The same window class later shows the tier reward; the reward group is what tells the
        // two forms apart, so it has to be hidden here.
        EXPECT_FALSE(popup.rewardGroup->activeSelf());
        ASSERT_TRUE(Shot("02-championship-progress"));
        ASSERT_TRUE(TapButton(popup.button));
        ASSERT_TRUE(RunUntil([] { return Open<ZBLStarChampionshipEventPopup>() == nullptr; }, 5.0));
    }
    // The pursuit window: three categories, a paid redraw that reels in the
    // same window, then CONTINUE.
    void PursuitWindow(ZBLTriviaPursuitPopup& popup) {
        // Names are compared only once the slots stand still.
        ASSERT_TRUE(RunUntil([&] { return !Reeling(popup); }, 5.0));
        const std::vector<std::string> first = Shown(popup);
        // What the window shows and what the handler stored must agree, in the same order.
        EXPECT_EQ(first, Selected());
        // A set drops duplicates, so a size of 3 proves three different categories.
        EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 3u);
        EXPECT_EQ(TextOf(popup.rerollCostText), std::to_string(kReroll));
        // The 1 is the event's "req": one quiz per category, none won so far.
        EXPECT_EQ(TextOf(popup.categories[0]->progressText), "0/1");
        ASSERT_TRUE(Shot("03-pursuit-categories"));

        ASSERT_TRUE(TapButton(popup.rerollButton));
        // Checked with no wait in between: the price is taken during the tap, not after the reels
        // stop. 30 - 25 = 5.
        EXPECT_EQ(App::Player()->gems, kStartGems - kReroll);
        // The start of the reel has to be seen first. Without this step the wait for the reels to
        // stop could pass before they had begun to turn.
        ASSERT_TRUE(RunUntil([&] { return Reeling(popup); }, 1.0)) << "the redraw did not reel";
        RunWithIo(0.3);
        // Shots taken in mid-animation pass false, as does the one of the flying gems further
        // down.
        ASSERT_TRUE(Shot("04-pursuit-reeling", false));
        ASSERT_TRUE(RunUntil([&] { return !Reeling(popup); }, 5.0));
        // Compares addresses, so a closed window replaced by a new one of the same type would
        // fail.
        EXPECT_EQ(Open<ZBLTriviaPursuitPopup>(), &popup) << "the redraw left its window";
        const std::vector<std::string> second = Shown(popup);
        // Selected() is read afresh: the redraw must have changed the handler's progress as well
        // as the labels.
        EXPECT_EQ(second, Selected());
        EXPECT_NE(second, first) << "the redraw drew the same three";
        ASSERT_TRUE(Shot("05-pursuit-redrawn"));
        ASSERT_TRUE(TapButton(popup.continueButton));
        ASSERT_TRUE(RunUntil([] { return Open<ZBLTriviaPursuitPopup>() == nullptr; }, 5.0));
    }
};

// One boot carries the whole road, and later steps rest on earlier ones: the redraw decides which
// categories the offer may carry, and the quiz played in one of them feeds both the star ladder
// and the pursuit row. Steps that others build on use ASSERT, plain results use EXPECT.
TEST_F(LadderAndPursuitRoad, PaysAChampionshipTierAndSteersAPursuitCategory) {
    PreparedPlayer start;
    start.level = kStartLevel;
    start.gems = kStartGems;
    start.device = "an-e2e-ladder-and-pursuit";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    // A record of this event from an earlier run, its window not shown yet.
    engine::PlayerPrefs::SetString(StarChampionshipEventProgress::kPrefKey,
                                   engine::Dump(Json{{"timestamp", kTimestamp},
                                                     {"last_prog_timestamp", 0},
                                                     {"stars", kStartStars},
                                                     {"rewarded", false},
                                                     {"isEventShown", false},
                                                     {"eventID", "106"},
                                                     {"paidTier", 0}}));
    // A player who has bought hints before: no hint reminder over the quiz.
    engine::PlayerPrefs::SetInt(ZBLHintReminderController::kPurchasedHintKey, 1);
    // Both preferences have to be stored before Boot, since the app is to find them when it
    // starts.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // "req" is a total of event stars, not a step from the tier before. From 1990 the quiz reaches
    // tier one at 10 stars and would need 4010 to reach tier two at 6000, so just one tier is
    // expected to pay.
    const Json ladder = Json::array({Json{{"rew", 10}, {"req", 2000}}, Json{{"rew", 30}, {"req", 6000}},
                                     Json{{"rew", 50}, {"req", 13000}}, Json{{"rew", 75}, {"req", 25000}}});
    // The times are offsets in seconds: a start of -60 means both events are already running at
    // boot, and an end of 7200 keeps them running throughout the road. This must also come before
    // Boot.
    ASSERT_TRUE(ScheduleEvents(Json{
        {"events",
         {{{"id", 106}, {"type", "StarChampionship"}, {"name", "Star Championship"}, {"timestamp", kTimestamp},
           {"start", -60}, {"end", 7200}, {"expire", 9000}, {"data", {{"economy", ladder}}}},
          {{"id", 107}, {"type", "TriviaPursuit"}, {"name", "Trivia Pursuit"}, {"timestamp", kTimestamp},
           {"start", -60}, {"end", 7200}, {"expire", 9000},
           // No gap between steered offers: a redraw after an offer that
           // happened to carry a pursuit category still steers the next one.
           {"data", {{"economy", {{"req", 1}, {"rew", 45}, {"reroll", kReroll}, {"min", 0}, {"max", 0}}}}}}}}}));
    ASSERT_TRUE(Boot());
    // Later lines and Selected() dereference both instances, so nothing goes on until both exist.
    ASSERT_TRUE(RunUntil(
        [] { return ZBLStarChampionshipEventHandler::Instance && ZBLTriviaPursuitEventHandler::Instance; }, 20.0))
        << "the schedule's two events never got their handlers";
    // Shows that the stored record was taken up and the event did not begin again from zero.
    ASSERT_EQ(ZBLStarChampionshipEventHandler::Instance->eventProgress.Stars, kStartStars);
    ASSERT_EQ(App::Player()->gems, kStartGems);
    // The player's own star total, separate from the event's 1990. The difference at the end is
    // what this run earned.
    const int starsBefore = App::Player()->stars();
    ASSERT_TRUE(CloseNewMissionPopup());
    // The mission drawn for the player may be finished on this road and pay its gems.
    engine::Ref<ZBLMissionsManager> missions(ZBLMissionsManager::Instance());
    // The index is the marker for a finished mission: if it has moved later, the mission was
    // completed. -1 stands for no manager.
    const int missionBefore = missions ? missions->missionIndex : -1;
    // Read now, because once the index moves CurrentMission() no longer has to be this one. It is
    // 0 when there is no mission or its reward is not gems.
    const int missionGems =
        missions && missions->CurrentMission() && missions->IsGemReward() ? missions->CurrentMission()->gemReward : 0;
    // A lambda, so that the mission index is looked at when the balance is checked and not here.
    // The result is 30 - 25 + 10 = 15, plus the mission's gems if it was finished by then.
    const auto paidGems = [&] {
        return kStartGems - kReroll + kTierOneGems +
               (missions && missions->missionIndex != missionBefore ? missionGems : 0);
    };

    // ---- the game scene explains both events ----
    ButtonPlayGame* play = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 10.0))
        << "no play button; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("01-lobby"));
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    bool sawChampionship = false, sawPursuit = false;
    // The windows may come in either order. Each pass handles one and sets its flag, so the loop
    // ends after two passes or at a failed assertion.
    while (!sawChampionship || !sawPursuit) {
        ZBLStarChampionshipEventPopup* ladderWindow = nullptr;
        ZBLTriviaPursuitPopup* pursuitWindow = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] {
                // A window already dealt with is reported as null, so it cannot satisfy the wait a
                // second time.
                ladderWindow = sawChampionship ? nullptr : Open<ZBLStarChampionshipEventPopup>();
                pursuitWindow = sawPursuit ? nullptr : Open<ZBLTriviaPursuitPopup>();
                return ladderWindow || pursuitWindow;
            },
            20.0))
            << "the game scene did not show " << (sawChampionship ? "the pursuit" : "the championship")
            << " window; labels: " << VisibleLabels();
        // If both windows are open at once the championship is taken first, and the pursuit is
        // picked up in the next pass.
        if (ladderWindow) {
            sawChampionship = true;
            ASSERT_NO_FATAL_FAILURE(ChampionshipProgress(*ladderWindow));
        } else {
            sawPursuit = true;
            ASSERT_NO_FATAL_FAILURE(PursuitWindow(*pursuitWindow));
        }
    }
    // Taken after the redraw, so these are the categories that the offer has to draw from.
    const std::vector<std::string> pursuit = Selected();

    // ---- the offer carries a pursuit category with the event's icon ----
    ZBLCategorySelection* selection = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (selection = Open<ZBLCategorySelection>()) != nullptr; }, 10.0))
        << "no category selection; labels: " << VisibleLabels();
    // Finds the offered category that is tied to the pursuit handler itself, by comparing pointers
    // instead of names or types.
    std::string marked;
    for (const auto& info : selection->currentCategories)
        for (KVEventHandler* e : info.associatedEvents)
            if (e == ZBLTriviaPursuitEventHandler::Instance) marked = info.categoryName;
    ASSERT_FALSE(marked.empty()) << "the offer carries no pursuit category";
    EXPECT_NE(std::find(pursuit.begin(), pursuit.end(), marked), pursuit.end())
        << marked << " is not one of the redrawn categories";
    ZBLCategoryButton* markedButton = nullptr;
    // The button is matched by its label in upper case, as label and category name may differ in
    // case. Each pointer is tested before it is used, and the icon must be both active and have a
    // sprite to count.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const auto& button : selection->catButtons)
                if (button && button->gameObject().activeInHierarchy() && button->categoryName &&
                    Upper(button->categoryName->text()) == Upper(marked) && button->eventIcon &&
                    button->eventIcon->gameObject().activeInHierarchy() && button->eventIcon->sprite())
                    markedButton = button.get();
            return markedButton != nullptr;
        },
        10.0))
        << "the pursuit category's button shows no event icon";
    ASSERT_TRUE(Shot("06-selection"));
    ASSERT_TRUE(TapLabelled(marked));

    // ---- the quiz, won by taps ----
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLQuestionComplete>() && ButtonLabelled("START QUIZ"); }, 10.0))
        << "no intro; labels: " << VisibleLabels();
    ASSERT_NE(Quiz(), nullptr);
    // The tap on the label must have started the quiz of the marked category, or the 1/3 in the
    // events list would not follow.
    EXPECT_EQ(Quiz()->quizCategory, marked);
    // Taken from the quiz itself, so the loop below does not depend on a fixed length.
    const int questions = Quiz()->quizLength;
    ASSERT_TRUE(Shot("07-intro"));
    ASSERT_TRUE(TapLabelled("START QUIZ"));
    for (int q = 1; q <= questions; ++q) {
        SCOPED_TRACE("question " + std::to_string(q));
        std::string next;
        ASSERT_TRUE(AnswerRightUntilNext(next, 15.0));
        if (q == 1) {
            ASSERT_TRUE(Shot("08-question-answered"));
        }
        // The label found after an answer tells where the quiz stands: every question but the last
        // leads to another one.
        ASSERT_EQ(next, q < questions ? "NEXT QUESTION" : "CONTINUE");
        ASSERT_TRUE(TapLabelled(next));
    }

    // ---- the tier reward after the level complete's reward animation ----
    ZBLLevelCompleteV2* complete = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (complete = Open<ZBLLevelCompleteV2>()) != nullptr; }, 10.0))
        << "no level complete; labels: " << VisibleLabels();
    // Looked at as soon as the level complete is found, which is what proves that the reward comes
    // later.
    EXPECT_EQ(Open<ZBLStarChampionshipEventPopup>(), nullptr) << "the reward came before the animation";
    ZBLStarChampionshipEventPopup* reward = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // An open window is not enough; the active reward group marks it as the reward and not
            // the progress form.
            reward = Open<ZBLStarChampionshipEventPopup>();
            return reward && reward->rewardGroup && reward->rewardGroup->activeSelf();
        },
        20.0))
        << "no championship reward; labels: " << VisibleLabels();
    EXPECT_EQ(TextOf(reward->rewardAmountText), std::to_string(kTierOneGems));
    EXPECT_EQ(TextOf(reward->buttonText), "COLLECT");
    ASSERT_TRUE(Shot("09-championship-reward"));
    ASSERT_TRUE(TapButton(reward->button));
    // The gems are in the balance directly after the tap, before the flying gems have arrived.
    // Normally 15, more if the mission paid.
    EXPECT_EQ(App::Player()->gems, paidGems());
    RunWithIo(0.4);
    ASSERT_TRUE(Shot("10-gems-flying", false));
    ASSERT_TRUE(RunUntil([] { return Open<ZBLStarChampionshipEventPopup>() == nullptr; }, 10.0));
    // The level complete stayed beneath the reward window, and its buttons are needed for the way
    // home.
    ASSERT_TRUE(WinButtonsReady(*complete));
    ASSERT_TRUE(Shot("11-level-complete"));

    // ---- the events list ----
    ASSERT_TRUE(HomeThroughMenu(*complete));
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_TRUE(RunUntil([&] { return ButtonLabelled("EVENTS") != nullptr; }, 10.0))
        << "no events button; labels: " << VisibleLabels();
    ASSERT_TRUE(TapLabelled("EVENTS"));
    KVEventsListPopup* list = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (list = Open<KVEventsListPopup>()) != nullptr; }, 10.0))
        << "no events list; labels: " << VisibleLabels();
    EventListItemContentTriviaPursuit* row = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The cast gives null for each component of another type, and the test on row keeps
            // the first match.
            list->gameObject().VisitInChildren(false, [&](engine::Component* c) {
                if (!row) row = dynamic_cast<EventListItemContentTriviaPursuit*>(c);
                return row != nullptr;
            });
            return row != nullptr;
        },
        5.0))
        << "the events list has no pursuit row";
    // One of the three categories has reached its goal of one won quiz.
    EXPECT_EQ(TextOf(row->text), "1/3");
    ASSERT_TRUE(Shot("12-events-list"));

    // ---- the results ----
    EXPECT_EQ(App::Player()->gems, paidGems());
    const int runStars = App::Player()->stars() - starsBefore;
    EXPECT_GT(runStars, 0);
    // With no stored record the "{}" default parses to an empty object, so the -1 defaults below
    // make the checks fail instead of throwing.
    const Json stored = engine::ParseJson(engine::PlayerPrefs::GetString(StarChampionshipEventProgress::kPrefKey, "{}"));
    // The event must have counted exactly the stars that the player gained: 1990 plus this run's.
    EXPECT_EQ(stored.value("stars", -1), kStartStars + runStars);
    // One tier paid, and recorded as paid in the stored progress.
    EXPECT_EQ(stored.value("paidTier", -1), 1);
    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
}

}  // namespace
}  // namespace e2e
