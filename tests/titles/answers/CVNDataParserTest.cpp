// The question file, its scrubbing, the answer index and word lists built over
// frames, the matching rules, word suggestion, the locale and question order.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "engine/object/GameObject.h"
#include "engine/text/Culture.h"
#include "services/DeviceProperties.h"
#include "tests/titles/answers/AnswersFixture.h"
#include "titles/answers/CVNDataParser.h"

namespace answers_test {
namespace {

using Spellings = std::vector<std::string>;

// Tests the question parser in two ways: by handing text to its static functions, and by creating
// it in a scene and stepping frames until its data is loaded. Small value types and builders let
// tables state expected answers in one line and compare them whole. The loaded flag, the desired
// locale and the load callback are static members of the parser, while the device locale and
// culture are global, so the fixture resets those two after each test. Tests that replace the word
// lists wait for the load to end first.
struct Answer {
    Spellings spellings;
    int points;
};

std::vector<Answer> AnswersOf(const CVNLevelObject& q) {
    std::vector<Answer> out;
    for (const CVNAnswer& a : q.answers) out.push_back({a.acceptableAnswers, a.myPointValue});
    return out;
}

// The order of spellings counts, because the first one is the default answer.
bool operator==(const Answer& a, const Answer& b) { return a.spellings == b.spellings && a.points == b.points; }
// GoogleTest finds this by argument lookup and uses it in failure messages. DOG and PUPPY at 40
// points print as DOG|PUPPY|40.
void PrintTo(const Answer& a, std::ostream* os) {
    for (const auto& s : a.spellings) *os << s << "|";
    *os << a.points;
}

// The spellings go in as they are, without the parser's scrubbing, so callers write them in
// capitals. The default points serve tests in which the score plays no part.
CVNAnswer AnswerOf(Spellings spellings, int points = 10) {
    CVNAnswer answer;
    answer.acceptableAnswers = std::move(spellings);
    answer.myPointValue = points;
    return answer;
}

// Each inner list is one answer with its spellings. The id is the same each time, so a test that
// tells questions apart sets its own.
CVNLevelObject QuestionOf(std::vector<Spellings> answers) {
    CVNLevelObject q;
    q.id = "t";
    q.question = "test";
    for (auto& s : answers) q.answers.push_back(AnswerOf(std::move(s)));
    return q;
}

class CVNDataParserTest : public AnswersTest {
protected:
    // The device locale and the culture outlast a test. They are put back here, which also runs
    // when a test stops at a failed ASSERT, so Turkish casing can't reach the next test.
    void TearDown() override {
        DeviceProperties::SetLocaleFromDevice("");
        engine::Culture::SetCurrent(engine::Culture::Invariant());
        AnswersTest::TearDown();
    }

