// Where the portrait bars start and end for a level's stars: the next
// portrait's share before and after the level, and after an unlock the
// unlocked portrait's price, never below empty.
#include <gtest/gtest.h>

#include <string>

#include "social/competition/ZBLPortraitCollectionProgressbar.h"
#include "tests/social/competition/PortraitFixture.h"

namespace portrait_test {
namespace {

class PortraitBars : public PortraitTest {};

TEST_F(PortraitBars, PlansStartAndEndFromTheLevelsStars) {
    auto asset = Asset({"A", "B"}, false);
    KVPortraitDataController& data = Data(asset);
    OMBPortraitCollectionController& event = Event();
    struct Case {
        const char* what;
        int unlockedBefore;   // portraits of "A" already unlocked
        int collected;        // the event's counter after the level
        int levelStars;
        bool unlockShown;     // the level unlocked one that waits to be seen
        int target;
        float startFill, endFill;
        std::string portrait;
    };
    const Case cases[] = {
        {"300 before, 600 paid, next price 1000", 0, 900, 600, false, 1000, 0.3f, 0.9f, "a0"},
        {"an unlock: price 1000, 150 after it, 600 paid", 1, 150, 600, true, 1000, 0.55f, 1, "a0"},
        {"the counter never shows below empty", 1, 100, 600, false, 2000, 0, 0.05f, "a1"},
        {"an unlock paid by a small level starts near full", 2, 50, 100, true, 2000, 0.975f, 1, "a1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data.progressData["A"].clear();
        for (int i = 0; i < c.unlockedBefore; ++i) data.progressData["A"].push_back("a" + std::to_string(i));
        RunEvent(event, "A", c.collected);
        event.currentProgress()->showUnlockedPortrait = c.unlockShown;
        PortraitCollectionBar::Plan plan;
        ASSERT_TRUE(PortraitCollectionBar::MakePlan(c.levelStars, plan));
        EXPECT_EQ(plan.target, c.target);
        EXPECT_NEAR(plan.startFill, c.startFill, 1e-4);
        EXPECT_NEAR(plan.endFill, c.endFill, 1e-4);
        EXPECT_EQ(plan.portrait, c.portrait);
        EXPECT_EQ(plan.unlocked, c.unlockShown);
    }
    event.currentProgress(std::nullopt);
    PortraitCollectionBar::Plan none;
    EXPECT_FALSE(PortraitCollectionBar::MakePlan(100, none)) << "no event, no plan";
}

}  // namespace
}  // namespace portrait_test
