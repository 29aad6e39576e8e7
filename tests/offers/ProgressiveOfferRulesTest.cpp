// The progressive sale's rules with the wall clock fixed: the tiers of the
// knob list, the packages of both forms, the saved document, the guess-the-
// answers form's sale windows and progress windows, the purchase results, the
// offer window's texts and buying, the progress window's steps and the row.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Templates.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "events/framework/EventButtonLayout.h"
#include "events/framework/EventTemplates.h"
#include "events/framework/GameEventV2.h"
#include "framework/economy/GameEcon.h"
#include "offers/progressive/EventListItemContentProgressiveIAP.h"
#include "offers/progressive/ZBLProgressiveIAPHandler.h"
#include "offers/progressive/ZBLProgressiveIAPPopup.h"
#include "offers/progressive/ZBLProgressiveIAPProgressPopup.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/store/screens/StoreScreenFixture.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"

namespace offers_test {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// The moment each test starts from. Expected strings such as "06/05/2026 10:00:00" and "Deal ends
// in 7d 0h 0m" are worked out from it, so moving it means moving them too.
const DateTime kNow(2026, 6, 5, 10, 0, 0, engine::DateTimeKind::Utc);
// The id of the event record. It is not the handler's own kEventId, which is the record's type and
// also the preference key of the saved document. One test spells 124 out inside its JSON text, so
// the two must change together.
constexpr int kEventId = 124;

std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }
// Looks at the object's own active flag, not at its parents, so a group can count as shown inside
// a window that is itself inactive.
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

class ProgressiveOfferRules : public store_screens::StoreScreenTest {
protected:
    // The base set-up runs first, because the later lines write through App::Player() and the
    // running title's econ.
    void SetUp() override {
        StoreScreenTest::SetUp();
        engine::WallClock::SetFixed(kNow);
        // With a zero offset local time equals UTC, so DateTime::Now() can be compared directly
        // with times derived from kNow.
        engine::LocalTimeZone::SetFixedOffset(TimeSpan());
        ZBLProgressiveIAPHandler::ResetStatics();
        // The offer's state lives in two stores: the JSON document in CPlayerPrefs, and the sale
        // start and the purchase timestamp in the engine's PlayerPrefs. A key left by an earlier
        // test would be read back as this player's progress.
        CPlayerPrefs::DeleteKey(ZBLProgressiveIAPHandler::kEventId);
        engine::PlayerPrefs::DeleteKey(KVProgressiveIAPHandler::kSaleStartKey);
        engine::PlayerPrefs::DeleteKey(ZBLProgressiveIAPHandler::kProgressTimestampKey);
        // Level 20 against an unlock level of 1 keeps the offer unlocked. The unlock test depends
        // on the 20 when it raises the knob to 21.
        App::Player()->SetLevel(20);
        Econ().progressiveIAP_unlock_level = 1;
    }
    // Handlers are released before the statics are reset and before the base tears down the app
    // they were built on. The clock and the time zone are process-wide, so they go back to the
    // system's for the tests that follow.
    void TearDown() override {
        handlers.clear();
        ZBLProgressiveIAPHandler::ResetStatics();
        engine::WallClock::Reset();
        engine::LocalTimeZone::UseSystem();
        StoreScreenTest::TearDown();
    }
    // Returns the live econ by reference, so a test can change a knob after its handler exists and
    // see the next call follow it.
    static GameEcon& Econ() { return *App::getGameEcon(); }
    static void SetClock(const DateTime& now) { engine::WallClock::SetFixed(now); }

    // Builds a handler of either form and takes it through PreInit and then Init with the same
    // record. The saved document has been read by the time this returns, so a test that wants a
    // particular document must store it first.
    template <class H = ZBLProgressiveIAPHandler>
    H& Make(int id = kEventId) {
        auto record = std::make_shared<GameEventV2>();
        record->id = id;
        record->type = ZBLProgressiveIAPHandler::kEventId;
        // The record began an hour ago and has exactly seven days left at kNow, which puts the
        // clock inside the event.
        record->timeStart = kNow - TimeSpan::FromHours(1);
        record->timeEnd = kNow + TimeSpan::FromDays(7);
        record->timeExpire = record->timeEnd;
        auto handler = std::make_shared<H>();
        handler->PreInit(record);
        handler->Init(record);
        // The vector shares ownership, which is what keeps the returned reference valid. After
        // handlers.clear() references from earlier calls dangle, so tests that simulate a new run
        // take a fresh one from Make.
        handlers.push_back(handler);
        return *handler;
    }
    // The guess-the-answers title: its catalogue and behaviour.
    KVProgressiveIAPHandler& MakeAnswersForm(float lastPurchase = 0) {
        // Starting the title comes first, so that the player's price and the unlock knob below are
        // written to the title that is now running.
        title23 = StartTitle(23, 1000, 20);
        PackagesManager::ResetStatics();  // the title's own catalogue
        // Must be set before Make: the handler takes the price as its playerHighestPurchase while
        // it is created, and that price picks the package group.
        App::Player()->lastPurchasePrice = lastPurchase;
        Econ().progressiveIAP_unlock_level = 1;
        return Make<KVProgressiveIAPHandler>();
    }
    // Parses the stored text anew on each call, so a test sees what was really written and not the
    // handler's fields.
    static engine::Json Saved() {
        return engine::ParseJson(CPlayerPrefs::GetString(ZBLProgressiveIAPHandler::kEventId));
    }
    static void Save(const std::string& text) {
        CPlayerPrefs::SetString(ZBLProgressiveIAPHandler::kEventId, text);
        CPlayerPrefs::Save();
    }
    static std::string ModelId(ZBLProgressiveIAPHandler& h) {
        PurchaseModel* model = h.GetCurrentPurchaseModel();
        return model ? model->InternalId() : "<none>";
    }
    // The window requests the probed behaviour saw, as "type flyout|main next".
    std::vector<std::string> Requests(store_test::SceneProbe& probe) const {
        // Puts type, queue and the showNext flag in one string, so a single comparison checks the
        // windows, their order and how they were asked for, for example "ZBLProgressiveIAPPopup
        // main next".
        std::vector<std::string> out;
        for (const auto& r : probe.requests)
            out.push_back(r.type + (r.flyout ? " flyout" : " main") + (r.showNext ? " next" : ""));
        return out;
    }

    // Clearing this list stands for the end of a run: the preferences stay, and the next Make has
    // to restore its state from them.
    std::vector<std::shared_ptr<ZBLProgressiveIAPHandler>> handlers;
    // Kept as a member so that the started title and its probe last beyond MakeAnswersForm, for
    // the rest of the test.
    store_test::ProbedTitle title23;
};