    // A parser made in the scene; its load runs over the next frames.
    CVNDataParser& MakeParser() {
        auto& parser = engine::GameObject::Create("CVNDataParser")->AddComponent<CVNDataParser>();
        return parser;
    }
    // The limit turns a load that never ends into a failure instead of an endless loop. The flag
    // is static, so it tells of the parser class and not of one object.
    void RunUntilLoaded(int limit = 120) {
        for (int i = 0; i < limit && !CVNDataParser::dataLoaded; ++i) Step();
        ASSERT_TRUE(CVNDataParser::dataLoaded);
    }
};

// Builds one question line with n pairs of falling points: Pairs(2) gives q20, Many, WORDA, 50,
// WORDB, 49, split by tabs. The last letter runs from A, so n should stay at 26 or below.
std::string Pairs(int n) {
    std::string line = "q20\tMany";
    for (int i = 0; i < n; ++i) line += "\tWORD" + std::string(1, static_cast<char>('A' + i)) + "\t" + std::to_string(50 - i);
    return line;
}

// What is left of a longer line from Pairs: the first eight answers, WORDA with 50 down to WORDH
// with 43.
std::vector<Answer> Eight() {
    std::vector<Answer> out;
    for (int i = 0; i < 8; ++i) out.push_back({{"WORD" + std::string(1, static_cast<char>('A' + i))}, 50 - i});
    return out;
}

// The errors field is the exact number of error entries the text must log, so a case with 0 also
// shows that skipping is silent.
struct ParseCase {
    const char* name;
    std::string text;
    std::vector<std::vector<Answer>> questions;
    int errors;
};

TEST_F(CVNDataParserTest, LinesBecomeQuestionsWithRankedAnswers) {
    const std::string two = "q1\tTOP PET\tDog,Puppy\t40\tcat\t30\nq2\tColours\tRed\t60\tBlue\t40\n";
    const std::vector<Answer> pets{{{"DOG", "PUPPY"}, 40}, {{"CAT"}, 30}};
    const std::vector<Answer> colours{{{"RED"}, 60}, {{"BLUE"}, 40}};
    std::string crlf = two;
    // Goes on at at + 2 because the replacement puts the line feed at at + 1. Searching from there
    // would find the same one again and never end.
    for (size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2)) crlf.replace(at, 1, "\r\n");
    // Two kinds of bad points differ: an answer with no points cell is left out and logs two
    // errors, while "forty" keeps its answer at 0 points and logs one. Blank or digit-only answers
    // and lines that are too short vanish without an error. Scrubbing deletes a hyphen but keeps a
    // space, so T-Rex and t rex become TREX and T REX, two spellings of one answer.
    const ParseCase cases[] = {
        {"LF line ends", two, {pets, colours}, 0},
        {"CR LF line ends give the same", crlf, {pets, colours}, 0},
        {"CR alone ends a line too", "q1\tTOP PET\tDog,Puppy\t40\tcat\t30\rq2\tColours\tRed\t60\tBlue\t40", {pets, colours}, 0},
        {"empty lines are skipped", "\n\nq1\tTOP PET\tDog,Puppy\t40\tcat\t30\n\n", {pets}, 0},
        {"twenty pairs keep eight", Pairs(20), {Eight()}, 0},
        {"a cell without points keeps the answers before it", "q3\tPets\tDog\t40\tCat", {{{{"DOG"}, 40}}}, 2},
        {"a blank cell skips its pair", "q4\tPets\t \t99\tDog\t40", {{{{"DOG"}, 40}}}, 0},
        {"points that are no whole number score 0", "q5\tPets\tDog\tforty\tCat\t 30 ", {{{{"DOG"}, 0}, {{"CAT"}, 30}}}, 1},
        {"a signed score", "q6\tPets\tDog\t+40", {{{{"DOG"}, 40}}}, 0},
        {"fewer than three fields drop the line", "q7\tNo answers\nq8", {}, 0},
        {"a line whose answers are all blank is dropped", "q9\tBlank\t \t10\t\t20", {}, 0},
        {"a cell of digits adds no answer", "q10\tDigits\t1234\t50\tDog\t50", {{{{"DOG"}, 50}}}, 0},
        {"punctuation and case are scrubbed", "q11\tMusic\tRock 'n' Roll\t60\tT-Rex, t rex\t40",
         {{{{"ROCK N ROLL"}, 60}, {{"TREX", "T REX"}, 40}}}, 0},
        {"accented letters are dropped", "q12\tFood\tCrème brûlée\t100", {{{{"CRME BRLE"}, 100}}}, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the count below covers this text alone.
        log().Clear();
        const std::vector<CVNLevelObject> parsed = CVNDataParser::ParseQuestions(c.text);
        // Must stop the test on a mismatch, since the loop below indexes the expected list by the
        // parsed one.
        ASSERT_EQ(parsed.size(), c.questions.size());
        for (size_t i = 0; i < parsed.size(); ++i) EXPECT_EQ(AnswersOf(parsed[i]), c.questions[i]);
        EXPECT_EQ(log().Count(engine::LogLevel::Error), static_cast<size_t>(c.errors));
    }
}

TEST_F(CVNDataParserTest, AMissingPointsFieldLogsBothErrors) {
    const auto parsed = CVNDataParser::ParseQuestions("q3\tTop pets\tDog\t40\tCat\t30\tFish");
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].id, "q3");
    EXPECT_EQ(parsed[0].question, "Top pets");
    EXPECT_EQ(parsed[0].answers.size(), 2u);
    // The two errors are a fixed text and one naming the question, which lets the faulty line be
    // found in the file.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, CVNDataParser::kNoPointsError));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "QUESTION : Top pets"));
    const auto bad = CVNDataParser::ParseQuestions("q5\tPets\tDog\tforty");
    // The message quotes the answer as the file spells it, "Dog", not the scrubbed "DOG".
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "not parsing point value properly for answer Dog"));
    ASSERT_EQ(bad.size(), 1u);
}

