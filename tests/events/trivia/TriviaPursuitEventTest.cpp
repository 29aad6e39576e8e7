// The three-category event: the economy, quizzes filling the categories and
// the reward, the redraw's rules and its store fallback, the steering of the
// category offer, the language rule, the weighted draw, and the nested stored
// record with a reward reached but not collected.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/ui/Image.h"
#include "events/trivia/ZBLTriviaPursuitEventHandler.h"
#include "events/trivia/ZBLTriviaPursuitPopup.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "core/util/DateTimeCheat.h"
#include "store/screens/KVStoreProxy.h"
#include "tests/events/trivia/TriviaEventsFixture.h"
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"

namespace trivia_events_test {
namespace {

// Hands out the scripted draws in order, then 0.
class ScriptedRandom : public engine::Random {
public:
    explicit ScriptedRandom(std::deque<int> draws) : Random(1), draws_(std::move(draws)) {}

protected:
    int Sample31() override {
        // Calling front on an empty deque is undefined, so a spent script answers 0, the lowest
        // draw.
        if (draws_.empty()) return 0;
        int v = draws_.front();
        draws_.pop_front();
        return v;
    }

private:
    std::deque<int> draws_;
};

// Holds one handler of the three-category event and captures the log during the test. The economy
// on Econ(), the record in PlayerPrefs and the shared random generator outlive a handler. Load
// comes before Start, because Init takes the player's level as the first event level and draws
// three categories; tests that need known names then replace that random draw through Pick.
class TriviaPursuitEvent : public TriviaEventsTest {
protected:
    void SetUp() override {
        TriviaEventsTest::SetUp();
        Econ().TriviaPursuitEventEcon.reset();
    }
    void TearDown() override {
        // Done first, so that nothing torn down after it can draw from a generator that was a
        // local of the test.
        engine::Random::SetShared(nullptr);
        handler.reset();
        Econ().TriviaPursuitEventEcon.reset();
        TriviaEventsTest::TearDown();
    }
    // The stamp names the cycle: Start with the stored one resumes the record and its categories.
    // A further Start replaces the handler, so references from an earlier call must not be used
    // after it.
    ZBLTriviaPursuitEventHandler& Start(const std::string& data = "{}", int serverTimestamp = 1000) {
        // The icons of categories and events.
        if (!ZBLUtils::Instance()) engine::GameObject::Create("ZBLUtils")->AddComponent<ZBLUtils>();
        handler = std::make_shared<ZBLTriviaPursuitEventHandler>();
        handler->Init(Record("TriviaPursuit", 107, data, serverTimestamp));
        return *handler;
    }
    // Three categories of the handler's own choosing.
    void Pick(std::vector<std::string> names) {
        handler->eventProgress.SelectedCategories.clear();
        for (auto& n : names) handler->eventProgress.SelectedCategories.emplace_back(n, 0);
        // Saved at once, so that reading the record back, or another Start with the same stamp,
        // finds these names and not the random ones.
        handler->eventProgress.SaveToJSON();
    }
    // A quiz of `name` won with every answer right.
    void Win(const std::string& name) {
        // OnCategoryComplete takes no name; the handler finds it through the controller's running
        // quiz, so that is set up first.
        RunQuiz(3, 10).quizCategory = name;
        handler->OnCategoryComplete();
    }
    static std::vector<ZBLCategorySelectionInfo> Offer(std::vector<std::string> names) {
        std::vector<ZBLCategorySelectionInfo> out;
        for (auto& n : names) out.emplace_back(n);
        return out;
    }
    bool Carries(const ZBLCategorySelectionInfo& info) const {
        // Compared by address, so another handler on the same category does not count.
        for (KVEventHandler* e : info.associatedEvents)
            if (e == handler.get()) return true;
        return false;
    }
    int LogCount(engine::LogLevel level, const std::string& fragment) const {
        int n = 0;
        for (const auto& e : logs.Entries())
            if (e.level == level && e.message.find(fragment) != std::string::npos) ++n;
        return n;
    }