// ---- tiers ----

TEST_F(ProgressiveOfferRules, TiersFollowTheRunningSumsOfTheKnobList) {
    // "inside" is the count since the current tier was reached, and "requirement" is the size of
    // the step to the next tier. Once the last tier is reached, requirement stays at the last
    // entry of the list.
    struct Case {
        std::vector<int> required;
        int progress, tier, inside, requirement;
    };
    // The list holds step sizes, not totals: {5, 15, 30} puts the tiers at 5, 20 and 50. Progress
    // 19 is past 5 but short of 20, so it is tier 1 with 19 - 5 = 14 inside and 15 required.
    // Progress 52 is tier 3 with 2 inside, and the requirement remains 30. Reaching a sum exactly
    // already counts as the new tier.
    const Case cases[] = {
        {{5, 15, 30}, 0, 0, 0, 5},   {{5, 15, 30}, 3, 0, 3, 5},   {{5, 15, 30}, 4, 0, 4, 5},
        {{5, 15, 30}, 5, 1, 0, 15},  {{5, 15, 30}, 7, 1, 2, 15},  {{5, 15, 30}, 19, 1, 14, 15},
        {{5, 15, 30}, 20, 2, 0, 30}, {{5, 15, 30}, 49, 2, 29, 30}, {{5, 15, 30}, 50, 3, 0, 30},
        {{5, 15, 30}, 52, 3, 2, 30}, {{2, 3, 5}, 1, 0, 1, 2},     {{2, 3, 5}, 2, 1, 0, 3},
        {{2, 3, 5}, 5, 2, 0, 5},     {{2, 3, 5}, 10, 3, 0, 5},    {{4, 6}, 9, 1, 5, 6},
        {{4, 6}, 10, 2, 0, 6},       {{2, 2, 2, 2}, 7, 3, 1, 2},
    };
    // One handler serves the whole table, which also shows that the tiers are computed from the
    // knob list at each call and not stored at Init.
    ZBLProgressiveIAPHandler& h = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "list of " << c.required.size() << ", progress " << c.progress);
        Econ().progressiveIAP_required_levels = c.required;
        EXPECT_EQ(h.GetCurrentTier(c.progress), c.tier);
        EXPECT_EQ(h.GetCurrentTierProgress(c.progress), c.inside);
        EXPECT_EQ(h.GetCurrentTierRequirement(c.progress), c.requirement);
    }
    Econ().progressiveIAP_required_levels = {5, 15, 30};
    EXPECT_EQ(ZBLProgressiveIAPHandler::TierSums(), (std::vector<int>{5, 20, 50}));
    EXPECT_EQ(ZBLProgressiveIAPHandler::TotalRequiredLevels(), 50);
}

// Drives the trivia form through its real entry point, one completed quiz at a time, and does not
// set the progress by hand, so counting, package choice, visibility and saving are checked
// together.
TEST_F(ProgressiveOfferRules, CompletedQuizzesClimbTheTiersOfTheTriviaForm) {
    ZBLProgressiveIAPHandler& h = Make();
    struct Step {
        int completed;
        const char* package;
        bool hidden;
    };
    // The steps sit on both sides of the tier sums 5, 20 and 50. Below 5 there is no package and
    // the event is hidden; past 50 the last package stays.
    const Step steps[] = {{4, "<none>", true},
                          {5, "progressive_sale_1", false},
                          {19, "progressive_sale_1", false},
                          {20, "progressive_sale_2", false},
                          {50, "progressive_sale_3", false},
                          {51, "progressive_sale_3", false}};
    // Lives outside the loop because the steps are totals: going from 20 to 50 completes 30 more
    // quizzes, not 50.
    int done = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.completed);
        while (done < s.completed) {
            h.OnCategoryComplete();
            ++done;
        }
        EXPECT_EQ(h.playerProgress, s.completed);
        EXPECT_EQ(ModelId(h), s.package);
        EXPECT_EQ(h.IsEventHidden(), s.hidden);
        EXPECT_EQ(engine::GetInt(Saved(), "playerProgress", -1), s.completed) << "not saved";
    }
    EXPECT_TRUE(h.SupportsGems());
    EXPECT_EQ(h.GetMainMenuButtonText(), "\"GET MORE\" SALE\n100% FREE!");
}

// The window needs three things at once: a won quiz, an event that is not hidden, and progress no
// higher than the total of 50.
TEST_F(ProgressiveOfferRules, AWonQuizOpensTheProgressWindowUpToTheTotalOnly) {
    auto& trivia = engine::GameObject::Create("ZBLMainController")->AddComponent<ZBLMainController>();
    trivia.currentGame = std::make_shared<ZBLQuizProgress>();
    // A quiz of one question lets a single history entry decide the result: 10 points make it won
    // and 0 points make it lost.
    trivia.currentGame->quizLength = 1;
    ZBLQuestionHistory right;
    right.pointsGained = 10;
    trivia.currentGame->previousQuestions.push_back(right);
    ZBLProgressiveIAPHandler& h = Make();
    struct Case {
        int progress;
        bool won;
        bool opens;
    };
    // Progress 50 still opens the window because that quiz completed the last tier, while at 51
    // there is no step left to show. The lost case uses 7, where a win would have opened it.
    for (const Case& c : {Case{0, true, false}, Case{4, true, false} /* hidden at tier 0 */, Case{5, true, true},
                          Case{50, true, true}, Case{51, true, false}, Case{7, false, false}}) {
        SCOPED_TRACE(c.progress);
        // Requests pile up in the probe, so without this a window opened by an earlier case would
        // count for the next one.
        meta->requests.clear();
        h.playerProgress = c.progress;
        trivia.currentGame->previousQuestions[0].pointsGained = c.won ? 10 : 0;
        h.OnLevelCompleteRewardAnimFinished();
        EXPECT_EQ(Requests(*meta), c.opens ? std::vector<std::string>{"ZBLProgressiveIAPProgressPopup flyout"}
                                           : std::vector<std::string>{});
    }
}

// ---- packages and visibility ----

