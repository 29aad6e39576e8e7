// Ask-an-expert on the question screen: the button, the advice roll, the
// chooser with its rows and the advice popup, with the experts controller on
// the packaged catalogue (Wren Halloway, Lulu Marquee and Benny Fastbreak
// owned) and the question "Horse" against "Cat", "Owl" and "Frog".
#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "events/framework/DailyQuizShowManager.h"
#include "tests/trivia/screen/PowerupsFixture.h"
#include "trivia/progression/ZBLAskExpertButton.h"
#include "trivia/progression/ZBLAskExpertDisplay.h"
#include "trivia/progression/ZBLAskExpertPopup.h"
#include "trivia/progression/ZBLExpertAdvicePopup.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/quiz/ZBLHintReminderPopup.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "ui/windows/JNXWindowManager.h"

namespace screen_test {
namespace {

// Raw 31-bit draws handed out in order, then 0.
class ScriptedDraws : public engine::Random {
public:
    // The base class needs a seed, but its value does not affect the raw draws, because Sample31
    // is overridden to read from the script.
    ScriptedDraws() : Random(1) {}
    void Script(std::deque<int> draws) { draws_ = std::move(draws); }

protected:
    int Sample31() override {
        // An exhausted script yields 0, the very start of a weighted set. A test that forgets to
        // script a draw therefore gets the first entry with a weight, the same one on every run.
        if (draws_.empty()) return 0;
        const int v = draws_.front();
        draws_.pop_front();
        return v;
    }

private:
    std::deque<int> draws_;
};

// The raw draw that lands at `fraction` of a weighted set's total.
int DrawAt(double fraction) { return static_cast<int>(fraction * 2147483648.0); }

// A player that remembers each gem change and its source.
class GemLedger : public Player {
public:
    // Records the change before passing it on, so the real balance still moves. Charges arrive as
    // negative amounts: an ask at full price is logged as -20 with its source.
    void AddGems(int amount, const std::string& source, const std::string& subsource) override {
        changes.push_back({amount, source});
        Player::AddGems(amount, source, subsource);
    }
    std::vector<std::pair<int, std::string>> changes;
};

// Counts notifications. It is a Behaviour so that it can live on a GameObject and be registered as
// an observer, and tests reset the count by writing to heard.
class HeardCounter : public engine::Behaviour {
public:
    void OnHeard(const Notification&) { ++heard; }
    int heard = 0;
};

using Changes = std::vector<std::pair<int, std::string>>;

// Puts a recording player, an experts controller and scripted random draws around the question
// screen. Tests set stars and cooldowns, reveal a question, tap the button and then look up the
// advice popup or the chooser in its window queue.
class AskExpertTest : public PowerupsTest {
protected:
    void SetUp() override {
        PowerupsTest::SetUp();
        auto ledger = std::make_shared<GemLedger>();
        // Level 8 is above the free levels, so unless a test changes the level an ask costs 20 of
        // these 100 gems.
        ledger->_level = 8;
        ledger->gems = 100;
        // A plain pointer into the shared player. It stays valid as long as App::player holds this
        // ledger, so a test must not replace the player and go on using wallet.
        wallet = ledger.get();
        App::player = ledger;
        experts = &engine::GameObject::Create("ZBLExpertsController")->AddComponent<ZBLExpertsController>();
        // The controller needs a frame before its progress data can be relied on, and the
        // assertion below stops the test early if Wren is still missing.
        Step(1);
        ASSERT_TRUE(experts->ExpertHasProgressData("Wren Halloway"));
        engine::Random::SetShared(&draws);
    }
    void TearDown() override {
        // The shared generator points at a member of this fixture, so it has to be detached before
        // the fixture is destroyed.
        engine::Random::SetShared(nullptr);
        PowerupsTest::TearDown();
    }

    static ZBLEcon& Econ() { return *App::GetGameSpecificEcon<ZBLEcon>(); }
    ZBLAskExpertButton& Button() { return *dynamic_cast<ZBLAskExpertButton*>(screen->expertButton.get()); }
    const ZBLExpert& Expert(const std::string& name) { return *experts->getExpertBaseData(name); }
    ZBLExpertProgressData& Progress(const std::string& name) { return *experts->GetProgressData(name); }
    void Own(const std::string& name) { experts->AddNewExpertProgress(name, false, true); }
    void SetStars(const std::string& name, const std::string& subcat, int stars) {
        // Sets the star count that the roll and the ordering use. A subcategory the expert lacks
        // matches nothing and is silently ignored, so a typing mistake here leaves the old stars
        // in place.
        for (auto& p : Progress(name).proficiencies)
            if (p.subCat == subcat) p.currentPotential = stars;
    }
    // Just asked: cooling down for the whole cooldown.
    void CoolDown(const std::string& name) { Progress(name).UseExpertAdvice(); }

    // A question of `category` revealed, its buttons faded in.
    std::shared_ptr<ZBLQuizProgress> Reveal(const std::string& category = "Animals") {
        auto quiz = Quiz(category);
        screen->StartGameplay(quiz);
        RunFor(4.5);
        return quiz;
    }
    ZBLGameplayState& State() { return *controller->currentGame->currentGameplayState; }

