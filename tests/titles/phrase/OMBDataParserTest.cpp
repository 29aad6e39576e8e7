// The level file format, the file location and its reload on a language
// change, the language-and-region fallback, and the choice of the next phrase.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "tests/titles/phrase/PhraseFixture.h"

namespace phrase_test {
namespace {

// A plain copy of a parsed phrase that can be compared and printed. The two functions below sit in
// the same namespace so that gtest finds them by argument-dependent lookup.
struct Level {
    std::string id;
    int levelIndex;
    std::string clue;
    std::string phrase;
};
bool operator==(const Level& a, const Level& b) {
    return a.id == b.id && a.levelIndex == b.levelIndex && a.clue == b.clue && a.phrase == b.phrase;
}
void PrintTo(const Level& l, std::ostream* os) { *os << l.id << "|" << l.levelIndex << "|" << l.clue << "|" << l.phrase; }

// Keeps no list apart from an empty list: a missing result stays nullopt, while a text with just a
// header gives an empty vector.
std::optional<std::vector<Level>> Parsed(const std::string& text) {
    const auto levels = OMBDataParser::ParseRawText(text);
    if (!levels) return std::nullopt;
    std::vector<Level> out;
    for (const OMBLevelObject& l : *levels) out.push_back({l.id, l.levelIndex, l.clue, l.phrase});
    return out;
}

std::string WithCrLf(std::string text) {
    // The search resumes two characters on, past the inserted pair. One step would land on the
    // same line feed again and the loop would not end. With a line feed at 1, the pair takes 1 and
    // 2 and the search goes on at 3.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.replace(at, 1, "\r\n");
    return text;
}

class OMBDataParserTest : public PhraseTest {
protected:
    // The current culture is static state, and one test here sets it to Turkish. It goes back to
    // the invariant one so that later tests do not upper-case by Turkish rules.
    void TearDown() override {
        engine::Culture::SetCurrent(engine::Culture::Invariant());
        PhraseTest::TearDown();
    }
};

struct ParseCase {
    const char* name;
    std::string text;
    std::optional<std::vector<Level>> levels;
    size_t warnings;
};

TEST_F(OMBDataParserTest, LinesBecomePhrasesAfterTheHeader) {
    const std::string header = "id\tlevel\tclue\tphrase\n";
    const std::string two = header + "A12\t7\tFamous saying\tBetter late than never\nB3\t8\tIn the kitchen\tGood food\n";
    const std::vector<Level> both{{"A12", 7, "FAMOUS SAYING", "BETTER LATE THAN NEVER"},
                                  {"B3", 8, "IN THE KITCHEN", "GOOD FOOD"}};
    // The first line is skipped by position, whatever it holds. A line of three fields costs a
    // warning, but a level that cannot be read becomes 0 without one. Upper-casing maps one letter
    // to one letter, so ß does not grow into SS and the phrase keeps its number of letters.
    const ParseCase cases[] = {
        {"LF line ends", two, both, 0},
        {"CR LF line ends give the same", WithCrLf(two), both, 0},
        {"CR alone ends a line too", header + "A12\t7\tFamous saying\tBetter late than never\rB3\t8\tIn the kitchen\tGood food",
         both, 0},
        {"the first line is skipped even when it holds a phrase",
         "A12\t7\tFamous saying\tBetter late than never\nB3\t8\tIn the kitchen\tGood food", std::vector<Level>{both[1]}, 0},
        {"a line of three fields is logged and skipped", header + "C1\t1\tNo phrase\nB3\t8\tIn the kitchen\tGood food\n",
         std::vector<Level>{both[1]}, 1},
        {"a level that is no number reads 0", header + "D1\tx\tClue\tTime is money\n",
         std::vector<Level>{{"D1", 0, "CLUE", "TIME IS MONEY"}}, 0},
        {"accents are kept when upper-casing", header + "F1\t1\tEn cuisine\tUn café crème\n",
         std::vector<Level>{{"F1", 1, "EN CUISINE", "UN CAFÉ CRÈME"}}, 0},
        {"ß keeps its form", header + "G1\t1\tSprichwort\tOhne Fleiß kein Preis\n",
         std::vector<Level>{{"G1", 1, "SPRICHWORT", "OHNE FLEIß KEIN PREIS"}}, 0},
        {"fields past the fourth are ignored", header + "E1\t2\tClue\tHit the road\textra\tmore\n",
         std::vector<Level>{{"E1", 2, "CLUE", "HIT THE ROAD"}}, 0},
        {"empty lines are skipped", header + "\n\nE1\t2\tClue\tHit the road\n\n", std::vector<Level>{{"E1", 2, "CLUE", "HIT THE ROAD"}}, 0},
        {"a header alone gives an empty list", header, std::vector<Level>{}, 0},
        {"an empty text gives no list", "", std::nullopt, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The count below is exact, so lines logged by an earlier case must go first.
        log().Clear();
        EXPECT_EQ(Parsed(c.text), c.levels);
        EXPECT_EQ(log().Count(engine::LogLevel::Warning), c.warnings);
    }
}

// A culture that capitalises "i" as a dotted capital must not reach the
// phrase: the A-Z keyboard has no such key.
TEST_F(OMBDataParserTest, UpperCasingIgnoresTheDeviceCulture) {
    // Without this assertion the checks below could pass under another culture and prove nothing.
    // Under Turkish rules the i of pizza and of time would become a dotted capital.
    ASSERT_TRUE(engine::Culture::SetCurrent("tr-TR"));
    EXPECT_EQ(OMBLevelObject("id\t1\tkitchen\tpizza time").phrase, "PIZZA TIME");
    EXPECT_EQ(OMBLevelObject("id\t1\tkitchen\tpizza time").clue, "KITCHEN");
}

TEST_F(OMBDataParserTest, PromoPhrasesKeepTheirValuesAsGiven) {
    OMBPromoCategoriesLevelObject promo;
    // SetData takes the phrase before the clue, the reverse of the file's column order, and does
    // not upper-case them.
    promo.SetData("promo-7", 12, "Dinosaurs roam", "Lost world");
    EXPECT_EQ(promo.id, "promo-7");
    EXPECT_EQ(promo.levelIndex, 12);
    EXPECT_EQ(promo.phrase, "Dinosaurs roam");
    EXPECT_EQ(promo.clue, "Lost world");
    const OMBLevelObject empty;
    EXPECT_EQ(empty.id, "");
    EXPECT_EQ(empty.levelIndex, 0);
}

struct LocaleCase {
    const char* name;
    const char* language;
    const char* device;
    const char* forced;
    const char* code;
    size_t errors;
};

TEST_F(OMBDataParserTest, LanguagesAndRegionsFallBackOntoSupportedCodes) {
    OMBDataParser& parser = MakeParser();
    // The code joins the language and the second part of the device locale. If that pair is not
    // supported, one error is logged and the language decides: de-at becomes de-de, es-mx becomes
    // es-419, and pt, which has no code of its own, becomes en-us. A forced code is returned as it
    // stands, so the en-GB device behind it logs nothing.
    const LocaleCase cases[] = {
        {"an Austrian German device", "de", "de-AT", "", "de-de", 1},
        {"a device locale without a region", "fr", "fr", "", "fr-fr", 1},
        {"a Mexican Spanish device", "es", "es-MX", "", "es-419", 1},
        {"a British English device", "en", "en-GB", "", "en-us", 1},
        {"an unknown language", "pt", "pt-BR", "", "en-us", 1},
        {"a supported pair passes unlogged", "de", "de-DE", "", "de-de", 0},
        {"the region is the second part of the device locale", "es", "es-419-x", "", "es-419", 0},
        {"a forced code wins", "en", "en-GB", "fr-fr", "fr-fr", 0},
    };
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetLanguage(c.language);
        DeviceProperties::SetLocaleFromDevice(c.device);
        parser.QAHACK_currentHackedLocale = c.forced;
        // Setting the language posts a notification that can make the parser load and log, so the
        // log is cleared after the setup and just before the call under test.
        log().Clear();
        EXPECT_EQ(parser.GetFormattedLangaugeAndLocale(), c.code);
        EXPECT_EQ(log().Count(engine::LogLevel::Error), c.errors);
    }
    EXPECT_EQ(OMBDataParser::ParseLanguageFromLocale("fr-fr"), "fr");
    EXPECT_EQ(OMBDataParser::ParseLanguageFromLocale("es-419"), "es");
    EXPECT_EQ(OMBDataParser::ParseLanguageFromLocale("en"), "en");
}

TEST_F(OMBDataParserTest, TheListFollowsTheLanguage) {
    // The files are named by language alone. Their different lengths, two phrases and three, help
    // to tell which one was loaded.
    WriteLevels("en", Lines({"Good food", "See you soon"}));
    WriteLevels("de", Lines({"Zeit ist Geld", "Ende gut alles gut", "Koffer packen"}));
    SetLanguage("en");
    log().Clear();
    OMBDataParser& parser = MakeParser();
    EXPECT_EQ(parser.currentLevelListLanguage, "en") << "a plain code at creation";
    ASSERT_EQ(parser.standardLevelList.size(), 2u);
    EXPECT_EQ(parser.standardLevelList[1].phrase, "SEE YOU SOON");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "will load OMB Level Data from: game/Ombrisa/Levels/Standard/OMBLevels_en"));
    EXPECT_EQ(parser.QAHACK_getCurrentCagetoryEconLocale(), "en");

