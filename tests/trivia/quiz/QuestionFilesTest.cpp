// Question lines and banks, the question folders and their lists, the loaders
// of the parser, pictures and videos, and refused path segments.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/PromoRecords.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "events/framework/DailyQuizQuestionData.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "tests/trivia/quiz/TriviaQuizFixture.h"
#include "trivia/quiz/QuestionData.h"
#include "trivia/quiz/TextResource.h"
#include "trivia/quiz/ZBLSubCategoryData.h"
#include "trivia/quiz/ZBLSubCategoryDictionary.h"

namespace {

using engine::LogLevel;
using trivia_test::TriviaTest;

// Joins the fields with tabs. The first field must not be empty, because a tab is added only once
// the text holds something. A last empty field still adds its tab, which is how the nine-field
// line with an empty factoid is made.
std::string Line(std::initializer_list<const char*> fields) {
    std::string out;
    for (const char* f : fields) out += (out.empty() ? "" : "\t") + std::string(f);
    return out;
}

// id, difficulty and answer of every question, difficulty by difficulty.
std::vector<std::string> Summary(const ZBLSubCategoryData& bank) {
    // One entry reads "0:A1:R1". The outer order is that of the difficulty keys, the inner one
    // that of the questions in their list, so a comparison checks grouping and order at once.
    std::vector<std::string> out;
    for (const auto& [d, list] : bank.questionData)
        for (const QuestionData& q : list) out.push_back(std::to_string(d) + ":" + q.questionID + ":" + q.answer);
    return out;
}

// Pins the column order of a question line: id, category, difficulty, question, three wrong
// answers, right answer and an optional factoid. Difficulty is capped at 3 from above but has no
// lower bound: 7 becomes 3, while -1 stays. Text that is no number reads as 0.
TEST(QuestionLineTest, FieldsDifficultyAndFactoid) {
    const struct {
        const char* name;
        std::string line;
        int difficulty;
        // Eight fields give no factoid at all, while a ninth field that is empty gives an empty
        // string. The optional keeps the two apart.
        std::optional<std::string> factoid;
    } cases[] = {
        {"difficulty 7 is capped", Line({"A", "Cat", "7", "Q", "w1", "w2", "w3", "R"}), 3, std::nullopt},
        {"difficulty x reads 0", Line({"A", "Cat", "x", "Q", "w1", "w2", "w3", "R"}), 0, std::nullopt},
        {"difficulty -1 stays", Line({"A", "Cat", "-1", "Q", "w1", "w2", "w3", "R"}), -1, std::nullopt},
        {"difficulty 2", Line({"A", "Cat", "2", "Q", "w1", "w2", "w3", "R"}), 2, std::nullopt},
        {"an empty ninth field", Line({"A", "Cat", "0", "Q", "w1", "w2", "w3", "R", ""}), 0, std::string()},
        {"a ninth field", Line({"A", "Cat", "0", "Q", "w1", "w2", "w3", "R", "Fact"}), 0, std::string("Fact")},
        {"a tenth field is ignored", Line({"A", "Cat", "1", "Q", "w1", "w2", "w3", "R", "Fact", "Extra"}), 1,
         std::string("Fact")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuestionData q(c.line);
        EXPECT_EQ(q.questionID, "A");
        EXPECT_EQ(q.category, "Cat");
        EXPECT_EQ(q.difficulty, c.difficulty);
        EXPECT_EQ(q.question, "Q");
        // All three wrong answers are compared in column order, so a shift by one column would
        // show here or in the answer below.
        EXPECT_EQ(q.incorrectAnswers, (std::vector<std::string>{"w1", "w2", "w3"}));
        EXPECT_EQ(q.answer, "R");
        EXPECT_EQ(q.factoid, c.factoid);
        // A line carries neither a picture nor a video. The parser looks both up by sub-category
        // and question id.
        EXPECT_EQ(q.imageSp, nullptr);
        EXPECT_FALSE(q.videoURL.has_value());
    }
}

// A question can also be built from a quiz show record. The numeric quiz id becomes the text id
// "4711", and the difficulty is 0 since the record is given none here.
TEST(QuestionLineTest, DailyQuizShowQuestionAndTextForm) {
    DailyQuizQuestionData show;
    show.quizId = 4711;
    show.category = "Show";
    show.question = "Which?";
    show.wrongAnswers = {"a", "b", "c"};
    show.correctAnswer = "d";
    show.rewardCost = 50;
    QuestionData q(show);
    EXPECT_EQ(q.questionID, "4711");
    EXPECT_EQ(q.difficulty, 0);
    EXPECT_EQ(q.incorrectAnswers, show.wrongAnswers);
    EXPECT_EQ(q.answer, "d");
    EXPECT_FALSE(q.factoid.has_value());
    // The show record stays reachable from the question, and with it the stake of 50, for which
    // the question is checked through no other field. The assertion guards the dereference that
    // follows.
    ASSERT_NE(q.dailyQuizQuestionData, nullptr);
    EXPECT_EQ(q.dailyQuizQuestionData->rewardCost, 50);
    // The text form is compared whole. The wrong answers appear as a JSON array without spaces, on
    // a line of their own.
    EXPECT_EQ(q.ToString(), "question : Which?\nanswer : d\nincorrect answers\n[\"a\",\"b\",\"c\"]");
}

// Banks log skipped lines and load from the content folder, so these tests need the engine
// fixture. The line tests above do without it.
class BankTest : public TriviaTest {};

TEST_F(BankTest, TextPiecesAndLines) {
    const std::string a = Line({"A1", "S", "0", "Q1", "w", "w", "w", "R1"});
    const std::string b = Line({"B2", "S", "1", "Q2", "w", "w", "w", "R2", "fact"});
    const std::string c = Line({"C3", "S", "0", "Q3", "w", "w", "w", "R3"});
    // Seven fields: the right answer is the one that is absent, so no question can be made from
    // the line.
    const std::string shortLine = Line({"X", "S", "0", "Q", "w", "w", "w"});
    // C3 comes before B2 although the text has them the other way round, because the bank groups
    // by difficulty. Within difficulty 0 the order of the text is kept.
    const std::vector<std::string> all = {"0:A1:R1", "0:C3:R3", "1:B2:R2"};
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> questions;
        // Number of "skipped line" warnings expected. Empty and one-character pieces are dropped
        // without a warning, so stray line ends stay quiet, while the longer seven-field line
        // counts as 1.
        int warnings;
    } cases[] = {
        {"LF", a + "\n" + b + "\n" + c + "\n", all, 0},
        {"CR LF", a + "\r\n" + b + "\r\n" + c + "\r\n", all, 0},
        {"CR only, no last line end", a + "\r" + b + "\r" + c, all, 0},
        {"blank and one-character pieces", "\n" + a + "\n\nx\n" + b + "\n \n" + c + "\ny", all, 0},
        {"a seven-field line between two valid ones", a + "\n" + shortLine + "\n" + c + "\n",
         {"0:A1:R1", "0:C3:R3"}, 1},
        {"all difficulty 0", a + "\n" + c + "\n", {"0:A1:R1", "0:C3:R3"}, 0},
        {"empty text", "", {}, 0},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // LogCount searches the whole log. Without the clearing, the warning of the seven-field
        // case would be counted again in the cases after it.
        log().Clear();
        ZBLSubCategoryData bank(std::string_view(tc.text), "S");
        EXPECT_EQ(bank.subCategory, "S");
        EXPECT_EQ(Summary(bank), tc.questions);
        EXPECT_EQ(LogCount(LogLevel::Warning, "skipped line"), tc.warnings);
    }
    // All difficulty 0: the single key 0.
    ZBLSubCategoryData zeros(std::string_view(a + "\n" + c), "S");
    // Only difficulties that occur get a key. Code that walks the map must not expect an empty
    // list for 1, 2 or 3.
    ASSERT_EQ(zeros.questionData.size(), 1u);
    EXPECT_EQ(zeros.questionData.begin()->first, 0);
    EXPECT_EQ(ZBLSubCategoryData().subCategory, "");
}

// A file with bytes that are no UTF-8 still loads, and the bank's text form
// (the debug pages') replaces them instead of throwing.
TEST_F(BankTest, BytesThatAreNoUtf8AreReplacedInTheTextForm) {
    // Three kinds of invalid bytes: FF and FE never occur in UTF-8, C3 opens a two-byte sequence
    // that the following tab breaks off, and 80 is a continuation byte with nothing before it.
    const std::string line = Line({"U1", "S", "1", "Q\xFF\xFE", "w\xC3", "w", "w", "R\x80"});
    ZBLSubCategoryData bank(std::string_view(line), "S");
    ASSERT_EQ(bank.QuestionCount(), 1u);
    std::string text;
    ASSERT_NO_THROW(text = bank.ToString());
    // EF BF BD is the UTF-8 form of the replacement character U+FFFD. The two bad bytes after Q
    // give two of them, one for each byte.
    EXPECT_NE(text.find("Q\xEF\xBF\xBD\xEF\xBF\xBD"), std::string::npos) << text;
    std::string question;
    // The question's own text form must replace bytes as well, not just the bank's. The key is 1
    // because the line has difficulty 1.
    ASSERT_NO_THROW(question = bank.questionData.at(1).front().ToString());
    EXPECT_NE(question.find("\xEF\xBF\xBD"), std::string::npos) << question;
}

TEST_F(BankTest, ShortLineWarningNamesTheResourceAndLine) {
    // The path has no extension. The file is written with ".txt" added, while TextResource::Load
    // takes the path without it.
    const std::string path = std::string(kLevels) + "en/General/Animals";
    WriteContent(path + ".txt", Line({"A1", "S", "0", "Q1", "w", "w", "w", "R1"}) + "\r\n" +
                                    Line({"A2", "S", "0", "Q2", "w", "w", "w"}) + "\r\n" +
                                    Line({"A3", "S", "0", "Q3", "w", "w", "w", "R3"}) + "\r\n");
    std::optional<TextResource> file = TextResource::Load(path);
    ASSERT_TRUE(file);
    // The resource is named after the last path segment alone, whereas the warning checked below
    // gives the whole path.
    EXPECT_EQ(file->name, "Animals");
    ZBLSubCategoryData bank(*file, "Animals");
    EXPECT_EQ(Summary(bank), (std::vector<std::string>{"0:A1:R1", "0:A3:R3"}));
    // Lines are counted from 1, and a CR LF pair does not raise the count twice: the second of the
    // three lines is reported as 2, not 3.
    EXPECT_TRUE(Logged(LogLevel::Warning, "skipped line 2 of " + path));
}

class LoaderTest : public TriviaTest {};

TEST_F(LoaderTest, ListsFollowTheFoldersInByteOrder) {
    ZBLDataParser& parser = MakeParser();
    // A CategoryMap is a sequence of pairs, read here by position and elsewhere by name through
    // ZBLSubCategoryDictionary::Find.
    const ZBLDataParser::CategoryMap& all = parser.getAllSubCategories();
    ASSERT_EQ(all.size(), 3u);
    // The primaries come in an order of their own, General before Entertainment, so byte order
    // applies only to the sub-categories inside each primary.
    EXPECT_EQ(all[0].first, "General");
    // The names are the file names without ".txt". Other dots belong to the name, as "U.S.
    // History" shows.
    EXPECT_EQ(all[0].second, (std::vector<std::string>{"Animals", "U.S. History", "World Geography"}));
    EXPECT_EQ(all[1].first, "Entertainment");
    EXPECT_EQ(all[1].second, (std::vector<std::string>{"Music R&B"}));
    EXPECT_EQ(all[2].first, "Sports");
    EXPECT_EQ(all[2].second, (std::vector<std::string>{"Baseball", "Basketball"}));
    // No folder (or an empty one) for the two hidden primaries: logged, no entry.
    EXPECT_TRUE(Logged(LogLevel::Error, "Could Not Load Category Data at: game/Zorbalee/Levels/android/en/QOTD"));
    EXPECT_TRUE(Logged(LogLevel::Error,
                       "Could Not Load Category Data at: game/Zorbalee/Levels/android/en/SpecialCategories"));
}

TEST_F(LoaderTest, PrimaryFolderWithoutFilesHasNoEntry) {
    // This is the one file of the Entertainment folder, so the folder itself stays behind empty.
    // An empty folder has to be treated like an absent one.
    RemoveContent(std::string(kLevels) + "en/Entertainment/Music R&B.txt");
    // The lists can be read without a parser object, since LoadCategoryInfo is static and takes
    // the language.
    const ZBLDataParser::CategoryMap map = ZBLDataParser::LoadCategoryInfo("en");
    EXPECT_EQ(ZBLSubCategoryDictionary::Find(map, "Entertainment"), nullptr);
    EXPECT_NE(ZBLSubCategoryDictionary::Find(map, "General"), nullptr);
    EXPECT_TRUE(
        Logged(LogLevel::Error, "Could Not Load Category Data at: game/Zorbalee/Levels/android/en/Entertainment"));
}

TEST_F(LoaderTest, SpanishLocaleReadsSpanishFoldersAndFallsBackToEnglish) {
    SetLanguage("es");
    // Language and device locale are both set before the parser is made. From "es" and "es-MX" the
    // parser forms "es-419", not the device's own region.
    DeviceProperties::SetLocaleFromDevice("es-MX");
    {
        ZBLDataParser& parser = MakeParser();
        EXPECT_EQ(parser.GetFormattedLangaugeAndLocale(), "es-419");
        const auto& all = parser.getAllSubCategories();
        ASSERT_NE(ZBLSubCategoryDictionary::Find(all, "General"), nullptr);
        EXPECT_EQ(*ZBLSubCategoryDictionary::Find(all, "General"), (std::vector<std::string>{"Animales"}));
        // The dictionary cuts the locale down to its language: "es-419" reads the folder "es".
        EXPECT_EQ(parser.currentCategories->GetLanguage(), "es");
        // With an empty primary the parser has to find the folder through the Spanish lists, and
        // the accented name has to match the file name.
        auto bank = parser.LoadSubCategoryData("Béisbol", "");
        ASSERT_NE(bank, nullptr);
        EXPECT_EQ(bank->questionData.at(0).front().answer, "Tres");
        // The parser is destroyed and one frame run before its folder is removed. The inner block
        // also ends the references into its lists.
        engine::Destroy(&parser.gameObject());
        Step(1);
    }
    RemoveContent(std::string(kLevels) + "es");
    log().Clear();
    ZBLSubCategoryDictionary lists("es-419");
    // The constructor does not fall back by itself. With no Spanish folder the lists stay empty
    // until GetSubCategories is called.
    EXPECT_TRUE(lists.subCategories.empty());
    const auto& fallback = lists.GetSubCategories("es-419");
    // The fallback changes the dictionary itself: from here on its language is "en", not just the
    // lists it returned.
    EXPECT_EQ(lists.GetLanguage(), "en");
    ASSERT_NE(ZBLSubCategoryDictionary::Find(fallback, "Sports"), nullptr);
    EXPECT_EQ(*ZBLSubCategoryDictionary::Find(fallback, "Sports"), (std::vector<std::string>{"Baseball", "Basketball"}));
    EXPECT_TRUE(Logged(LogLevel::Info, "Creating SubCategories for: es-419"));
    EXPECT_TRUE(Logged(LogLevel::Error, "Failed to GetSubCategories for: es-419"));
    // This has to be checked before the English folder goes, because the log is not cleared again
    // and the same message is expected further down.
    EXPECT_FALSE(Logged(LogLevel::Error, "Failed to GetSubCategories after fallback..."));

    RemoveContent(std::string(kLevels) + "en");
    ZBLSubCategoryDictionary none("es-419");
    // With no folder in either language the result is an empty map and an error, so callers get
    // something they can walk.
    EXPECT_TRUE(none.GetSubCategories("es-419").empty());
    EXPECT_TRUE(Logged(LogLevel::Error, "Failed to GetSubCategories after fallback..."));
    // A locale without a region is already a language and comes back unchanged.
    EXPECT_EQ(ZBLSubCategoryDictionary::ParseLanguageFromLocale("en"), "en");
}

TEST_F(LoaderTest, LoadSubCategoryDataFindsThePrimaryAndReadsAnew) {
    ZBLDataParser& parser = MakeParser();
    // An empty primary asks the parser to search its lists for the one that holds Baseball.
    auto bank = parser.LoadSubCategoryData("Baseball", "");
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->subCategory, "Baseball");
    EXPECT_EQ(Summary(*bank), (std::vector<std::string>{"0:SPO-BAS-1:Three"}));

