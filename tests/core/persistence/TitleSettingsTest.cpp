// The preference cipher's salt comes from the running title's record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/app/ApplicationConfig.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/app/AppFixture.h"

namespace {

// Reads the real configuration of each listed title to check that its salt is non-zero and unlike
// the others, then starts the game and checks that the running title's salt has reached
// CPlayerPrefs.
class TitleStartTest : public app_test::RealContentTest {};

TEST_F(TitleStartTest, EveryTitleRecordCarriesItsOwnSalt) {
    std::vector<int> seen;
    for (const char* title : {"Zorbalee", "Wendmark", "Brockvale", "Halvesta", "Ombrisa", "Corvane"}) {
        SCOPED_TRACE(title);
        auto text = engine::Resources::LoadText(std::string("game/") + title + "/config/ApplicationConfig");
        ASSERT_TRUE(text);
        ApplicationConfig config;
        config.Read(engine::ParseJson(*text));
        EXPECT_NE(config.prefsSalt, 0);
        // Counted before the title's own salt is added to the list; after that it would find
        // itself.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), config.prefsSalt), 0);
        seen.push_back(config.prefsSalt);
    }
}

TEST_F(TitleStartTest, TheStartGivesTheTitlesSaltToThePreferenceLayer) {
    // Overwrites any salt left by an earlier test. The configured salts are not 0, so the final
    // match can only come from the start itself.
    CPlayerPrefs::setSalt(0);
    engine::SceneManager::LoadScene("Bootstrap");
    Step(3);
    ASSERT_TRUE(App::HasAppStarted());
    auto text = engine::Resources::LoadText("game/Zorbalee/config/ApplicationConfig");
    ASSERT_TRUE(text);
    ApplicationConfig config;
    config.Read(engine::ParseJson(*text));
    EXPECT_EQ(CPlayerPrefs::getSalt(), config.prefsSalt);
}

}  // namespace