    // The same language again: nothing is loaded.
    log().Clear();
    parser.OnLocalize(Notification(nullptr, "OnLocalize"));
    // A load writes its path to the log as an error, so a count of zero means that the file was
    // not read again.
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0u);

    // German on an Austrian device: the German file under a region code.
    DeviceProperties::SetLocaleFromDevice("de-AT");
    log().Clear();
    // The device locale has to be set before this call, because the parser handles the
    // notification during it. The unsupported de-at becomes de-de, and its language part picks the
    // file.
    SetLanguage("de");  // posts "OnLocalize"
    EXPECT_EQ(parser.currentLevelListLanguage, "de-de");
    ASSERT_EQ(parser.standardLevelList.size(), 3u);
    EXPECT_EQ(parser.standardLevelList[0].phrase, "ZEIT IST GELD");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "de-at Not A Supported Language/Locale!"));
    EXPECT_EQ(OMBDataParser::PERSISTANT_LEVEL_DATA_KEY(), "OMBGPSde-de");

    // The debug override: the forced code, its log line and its file.
    log().Clear();
    // The setter loads at once, without a notification. The code en-us picks the same file as
    // plain en, hence the two phrases.
    parser.QAHACK_setCurrentCategoryEcon("en-us");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Attempting to Parse Category Econ For: en-us"));
    EXPECT_EQ(parser.currentLevelListLanguage, "en-us");
    ASSERT_EQ(parser.standardLevelList.size(), 2u);
    EXPECT_EQ(parser.standardLevelList[0].phrase, "GOOD FOOD");

    // A language whose file is missing leaves no phrases.
    parser.QAHACK_setCurrentCategoryEcon("fr-fr");
    // The English phrases loaded just before must not stay behind when the new file cannot be
    // found.
    EXPECT_TRUE(parser.standardLevelList.empty());
}