// A culture that capitalises "i" as a dotted capital must not cost the
// keyboard's plain I: scrubbing uses the invariant rules.
TEST_F(CVNDataParserTest, ScrubbingIgnoresTheDeviceCulture) {
    // The assert matters: if the Turkish culture could not be set, the checks below would pass
    // without testing anything.
    ASSERT_TRUE(engine::Culture::SetCurrent("tr-TR"));
    EXPECT_EQ(CVNDataParser::ScrubAnswer("  Pizza "), "PIZZA");
    EXPECT_EQ(CVNDataParser::ScrubAnswer("kiwi fruit"), "KIWI FRUIT");
}

// The match is the accepted spelling, not the guess; nullopt means the guess is refused.
struct LenientCase {
    Spellings spellings;
    const char* word;
    std::optional<std::string> match;
};

TEST_F(CVNDataParserTest, TheLenientCheckForgivesSmallSlips) {
    // For HORSE, one letter too many or one changed letter passes, and two changed letters do not.
    // One letter too few fails for the five letters of HORSE but passes for the seven of GLASSES.
    // An exact spelling wins over a close one listed earlier: BEER gives BEER although BEAR is
    // only one letter away.
    const LenientCase cases[] = {
        {{"TREX", "T REX"}, "TREXS", "TREX"},
        {{"TREX"}, "T-REX", "TREX"},
        {{"POPCORN"}, "POP CORN", "POPCORN"},
        {{"HORSE"}, "HORSE", "HORSE"},
        {{"HORSE"}, "HORSES", "HORSE"},
        {{"HORSE"}, "HOUSE", "HORSE"},
        {{"HORSE"}, "HORS", std::nullopt},
        {{"GLASSES"}, "GLASSE", "GLASSES"},
        {{"HORSE"}, "HXRSX", std::nullopt},
        {{"BEAR", "BEER"}, "BEER", "BEER"},
    };
    for (const LenientCase& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(AnswerOf(c.spellings).GetAcceptableAnswerByCheckSubmit(c.word), c.match);
    }
    EXPECT_EQ(AnswerOf({"DOG"}).GetAcceptableAnswerSimple("DOG"), "DOG");
    // The simple check wants the exact spelling; even the extra S that the lenient check forgives
    // is refused.
    EXPECT_EQ(AnswerOf({"DOG"}).GetAcceptableAnswerSimple("DOGS"), std::nullopt);
    EXPECT_EQ(AnswerOf({"DOG", "PUPPY"}).GetDefaultAnswer(), "DOG");
}

struct FuzzyCase {
    const char* name;
    std::vector<Spellings> answers;
    const char* guess;
    std::optional<std::string> corrected;
};

TEST_F(CVNDataParserTest, FuzzyCorrectionAllowsThreeTenthsOfTheSpelling) {
    // Letters are compared place by place and the differences divided by the spelling's length; up
    // to and including 0.3 passes. ELEPHNT differs from ELEPHANT in the last three places, 3/8 =
    // 0.375, and fails. BASKXTBXLX has 3/10 and passes, just on the limit. CAR against CAT is 1/3,
    // so a three-letter word can't take a slip. Unlike the lenient check, an exact BEER still
    // yields BEAR, because the first answer within the limit is taken.
    const FuzzyCase cases[] = {
        {"a left-out letter shifts the rest: 3 of 8 is over", {{"ELEPHANT"}}, "ELEPHNT", std::nullopt},
        {"one letter more at the end: 1 of 8", {{"ELEPHANT"}}, "ELEPHANTS", "ELEPHANT"},
        {"the first close spelling in answer order wins", {{"BEAR"}, {"BEER"}}, "BEER", "BEAR"},
        {"three letters need an exact guess", {{"CAT"}}, "CAR", std::nullopt},
        {"ten letters allow three", {{"BASKETBALL"}}, "BASKXTBXLX", "BASKETBALL"},
        {"ten letters do not allow four", {{"BASKETBALL"}}, "BXSKXTBXLX", std::nullopt},
        {"lengths two apart never match", {{"HORSE"}}, "HORSESS", std::nullopt},
        {"later spellings of an answer count", {{"SOCCER", "FOOTBALL"}}, "FOOTBAL", "FOOTBALL"},
    };
    for (const FuzzyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuestionOf(c.answers).CorrectGuess(c.guess), c.corrected);
    }
}