TEST_F(ProgressiveOfferRules, TheLastPurchaseChoosesTheAnswersFormsPackageGroup) {
    struct Case {
        float lastPurchase;
        int tier;
        const char* package;
    };
    // Each price group holds three packages, one per tier, so the number is (group - 1) * 3 +
    // tier. A last purchase of 49.99 is group 3, and at tier 2 that gives (3 - 1) * 3 + 2 = 8.
    const Case cases[] = {{0, 2, "progressive_sale_2"},     {4.99f, 1, "progressive_sale_1"},
                          {5.99f, 3, "progressive_sale_3"}, {9.99f, 2, "progressive_sale_5"},
                          {19.99f, 1, "progressive_sale_4"}, {49.99f, 2, "progressive_sale_8"},
                          {99.99f, 3, "progressive_sale_9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastPurchase);
        // A document left by the previous case carries the same event id, so it would be accepted
        // and bring its old price back.
        CPlayerPrefs::DeleteKey(ZBLProgressiveIAPHandler::kEventId);
        KVProgressiveIAPHandler& h = MakeAnswersForm(c.lastPurchase);
        EXPECT_FLOAT_EQ(h.playerHighestPurchase, c.lastPurchase);
        EXPECT_FLOAT_EQ(engine::GetFloat(Saved(), "php", -1), c.lastPurchase);
        // The tier's running sum is the lowest progress that reaches it: tier 2 takes entry 1,
        // which is 20.
        h.playerProgress = ZBLProgressiveIAPHandler::TierSums()[c.tier - 1];
        EXPECT_EQ(ModelId(h), c.package);
        EXPECT_FALSE(h.SupportsGems()) << "the title sells coins only";
    }
    // Pins the group borders from both sides: 5.99 still belongs to group 1 and 6.00 to group 2,
    // while 49.98 is group 2 and 49.99 starts group 3.
    EXPECT_EQ(KVProgressiveIAPHandler::GetOfferGroupIndex(5.99f), 1);
    EXPECT_EQ(KVProgressiveIAPHandler::GetOfferGroupIndex(6.0f), 2);
    EXPECT_EQ(KVProgressiveIAPHandler::GetOfferGroupIndex(49.98f), 2);
    EXPECT_EQ(KVProgressiveIAPHandler::GetOfferGroupIndex(49.99f), 3);
}

// The cached model is keyed by progress, not by tier: 6 and 7 are both tier 1 with the same
// package, yet the second value gives a new object. At tier 0 the key keeps its starting -1.
TEST_F(ProgressiveOfferRules, TheModelIsBuiltOncePerProgressAndNoneAtTierZero) {
    ZBLProgressiveIAPHandler& h = Make();
    EXPECT_EQ(h.GetCurrentPurchaseModel(), nullptr);
    EXPECT_EQ(h.lastCheckedPurcahseModel, -1) << "no package leaves the cache as it was";
    h.playerProgress = 6;
    PurchaseModel* first = h.GetCurrentPurchaseModel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(h.lastCheckedPurcahseModel, 6);
    EXPECT_EQ(h.GetCurrentPurchaseModel(), first) << "rebuilt at the same progress";
    h.playerProgress = 7;
    EXPECT_NE(h.GetCurrentPurchaseModel(), first);
    EXPECT_EQ(h.lastCheckedPurcahseModel, 7);
}

// An unlock level of -1 switches the offer off whatever the player's level is; a positive value is
// compared with the level, here 20 against 21.
TEST_F(ProgressiveOfferRules, TheUnlockKnobOffHidesBothForms) {
    ZBLProgressiveIAPHandler& trivia = Make();
    trivia.playerProgress = 6;
    EXPECT_FALSE(trivia.IsEventHidden());
    Econ().progressiveIAP_unlock_level = -1;
    EXPECT_TRUE(trivia.IsEventHidden());
    Econ().progressiveIAP_unlock_level = 21;
    EXPECT_TRUE(trivia.IsEventHidden()) << "below the unlock level";

    KVProgressiveIAPHandler& answers = MakeAnswersForm();
    // Two wins are needed before this form shows: the first starts the sale window and the second
    // is the first one counted.
    answers.OnLevelComplete(1);
    answers.OnLevelComplete(1);
    EXPECT_FALSE(answers.IsEventHidden());
    Econ().progressiveIAP_unlock_level = -1;
    EXPECT_TRUE(answers.IsEventHidden());
    EXPECT_TRUE(answers.EventCompleted());
}

// Checks the two endings separately: time running out and a purchase.
TEST_F(ProgressiveOfferRules, TheTriviaFormEndsWithItsRecordAndItsPurchase) {
    ZBLProgressiveIAPHandler& h = Make();
    h.playerProgress = 5;
    EXPECT_FALSE(h.IsEventHidden());
    SetClock(kNow + TimeSpan::FromDays(7) + TimeSpan::FromSeconds(1));
    EXPECT_TRUE(h.IsEventHidden()) << "past the record's end";
    // Puts the clock back inside the record, so that the purchase is the one reason left for
    // hiding.
    SetClock(kNow);
    h.purchased = true;
    EXPECT_TRUE(h.IsEventHidden());
    EXPECT_TRUE(h.EventCompleted());
    EXPECT_TRUE(h.IsEventLocal());
}

// ---- the saved document ----

TEST_F(ProgressiveOfferRules, TheSavedDocumentBelongsToOneEventAndKeepsUnreadableFields) {
    // "replaced" tells whether loading must overwrite the stored text with a fresh document or
    // leave it untouched.
    struct Case {
        const char* name;
        std::string saved;
        int progress;
        bool purchased;
        bool replaced;
    };
    const std::string id = std::to_string(kEventId);
    // The id decides ownership. A missing or different id discards the whole document, so progress
    // 9 of event 99 is not carried over. With the right id each field is read by itself: text such
    // as "12" and "True" converts, while 2.5 and "maybe" leave the defaults without causing a
    // rewrite.
    const Case cases[] = {
        {"missing", "", 0, false, true},
        {"not json", "{oops", 0, false, true},
        {"empty object", "{}", 0, false, true},
        {"no id", R"({"playerProgress": 9})", 0, false, true},
        {"another event", R"({"id": 99, "playerProgress": 9, "purchased": true})", 0, false, true},
        {"this event", R"({"id": )" + id + R"(, "playerProgress": 9, "purchased": true})", 9, true, false},
        {"id as text", R"({"id": ")" + id + R"(", "playerProgress": "12", "purchased": "True"})", 12, true, false},
        {"unreadable fields", R"({"id": )" + id + R"(, "playerProgress": 2.5, "purchased": "maybe"})", 0, false,
         false},
        {"fields missing", R"({"id": )" + id + "}", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empty text stands for a key that does not exist, not for a stored empty string.
        if (c.saved.empty())
            CPlayerPrefs::DeleteKey(ZBLProgressiveIAPHandler::kEventId);
        else
            Save(c.saved);
        ZBLProgressiveIAPHandler& h = Make();
        EXPECT_EQ(h.playerProgress, c.progress);
        EXPECT_EQ(h.purchased, c.purchased);
        // Handlers from earlier cases are still alive in the list, so this also shows that the
        // newest one takes over the static instance.
        EXPECT_EQ(ZBLProgressiveIAPHandler::Instance, &h);
        const engine::Json saved = Saved();
        // Accepts the id as a number or as text, because a kept document may hold either.
        EXPECT_EQ(engine::GetInt(saved, "id", -1) == kEventId || engine::GetString(saved, "id") == id, true)
            << engine::Dump(saved);
        // Compares the whole document, so an extra or missing field in the fresh one fails too.
        if (c.replaced)
            EXPECT_EQ(saved, (engine::Json{{"id", kEventId}, {"playerProgress", 0}, {"purchased", false}}));
        else
            EXPECT_EQ(saved, engine::ParseJson(c.saved)) << "a document of this event is kept as it is";
    }
}

// The price may follow the player's purchases while the tier is 0. From tier 1 on it is frozen,
// because a change of group would swap the package the player has already unlocked.
TEST_F(ProgressiveOfferRules, TheAnswersFormKeepsThePriceUntilTheFirstTier) {
    KVProgressiveIAPHandler& h = MakeAnswersForm(4.99f);
    App::Player()->lastPurchasePrice = 19.99f;
    h.OnLevelComplete(1);  // starts the window
    EXPECT_FLOAT_EQ(h.playerHighestPurchase, 19.99f) << "refreshed at tier 0";
    // Five is the first tier's sum, so from here a save must no longer take over the player's
    // newer 49.99.
    h.playerProgress = 5;
    App::Player()->lastPurchasePrice = 49.99f;
    h.SaveData();
    EXPECT_FLOAT_EQ(h.playerHighestPurchase, 19.99f) << "a reached tier keeps its group";
    EXPECT_FLOAT_EQ(engine::GetFloat(Saved(), "php", -1), 19.99f);

    // Read back on the next run; an unreadable price keeps the run's own.
    handlers.clear();
    // Calls Make directly, since MakeAnswersForm would start the title again and overwrite the
    // player's last purchase.
    KVProgressiveIAPHandler& again = Make<KVProgressiveIAPHandler>();
    EXPECT_FLOAT_EQ(again.playerHighestPurchase, 19.99f);
    EXPECT_EQ(again.playerProgress, 5);
    // Progress 5 keeps the next handler at tier 1, where the price is not refreshed. With the
    // stored price unreadable, neither 19.99 nor the player's 49.99 is taken and the value remains
    // 0.
    Save(R"({"id": 124, "playerProgress": 5, "purchased": false, "php": "lots"})");
    handlers.clear();
    EXPECT_FLOAT_EQ(Make<KVProgressiveIAPHandler>().playerHighestPurchase, 0.0f);
}

// ---- the answers form's sale windows ----

TEST_F(ProgressiveOfferRules, TheFirstLevelStartsTheSaleWindowAndCountsNothing) {
    // This form has its own sale window, separate from the record's seven days. It opens with the
    // first won level, lasts three days and keeps its start in a preference of its own.
    KVProgressiveIAPHandler& h = MakeAnswersForm();
    EXPECT_TRUE(h.IsEventHidden()) << "nothing counted yet";
    // With no start stored the form counts as ready to reset, which is why the first won level
    // opens a window where a later one adds to the progress.
    EXPECT_TRUE(h.ReadyToReset());
    h.OnLevelComplete(1);
    EXPECT_EQ(h.playerProgress, 0);
    EXPECT_EQ(h.saleStartTime, DateTime::Now());
    EXPECT_EQ(engine::PlayerPrefs::GetString(KVProgressiveIAPHandler::kSaleStartKey), "06/05/2026 10:00:00");
    EXPECT_TRUE(h.IsEventHidden());
    EXPECT_EQ(h.GetTimeLeft(), TimeSpan::FromDays(3));
    h.OnLevelComplete(1);
    EXPECT_EQ(h.playerProgress, 1);
    EXPECT_FALSE(h.IsEventHidden()) << "shown from the first counted level";
    EXPECT_EQ(h.GetCurrentPurchaseModel(), nullptr) << "no package before tier 1";
    h.OnLevelComplete(0);
    EXPECT_EQ(h.playerProgress, 1) << "a lost level counts nothing";
    // The next run reads the window's start from the preference.
    handlers.clear();
    // Only the preferences connect the two handlers, so both the start time and the counted level
    // must have been written by OnLevelComplete.
    KVProgressiveIAPHandler& again = Make<KVProgressiveIAPHandler>();
    EXPECT_EQ(again.SaleStartTime(), DateTime::Now());
    EXPECT_EQ(again.playerProgress, 1);
}

// Days are counted from the window's start. Without a purchase the sale shows for 3 days and rests
// for 14 more, so it can start again at day 17. After a purchase it hides at once and can start
// again at day 14.
TEST_F(ProgressiveOfferRules, ASaleWindowRestsAndStartsAgainAfterItsGap) {
    struct Case {
        const char* name;
        bool bought;
        double days;
        bool hidden;
        bool resets;
    };
    // The pairs 16.9 and 17.0, and 13.9 and 14.0, show that the border itself already allows a
    // reset. At that point the event is no longer hidden, even before a new level is played.
    const Case cases[] = {
        {"inside the window", false, 2.5, false, false}, {"just after it", false, 3.5, true, false},
        {"late in the rest", false, 16.9, true, false},   {"rest over", false, 17.0, false, true},
        {"long after", false, 40, false, true},            {"bought, inside", true, 1, true, false},
        {"bought, before the gap", true, 13.9, true, false}, {"bought, gap over", true, 14.0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayerPrefs::DeleteKey(ZBLProgressiveIAPHandler::kEventId);
        // The window's start is stored apart from the document, so both keys must go, or the next
        // case would inherit the old window.
        engine::PlayerPrefs::DeleteKey(KVProgressiveIAPHandler::kSaleStartKey);
        SetClock(kNow);
        KVProgressiveIAPHandler& h = MakeAnswersForm();
        // This win opens the window and counts nothing, so the six below leave the progress at 6,
        // inside tier 1.
        h.OnLevelComplete(1);
        for (int i = 0; i < 6; ++i) h.OnLevelComplete(1);
        ASSERT_EQ(h.playerProgress, 6);
        h.purchased = c.bought;
        SetClock(kNow + TimeSpan::FromHours(24 * c.days));
        // Visibility and readiness have to be read before the next level, because that level may
        // open a new window and change both.
        EXPECT_EQ(h.IsEventHidden(), c.hidden);
        EXPECT_EQ(h.ReadyToReset(), c.resets);
        h.OnLevelComplete(1);
        if (c.resets) {
            EXPECT_EQ(h.playerProgress, 0) << "a new window starts from nothing";
            EXPECT_FALSE(h.purchased);
            EXPECT_EQ(h.saleStartTime, DateTime::Now());
        } else {
            // Levels still count while the sale is resting or already bought: 6 becomes 7 and the
            // old start stays.
            EXPECT_EQ(h.playerProgress, 7);
            EXPECT_EQ(h.saleStartTime, kNow);
        }
    }
}

TEST_F(ProgressiveOfferRules, ACountedLevelOpensTheProgressWindowAfterItsDelay) {
    KVProgressiveIAPHandler& h = MakeAnswersForm();
    // Set after MakeAnswersForm, so that the list goes to the started title. It makes the tiers 2,
    // 5 and 10, with a total of 10.
    Econ().progressiveIAP_required_levels = {2, 3, 5};
    // The answers form runs in its own title, so its windows are read from that title's probe and
    // not from the fixture's.
    store_test::SceneProbe& probe = *title23.probe;
    h.OnLevelComplete(1);  // starts the window
    RunFor(3);
    EXPECT_TRUE(probe.requests.empty()) << "the starting level shows no step";
    h.OnLevelComplete(1);
    RunFor(1.5);
    EXPECT_TRUE(probe.requests.empty()) << "opened before its 1.6 s";
    // 1.5 s and 0.2 s make 1.7 s, just past the 1.6 s delay.
    RunFor(0.2);
    EXPECT_EQ(Requests(probe), std::vector<std::string>{"ZBLProgressiveIAPProgressPopup main"});
    // Up to the total, and no further.
    probe.requests.clear();
    // The next win makes 10, which equals the total and still opens the window. The one after
    // makes 11 and must not.
    h.playerProgress = 9;
    h.OnLevelComplete(1);
    RunFor(2);
    EXPECT_EQ(probe.requests.size(), 1u);
    probe.requests.clear();
    h.OnLevelComplete(1);
    h.OnLevelComplete(0);
    RunFor(2);
    EXPECT_TRUE(probe.requests.empty()) << "above the total or a lost level";

    // The buttons: a flyout over a shown window, else the main queue.
    h.OnMainMenuButtonPressed(true);
    h.ShowSalePopup();
    EXPECT_EQ(Requests(probe), (std::vector<std::string>{"ZBLProgressiveIAPPopup main", "ZBLProgressiveIAPPopup main next"}));
    // This form takes part in the plain button layout and declines the progress layout.
    EXPECT_FALSE(h.ShowEventUI(static_cast<int>(EventButtonLayoutType::EventProgress), 1));
    EXPECT_TRUE(h.ShowEventUI(static_cast<int>(EventButtonLayoutType::EventButton), 1));
    EXPECT_EQ(h.GetEventDisplayName(), "PLAY MORE GET MORE");
    EXPECT_EQ(h.GetMainMenuButtonText(), "SALE");
    EXPECT_EQ(h.EventContentItemButtonText(), "PLAY MORE GET MORE");
}

// ---- purchase results ----

TEST_F(ProgressiveOfferRules, ABoughtTierFinishesTheOfferAndStampsTheServerTime) {
    ZBLProgressiveIAPHandler& h = Make();
    h.playerProgress = 6;
    std::vector<bool> told;
    // This is the callback the offer window uses to hear how a purchase ended; here it records the
    // answers in order.
    h.OnPurchaseAttemptResult = [&](bool ok) { told.push_back(ok); };

    // Another offer's purchase saves the document and nothing more.
    h.OnPurchaseCompleted(Model("id_flash_sale"));
    h.OnPurchaseFailure(Model("id_flash_sale"));
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(h.purchased);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(ZBLProgressiveIAPHandler::kProgressTimestampKey));

    // At progress 6 the player is at tier 1, yet package 2 is accepted. A result is matched
    // against the sale's packages and not just against the current one. A failure is reported but
    // leaves the offer open.
    h.OnPurchaseFailure(Model("progressive_sale_2"));
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_FALSE(h.purchased);
    h.OnPurchaseCompleted(Model("progressive_sale_2"));
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    EXPECT_TRUE(h.purchased);
    EXPECT_EQ(engine::GetBool(Saved(), "purchased", false), true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ZBLProgressiveIAPHandler::kProgressTimestampKey, -1),
              ServerHandler::UnixServerTime());
    EXPECT_TRUE(h.IsEventHidden());
}

// The offer window disables its button while a purchase runs, so an attempt that cannot start must
// still answer false or the window would wait for good.
TEST_F(ProgressiveOfferRules, NothingIsBoughtWithoutAPackage) {
    ZBLProgressiveIAPHandler& h = Make();
    std::vector<bool> told;
    h.OnPurchaseAttemptResult = [&](bool ok) { told.push_back(ok); };
    const size_t before = Unresolved().size();
    // The purchase point is static and has to be set before TryPurchase, which passes it on to the
    // purchase proxy.
    ZBLProgressiveIAPHandler::purchasePoint = TrackerPurchasePoints::Progressive_IAP_Sale_Lobby;
    h.TryPurchase();
    EXPECT_EQ(told, std::vector<bool>{false}) << "the window must hear of it";
    EXPECT_EQ(Unresolved().size(), before) << "a purchase started without a package";

    h.playerProgress = 5;
    // Drops the earlier answer, so that an empty list afterwards proves the started purchase has
    // not reported yet.
    told.clear();
    h.TryPurchase();
    EXPECT_TRUE(told.empty()) << "a started purchase reports later";
    EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::Progressive_IAP_Sale_Lobby);
    EXPECT_NE(Unresolved().find("progressive_sale_1"), std::string::npos) << Unresolved();
}

