/*
 * Checks how the selection screen's buttons present a category: the label and countdown texts, the
 * filling and ticking of one button, and how special categories, event icons and the
 * crazy-category badge end up on the right one. The text tests call static functions and need no
 * scene, while the others open a real selection through the controller and read its catButtons.
 * The offer is stored before Open, so known names sit at known indexes. Time is simulated: end
 * times are set relative to DateTimeCheat::UtcNow, and Step and RunFor move that clock on.
 */
#include "core/util/DateTimeCheat.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Image.h"
#include "engine/text/Unicode.h"
#include "engine/ui/RectTransform.h"
#include "events/framework/KVEventHandler.h"
#include "tests/support/RecordingEventHandler.h"
#include "events/framework/GameEventV2.h"
#include "events/trivia/ZBLCrazyCategoriesEventHandler.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "events/trivia/ZBLPromoCategoriesPopup.h"
#include "tests/support/PromoRecords.h"
#include "tests/trivia/selection/SelectionFixture.h"
#include "trivia/quiz/ZBLCategoryDisplay.h"

namespace selection_test {
namespace {

// The s after a decade's digits stays small while the rest is raised: "Songs 1990s" becomes "SONGS
// 1990s", where the first s of the pair changes and the last does not. An empty name stays empty
// here; the NULL label appears when a button is filled.
TEST(CategoryText, ToUpperCategoryKeepsTheDecade) {
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"Movies 90s", "MOVIES 90s"},   {"Music 00s", "MUSIC 00s"},     {"Music R&B", "MUSIC R&B"},
        {"TV 10s", "TV 10s"},           {"World Geography", "WORLD GEOGRAPHY"},
        {"Hits 80s and 80s", "HITS 80s AND 80s"},  // every occurrence of the matched decade
        {"Songs 1990s", "SONGS 1990s"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ZBLCategorySelection::ToUpperCategory(c.name), c.shown) << c.name;
}

// The text has three ranges. Below an hour it gives minutes and seconds, below a day it adds
// hours, and from one day on it drops the seconds, so 2 days 3:04:05 reads "2d 3h 4m". A negative
// difference reads like zero, which is what a passed end time gives.
TEST(CategoryText, DateStringByTheSizeOfTheDifference) {
    using engine::TimeSpan;
    // Three TimeSpan arguments are hours, minutes and seconds, and four start with days, so (1, 0,
    // 0) is an hour and (1, 0, 0, 0) a day. The rows sit on both sides of the hour and day
    // borders.
    const struct {
        TimeSpan left;
        const char* text;
    } cases[] = {
        {TimeSpan::Zero, "0m 0s"},
        {TimeSpan::FromSeconds(-5), "0m 0s"},
        {TimeSpan::FromDays(-2), "0m 0s"},
        {TimeSpan::FromSeconds(59), "0m 59s"},
        {TimeSpan(0, 59, 59), "59m 59s"},
        {TimeSpan(1, 0, 0), "1h 0m 0s"},
        {TimeSpan(23, 2, 5), "23h 2m 5s"},
        {TimeSpan(1, 0, 0, 0), "1d 0h 0m"},
        {TimeSpan(2, 3, 4, 5), "2d 3h 4m"},
    };
    for (const auto& c : cases) EXPECT_EQ(ZBLCategoryButton::GetDateString(c.left), c.text) << c.text;
}

class CategoryButtonTest : public SelectionTest {
protected:
    void SetUp() override {
        SelectionTest::SetUp();
        // Set before Open, so the three names are valid in a stored offer whatever level unlocks
        // them.
        Econ().unlockAllCategories = true;
        Save().setCurrentAvailableCategories({"Animals", "Disney", "Football"});
        // Open throws if no window appears, so a test body does not run with a null selection.
        selection = &Open();
        Step(2);
    }
    ZBLCategoryButton& Button(int i) { return *selection->catButtons[i]; }
    ZBLCategorySelection* selection = nullptr;
};

// Fills the same button twice, first with everything and then with nearly nothing, so the second
// half also proves that parts shown by the first fill are hidden again.
TEST_F(CategoryButtonTest, SetCategoryButtonFillsTheButton) {
    ZBLCategoryButton& b = Button(0);
    auto star = engine::render::SpriteCache::Default().Get("shape/star");
    auto heart = engine::render::SpriteCache::Default().Get("shape/heart");
    b.SetCategoryButton(star, "Music 90s FTUX", 4, heart, false, engine::DateTime(), true);
    EXPECT_EQ(b.myCat, "Music 90s FTUX");
    // myCat keeps the name as given, and the marker is cut from the label alone. The space before
    // it stays, hence the trailing space.
    EXPECT_EQ(b.categoryName->text(), "MUSIC 90s ");
    EXPECT_EQ(b.categoryImage->sprite(), star);
    EXPECT_TRUE(b.categoryRankNotification->activeSelf());
    EXPECT_EQ(b.categoryRank->text(), "4");
    EXPECT_TRUE(b.eventIcon->gameObject().activeSelf());
    EXPECT_EQ(b.eventIcon->sprite(), heart);
    EXPECT_TRUE(b.promoCategoryHighlight->activeSelf());
    // The countdown switch was passed as false, so the default end time is not shown.
    EXPECT_FALSE(b.timeRemaining->gameObject().activeSelf());

    // No picture keeps the icon; no name reads NULL; no event hides its icon.
    b.SetCategoryButton(nullptr, "", 0, nullptr, false, engine::DateTime(), false);
    EXPECT_EQ(b.categoryImage->sprite(), star);
    EXPECT_EQ(b.categoryName->text(), "NULL");
    // Rank 0 counts as no rank and hides the badge.
    EXPECT_FALSE(b.categoryRankNotification->activeSelf());
    EXPECT_FALSE(b.eventIcon->gameObject().activeSelf());
    EXPECT_FALSE(b.promoCategoryHighlight->activeSelf());

    // The marker is cut wherever it stands in the name, and a name set this way is not
    // upper-cased, unlike the one from SetCategoryButton.
    b.SetCategoryName("Pop FTUXMusic");
    EXPECT_EQ(b.categoryName->text(), "Pop Music");
}

TEST_F(CategoryButtonTest, CountdownRefreshesAndEndsTheTaps) {
    ZBLCategoryButton& b = Button(1);
    // The extra half second keeps the checks away from a whole-second border. After 30.2 s, 60.3 s
    // are left, which reads "1m 0s" even if the last refresh was some frames ago. Another 61 s go
    // past the end.
    b.SetCategoryButton(nullptr, "Disney", 0, nullptr, true, DateTimeCheat::UtcNow().AddSeconds(90.5), false);
    EXPECT_TRUE(b.timeRemaining->gameObject().activeSelf());
    EXPECT_EQ(b.timeRemaining->text(), "1m 30s") << "shown at once";
    EXPECT_TRUE(b.MyButton()->interactable());
    RunFor(30.2);
    EXPECT_EQ(b.timeRemaining->text(), "1m 0s");
    RunFor(61);
    EXPECT_EQ(b.timeRemaining->text(), "0m 0s");
    EXPECT_FALSE(b.MyButton()->interactable());
    // A spinning button is left alone.
    b.SetCategoryButton(nullptr, "Disney", 0, nullptr, true, DateTimeCheat::UtcNow().AddSeconds(600), false);
    b.animating = true;
    // Writing endTime directly skips the immediate refresh of SetCategoryButton. If the periodic
    // refresh ran on a spinning button, the text would fall from "10m 0s" to "0m 0s" within the
    // second.
    b.endTime = DateTimeCheat::UtcNow().AddSeconds(-1);
    RunFor(1);
    EXPECT_EQ(b.timeRemaining->text(), "10m 0s");
}

TEST_F(CategoryButtonTest, PastEndTimeReadsZeroAndTakesNoTap) {
    ZBLCategoryButton& b = Button(2);
    b.SetCategoryButton(nullptr, "Football", 0, nullptr, true, DateTimeCheat::UtcNow().AddSeconds(-30), false);
    // No step is made before these checks: filling the button must already apply the expired
    // state, without waiting for the periodic refresh.
    EXPECT_EQ(b.timeRemaining->text(), "0m 0s");
    EXPECT_FALSE(b.MyButton()->interactable());
    b.MyButton()->Press();
    // A choice that went through would have created currentGame.
    EXPECT_FALSE(controller->currentGame) << "nothing played";
}

TEST_F(CategoryButtonTest, CountdownRefreshesEveryTenFrames) {
    ZBLCategoryButton& b = Button(0);
    b.SetCategoryButton(nullptr, "Animals", 0, nullptr, true, DateTimeCheat::UtcNow().AddSeconds(100), false);
    // Starting the counter at 0 makes the timing exact: after kRefreshFrames steps the label is
    // still untouched, and the next step writes it.
    b.frameSkipper = 0;
    // The blank text serves as a marker, since even an expired countdown writes "0m 0s".
    b.timeRemaining->SetText("");
    Step(ZBLCategoryButton::kRefreshFrames);
    EXPECT_EQ(b.timeRemaining->text(), "") << "not before the interval";
    Step(1);
    EXPECT_NE(b.timeRemaining->text(), "");
}

// ---- special categories and the crazy-category badge ----

class SpecialCategoryTest : public SelectionTest {
protected:
    void SetUp() override {
        SelectionTest::SetUp();
        Econ().unlockAllCategories = true;
        // The handler is created before the selection opens and gets one frame, so promos can be
        // added to it and the buttons can find them.
        promos = &engine::GameObject::Create("ZBLPromoCategoriesHandler")->AddComponent<ZBLPromoCategoriesHandler>();
        Step(1);
    }
    ZBLPromoCategoriesHandler* promos = nullptr;
};

TEST_F(SpecialCategoryTest, ActiveSpecialCategoryShowsItsTimeAndGoesToItsHandler) {
    auto disney = hbtest::AddPromo(*promos, "Disney");
    // The spare 30 seconds absorb the frames spent on opening. With exactly 1 day 2 hours, the
    // first frame would already turn the text into "1d 1h 59m".
    disney->timeEnd = DateTimeCheat::UtcNow().AddDays(1).AddHours(2).AddSeconds(30);
    Save().setCurrentAvailableCategories({"Animals", "Disney", "Football"});
    ZBLCategorySelection& s = Open();
    Step(2);
    ZBLCategoryButton& b = *s.catButtons[1];
    EXPECT_TRUE(b.showPromoEndTime);
    EXPECT_EQ(b.timeRemaining->text(), "1d 2h 0m");
    EXPECT_FALSE(s.catButtons[0]->showPromoEndTime);
    engine::Ref<ZBLCategorySelection> ref(&s);
    b.MyButton()->Press();
    // The handler opens the promo's window (queued behind the closing choice),
    // set up to continue into its quiz.
    auto popups = engine::Object::FindObjectsOfType<ZBLPromoCategoriesPopup>(true);
    // The search above includes inactive objects, because the popup is still waiting for the
    // selection to leave.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->currentPromo, disney);
    EXPECT_TRUE(popups[0]->paidForEntryAlready);
    EXPECT_TRUE(popups[0]->returnToCategorySelectOnClose);
    EXPECT_TRUE(popups[0]->initNextLevelOnContinue);
    EXPECT_FALSE(controller->currentGame) << "the handler takes the choice";
    // The last played category is not stored either, unlike after a tap on an ordinary category.
    EXPECT_EQ(CPlayerPrefs::GetString("lstCatPlayed"), "");
    Step(30);
    EXPECT_TRUE(!ref || !ref->gameObject().activeInHierarchy());
}

TEST_F(SpecialCategoryTest, CrazyCategoryBadgeSitsOnItsButton) {
    // An empty bonus is rolled over the offer by the controller first.
    const char* bonuses[] = {"football", "Animals", "", "Birds"};
    const std::vector<std::string> offer = {"Animals", "Disney", "Football"};
    for (const char* bonus : bonuses) {
        SCOPED_TRACE(bonus);
        ZBLCrazyCategoriesEventHandler crazy;
        crazy.Init(std::make_shared<GameEventV2>());
        crazy.bonusCategory = bonus;
        Save().setCurrentAvailableCategories(offer);
        ZBLCategorySelection& s = Open();
        Step(3);
        // Worked out after Open, since an empty bonus has been replaced by then. "football"
        // matches index 2 despite its case, "Animals" index 0, and "Birds" nothing, so its badge
        // must be hidden.
        int expected = -1;
        for (int i = 0; i < 3; ++i)
            if (engine::EqualsIgnoreCase(offer[i], crazy.bonusCategory)) expected = i;
        if (std::string(bonus).empty()) {
            EXPECT_NE(expected, -1) << "rolled from the offer";
        }
        engine::GameObject& badge = s.crazyCategoryImage->gameObject();
        if (expected < 0) {
            EXPECT_FALSE(badge.activeSelf());
        } else {
            EXPECT_TRUE(badge.activeSelf());
            // The badge is one shared object that is moved under the matching button, so its
            // parent tells which button carries it.
            EXPECT_EQ(badge.parent(), &s.catButtons[expected]->gameObject());
            EXPECT_EQ(badge.GetComponent<engine::RectTransform>()->anchoredPosition(), engine::Vector2(0, 0));
        }
        engine::Ref<ZBLCategorySelection> ref(&s);
        s.Close();
        // Waits for the window to go before the local handler is destroyed and the next case looks
        // for a window of the same type.
        for (int i = 0; i < 60 && ref && ref->gameObject().activeInHierarchy(); ++i) Step(1);
    }
}

TEST_F(SpecialCategoryTest, FirstEventOfACategoryShowsItsIcon) {
    hbtest::RecordingEventHandler event, second;
    event.displayName = "Trivia Pursuit";
    second.displayName = "Star Championship";
    auto heart = engine::render::SpriteCache::Default().Get("shape/heart");
    // Icons are found by the event's displayName. The second event gets none, so a category that
    // has just that event shows no icon.
    ZBLUtils::Instance()->eventIconData["Trivia Pursuit"] = heart;
    Save().setCurrentAvailableCategories({"Animals", "Disney", "Football"});
    ZBLCategorySelection& s = Open();
    ZBLCategorySelectionInfo tagged("Animals");
    tagged.associatedEvents = {&event, &second};
    ZBLCategorySelectionInfo other("Disney");
    other.associatedEvents = {&second};
    // A stored offer holds plain names, so entries with events are handed to the open window
    // through Init.
    s.Init({tagged, other, ZBLCategorySelectionInfo("Football")}, false, true);
    Step(2);
    EXPECT_TRUE(s.catButtons[0]->eventIcon->gameObject().activeSelf());
    EXPECT_EQ(s.catButtons[0]->eventIcon->sprite(), heart);
    EXPECT_FALSE(s.catButtons[1]->eventIcon->gameObject().activeSelf()) << "its first event has no icon";
    EXPECT_FALSE(s.catButtons[2]->eventIcon->gameObject().activeSelf());
}

TEST_F(SelectionTest, CategoryDisplayShowsNameIconAndDetails) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Display");
    auto& display = go->AddComponent<ZBLCategoryDisplay>();
    auto* image = engine::GameObject::Create<engine::RectTransform>("Icon", go);
    display.categoryImage = &image->AddComponent<engine::Image>();
    auto label = [&](const char* name) {
        return &engine::GameObject::Create<engine::RectTransform>(name, go)->AddComponent<engine::Text>();
    };
    display.crownText = label("Crowns");
    display.completedText = label("Completed");
    auto star = engine::render::SpriteCache::Default().Get("shape/star");

    // The name label is optional: it is still null here, and the icon must be set all the same.
    display.DisplayCategory("Birds", star, false);  // no name label: only the icon
    EXPECT_EQ(display.categoryImage->sprite(), star);
    EXPECT_EQ(display.categoryImage->color(), engine::Color::white());
    display.categoryNameText = label("Name");
    display.DisplayCategory("Birds", star, true);
    EXPECT_EQ(display.categoryNameText->text(), "Birds");
    // The last argument picks the tint: false gives white, true half grey.
    EXPECT_EQ(display.categoryImage->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
    display.DisplayCategoryDetails(7, 42);
    EXPECT_EQ(display.crownText->text(), "7");
    EXPECT_EQ(display.completedText->text(), "42%");
}

}  // namespace
}  // namespace selection_test