TEST_F(CVNDataParserTest, SuggestionsComeFromTheRoundTheIndexAndTheCommonWords) {
    CVNDataParser& parser = MakeParser();
    // The load has to finish before the lists are replaced, or later frames could add words to the
    // ones set here.
    RunUntilLoaded();
    // Each key is the length of the words under it. The search goes by these keys, so a new word
    // must be put under its own length.
    parser.levelAnswersByLength = {{3, {"CAB", "CAT", "CAR"}}, {4, {"CABS"}}, {12, {"CALIFORNIANS"}}};
    parser.commonWordsByLength = {{3, {"CAP"}}, {5, {"CANDY"}}, {6, {"CASTLE"}}, {12, {"CONVERSATION"}}};
    CVNLevelObject round = QuestionOf({{"CAT"}, {"CAR"}});
    // Holds the address of the round's own answer, as discoveredAnswers does in a running round.
    // CAT is thus found and CAR is still open.
    const std::vector<const CVNAnswer*> catFound{&round.answers[0]};
    std::string word;

    Econ().usesEasySuggestion = true;
    EXPECT_TRUE(parser.FindValidAnswer("CA", "CA", round, catFound, word, 2));
    EXPECT_EQ(word, "CAR") << "the round's unfound answer comes before the index's CAB";

    // Without the easy rule the common words come first, and found answers are not skipped in the index.
    Econ().usesEasySuggestion = false;
    EXPECT_TRUE(parser.FindValidAnswer("CA", "CA", round, catFound, word, 2));
    EXPECT_EQ(word, "CAP");
    // CAND has no match among the round's answers or the index, so CANDY can only come from the
    // common words.
    EXPECT_TRUE(parser.FindValidAnswer("CAND", "", round, catFound, word, 4));
    EXPECT_EQ(word, "CANDY");

    // A threshold offers the round's own answers first.
    Econ().suggestCorrectAnswerThreshold = 2;
    EXPECT_TRUE(parser.FindValidAnswer("CA", "CA", round, catFound, word, 2));
    EXPECT_EQ(word, "CAR");
    // Two letters are typed. A threshold of 2 is reached and gave CAR; 3 is not reached, so the
    // common word CAP comes first again.
    Econ().suggestCorrectAnswerThreshold = 3;
    EXPECT_TRUE(parser.FindValidAnswer("CA", "CA", round, catFound, word, 2));
    EXPECT_EQ(word, "CAP");

    // Nothing longer begins with the input.
    EXPECT_FALSE(parser.FindValidAnswer("ZZ", "ZZ", round, catFound, word, 2));
    // A failed search empties the output; the CAP from the call before must not remain as a
    // suggestion.
    EXPECT_EQ(word, "");
}

TEST_F(CVNDataParserTest, TheSearchStopsBelowTheLongestLength) {
    const CVNDataParser::WordsByLength index{{6, {"HOUSES"}}, {12, {"HOUSEKEEPERS"}}};
    std::string word;
    // The only word that begins with HOUSE has twelve letters, the longest length in this index,
    // and is not reached. Adding HOUSES at length 6 makes the same search succeed.
    EXPECT_FALSE(CVNDataParser::FindValidAnswerFromDictionary({{12, {"HOUSEKEEPERS"}}}, "HOUSE", {}, {}, word, 5));
    EXPECT_TRUE(CVNDataParser::FindValidAnswerFromDictionary(index, "HOUSE", {}, {}, word, 5));
    EXPECT_EQ(word, "HOUSES");
    // The skipped word was the only one within reach, so nothing is offered.
    EXPECT_FALSE(CVNDataParser::FindValidAnswerFromDictionary(index, "HOUSE", {}, {"HOUSES"}, word, 5));
    // A short input searches up to twice its length.
    EXPECT_TRUE(CVNDataParser::FindValidAnswerFromDictionary({{6, {"ABCDEF"}}}, "ABC", {}, {}, word, 0));
    // Seven letters lie beyond 2 * 3 = 6, while the six-letter word above is still within the
    // limit.
    EXPECT_FALSE(CVNDataParser::FindValidAnswerFromDictionary({{7, {"ABCDEFG"}}}, "ABC", {}, {}, word, 0));
    EXPECT_FALSE(CVNDataParser::FindValidAnswerFromDictionary({}, "ABC", {}, {}, word, 0));
    // minLength keeps shorter words out.
    EXPECT_FALSE(CVNDataParser::FindValidAnswerFromDictionary({{4, {"ABCD"}}}, "AB", {}, {}, word, 5));
}

