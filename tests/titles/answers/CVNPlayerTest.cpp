// The title's player record: its three counters, where they are kept, and
// the success share the title reports.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "tests/titles/answers/AnswersFixture.h"
#include "titles/phrase/OMBPlayer.h"

namespace answers_test {
namespace {

// Moves the three counters between the player record and the plain integer preferences and checks
// both directions. Loading is tested with literal key strings and saving with the class constants,
// so together they pin the stored names as well as the round trip. The tests that go through
// App::player put the record there first, because Instance() looks it up there.
class CVNPlayerTest : public AnswersTest {};

// The counters are set to nonzero values first, so the zeros must come from CreateNewPlayer and
// not from the field defaults.
TEST_F(CVNPlayerTest, ANewRecordStartsItsCountersAtZero) {
    CVNPlayer player;
    player.standardLevelsPlayed = 9;
    player.tutorialCompleted = 1;
    player.CreateNewPlayer("p-1");
    EXPECT_EQ(player.id, "p-1");
    EXPECT_EQ(player.standardLevelsPlayed, 0);
    EXPECT_EQ(player.standardLevelsCompleteSuccess, 0);
    EXPECT_EQ(player.tutorialCompleted, 0);
    EXPECT_EQ(player.stars(), MetaGameBehavior::Current().PlayerInitialGoldenCurrency());
}

TEST_F(CVNPlayerTest, CountersComeBackFromThePlainPreferences) {
    // What an earlier install left in the store.
    engine::PlayerPrefs::SetInt("omb_stn_lvl_played", 12);
    engine::PlayerPrefs::SetInt("omb_stn_lvl_success", 7);
    CVNPlayer player;
    // No tutorial key is stored here, so loading must leave the 1 alone instead of writing a
    // default over it.
    player.tutorialCompleted = 1;
    player.LoadFromLocal();
    EXPECT_EQ(player.standardLevelsPlayed, 12);
    EXPECT_EQ(player.standardLevelsCompleteSuccess, 7);
    EXPECT_EQ(player.tutorialCompleted, 1) << "a counter not stored keeps its value";
}

TEST_F(CVNPlayerTest, SavesWriteTheCountersUnderTheSharedKeys) {
    auto player = std::make_shared<CVNPlayer>();
    App::player = player;
    player->BuildReflectedLists();
    // One win and one loss: both raise the played count to 2, only the win raises the success
    // count to 1.
    player->TrackLevelCompleteSuccessRate(true);
    player->TrackLevelCompleteSuccessRate(false);
    player->tutorialCompleted = 1;
    player->SoftSave();
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CVNPlayer::kLevelsPlayedKey, -1), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CVNPlayer::kLevelsWonKey, -1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CVNPlayer::kTutorialKey, -1), 1);

    // Set directly, without the tracking call, to show that Save writes the field as it stands.
    player->standardLevelsPlayed = 5;
    player->Save();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CVNPlayer::kLevelsPlayedKey, -1), 5);

    // The phrase title's record reads the same keys.
    CVNPlayer reread;
    reread.LoadFromLocal();
    EXPECT_EQ(reread.standardLevelsPlayed, 5);
    EXPECT_EQ(reread.standardLevelsCompleteSuccess, 1);
    EXPECT_EQ(CVNPlayer::Instance(), player.get());
    // With a record of another type in App::player, Instance() gives null instead of a wrongly
    // cast pointer.
    App::player = std::make_shared<OMBPlayer>();
    EXPECT_EQ(CVNPlayer::Instance(), nullptr);
}

struct ShareCase {
    int won;
    int played;
    const char* text;
};

TEST_F(CVNPlayerTest, TheSuccessShareHasAtMostTwoDecimals) {
    // Two thirds round up to 66.67 and one third rounds down to 33.33, while whole shares such as
    // 3 of 4 print without decimals.
    const ShareCase cases[] = {{3, 4, "75"}, {2, 3, "66.67"}, {1, 3, "33.33"}, {5, 5, "100"}, {0, 4, "0"}};
    for (const ShareCase& c : cases) {
        CVNPlayer player;
        player.standardLevelsCompleteSuccess = c.won;
        player.standardLevelsPlayed = c.played;
        EXPECT_EQ(player.SuccessPercentageStandardModeString(), c.text) << c.won << " of " << c.played;
    }
    // With nothing played the share is 0 divided by 0, so the number is NaN and not 0.
    CVNPlayer none;
    EXPECT_TRUE(std::isnan(none.SuccessPercentageStandardMode()));
}

}  // namespace
}  // namespace answers_test
