// The three-category event's window: the reels' timing on the game clock, a
// reel asked of an inactive slot, button actions that never stack, and the
// collect that flies the gems and reels to the new categories.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/UIEvent.h"
#include "events/trivia/ZBLTriviaPursuitEventHandler.h"
#include "events/trivia/ZBLTriviaPursuitPopup.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "tests/events/trivia/TriviaEventsFixture.h"
#include "trivia/progression/ZBLUtils.h"

namespace trivia_events_test {
namespace {

// Runs a real handler and its window on the game clock, with the event's state set by hand so that
// each test knows what should be on show. A test opens the window through the handler, or lets a
// finished category open it, then steps frames and reads labels, buttons and gems. The helpers
// below need the player and the ZBLUtils object that SetUp puts in place, so SetUp has to run in
// its written order.
class TriviaPursuitWindow : public TriviaEventsTest {
protected:
    void SetUp() override {
        TriviaEventsTest::SetUp();
        // Cleared here and again in TearDown, so an economy set by one test does not reach the
        // next.
        Econ().TriviaPursuitEventEcon.reset();
        Load(10);
        // The icons of categories and events.
        engine::GameObject::Create("ZBLUtils")->AddComponent<ZBLUtils>();
        handler = std::make_shared<ZBLTriviaPursuitEventHandler>();
        handler->Init(Record("TriviaPursuit", 107, "{}"));
        // Three categories are put in directly, so the window's three slots have known content
        // without a draw.
        handler->eventProgress.SelectedCategories = {TriviaPursuitCategory("Animals"), TriviaPursuitCategory("Food"),
                                                     TriviaPursuitCategory("Birds")};
        handler->eventProgress.IsEventShown = true;
    }
    void TearDown() override {
        // The handler goes first, while what the base fixture set up still stands.
        handler.reset();
        Econ().TriviaPursuitEventEcon.reset();
        TriviaEventsTest::TearDown();
    }
    // The event view, settled.
    ZBLTriviaPursuitPopup* Open() {
        // Returns null when no window came up, without failing the test, so callers assert on the
        // result before using it.
        handler->ShowTriviaPursuitPopup(false, false);
        ZBLTriviaPursuitPopup* popup = Shown<ZBLTriviaPursuitPopup>();
        if (popup) Step(2);
        return popup;
    }
    // The names are numbered from 1 and all differ, so a step from one to another shows as a
    // change of text. None of them equals a final name used by the tests.
    static std::vector<std::string> Names(int n) {
        std::vector<std::string> out;
        for (int i = 1; i <= n; ++i) out.push_back("Name " + std::to_string(i));
        return out;
    }
    // One change of a slot's label, with the game time at which it was noticed.
    struct Seen {
        double at;
        std::string name;
    };
    // Frames until the slot settles on `final`, noting each name it shows.
    std::vector<Seen> Watch(ZBLTriviaPursuitCategoryDisplay& slot, const std::string& final, double seconds = 4.0) {
        std::vector<Seen> seen;
        // The text already showing is the starting point and is not recorded. The first entry is
        // therefore the first change after the call to Watch, not the start of the reel.
        std::string last = TextOf(slot.categoryNameText);
        RunUntil(
            [&] {
                // The condition also does the recording: it samples the label each time RunUntil
                // asks, so the times are as fine as those checks.
                const std::string now = TextOf(slot.categoryNameText);
                if (now != last) seen.push_back({engine::Time::timeAsDouble(), now});
                last = now;
                // The name alone is not enough, as the slot must also have stopped reeling. If the
                // time runs out, the list is returned as it stands, and the caller finds out from
                // its last entry.
                return now == final && !slot.Reeling();
            },
            seconds);
        return seen;
    }
    std::shared_ptr<ZBLTriviaPursuitEventHandler> handler;
};

TEST_F(TriviaPursuitWindow, ReelLengthGrowsWithTheNamesUpToItsCap) {
    // Each name adds 0.2 s until the cap of 1.7 s. Eight names give 1.6 s; nine would give 1.8 s
    // and are cut to 1.7 s.
    struct Case {
        size_t names;
        float seconds;
    } cases[] = {{0, 0.0f}, {1, 0.2f}, {3, 0.6f}, {8, 1.6f}, {9, 1.7f}, {20, 1.7f}};
    for (const Case& c : cases)
        EXPECT_NEAR(ZBLTriviaPursuitCategoryDisplay::ReelDuration(c.names), c.seconds, 1e-6f) << c.names;
}

TEST_F(TriviaPursuitWindow, ThreeNamesReelForSixTenthsAndTwentyForTheCap) {
    ZBLTriviaPursuitPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->categories.size(), 3u);
    // Three names stay under the cap at 0.6 s, while twenty would take 4 s and are held to 1.7 s.
    // Both runs use the same slot, so the second also shows that a settled slot can reel again.
    for (int n : {3, 20}) {
        SCOPED_TRACE(n);
        ZBLTriviaPursuitCategoryDisplay& slot = *popup->categories[0];
        const std::vector<std::string> names = Names(n);
        // The final name differs in each run and is not among the reel's names, so it cannot be
        // mistaken for a passing one or for the last run's result.
        ZBLTriviaPursuitCategoryDisplayInfo final{"Settled " + std::to_string(n), nullptr, 0.5f, "1/2"};
        slot.AnimateCategory(names, final);
        const std::vector<Seen> seen = Watch(slot, final.categoryName);
        // Two entries are needed because the code below reads the one before the last; with a
        // single entry that index would wrap around.
        ASSERT_GE(seen.size(), 2u);
        ASSERT_EQ(seen.back().name, final.categoryName) << "the reel did not settle";
        const double duration = ZBLTriviaPursuitCategoryDisplay::ReelDuration(names.size());
        const double first = seen.front().at;
        // The last entry is the settled name, so the one before it is the last name of the reel.
        const double lastReelName = seen[seen.size() - 2].at;
        // Names change every step while the reel's time lasts, none after it.
        EXPECT_LT(lastReelName - first, duration);
        EXPECT_GE(lastReelName - first, duration - 2 * ZBLTriviaPursuitCategoryDisplay::kStep);
        // The settled name waits for the reel's time and then the settling time. The 0.02 s
        // allowed is a little over one frame at sixty frames a second.
        EXPECT_GE(seen.back().at - first, duration + ZBLTriviaPursuitCategoryDisplay::kSettle - 0.02);
        EXPECT_LE(seen.back().at - first, duration + ZBLTriviaPursuitCategoryDisplay::kStep +
                                              ZBLTriviaPursuitCategoryDisplay::kSettle + 0.05);
        // The last entry is left out, since the settled name is not one of the reel's names.
        for (size_t i = 0; i + 1 < seen.size(); ++i)
            EXPECT_NE(std::find(names.begin(), names.end(), seen[i].name), names.end()) << seen[i].name;
        EXPECT_EQ(TextOf(slot.progressText), "1/2");
        EXPECT_FLOAT_EQ(slot.progressBar->fillAmount(), 0.5f);
    }
}

TEST_F(TriviaPursuitWindow, AnInactiveSlotStartsItsReelWhenItComesIn) {
    ZBLTriviaPursuitPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ZBLTriviaPursuitCategoryDisplay& slot = *popup->categories[1];
    const std::string before = TextOf(slot.categoryNameText);
    // The slot is switched off before the request, so the reel has to be kept for later instead of
    // started.
    slot.gameObject().SetActive(false);
    slot.AnimateCategory(Names(3), {"Waited", nullptr, 0, "0/3"});
    EXPECT_TRUE(slot.pendingStart) << "no pending start kept";
    // Ninety frames are 1.5 s, well beyond the 0.6 s that three names take, so a reel running
    // while hidden would have changed the text by now.
    Step(90);
    EXPECT_EQ(TextOf(slot.categoryNameText), before) << "the hidden slot reeled";
    slot.gameObject().SetActive(true);
    // No frame is stepped in between: switching the slot on must itself take up the waiting reel.
    EXPECT_FALSE(slot.pendingStart) << "the pending start was not taken";
    const std::vector<Seen> seen = Watch(slot, "Waited");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().name, "Waited");
    // A jump straight to the final name would leave one entry; three mean that at least two reel
    // names came first.
    EXPECT_GE(seen.size(), 3u) << "it settled without a reel";
}