TEST_F(CVNDataParserTest, TheFileLoadsAtCreationAndTheIndexAndWordListsOverFrames) {
    std::string file;
    // Twenty questions with answers "Answer A" to "Answer T", eight characters each. "Other" and
    // "Second" come back in every question, to show that repeats are indexed once.
    for (int i = 0; i < 20; ++i)
        file += "q" + std::to_string(i) + "\tQuestion " + std::to_string(i) + "\tAnswer " + std::string(1, 'A' + i % 26) +
                ",Other\t60\tSecond\t40\n";
    // The files must be written before the parser is made, because the questions are read at
    // creation.
    WriteContent("game/Corvane/Levels/Standard/CVNQuestions_en.txt", file);
    WriteContent("game/Corvane/Levels/WordLists/CommonWords/3.json", R"(["cat", "dog"])");
    WriteContent("game/Corvane/Levels/WordLists/CommonWords/5.json", R"(["Horse"])");
    WriteContent("game/Corvane/Levels/WordLists/CommonWords/long.json", R"(["ignored"])");
    WriteContent("game/Corvane/Levels/WordLists/CommonWords/6.json", R"({"not": "a list"})");
    WriteContent("game/Corvane/Levels/WordLists/UncommonWords/3.json", R"(["yak"])");
    WriteContent("game/Corvane/Levels/WordLists/RareWords/3.json", R"(["auk"])");
    WriteContent("game/Corvane/Levels/WordLists/RareWords/4.json", R"(["kohl"])");

    int calls = 0;
    // Set before the parser exists so that the end of the load can't be missed. It writes to a
    // local counter; the later check that it is empty shows that the parser lets go of it after
    // the one call.
    CVNDataParser::onDataLoaded = [&] { ++calls; };
    CVNDataParser& parser = MakeParser();
    // The questions are there in the frame the parser is made.
    EXPECT_EQ(parser.GetMaxLevels(), 20);
    EXPECT_EQ(CVNDataParser::desiredLocale, "en-us");
    EXPECT_FALSE(CVNDataParser::dataLoaded);
    // A tenth of 20 questions is 2, so the index alone needs about ten frames and three can't be
    // enough.
    Step(3);
    EXPECT_FALSE(CVNDataParser::dataLoaded) << "the index waits a frame after every tenth of the questions";
    RunUntilLoaded();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(CVNDataParser::onDataLoaded);

    ASSERT_TRUE(parser.levelAnswersByLength.count(5));
    EXPECT_EQ(parser.levelAnswersByLength.at(5), (Spellings{"OTHER"})) << "each spelling is indexed once";
    EXPECT_EQ(parser.levelAnswersByLength.at(6), (Spellings{"SECOND"}));
    EXPECT_EQ(parser.levelAnswersByLength.at(8).size(), 20u);
    EXPECT_EQ(parser.commonWordsByLength.size(), 2u) << "names that are no length and texts that are no list are skipped";
    EXPECT_EQ(parser.commonWordsByLength.at(3), (Spellings{"CAT", "DOG"}));

    // YAK and AUK are on the uncommon and rare lists only, yet count as valid, because the common
    // words have a list for three letters. KOHL is on the rare list but fails for want of such a
    // list at four.
    struct { const char* word; bool valid; } words[] = {
        {"CAT", true}, {"HORSE", true}, {"YAK", true}, {"AUK", true}, {"EMU", false},
        {"KOHL", false},  // no common list of four letters
        {"  ", false},    {"", false},
    };
    for (const auto& w : words) EXPECT_EQ(parser.IsValidWord(w.word), w.valid) << w.word;
}

TEST_F(CVNDataParserTest, AMissingFileGivesNoQuestions) {
    CVNDataParser& parser = MakeParser();
    EXPECT_EQ(parser.GetMaxLevels(), 0);
    App::player->SetLevelProgress(4);
    int index = -1;
    EXPECT_EQ(parser.GetLevelObject(index), nullptr);
    // With no questions there is no count to wrap by, so the index is the bare progress.
    EXPECT_EQ(parser.GetLevelIndex(), 4);
    // A missing file doesn't hold up the load: the loaded flag is still set, over an empty index.
    RunUntilLoaded();
    EXPECT_TRUE(parser.levelAnswersByLength.empty());
}