// ---- the offer window ----

class ProgressiveOfferWindow : public ProgressiveOfferRules {
protected:
    // Adds a portrait canvas of 1080 by 1920 for the window to be laid out and drawn in. The
    // offer's own set-up runs first.
    void SetUp() override {
        ProgressiveOfferRules::SetUp();
        canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
    }
    // Puts a new offer window under the canvas and runs one frame, so that its texts are filled in
    // when the test reads them. Returns null when the template cannot be created, so callers
    // assert on it first.
    ZBLProgressiveIAPPopup* Show() {
        engine::GameObject* go =
            engine::Templates::Instantiate(ZBLProgressiveIAPPopup::kTemplatePath, &canvas->transform());
        if (!go) return nullptr;
        Step();
        return go->GetComponent<ZBLProgressiveIAPPopup>();
    }
    engine::GameObject* canvas = nullptr;
};

// Opens a new window for each progress, because the texts are filled when it appears.
TEST_F(ProgressiveOfferWindow, TextsFollowTheTier) {
    struct Case {
        int progress;
        const char* coins;
        const char* gems;
        const char* free;
        const char* value;
        const char* next;
        bool top;
    };
    // The amounts include the bonus: 840 coins and 360 gems raised by 25% give 1,050 and 450, by
    // 50% give 1,260 and 540, and by 100% give 1,680 and 720. The last line counts down to the
    // total of 50, so 49 leaves 1 and needs the singular "level".
    const Case cases[] = {
        {5, "1,050", "450", "25%", "$7.99", "Unlock the 100% Bonus by finishing 45 levels!", false},
        {20, "1,260", "540", "50%", "$8.99", "Unlock the 100% Bonus by finishing 30 levels!", false},
        {49, "1,260", "540", "50%", "$8.99", "Unlock the 100% Bonus by finishing 1 level!", false},
        {50, "1,680", "720", "100%", "$11.99", "Max value achieved!\nBuy Now!", true},
    };
    ZBLProgressiveIAPHandler& h = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        h.playerProgress = c.progress;
        ZBLProgressiveIAPPopup* popup = Show();
        ASSERT_NE(popup, nullptr) << "no offer window template";
        EXPECT_EQ(TextOf(popup->coinText), c.coins);
        EXPECT_EQ(TextOf(popup->gemText), c.gems);
        EXPECT_EQ(TextOf(popup->freeText), c.free);
        EXPECT_EQ(TextOf(popup->valueText), c.value);
        EXPECT_EQ(TextOf(popup->nextTierText), c.next);
        ASSERT_TRUE(popup->currentModel);
        EXPECT_EQ(TextOf(popup->priceText), popup->currentModel->LocalPrice());
        EXPECT_EQ(Shown(popup->maxValueGroup), c.top);
        EXPECT_EQ(Shown(popup->purchaseButtonShine), c.top);
        EXPECT_TRUE(Shown(popup->gemGroup));
        EXPECT_TRUE(popup->purchaseButton->IsInteractable());
        // Coin pictures change at the same sums as the tiers, 20 and 50.
        const auto expected = c.progress >= 50 ? popup->coinMaxSprite
                              : c.progress >= 20 ? popup->coinMedSprite
                                                 : popup->coinLowSprite;
        EXPECT_EQ(popup->coinImage->sprite(), expected);
        // Two unset pictures would compare as equal above, so the expected one must also exist.
        EXPECT_NE(expected, nullptr) << "a tier picture is missing";
        if (c.top) {
            // The top tier of the title with gems, drawn for the eye.
            engine::render::OffscreenRenderer renderer;
            // The UI system keeps a plain pointer to this local renderer, so it must be cleared
            // again before the block ends.
            engine::UiSystem::SetRenderer(&renderer);
            Step(1);
            // The picture is written for a person to look at; the test checks that it can be
            // saved, not what it shows.
            const auto path = std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "offers-progressive" / "top-tier.png";
            std::filesystem::create_directories(path.parent_path());
            EXPECT_TRUE(renderer.SaveScreenshot(path.string()));
            engine::UiSystem::SetRenderer(nullptr);
        }
        engine::Object::Destroy(&popup->gameObject());
        // Gives the destroyed window a frame to go away before the next one is created under the
        // same canvas.
        Step();
    }
    struct Value {
        float bonus, price;
        const char* text;
    };
    // The raised price is shown at the next .99: 5.99 with 0.3 is 7.787 and reads $7.99, and 19.99
    // with 0.5 is 29.985 and reads $29.99. Without a bonus 4.99 stays as it is.
    for (const Value& v : {Value{0.3f, 5.99f, "$7.99"}, Value{0.3f, 19.99f, "$25.99"}, Value{0.5f, 19.99f, "$29.99"},
                           Value{1.0f, 49.99f, "$99.99"}, Value{0, 4.99f, "$4.99"}})
        EXPECT_EQ(ZBLProgressiveIAPPopup::ValueText(v.bonus, v.price), v.text) << v.bonus << " x " << v.price;
}