    template <class T>
    static T* Showing(const char* queue) {
        // Looks at the queue's current window alone. Null can mean that no controller exists, that
        // the queue is empty, that another kind of window is in front, or that the window is
        // inactive.
        JNXWindowQueueController* queues = JNXWindowQueueController::Instance();
        engine::GameObject* shown = queues ? queues->CurrentWindowForQueue(queue) : nullptr;
        T* window = shown ? shown->GetComponent<T>() : nullptr;
        return window && window->gameObject().activeInHierarchy() ? window : nullptr;
    }
    static ZBLAskExpertPopup* Chooser() { return Showing<ZBLAskExpertPopup>(JNXWindowQueueController::kFlyoutQueue); }
    static ZBLExpertAdvicePopup* Advice() { return Showing<ZBLExpertAdvicePopup>(JNXWindowQueueController::kMainQueue); }
    static std::vector<ZBLAskExpertDisplay*> Rows(ZBLAskExpertPopup& chooser) {
        std::vector<ZBLAskExpertDisplay*> rows;
        engine::Transform& list = chooser.expertListParent->transform();
        // Walks the children in list order, which is the order the player sees. Rows already
        // marked for destruction can still hang under the parent until they are removed, and
        // counting them would duplicate experts.
        for (int i = 0; i < list.childCount(); ++i)
            if (auto* row = list.GetChild(i)->gameObject().GetComponent<ZBLAskExpertDisplay>();
                row && !row->gameObject().markedForDestroy())
                rows.push_back(row);
        return rows;
    }
    static std::vector<std::string> Names(const std::vector<ZBLAskExpertDisplay*>& rows) {
        std::vector<std::string> names;
        for (auto* r : rows) names.push_back(r->expert ? r->expert->expertName : "<none>");
        return names;
    }
    // Checks the object's own flag and not its parents, so a part can count as on inside a hidden
    // window. A null reference counts as off.
    static bool On(const engine::Component* c) { return c && c->gameObject().activeSelf(); }
    static bool On(const engine::GameObject* g) { return g && g->activeSelf(); }
    // The answers left tappable and those carrying an expert, after the advice.
    std::vector<std::string> Tappable() {
        std::vector<std::string> out;
        for (auto& b : screen->questionButtons)
            if (b->button() && b->button()->enabled()) out.push_back(b->myAnswer);
        // Sorting removes the influence of the order in which the answers sit on the buttons, so
        // expected lists are written alphabetically.
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<std::string> Marked() {
        std::vector<std::string> out;
        // Nothing is sorted here, yet the result is compared with alphabetical lists, so the
        // comparison depends on expertHintedAnswers being iterated in key order.
        for (const auto& [answer, expert] : State().expertHintedAnswers) out.push_back(answer);
        return out;
    }
    HeardCounter& Listen(const char* name) {
        auto* counter = &engine::GameObject::Create("Listener")->AddComponent<HeardCounter>();
        // The handler is registered for this notification name and then the new counter is added
        // as observer. Call Listen before the action under test, because earlier notifications are
        // not counted.
        NotificationCenter::RegisterHandler<HeardCounter>(name, &HeardCounter::OnHeard);
        NotificationCenter::DefaultCenter()->AddObserver(counter, name);
        return *counter;
    }

    ZBLExpertsController* experts = nullptr;
    GemLedger* wallet = nullptr;
    ScriptedDraws draws;
};

// ---- the button ----

TEST_F(AskExpertTest, TheButtonShowsFromLevelFiveIsFreeBelowSevenThenCostsTwentyAndGlowsAtNineteen) {
    // The first-use help at level 5 has its own test.
    engine::PlayerPrefs::SetInt("", 1);
    // Covers both edges: 4 and 5 for the button appearing, 6 and 7 for the price. The last level
    // checked is 9, and the glow check further down runs at that level.
    struct Case {
        int level;
        bool shown;
        const char* cost;
        bool gem;
    } cases[] = {{4, false, "", false}, {5, true, "FREE", false}, {6, true, "FREE", false},
                 {7, true, "20", true},  {9, true, "20", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        SetLevel(c.level);
        EXPECT_EQ(Button().IsEligibleToShow(), c.shown);
        // A hidden button is not updated in this loop, so its cost text and gem icon have no
        // expected value at level 4.
        if (!c.shown) continue;
        Button().UpdateButton();
        EXPECT_TRUE(Button().IsInteractable());
        EXPECT_EQ(CostOf(Button()), c.cost);
        EXPECT_EQ(GemShown(Button()), c.gem);
    }
    // The price went into the tuning entry itself.
    EXPECT_EQ(Econ().PowerupData.at(ZBLPowerupType::ASK_EXPERT).cost, 20);

    Reveal();
    // The 20 has to be tried before the 19. Once the glow has started the flag is set, and a later
    // check that 20 does not start it would prove nothing.
    Button().PlayReminderAnim(20);
    EXPECT_FALSE(Button().startedGlow);
    Button().PlayReminderAnim(19);
    EXPECT_TRUE(Button().startedGlow);
}

TEST_F(AskExpertTest, WithoutExpertsOrInAChallengeTheButtonIsShownButNotAvailableAndTheQuestionOfTheDayHasNone) {
    struct Case {
        const char* what;
        bool controller;
        bool challenge;
        bool qotd;
        bool shown;
        bool usable;
    } cases[] = {
        {"a normal quiz", true, false, false, true, true},
        {"no experts controller", false, false, false, true, false},
        {"a challenge", true, true, false, true, false},
        {"the question of the day", true, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.controller && experts) {
            engine::DestroyImmediate(&experts->gameObject());
            experts = nullptr;
        }
        controller->playingChallenge = c.challenge;
        ZBLQuestionOfTheDayManager* qotd = nullptr;
        if (c.qotd) {
            qotd = &engine::GameObject::Create("Qotd")->AddComponent<ZBLQuestionOfTheDayManager>();
            qotd->Status->playing = true;
            Step(1);
        }
        // Switched off by hand first, so that an active button afterwards can be credited to the
        // reveal and not to the previous case.
        Button().gameObject().SetActive(false);
        Reveal();
        EXPECT_EQ(Button().gameObject().activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(Button().IsInteractable(), c.usable);
        }
        if (qotd) engine::DestroyImmediate(&qotd->gameObject());
        controller->playingChallenge = false;
    }
}

TEST_F(AskExpertTest, TheFirstUseHelpComesOnceAtLevelFiveAndItsTapAsksWrenForFree) {
    SetLevel(5);
    auto& hintsUsed = Listen("OnHintUsed");
    Reveal();
    ASSERT_TRUE(Button().ftuxTooltip) << "no first-use help at level 5";
    auto* tip = Button().ftuxTooltip->GetComponent<DynamicToolTip>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(ToolTipText(*tip), "Ask an Expert when you are not sure. Try for free!");
    EXPECT_FALSE(ClockRuns()) << "the clock ran under the first-use help";
    EXPECT_TRUE(Lifted(Button()));

    ASSERT_TRUE(TapOn(Button()));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("", 0), 1) << "the flag is the plain int under the base's empty key";
    RunFor(1);
    ZBLExpertAdvicePopup* advice = Advice();
    ASSERT_NE(advice, nullptr) << "no advice after the first-use tap";
    EXPECT_EQ(advice->expertName->text(), "WREN HALLOWAY");
    EXPECT_EQ(advice->expertAdvice->text(), "I am confident the answer is Horse");
    EXPECT_TRUE(ClockRuns());
    // An ask at a free level leaves three traces: no gem change, freeExpertAnswer set, and no
    // OnHintUsed notification. The cooldown starts all the same, as the check on Wren shows.
    EXPECT_TRUE(wallet->changes.empty());
    EXPECT_TRUE(State().freeExpertAnswer);
    EXPECT_EQ(hintsUsed.heard, 0);
    EXPECT_FALSE(Progress("Wren Halloway").AdviceAvailable());

    // The advice changes the buttons when the player continues, not when the popup appears. From
    // here on the right answer is the one that still takes a tap.
    advice->OnContinuePress();
    EXPECT_EQ(Tappable(), std::vector<std::string>{"Horse"});
    EXPECT_TRUE(On(ButtonOf("Horse").expertSprite.get())) << "the right answer shows Wren's portrait";
    EXPECT_EQ(ButtonOf("Horse").expertSprite->spriteName(), Expert("Wren Halloway").mySprite);

    // The next question of the level: no help again.
    Reveal();
    EXPECT_FALSE(Button().ftuxTooltip);
    EXPECT_TRUE(ClockRuns());
}

// ---- the advice roll ----

TEST_F(AskExpertTest, TheRollDrawsTheOutcomeByTheStarsWeightsAndAlwaysAnswersAtTheFirstUseLevel) {
    using O = ZBLExpertOutcomes;
    // The draws sit just beside the edges between outcomes. With one star these lie at 0.3 and
    // 0.8, with two at 0.2 and 0.6, with three at 0.1 and 0.4. Four stars never give Remove1, and
    // five always give the answer. At level 5 the stars do not matter: one star at 0.0 would be
    // Remove1 at level 8 but is GiveAnswer there, while level 4 rolls normally again.
    struct Case {
        int level;
        int stars;
        double at;  // where the draw lands in the weights' total (just past an edge)
        O outcome;
    } cases[] = {
        {8, 1, 0.0, O::Remove1},    {8, 1, 0.299, O::Remove1},  {8, 1, 0.301, O::Remove2},
        {8, 1, 0.799, O::Remove2},  {8, 1, 0.801, O::GiveAnswer}, {8, 2, 0.199, O::Remove1},
        {8, 2, 0.201, O::Remove2},   {8, 2, 0.599, O::Remove2},  {8, 2, 0.601, O::GiveAnswer},
        {8, 3, 0.099, O::Remove1},  {8, 3, 0.101, O::Remove2},   {8, 3, 0.399, O::Remove2},
        {8, 3, 0.401, O::GiveAnswer}, {8, 4, 0.0, O::Remove2},   {8, 4, 0.199, O::Remove2},
        {8, 4, 0.201, O::GiveAnswer}, {8, 5, 0.0, O::GiveAnswer}, {8, 5, 0.999, O::GiveAnswer},
        {5, 1, 0.0, O::GiveAnswer}, {5, 2, 0.199, O::GiveAnswer}, {4, 1, 0.0, O::Remove1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.stars) + " stars, at " +
                     std::to_string(c.at));
        SetLevel(c.level);
        SetStars("Wren Halloway", "Animals", c.stars);
        // Clears the cooldown left by the previous case. Otherwise the later check that advice is
        // unavailable would pass without this ask having started anything.
        Progress("Wren Halloway").lastHelpUsed = engine::DateTime::MinValue;
        // Removes the stored progress, so that finding Wren's name under the key afterwards proves
        // that this ask wrote it.
        CPlayerPrefs::DeleteKey(ZBLExpertsController::kSaveKey);
        // One scripted draw decides one roll. For 0.301 the raw value is 0.301 times 2 to the
        // 31st, about 646 million, which lands just past the 0.3 edge of the one-star weights.
        draws.Script({DrawAt(c.at)});
        ZBLExpertOutcomes outcome = ZBLExpertOutcomes::GiveAnswer;
        ASSERT_TRUE(experts->AskExpert(Expert("Wren Halloway"), "Animals", outcome));
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_FALSE(Progress("Wren Halloway").AdviceAvailable()) << "the cooldown did not start";
        EXPECT_NE(CPlayerPrefs::GetString(ZBLExpertsController::kSaveKey).find("Wren Halloway"), std::string::npos)
            << "the advice was not saved";
    }
}

TEST_F(AskExpertTest, ARollThatCannotBeMadeChangesNothing) {
    struct Case {
        const char* what;
        const char* expert;
        const char* subcat;
        int stars;
    } cases[] = {
        {"an expert not owned", "Magnus Orrery", "Birds", 1},
        {"a category the expert does not know", "Wren Halloway", "Football", 1},
        {"stars without weights", "Wren Halloway", "Animals", 0},
        {"stars beyond the table", "Wren Halloway", "Animals", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The weights cover one to five stars, so 0 and 6 fall off either end. The first two cases
        // keep a valid star count and fail on the expert or the category.
        SetStars("Wren Halloway", "Animals", c.stars);
        // The snapshots of the save and of the last help time are taken after the stars are set,
        // so a difference later can come from the refused ask alone.
        const std::string saved = CPlayerPrefs::GetString(ZBLExpertsController::kSaveKey);
        const engine::DateTime before = Progress("Wren Halloway").lastHelpUsed;
        ZBLExpertOutcomes outcome = ZBLExpertOutcomes::GiveAnswer;
        EXPECT_FALSE(experts->AskExpert(Expert(c.expert), c.subcat, outcome));
        // The variable went in as GiveAnswer, so a refused ask does write to it: it resets the
        // outcome to Remove1. Callers have to go by the return value, since Remove1 is also a
        // valid result.
        EXPECT_EQ(outcome, ZBLExpertOutcomes::Remove1);
        EXPECT_EQ(Progress("Wren Halloway").lastHelpUsed, before);
        EXPECT_EQ(CPlayerPrefs::GetString(ZBLExpertsController::kSaveKey), saved);
        EXPECT_FALSE(experts->ExpertHasProgressData("Magnus Orrery"));
    }
}

// ---- asking from the button ----

TEST_F(AskExpertTest, TheAskCostIsChargedFromLevelSevenUnlessTheOfferMakesItFree) {
    // Two kinds of free ask are told apart. Below level 7 the answer is flagged free and no hint
    // use is announced. The reminder's offer also charges nothing, but leaves the flag off and
    // counts as a used hint.
    struct Case {
        const char* what;
        int level;
        bool forceFree;
        bool quizShow;
        Changes charged;
        bool free;
        int hintUsed;
    } cases[] = {
        {"below the free level", 6, false, false, {}, true, 0},
        {"at the free level", 7, false, false, {{-20, "Ask Expert"}}, false, 1},
        {"during the quiz show", 9, false, true, {{-20, "Quiz Show"}}, false, 1},
        {"the reminder's offer", 9, true, false, {}, false, 1},
    };
    auto& hintsUsed = Listen("OnHintUsed");
    auto& gemViews = Listen("GemStatViewUpdate");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLevel(c.level);
        // The previous case put Wren on cooldown. Without this reset the tap would open the
        // chooser instead of leading directly to the advice.
        Progress("Wren Halloway").lastHelpUsed = engine::DateTime::MinValue;
        DailyQuizShowManager* show = nullptr;
        if (c.quizShow) {
            // A running quiz show leaves the price at 20 and changes the source under which the
            // charge is booked.
            show = &engine::GameObject::Create("Show")->AddComponent<DailyQuizShowManager>();
            show->SetIsPlaying(true);
        }
        Reveal();
        Button().powerup().forceFree = c.forceFree;
        // Cleared after the reveal and right before the tap, so that gem changes and notifications
        // counted below belong to the ask.
        wallet->changes.clear();
        hintsUsed.heard = gemViews.heard = 0;
        ASSERT_TRUE(TapOn(Button()));
        RunFor(0.5);
        ASSERT_NE(Advice(), nullptr);
        EXPECT_EQ(Chooser(), nullptr);
        EXPECT_EQ(wallet->changes, c.charged);
        EXPECT_EQ(gemViews.heard, c.charged.empty() ? 0 : 1);
        EXPECT_EQ(State().freeExpertAnswer, c.free);
        EXPECT_EQ(hintsUsed.heard, c.hintUsed);
        Advice()->OnContinuePress();
        Button().powerup().forceFree = false;
        // The show is still marked as playing, so it must be gone before the next case, whose
        // charges would otherwise be looked at in the light of a running quiz show.
        if (show) engine::DestroyImmediate(&show->gameObject());
        Step(2);
    }
}

TEST_F(AskExpertTest, TheButtonAsksTheAvailableExpertWithTheMostStarsTheEarlierOnATie) {
    Own("Magnus Orrery");  // Birds, after Wren in the catalogue
    // Availability is decided before stars. In the third case Wren has 3 stars against 2 but is
    // cooling down, so Magnus is asked. On equal stars the catalogue order decides, and an expert
    // with 0 stars is passed over.
    struct Case {
        const char* what;
        int wren, magnus;
        bool wrenCooling;
        const char* asked;
    } cases[] = {
        {"equal stars", 1, 1, false, "WREN HALLOWAY"},
        {"more stars", 1, 2, false, "MAGNUS ORRERY"},
        {"the better one cooling down", 3, 2, true, "MAGNUS ORRERY"},
        {"no stars", 0, 1, false, "MAGNUS ORRERY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetStars("Wren Halloway", "Birds", c.wren);
        SetStars("Magnus Orrery", "Birds", c.magnus);
        // Whoever advised in the previous case is cooling down now, so both experts are reset
        // before the case puts Wren on cooldown again if it needs to.
        Progress("Wren Halloway").lastHelpUsed = engine::DateTime::MinValue;
        Progress("Magnus Orrery").lastHelpUsed = engine::DateTime::MinValue;
        if (c.wrenCooling) CoolDown("Wren Halloway");
        Reveal("Birds");
        ASSERT_TRUE(TapOn(Button()));
        RunFor(0.5);
        EXPECT_EQ(Chooser(), nullptr) << "the chooser opened with an expert available";
        ZBLExpertAdvicePopup* advice = Advice();
        ASSERT_NE(advice, nullptr);
        EXPECT_EQ(advice->expertName->text(), c.asked);
        advice->OnContinuePress();
        Step(2);
    }
}

// ---- the advice ----

TEST_F(AskExpertTest, EachOutcomeMarksItsAnswersAndLocksTheRestOnContinue) {
    using O = ZBLExpertOutcomes;
    // The wrong answers are drawn in the order Cat, Owl, Frog with a third each, so 0.34 lands on
    // Owl and 0.67 on Frog. Remove2 keeps the drawn answer beside Horse, whereas Remove1 rules the
    // drawn answer out. GiveAnswer needs no draw.
    struct Case {
        O outcome;
        std::deque<int> draws;  // the wrong answer drawn (of three), then the pair's shuffle
        std::vector<std::string> texts;  // either order of a shuffled pair
        std::vector<std::string> tappable;
    } cases[] = {
        {O::GiveAnswer, {}, {"I am confident the answer is Horse"}, {"Horse"}},
        {O::Remove2, {DrawAt(0.34), 7},
         {"I believe it is either Horse or Owl", "I believe it is either Owl or Horse"}, {"Horse", "Owl"}},
        {O::Remove2, {DrawAt(0.67), 7},
         {"I believe it is either Horse or Frog", "I believe it is either Frog or Horse"}, {"Frog", "Horse"}},
        {O::Remove1, {DrawAt(0.0)}, {"All I can say is that it is definitely not Cat"}, {"Frog", "Horse", "Owl"}},
        {O::Remove1, {DrawAt(0.99)}, {"All I can say is that it is definitely not Frog"}, {"Cat", "Horse", "Owl"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts[0]);
        Reveal();
        // The popup is opened directly with a given outcome, bypassing the button and its roll.
        // The script therefore holds just the draws that the advice itself makes.
        auto* advice = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLExpertAdvicePopup>(false);
        ASSERT_NE(advice, nullptr);
        // Scripted after the reveal on purpose: draws are handed out strictly in order, and
        // anything drawn while the question is set up would take them from the front.
        draws.Script(c.draws);
        advice->Init(Expert("Lulu Marquee"), c.outcome, true);
        RunFor(0.5);
        EXPECT_NE(std::find(c.texts.begin(), c.texts.end(), advice->expertAdvice->text()), c.texts.end())
            << advice->expertAdvice->text();
        // The marks are in the game state as soon as the advice is shown, while the buttons are
        // locked later. Both must end up naming the same answers.
        EXPECT_EQ(Marked(), c.tappable);
        EXPECT_EQ(advice->expertName->text(), "LULU MARQUEE");
        // Until the player goes on, every answer still takes a tap.
        EXPECT_EQ(Tappable().size(), 4u);
        bool closed = false;
        advice->onCloseAction = [&closed] { closed = true; };
        ASSERT_TRUE(advice->continueButton);
        ASSERT_TRUE(TapOn(*advice->continueButton)) << "CONTINUE takes no tap";
        EXPECT_TRUE(closed);
        EXPECT_EQ(Tappable(), c.tappable);
        // The portrait appears on every answer left open, including the wrong one of a pair, so it
        // does not tell the player which of them is right.
        for (auto& b : screen->questionButtons)
            EXPECT_EQ(On(b->expertSprite.get()),
                      std::find(c.tappable.begin(), c.tappable.end(), b->myAnswer) != c.tappable.end())
                << b->myAnswer;
        Step(2);
    }
}

TEST_F(AskExpertTest, ThePairOfTwoIsNamedInEitherOrder) {
    std::set<std::string> firsts;
    for (int seed = 0; seed < 16; ++seed) {
        Reveal();
        auto* advice = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLExpertAdvicePopup>(false);
        ASSERT_NE(advice, nullptr);
        // The first draw stays at 0.0, which keeps Cat as the wrong answer. The second varies from
        // 0 to 15 times 7919, so the order of the pair is the one thing that can change between
        // rounds.
        draws.Script({DrawAt(0.0), seed * 7919});
        advice->Init(Expert("Lulu Marquee"), ZBLExpertOutcomes::Remove2, true);
        const std::string text = advice->expertAdvice->text();
        ASSERT_TRUE(text == "I believe it is either Horse or Cat" || text == "I believe it is either Cat or Horse") << text;
        // Three letters are enough to tell the names apart: "Cat" and "Hor" for Horse. Both must
        // turn up within the 16 rounds.
        firsts.insert(text.substr(std::string("I believe it is either ").size(), 3));
        advice->OnContinuePress();
        Step(2);
    }
    EXPECT_EQ(firsts, (std::set<std::string>{"Cat", "Hor"})) << "the pair is not shuffled";
}

TEST_F(AskExpertTest, TheAdviceGoesOnByItselfOnceTheQuestionClockHasRunOut) {
    ZBLTimerDisplay::QAHACK_NO_TIMER_END = true;  // the clock runs past 0 without an answer
    Reveal();
    // 0.9 lies beyond the last edge of each star row in the roll test, the highest being 0.8, so
    // the outcome is the answer whatever Wren's stars are.
    draws.Script({DrawAt(0.9)});  // the answer itself
    ASSERT_TRUE(TapOn(Button()));
    RunFor(0.5);
    ZBLExpertAdvicePopup* advice = Advice();
    ASSERT_NE(advice, nullptr);
    // A counter instead of a flag, so that the test can tell closing once from closing twice when
    // the clock ends the advice.
    int closes = 0;
    advice->onCloseAction = [&closes] { ++closes; };
    EXPECT_EQ(advice->timerText->text(), screen->getTimer()->TimeRemainingText());
    // Together with the half second before, the popup is still open at 28.5 s and must be gone
    // four seconds later. The clock has to run out between the two. The timer text is compared a
    // second time to show that the popup keeps following the clock.
    RunFor(28);
    EXPECT_NE(Advice(), nullptr) << "it went on with time left";
    EXPECT_EQ(advice->timerText->text(), screen->getTimer()->TimeRemainingText());
    RunFor(4);
    EXPECT_EQ(Advice(), nullptr) << "it stayed after the clock ran out";
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Tappable(), std::vector<std::string>{"Horse"});
}

// ---- the chooser ----

TEST_F(AskExpertTest, TheChooserListsAvailableExpertsFirstThenByStarsThenLockedOnes) {
    // Rows are ordered by availability first, then by stars, then by catalogue position, with
    // locked experts at the end. In the first case Magnus leads with 1 star against 3 because Wren
    // is cooling down. An owned expert without stars gets no row.
    struct Case {
        const char* what;
        bool ownMagnus;
        int wren, magnus;
        bool wrenCooling, magnusCooling;
        std::vector<std::string> order;
        std::vector<bool> locked;
    } cases[] = {
        {"available before cooling down", true, 3, 1, true, false, {"Magnus Orrery", "Wren Halloway"}, {false, false}},
        {"more stars first", true, 1, 2, false, false, {"Magnus Orrery", "Wren Halloway"}, {false, false}},
        {"catalogue order on a tie", true, 2, 2, true, true, {"Wren Halloway", "Magnus Orrery"}, {false, false}},
        {"no stars, no row", true, 0, 2, false, false, {"Magnus Orrery"}, {false}},
        {"not owned: locked, last", false, 1, 0, true, false, {"Wren Halloway", "Magnus Orrery"}, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ownership carries over from case to case, so Magnus is added once. The last case needs
        // him unowned and therefore clears all progress and gives back Wren alone.
        if (c.ownMagnus && !experts->ExpertHasProgressData("Magnus Orrery")) Own("Magnus Orrery");
        if (!c.ownMagnus) experts->getProgress().clear(), experts->AddNewExpertProgress("Wren Halloway", false, true);
        SetStars("Wren Halloway", "Birds", c.wren);
        if (c.ownMagnus) SetStars("Magnus Orrery", "Birds", c.magnus);
        // Cooldowns are set from scratch for each case: first both are cleared, as far as the
        // expert is owned, and then the ones the case asks for are started.
        for (const char* name : {"Wren Halloway", "Magnus Orrery"})
            if (experts->ExpertHasProgressData(name)) Progress(name).lastHelpUsed = engine::DateTime::MinValue;
        if (c.wrenCooling) CoolDown("Wren Halloway");
        if (c.magnusCooling) CoolDown("Magnus Orrery");
        Reveal("Birds");
        auto* chooser = MetaGameBehavior::Current().ShowUGUIFlyOut<ZBLAskExpertPopup>(false);
        ASSERT_NE(chooser, nullptr);
        Step(30);
        ASSERT_EQ(Chooser(), chooser);
        const auto rows = Rows(*chooser);
        ASSERT_EQ(Names(rows), c.order);
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(c.order[i]);
            ZBLAskExpertDisplay& row = *rows[i];
            EXPECT_EQ(On(row.lockImage.get()), c.locked[i]);
            // The locked flag has to be tested first, because a locked row has no progress data to
            // ask. Timer, overlay and speed-up button then have to agree with this one value, and
            // the ask button is open when a row is neither locked nor cooling.
            const bool cooling = !c.locked[i] && !row.myProgressData->AdviceAvailable();
            EXPECT_EQ(On(row.timerParent.get()), cooling);
            EXPECT_EQ(On(row.cooldownOverlay.get()), cooling);
            EXPECT_EQ(On(row.speedUpButton.get()), cooling);
            EXPECT_EQ(row.askExpertButton->IsInteractable(), !c.locked[i] && !cooling);
            EXPECT_EQ(row.expertName->text(), Expert(c.order[i]).GetLocalizedName());
        }
        // The chooser is closed and given time to leave, so that the next case finds its own
        // window at the front of the flyout queue.
        chooser->Close(false);
        Step(30);
    }
}

TEST_F(AskExpertTest, AnExpertNotOwnedCannotBeAskedFromItsLockedRow) {
    CoolDown("Lulu Marquee");  // Celebrities: Lulu owned, Ines Spotlight not
    Reveal("Celebrities");
    ASSERT_TRUE(TapOn(Button()));
    Step(30);
    ZBLAskExpertPopup* chooser = Chooser();
    ASSERT_NE(chooser, nullptr) << "the chooser did not open with every owned expert cooling down";
    const auto rows = Rows(*chooser);
    ASSERT_EQ(Names(rows), (std::vector<std::string>{"Lulu Marquee", "Ines Spotlight"}));
    ZBLAskExpertDisplay& locked = *rows[1];
    EXPECT_TRUE(On(locked.lockImage.get()));
    EXPECT_FALSE(On(locked.speedUpButton.get()));
    EXPECT_FALSE(On(locked.timerText.get()));
    EXPECT_EQ(locked.myProgressData, nullptr);
    EXPECT_FALSE(locked.askExpertButton->IsInteractable());
    TapOn(*locked.askExpertButton);
    // The tap before this goes to a disabled button and its result is ignored. Calling the handler
    // directly shows that the row itself also refuses, and does not rely on the button being
    // disabled.
    locked.PressAskExpert();
    Step(2);
    EXPECT_EQ(Advice(), nullptr);
    EXPECT_EQ(Chooser(), chooser);
    EXPECT_FALSE(experts->ExpertHasProgressData("Ines Spotlight"));
    // The proficiency of a locked row comes from the catalogue.
    ASSERT_TRUE(locked.proficiencyDisplay);
    EXPECT_EQ(locked.displayingProf, "Celebrities");
}

TEST_F(AskExpertTest, ClosingWithOnlyCoolingExpertsAndGemsForASpeedUpRecordsTheOptOutAndASpeedUpNone) {
    // The opt-out is recorded when the player could have paid and closed instead. At level 6 the
    // ask is free, so 15 gems are enough and 14 are not. At level 8 a speed-up also needs the 20
    // for the ask, hence 35.
    struct Case {
        const char* what;
        int level;
        int gems;
        bool speedUp;
        bool optOut;
        Changes charged;
    } cases[] = {
        {"closed with gems for a speed-up", 6, 15, false, true, {}},
        {"closed without them", 6, 14, false, false, {}},
        {"sped up, the advice free", 6, 15, true, false, {{-15, "ExpertSpeedUp"}}},
        {"sped up and paid", 8, 35, true, false, {{-15, "ExpertSpeedUp"}, {-20, "Ask Expert"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLevel(c.level);
        CoolDown("Wren Halloway");
        // Written straight into the field and not through AddGems, so setting up the balance
        // leaves no entry in the ledger.
        wallet->gems = c.gems;
        Reveal();
        ASSERT_TRUE(TapOn(Button()));
        Step(30);
        ZBLAskExpertPopup* chooser = Chooser();
        ASSERT_NE(chooser, nullptr);
        int refunds = 0;
        bool resumed = false;
        // Replaces the callbacks of the chooser with observers. The refund action must run when
        // the chooser is closed without an ask, and the continue action when the game may go on.
        chooser->onRefundAction = [&refunds] { ++refunds; };
        chooser->onCloseContinueAction = [&resumed] { resumed = true; };
        wallet->changes.clear();
        const auto rows = Rows(*chooser);
        ASSERT_EQ(rows.size(), 1u);
        if (c.speedUp) {
            ASSERT_TRUE(TapOn(*rows[0]->speedUpButton));
            RunFor(0.5);
            ASSERT_NE(Advice(), nullptr) << "the speed-up did not ask";
            // The continue action is handed from the chooser to the advice popup. If it ran when
            // the chooser closes, the question clock would be released while the advice is still
            // open.
            EXPECT_FALSE(resumed) << "the chooser resumed the game under the advice";
            Advice()->OnContinuePress();
            EXPECT_TRUE(resumed) << "the advice did not carry the chooser's resume action";
            EXPECT_EQ(refunds, 0);
        } else {
            ASSERT_TRUE(TapOn(*chooser->closeButton));
            EXPECT_EQ(refunds, 1);
            EXPECT_TRUE(resumed);
            // A second call after the close button must not refund again, which is why refunds is
            // a count and is compared with 1 both times.
            chooser->RefundAndClose();
            EXPECT_EQ(refunds, 1) << "the refund ran twice";
        }
        Step(30);
        EXPECT_EQ(Chooser(), nullptr);
        EXPECT_EQ(State().closedExpertsWithoutUsingSpeedup, c.optOut);
        EXPECT_EQ(wallet->changes, c.charged);
        Step(2);
    }
}

TEST_F(AskExpertTest, TheSpeedUpNeedsGemsForItselfAndTheAskAndOtherwiseSaysSoOnce) {
    CoolDown("Wren Halloway");
    wallet->gems = 34;  // the speed-up's 15, not the ask's 20 on top
    Reveal();
    ASSERT_TRUE(TapOn(Button()));
    Step(30);
    ZBLAskExpertPopup* chooser = Chooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->speedUpUnused);
    // With 34 gems the speed-up alone would be affordable, but the check adds both prices and 34
    // is one short of 35.
    ZBLAskExpertDisplay& row = *Rows(*chooser).at(0);
    EXPECT_EQ(row.speedupCostText->text(), "15");
    ASSERT_TRUE(TapOn(*row.speedUpButton));
    // The second press comes while the first tooltip is still up. The chooser remembers it in
    // currentTT, and one tooltip must remain.
    ASSERT_TRUE(TapOn(*row.speedUpButton));
    Step(2);
    const auto tips = ToolTips();
    ASSERT_EQ(tips.size(), 1u) << "one tooltip for two presses";
    EXPECT_EQ(ToolTipText(*tips[0]), "Not enough Gems");
    EXPECT_EQ(chooser->currentTT.get(), &tips[0]->gameObject());
    EXPECT_TRUE(wallet->changes.empty());
    EXPECT_EQ(wallet->gems, 34);
    EXPECT_EQ(Chooser(), chooser);
    // Nothing was bought, so the flag still says that the speed-up is unused and the expert keeps
    // cooling down.
    EXPECT_TRUE(chooser->speedUpUnused);
    EXPECT_FALSE(Progress("Wren Halloway").AdviceAvailable());
}

TEST_F(AskExpertTest, ACooldownOfFourHoursCountsDownAndTheRowTurnsAvailableWithinOneUpdate) {
    Reveal();
    ASSERT_TRUE(TapOn(Button()));  // Wren advises: the cooldown starts
    RunFor(0.5);
    ASSERT_NE(Advice(), nullptr);
    Advice()->OnContinuePress();
    RunFor(1);
    auto* chooser = MetaGameBehavior::Current().ShowUGUIFlyOut<ZBLAskExpertPopup>(false);
    ASSERT_NE(chooser, nullptr);
    RunFor(0.5);
    ASSERT_EQ(Chooser(), chooser);
    ZBLAskExpertDisplay& row = *Rows(*chooser).at(0);
    EXPECT_NE(row.timerText->text(), "") << "the countdown reads only from the first update";
    // One second after the advice.
    ZBLExpertProgressData& wren = Progress("Wren Halloway");
    wren.lastHelpUsed = DateTimeCheat::UtcNow().AddSeconds(-1);
    // Four hours minus the one second that has passed reads 3:59:59. The text is refreshed by a
    // direct call, without waiting for the row's own update.
    row.UpdateTimeRemaining();
    EXPECT_EQ(row.timerText->text(), "3:59:59");
    // 3 h 5 min 9 s left reads without leading zeros.
    wren.lastHelpUsed = DateTimeCheat::UtcNow().AddSeconds(-(54 * 60 + 51));
    // 54 minutes and 51 seconds are 3291 s. Taken from the 14400 s of the cooldown they leave
    // 11109 s, which is 3 h, 5 min and 9 s.
    row.UpdateTimeRemaining();
    EXPECT_EQ(row.timerText->text(), "3:5:9");
    // The periodic update keeps it going.
    wren.lastHelpUsed = DateTimeCheat::UtcNow().AddSeconds(-(54 * 60 + 21));
    // The row updates its text at intervals of several frames, so this many steps are needed to be
    // certain of one update. Stepping takes a little time off the 3:5:39 set above, which is why
    // 38 seconds are expected.
    Step(row.framesToSkip + 1);
    EXPECT_EQ(row.timerText->text().substr(0, 6), "3:5:38");
    EXPECT_FALSE(row.askExpertButton->IsInteractable());

    // The cooldown has just ended: one update interval later the row is available.
    Progress("Wren Halloway").lastHelpUsed = DateTimeCheat::UtcNow().AddHours(-4).AddSeconds(-0.01);
    // The cooldown is over by a hundredth of a second, but the row still shows its timer, because
    // it notices the change at its next periodic update.
    EXPECT_TRUE(On(row.timerParent.get()));
    Step(row.framesToSkip + 1);
    EXPECT_TRUE(Progress("Wren Halloway").AdviceAvailable());
    EXPECT_TRUE(row.askExpertButton->IsInteractable());
    EXPECT_FALSE(On(row.timerParent.get()));
    EXPECT_FALSE(On(row.speedUpButton.get()));
    EXPECT_FALSE(On(row.cooldownOverlay.get()));
    // The row must really work after turning available: this ask goes through without a speed-up,
    // shows the advice and takes the chooser away.
    ASSERT_TRUE(TapOn(*row.askExpertButton));
    RunFor(0.5);
    EXPECT_NE(Advice(), nullptr);
    EXPECT_EQ(Chooser(), nullptr);
}

TEST_F(AskExpertTest, AFailedRollShowsNothingChargesNothingAndLeavesTheChooserOpen) {
    CoolDown("Wren Halloway");
    SetStars("Wren Halloway", "Animals", 6);  // no weights for six stars
    // 100 gems cover the 15 and the 20, so the failure can be blamed on the roll and not on the
    // balance.
    wallet->gems = 100;
    Reveal();
    ASSERT_TRUE(TapOn(Button()));
    Step(30);
    ZBLAskExpertPopup* chooser = Chooser();
    ASSERT_NE(chooser, nullptr);
    wallet->changes.clear();
    // The speed-up is charged first, then the expert is asked. With six stars the roll returns
    // false, and the steps after it, charging the ask and swapping the chooser for the advice,
    // must not happen.
    ASSERT_TRUE(TapOn(*Rows(*chooser).at(0)->speedUpButton));
    RunFor(0.5);
    EXPECT_EQ(Advice(), nullptr);
    EXPECT_EQ(Chooser(), chooser);
    // The speed-up paid before the roll stays paid; the ask is not charged.
    EXPECT_EQ(wallet->changes, (Changes{{-15, "ExpertSpeedUp"}}));
    EXPECT_TRUE(Marked().empty());
}

TEST_F(AskExpertTest, TheRemindersOfferOnTheChooserMakesAskingFreeAndClosingBringsTheReminderBack) {
    CPlayerPrefs::SetInt(ZBLHintReminderController::kHintReminderNumKey, 0);
    // At level 12 an ask normally costs 20, so a price of "FREE" on the button comes from the
    // reminder's offer and not from the level.
    SetLevel(12);
    CoolDown("Wren Halloway");
    wallet->gems = 100;
    Reveal();
    auto* reminderPopup = Showing<ZBLHintReminderPopup>(JNXWindowQueueController::kMainQueue);
    ASSERT_NE(reminderPopup, nullptr) << "no hint reminder";
    EXPECT_EQ(CostOf(Button()), "FREE");
    ASSERT_TRUE(TapOn(Button()));
    Step(30);
    ZBLAskExpertPopup* chooser = Chooser();
    ASSERT_NE(chooser, nullptr);
    // The offer moves from the button to the chooser. The button's own flag must be off again, or
    // later asks would be free too, while the refund action lets the chooser give the offer back.
    EXPECT_TRUE(chooser->forceFree);
    ASSERT_TRUE(chooser->onRefundAction);
    EXPECT_FALSE(Button().powerup().forceFree) << "the button's offer was not undone";

    // Closing without asking: the reminder shows again.
    RunFor(1);
    ASSERT_EQ(Showing<ZBLHintReminderPopup>(JNXWindowQueueController::kMainQueue), nullptr);
    // Closing without an ask runs the refund action, and that is what brings the reminder back, so
    // the offer is not lost by looking at the chooser.
    ASSERT_TRUE(TapOn(*chooser->closeButton));
    RunFor(1);
    EXPECT_NE(Showing<ZBLHintReminderPopup>(JNXWindowQueueController::kMainQueue), nullptr);

    // Taken again and sped up: the speed-up is paid, the ask is not.
    wallet->changes.clear();
    ASSERT_TRUE(TapOn(Button()));
    Step(30);
    chooser = Chooser();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(TapOn(*Rows(*chooser).at(0)->speedUpButton));
    RunFor(0.5);
    EXPECT_NE(Advice(), nullptr);
    // Free applies to the ask and not to the speed-up: 15 gems are taken, and no entry of -20 may
    // follow.
    EXPECT_EQ(wallet->changes, (Changes{{-15, "ExpertSpeedUp"}}));
}

}  // namespace
}  // namespace screen_test
