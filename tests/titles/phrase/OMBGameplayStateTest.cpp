// The level state: its answer slots, the normalised phrase, the rewards, and
// its save: the stored form, resuming, and every way a save is refused.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/persistence/CPlayerPrefs.h"
#include "engine/json/Json.h"
#include "engine/text/Unicode.h"
#include "tests/titles/phrase/PhraseFixture.h"
#include "titles/phrase/OMBGameplayState.h"
#include "titles/phrase/ui/OMBKeyboard.h"

namespace phrase_test {
namespace {

using engine::Json;
using S = OMBLetterSlotState;

// Turns UTF-8 into code points, so that an accented letter such as É is one element and lines up
// with one slot.
std::u32string U32(const std::string& s) { return engine::Utf8ToUtf32(s); }

class OMBGameplayStateTest : public PhraseTest {
protected:
    // Written out, not taken from PERSISTANT_LEVEL_DATA_KEY(), so that a change to the key breaks
    // these tests. Players' existing saves are found by this text.
    static constexpr const char* kKey = "OMBGPSen";

    // A parser over these phrases; the player on level 1.
    OMBDataParser& ParserOver(const std::vector<std::string>& phrases) {
        // The phrases must be written before the parser is made, since the check below expects it
        // to have them already.
        WriteLevels("en", Lines(phrases));
        OMBDataParser& parser = MakeParser();
        EXPECT_EQ(parser.standardLevelList.size(), phrases.size());
        return parser;
    }
    // Hands SetupLevel a null pointer, which it fills in. With a usable save in place this resumes
    // that save, so tests that want a fresh level must call it while nothing is stored.
    static std::shared_ptr<OMBGameplayState> NewLevel() {
        std::shared_ptr<OMBGameplayState> state;
        OMBDataParser::SetupLevel(state);
        return state;
    }
    // A level of "DON'T GIVE UP" a few steps in.
    static std::shared_ptr<OMBGameplayState> Played() {
        // Needs a parser over that phrase and no usable save, because it builds on whatever
        // NewLevel returns.
        auto state = NewLevel();
        state->tokensRemaining = 120;
        // The letters and counters agree with each other: E is the one vowel, T the one consonant,
        // and the six removed letters match one use of the remove powerup at its default quantity.
        state->lettersPurchased = {U'E', U'T'};
        state->vowelsPurchased = 1;
        state->consonantsPurchased = 1;
        state->lettersPowerupRemoved = {U'Q', U'Z', U'X', U'J', U'K', U'W'};
        state->removesUsed = 1;
        state->hintsUsed = 2;
        state->retryAttempts = 1;
        state->starsEarned = 3;
        state->eventReward = 4;
        state->currentTutorialLetter = U'G';
        // Opens the slots of the bought letters. In DON'TGIVEUP that is slot 4 for T and slot 8
        // for E; the apostrophe in slot 3 was open from the start.
        for (size_t i = 0; i < state->phraseSlotCorrectValue.size(); ++i) {
            const char32_t c = state->phraseSlotCorrectValue[i];
            if (c == U'E' || c == U'T') {
                state->phraseSlotState[i] = S::Confirmed;
                state->phraseSlotDisplayValue[i] = c;
            }
        }
        // A wrong guess, B where D belongs. With it the state holds Blank, Unconfirmed and
        // Confirmed slots, so a save has to carry all three.
        state->phraseSlotState[0] = S::Unconfirmed;
        state->phraseSlotDisplayValue[0] = U'B';
        return state;
    }
    // Undoes the two layers of the save: the first parse gives a string, the second parses that
    // string into the object. If the outer layer is no string it returns a null value, which the
    // caller's is_object check catches.
    static Json StoredObject() {
        const Json stored = engine::ParseJson(CPlayerPrefs::GetString(kKey));
        EXPECT_TRUE(stored.is_string()) << "the object's text is stored as a JSON string";
        return stored.is_string() ? engine::ParseJson(stored.get<std::string>()) : Json();
    }
    // Writes a value in the form the game saves: the inner Dump makes the object's text, and the
    // outer one quotes and escapes it as a JSON string. It accepts values that are no object,
    // which the refusal cases use.
    static void Store(const Json& value) {
        CPlayerPrefs::SetString(kKey, engine::Dump(Json(engine::Dump(value))));
    }
};

// Compares the saved fields plus the phrase found again through the level list. The chest type is
// left out on purpose, because it is not part of a save.
void ExpectSameSave(const OMBGameplayState& a, const OMBGameplayState& b) {
    EXPECT_EQ(a.levelIndex, b.levelIndex);
    EXPECT_EQ(a.removesUsed, b.removesUsed);
    EXPECT_EQ(a.lettersPowerupRemoved, b.lettersPowerupRemoved);
    EXPECT_EQ(a.starsEarned, b.starsEarned);
    EXPECT_EQ(a.hintsUsed, b.hintsUsed);
    EXPECT_EQ(a.tokensRemaining, b.tokensRemaining);
    EXPECT_EQ(a.eventReward, b.eventReward);
    EXPECT_EQ(a.retryAttempts, b.retryAttempts);
    EXPECT_EQ(a.lettersPurchased, b.lettersPurchased);
    EXPECT_EQ(a.currentTutorialLetter, b.currentTutorialLetter);
    EXPECT_EQ(a.trackingLevel, b.trackingLevel);
    EXPECT_EQ(a.consonantsPurchased, b.consonantsPurchased);
    EXPECT_EQ(a.vowelsPurchased, b.vowelsPurchased);
    EXPECT_EQ(a.phraseSlotState, b.phraseSlotState);
    EXPECT_EQ(a.phraseSlotDisplayValue, b.phraseSlotDisplayValue);
    EXPECT_EQ(a.phraseSlotCorrectValue, b.phraseSlotCorrectValue);
    // Both must hold a phrase before the ids are read. A failed ASSERT leaves this helper only;
    // the calling test goes on.
    ASSERT_TRUE(a.levelData && b.levelData);
    EXPECT_EQ(a.levelData->id, b.levelData->id);
}

// Slot numbers count from 0 over the phrase without its blanks, so in "Open 24 hours" the digits
// are slots 4 and 5, not 5 and 6.
struct SlotCase {
    const char* phrase;
    size_t slots;
    std::vector<size_t> shownAtStart;
};

TEST_F(OMBGameplayStateTest, EveryCharacterButABlankIsASlot) {
    // Letters start hidden, accented ones too, while apostrophes, digits and hyphens start open.
    // "Ohne Fleiß kein Preis" has 4 + 5 + 4 + 5 = 18 slots: ß keeps a single slot and is not
    // spread into SS, which would make 19.
    const SlotCase cases[] = {
        {"Don't give up", 11, {3}},
        {"Open 24 hours", 11, {4, 5}},
        {"A well-kept secret", 16, {5}},
        {"Un café crème", 11, {}},
        {"Ohne Fleiß kein Preis", 18, {}},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.phrase);
        OMBDataParser& parser = ParserOver({c.phrase});
        auto state = NewLevel();
        // The expected slots come from the phrase as the parser holds it, which is in capitals,
        // not from the text written above.
        const std::u32string phrase = U32(parser.standardLevelList[0].phrase);
        ASSERT_EQ(state->phraseSlotState.size(), c.slots);
        ASSERT_EQ(state->phraseSlotDisplayValue.size(), c.slots);
        std::u32string withoutBlanks;
        for (char32_t ch : phrase)
            if (ch != U' ') withoutBlanks.push_back(ch);
        EXPECT_EQ(state->phraseSlotCorrectValue, withoutBlanks);
        for (size_t i = 0; i < c.slots; ++i) {
            const bool shown = std::find(c.shownAtStart.begin(), c.shownAtStart.end(), i) != c.shownAtStart.end();
            // An open slot is Confirmed and shows its character; any other is Blank and shows a
            // space.
            EXPECT_EQ(state->phraseSlotState[i], shown ? S::Confirmed : S::Blank) << i;
            EXPECT_EQ(state->phraseSlotDisplayValue[i], shown ? withoutBlanks[i] : U' ') << i;
        }
        // Each round makes its own parser, so the old one has to be gone before the next starts,
        // not at some later time.
        engine::DestroyImmediate(&parser.gameObject());
    }
}

TEST_F(OMBGameplayStateTest, ANewLevelTakesTheEconomysTokensAndChest) {
    ParserOver({"Good food", "See you soon", "Better late than never", "Time is money"});
    SetPlayerLevel(3);
    // Differs from the default of 150, so the check below proves that the tokens are read from the
    // economy when the level is set up.
    Econ().defaultTokens = 90;
    auto state = NewLevel();
    ASSERT_TRUE(state->levelData.has_value());
    EXPECT_EQ(state->levelData->phrase, "BETTER LATE THAN NEVER");
    // Levels count from 1 and positions from 0, so level 3 plays the phrase at position 2.
    EXPECT_EQ(state->levelIndex, 2);
    EXPECT_EQ(state->trackingLevel, 3);
    EXPECT_EQ(state->tokensRemaining, 90);
    // Level 3 always gets Golden, so no random draw can upset this check.
    EXPECT_EQ(state->chestType, OMBChestType::Golden);
    EXPECT_FALSE(CPlayerPrefs::HasKey(kKey)) << "setting up saves nothing";
}

TEST_F(OMBGameplayStateTest, WithoutPhrasesSetUpGivesAnEmptyLevel) {
    MakeParser();
    // Making a parser without phrases may log too. Clearing here ensures that the error found
    // below comes from setting up the level.
    log().Clear();
    auto state = NewLevel();
    // The caller still gets a state object, but one without levelData, so that has to be checked
    // before use.
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->levelData.has_value());
    EXPECT_TRUE(state->phraseSlotState.empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no phrase to play"));
}

TEST_F(OMBGameplayStateTest, TheSaveIsAStringHoldingTheKeysInOrder) {
    ParserOver({"Don't give up"});
    auto state = Played();
    OMBDataParser::UpdateSavedLevel(state.get());
    const Json object = StoredObject();
    ASSERT_TRUE(object.is_object());
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    // The list is not alphabetical, so this also fails if the JSON type sorts its keys instead of
    // keeping the order in which they were written.
    EXPECT_EQ(keys, (std::vector<std::string>{"lvlI", "rmvUs", "lettPwpRmvd", "stEarn", "hntUsd", "tknRem", "evntRwd",
                                              "rtyAtt", "tknTrns", "gmTrns", "lttPrch", "tutChar", "lvl", "cnsPurch",
                                              "vwlPurch", "phrsSS", "phrsSDV", "phrSCV"}));
    EXPECT_EQ(object["tknRem"], 120);
    EXPECT_EQ(object["lttPrch"], Json::parse(R"(["E", "T"])"));
    EXPECT_EQ(object["tutChar"], "G");
    EXPECT_EQ(object["phrsSS"].size(), 11u);
    // 2 is the stored number of Unconfirmed, the state Played gives slot 0. Renumbering the enum
    // would change the meaning of existing saves.
    EXPECT_EQ(object["phrsSS"][0], 2);
    // The shown characters are stored as a list with one string for each slot, while the right
    // phrase is a single string.
    EXPECT_EQ(object["phrsSDV"][3], "'");
    EXPECT_EQ(object["phrSCV"], "DON'TGIVEUP");
    EXPECT_EQ(object["tknTrns"], Json::array());
    // Serialize gives the bare object text; the string layer around it is added when the level is
    // saved.
    EXPECT_EQ(engine::Dump(object), state->Serialize()) << "Serialize gives the object's text";
}

TEST_F(OMBGameplayStateTest, ASavedLevelResumesAsItWas) {
    ParserOver({"Don't give up", "Time is money"});
    auto played = Played();
    // The saved state has Silver and the receiving one Golden, so the check below can tell which
    // of the two survives.
    played->chestType = OMBChestType::Silver;
    OMBDataParser::UpdateSavedLevel(played.get());
    ASSERT_TRUE(OMBDataParser::CanResumeGame());

    auto resumed = std::make_shared<OMBGameplayState>();
    resumed->chestType = OMBChestType::Golden;  // as the level-loaded listener left it
    // SetupLevel may replace the shared pointer it is given, so the address is kept to see whether
    // it did.
    OMBGameplayState* given = resumed.get();
    OMBDataParser::SetupLevel(resumed);
    EXPECT_EQ(resumed.get(), given) << "a resumed level keeps the state it was given";
    ExpectSameSave(*resumed, *played);
    EXPECT_EQ(resumed->chestType, OMBChestType::Golden) << "the chest is not saved";
    // Resuming leaves the save in place, so the level can be resumed again.
    EXPECT_TRUE(CPlayerPrefs::HasKey(kKey));

    // The stored value may hold the object itself.
    CPlayerPrefs::SetString(kKey, played->Serialize());
    auto bare = NewLevel();
    ExpectSameSave(*bare, *played);
    EXPECT_TRUE(OMBDataParser::CanResumeGame());
}

TEST_F(OMBGameplayStateTest, RemovedLettersComeBackOnResume) {
    ParserOver({"Don't give up"});
    auto state = NewLevel();
    state->lettersPowerupRemoved = {U'Q', U'Z', U'X'};
    state->removesUsed = 1;
    OMBDataParser::UpdateSavedLevel(state.get());
    // A save exists now, so this call resumes it and does not start a fresh level.
    auto resumed = NewLevel();
    EXPECT_EQ(resumed->lettersPowerupRemoved, (std::vector<char32_t>{U'Q', U'Z', U'X'}));
    EXPECT_EQ(resumed->removesUsed, 1);
}

// A way to damage a good save. The two outcomes differ because CanResumeGame looks at the form of
// the save alone, while SetupLevel also compares it with the level list.
struct RefusedCase {
    const char* name;
    std::function<void(Json&)> spoil;  // applied to a good save's object
    bool resumable;                    // what CanResumeGame says of it
    const char* logged;                // an error line, or null for none
};

TEST_F(OMBGameplayStateTest, ASaveThatCannotResumeStartsANewLevelAndIsDeleted) {
    // Faults visible in the save itself make it not resumable. A position of 40 or -1, another
    // phrase, or 10 shown characters for 11 slots only come to light against the level list, so
    // CanResumeGame still says yes.
    const RefusedCase cases[] = {
        {"a missing key", [](Json& o) { o.erase("hntUsd"); }, false, nullptr},
        {"the last key missing", [](Json& o) { o.erase("phrSCV"); }, false, nullptr},
        {"a tutorial letter of two characters", [](Json& o) { o["tutChar"] = "GE"; }, false, nullptr},
        {"an empty tutorial letter", [](Json& o) { o["tutChar"] = ""; }, false, nullptr},
        {"a number that is no integer", [](Json& o) { o["tknRem"] = "lots"; }, false, nullptr},
        {"a fraction", [](Json& o) { o["lvl"] = 2.5; }, false, nullptr},
        {"a slot state the board does not know", [](Json& o) { o["phrsSS"][1] = 7; }, false, nullptr},
        {"a letter of two characters", [](Json& o) { o["lttPrch"][0] = "EE"; }, false, nullptr},
        {"another phrase at the saved position", [](Json& o) { o["phrSCV"] = "TIMEISMONEY"; }, true,
         "Mismach Loading Saved Level: TIMEISMONEY didn't match level data: DON'TGIVEUP"},
        {"a position outside the list", [](Json& o) { o["lvlI"] = 40; }, true, nullptr},
        {"a negative position", [](Json& o) { o["lvlI"] = -1; }, true, nullptr},
        {"slot lists shorter than the phrase", [](Json& o) { o["phrsSDV"].erase(0); }, true, nullptr},
        {"no object at all", [](Json& o) { o = Json::array({1, 2}); }, false, "null loaded data"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        OMBDataParser& parser = ParserOver({"Don't give up", "Time is money"});
        SetPlayerLevel(1);
        // Played on level 1, so the save holds DON'T GIVE UP at position 0. The round before has
        // deleted its save, so this starts from a fresh level.
        Json object = Json::parse(Played()->Serialize());
        // The player moves on, so a fresh level would be TIME IS MONEY. That makes a refused save
        // distinguishable from a resumed one by its phrase.
        SetPlayerLevel(2);
        c.spoil(object);
        Store(object);
        log().Clear();
        EXPECT_EQ(OMBDataParser::CanResumeGame(), c.resumable);
        EXPECT_TRUE(CPlayerPrefs::HasKey(kKey)) << "asking deletes nothing";

        // Cleared again so that the log checks below count what SetupLevel writes, without lines
        // from CanResumeGame.
        log().Clear();
        auto state = std::make_shared<OMBGameplayState>();
        // A mark on the given state: if SetupLevel reused it, the 9 would still be there.
        state->hintsUsed = 9;
        OMBGameplayState* given = state.get();
        OMBDataParser::SetupLevel(state);
        EXPECT_NE(state.get(), given) << "a fresh state replaces the one given";
        EXPECT_EQ(state->hintsUsed, 0);
        ASSERT_TRUE(state->levelData.has_value());
        EXPECT_EQ(state->levelData->phrase, "TIME IS MONEY") << "the player's next phrase";
        // The economy's default, not the 120 of the damaged save, so nothing of that save leaks
        // into the new level.
        EXPECT_EQ(state->tokensRemaining, 150);
        // The bad save is deleted at once, so the next start does not meet it again.
        EXPECT_FALSE(CPlayerPrefs::HasKey(kKey));
        EXPECT_FALSE(OMBDataParser::CanResumeGame());
        if (c.logged)
            EXPECT_TRUE(log().Contains(engine::LogLevel::Error, c.logged)) << log().Entries().size();
        else
            EXPECT_EQ(log().Count(engine::LogLevel::Error), 0u) << "refused silently";
        engine::DestroyImmediate(&parser.gameObject());
    }
}

TEST_F(OMBGameplayStateTest, NothingSavedMeansNothingToResume) {
    ParserOver({"Don't give up"});
    EXPECT_FALSE(OMBDataParser::CanResumeGame());
    // An empty value counts as no save, although the key exists.
    CPlayerPrefs::SetString(kKey, "");
    EXPECT_FALSE(OMBDataParser::CanResumeGame());
    auto state = NewLevel();
    EXPECT_EQ(state->levelData->phrase, "DON'T GIVE UP");
    EXPECT_TRUE(CPlayerPrefs::HasKey(kKey)) << "an empty value is left alone";

    OMBDataParser::UpdateSavedLevel(state.get());
    EXPECT_TRUE(OMBDataParser::CanResumeGame());
    // Passing null is how a save is removed.
    OMBDataParser::UpdateSavedLevel(nullptr);
    EXPECT_FALSE(CPlayerPrefs::HasKey(kKey));
    EXPECT_FALSE(OMBDataParser::CanResumeGame());
}

TEST_F(OMBGameplayStateTest, TheKeyFollowsTheListLanguage) {
    // No parser exists yet, so the key falls back to English.
    EXPECT_EQ(OMBDataParser::PERSISTANT_LEVEL_DATA_KEY(), "OMBGPSen") << "without a parser";
    OMBDataParser& parser = ParserOver({"Don't give up"});
    EXPECT_EQ(OMBDataParser::PERSISTANT_LEVEL_DATA_KEY(), "OMBGPSen");
    auto state = NewLevel();
    OMBDataParser::UpdateSavedLevel(state.get());
    // A language change in the run saves under the region code; the plain
    // code of the next start does not find that save.
    parser.currentLevelListLanguage = "fr-fr";
    OMBDataParser::UpdateSavedLevel(state.get());
    EXPECT_TRUE(CPlayerPrefs::HasKey("OMBGPSfr-fr"));
    // The key is now "OMBGPSfr", under which nothing was stored. The saves of the other two
    // language codes stay where they are.
    parser.currentLevelListLanguage = "fr";
    EXPECT_FALSE(OMBDataParser::CanResumeGame());
    EXPECT_TRUE(CPlayerPrefs::HasKey("OMBGPSen"));
}

struct RewardCase {
    int eventReward;
    int starsEarned;
    int tokensRemaining;
    int multiplier;
    int stars;
    int coins;
};

TEST_F(OMBGameplayStateTest, RewardsMultiplyStarsAndTokens) {
    // Stars are starsEarned times the multiplier plus the event reward, which is not multiplied:
    // 42 * 3 + 10 = 136. Coins are the remaining tokens times the multiplier: 150 * 10 = 1500.
    const RewardCase cases[] = {
        {0, 42, 42, 3, 126, 126},
        {10, 42, 42, 3, 136, 126},
        {5, 20, 0, 1, 25, 0},
        {0, 0, 150, 10, 0, 1500},
    };
    for (const RewardCase& c : cases) {
        OMBGameplayState state;
        state.eventReward = c.eventReward;
        state.starsEarned = c.starsEarned;
        state.tokensRemaining = c.tokensRemaining;
        state.rewardMultiplier = c.multiplier;
        EXPECT_EQ(state.GetTotalStarReward(), c.stars);
        EXPECT_EQ(state.GetTotalCoinReward(), c.coins);
    }
}

struct NormalCase {
    const char* right;
    const char* normalized;
};

TEST_F(OMBGameplayStateTest, TheNormalisedPhraseDropsMarksAndSharpS) {
    // Each character gives exactly one character, so the result still lines up with the slots:
    // FLEIß becomes FLEIS with a single S. Apostrophes and digits pass through unchanged.
    const NormalCase cases[] = {
        {"CAFÉ", "CAFE"}, {"CRÈMEBRÛLÉE", "CREMEBRULEE"}, {"FLEIß", "FLEIS"}, {"MONTAÑAS", "MONTANAS"},
        {"ÜBUNG", "UBUNG"}, {"DON'T", "DON'T"}, {"OPEN24", "OPEN24"},
    };
    for (const NormalCase& c : cases) {
        SCOPED_TRACE(c.right);
        OMBGameplayState state;
        state.phraseSlotCorrectValue = U32(c.right);
        EXPECT_EQ(state.phraseSlotCorrectValueNormalized(), U32(c.normalized));
    }
    // Decomposed text stays decomposed-free and is not composed again.
    EXPECT_EQ(OMBGameplayState::RemoveDiacritics(U"E\u0301"), U"E");
    EXPECT_EQ(OMBGameplayState::ReplaceSpecialCharacters(U"STRAßE"), U"STRASE");

    // A state whose phrase is replaced does not keep the old form.
    OMBGameplayState state;
    state.phraseSlotCorrectValue = U"CAFÉ";
    // This first read matters: a form remembered here would turn up again after the phrase
    // changes.
    EXPECT_EQ(state.phraseSlotCorrectValueNormalized(), U"CAFE");
    state.phraseSlotCorrectValue = U"THÉ";
    EXPECT_EQ(state.phraseSlotCorrectValueNormalized(), U"THE");
}

struct SolveCase {
    const char* right;
    const char* shown;
    bool solved;
};

TEST_F(OMBGameplayStateTest, AShownPhraseSolvesWithPlainOrAccentedLetters) {
    // The shown text must equal the phrase either as written or in its normalised form. A slot
    // still blank, as in "CAF ", is no solution, nor is a shorter text. "DONTGIVEUPX" has the
    // right length of 11 but lacks the apostrophe.
    const SolveCase cases[] = {
        {"CAFÉ", "CAFÉ", true},          {"CAFÉ", "CAFE", true},   {"CAFÉ", "CAFX", false},
        {"CAFÉ", "CAF ", false},         {"FLEIß", "FLEIS", true}, {"FLEIß", "FLEIß", true},
        {"DON'TGIVEUP", "DON'TGIVEUP", true}, {"DON'TGIVEUP", "DONTGIVEUPX", false}, {"ABC", "AB", false},
    };
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(std::string(c.right) + " shown as " + c.shown);
        OMBGameplayState state;
        state.phraseSlotCorrectValue = U32(c.right);
        const std::u32string shown = U32(c.shown);
        state.phraseSlotDisplayValue.assign(shown.begin(), shown.end());
        EXPECT_EQ(state.GetCurrentDisplayString(), shown);
        EXPECT_EQ(state.IsCurrentDisplayCorrectAnswer(), c.solved);
    }
}

TEST_F(OMBGameplayStateTest, TheKeyboardLayoutAndCharacterTests) {
    EXPECT_EQ(OMBKeyboard::KEY_QUIT, 7u);
    EXPECT_EQ(OMBKeyboard::KEY_BACKSPACE, 8u);
    const auto& rows = OMBKeyboard::LettersPerRow();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(std::u32string(rows[0].begin(), rows[0].end()), U"QWERTYUIOP");
    EXPECT_EQ(std::u32string(rows[1].begin(), rows[1].end()), U"ASDFGHJKL");
    // The two key codes sit at the ends of the last row: \a is 7, KEY_QUIT, and \b is 8,
    // KEY_BACKSPACE.
    EXPECT_EQ(std::u32string(rows[2].begin(), rows[2].end()), U"\aZXCVBNM\b");
    std::u32string letters;
    for (const auto& row : rows)
        for (char32_t c : row)
            if (OMBKeyboard::IsLetter(c)) letters.push_back(c);
    // The rows hold 10 + 9 + 9 = 28 entries, and 26 remain without the two key codes.
    EXPECT_EQ(letters.size(), 26u) << "every letter once; the two key codes are no letters";

    struct CharCase {
        char32_t c;
        bool letter;
        bool vowel;
    };
    // Letters go beyond the plain alphabet, as É, ß and Ж show, but vowels are just A, E, I, O and
    // U in either case. É is therefore a letter and no vowel, and so is Y.
    for (const CharCase& c : {CharCase{U'A', true, true}, CharCase{U'u', true, true}, CharCase{U'B', true, false},
                              CharCase{U'É', true, false}, CharCase{U'ß', true, false}, CharCase{U'Ж', true, false},
                              CharCase{U'\'', false, false}, CharCase{U'-', false, false}, CharCase{U'7', false, false},
                              CharCase{U' ', false, false}, CharCase{U'Y', true, false}}) {
        // The trace prints the code point as a number, so a failure for 'A' reads 65.
        SCOPED_TRACE(static_cast<unsigned>(c.c));
        EXPECT_EQ(OMBKeyboard::IsLetter(c.c), c.letter);
        EXPECT_EQ(OMBKeyboard::IsVowel(c.c), c.vowel);
    }
}

}  // namespace
}  // namespace phrase_test