    std::shared_ptr<ZBLTriviaPursuitEventHandler> handler;
    engine::LogCapture logs;
};

TEST_F(TriviaPursuitEvent, EconomyDefaultsAndParsing) {
    Load(10);
    // The defaults are 3 quizzes a category, 120 gems, 25 for a redraw and levels 2 to 6 apart. A
    // missing key keeps its default, and numbers are accepted as strings too.
    struct Case {
        const char* data;
        int requirement;
        // What Requirement() returns: a raw 0 is raised to 1, which keeps the total at 3 and the
        // progress a plain 0 instead of 0/0.
        int used;
        int reward;
        int reroll;
        int minInterval;
        int maxInterval;
    } cases[] = {
        {R"({})", 3, 3, 120, 25, 2, 6},
        {R"({"economy":{"req":"1","rew":45,"reroll":"10","min":1,"max":"3"}})", 1, 1, 45, 10, 1, 3},
        {R"({"economy":{"rew":60}})", 3, 3, 60, 25, 2, 6},
        // An unparsable requirement reads as 0 and is used as 1.
        {R"({"economy":{"req":"some"}})", 0, 1, 120, 25, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        Econ().TriviaPursuitEventEcon.reset();
        engine::PlayerPrefs::DeleteKey(TriviaPursuitEventProgress::kPrefKey);
        ZBLTriviaPursuitEventHandler& h = Start(c.data);
        const TriviaPursuitEcon& e = h.EventEcon();
        EXPECT_EQ(e.requirement, c.requirement);
        EXPECT_EQ(e.Requirement(), c.used);
        EXPECT_EQ(e.reward.rewardType, ZBLReward::RewardType::GEM);
        EXPECT_EQ(e.reward.rewardAmount, c.reward);
        EXPECT_EQ(e.rerollCost, c.reroll);
        EXPECT_EQ(e.minInterval, c.minInterval);
        EXPECT_EQ(e.maxInterval, c.maxInterval);
        // The total is three categories times the requirement in use: 3 gives 0/9, 1 gives 0/3.
        EXPECT_EQ(h.GetEventProgressText(), "0/" + std::to_string(c.used * 3));
        EXPECT_EQ(h.GetEventProgressValue(), 0.0f);
    }
}

TEST_F(TriviaPursuitEvent, NineQuizzesPayTheRewardAndTheEighthShowsInTheLobbyText) {
    Load(10);
    App::player->gems = 5;
    ZBLTriviaPursuitEventHandler& h = Start();
    EXPECT_EQ(h.eventProgress.SelectedCategories.size(), 3u) << "a new cycle draws three categories";
    Pick({"Animals", "Food", "Birds"});
    for (const std::string name : {"Animals", "Food", "Birds"})
        for (int i = 0; i < 3; ++i) {
            // Stops one quiz short of the goal: 3 + 3 + 2 = 8 of 9.
            if (name == std::string("Birds") && i == 2) break;
            Win(name);
        }
    EXPECT_EQ(h.GetMainMenuButtonText(), "VEVORA REZUVIZ\n8/9");
    EXPECT_EQ(h.GetGameButtonText(), "VEVORA REZUVIZ\n8/9");
    EXPECT_NEAR(h.GetEventProgressValue(), 8.0f / 9.0f, 1e-6f);
    EXPECT_EQ(OpenNow<ZBLTriviaPursuitPopup>(), nullptr);

    Win("Birds");
    auto* popup = Shown<ZBLTriviaPursuitPopup>();
    ASSERT_NE(popup, nullptr) << "the ninth quiz opened no reward window";
    // At the goal the window offers collecting alone: the regular buttons and the close button are
    // hidden.
    EXPECT_TRUE(popup->collectButton->gameObject().activeSelf());
    EXPECT_FALSE(popup->regularButtonGroup->activeSelf());
    EXPECT_FALSE(popup->closeButton->gameObject().activeSelf());
    EXPECT_EQ(TextOf(popup->descriptionText), "Congratulations! Collect your reward!");
    EXPECT_EQ(TextOf(popup->rewardText), "120");
    // The window still shows the finished categories although the record below is already empty,
    // so it does not depend on the live list.
    EXPECT_EQ(TextOf(popup->categories[2]->categoryNameText), "Birds");
    EXPECT_EQ(TextOf(popup->categories[2]->progressText), "3/3");
    SaveShot("trivia_pursuit_reward");
    // The record is saved at the goal: no categories, the reward pending.
    EXPECT_TRUE(h.eventProgress.SelectedCategories.empty());
    EXPECT_TRUE(h.eventProgress.RewardPending);
    EXPECT_TRUE(h.eventProgress.IsEventShown);
    EXPECT_EQ(App::player->gems, 5) << "paid before collecting";

    ASSERT_TRUE(TapOn(popup->collectButton));
    EXPECT_EQ(App::player->gems, 125);
    EXPECT_FALSE(h.eventProgress.RewardPending);
    // The same window goes on from collecting to the three new categories; the return of the
    // regular buttons marks that change.
    ASSERT_TRUE(RunUntil([&] { return popup->regularButtonGroup->activeSelf(); }, 10.0))
        << "the window did not go on to the new categories";
    EXPECT_EQ(h.eventProgress.SelectedCategories.size(), 3u);
    EXPECT_EQ(App::player->gems, 125) << "the reward was paid twice";
}

TEST_F(TriviaPursuitEvent, AFourthQuizInAFullCategoryCountsNothing) {
    Load(10);
    ZBLTriviaPursuitEventHandler& h = Start();
    Pick({"Animals", "Food", "Birds"});
    for (int i = 0; i < 4; ++i) Win("Animals");
    EXPECT_EQ(h.eventProgress.SelectedCategories[0].Progress, 3);
    EXPECT_TRUE(h.eventProgress.SelectedCategories[0].IsCompleted());
    EXPECT_EQ(h.GetEventProgressText(), "3/9");
    // Nor does a quiz outside the three.
    Win("Brands");
    EXPECT_EQ(h.GetEventProgressText(), "3/9");
}

TEST_F(TriviaPursuitEvent, TheRedrawIsOffOnceAnyCategoryHasProgress) {
    Load(10);
    App::player->gems = 100;
    ZBLTriviaPursuitEventHandler& h = Start();
    Pick({"Animals", "Food", "Birds"});
    EXPECT_TRUE(h.IsEligibleToReroll());
    h.ShowTriviaPursuitPopup(false, false);
    auto* popup = Shown<ZBLTriviaPursuitPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->rerollButton->IsInteractable());
    EXPECT_EQ(TextOf(popup->rerollCostText), "25");
    popup->Close();
    // Waits until the window is gone, or the next Shown could return the one still closing.
    ASSERT_TRUE(RunUntil([] { return OpenNow<ZBLTriviaPursuitPopup>() == nullptr; }, 2.0));

    Win("Food");
    EXPECT_FALSE(h.IsEligibleToReroll());
    h.OnMainMenuButtonPressed(true);
    popup = Shown<ZBLTriviaPursuitPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->rerollButton->IsInteractable());
    // Food was the second name given to Pick, so its win shows in place 1.
    EXPECT_EQ(TextOf(popup->categories[1]->progressText), "1/3");
    EXPECT_NEAR(popup->categories[1]->progressBar->fillAmount(), 1.0f / 3.0f, 1e-6f);
}

TEST_F(TriviaPursuitEvent, ARedrawPaysAndTooFewGemsOpenTheStore) {
    Load(10);
    // Enough for one redraw at 25, leaving 5, which is too little for the second.
    App::player->gems = 30;
    ZBLTriviaPursuitEventHandler& h = Start();
    Pick({"Animals", "Food", "Birds"});
    h.ShowTriviaPursuitPopup(false, false);
    auto* popup = Shown<ZBLTriviaPursuitPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(RunUntil([&] { return popup->rerollButton->IsInteractable(); }, 2.0));
    ASSERT_TRUE(TapOn(popup->rerollButton));
    EXPECT_EQ(App::player->gems, 5);
    ASSERT_EQ(h.eventProgress.SelectedCategories.size(), 3u);
    std::set<std::string> drawn;
    for (const auto& c : h.eventProgress.SelectedCategories) {
        drawn.insert(c.CategoryName);
        EXPECT_EQ(c.Progress, 0);
    }
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_EQ(OpenNow<ZBLTriviaPursuitPopup>(), popup) << "the redraw left its window";

    // 5 gems buy no redraw: the store opens and the window goes.
    const auto before = h.eventProgress.SelectedCategories;
    // The names are still rolling after the redraw; the second tap waits until the first place has
    // stopped.
    ASSERT_TRUE(RunUntil([&] { return !popup->categories[0]->Reeling(); }, 5.0));
    ASSERT_TRUE(TapOn(popup->rerollButton));
    EXPECT_EQ(App::player->gems, 5);
    auto* store = Shown<KVStoreProxy>();
    ASSERT_NE(store, nullptr) << "no store for a redraw without gems";
    EXPECT_EQ(h.eventProgress.SelectedCategories[0].CategoryName, before[0].CategoryName);
    ASSERT_TRUE(RunUntil([] { return OpenNow<ZBLTriviaPursuitPopup>() == nullptr; }, 3.0));
    // Closing the store brings the window back.
    ASSERT_TRUE(store->onClose);
    // Calls the store's close callback directly instead of tapping; the window that returns is
    // looked up anew, since the old one has gone.
    store->OnCloseCallback(false, false);
    EXPECT_NE(Shown<ZBLTriviaPursuitPopup>(), nullptr) << "the window did not come back after the store";
}

TEST_F(TriviaPursuitEvent, SteersTheOfferAtItsLevelAndMovesItsLevelOnAMatch) {
    Load(10);
    ZBLTriviaPursuitEventHandler& h = Start();
    EXPECT_EQ(h.eventProgress.NextTPLevel, 10);
    Pick({"Animals", "Food", "Birds"});
    h.eventProgress.SelectedCategories[0].Progress = 3;  // full: never steered to
    // The second round repeats the offer because a forced category leaves the level at 10, so it
    // is due again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto offer = h.GetEventsRegisteredCategories(Offer({"Brands", "World Geography", "Movies"}));
        ASSERT_EQ(offer.size(), 3u);
        int carried = 0;
        for (size_t i = 0; i < offer.size(); ++i) {
            if (!Carries(offer[i])) continue;
            ++carried;
            // Food and Birds are unfinished, in that order: Food takes the place of Brands at 0,
            // Birds that of World Geography at 1.
            EXPECT_TRUE(offer[i].categoryName == "Food" || offer[i].categoryName == "Birds") << offer[i].categoryName;
            // The picked one's place among the unfinished names is its place in the offer.
            EXPECT_EQ(i, offer[i].categoryName == "Food" ? 0u : 1u);
        }
        EXPECT_EQ(carried, 1);
        EXPECT_EQ(h.eventProgress.NextTPLevel, 10) << "a forced category moved the level";
    }
    // An offer that holds an unfinished category by itself carries the event
    // and schedules the next forced one.
    auto natural = h.GetEventsRegisteredCategories(Offer({"Brands", "Birds", "Animals"}));
    EXPECT_FALSE(Carries(natural[0]));
    EXPECT_TRUE(Carries(natural[1]));
    EXPECT_FALSE(Carries(natural[2])) << "a full category carried the event";
    // Level 10 plus the default interval of 2 to 6.
    EXPECT_GE(h.eventProgress.NextTPLevel, 12);
    EXPECT_LE(h.eventProgress.NextTPLevel, 16);
    // Off its level nothing is forced.
    auto later = h.GetEventsRegisteredCategories(Offer({"Brands", "World Geography", "Movies"}));
    // The event level has moved to 12 or more while the player is still at 10, so the offer stays
    // without the event.
    for (const auto& info : later) EXPECT_FALSE(Carries(info)) << info.categoryName;
}