    // The file changes between calls: the next call sees the change.
    WriteContent(std::string(kLevels) + "en/Sports/Baseball.txt",
                 Line({"SPO-BAS-9", "Baseball", "2", "Q", "w", "w", "w", "Nine"}) + "\n");
    auto again = parser.LoadSubCategoryData("Baseball", "Sports");
    ASSERT_NE(again, nullptr);
    // The first bank is still held, so a different pointer proves a new object and not a reused
    // address. LoadSubCategoryData keeps no cache that could hide a changed file.
    EXPECT_NE(again, bank);
    EXPECT_EQ(Summary(*again), (std::vector<std::string>{"2:SPO-BAS-9:Nine"}));

    log().Clear();
    EXPECT_EQ(parser.LoadSubCategoryData("Curling", ""), nullptr);
    // No primary is found for an unknown name, so its place in the message stays empty. That
    // explains the two spaces and the double slash.
    EXPECT_TRUE(Logged(LogLevel::Error, "couldn't find data for  Curling in Levels/android/en//Curling"));
    EXPECT_EQ(parser.LoadSubCategoryData("Curling", "Sports"), nullptr);
    // With the primary given, the same message names it, and no lookup in the lists is needed to
    // form the path.
    EXPECT_TRUE(Logged(LogLevel::Error, "couldn't find data for Sports Curling in Levels/android/en/Sports/Curling"));
}

