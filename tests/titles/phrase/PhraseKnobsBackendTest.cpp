// Against the stand-in back-end: the phrase title's knob file, served to the
// title by its name, sets the phrase economy with the user sync.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/app/AppLoader.h"
#include "engine/json/Json.h"
#include "tests/framework/BackendFixture.h"
#include "titles/phrase/OMBEcon.h"

namespace {

using engine::Json;

// Boots the title against a test back-end and compares the economy after the first sync with the
// knob file read from disk. The title override has to be in place before the boot, so SetUp sets
// it once the base fixture is ready, and TearDown clears it before the base shuts down. Expected
// values come from the file itself, so most checks prove the mapping from key to field and not a
// particular number.
class PhraseKnobsBackendTest : public framework_test::BackendFrameworkTest {
protected:
    void SetUp() override {
        BackendFrameworkTest::SetUp();
        AppLoader::SetTitleOverride(Kavelin::GameNames::Ombrisa);
    }
    void TearDown() override {
        // The override is static, so leaving it set would make later tests boot this title too.
        AppLoader::SetTitleOverride(std::nullopt);
        BackendFrameworkTest::TearDown();
    }
};

TEST_F(PhraseKnobsBackendTest, TheTitlesKnobFileSetsItsEconomy) {
    std::ifstream in(hbtest::BackendProcess::KnobsFileOf("Ombrisa"));
    const Json file = engine::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(file.is_object());
    const Json& z = file.at("zezi_daraplay");

    // The knobs arrive with the user sync, so the economy is read only after this has succeeded.
    ASSERT_NE(BootAndAwaitFirstSync(), nullptr) << "no first sync";
    // The cast gives null if the boot made another title's economy.
    auto* econ = dynamic_cast<OMBEcon*>(App::getGameEcon());
    ASSERT_NE(econ, nullptr) << "the phrase title runs the phrase economy";
    // Compares the whole section first, so a wrong file shows up here before the single values are
    // checked.
    EXPECT_EQ(econ->GetGameplayKnobs()->at("omb_gp"), z.at("omb_gp")) << "the title's own file was served";

    EXPECT_EQ(econ->LevelEntryFee(), z["omb_gp"]["lef"].get<int>());
    EXPECT_EQ(econ->DefaultTokens(), z["omb_gp"]["itb"].get<int>());
    EXPECT_EQ(econ->consonantCost, z["omb_gp"]["c_c"].get<int>());
    EXPECT_EQ(econ->VowelCost(), z["omb_gp"]["v_c"].get<int>());
    EXPECT_EQ(econ->BaseLevelCompletionReward(), z["omb_gp"]["b_lcr"].get<int>());
    EXPECT_EQ(econ->PowerupHintCost(), z["omb_p_ups"]["hint"]["c"].get<int>());
    EXPECT_EQ(econ->PowerupHintUnlockLevel(), z["omb_p_ups"]["hint"]["ul"].get<int>());
    EXPECT_EQ(econ->PowerupRemoveCost(), z["omb_p_ups"]["r_lett"]["c"].get<int>());
    EXPECT_EQ(econ->PowerupRemoveFtuxLevel(), z["omb_p_ups"]["r_lett"]["ftux"].get<int>());
    EXPECT_EQ(econ->rewardedVideoGemReward, z["va_rew_gems"].get<int>());
    EXPECT_EQ(econ->qotdUnlockLevel, z["da_ph"]["ul"].get<int>());
    EXPECT_EQ(econ->QotdNormalReward.tokensAmount, z["da_ph"]["ph1"]["tok"].get<int>());
    EXPECT_EQ(econ->QotdBonusReward.rewardAmount, z["da_ph"]["ph2"]["rew_g"].get<int>());
    EXPECT_EQ(econ->multiplierChestUnlockLevel, z["omb_cm"]["ul"].get<int>());
    EXPECT_EQ(econ->solveReminderUnlockLevel, z["sr_ul"].get<int>());
    // The title's values are its defaults.
    EXPECT_EQ(econ->LevelEntryFee(), 500);
    // Fixed numbers catch a change in the file itself, which the comparisons above would follow
    // without failing.
    EXPECT_EQ(econ->DefaultTokens(), 150);
    EXPECT_EQ(econ->rewardedVideoGemReward, 15);
    EXPECT_EQ(econ->solveReminderUnlockLevel, -1);
}

}  // namespace