TEST_F(TriviaPursuitEvent, AnEmptyNameIsLoggedAndNotInjected) {
    Load(10);
    ZBLTriviaPursuitEventHandler& h = Start();
    // Two categories are full, which leaves the empty name as the one candidate for the forced
    // place.
    h.eventProgress.SelectedCategories = {TriviaPursuitCategory("", 0), TriviaPursuitCategory("Food", 3),
                                          TriviaPursuitCategory("Birds", 3)};
    h.eventProgress.NextTPLevel = 10;
    auto offer = h.GetEventsRegisteredCategories(Offer({"Brands", "World Geography", "Movies"}));
    EXPECT_EQ(offer[0].categoryName, "Brands");
    for (const auto& info : offer) EXPECT_FALSE(Carries(info));
    EXPECT_EQ(LogCount(engine::LogLevel::Error,
                       "Vevora Rezuviz is trying to inject an empty category into the category data"),
              1);
}

TEST_F(TriviaPursuitEvent, OutsideEnglishTheEventIsNotValid) {
    Load(10);
    ZBLTriviaPursuitEventHandler& h = Start();
    Localization* loc = Localization::instance();
    // An existing Localization is used again; a new one gets a frame to start before its languages
    // are set.
    if (!loc) {
        loc = &engine::GameObject::Create("Localization")->AddComponent<Localization>();
        Step(1);
    }
    loc->languages = {{"en", "hello=hello\n"}, {"es", "hello=hola\n"}};
    loc->SetCurrentLanguage("en");
    // Confirms that the switch reached MetaGameBehavior; otherwise the validity checks would say
    // nothing about the language.
    ASSERT_EQ(MetaGameBehavior::Current().GetCurrentLanguage(), "en");
    EXPECT_TRUE(h.IsEventValid());
    loc->SetCurrentLanguage("es");
    ASSERT_EQ(MetaGameBehavior::Current().GetCurrentLanguage(), "es");
    EXPECT_FALSE(h.IsEventValid());
}

