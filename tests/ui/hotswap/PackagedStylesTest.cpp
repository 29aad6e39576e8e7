// The shipped style records of the quiz titles and the scene object built from them.
#include <filesystem>
#include <memory>
#include <string>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "engine/render/Texture.h"
#include "platform/Platform.h"
#include "tests/support/EngineFixture.h"
#include "ui/themes/HBHotSwapperManager.h"
#include "ui/themes/HVSHotSwapLookup.h"
#include "ui/themes/ZBLHotSwapLookup.h"
#include "HbTestPaths.h"

namespace {

// Runs against the shipped content instead of styles built by hand, so a failure here can come
// from the data as well as from the code.
class PackagedStylesTest : public engine::testing::EngineTest {
protected:
    // Makes the base fixture use the real content. Without it the style records read below would
    // not be the shipped ones.
    bool UseRealContent() const override { return true; }
    void SetUp() override {
        EngineTest::SetUp();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        RegisterGame();
        App::config = std::make_shared<AppConfigs>();
    }
    void TearDown() override {
        App::config.reset();
        platform::Platform::Uninstall();
        EngineTest::TearDown();
    }
    // Looks in the source tree and makes no network request. Only a regular file counts, so a
    // style that leaves the name empty fails as well, because the path then denotes the folder.
    static bool OnContentServer(const std::string& name) {
        return std::filesystem::is_regular_file(std::filesystem::path(HB_SOURCE_DIR) / "backend/content/remote_assets" / name);
    }
};

TEST_F(PackagedStylesTest, QuizTitlesShipADefaultAndASecondStyle) {
    struct Case {
        const char* title;
        // Whether the title's styles must be of the religious class. Of the four titles only
        // Halvesta expects it.
        bool religious;
    };
    for (const Case& c : {Case{"Zorbalee", false}, Case{"Wendmark", false}, Case{"Halvesta", true},
                          Case{"Brockvale", false}}) {
        SCOPED_TRACE(c.title);
        // The title must be set before the build, which uses it to decide which styles the manager
        // gets.
        App::config->appConfig->gamePathName = c.title;
        HBHotSwapperManager* manager = HBHotSwapperManager::BuildSceneContent();
        ASSERT_NE(manager, nullptr);
        // One frame lets the manager start and fill its dictionaries. The lookups by name below
        // depend on it.
        Step(1);
        ASSERT_NE(manager->defaultLookup, nullptr);
        EXPECT_EQ(manager->currentLookup, manager->defaultLookup);
        EXPECT_EQ(manager->GetDicLookup("default"), manager->defaultLookup);
        ASSERT_NE(manager->GetDicLookup("midnight"), nullptr);
        for (const char* name : {"default", "midnight"}) {
            SCOPED_TRACE(name);
            // The cast to the quiz style succeeds for the religious title too, as its class
            // derives from this one. The second cast then tells the two apart and must agree with
            // the table.
            auto style = std::dynamic_pointer_cast<ZBLHotSwapLookup>(manager->GetDicLookup(name));
            ASSERT_NE(style, nullptr);
            EXPECT_EQ(std::dynamic_pointer_cast<HVSHotSwapLookup>(style) != nullptr, c.religious);
            for (auto sprite : {style->lobbyBackground, style->gameplayBackground, style->popupBackground,
                                style->popupBanner, style->darkQuestionBG, style->categoryPopupBackground})
                ASSERT_NE(sprite, nullptr);
            // A sprite that is not null may still be a placeholder, so this checks that real art
            // was loaded.
            EXPECT_FALSE(style->lobbyBackground->placeholder);
            // The answer sprites it names are in the manager's dictionary.
            manager->SetStyle(name);
            // This comparison would also hold if both sides were null, so the next check rules
            // that out. It also notices the fallback to the default style, which would answer when
            // the style's own name is missing from the dictionary.
            EXPECT_EQ(manager->GetSpriteForCurrentStyleByType(HotSwapSpriteType::answerBGSpriteRegular),
                      manager->GetDicSprite(style->answerBGSpriteRegular));
            EXPECT_NE(manager->GetDicSprite(style->answerBGSpriteRegular), nullptr);
            EXPECT_NE(manager->GetDicSprite(style->answerBGSpritePress), nullptr);
            // The remote pictures are on the content server, authored for the crosswise read:
            // the name in the gameplay field is the picture drawn for the category popup.
            EXPECT_TRUE(OnContentServer(style->gameplayBackgroundName)) << style->gameplayBackgroundName;
            EXPECT_TRUE(OnContentServer(style->categoryPopupBackgroundName)) << style->categoryPopupBackgroundName;
            // The names look swapped but are right: the begin logic puts the picture from the
            // gameplay field into the category slot. Correcting the records without changing that
            // logic would show each picture in the wrong place.
            EXPECT_NE(style->gameplayBackgroundName.find("remote_category"), std::string::npos);
            EXPECT_NE(style->categoryPopupBackgroundName.find("remote_gameplay"), std::string::npos);
            // Only the religious class has a chapter picture, so the check is skipped for the
            // other titles.
            if (auto religious = std::dynamic_pointer_cast<HVSHotSwapLookup>(style)) {
                EXPECT_TRUE(OnContentServer(religious->chapterBackground)) << religious->chapterBackground;
            }
        }
        // The sprites a special category's style names: its green buttons at
        // the size the question screen shows them, and both question panels.
        for (const char* sprite : {"green_answer_button_regular", "green_answer_button_pressed", "darkQuestionBG",
                                   "brightQuestionBG"}) {
            SCOPED_TRACE(sprite);
            auto found = manager->GetDicSprite(sprite);
            ASSERT_NE(found, nullptr);
            EXPECT_FALSE(found->placeholder);
        }
        // The native size is what layout sees, so replacing this picture with one of other
        // proportions or scale fails here even though it loads.
        EXPECT_FLOAT_EQ(manager->GetDicSprite("green_answer_button_regular")->nativeSize().x, 900);
        EXPECT_FLOAT_EQ(manager->GetDicSprite("green_answer_button_regular")->nativeSize().y, 140);
        // Removed at once rather than at the end of the frame, so that the next title is built
        // without this manager still in the scene.
        engine::Object::DestroyImmediate(&manager->gameObject());
    }
}

// Such titles are a normal case: the build returns null, and callers have to allow for a missing
// manager. No frame is needed, as nothing was created to start.
TEST_F(PackagedStylesTest, TitlesWithoutStylesGetNoManager) {
    for (const char* title : {"Ombrisa", "Corvane"}) {
        App::config->appConfig->gamePathName = title;
        EXPECT_EQ(HBHotSwapperManager::BuildSceneContent(), nullptr) << title;
    }
}

}  // namespace