TEST_F(TriviaPursuitWindow, OpeningTwiceKeepsOneActionPerButton) {
    App::player->gems = 100;
    ZBLTriviaPursuitPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Opened again over itself (as after a redraw), then twice more by hand.
    handler->ShowTriviaPursuitPopup(true, false);
    Step(5);
    ZBLTriviaPursuitPopupGeneralDisplayInfo info;
    handler->GetCommonDisplayInfo(info);
    // The offer and its price are set by hand, so the button can be tapped whatever the handler
    // worked out.
    info.isEligibleToReroll = true;
    info.rerollCost = 25;
    popup->ShowEventPopup(info);
    popup->ShowEventPopup(info);
    // The same window has now been filled several times. A count of one shows that each filling
    // replaces the button's action instead of adding to it.
    EXPECT_EQ(popup->rerollButton->onClick().listenerCount(), 1);
    EXPECT_EQ(popup->continueButton->onClick().listenerCount(), 1);
    EXPECT_EQ(popup->closeButton->onClick().listenerCount(), 1);
    EXPECT_FALSE(popup->collectButton->gameObject().activeSelf());
    EXPECT_TRUE(popup->regularButtonGroup->activeSelf());
    ASSERT_TRUE(TapOn(popup->rerollButton));
    // One action takes 100 down to 75; a second one left on the button could take another 25.
    EXPECT_EQ(App::player->gems, 75) << "one tap paid more than one redraw";
    int closed = 0;
    handler->OnMyPopupWasClosed_action.push_back([&] { ++closed; });
    // Continue is tapped once the first slot is still, so the close is not tried in the middle of
    // its reel.
    ASSERT_TRUE(RunUntil([&] { return !popup->categories[0]->Reeling(); }, 5.0));
    ASSERT_TRUE(TapOn(popup->continueButton));
    ASSERT_TRUE(RunUntil([] { return OpenNow<ZBLTriviaPursuitPopup>() == nullptr; }, 2.0));
    EXPECT_EQ(closed, 1);
}

