// The trivia save: document form and order, load fallbacks, the question
// pick, the free extra life on a fixed server clock, early unlocks and the
// server merge.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/json/Json.h"
#include "services/LocalNotificationsPlugin.h"
#include "tests/trivia/quiz/TriviaQuizFixture.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLSubCategoryData.h"
#include "tests/support/NotificationRecords.h"

namespace {

using engine::DateTime;
using engine::LogLevel;
using trivia_test::TriviaTest;

// Counts the notifications it hears and keeps the last sender. It is a Behaviour so that it can be
// attached to a game object and registered as an observer.
class ExtraLifeListener : public engine::Behaviour {
public:
    void OnExtraLifeUsed(const Notification& n) {
        ++heard;
        // A plain pointer kept for an identity check; it does not keep the sender alive.
        sender = n.sender.get();
    }
    int heard = 0;
    engine::Component* sender = nullptr;
};

// Compares the manager's state in memory with the JSON text it stores in the player prefs. A test
// changes one side, then saves or reloads, and looks at the other.
class TriviaSaveTest : public TriviaTest {
protected:
    // Several tests freeze the wall clock, which is shared, so it is released here before the base
    // teardown.
    void TearDown() override {
        engine::WallClock::Reset();
        TriviaTest::TearDown();
    }
    // Parses the stored text anew on each call, so the result shows what was last written and not
    // what the manager holds in memory.
    static engine::Json Stored(const std::string& key = "triviaCatProgress") {
        return engine::ParseJson(CPlayerPrefs::GetString(key, ""));
    }
    static std::vector<std::string> Keys(const engine::Json& doc) {
        std::vector<std::string> keys;
        for (const auto& [k, v] : doc.items()) keys.push_back(k);
        return keys;
    }
    // Walks the primaries in order and keeps repeats: a sub-category listed under two primaries
    // appears twice in the result.
    static std::vector<std::string> BankNames(ZBLDataParser& parser) {
        std::vector<std::string> names;
        for (const auto& [primary, subs] : parser.getAllSubCategories())
            for (const auto& n : subs) names.push_back(n);
        return names;
    }
    // A fresh manager over the stored document.
    static ZBLPlayerPersistenceManager& Reload(ZBLDataParser& parser) {
        // The new manager is constructed, and loads the stored text, before the assignment
        // destroys the old one. References into the old manager, including its sub-category
        // progress, dangle from here on.
        parser.playerPersistance = std::make_unique<ZBLPlayerPersistenceManager>(&parser);
        return *parser.playerPersistance;
    }
    // Question lines "<id>\t<sub>\t<difficulty>\tq\ta\tb\tc\tright".
    static ZBLSubCategoryData Bank(const std::vector<std::pair<std::string, int>>& questions) {
        std::string text;
        for (const auto& [id, d] : questions) text += id + "\tBank\t" + std::to_string(d) + "\tq\ta\tb\tc\tright\n";
        return ZBLSubCategoryData(std::string_view(text), "Bank");
    }
};

// The members written after the sub-categories, in their stored order. A member added to the save
// also has to be added here at its place, since the document tests compare the full key list or
// its size.
const std::vector<std::string> kTail = {"llrr", "trivialAvailCategories", "lflu", "euc", "tots", "totc", "zblStreak",
                                        "gc"};

// Creating the parser on empty prefs already writes a complete document: one member per
// sub-category in bank order, then the fixed tail.
TEST_F(TriviaSaveTest, FirstStartWritesTheWholeDocumentInOrder) {
    ZBLDataParser& parser = MakeParser();
    ASSERT_NE(parser.playerPersistance, nullptr);
    const engine::Json doc = Stored();
    ASSERT_TRUE(doc.is_object());
    std::vector<std::string> expected = BankNames(parser);
    // Guards the comparison below, which would mean little if the content held next to no
    // sub-categories.
    ASSERT_GE(expected.size(), 6u);
    expected.insert(expected.end(), kTail.begin(), kTail.end());
    EXPECT_EQ(Keys(doc), expected);
    EXPECT_EQ(doc["llrr"], -1);
    // The earliest time stands for a free life that has not been used, which is why one is
    // available on a first start.
    EXPECT_EQ(doc["lflu"], "0001-01-01T00:00:00Z");
    // The category list is stored as JSON text inside a string, not as a nested array; the early
    // unlocks use the same form.
    EXPECT_EQ(doc["trivialAvailCategories"], "[]");
    EXPECT_EQ(doc["gc"], false);
    // Every sub-category member is the object's text, members in order.
    const engine::Json sub = engine::ParseJson(doc["Animals"].get<std::string>());
    EXPECT_EQ(Keys(sub), (std::vector<std::string>{"incorrect", "progress", "completedQuiz", "crowns", "rank",
                                                   "rankProgress", "finished", "started"}));
    ZBLPlayerPersistenceManager& save = *parser.playerPersistance;
    EXPECT_TRUE(save.freeLifeAvailable());
    EXPECT_EQ(save.getLastRerollLevel(), -1);
    EXPECT_TRUE(save.getCurrentAvailableCategories().empty());
}

TEST_F(TriviaSaveTest, SaveAndReloadGiveEqualState) {
    ZBLDataParser& parser = MakeParser();
    ZBLPlayerPersistenceManager& save = *parser.playerPersistance;
    ZBLSubCategoryProgress& p = save.GetSubCatProgress("Baseball");
    // Maps difficulty to the number of questions seen, with a gap at 2. The total checked after
    // the reload is 12 + 3 + 1 = 16.
    p.seenQuestions = {{0, 12}, {1, 3}, {3, 1}};
    p.incorrectQuestions = 4;
    p.quizzesComplete = 5;
    p.crownsCollected = 2;
    p.rank = 3;
    p.rankProgress = 6;
    p.isFinished = true;
    p.quizzesStarted = 7;
    save.availableCategories = {"Animals", "Baseball", "Music R&B"};
    save._earlyUnlockedCategories = {"Basketball"};
    save.lastRerollLevel = 9;
    // Ten million ticks make a second, so 1234500 ticks are 0.12345 seconds. The stored text drops
    // the trailing zeros and ends in ".12345Z".
    save.lastFreeLifeUsed = DateTime(2025, 1, 31, 14, 5, 9, engine::DateTimeKind::Utc).AddTicks(1234500);
    save.totalSeenQuestions = 40;
    save.totalCorrectQuestions = 30;
    save.currentStreak = 5;
    save.hasCredit = true;
    save.SaveProgress();
    // The reload writes the document again, so comparing with this text later shows that loading
    // and saving reproduce it character for character.
    const std::string before = CPlayerPrefs::GetString("triviaCatProgress");
    // Copies: the reload replaces the manager.
    const ZBLSubCategoryProgress held = p;
    const std::vector<std::string> available = save.availableCategories;
    const std::vector<std::string> early = save.earlyUnlockedCategories();
    const DateTime lastUse = save.lastFreeLifeUsed;

    // From here on `save` and `p` refer to the destroyed manager, so the checks below use the
    // copies.
    ZBLPlayerPersistenceManager& again = Reload(parser);
    const ZBLSubCategoryProgress& q = again.GetSubCatProgress("Baseball");
    EXPECT_EQ(q.seenQuestions, held.seenQuestions);
    EXPECT_EQ(q.encode(), held.encode());
    EXPECT_EQ(q.totalQuestionsSeen(), 16);
    EXPECT_EQ(again.availableCategories, available);
    EXPECT_EQ(again.earlyUnlockedCategories(), early);
    EXPECT_TRUE(again.omittedCategories.empty());
    EXPECT_EQ(again.lastRerollLevel, 9);
    EXPECT_EQ(again.lastFreeLifeUsed, lastUse);
    EXPECT_EQ(again.totalSeenQuestions, 40);
    EXPECT_EQ(again.totalCorrectQuestions, 30);
    EXPECT_EQ(again.currentStreak, 5);
    EXPECT_TRUE(again.hasCredit);
    EXPECT_EQ(CPlayerPrefs::GetString("triviaCatProgress"), before);
    EXPECT_EQ(Stored()["lflu"], "2025-01-31T14:05:09.12345Z");
}

// Progress is held in memory across a language change and written under the new language's key.
// The key has a suffix for Spanish and none for English.
TEST_F(TriviaSaveTest, EachLanguageHasItsOwnKeyAndAReloadKeepsHeldProgress) {
    ZBLDataParser& parser = MakeParser();
    parser.playerPersistance->GetSubCatProgress("Animals").quizzesComplete = 3;
    parser.playerPersistance->SaveProgress();
    SetLanguage("es");
    EXPECT_EQ(parser.playerPersistance->GetTriviaPersistanceKey(), "triviaCatProgress_es");
    // The notification is delivered by hand after the language is switched. The load for the new
    // key must keep the 3 completed quizzes already held and save them there.
    parser.OnLocalize(Notification(nullptr, "OnLocalize"));
    EXPECT_EQ(parser.playerPersistance->GetSubCatProgress("Animals").quizzesComplete, 3);
    EXPECT_TRUE(Stored("triviaCatProgress_es").is_object());
    // The English document is untouched by the Spanish save.
    EXPECT_EQ(engine::ParseJson(Stored()["Animals"].get<std::string>())["completedQuiz"], 3);
}

TEST_F(TriviaSaveTest, ANameInTwoPrimariesIsSavedOnceAtItsFirstPlace) {
    // The second "Animals" has to be in the content before the parser is built, so that the bank
    // lists it under two primaries.
    WriteContent(std::string(kLevels) + "en/Sports/Animals.txt", "SPO-ANI-1\tAnimals\t0\tq\ta\tb\tc\tright\n");
    ZBLDataParser& parser = MakeParser();
    parser.playerPersistance->GetSubCatProgress("Animals").quizzesComplete = 4;
    parser.playerPersistance->SaveProgress();
    std::vector<std::string> names;
    // Keeps the first occurrence of each name, which is the place where the save is expected to
    // write it.
    for (const auto& n : BankNames(parser))
        if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    ASSERT_LT(names.size(), BankNames(parser).size());  // the bank does list it twice
    names.insert(names.end(), kTail.begin(), kTail.end());
    EXPECT_EQ(Keys(Stored()), names);

    ZBLPlayerPersistenceManager& again = Reload(parser);
    EXPECT_EQ(again.GetSubCatProgress("Animals").quizzesComplete, 4);
    // A fresh manager meets the name under both primaries without reporting a duplicate; the error
    // belongs to a load over progress already held.
    EXPECT_FALSE(Logged(LogLevel::Error, "Did not add"));
    // A reload over progress already held keeps the held one and says so.
    again.GetSubCatProgress("Animals").quizzesComplete = 6;
    // The stored document still says 4 while memory says 6, so the check below shows which of the
    // two wins.
    again.LoadProgress();
    EXPECT_EQ(again.GetSubCatProgress("Animals").quizzesComplete, 6);
    EXPECT_TRUE(Logged(LogLevel::Error, "Did not add Animals, because it was already in the catProgress!"));
}

// Each row stores a document with few members, one of them chosen to test a fallback. A bad or
// absent value must yield its default without stopping the load.
TEST_F(TriviaSaveTest, LoadFallbacks) {
    ZBLDataParser& parser = MakeParser();
    const struct Case {
        const char* name;
        const char* member;    // member name
        // Sub-category and list values are raw strings because the save stores them as text; the
        // numbers and booleans are real JSON values.
        engine::Json value;    // its stored value
        std::function<void(ZBLPlayerPersistenceManager&)> check;
    } cases[] = {
        {"no progress", "Animals", R"({"incorrect":4,"completedQuiz":2,"crowns":1})",
         [](ZBLPlayerPersistenceManager& s) {
             // Without "progress" the whole record is dropped: the 4 incorrect, 2 completed and 1
             // crown in the text all come back as 0.
             const auto& p = s.GetSubCatProgress("Animals");
             EXPECT_TRUE(p.seenQuestions.empty());
             EXPECT_EQ(p.incorrectQuestions, 0);
             EXPECT_EQ(p.quizzesComplete, 0);
             EXPECT_EQ(p.crownsCollected, 0);
         }},
        {"no completedQuiz", "Animals",
         R"({"incorrect":4,"progress":{"0":2,"1":1},"crowns":3,"rank":2,"rankProgress":5,"finished":true,"started":6})",
         [](ZBLPlayerPersistenceManager& s) {
             // Without "completedQuiz" the record is kept in part. Seen questions, incorrect
             // answers and crowns survive, while finished, rank, rank progress and started fall
             // back to their defaults even though the text holds them.
             const auto& p = s.GetSubCatProgress("Animals");
             EXPECT_EQ(p.seenQuestions, (std::map<int, int>{{0, 2}, {1, 1}}));
             EXPECT_EQ(p.incorrectQuestions, 4);
             EXPECT_EQ(p.quizzesComplete, 0);
             EXPECT_FALSE(p.isFinished);
             EXPECT_EQ(p.rank, 0);
             EXPECT_EQ(p.rankProgress, 0);
             EXPECT_EQ(p.quizzesStarted, 0);
             EXPECT_EQ(p.crownsCollected, 3);
         }},
        {"llrr x", "llrr", "x", [](ZBLPlayerPersistenceManager& s) { EXPECT_EQ(s.lastRerollLevel, -1); }},
        {"llrr 7", "llrr", 7, [](ZBLPlayerPersistenceManager& s) { EXPECT_EQ(s.lastRerollLevel, 7); }},
        {"gc text", "gc", "yes", [](ZBLPlayerPersistenceManager& s) { EXPECT_FALSE(s.hasCredit); }},
        {"gc true", "gc", true, [](ZBLPlayerPersistenceManager& s) { EXPECT_TRUE(s.hasCredit); }},
        {"lflu bad", "lflu", "31/01/2025 14:05",
         [](ZBLPlayerPersistenceManager& s) {
             // An unreadable time becomes the earliest time, so the player gets a free life rather
             // than being locked out of one.
             EXPECT_EQ(s.lastFreeLifeUsed, DateTime::MinValue);
             EXPECT_TRUE(s.freeLifeAvailable());
         }},
        {"tots bad", "tots", "many", [](ZBLPlayerPersistenceManager& s) { EXPECT_EQ(s.totalSeenQuestions, 0); }},
        {"tots 12", "tots", 12, [](ZBLPlayerPersistenceManager& s) { EXPECT_EQ(s.totalSeenQuestions, 12); }},
        {"streak bad", "zblStreak", 1.5, [](ZBLPlayerPersistenceManager& s) { EXPECT_EQ(s.currentStreak, 0); }},
        {"avail list", "trivialAvailCategories", R"(["Animals","Baseball"])",
         [](ZBLPlayerPersistenceManager& s) {
             EXPECT_EQ(s.availableCategories, (std::vector<std::string>{"Animals", "Baseball"}));
         }},
        {"avail broken", "trivialAvailCategories", "[\"Animals\"",
         [](ZBLPlayerPersistenceManager& s) { EXPECT_TRUE(s.availableCategories.empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Json doc = engine::Json::object();
        // Two readable members come first; a row that names "lflu" or "tots" overwrites the one
        // set here.
        doc["lflu"] = "2030-01-01T00:00:00Z";
        doc["tots"] = 99;
        doc[c.member] = c.value;
        // Has to be stored before the reload, because the manager reads the prefs while it is
        // being constructed.
        CPlayerPrefs::SetString("triviaCatProgress", engine::Dump(doc));
        c.check(Reload(parser));
        // The load rewrites the document in full at once.
        EXPECT_EQ(Keys(Stored()).size(), BankNames(parser).size() + kTail.size());
    }
}

// Covers text that does not parse and also valid JSON that is not an object. In both situations
// the original text moves to a second key before the main key gets a new document.
TEST_F(TriviaSaveTest, UnreadableSaveIsKeptBeforeTheRewrite) {
    ZBLDataParser& parser = MakeParser();
    for (const char* text : {"not json {", "[1,2]", "\"text\""}) {
        SCOPED_TRACE(text);
        CPlayerPrefs::SetString("triviaCatProgress", text);
        Reload(parser);
        // Each pass expects its own text here, so a later unreadable save replaces the earlier
        // copy.
        EXPECT_EQ(CPlayerPrefs::GetString("triviaCatProgress_unreadable"), text);
        EXPECT_TRUE(Stored().is_object());
        EXPECT_TRUE(Logged(LogLevel::Error, "triviaCatProgress_unreadable"));
    }
}

// A pick takes the next unseen question of the wanted difficulty, then tries harder ones, then
// easier ones. In the gap row difficulty 1 is used up and 2 does not exist, so the walk stops
// before 3 and falls back to "a".
TEST_F(TriviaSaveTest, QuestionPicks) {
    ZBLDataParser& parser = MakeParser();
    const struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> bank;
        // Difficulty to count seen. The count serves as an index into that difficulty's questions
        // in file order, so {0, 2} makes "c" the next one.
        std::map<int, int> seenBefore;
        int wanted;
        const char* expectedId;  // "" = none
        // In each row with true, the pick is the last unseen question of its difficulty. In the
        // reset row the counts start again, "a" is the first of two, and the flag stays false.
        bool completed;
        bool finishedAfter;
    } cases[] = {
        {"first in file order", {{"a", 0}, {"b", 0}, {"c", 0}, {"d", 1}}, {}, 0, "a", false, false},
        {"third of three completes", {{"a", 0}, {"b", 0}, {"c", 0}, {"d", 1}}, {{0, 2}}, 0, "c", true, false},
        {"fourth goes harder", {{"a", 0}, {"b", 0}, {"c", 0}, {"d", 1}}, {{0, 3}}, 0, "d", true, false},
        {"gap stops the harder walk", {{"a", 0}, {"b", 1}, {"c", 3}}, {{1, 1}}, 1, "a", true, false},
        {"wanted below the lowest", {{"b", 1}, {"c", 2}}, {}, 0, "b", true, false},
        {"missing difficulty", {{"a", 0}, {"b", 1}}, {}, 2, "", false, false},
        {"all used resets", {{"a", 0}, {"b", 0}, {"c", 1}}, {{0, 2}, {1, 1}}, 1, "a", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one stored save, so the running total carries over and is compared with
        // its value before the pick. The finished flag is saved too; the row that sets it stands
        // last.
        ZBLPlayerPersistenceManager& save = Reload(parser);
        save.GetSubCatProgress("Animals").seenQuestions = c.seenBefore;
        const int totalBefore = save.totalSeenQuestions;
        bool completed = false;
        auto q = save.GetQuestion(Bank(c.bank), "Animals", c.wanted, completed);
        if (std::string(c.expectedId).empty()) {
            EXPECT_FALSE(q.has_value());
            EXPECT_TRUE(Logged(LogLevel::Error, "desiredDifficulty key not found, difficulty: 2"));
            // A failed pick must not count as a seen question.
            EXPECT_EQ(save.totalSeenQuestions, totalBefore);
            continue;
        }
        ASSERT_TRUE(q.has_value());
        EXPECT_EQ(q->questionID, c.expectedId);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(save.GetSubCatProgress("Animals").isFinished, c.finishedAfter);
        EXPECT_EQ(save.totalSeenQuestions, totalBefore + 1);
        // Each pick is saved at once.
        const engine::Json doc = Stored();
        EXPECT_EQ(doc["tots"], save.totalSeenQuestions);
        const engine::Json bank = engine::ParseJson(doc["Animals"].get<std::string>());
        // JSON member names are text, hence the conversion of the difficulty. The stored count
        // must already include the question just picked.
        EXPECT_EQ(bank["progress"][std::to_string(q->difficulty)],
                  save.GetSubCatProgress("Animals").seenQuestions[q->difficulty]);
    }
}

// All 0s come first in file order, so "d" is picked before "c" although it stands later in the
// file. The fifth pick finds all four used, marks the sub-category finished and starts again at
// "a", while the total goes on to 5.
TEST_F(TriviaSaveTest, PicksWalkTheWholeBankInFileOrder) {
    ZBLDataParser& parser = MakeParser();
    ZBLPlayerPersistenceManager& save = *parser.playerPersistance;
    const ZBLSubCategoryData bank = Bank({{"a", 0}, {"b", 0}, {"c", 1}, {"d", 0}});
    std::string order;
    for (int k = 0; k < 5; ++k) {
        bool completed = false;
        auto q = save.GetQuestion(bank, "Animals", 0, completed);
        ASSERT_TRUE(q.has_value());
        order += q->questionID;
    }
    EXPECT_EQ(order, "abdca");
    EXPECT_EQ(save.totalSeenQuestions, 5);
    EXPECT_TRUE(save.GetSubCatProgress("Animals").isFinished);
}

// Using a life at 10:00 sends one notification with the parser as sender and schedules a reminder
// for 10:15. The clock is fixed before the parser exists, so each time in the test is derived from
// `t`.
TEST_F(TriviaSaveTest, FreeLifeOnTheServerClock) {
    const DateTime t(2025, 3, 1, 10, 0, 0, engine::DateTimeKind::Utc);
    engine::WallClock::SetFixed(t);
    ZBLDataParser& parser = MakeParser();
    ZBLPlayerPersistenceManager& save = *parser.playerPersistance;
    auto* listener = &engine::GameObject::Create("listener")->AddComponent<ExtraLifeListener>();
    // The method is registered for the listener's type first; the next line then adds this one
    // object as an observer.
    NotificationCenter::RegisterHandler<ExtraLifeListener>("OnExtraLifeUsed", &ExtraLifeListener::OnExtraLifeUsed);
    NotificationCenter::DefaultCenter()->AddObserver(listener, "OnExtraLifeUsed");

    EXPECT_EQ(save.TotalFreeLivesAvailable(), 1);
    save.UseFreeLife(t);
    EXPECT_EQ(listener->heard, 1);
    EXPECT_EQ(listener->sender, &parser);
    const auto pending = hbtest::PendingOf(NotificationType::ZBL_EXTRA_LIFE);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].time, t.AddMinutes(15));
    EXPECT_EQ(pending[0].message, "EXTRA LIFE AVAILABLE!");
    EXPECT_EQ(pending[0].extraData, (engine::Json{{"notification_type", "ZBL_EXTRA_LIFE"}}));

    const struct {
        // The wait has to be exceeded, not just reached: at exactly 15 minutes the life is still
        // unavailable, and 0.001 minutes, or 60 milliseconds, later it is there.
        double minutesAfter;
        bool available;
    } clock[] = {{0, false}, {14.99, false}, {15, false}, {15.001, true}};
    for (const auto& c : clock) {
        SCOPED_TRACE(c.minutesAfter);
        engine::WallClock::SetFixed(t.AddMinutes(c.minutesAfter));
        EXPECT_EQ(save.freeLifeAvailable(), c.available);
        EXPECT_EQ(save.TotalFreeLivesAvailable(), c.available ? 1 : 0);
    }

    // A save within a minute of the available time cancels the notification.
    engine::WallClock::SetFixed(t.AddMinutes(13.5));
    save.SaveProgress();
    // At 13.5 minutes there are 1.5 minutes left, more than the limit, so the reminder stays.
    EXPECT_EQ(hbtest::PendingOf(NotificationType::ZBL_EXTRA_LIFE).size(), 1u);
    engine::WallClock::SetFixed(t.AddMinutes(14));
    save.SaveProgress();
    // At 14 minutes exactly one minute is left, which already counts as within the limit. The
    // stored time of use is unchanged by these saves.
    EXPECT_TRUE(hbtest::PendingOf(NotificationType::ZBL_EXTRA_LIFE).empty());
    EXPECT_EQ(Stored()["lflu"], "2025-03-01T10:00:00Z");
}

// With true the life stays unavailable and the reminder stays pending; with false the life is
// available at once and the reminder is gone. Both ways end in a save.
TEST_F(TriviaSaveTest, AddFreeLife) {
    const DateTime t(2025, 3, 1, 10, 0, 0, engine::DateTimeKind::Utc);
    engine::WallClock::SetFixed(t);
    ZBLDataParser& parser = MakeParser();
    ZBLPlayerPersistenceManager& save = *parser.playerPersistance;
    for (bool addExtraLife : {true, false}) {
        SCOPED_TRACE(addExtraLife);
        save.UseFreeLife(t);
        save.totalSeenQuestions = 3;  // shows whether AddFreeLife saved
        // Confirms that the life is really spent, as the checks after AddFreeLife would otherwise
        // say nothing about the call.
        ASSERT_FALSE(save.freeLifeAvailable());
        save.AddFreeLife(addExtraLife);
        EXPECT_EQ(save.freeLifeAvailable(), !addExtraLife);
        EXPECT_EQ(Stored()["tots"], 3);
        EXPECT_EQ(hbtest::PendingOf(NotificationType::ZBL_EXTRA_LIFE).empty(), !addExtraLife);
        save.totalSeenQuestions = 0;
    }
}

TEST_F(TriviaSaveTest, EarlyUnlockSavesOnceAndTheServerMergeWaitsForTheNextSave) {
    ZBLDataParser& parser = MakeParser();
    ZBLPlayerPersistenceManager& save = *parser.playerPersistance;
    save.UnlockCategoryEarly("Basketball");
    EXPECT_EQ(Stored()["euc"], "[\"Basketball\"]");
    // A marker in memory: a save would carry the 8 into the stored document.
    save.totalSeenQuestions = 8;
    save.UnlockCategoryEarly("Basketball");
    EXPECT_TRUE(Logged(LogLevel::Error, "Unlocking a cat early that is already unlocked"));
    EXPECT_EQ(Stored()["tots"], 0);  // the repeat did not save
    EXPECT_EQ(save.earlyUnlockedCategories().size(), 1u);

    auto answer = std::make_shared<engine::Json>(engine::ParseJson(
        R"({"response":{"user":{"early_unlocked_categories":["Animals","Basketball","Baseball"]}}})"));
    // In the first two rows the answer is ignored and the list stays as it was. With "p-1" the
    // server's names are appended in their order, skipping "Basketball", which is already held and
    // keeps its first place.
    const struct {
        const char* id;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {"Basketball"}},
        {" ", {"Basketball"}},
        {"p-1", {"Basketball", "Animals", "Baseball"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        App::player->id = c.id;
        save.OnServerResponded(Notification(nullptr, "OnServerResponded", answer));
        EXPECT_EQ(save.earlyUnlockedCategories(), c.expected);
    }
    // The merge changes memory and does not write by itself, so the stored list still has one name
    // until the explicit save.
    EXPECT_EQ(Stored()["euc"], "[\"Basketball\"]");
    save.SaveProgress();
    EXPECT_EQ(Stored()["euc"], "[\"Basketball\",\"Animals\",\"Baseball\"]");
}

// Refused are a missing Z, a space for the T, one-digit months, 30 February, hour 24, an offset, a
// point without digits and eight decimals. The last is finer than a tick, which is the seventh
// decimal of a second.
TEST_F(TriviaSaveTest, TimeTextIsStrict) {
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"2025-01-31T14:05:09Z", true},   {"0001-01-01T00:00:00Z", true}, {"2025-01-31T14:05:09.5Z", true},
        {"2025-01-31T14:05:09", false},   {"2025-01-31 14:05:09Z", false}, {"2025-02-30T14:05:09Z", false},
        {"2025-01-31T24:00:00Z", false},  {"2025-01-31T14:05:09.Z", false}, {"2025-1-31T14:05:09Z", false},
        {"2025-01-31T14:05:09+01:00", false}, {"", false},                 {"2025-01-31T14:05:09.12345678Z", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DateTime out;
        ASSERT_EQ(ZBLPlayerPersistenceManager::ParseTime(c.text, out), c.ok);
        if (c.ok) {
            // An accepted text must come back unchanged, so the fraction is written without
            // padding: ".5Z" stays ".5Z".
            EXPECT_EQ(ZBLPlayerPersistenceManager::FormatTime(out), c.text);
        }
    }
}

}  // namespace