// At tier 0 there is no package to sell, so the window shows the first tier's contents as a
// preview with the button disabled.
TEST_F(ProgressiveOfferWindow, TierZeroPreviewsTheFirstPackageAndCannotBuy) {
    ZBLProgressiveIAPHandler& h = Make();
    h.playerProgress = 1;
    ZBLProgressiveIAPPopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->previewOnly);
    EXPECT_EQ(TextOf(popup->coinText), "1,050");
    EXPECT_EQ(TextOf(popup->freeText), "25%");
    EXPECT_EQ(TextOf(popup->nextTierText), "Unlock the 100% Bonus by finishing 49 levels!");
    EXPECT_EQ(popup->coinImage->sprite(), popup->coinLowSprite);
    EXPECT_FALSE(popup->purchaseButton->IsInteractable());
    // Presses the button in spite of that, to prove that the disabled state really stops the
    // purchase.
    popup->purchaseButton->Press();
    EXPECT_EQ(Unresolved().find("progressive_sale"), std::string::npos) << "bought at tier 0";
}

TEST_F(ProgressiveOfferWindow, TheCountdownRefreshesAndNeverCloses) {
    ZBLProgressiveIAPHandler& h = Make();
    h.playerProgress = 5;
    ZBLProgressiveIAPPopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->timeRemainingText), "Deal ends in 7d 0h 0m");
    // Moves the clock without any frames in between: 7 days less 30 h 5 min is 137 h 55 min, or 5d
    // 17h 55m.
    SetClock(kNow + TimeSpan::FromHours(30) + TimeSpan::FromMinutes(5));
    Step(10);
    EXPECT_EQ(TextOf(popup->timeRemainingText), "Deal ends in 7d 0h 0m") << "refreshed before 30 frames";
    // Together with the 10 frames above this makes 35, past the refresh at 30.
    Step(25);
    EXPECT_EQ(TextOf(popup->timeRemainingText), "Deal ends in 5d 17h 55m");
    // One day past the end the remaining time would be negative; the text must stop at zero.
    SetClock(kNow + TimeSpan::FromDays(8));
    Step(40);
    EXPECT_EQ(TextOf(popup->timeRemainingText), "Deal ends in 0d 0h 0m");
    EXPECT_TRUE(popup->gameObject().activeInHierarchy()) << "closed at zero";
}