TEST_F(OMBDataParserTest, WithoutALocalisationTheListIsEnglish) {
    WriteLevels("en", Lines({"Good food"}));
    OMBDataParser& parser = MakeParser();
    EXPECT_EQ(parser.currentLevelListLanguage, "en");
    ASSERT_EQ(parser.standardLevelList.size(), 1u);
    parser.currentLevelListLanguage.clear();
    EXPECT_EQ(parser.QAHACK_getCurrentCagetoryEconLocale(), "not set");
    log().Clear();
    const auto levels = parser.LoadStandardLevelData();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "will load OMB Level Data from: game/Ombrisa/Levels/Standard/OMBLevels_en"))
        << "an empty language reads as en-us";
    ASSERT_TRUE(levels.has_value());
    EXPECT_EQ(levels->size(), 1u);
}

TEST_F(OMBDataParserTest, ThePhraseOfTheDayFileAndEveryTextOfAFolderLoad) {
    WriteContent("game/Ombrisa/Levels/Standard/OMBLevelsQOTD.txt", "id\tlevel\tclue\tphrase\nQ1\t1\tProverb\tTime is money\n");
    // b is written before a, so the expected result shows that texts come back in order of file
    // name and not of creation. A single text is asked for without its extension.
    WriteContent("game/Ombrisa/Levels/Extra/b.txt", "second");
    WriteContent("game/Ombrisa/Levels/Extra/a.txt", "first");
    const auto daily = OMBDataParser::LoadQOTDLevelData();
    ASSERT_TRUE(daily.has_value());
    ASSERT_EQ(daily->size(), 1u);
    EXPECT_EQ(daily->front().phrase, "TIME IS MONEY");
    EXPECT_EQ(OMBDataParser::LoadAssetsFromFolder("game/Ombrisa/Levels/Extra"), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(OMBDataParser::LoadAssetFromFolder("game/Ombrisa/Levels/Extra/a"), "first");
    EXPECT_FALSE(OMBDataParser::LoadAssetFromFolder("game/Ombrisa/Levels/Extra/none").has_value());
}

struct ChoiceCase {
    const char* name;
    int phrases;
    int offset;
    int level;
    int index;
};

TEST_F(OMBDataParserTest, ThePlayerLevelAndTheOffsetChooseThePhrase) {
    std::vector<std::string> many;
    for (int i = 1; i <= 250; ++i) many.push_back("Phrase number " + std::to_string(i));
    // The index is (level - 1 + offset) modulo the number of phrases. Offset 249 at level 3 gives
    // 251 % 250 = 1, and four phrases with offset 1 at level 9 give 9 % 4 = 1.
    const ChoiceCase cases[] = {
        {"level 1 plays the first", 250, 0, 1, 0},
        {"level 2 plays the second", 250, 0, 2, 1},
        {"after the last phrase the list starts again", 250, 0, 251, 0},
        {"an offset of 3 skips three phrases", 250, 3, 1, 3},
        {"an offset past the end wraps too", 250, 249, 3, 1},
        {"a short list", 4, 1, 9, 1},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLevels("en", Lines(std::vector<std::string>(many.begin(), many.begin() + c.phrases)));
        OMBDataParser& parser = MakeParser();
        ASSERT_EQ(parser.standardLevelList.size(), static_cast<size_t>(c.phrases));
        OMBDataParser::SetInitialLevelOffset(c.offset);
        SetPlayerLevel(c.level);
        // Starts at a value that no case expects, so an index left unwritten would show.
        int index = -1;
        const OMBLevelObject* level = parser.GetLevelObject(index);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(level->id, "P" + std::to_string(c.index + 1));
        // A parser reads its file when it is created, so each case makes a new one, and the old
        // one goes before the next is made.
        engine::DestroyImmediate(&parser.gameObject());
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("omb_initial_lvl_offset"), 1) << "the offset is a plain preference";
}

TEST_F(OMBDataParserTest, AnEmptyListChoosesNothing) {
    OMBDataParser& parser = MakeParser();  // no level file at all
    EXPECT_TRUE(parser.standardLevelList.empty());
    log().Clear();
    // Starts at 5 to show that the index is set to 0 even when there is no phrase to return.
    int index = 5;
    EXPECT_EQ(parser.GetLevelObject(index), nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no phrase to play"));
    EXPECT_EQ(parser.GetSpecificLevelObject(0), nullptr);
    EXPECT_EQ(parser.GetSpecificLevelObject(-1), nullptr);
}

TEST_F(OMBDataParserTest, TheQuizOffsetIsKeptApartFromTheLevelOffset) {
    // Both are set to different values before either is read, so a shared key would show. They
    // also go through different interfaces: the quiz offset is read back from CPlayerPrefs, the
    // level offset from the engine's own preferences.
    OMBDataParser::SetQuizLevelOffest(4);
    OMBDataParser::SetInitialLevelOffset(2);
    EXPECT_EQ(OMBDataParser::QuizLevelOffest(), 4);
    EXPECT_EQ(CPlayerPrefs::GetInt("qlo"), 4);
    EXPECT_EQ(OMBDataParser::InitialLevelOffset(), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("omb_initial_lvl_offset"), 2);
}

}  // namespace
}  // namespace phrase_test