TEST_F(TriviaPursuitWindow, CollectingFliesTheGemsThenTheSameWindowReelsToNewCategories) {
    // Starting from 10, the 130 expected after the tap means a reward of 120.
    App::player->gems = 10;
    for (auto& c : handler->eventProgress.SelectedCategories) c.Progress = 2;
    handler->eventProgress.SelectedCategories[2].Progress = 2;
    // The quiz is for the third category, which stands at 2 of 3 while the other two are put at 3.
    // Completing it brings the last one to 3, which finishes the set and opens the window in its
    // collect view.
    RunQuiz(3, 10).quizCategory = "Birds";
    handler->eventProgress.SelectedCategories[0].Progress = 3;
    handler->eventProgress.SelectedCategories[1].Progress = 3;
    handler->OnCategoryComplete();
    ZBLTriviaPursuitPopup* popup = Shown<ZBLTriviaPursuitPopup>();
    ASSERT_NE(popup, nullptr);
    Step(2);
    ASSERT_TRUE(popup->collectButton->gameObject().activeSelf());
    ASSERT_TRUE(TapOn(popup->collectButton));
    // The gems are already counted while the animation still plays; the flight is for show and the
    // balance does not wait for it.
    EXPECT_EQ(App::player->gems, 130);
    EXPECT_FALSE(popup->collectButton->IsInteractable());
    EXPECT_TRUE(popup->gemAnimation->IsPlaying()) << "the gems do not fly";
    EXPECT_FALSE(popup->regularButtonGroup->activeSelf()) << "the redraw came before the gems landed";
    Step(12);
    SaveShot("trivia_pursuit_collect");

    // Remembered across frames, because a reel and the regular buttons need not be seen in the
    // same frame.
    bool reeled = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            reeled = reeled || popup->categories[0]->Reeling();
            return popup->regularButtonGroup->activeSelf() && reeled;
        },
        10.0))
        << "the window did not reel to new categories";
    EXPECT_EQ(OpenNow<ZBLTriviaPursuitPopup>(), popup) << "another window came instead of the same one";
    EXPECT_FALSE(popup->collectButton->gameObject().activeSelf());
    ASSERT_EQ(handler->eventProgress.SelectedCategories.size(), 3u);
    Step(20);
    SaveShot("trivia_pursuit_reels");
    // All three slots must be still before their labels are read, as a turning slot shows passing
    // names.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (auto& slot : popup->categories)
                if (slot->Reeling()) return false;
            return true;
        },
        5.0));
    for (size_t i = 0; i < 3; ++i) {
        // The new categories are drawn by the handler, so the labels are compared with its state
        // and not with fixed names.
        EXPECT_EQ(TextOf(popup->categories[i]->categoryNameText),
                  handler->eventProgress.SelectedCategories[i].CategoryName);
        EXPECT_EQ(TextOf(popup->categories[i]->progressText), "0/3");
    }
    EXPECT_TRUE(popup->rerollButton->IsInteractable());
    // The balance is unchanged since the tap: the move to new categories neither costs gems nor
    // pays the reward again.
    EXPECT_EQ(App::player->gems, 130);
    SaveShot("trivia_pursuit_after_collect");
}

}  // namespace
}  // namespace trivia_events_test