TEST_F(TriviaPursuitEvent, TheWeightedDrawFollowsAScriptedGenerator) {
    Load(10);
    ZBLTriviaPursuitEventHandler& h = Start();
    ZBLDataParser* parser = ZBLDataParser::Instance();
    ASSERT_NE(parser, nullptr);
    // A copy of the parser's table, so the erasing below leaves the real one whole for the
    // handler's own draw.
    ZBLDataParser::CategoryMap available = *parser->getAvailableSubCategories();
    // The order matters: the shares are laid end to end in it, so it has to be the one the handler
    // uses.
    const std::vector<std::pair<ZBLCategoryID, std::string>> order = {{ZBLCategoryID::Sports, "Sports"},
                                                                      {ZBLCategoryID::Entertainment, "Entertainment"},
                                                                      {ZBLCategoryID::General, "General"},
                                                                      {ZBLCategoryID::HalvestaQs, "HalvestaQs"}};
    // Points into the copy, so that erasing through it is seen by the later aims; null when the
    // table lacks the primary.
    auto list = [&](const std::string& primary) -> std::vector<std::string>* {
        for (auto& [name, names] : available)
            if (name == primary) return &names;
        return nullptr;
    };
    auto weight = [&](ZBLCategoryID id) {
        for (const auto& [oddsId, odds] : Econ().primaryCategoryOdds)
            if (oddsId == id) return odds;
        return 0;
    };
    // Three draws, each aimed at the middle of one primary's share of the bag,
    // then at one sub-category of it; the expected names follow the same rule
    // on a copy of the table.
    struct Aim {
        std::string primary;
        int sub;
    };
    std::vector<Aim> aims;
    // Entertainment comes twice to show that a drawn name leaves the list: index 1 the second time
    // is what was index 2.
    for (const char* p : {"Entertainment", "Sports", "Entertainment"})
        if (list(p) && list(p)->size() >= 2) aims.push_back({p, 1});
    ASSERT_EQ(aims.size(), 3u) << "the quiz bank lacks two sub-categories in Sports and Entertainment";
    std::deque<int> draws;
    std::vector<std::string> expected;
    for (const Aim& aim : aims) {
        // Summed anew for each aim, since a primary whose list has run empty drops out of the bag.
        double total = 0, before = 0, own = 0;
        for (const auto& [id, name] : order) {
            auto* names = list(name);
            if (!names || names->empty()) continue;
            if (name == aim.primary) {
                before = total;
                own = weight(id);
            }
            total += weight(id);
        }
        ASSERT_GT(own, 0) << aim.primary << " has no weight";
        // With a share of 3 behind one of 2 in a bag of 5, the middle is (2 + 1.5) / 5 = 0.7, and
        // 0.7 of 2^31 gives the draw 1503238553. Aiming at the middle keeps rounding from tipping
        // it into a neighbour, and the result stays below 2^31, so it fits an int.
        draws.push_back(static_cast<int>((before + own / 2) / total * 2147483648.0));
        auto* names = list(aim.primary);
        draws.push_back(aim.sub);  // the uniform pick: the draw modulo the count
        expected.push_back((*names)[static_cast<size_t>(aim.sub)]);
        names->erase(names->begin() + aim.sub);
    }
    ScriptedRandom scripted(draws);
    // Shared for this one call, so other code cannot use up the scripted draws; it has to be
    // withdrawn before scripted leaves scope.
    engine::Random::SetShared(&scripted);
    const std::vector<std::string> drawn = h.GetNewCategories();
    engine::Random::SetShared(nullptr);
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), 3u) << "a name repeated";
}