TEST_F(CVNDataParserTest, ProgressPicksTheQuestionInFileOrder) {
    CVNDataParser& parser = MakeParser();
    // Whatever was read at creation is dropped, so the wrapping below works with exactly 500
    // questions.
    parser.standardLevelList.clear();
    for (int i = 0; i < 500; ++i) {
        CVNLevelObject q = QuestionOf({{"A"}});
        q.id = "q" + std::to_string(i);
        parser.standardLevelList.push_back(q);
    }
    App::player->SetLevelProgress(1007);
    int index = -1;
    const CVNLevelObject* question = parser.GetLevelObject(index);
    // The progress wraps around the list: 1007 - 2 * 500 = 7.
    EXPECT_EQ(index, 7);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->id, "q7");
    // Moves the stored progress, not the index: 1007 - 8 = 999, which wraps to 499.
    parser.ModifyLevelIndex(-8);
    EXPECT_EQ(CVNDataParser::levelDataProgress(), 999);
    EXPECT_EQ(parser.GetLevelIndex(), 499);
    CVNDataParser::SetLevelDataProgress(-1);
    // A plain remainder of -1 would be negative and fall outside the list; the index wraps to 500
    // - 1 = 499 instead.
    EXPECT_EQ(parser.GetLevelIndex(), 499) << "a progress below 0 still names a question";
}

struct LocaleCase {
    const char* device;
    const char* locale;
    bool logged;
};

TEST_F(CVNDataParserTest, LocalesAreMappedOntoSupportedOnes) {
    // A bare "en" counts as supported, whereas "en-GB" reaches the same locale only as a fallback
    // and logs an error, just as German does.
    const LocaleCase cases[] = {
        {"en-US", "en-us", false}, {"en-GB", "en-us", true}, {"en", "en-us", false},
        {"de-AT", "en-us", true},  {"pt-BR", "en-us", true},
    };
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.device);
        DeviceProperties::SetLocaleFromDevice(c.device);
        // Cleared after the device locale is set, so only entries from the mapping itself are
        // counted.
        log().Clear();
        EXPECT_EQ(CVNDataParser::GetFormattedLangaugeAndLocale(), c.locale);
        EXPECT_EQ(CVNDataParser::desiredLocale, c.locale);
        EXPECT_EQ(log().Count(engine::LogLevel::Error), c.logged ? 1u : 0u);
    }
}

TEST_F(CVNDataParserTest, ALanguageChangeReloadsTheQuestions) {
    // One English question against two German ones, so the number of levels tells which file is
    // loaded.
    WriteContent("game/Corvane/Levels/Standard/CVNQuestions_en.txt", "e1\tEnglish\tDog\t100\n");
    WriteContent("game/Corvane/Levels/Standard/CVNQuestions_de.txt", "d1\tDeutsch\tHund\t100\nd2\tZwei\tKatze\t100\n");
    CVNDataParser& parser = MakeParser();
    RunUntilLoaded();
    ASSERT_EQ(parser.GetMaxLevels(), 1);
    // Only the language part of the locale goes into the path, and the file extension is not part
    // of it.
    EXPECT_EQ(CVNDataParser::QuestionFilePath("de-de"), "game/Corvane/Levels/Standard/CVNQuestions_de");
    EXPECT_EQ(CVNDataParser::QuestionFilePath("en-us"), "game/Corvane/Levels/Standard/CVNQuestions_en");

    // The same language: nothing happens.
    log().Clear();
    parser.OnLocalize(Notification(nullptr, "OnLocalize"));
    // Still "en" and not "en-us": the language is the same, so the stored value is not even
    // rewritten.
    EXPECT_EQ(parser.currentLevelListLanguage, "en");
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0u);

    // Back to English from German on a British device: en-us, one error.
    parser.currentLevelListLanguage = "de-de";
    parser.LoadQuestions();
    ASSERT_EQ(parser.GetMaxLevels(), 2);
    DeviceProperties::SetLocaleFromDevice("en-GB");
    log().Clear();
    parser.OnLocalize(Notification(nullptr, "OnLocalize"));
    EXPECT_EQ(parser.currentLevelListLanguage, "en-us");
    EXPECT_EQ(CVNDataParser::desiredLocale, "en-us");
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 1u);
    // The message shows the device's locale in lower case, before it is replaced by the supported
    // one.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "en-gb Not A Supported Language/Locale!"));
    ASSERT_EQ(parser.GetMaxLevels(), 1);
    EXPECT_EQ(parser.standardLevelList[0].id, "e1");
}

}  // namespace
}  // namespace answers_test