TEST_F(LoaderTest, QuestionById) {
    ZBLDataParser& parser = MakeParser();
    // The first argument has no influence on the lookup: "ignored" and an empty string both work.
    // Sub-category and id decide.
    const QuestionData* q = parser.GetQuestionFromID("ignored", "Animals", "GEN-ANI-3");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->answer, "Kid");
    auto kept = parser.lastRetrievedSubCatData;
    EXPECT_NE(parser.GetQuestionFromID("", "Animals", "GEN-ANI-1"), nullptr);
    // The bank of the last sub-category is kept, and a second question from Animals is found in it
    // without replacing it. This differs from LoadSubCategoryData, which reads anew on each call.
    EXPECT_EQ(parser.lastRetrievedSubCatData, kept);
    EXPECT_EQ(parser.GetQuestionFromID("", "Animals", "NOPE"), nullptr);
    EXPECT_NE(parser.GetQuestionFromID("", "Baseball", "SPO-BAS-1"), nullptr);
    // A question from another sub-category replaces the kept bank, so only one is held at a time.
    EXPECT_NE(parser.lastRetrievedSubCatData, kept);
    EXPECT_EQ(parser.GetQuestionFromID("", "Curling", "X"), nullptr);
}

TEST_F(LoaderTest, PictureTestModeKeepsOnlyPictureQuestions) {
    ZBLDataParser& parser = MakeParser();
    const struct {
        const char* name;
        bool testDevice;
        // The stored switch counts only on a test device. Both must hold, as the second and third
        // cases show by turning off one each.
        int pref;
        const char* subCategory;
        size_t questions;
    } cases[] = {
        {"test device with the switch", true, 1, "World Geography", 1},
        {"switch off", true, 0, "World Geography", 3},
        {"ordinary device", false, 1, "World Geography", 3},
        {"a bank without picture questions stays whole", true, 1, "Animals", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The device type and the switch must be set before the load, as the filter works while
        // the bank is being loaded. The same parser serves all the cases, since each load reads
        // the file again.
        CompanyDevices::Instance()->ReturnType(c.testDevice);
        engine::PlayerPrefs::SetInt("pictureQuestionForce", c.pref);
        auto bank = parser.LoadSubCategoryData(c.subCategory, "General");
        ASSERT_NE(bank, nullptr);
        EXPECT_EQ(bank->QuestionCount(), c.questions);
        // A count of 1 occurs only in the filtered case, where the remaining question must be the
        // picture question. For Animals the filter would leave nothing, so all 3 questions stay.
        if (c.questions == 1) {
            EXPECT_EQ(bank->questionData.at(0).front().questionID, "FTUXPIC-WGE-1");
        }
    }
}

TEST_F(LoaderTest, PicturesAndVideos) {
    ZBLDataParser& parser = MakeParser();
    // An id without the FTUXPIC prefix belongs to an ordinary question. It has no picture, and
    // that is not an error.
    EXPECT_EQ(parser.GetQuestionImageFromID("World Geography", "GEN-WGE-1"), nullptr);
    // This must stand before the next lookup, which logs this very message.
    EXPECT_FALSE(Logged(LogLevel::Error, "Could not find image"));
    EXPECT_EQ(parser.GetQuestionImageFromID("World Geography", "FTUXPIC-WGE-1"), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "Could not find image: Zorbalee/UI/GameplayImages/World Geography/FTUXPIC-WGE-1"));

    // A packaged picture.
    const std::filesystem::path picture = contentDir / "game/Zorbalee/UI/GameplayImages/World Geography";
    std::filesystem::create_directories(picture);
    // Width and height differ, 4 by 2, so that swapped sides would show in the size checks.
    ASSERT_TRUE(engine::render::SavePng(engine::render::Image(4, 2, engine::Color::white()),
                                        (picture / "FTUXPIC-WGE-1.png").string()));
    // The same lookup failed a moment ago and now succeeds, so a miss is not remembered.
    auto shown = parser.GetQuestionImageFromID("World Geography", "FTUXPIC-WGE-1");
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(shown->nativeSize().x, 4);
    EXPECT_FLOAT_EQ(shown->nativeSize().y, 2);

    EXPECT_FALSE(parser.GetQuestionVideoURLFromID("Animals", "URLVID-1").has_value());
    EXPECT_TRUE(Logged(LogLevel::Error, "Could not find image: Zorbalee/UI/GameplayImages/Animals/URLVID-1"));

    // A special category's picture and video win.
    engine::GameObject* go = engine::GameObject::Create("Promo");
    ZBLPromoCategoriesHandler& promo = go->AddComponent<ZBLPromoCategoriesHandler>();
    hbtest::AddPromo(promo, "Space Week");
    // The second id is on the list on purpose: its refusal below then comes from the check of the
    // path segment and not from an unknown id.
    promo.videoQuestionIDs = {"V1", "../V"};
    auto downloaded = std::make_shared<engine::render::Sprite>();
    // The cached sprite has the same id as the packaged picture. The two lookups below differ only
    // in the sub-category, which therefore decides between the special category's sprite and the
    // packaged file.
    promo.cachedLoadedSprites["FTUXPIC-WGE-1"] = downloaded;
    EXPECT_EQ(parser.GetQuestionImageFromID("Space Week", "FTUXPIC-WGE-1"), downloaded);
    EXPECT_NE(parser.GetQuestionImageFromID("World Geography", "FTUXPIC-WGE-1"), downloaded);
    EXPECT_FALSE(parser.GetQuestionVideoURLFromID("Space Week", "../V").has_value());
    EXPECT_TRUE(Logged(LogLevel::Error, "refused the video address segments"));
    EXPECT_TRUE(ZBLPromoCategoriesHandler::IsSpecialCategory("Space Week"));
    EXPECT_FALSE(ZBLPromoCategoriesHandler::IsSpecialCategory("Animals"));
    // Whether a video address exists depends on the running title: 17 and 24 have one, 25 and 26
    // have none. The title is changed under the same parser, so the address is worked out on each
    // call.
    for (int title : {17, 24, 25, 26}) {
        SCOPED_TRACE(title);
        App::SetGame(static_cast<Kavelin::GameNames>(title));
        auto url = parser.GetQuestionVideoURLFromID("Space Week", "V1");
        if (title == 25 || title == 26) {
            EXPECT_FALSE(url.has_value());
        } else {
            ASSERT_TRUE(url.has_value());
            // The space in the category name has to be encoded as %20 in the address. Only this
            // part is compared, not the host before it.
            EXPECT_NE(url->find("trivia/category_promos/Space%20Week/V1.mp4"), std::string::npos) << *url;
        }
        // V2 is not among the special category's video ids, so it has no address under any of the
        // four titles.
        EXPECT_FALSE(parser.GetQuestionVideoURLFromID("Space Week", "V2").has_value());
    }
}