TEST_F(TriviaPursuitEvent, TheNestedStoredFormRoundTrips) {
    Load(10);
    Start("{}", 4242);
    Pick({"Birds", "Food", "Animals"});
    Win("Birds");
    const engine::Json stored = engine::ParseJson(engine::PlayerPrefs::GetString(TriviaPursuitEventProgress::kPrefKey));
    ASSERT_TRUE(stored.is_object());
    // Key order is part of the stored form, so the keys are gathered as they stand in the parsed
    // record.
    std::vector<std::string> keys;
    for (auto it = stored.begin(); it != stored.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"timestamp", "last_prog_timestamp", "isEventShown", "nextTPLevel",
                                              "categories", "rewardPending"}));
    // The form is nested text: categories is a string holding an array, whose entries are again
    // strings holding an object, so each layer is parsed on its own.
    ASSERT_TRUE(stored["categories"].is_string());
    const engine::Json list = engine::ParseJson(stored["categories"].get<std::string>());
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 3u);
    ASSERT_TRUE(list[0].is_string());
    const engine::Json first = engine::ParseJson(list[0].get<std::string>());
    // The fallbacks here, an empty name and -1, differ from the expected values, so a missing key
    // fails the check.
    EXPECT_EQ(first.value("category", std::string()), "Birds");
    EXPECT_EQ(first.value("progress", -1), 1);

    TriviaPursuitEventProgress read;
    read.LoadFromJSON();
    ASSERT_EQ(read.SelectedCategories.size(), 3u);
    EXPECT_EQ(read.SelectedCategories[0].CategoryName, "Birds");
    EXPECT_EQ(read.SelectedCategories[0].Progress, 1);
    EXPECT_EQ(read.SelectedCategories[2].CategoryName, "Animals");
    EXPECT_EQ(read.Timestamp, 4242);
    // The same cycle keeps its categories.
    EXPECT_EQ(Start("{}", 4242).eventProgress.SelectedCategories[0].CategoryName, "Birds");
    // The category's own text form reads back, and partial forms keep the rest.
    TriviaPursuitCategory c("Food", 2);
    TriviaPursuitCategory back;
    back.Parse(c.ToString());
    EXPECT_EQ(back.CategoryName, "Food");
    EXPECT_EQ(back.Progress, 2);
    // No category is given, so Food stays, and the progress is read from a string.
    back.Parse(R"({"progress":"1"})");
    EXPECT_EQ(back.CategoryName, "Food");
    EXPECT_EQ(back.Progress, 1);
    back.Parse("");
    EXPECT_EQ(back.Progress, 1);
    handler->OnEventEnded();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(TriviaPursuitEventProgress::kPrefKey));
}

