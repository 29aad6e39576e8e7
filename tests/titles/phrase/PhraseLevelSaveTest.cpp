// A phrase level left part-way resumes after the app restarts: the same
// phrase, tokens, letters and slots from the preference file alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/persistence/CPlayerPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Unicode.h"
#include "tests/titles/phrase/PhraseFixture.h"
#include "titles/phrase/OMBGameplayState.h"

namespace phrase_test {
namespace {

using S = OMBLetterSlotState;

// Saves a half-played level, tears the fixture down, builds it again and checks that the level
// comes back from the preference folder alone. The folder in keep is what the runs share: SetUp
// makes a new one for the test, Restart reopens it, and TearDown deletes it once the store is
// closed. Restart rebuilds the fixture too, so StartRun must follow it to set the player's level
// and make a parser before SetupLevel is called.
class PhraseLevelSave : public PhraseTest {
protected:
    bool UseRealContent() const override { return true; }

    void SetUp() override {
        // mkdtemp replaces the six X's inside the buffer it is given, so the path must be a
        // mutable string, and the real folder name is read back from it.
        std::string pattern = (std::filesystem::temp_directory_path() / "hb-phrase-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        keep = pattern;
        PhraseTest::SetUp();
        OpenPreferences();
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        PhraseTest::TearDown();
        std::filesystem::remove_all(keep);
    }

    void OpenPreferences() {
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open(keep.string()));
    }
    // A new run on the same preference file; what was not flushed is lost.
    void Restart() {
        // The store is closed first and reopened last, so the fixture's teardown and new SetUp do
        // not run against this folder.
        engine::PlayerPrefs::Close();
        PhraseTest::TearDown();
        PhraseTest::SetUp();
        OpenPreferences();
    }
    // The player of the run, on `level`, with the scene's parser.
    OMBDataParser& StartRun(int level) {
        SetPlayerLevel(level);
        OMBDataParser& parser = MakeParser();
        // EXPECT rather than ASSERT, which needs a function returning void.
        EXPECT_GE(parser.standardLevelList.size(), 60u) << "the shipped English file";
        return parser;
    }

    std::filesystem::path keep;
};

TEST_F(PhraseLevelSave, ResumesTheSameLevelAfterARestart) {
    OMBDataParser& parser = StartRun(3);
    std::shared_ptr<OMBGameplayState> state;
    OMBDataParser::SetupLevel(state);
    ASSERT_TRUE(state && state->levelData);
    EXPECT_EQ(state->levelIndex, 2);
    EXPECT_EQ(state->levelData->id, parser.standardLevelList[2].id);
    EXPECT_EQ(state->tokensRemaining, 150);
    // Set-up alone leaves nothing to resume; the save is made by UpdateSavedLevel below.
    EXPECT_FALSE(OMBDataParser::CanResumeGame());

    // A few steps: two letters bought, a remove used, a guess typed.
    const std::u32string right = state->phraseSlotCorrectValue;
    ASSERT_FALSE(right.empty());
    const char32_t vowel = U'E';
    const char32_t consonant = right.find(U'T') != std::u32string::npos ? U'T' : right.front();
    state->lettersPurchased = {vowel, consonant};
    state->vowelsPurchased = 1;
    state->consonantsPurchased = 1;
    // One vowel at 15 and one consonant at 5 leave 130. The fields are set by hand because no
    // controller runs here to charge for them.
    state->tokensRemaining = 150 - 15 - 5;
    state->lettersPowerupRemoved = {U'Q', U'Z', U'X', U'J'};
    state->removesUsed = 1;
    for (size_t i = 0; i < right.size(); ++i)
        if (right[i] == vowel || right[i] == consonant) {
            state->phraseSlotState[i] = S::Confirmed;
            state->phraseSlotDisplayValue[i] = right[i];
        }
    // Finds the first blank slot for the guess. With T and E bought in a phrase starting TEA,
    // slots 0 and 1 are confirmed and the guess goes to slot 2.
    size_t typed = 0;
    while (typed < right.size() && state->phraseSlotState[typed] != S::Blank) ++typed;
    ASSERT_LT(typed, right.size()) << "a slot is still open";
    state->phraseSlotState[typed] = S::Unconfirmed;
    state->phraseSlotDisplayValue[typed] = U'K';
    OMBDataParser::UpdateSavedLevel(state.get());
    // A copy of the values in memory, so the resumed level is compared with what was played and
    // not with what the save happened to hold.
    const OMBGameplayState before = *state;

    Restart();
    StartRun(3);
    ASSERT_TRUE(OMBDataParser::CanResumeGame());
    std::shared_ptr<OMBGameplayState> resumed;
    OMBDataParser::SetupLevel(resumed);
    ASSERT_TRUE(resumed && resumed->levelData);
    EXPECT_EQ(resumed->levelData->id, before.levelData->id);
    EXPECT_EQ(resumed->levelData->phrase, before.levelData->phrase);
    EXPECT_EQ(resumed->levelIndex, 2);
    EXPECT_EQ(resumed->tokensRemaining, 130);
    EXPECT_EQ(resumed->lettersPurchased, before.lettersPurchased);
    EXPECT_EQ(resumed->vowelsPurchased, 1);
    EXPECT_EQ(resumed->consonantsPurchased, 1);
    EXPECT_EQ(resumed->lettersPowerupRemoved, before.lettersPowerupRemoved);
    EXPECT_EQ(resumed->removesUsed, 1);
    EXPECT_EQ(resumed->phraseSlotState, before.phraseSlotState);
    EXPECT_EQ(resumed->phraseSlotDisplayValue, before.phraseSlotDisplayValue);
    EXPECT_EQ(resumed->phraseSlotCorrectValue, right);
    // trackingLevel counts from 1 like the player's level, while levelIndex counts from 0, hence 3
    // here and 2 above.
    EXPECT_EQ(resumed->trackingLevel, 3);
    EXPECT_TRUE(OMBDataParser::CanResumeGame());

    // The level ends: the save goes, and the next set-up is a new level.
    OMBDataParser::UpdateSavedLevel(nullptr);
    // A null state deletes the save. The check after the next Restart shows that the deletion
    // reached the file too.
    EXPECT_FALSE(CPlayerPrefs::HasKey(OMBDataParser::PERSISTANT_LEVEL_DATA_KEY()));
    Restart();
    StartRun(4);
    EXPECT_FALSE(OMBDataParser::CanResumeGame());
    std::shared_ptr<OMBGameplayState> next;
    OMBDataParser::SetupLevel(next);
    ASSERT_TRUE(next && next->levelData);
    EXPECT_EQ(next->levelIndex, 3);
    EXPECT_EQ(next->tokensRemaining, 150);
    EXPECT_TRUE(next->lettersPurchased.empty());
    EXPECT_TRUE(next->lettersPowerupRemoved.empty());
    for (S slot : next->phraseSlotState) EXPECT_NE(slot, S::Unconfirmed);
}

}  // namespace
}  // namespace phrase_test
