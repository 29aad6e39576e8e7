// The trivia events' row contents: each loads its own template from the rows'
// folder and fills it from its handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/app/PrefabsFromFolder.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Slider.h"
#include "events/framework/EventListItem.h"
#include "events/trivia/TriviaEventListContents.h"
#include "events/trivia/TriviaMastersEventHandler.h"
#include "events/trivia/ZBLBigQuizEvent.h"
#include "events/trivia/ZBLCrazyCategoriesEventHandler.h"
#include "events/trivia/ZBLYouBetchaEventHandler.h"
#include "tests/events/trivia/TriviaEventsFixture.h"

namespace trivia_events_test {
namespace {

// Loads event-row templates into empty holders on the lobby canvas and reads back their captions,
// bars and icons. Loader makes a holder on a card of its own; a handler's
// LoadEventListItemContent, or a direct load by type, puts the template into it; Made then finds
// the content component below the holder. The row counter places the cards one under the other.
// The token event's economy is shared through Econ(), so it is cleared around each test.
class TriviaEventRows : public TriviaEventsTest {
protected:
    void SetUp() override {
        TriviaEventsTest::SetUp();
        Load(8);
        // The economy hangs on Econ() rather than on the handler; one left by another test could
        // change the 15 in the token row's "3/15".
        Econ().TriviaMastersEventEcon.reset();
    }
    void TearDown() override {
        Econ().TriviaMastersEventEcon.reset();
        TriviaEventsTest::TearDown();
    }
    // A row-content holder as the events list gives each row.
    PrefabsFromFolder& Loader() {
        // Each on its own light card down the screen, so the shot shows them all.
        auto* card = engine::GameObject::Create<engine::RectTransform>("Row" + std::to_string(rows_), canvas);
        // Anchored at the top centre, with y falling by 150 a row: row 0 sits at -140, row 1 at
        // -290, which leaves 20 between cards 130 high.
        WidgetStyle::Place(*card, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -140.0f - 150.0f * rows_}, {600, 130});
        WidgetStyle::ShapeImage(*card, "shape/rounded_panel/24", engine::Color::white());
        ++rows_;
        auto* go = engine::GameObject::Create<engine::RectTransform>("Content", card);
        WidgetStyle::Place(*go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {540, 100});
        auto& loader = go->AddComponent<PrefabsFromFolder>();
        loader.folder = EventListItem::kContentsFolder;
        loader.instantiateAllOnAwake = false;
        loader.disableByDefault = false;
        return loader;
    }
    // Returns the first component of type T below the holder, or null when there is none, which
    // the tests report as a missing row.
    template <class T>
    static T* Made(PrefabsFromFolder& loader) {
        T* found = nullptr;
        loader.gameObject().VisitInChildren(true, [&](engine::Component* c) {
            // The guard keeps the first match even if the walk goes on after the callback has
            // returned true.
            if (!found) found = dynamic_cast<T*>(c);
            return found != nullptr;
        });
        return found;
    }
    int rows_ = 0;
};

TEST_F(TriviaEventRows, EachRowLoadsItsTemplateAndIsFilled) {
    auto bet = std::make_shared<ZBLYouBetchaEventHandler>();
    // The caption shows one plus the multiplier: 0.2 gives "1.2x".
    bet->Init(Record("YouBetcha", 108, R"({"economy":{"bet":100,"mult":0.2}})"));
    PrefabsFromFolder& betRow = Loader();
    bet->LoadEventListItemContent(betRow);
    auto* betContent = Made<EventListItemContentYouBetcha>(betRow);
    ASSERT_NE(betContent, nullptr) << "no bet row";
    EXPECT_EQ(betContent->gameObject().name(), "EventListItemContentYouBetcha");
    EXPECT_EQ(TextOf(betContent->text), "Make a bet and earn\n1.2x MORE COINS\nif you're right!");

    auto tokens = std::make_shared<TriviaMastersEventHandler>();
    tokens->Init(Record("TriviaMasters", 103, "{}"));
    // Set after Init, because Init is where the handler takes up stored progress and could replace
    // the 3.
    tokens->eventProgress.Tokens = 3;
    PrefabsFromFolder& tokenRow = Loader();
    tokens->LoadEventListItemContent(tokenRow);
    auto* tokenContent = Made<EventListItemContentTriviaMasters>(tokenRow);
    ASSERT_NE(tokenContent, nullptr) << "no token row";
    EXPECT_EQ(TextOf(tokenContent->text), "3/15");
    EXPECT_FLOAT_EQ(tokenContent->slider->value(), 0.2f);

    ZBLCrazyCategoriesEventHandler crazy;
    PrefabsFromFolder& crazyRow = Loader();
    // Loaded by type and set up by hand from a handler that had no Init, so the caption shows the
    // default multiplier of 2.
    auto* crazyContent = crazyRow.LoadStrictlyTypeNamedPrefab<EventListItemContentCrazyCategories>();
    ASSERT_NE(crazyContent, nullptr);
    crazyContent->Setup(&crazy);
    EXPECT_EQ(TextOf(crazyContent->text), "Complete Crazy Category levels to earn 2x more Stars");

    PrefabsFromFolder& specialRow = Loader();
    auto* special = specialRow.LoadStrictlyTypeNamedPrefab<EventListItemContentSpecialCategories>();
    ASSERT_NE(special, nullptr);
    special->Init("Dinosaurs");
    EXPECT_EQ(TextOf(special->text), "Complete levels in\nthe Dinosaurs category\nto earn big rewards!");
    EXPECT_FLOAT_EQ(special->slider->value(), 0.0f);
    special->Init("Animals");
    EXPECT_TRUE(special->specialCatImage->sprite()) << "the category icon was not shown";

    // The unary plus turns each captureless lambda into a plain function pointer; two lambdas have
    // two different types, and the braced list needs one.
    for (auto load : {+[](PrefabsFromFolder& l) -> engine::Component* {
                          return l.LoadStrictlyTypeNamedPrefab<EventListItemContentBigQuiz>();
                      },
                      +[](PrefabsFromFolder& l) -> engine::Component* {
                          return l.LoadStrictlyTypeNamedPrefab<EventListItemContentTriviaPursuit>();
                      }}) {
        PrefabsFromFolder& row = Loader();
        // Both rows are driven through their common base; the cast gives null for a failed load as
        // well as for a wrong type, so one check covers both.
        auto* content = dynamic_cast<EventListItemContentProgressbar*>(load(row));
        ASSERT_NE(content, nullptr);
        ASSERT_TRUE(content->slider && content->text) << "a progress row without its bar or caption";
        content->SetupSlider("2/5", 0.4f);
        EXPECT_EQ(TextOf(content->text), "2/5");
    }
    SaveShot("trivia_event_rows");
    bet.reset();
    tokens.reset();
}

TEST_F(TriviaEventRows, LevelGoalAndBonusHandlersFillTheirRows) {
    // A stored record could carry a start level from an earlier run, and the captions below count
    // from level 8.
    CPlayerPrefs::DeleteKey(ZBLBigQuizEvent::kRecordKey);
    auto goal = std::make_shared<ZBLBigQuizEvent>();
    goal->Init(Record("BigQuiz", 104, R"({"economy":{"lvls":10}})"));
    struct Case {
        int level;
        const char* caption;
        // The raw ratio, not capped: level 25 is 17 levels past 8, so 17/10 = 1.7, while the
        // caption stops at 10/10.
        float fill;
    } cases[] = {{8, "0/10", 0.0f}, {11, "3/10", 0.3f}, {25, "10/10", 1.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Raised after Init, which has fixed level 8 as the start: 11 - 8 = 3 gives "3/10".
        App::player->SetLevel(c.level);
        PrefabsFromFolder& row = Loader();
        goal->LoadEventListItemContent(row);
        auto* content = Made<EventListItemContentBigQuiz>(row);
        ASSERT_NE(content, nullptr) << "no level-goal row";
        EXPECT_EQ(content->handler, goal.get());
        EXPECT_EQ(TextOf(content->text), c.caption);
        // The slider clamps what it is given to its range.
        EXPECT_FLOAT_EQ(content->slider->value(), std::min(c.fill, 1.0f));
    }
    auto bonus = std::make_shared<ZBLCrazyCategoriesEventHandler>();
    bonus->Init(Record("CrazyCategories", 105, "{}"));
    // Set by hand to a value other than the default 2, so a caption with a fixed number would
    // fail.
    bonus->multiplier = 3;
    PrefabsFromFolder& row = Loader();
    bonus->LoadEventListItemContent(row);
    auto* content = Made<EventListItemContentCrazyCategories>(row);
    ASSERT_NE(content, nullptr) << "no bonus-category row";
    EXPECT_EQ(TextOf(content->text), "Complete Crazy Category levels to earn 3x more Stars");
    SaveShot("level_goal_and_bonus_rows");
}

TEST_F(TriviaEventRows, ChampionshipBarShowsDoneUpToItsTier) {
    PrefabsFromFolder& row = Loader();
    auto* content = row.LoadStrictlyTypeNamedPrefab<EventListItemContentStarChampionship>();
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(content->progressBar);
    ZBLStarChampionshipProgressBar& bar = *content->progressBar;
    ASSERT_EQ(bar.giftIcons->transform().childCount(), 4);
    ASSERT_EQ(bar.doneIcons->transform().childCount(), 4);
    auto shown = [](const engine::Ref<engine::GameObject>& group) {
        std::string marks;
        for (int i = 0; i < 4; ++i) marks += group->transform().GetChild(i)->gameObject().activeSelf() ? '1' : '0';
        return marks;
    };
    struct Case {
        // Index of the last tier reached, -1 for none. Icons up to and including it change from
        // gift to done, so tier 1 gives gifts 0011 and done 1100.
        int tier;
        const char* gifts;
        const char* done;
    } cases[] = {{-1, "1111", "0000"}, {0, "0111", "1000"}, {1, "0011", "1100"}, {3, "0000", "1111"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        content->UpdateProgressBar({0.45f, c.tier});
        EXPECT_FLOAT_EQ(bar.fill->fillAmount(), 0.45f);
        EXPECT_EQ(shown(bar.giftIcons), c.gifts);
        EXPECT_EQ(shown(bar.doneIcons), c.done);
    }
    // The loop ends with four done marks; going back to tier 1 puts both kinds of icon in the
    // shot.
    content->UpdateProgressBar({0.45f, 1});
    SaveShot("star_championship_row");
}

}  // namespace
}  // namespace trivia_events_test