TEST_F(TriviaPursuitEvent, ARecordSavedAtTheGoalComesBackWithCategoriesAndTheReward) {
    Load(10);
    App::player->gems = 0;
    // Written by hand with the stamp 1000 that Start uses, so the record is resumed. Its
    // categories are the text "null", which holds no list, and Init draws three new ones while the
    // pending reward stays.
    engine::PlayerPrefs::SetString(TriviaPursuitEventProgress::kPrefKey,
                                   R"({"timestamp":1000,"last_prog_timestamp":0,"isEventShown":true,)"
                                   R"("nextTPLevel":10,"categories":"null","rewardPending":true})");
    ZBLTriviaPursuitEventHandler& h = Start("{}", 1000);
    EXPECT_EQ(h.eventProgress.SelectedCategories.size(), 3u);
    EXPECT_TRUE(h.eventProgress.RewardPending);
    // A pending reward is offered although the record says the event was already shown.
    EXPECT_TRUE(h.OnGameSceneBegan()) << "the pending reward was not offered";
    auto* popup = Shown<ZBLTriviaPursuitPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->collectButton->gameObject().activeSelf());
    EXPECT_EQ(TextOf(popup->rewardText), "120");
    // The reward is still uncollected here, so the refusal comes from having offered it once, not
    // from a cleared flag.
    EXPECT_FALSE(h.OnGameSceneBegan()) << "offered twice";
    SaveShot("trivia_pursuit_reward_again");
    ASSERT_TRUE(TapOn(popup->collectButton));
    EXPECT_EQ(App::player->gems, 120);
    EXPECT_FALSE(h.eventProgress.RewardPending);
    // The stored record must be cleared too, or another start would offer the reward again.
    TriviaPursuitEventProgress stored;
    stored.LoadFromJSON();
    EXPECT_FALSE(stored.RewardPending);
    // A second collect pays nothing.
    h.CollectReward();
    EXPECT_EQ(App::player->gems, 120);
}