// The purchase point follows the scene the window was opened in: one value for the lobby and
// another for the game scene.
TEST_F(ProgressiveOfferWindow, BuyingRecordsWhereItHappened) {
    ZBLProgressiveIAPHandler& h = Make();
    h.playerProgress = 5;
    struct Case {
        SceneType scene;
        TrackerPurchasePoints point;
    };
    for (const Case& c : {Case{SceneType::Lobby, TrackerPurchasePoints::Progressive_IAP_Sale_Lobby},
                          Case{SceneType::Game, TrackerPurchasePoints::Progressive_IAP_Sale_GameScene_Event_Button}}) {
        // Set before the window is created and pressed, so that both see the right scene.
        meta->scene = c.scene;
        ZBLProgressiveIAPPopup* popup = Show();
        ASSERT_NE(popup, nullptr);
        popup->purchaseButton->Press();
        EXPECT_EQ(ZBLProgressiveIAPHandler::purchasePoint, c.point);
        EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), c.point);
        EXPECT_FALSE(popup->purchaseButton->IsInteractable()) << "a second tap would buy twice";
        EXPECT_TRUE(h.OnPurchaseAttemptResult) << "the window does not hear the result";
        RunFor(1);  // the store stand-in finishes the purchase
        engine::Object::Destroy(&popup->gameObject());
        Step();
    }
    // Pins the numbers themselves, so reordering the enum or inserting a value before these
    // entries fails here.
    EXPECT_EQ(static_cast<int>(TrackerPurchasePoints::Progressive_IAP_Sale_Lobby), 118);
    EXPECT_EQ(static_cast<int>(TrackerPurchasePoints::Progressive_IAP_Sale_LevelComplete), 119);
    EXPECT_EQ(static_cast<int>(TrackerPurchasePoints::Progressive_IAP_Sale_GameScene_Event_Button), 120);
}

