/*
 * Drives the category selection window in engine time and checks the name spin that a new offer
 * plays before its buttons take taps. One fixture controls how many sub-category names the parser
 * offers and opens a fresh offer by emptying the saved one first. The tests then step frame by
 * frame, sampling labels, button states and played sounds until the buttons become tappable. A
 * second fixture builds on the first to save frames and count pixels near given colours, so a shot
 * has to be taken before any colour check.
 */
#include <cmath>
#include <set>

#include "core/util/DateTimeCheat.h"
#include "engine/render/Image.h"
#include "tests/trivia/selection/SelectionFixture.h"

namespace selection_test {
namespace {

class SpinTest : public SelectionTest {
protected:
    void SetUp() override {
        SelectionTest::SetUp();
        // Gives each test the same last-played category. Pressing a category button overwrites
        // this value, so a test that goes on after a press has to put it back.
        CPlayerPrefs::SetString("lstCatPlayed", "Food");
    }
    // Each of the three primary categories offers `n` names (the first ones
    // real sub-categories, then made-up ones) until the level changes.
    void SpinLists(size_t n) {
        // A failed ASSERT only returns from this helper, and the calling test goes on with the
        // lists it already had.
        auto available = parser->getAvailableSubCategories();
        ASSERT_TRUE(available);
        for (size_t p = 0; p < 3; ++p) {
            const std::string& primary = parser->categoryNames()[p];
            std::vector<std::string> names;
            for (auto& [key, list] : *available)
                if (key == primary) names = list;
            // Cuts a longer list to n, then fills a shorter one with its position as suffix: two
            // real names and n = 4 add "Extra 2" and "Extra 3", so the added names differ from one
            // another.
            names.resize(std::min(names.size(), n));
            for (size_t k = names.size(); k < n; ++k) names.push_back(primary + " Extra " + std::to_string(k));
            bool found = false;
            for (auto& [key, list] : *available)
                if (key == primary) {
                    list = names;
                    found = true;
                }
            // A primary category without an entry gets a new one, so all three end up with exactly
            // n names.
            if (!found) available->emplace_back(primary, names);
        }
    }
    // Opens a new offer and steps until the window is active.
    ZBLCategorySelection& OpenNewOffer() {
        // The emptied saved offer is what makes Init produce a new one. It has to be cleared
        // before the call.
        Save().setCurrentAvailableCategories({});
        controller->Init(std::nullopt, false, false);
        ZBLCategorySelection* s = Selection();
        // Throws because ASSERT macros need a void function and this one returns a reference.
        if (!s) throw std::runtime_error("no selection window");
        while (!s->gameObject().activeInHierarchy()) Step(1);
        return *s;
    }
    // Engine time moves with the steps, so measured durations do not depend on how fast the
    // machine runs.
    static double Now() { return engine::Time::timeAsDouble(); }
};

TEST_F(SpinTest, NewOfferSpinsForItsDurationWithButtonsOffUntilTheReveal) {
    struct Case {
        size_t names;
        double duration;
    };
    // Three names stay under the duration cap, at 3 * 0.2 = 0.6 s, and twenty run into it at 1.7
    // s.
    const Case cases[] = {{3, 0.6}, {20, 1.7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        SpinLists(c.names);
        // Cleared before the offer opens, so the tick count below covers this case alone.
        engine::AudioSystem::ClearHistory();
        ZBLCategorySelection& s = OpenNewOffer();
        EXPECT_TRUE(s.animateIn);
        const double start = Now();
        std::set<std::string> shown;
        std::string last;
        int changes = 0;
        // Spin until every category button takes taps again.
        while (!CategoryButtonsTappable(s)) {
            // Bounds the loop. The longest accepted spin is 1.7 + 0.35 = 2.05 s, so 3 s is reached
            // only when the buttons stay off.
            ASSERT_LT(Now() - start, 3.0) << "the spin never ended";
            EXPECT_FALSE(s.rerollButton->interactable());
            EXPECT_FALSE(s.lastCategoryButton->interactable());
            const std::string label = s.catButtons[0]->categoryName->text();
            // The comma keeps both actions under the if. Since last starts empty, the first name
            // shown counts as a change and an empty label before it does not.
            if (label != last) ++changes, last = label;
            if (!label.empty()) shown.insert(label);
            Step(1);
        }
        const double spun = Now() - start;
        EXPECT_GE(spun, c.duration);
        EXPECT_LE(spun, c.duration + 0.35);
        EXPECT_TRUE(s.rerollButton->interactable());
        EXPECT_TRUE(s.lastCategoryButton->interactable());
        if (c.names == 3) EXPECT_EQ(shown.size(), 3u) << "every name came up";
        else EXPECT_LT(shown.size(), 20u) << "the spin stops before every name came up";

        // The settled buttons show the offer.
        for (int i = 0; i < 5; ++i) {
            // Goes on sampling for five steps, so a final name written just as the buttons come on
            // is still counted in changes.
            const std::string label = s.catButtons[0]->categoryName->text();
            if (label != last) ++changes, last = label;
            Step(1);
        }
        const std::vector<std::string> offer = Offered(s);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(s.catButtons[i]->myCat, offer[i]);
        // The button keeps the category as offered in myCat, while its label shows the upper-case
        // form.
        EXPECT_EQ(s.catButtons[0]->categoryName->text(), ZBLCategorySelection::ToUpperCategory(offer[0]));
        // One tick per name shown on the first button (the settled one too),
        // none from the other two.
        const int ticks = Played("RollingCategory");
        // The count of label changes misses a tick that shows the same name again, so one tick
        // more than changes is accepted.
        EXPECT_GE(changes, 4);
        EXPECT_GE(ticks, changes);
        EXPECT_LE(ticks, changes + 1);

        s.catButtons[2]->MyButton()->Press();
        EXPECT_EQ(CPlayerPrefs::GetString("lstCatPlayed"), offer[2]);
        // Closes the window and whatever the queue opens after it, with steps in between for each
        // to go, so the next case starts with an empty queue.
        for (int i = 0; i < 10; ++i) {
            if (JNXWindowQueueController* q = JNXWindowQueueController::Instance())
                q->CloseCurrentWindowForQueue(monolith::kQueueName);
            Step(20);
        }
        // The press stored offer[2], so the starting value is put back for the next case.
        CPlayerPrefs::SetString("lstCatPlayed", "Food");
    }
}

TEST_F(SpinTest, GameSceneStartOpensTheSelectionWithASpinningOffer) {
    engine::SceneManager::RegisterScene("Game", [this](engine::Scene&) { BuildScene(); });
    engine::SceneManager::LoadScene("Game");
    Step(2);
    ZBLCategorySelection* s = Selection();
    ASSERT_NE(s, nullptr) << "the controller opens the selection when the game scene starts";
    RunFor(0.3);
    EXPECT_TRUE(s->gameObject().activeInHierarchy());
    EXPECT_TRUE(s->animateIn);
    EXPECT_FALSE(CategoryButtonsTappable(*s));
    // The buttons already carry the saved offer while the labels are still spinning.
    EXPECT_EQ(Offered(*s), Save().getCurrentAvailableCategories());
    // Brings the total to at least 2.8 s, past the longest spin.
    RunFor(2.5);
    EXPECT_TRUE(CategoryButtonsTappable(*s));
}

// Each name adds 0.2 s: eight give 1.6 s, while nine would give 1.8 s and are held at 1.7 s.
TEST_F(SpinTest, SpinDurationGrowsWithTheNamesUpToItsCap) {
    const struct {
        size_t names;
        float seconds;
    } cases[] = {{0, 0}, {1, 0.2f}, {3, 0.6f}, {8, 1.6f}, {9, 1.7f}, {20, 1.7f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ZBLCategorySelection::SpinDuration(c.names), c.seconds) << c.names;
}

// Renders the window spinning and settled to the test output for review.
class SelectionShotTest : public SpinTest {
protected:
    // Keeps the frame for Near, which reads the latest shot only.
    void Shoot(const std::string& name) { frame = SaveShot("category_selection_" + name); }
    // Pixels near `rgb` in the rows from y0 to y1 (fractions of the height).
    int Near(uint32_t rgb, float y0, float y1) const { return hbtest::PixelsNear(frame, rgb, y0, y1, 20); }
    engine::render::Image frame;
};

TEST_F(SelectionShotTest, SpinningAndSettled) {
    SetLevel(4);
    ZBLCategorySelection& s = OpenNewOffer();
    RunFor(0.3);
    Shoot("spinning");
    // The three dimmed category cards fill the middle of the screen.
    EXPECT_GT(Near(0x3A2A83, 0.25f, 0.68f), 20000);
    RunFor(2.5);
    ASSERT_TRUE(CategoryButtonsTappable(s));
    Shoot("settled");
    // The settled card colour is brighter than the spinning one. The red channel, for example,
    // goes from 0x3A (58) to 0x4A (74).
    EXPECT_GT(Near(0x4A36A8, 0.25f, 0.68f), 20000);
    // The pale next-category panel near the bottom.
    EXPECT_GT(Near(0xF6F1FF, 0.76f, 0.9f), 10000);
}

TEST_F(SelectionShotTest, NewCategoryPanelAndSpecialCategoryTime) {
    SetLevel(10);
    Econ().unlockAllCategories = true;
    CPlayerPrefs::SetString("lstCatPlayed", "Animals");
    // The offer is stored before Init, in contrast to OpenNewOffer, which empties it to get a new
    // one.
    Save().setCurrentAvailableCategories({"Food", "Disney", "Basketball"});
    controller->Init(std::nullopt, false, false);
    ZBLCategorySelection* s = Selection();
    ASSERT_NE(s, nullptr);
    RunFor(0.5);
    // Sets up the second button directly with an end time five hours ahead on the DateTimeCheat
    // clock, so the shot does not depend on a real event running.
    s->catButtons[1]->SetCategoryButton(s->catButtons[1]->categoryImage->sprite(), "Disney", 2, nullptr, true,
                                        DateTimeCheat::UtcNow().AddHours(5), true);
    Shoot("new_category");
    EXPECT_EQ(s->newCategoryText->text(), "MARVEL");
}

TEST_F(SelectionShotTest, NextCategoryWithItsEarlyUnlockEntry) {
    SetLevel(13);
    Econ().unlockAllCategories = true;
    Save().setCurrentAvailableCategories({"World Geography", "Celebrities", "Baseball"});
    // The rank belongs to one of the three offered categories and is set before Init, so it is in
    // place when the window is filled.
    Save().GetSubCatProgress("Baseball").rank = 12;
    controller->Init(std::nullopt, false, false);
    ASSERT_NE(Selection(), nullptr);
    RunFor(0.5);
    Shoot("early_unlock_entry");
    // Checked ahead of the pixels, so a hidden entry fails here and not as a low colour count.
    ASSERT_TRUE(Selection()->earlyUnlockCategoryButton->gameObject().activeInHierarchy());
    // The orange unlock entry on the pale panel.
    EXPECT_GT(Near(0xFF8A3D, 0.8f, 0.92f), 3000);
}

}  // namespace
}  // namespace selection_test