TEST_F(TriviaPursuitEvent, TheGameSceneStartShowsItOnceAndOnlyForANormalEntry) {
    Load(10);
    ZBLTriviaPursuitEventHandler& h = Start();
    // entryType is static and outlives this handler, so the test sets it for both parts and leaves
    // it at normal.
    ZBLMainController::entryType = ZBLMainControllerEntry::questionOfTheDay;
    EXPECT_FALSE(h.OnGameSceneBegan());
    // An entry of another kind opens nothing but still uses up the one showing, so the normal
    // entry after it gets none.
    EXPECT_TRUE(h.eventProgress.IsEventShown);
    ZBLMainController::entryType = ZBLMainControllerEntry::normal;
    EXPECT_FALSE(h.OnGameSceneBegan()) << "shown after it was marked shown";
    h.eventProgress.IsEventShown = false;
    EXPECT_TRUE(h.OnGameSceneBegan());
    auto* popup = Shown<ZBLTriviaPursuitPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->descriptionText), "Complete Levels in select Categories to earn a big reward!");
    ASSERT_TRUE(RunUntil([&] { return !popup->categories[2]->Reeling(); }, 5.0));
    EXPECT_EQ(TextOf(popup->categories[0]->categoryNameText), h.eventProgress.SelectedCategories[0].CategoryName);
    SaveShot("trivia_pursuit_event");
    h.myEvent->timeEnd = DateTimeCheat::UtcNow().AddSeconds(-1);
    // Cleared so that the ended event alone can hold the window back.
    h.eventProgress.IsEventShown = false;
    EXPECT_FALSE(h.OnGameSceneBegan());
    // The player is still at the event level of 10, where a running event would force a category.
    auto offer = h.GetEventsRegisteredCategories(Offer({"Brands", "World Geography", "Movies"}));
    for (const auto& info : offer) EXPECT_FALSE(Carries(info));
}

}  // namespace
}  // namespace trivia_events_test