// A failed purchase must leave nothing stuck: the message is asked for, the close callback runs
// once, and the button works again.
TEST_F(ProgressiveOfferWindow, AFailureShowsItsMessageClosesAndGivesTheButtonBack) {
    ZBLProgressiveIAPHandler& h = Make();
    h.playerProgress = 5;
    int closes = 0;
    h.OnMyPopupWasClosed_action.push_back([&] { ++closes; });
    ZBLProgressiveIAPPopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    // A checked reference, unlike the popup pointer, can still be tested after the window has been
    // destroyed. The last check therefore accepts a window that is either gone or inactive.
    engine::Ref<engine::GameObject> go(&popup->gameObject());
    popup->purchaseButton->Press();
    // Forgets whatever the opening and the press asked for, so that the message is the one request
    // compared.
    meta->requests.clear();
    h.OnPurchaseFailure(Model("progressive_sale_1"));
    EXPECT_EQ(Requests(*meta), std::vector<std::string>{"KVMessagePopup flyout"});
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(popup->purchaseButton->IsInteractable());
    Step(3);
    EXPECT_TRUE(!go || !go->activeInHierarchy()) << "the window stayed behind its message";
}

TEST_F(ProgressiveOfferWindow, SuccessCountsTheCoinsInThenCloses) {
    ZBLProgressiveIAPHandler& h = Make();
    h.playerProgress = 5;
    ZBLProgressiveIAPPopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    engine::Ref<engine::GameObject> go(&popup->gameObject());
    popup->purchaseButton->Press();
    // The player's balance is raised before the result is reported, by the same 1,050 coins and
    // 450 gems the window offers at tier 1.
    App::Player()->credits += 1050;
    App::Player()->gems += 450;
    h.OnPurchaseCompleted(Model("progressive_sale_1"));
    ASSERT_TRUE(popup->coinAnimation);
    EXPECT_TRUE(popup->coinAnimation->IsPlaying());
    EXPECT_TRUE(Shown(engine::Ref<engine::GameObject>(&popup->gemAnimation->gameObject()))) << "gems not played";
    EXPECT_TRUE(go && go->activeInHierarchy()) << "closed before the coins landed";
    // A generous limit: the window closes by itself after the animation, and the test does not fix
    // the exact moment.
    RunFor(12);
    EXPECT_TRUE(!go || !go->activeInHierarchy()) << "still open after the coins landed";
}

// ---- the progress window ----

class ProgressiveProgressWindow : public ProgressiveOfferRules {
protected:
    // Creates the window and calls Init by hand. No frame runs in between, so a test can read the
    // starting texts before any time passes.
    ZBLProgressiveIAPProgressPopup* Start() {
        engine::GameObject* go = engine::Templates::Instantiate(ZBLProgressiveIAPProgressPopup::kTemplatePath);
        if (!go) return nullptr;
        auto* popup = go->GetComponent<ZBLProgressiveIAPProgressPopup>();
        popup->Init();
        return popup;
    }
    // A missing bar gives -1, which no real fill fraction can match.
    static float Bar(ZBLProgressiveIAPProgressPopup& p) { return p.fillBar ? p.fillBar->fillAmount() : -1; }
};

// The window shows the step just made, from the progress before the last level to the current one.
// At 6 that is 5 to 6, or 0/15 to 1/15 inside tier 1.
TEST_F(ProgressiveProgressWindow, AStepInsideATierFillsOneNotchAndFades) {
    ZBLProgressiveIAPHandler& h = Make();
    h.playerProgress = 6;
    ZBLProgressiveIAPProgressPopup* popup = Start();
    ASSERT_NE(popup, nullptr) << "no progress window template";
    engine::Ref<engine::GameObject> go(&popup->gameObject());
    EXPECT_FALSE(popup->tierReached());
    EXPECT_EQ(TextOf(popup->fillText), "0/15");
    EXPECT_FLOAT_EQ(Bar(*popup), 0.0f);
    // The checks run on one timeline: filled by 2.05 s, fading at 3.05 s and closed by 3.45 s.
    RunFor(2.05);
    EXPECT_NEAR(Bar(*popup), 1.0f / 15, 1e-4);
    EXPECT_NEAR(popup->sliderProgressBar->value(), 1.0f / 15, 1e-4);
    EXPECT_EQ(TextOf(popup->fillText), "1/15");
    RunFor(1.0);
    ASSERT_TRUE(go);
    EXPECT_LT(popup->windowGroup->alpha(), 1.0f) << "not fading";
    RunFor(0.4);
    EXPECT_TRUE(!go || !go->activeInHierarchy()) << "still open after about 3.3 s";
    EXPECT_TRUE(meta->requests.empty()) << "queued the offer without a new tier";
}

