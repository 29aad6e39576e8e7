// Playing the special categories: the roll into the category offer, the quiz
// built from the promo's own questions, the thresholds and their payment, and
// the "SORRY" message for a promo that can no longer be played.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "events/trivia/ZBLPromoCategoriesPopup.h"
#include "tests/events/trivia/PromoFixture.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLSubCategoryData.h"
#include "ui/windows/KVMessagePopup.h"

namespace promo_test {
namespace {

using Table = ZBLPromoCategory::OrderedTable<int>;
using Orders = ZBLPromoCategory::OrderedTable<std::vector<int>>;

// Question lines of `name`: `perDifficulty[d]` questions of difficulty d.
std::string Bank(const std::string& name, const std::vector<int>& perDifficulty, const std::string& prefix = "Q") {
    // An id is prefix, difficulty and index, so {1, 1} yields Q-0-0 and Q-1-0. Calling it twice
    // for one name needs another prefix, or the ids would collide. The right answer is written
    // last.
    std::string text;
    for (size_t d = 0; d < perDifficulty.size(); ++d)
        for (int i = 0; i < perDifficulty[d]; ++i)
            text += prefix + "-" + std::to_string(d) + "-" + std::to_string(i) + "\t" + name + "\t" +
                    std::to_string(d) + "\tQuestion " + std::to_string(i) + " of " + std::to_string(d) +
                    "?\tWrong A\tWrong B\tWrong C\tRight\n";
    return text;
}

// Drives the handler with promos whose state is set straight into its static maps, so a test can
// start from any progress without playing the quizzes.
class PromoPlayTest : public PromoTest {
protected:
    void SetUp() override {
        PromoTest::SetUp();
        MakeQuizScene();
        // The handler has to exist before Add is called, because Add dereferences it.
        MakeHandler();
    }
    // Returns the same object the handler lists, so a test can still change the end time, tables
    // or questions after adding it.
    std::shared_ptr<ZBLPromoCategory> Add(const std::string& name, int id) { return hbtest::AddPromo(*handler, name, id); }
    // Overwrites the count in memory and bypasses quiz completion. After ResetStatics it has to be
    // set again.
    static void SetProgress(int id, int count) { ZBLPromoCategoriesHandler::PromoQuizzesCompleted()[id] = count; }
    // Replaces the list in memory and leaves the saved pref alone, so a later look at
    // "seen_promos" shows what the roll itself wrote.
    static void Seen(std::vector<int> ids) { ZBLPromoCategoriesHandler::SeenPromos() = std::move(ids); }
    // A key that was never written reads as JSON null, which tells it apart from a saved empty
    // array.
    static Json Pref(const char* key) { return engine::ParseJson(engine::PlayerPrefs::GetString(key, "null")); }
};

// Three regular names. A promo takes a place by pushing out the first one, so the offer keeps its
// length.
const std::vector<std::string> kOffer{"Animals", "Baseball", "Music R&B"};

// The same kOffer goes into each roll, so the results differ only through the seen list that the
// previous roll extended.
TEST_F(PromoPlayTest, RollInsertsTheFirstUnseenPromoInListOrder) {
    auto ended = Add("Ended", 1);
    ended->timeEnd = DateTimeCheat::UtcNow().AddSeconds(-1);
    auto complete = Add("Complete", 2);
    // Five won quizzes reach the last threshold, so this promo is complete before it was ever
    // offered.
    SetProgress(2, 5);
    Add("Open", 3);
    // Not seen, but nothing to play: skipped.
    auto bare = std::make_shared<ZBLPromoCategory>();
    bare->subCategoryName = "Bare";
    bare->promoId = 4;
    // At the front, where a pass that took the first unseen promo without looking at its tables
    // would pick it.
    handler->currentPromos.insert(handler->currentPromos.begin(), bare);

    // "Animals" drops out at the front and the promo goes to the end: three names in, three names
    // out.
    EXPECT_EQ(handler->TryAddingPromoCategories(kOffer), (std::vector<std::string>{"Baseball", "Music R&B", "Ended"}))
        << "the unseen pass looks at neither the end nor completion";
    // Id 4 is absent: skipping the bare promo does not mark it as seen.
    EXPECT_EQ(Pref("seen_promos"), Json::array({1}));
    EXPECT_EQ(Pref("promo_started"), Json::array({"Ended"}));
    EXPECT_EQ(handler->TryAddingPromoCategories(kOffer).back(), "Complete");
    EXPECT_EQ(handler->TryAddingPromoCategories(kOffer).back(), "Open");
    EXPECT_EQ(Pref("seen_promos"), Json::array({1, 2, 3}));
    EXPECT_EQ(Pref("promo_started"), Json::array({"Ended", "Complete", "Open"}));
    // Names come back in the order they were started, and an ended or complete promo is still
    // listed.
    EXPECT_EQ(ZBLPromoCategoriesHandler::GetSpecialCategoriesWithProgress(),
              (std::vector<std::string>{"Ended", "Complete", "Open"}));
}

// With no unseen promo left, the roll draws at random, and now the end time and completion do
// count.
TEST_F(PromoPlayTest, OnceAllAreSeenTheRollDrawsAmongTheOpenOnes) {
    auto ended = Add("Ended", 1);
    // The end is the present moment, so by the time of the roll the promo is already over.
    ended->timeEnd = DateTimeCheat::UtcNow();
    Add("Complete", 2);
    SetProgress(2, 5);
    Add("First Open", 3);
    Add("Second Open", 4);
    Seen({1, 2, 3, 4});
    // Two promos are open: 0 takes the first, three quarters of INT_MAX the second. Dividing
    // before multiplying keeps the value inside int, where INT_MAX * 3 would overflow. If the
    // ended or complete promo were still among the candidates, 0 would pick "Ended".
    rng.Script({0, INT_MAX / 4 * 3});
    EXPECT_EQ(handler->TryAddingPromoCategories(kOffer).back(), "First Open");
    EXPECT_EQ(handler->TryAddingPromoCategories(kOffer).back(), "Second Open");
    // The seen list may hold an id several times, so its length is not the number of promos shown.
    EXPECT_EQ(Pref("seen_promos"), Json::array({1, 2, 3, 4, 3, 4})) << "appended on every roll";
    EXPECT_EQ(Pref("promo_started"), Json::array({"First Open", "Second Open"})) << "each name once";
}

TEST_F(PromoPlayTest, NoPromoIsInsertedWhenNoneIsOpenOrShown) {
    Add("Ended", 1)->timeEnd = DateTimeCheat::UtcNow().AddDays(-1);
    Add("Complete", 2);
    // Six is beyond the last threshold of five; a promo past the end counts as complete just like
    // one exactly on it.
    SetProgress(2, 6);
    Seen({1, 2});
    EXPECT_EQ(handler->TryAddingPromoCategories(kOffer), kOffer);
    // Seen changed only the memory, so null here proves that a roll without a promo saves nothing.
    EXPECT_EQ(Pref("seen_promos"), Json(nullptr)) << "nothing written";

    // With nothing seen and progress back at 0, the unseen pass would insert a promo again, even
    // the ended one. That leaves the language as the one thing holding it back.
    Seen({});
    SetProgress(2, 0);
    // Another language: the feature does not show.
    SetLanguage("de");
    EXPECT_EQ(handler->TryAddingPromoCategories(kOffer), kOffer);
    // Emptied before the language returns to English, so the empty list alone explains the
    // unchanged offer.
    handler->currentPromos.clear();
    SetLanguage("en");
    EXPECT_EQ(handler->TryAddingPromoCategories(kOffer), kOffer);
}

// Goes through the parser instead of calling the handler, to show that the regular roll includes
// the promo step.
TEST_F(PromoPlayTest, TheParsersOfferEndsWithThePromo) {
    Add("Dinosaurs", 12);
    App::player->SetLevel(20);
    auto offer = parser->GetNewCategories(std::nullopt);
    ASSERT_TRUE(offer.has_value());
    // Still three: the promo replaces a regular category and does not come as a fourth.
    ASSERT_EQ(offer->size(), 3u);
    EXPECT_EQ(offer->back(), "Dinosaurs");
    // The saved offer must hold the promo too, as it is what a later category choice is read from.
    EXPECT_EQ(Save().getCurrentAvailableCategories().back(), "Dinosaurs");
}

// A table maps a quiz length to the won quizzes that unlock it. The last entry in listed order
// whose requirement is met decides, not the longest length. With 3 -> 0, 5 -> 2, 7 -> 5 and
// progress 4, the entries 3 and 5 qualify, so the length is 5.
TEST_F(PromoPlayTest, QuizLengthFollowsTheUnlocksInReplyOrder) {
    struct Case {
        const char* name;
        Table unlocks;
        std::vector<std::pair<int, int>> progressToLength;
    };
    // With 7 listed first, progress 8 meets both entries and the later 3 wins. In the last case
    // the met length 2 comes out as 3, so a quiz is not shorter than that here.
    const Case cases[] = {
        {"3 -> 0, 5 -> 2, 7 -> 5", {{3, 0}, {5, 2}, {7, 5}}, {{0, 3}, {1, 3}, {2, 5}, {4, 5}, {5, 7}, {9, 7}}},
        {"7 -> 5 listed before 3 -> 0", {{7, 5}, {3, 0}}, {{0, 3}, {5, 3}, {8, 3}}},
        {"a lone qualifying key 2", {{2, 0}, {6, 4}}, {{0, 3}, {3, 3}, {4, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Not added to the handler: GetQuizLength works from the promo passed in and the progress
        // stored under its id.
        auto promo = hbtest::PlayablePromo("Lengths", 7);
        promo->quizLenngthLevelUnlocks = c.unlocks;
        for (const auto& [progress, length] : c.progressToLength) {
            SetProgress(7, progress);
            EXPECT_EQ(handler->GetQuizLength(*promo), length) << "progress " << progress;
        }
    }
}

TEST_F(PromoPlayTest, DifficultyOrderOfTheLengthElseOfTheLargestKey) {
    auto promo = Add("Orders", 5);
    // The largest key, 7, sits in the middle on purpose: a fallback to the first or the last entry
    // would return another order.
    promo->quizDifficultyOrders = Orders{{5, {0, 0, 1, 1, 2}}, {7, {0, 1, 1, 1, 2, 2, 2}}, {3, {0, 0, 1}}};
    EXPECT_EQ(handler->GetQuizDifficultyArray("Orders", 5), (std::vector<int>{0, 0, 1, 1, 2}));
    // Length 6 has no entry, so the order of 7 is used and is one slot longer than the quiz. It is
    // returned whole, not cut.
    EXPECT_EQ(handler->GetQuizDifficultyArray("Orders", 6), (std::vector<int>{0, 1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(handler->GetQuizDifficultyArray("Orders", 3), (std::vector<int>{0, 0, 1}));
}

TEST_F(PromoPlayTest, PromoQuizAsksItsOwnDifficultiesWithoutTheRegularCaps) {
    auto promo = Add("Fossils", 8);
    // One easy and one harder question, fewer than the three slots, so the quiz is bound to run
    // out.
    promo->questionsDataBlock = Bank("Fossils", {1, 1});
    promo->quizDifficultyOrders = Orders{{3, {1, 0, 0}}};
    App::player->SetLevel(1);  // the regular quiz would ask only easy questions
    auto made = handler->LoadQuiz("Fossils", "PromoCategory");
    auto* quiz = dynamic_cast<ZBLPromoCategoriesQuiz*>(made.get());
    // Stops here if the handler built another kind of quiz, as the pointer is dereferenced from
    // here on.
    ASSERT_NE(quiz, nullptr);
    EXPECT_TRUE(quiz->isPromoQuiz);
    EXPECT_EQ(quiz->quizLength, 3);
    // Equal to the length: all three answers must be right to win.
    EXPECT_EQ(quiz->correctAnswerRequirement, 3);
    EXPECT_EQ(quiz->myArrayIndex, (std::vector<int>{1, 0, 0}));

    std::vector<std::string> asked;
    for (int i = 0; i < 3; ++i) {
        // The argument tells whether the step was bought with an extra life; false moves on to the
        // next slot.
        quiz->AdvanceQuiz(false);
        ASSERT_NE(quiz->currentQuestionData, nullptr) << i;
        asked.push_back(quiz->currentQuestionData->questionID);
    }
    // Slot 0 asks difficulty 1 at level 1; slot 2 finds every question seen:
    // the sub-category starts over and is asked again.
    EXPECT_EQ(asked, (std::vector<std::string>{"Q-1-0", "Q-0-0", "Q-0-0"}));
    // Q-0-0 was asked twice, yet the count is 1: the restart cleared it and the second asking was
    // counted afresh.
    EXPECT_EQ(Save().GetSubCatProgress("Fossils").SeenQuestionsPerDifficulty(0), 1) << "counted after the reset";
    // The restart clears the whole sub-category, so the harder question from slot 0 is forgotten
    // as well, though it was not the one that ran out.
    EXPECT_EQ(Save().GetSubCatProgress("Fossils").SeenQuestionsPerDifficulty(1), 0);
    // Checked before the step past the order, so that the same message found below must come from
    // that step.
    EXPECT_FALSE(LogHas("out of difficulty array bounds"));

    // Past the order: difficulty 0, logged, and the slot index is not capped.
    quiz->AdvanceQuiz(false);
    // The order's last slot is 2, yet the index goes on to 3. Code that indexes by it has to check
    // the range itself.
    EXPECT_EQ(quiz->quizProgressIndex, 3);
    EXPECT_EQ(quiz->GetNextQuestionDifficulty(), 0);
    EXPECT_TRUE(LogHas("out of difficulty array bounds, defaulting to diff 0"));
    // An extra life keeps the slot.
    quiz->AdvanceQuiz(true);
    EXPECT_EQ(quiz->quizProgressIndex, 3);

    // A difficulty the bank lacks is not stepped down: no question, after the
    // sub-category was started over once.
    promo->quizDifficultyOrders = Orders{{3, {2}}};
    // Seeds one seen question so that the restart shows: without it the count would be 0 either
    // way.
    Save().GetSubCatProgress("Fossils").seenQuestions[0] = 1;
    auto lacking = handler->LoadQuiz("Fossils", "");
    lacking->AdvanceQuiz(false);
    // Callers have to expect a null question here, since neither a lower difficulty nor the
    // restart supplies one.
    EXPECT_EQ(lacking->currentQuestionData, nullptr);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "desiredDifficulty key not found, difficulty: 2"));
    EXPECT_EQ(Save().GetSubCatProgress("Fossils").SeenQuestionsPerDifficulty(0), 0) << "started over";

    // An unknown name gives no quiz at all, not an empty one.
    EXPECT_EQ(handler->LoadQuiz("Not A Promo", ""), nullptr);
}

TEST_F(PromoPlayTest, PictureSwitchKeepsOnlyThePictureQuestions) {
    auto promo = Add("Pictures", 9);
    // Five questions, one of them a picture question. The lines differ only in their id, so it is
    // the id that marks it.
    promo->questionsDataBlock = Bank("Pictures", {2, 2}) + Bank("Pictures", {0, 1}, "DINO-FTUXPIC");
    // A static switch: it applies to later loads of any promo until it is set back.
    ZBLPromoCategoriesHandler::QAHACK_OnlyShowPicQuestions = true;
    auto quiz = handler->LoadQuiz("Pictures", "");
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->myData->QuestionCount(), 1u);
    // The remaining question stays under its own difficulty, 1; filtering does not move it to 0.
    EXPECT_EQ(quiz->myData->questionData.at(1).front().questionID, "DINO-FTUXPIC-1-0");

    // Without any picture question the bank stays whole.
    Add("Plain", 10)->questionsDataBlock = Bank("Plain", {2, 2});
    EXPECT_EQ(handler->LoadQuiz("Plain", "")->myData->QuestionCount(), 4u);
    ZBLPromoCategoriesHandler::QAHACK_OnlyShowPicQuestions = false;
    // All 2 + 2 + 1 questions are back, so the filter worked on the loaded quiz and left the
    // promo's question block whole.
    EXPECT_EQ(handler->LoadQuiz("Pictures", "")->myData->QuestionCount(), 5u);
}

TEST_F(PromoPlayTest, StartEventsComeForTheFirstThreeStarts) {
    Add("Starts", 11)->questionsDataBlock = Bank("Starts", {3});
    for (int start = 1; start <= 5; ++start) {
        // Loading does not raise this count by itself here, so the test does it first. The event
        // takes its number from it: loads 1 to 3 send one, 4 and 5 send none.
        ++Save().GetSubCatProgress("Starts").quizzesStarted;
        ASSERT_NE(handler->LoadQuiz("Starts", ""), nullptr);
    }
    std::vector<std::string> starts;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    for (const auto& [name, data] : tracker.events)
        if (name.rfind("special_category_start", 0) == 0) starts.push_back(name);
    EXPECT_EQ(starts, (std::vector<std::string>{"special_category_start_1", "special_category_start_2",
                                                "special_category_start_3"}));
}

TEST_F(PromoPlayTest, ThresholdsPayOnceAndTheLastCompletesThePromo) {
    // Requests are held back, so the completion report stays queued and Held can count it.
    HoldRequests();
    auto dinos = Add("Dinosaurs", 12);
    struct Row {
        int progress, reward, remaining;
        bool complete;
    };
    // The thresholds are 2 for 20 gems and 5 for 50. A reward is due only exactly on one. What
    // remains is counted to the next one: at 2 it is 5 - 2 = 3, and at 6 it drops to 5 - 6 = -1,
    // so a caller must not read it as a plain count.
    const Row rows[] = {{0, 0, 2, false}, {2, 20, 3, false}, {4, 0, 1, false}, {5, 50, 0, true}, {6, 0, -1, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.progress);
        SetProgress(12, r.progress);
        EXPECT_EQ(handler->GetCurrentQuizReward("Dinosaurs"), r.reward);
        EXPECT_EQ(handler->IsRewardReadyToCollect("Dinosaurs"), r.reward > 0);
        EXPECT_EQ(handler->GetRemainingLevels("Dinosaurs"), r.remaining);
        EXPECT_EQ(handler->IsPromoComplete(*dinos), r.complete);
        // At 6 no reward is due, but the window must still show because the promo is complete.
        EXPECT_EQ(handler->ShouldShowEndOfQuiz("Dinosaurs"), r.reward > 0 || r.complete);
    }
    EXPECT_EQ(dinos->RequiredQuizzesToComplete(), 5);

    // Tier 1: paid once, the promo stays.
    SetProgress(12, 2);
    App::player->gems = 0;
    handler->CollectReward("Dinosaurs");
    EXPECT_EQ(App::player->gems, 20);
    // Progress is still 2, so only the stored mark for this threshold prevents a second payment.
    handler->CollectReward("Dinosaurs");
    EXPECT_EQ(App::player->gems, 20) << "a threshold pays once";
    EXPECT_EQ(handler->GetCurrentQuizReward("Dinosaurs"), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Dinosaurs"}));
    EXPECT_EQ(Held(), 0u) << "no report before the last threshold";

    // Tier 2: paid, reported, removed.
    SetProgress(12, 5);
    handler->CollectReward("Dinosaurs");
    // 20 from the first threshold plus 50 from the second.
    EXPECT_EQ(App::player->gems, 70);
    std::vector<std::string> sources;
    for (const Json& award : tracker.Named("NonCoin Award")) sources.push_back(award["Source"].get<std::string>());
    EXPECT_EQ(sources, (std::vector<std::string>{"Special Category 'Dinosaurs' Tier 1",
                                                 "Special Category 'Dinosaurs' Tier 2"}));
    EXPECT_EQ(Held(), 1u) << "the completion report";
    // Removed from the handler's list; the object itself lives on through dinos and is listed
    // again below.
    EXPECT_TRUE(handler->currentPromos.empty());
    // Marks are stored per promo id and hold the thresholds paid, 2 and 5, not the gem amounts.
    EXPECT_EQ(Pref("promo_collected"), (Json{{"12", {2, 5}}}));

    // A fresh run reads the marks back: a second showing pays nothing.
    ZBLPromoCategoriesHandler::ResetStatics();
    // Both the listing and the progress are put back as they were before the payment, which leaves
    // the saved marks as the only reason not to pay.
    handler->currentPromos.push_back(dinos);
    SetProgress(12, 5);
    handler->CollectReward("Dinosaurs");
    EXPECT_EQ(App::player->gems, 70);
}

TEST_F(PromoPlayTest, ShouldShowRewardOnlyForThePromosOwnQuiz) {
    Add("Dinosaurs", 12)->questionsDataBlock = Bank("Dinosaurs", {3, 3});
    // Progress stands on a threshold from the start, so each false answer before the promo's quiz
    // begins comes from the quiz, not the count.
    SetProgress(12, 2);
    EXPECT_FALSE(handler->ShouldShowReward()) << "no quiz";
    Save().setCurrentAvailableCategories(kOffer);
    controller->OnCategorySelected(ZBLCategorySelectionInfo("Animals"), "");
    ASSERT_NE(controller->currentGame, nullptr);
    EXPECT_FALSE(handler->ShouldShowReward()) << "a regular category";
    controller->InitSpecialCategories(ZBLCategorySelectionInfo("Dinosaurs"), "Dinosaurs");
    ASSERT_NE(dynamic_cast<ZBLPromoCategoriesQuiz*>(controller->currentGame.get()), nullptr);
    EXPECT_TRUE(handler->ShouldShowReward());
    // The quiz is unchanged and only the count moves, so progress is read at the time of the call,
    // not when the quiz was made.
    SetProgress(12, 3);
    EXPECT_FALSE(handler->ShouldShowReward()) << "not on a threshold";
}

TEST_F(PromoPlayTest, ProgressPrefsDropTheOldRecordAndCountWonQuizzes) {
    // Both records have to be stored before ResetStatics, so that the next access loads them anew.
    engine::PlayerPrefs::SetString("promo_prgss", "{\"12\": 4}");
    engine::PlayerPrefs::SetString("promo_prgss_v2", "{\"12\": 1, \"13\": 3}");
    ZBLPromoCategoriesHandler::ResetStatics();
    EXPECT_EQ(ZBLPromoCategoriesHandler::GetPromoProgress(12), 1) << "the old counts are not carried over";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("promo_prgss"));
    Add("Dinosaurs", 12);
    ZBLQuizProgress quiz;
    quiz.quizCategory = "Dinosaurs";
    handler->OnCategoryQuizComplete(quiz);
    // The win raises 12 from 1 to 2 and saves at once. Promo 13 is not listed, but its count must
    // survive the write.
    EXPECT_EQ(Pref("promo_prgss_v2"), (Json{{"12", 2}, {"13", 3}}));
    // Not a promo, so neither count may change.
    quiz.quizCategory = "Animals";
    handler->OnCategoryQuizComplete(quiz);
    EXPECT_EQ(Pref("promo_prgss_v2"), (Json{{"12", 2}, {"13", 3}}));
    EXPECT_TRUE(handler->IsAnyPromoActive());
    // Shared pointers compare by address: this has to be the listed object itself, not an equal
    // copy.
    EXPECT_EQ(ZBLPromoCategoriesHandler::CurrentlyShownPromo, handler->currentPromos.front());
    EXPECT_EQ(handler->GetCurrentlyShownSubCategory().categoryName, "Dinosaurs");
}

TEST_F(PromoPlayTest, ChoosingACompleteOrUnlistedPromoShowsSorryAndRerolls) {
    Add("Finished", 14);
    SetProgress(14, 5);
    Seen({14});  // rolled before it was completed
    auto bare = std::make_shared<ZBLPromoCategory>();
    bare->subCategoryName = "Unplayable";
    bare->promoId = 15;
    // Listed, but without tables; "Gone" below is not listed at all. The three cases thus fail for
    // different reasons and must end in the same message.
    handler->currentPromos.push_back(bare);
    App::player->SetLevel(20);
    const struct {
        const char* name;
        const char* category;
    } cases[] = {{"complete", "Finished"}, {"no tables", "Unplayable"}, {"not listed", "Gone"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the unplayable name into the saved offer, as if it had been rolled while it could
        // still be played.
        Save().setCurrentAvailableCategories({"Animals", "Baseball", c.category});
        handler->HandleCategorySelected(c.category);
        Step(12);
        KVMessagePopup* sorry = nullptr;
        // A message from an earlier case may still be around, so inactive ones and those about to
        // be destroyed are passed over.
        for (KVMessagePopup* p : engine::Object::FindObjectsOfType<KVMessagePopup>())
            if (p->gameObject().activeInHierarchy() && !p->gameObject().markedForDestroy()) sorry = p;
        ASSERT_NE(sorry, nullptr);
        EXPECT_EQ(sorry->title->text(), "SORRY");
        EXPECT_EQ(sorry->message->text(), std::string("Sorry, we've encountered an issue with ") + c.category +
                                                  "!\n\nYour categories will be rerolled automatically.");
        // Wrapped in std::string because comparing two char pointers would compare addresses. One
        // picture is enough, as the cases differ only in the name shown.
        if (std::string(c.name) == "complete") SaveShot("promo_sorry");
        EXPECT_TRUE(engine::Object::FindObjectsOfType<ZBLPromoCategoriesPopup>().empty()) << "no promo window";
        // The reroll starts when the message is dismissed, so the saved offer is read only after
        // this click and some frames.
        sorry->OnDialogClick(0);
        Step(30);
        const auto offer = Save().getCurrentAvailableCategories();
        ASSERT_EQ(offer.size(), 3u);
        EXPECT_EQ(std::count(offer.begin(), offer.end(), std::string(c.category)), 0) << "a new offer";
        bool selecting = false;
        for (ZBLCategorySelection* s : engine::Object::FindObjectsOfType<ZBLCategorySelection>())
            if (!s->gameObject().markedForDestroy()) selecting = true;
        EXPECT_TRUE(selecting) << "the category choice starts again";
        // Cleared before the next case, or a leftover choice would make the check above pass
        // without a reroll.
        for (ZBLCategorySelection* s : engine::Object::FindObjectsOfType<ZBLCategorySelection>())
            engine::DestroyImmediate(&s->gameObject());
    }
}

}  // namespace
}  // namespace promo_test

namespace promo_test {
namespace {

TEST_F(PromoPlayTest, EachEndOfAPromoQuizOpensTheWindowSetUpForIt) {
    auto dinos = Add("Dinosaurs", 12);
    // Counts windows whether or not they are active yet, since no frames are stepped in this test.
    auto opened = [] {
        std::vector<ZBLPromoCategoriesPopup*> out;
        for (ZBLPromoCategoriesPopup* p : engine::Object::FindObjectsOfType<ZBLPromoCategoriesPopup>(true))
            if (!p->gameObject().markedForDestroy()) out.push_back(p);
        return out;
    };
    // Destroys at once so that the next check starts from zero. opened() returns its own vector,
    // so the loop is not disturbed by the objects going away.
    auto closeAll = [&] {
        for (ZBLPromoCategoriesPopup* p : opened()) engine::DestroyImmediate(&p->gameObject());
    };
    ZBLQuizProgress quiz;
    quiz.quizCategory = "Dinosaurs";
    // A quiz of one question that needs one right answer, so a single history entry decides
    // between won and not won.
    quiz.quizLength = quiz.correctAnswerRequirement = 1;
    ZBLQuestionHistory right;
    // Points above zero make the entry count as a right answer.
    right.pointsGained = 10;

    // A won quiz off a threshold: nothing to show.
    quiz.previousQuestions = {right};
    SetProgress(12, 1);
    handler->OnQuestionComplete(quiz);
    EXPECT_TRUE(opened().empty());
    // Too few right answers, even on a threshold.
    SetProgress(12, 2);
    // No entries means 0 right answers against the 1 required, so the threshold at 2 does not
    // matter.
    quiz.previousQuestions.clear();
    handler->OnQuestionComplete(quiz);
    EXPECT_TRUE(opened().empty());
    // On the threshold: paid, not back to the choice, not into a new quiz.
    quiz.previousQuestions = {right};
    handler->OnQuestionComplete(quiz);
    ASSERT_EQ(opened().size(), 1u);
    ZBLPromoCategoriesPopup* end = opened()[0];
    EXPECT_EQ(end->currentPromo, dinos);
    EXPECT_TRUE(end->paidForEntryAlready);
    EXPECT_FALSE(end->returnToCategorySelectOnClose);
    EXPECT_FALSE(end->initNextLevelOnContinue);
    EXPECT_FALSE(end->failedLevel);
    closeAll();
    // Past the last threshold the window shows too (its reward button completes).
    SetProgress(12, 6);
    // No gems are due at 6; the window opens because the promo is complete, the same rule as in
    // ShouldShowEndOfQuiz.
    handler->OnQuestionComplete(quiz);
    EXPECT_EQ(opened().size(), 1u);
    closeAll();

    // A lost promo quiz: the failed-level form, continuing.
    ZBLPromoCategoriesHandler::CurrentlyShownPromo.reset();
    // The shown promo was cleared just before, so finding it set again below proves that the
    // failure handler sets it.
    handler->OnQuestionFailed(quiz);
    ASSERT_EQ(opened().size(), 1u);
    ZBLPromoCategoriesPopup* failed = opened()[0];
    EXPECT_TRUE(failed->paidForEntryAlready);
    EXPECT_FALSE(failed->returnToCategorySelectOnClose);
    EXPECT_TRUE(failed->initNextLevelOnContinue);
    EXPECT_TRUE(failed->failedLevel);
    EXPECT_EQ(ZBLPromoCategoriesHandler::CurrentlyShownPromo, dinos);
    closeAll();

    // Another category opens nothing.
    quiz.quizCategory = "Animals";
    // Progress is still 6, which would open a window for the promo; the category name alone
    // prevents it.
    handler->OnQuestionComplete(quiz);
    handler->OnQuestionFailed(quiz);
    EXPECT_TRUE(opened().empty());
}

}  // namespace
}  // namespace promo_test