TEST_F(LoaderTest, DailyQuizShowText) {
    ZBLDataParser& parser = MakeParser();
    // A missing file gives no value and an error with the path, not an empty string.
    EXPECT_FALSE(parser.LoadDailyQuizDataText().has_value());
    EXPECT_TRUE(Logged(LogLevel::Error,
                       "couldn't find quiz show data at game/Zorbalee/Levels/android/en/DailyQuizShow/DailyQuizShow"));
    WriteContent(std::string(kLevels) + "en/DailyQuizShow/DailyQuizShow.txt", "show text");
    // The text comes back as it was written, unparsed. The failed read before does not stick
    // either.
    EXPECT_EQ(parser.LoadDailyQuizDataText(), std::optional<std::string>("show text"));
}

// Sub-category names, primaries, question ids and locales become parts of file paths, so each has
// to be a single plain segment.
TEST_F(LoaderTest, UnsafePathSegmentsAreRefused) {
    const struct {
        const char* name;
        // One dot, an ampersand, spaces and accents are allowed. Two dots in a row are refused
        // even inside a name, as in "x..y", and so are both kinds of slash, control characters and
        // the empty string.
        bool safe;
    } cases[] = {
        {"U.S. History", true}, {"Music R&B", true}, {"Plays & Musicals", true}, {"Béisbol", true},
        {"..", false},          {"a/b", false},      {"a\\b", false},         {"x..y", false},
        {"", false},            {"tab\there", false}, {"new\nline", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ZBLDataParser::IsSafePathSegment(c.name), c.safe) << c.name;

    ZBLDataParser& parser = MakeParser();
    // A file outside the question folders that a crafted name would reach.
    WriteContent(std::string(kLevels) + "en/Secret.txt",
                 Line({"S", "S", "0", "Q", "w", "w", "w", "R"}) + "\n");
    // The file just written exists and holds a full eight-field line, so a null result below can't
    // come from a missing file or an unreadable question.
    for (const char* name : {"../Secret", "..\\Secret", "..", "Sports/../../Secret"}) {
        SCOPED_TRACE(name);
        log().Clear();
        EXPECT_EQ(parser.LoadSubCategoryData(name, "Sports"), nullptr);
        // The same names are tried inside the primary, with a harmless sub-category, because both
        // arguments end up in the path.
        EXPECT_EQ(parser.LoadSubCategoryData("Secret", std::string("Sports/") + name), nullptr);
        // A refusal logs its own error and then the usual one for data that was not found, so
        // callers see a refused name as a missing bank.
        EXPECT_TRUE(Logged(LogLevel::Error, "refused the"));
        EXPECT_TRUE(Logged(LogLevel::Error, "couldn't find data for"));
    }
    EXPECT_EQ(parser.GetQuestionImageFromID("../..", "FTUXPIC-1"), nullptr);
    // The id starts with FTUXPIC and so gets past the test for picture questions. Only the segment
    // check can stop it.
    EXPECT_EQ(parser.GetQuestionImageFromID("World Geography", "FTUXPIC/../../x"), nullptr);
    EXPECT_EQ(ZBLDataParser::LoadCategoryEcon("../en-us"), nullptr);
}

}  // namespace