// At progress 5 the step runs from 4 to 5 and is drawn in the tier being left, as 4/5 and then
// 5/5. The current tier's own numbers would read 0/15 and hide the completed step.
TEST_F(ProgressiveProgressWindow, ACompletedTierQueuesTheOfferAndRevealsTheBonus) {
    ZBLProgressiveIAPHandler& h = Make();
    h.playerProgress = 5;
    ZBLProgressiveIAPProgressPopup* popup = Start();
    ASSERT_NE(popup, nullptr);
    engine::Ref<engine::GameObject> go(&popup->gameObject());
    EXPECT_TRUE(popup->tierReached());
    EXPECT_EQ(TextOf(popup->fillText), "4/5");
    EXPECT_FLOAT_EQ(Bar(*popup), 0.8f);
    // The offer is queued while this window is still open, so it is ready to follow once the gift
    // has been shown.
    RunFor(2.6);
    EXPECT_EQ(TextOf(popup->fillText), "5/5");
    EXPECT_EQ(Requests(*meta), std::vector<std::string>{"ZBLProgressiveIAPPopup flyout"});
    RunFor(0.4);
    EXPECT_FLOAT_EQ(popup->barParent->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(popup->banner->alpha(), 0.0f);
    EXPECT_TRUE(Shown(popup->giftParticleSystem));
    // A tap opens the gift at once.
    ASSERT_TRUE(popup->openGiftButton->IsInteractable());
    popup->openGiftButton->Press();
    EXPECT_FALSE(popup->openGiftButton->IsInteractable()) << "a second tap would open it twice";
    // After the tap the bonus counts up from the previous tier's value, 0% here, and reaches 25%
    // within 2.6 s.
    RunFor(0.5);
    EXPECT_EQ(TextOf(popup->freeText), "GET 0% MORE");
    RunFor(2.1);
    EXPECT_EQ(TextOf(popup->freeText), "GET 25% MORE");
    EXPECT_TRUE(popup->hasGiftOpened);
    RunFor(2.2);
    EXPECT_TRUE(!go || !go->activeInHierarchy()) << "the gift window never closed";
}

// Without a tap the gift opens on its own. At progress 20 the bonus counts from 25% to 50%. The
// checks fall at 7.4, 8.4, 10.0 and 12.2 s after the start.
TEST_F(ProgressiveProgressWindow, AnUntappedGiftOpensItselfAndTheWindowClosesAfterAboutTwelveSeconds) {
    ZBLProgressiveIAPHandler& h = Make();
    h.playerProgress = 20;
    ZBLProgressiveIAPProgressPopup* popup = Start();
    ASSERT_NE(popup, nullptr);
    engine::Ref<engine::GameObject> go(&popup->gameObject());
    RunFor(7.4);
    EXPECT_FALSE(popup->hasGiftOpened) << "opened before its 5 s";
    EXPECT_EQ(TextOf(popup->freeText), "") << "the bonus showed before the gift opened";
    RunFor(1.0);
    EXPECT_EQ(TextOf(popup->freeText), "GET 25% MORE") << "tier 2 counts up from tier 1's bonus";
    RunFor(1.6);
    EXPECT_EQ(TextOf(popup->freeText), "GET 50% MORE");
    ASSERT_TRUE(go);
    RunFor(2.2);
    EXPECT_TRUE(!go || !go->activeInHierarchy()) << "still open about 13 s after it started";
}

// Init on an inactive window only notes that a start is due. The steps begin when the window
// becomes active, so time spent in the queue does not use up its animation.
TEST_F(ProgressiveProgressWindow, AQueuedWindowStartsWhenItShows) {
    ZBLProgressiveIAPHandler& h = Make();
    h.playerProgress = 6;
    engine::GameObject* go = engine::Templates::Instantiate(ZBLProgressiveIAPProgressPopup::kTemplatePath);
    ASSERT_NE(go, nullptr);
    // Must come before Init, which would otherwise start the steps straight away.
    go->SetActive(false);
    auto* popup = go->GetComponent<ZBLProgressiveIAPProgressPopup>();
    popup->Init();
    EXPECT_TRUE(popup->pendingStart);
    EXPECT_EQ(TextOf(popup->fillText), "0/0") << "started while queued";
    go->SetActive(true);
    EXPECT_FALSE(popup->pendingStart);
    EXPECT_EQ(TextOf(popup->fillText), "0/15");
}

// ---- the row ----

TEST_F(ProgressiveOfferRules, TheRowShowsTheTierBarAndItsCaption) {
    struct Case {
        int progress;
        const char* caption;
        float fraction;
    };
    ZBLProgressiveIAPHandler& h = Make();
    // Each title root has its own row template, so the same cases run against every one of them.
    for (const std::string& root : EventTemplates::TitleRoots()) {
        SCOPED_TRACE(root);
        // The caption is the count inside the tier over its requirement: 26 is 6 past the sum of
        // 20, so 6/30 and a fifth of the bar. From the total of 50 on, the caption and a full bar
        // replace a count that would start again at 0/30.
        for (const Case& c : {Case{3, "3/5", 0.6f}, Case{5, "0/15", 0.0f}, Case{26, "6/30", 0.2f},
                              Case{50, "MAX VALUE", 1.0f}, Case{64, "MAX VALUE", 1.0f}}) {
            SCOPED_TRACE(c.progress);
            // Set before the row is created, because the row reads the progress as it is built and
            // the checks follow without a frame in between.
            h.playerProgress = c.progress;
            engine::GameObject* go = engine::Templates::Instantiate(EventTemplates::RowContentsFolder(root) +
                                                                    "EventListItemContentProgressiveIAP");
            ASSERT_NE(go, nullptr) << "no row template";
            auto* row = go->GetComponent<EventListItemContentProgressiveIAP>();
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(TextOf(row->fillText), c.caption);
            ASSERT_TRUE(row->sliderProgressBar);
            EXPECT_NEAR(row->sliderProgressBar->value(), c.fraction, 1e-5);
            engine::Object::Destroy(go);
        }
    }
}

}  // namespace
}  // namespace offers_test
