// Category, special-category, quiz-show and event icons, and the English icon
// name that question picture paths are built from.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/PromoRecords.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/Texture.h"
#include "events/framework/DailyQuizShowManager.h"
#include "events/framework/KVEventHandler.h"
#include "tests/support/RecordingEventHandler.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "tests/trivia/quiz/TriviaQuizFixture.h"
#include "trivia/progression/ZBLIconConfig.h"
#include "trivia/progression/ZBLUtils.h"
#include "HbTestPaths.h"

namespace {

using engine::LogLevel;
using trivia_test::TriviaTest;

// The arguments are taken by value and moved on, so the brace lists written in the calls below are
// built once and not copied again.
ZBLIconConfig::ZBLIcon Icon(std::string name, std::vector<std::string> translations, std::string sprite) {
    ZBLIconConfig::ZBLIcon icon;
    icon.name = std::move(name);
    icon.translations = std::move(translations);
    icon.sprite = std::move(sprite);
    return icon;
}

// Each test makes the parser first and the utils second, then compares the name of the picture it
// gets back. The rules under test are about which list wins, so the config below holds the same
// name in more than one list on purpose.
class CategoryIconsTest : public TriviaTest {
protected:
    // Animals is both a plain and a special entry, Baseball both a plain and a quiz-show entry,
    // and Big Quiz appears twice, so the picture name tells which entry was used. Sports and
    // General serve as primaries to fall back to, while Entertainment is left out so that a
    // category below it finds nothing.
    ZBLUtils& MakeUtils() {
        auto config = std::make_shared<ZBLIconConfig>();
        config->icons = {Icon("Animals", {"Animales", "TIERE"}, "icons/animals"),
                         Icon("Sports", {}, "icons/sports"), Icon("Baseball", {}, "icons/baseball"),
                         Icon("General", {}, "icons/general")};
        config->specialCats = {Icon("Spooky Week", {}, "icons/spooky"), Icon("Animals", {}, "icons/not-this")};
        config->dailyQuizCats = {Icon("Baseball", {}, "icons/show-baseball")};
        config->eventIcons = {Icon("Big Quiz", {}, "icons/bigquiz-old"), Icon("Big Quiz", {}, "icons/bigquiz")};
        engine::GameObject* go = engine::GameObject::Create("ZBLUtils");
        // The object stays inactive until the config is assigned, so the component does not start
        // up without its lists. The first test expects hasInit right after this method returns.
        go->SetActive(false);
        ZBLUtils& utils = go->AddComponent<ZBLUtils>();
        utils.config = config;
        go->SetActive(true);
        return utils;
    }
    // A missing picture becomes ordinary text, so a null result can stand in a table of expected
    // names and is never dereferenced.
    static std::string NameOf(const ZBLUtils::Picture& p) { return p ? p->name : "<none>"; }
};

TEST_F(CategoryIconsTest, CategoryIcons) {
    MakeParser();
    ZBLUtils& utils = MakeUtils();
    EXPECT_TRUE(utils.hasInit);
    const struct {
        const char* category;
        const char* picture;
    } cases[] = {
        {"Animals", "icons/animals"},          // own entry (special entry of the same name does not replace it)
        {"Baseball", "icons/baseball"},        // own entry
        {"Basketball", "icons/sports"},        // no entry: its primary's picture
        {"World Geography", "icons/general"},  // no entry: its primary's picture
        {"Spooky Week", "icons/spooky"},       // special category
        {"Music R&B", "<none>"},               // neither own nor primary entry
    };
    // The six lookups share one utils object, so its log holds what all of them wrote by the time
    // it is checked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(NameOf(utils.GetCategoryIcon(c.category)), c.picture);
    }
    EXPECT_TRUE(Logged(LogLevel::Error, "Music R&B icon not found"));
    // The shorter text matches the message of whichever category fails, so a count of one also
    // shows that the two fallbacks to a primary were not logged as errors.
    EXPECT_EQ(LogCount(LogLevel::Error, "icon not found"), 1);
}

TEST_F(CategoryIconsTest, RebuiltListsAddIconsAndKeepTheOldOnes) {
    ZBLDataParser& parser = MakeParser();
    ZBLUtils& utils = MakeUtils();
    EXPECT_EQ(NameOf(utils.GetCategoryIcon("Music R&B")), "<none>");
    // Music R&B has no entry of its own, so this new primary entry is what can give it a picture
    // once the lists are built again.
    utils.config->icons.push_back(Icon("Entertainment", {}, "icons/entertainment"));
    utils.config->specialCats.clear();
    EXPECT_EQ(NameOf(utils.GetCategoryIcon("Music R&B")), "<none>");  // built already, not forced
    // The flag and the call that follows belong together: the next lookup sees the new entry after
    // this rebuild, although the config has been changed since before the previous lookup.
    parser.ForceUpdateSubCategories = true;
    parser.getAvailableSubCategories();
    EXPECT_EQ(NameOf(utils.GetCategoryIcon("Music R&B")), "icons/entertainment");
    EXPECT_EQ(NameOf(utils.GetCategoryIcon("Spooky Week")), "icons/spooky");  // never removed
}

TEST_F(CategoryIconsTest, TranslationsInAnyCaseGiveTheEntry) {
    // The language has to be set before the parser is made, as the parser reads the bank of the
    // current language.
    SetLanguage("es");
    MakeParser();
    ZBLUtils& utils = MakeUtils();
    // The Spanish bank lists "Animales": the entry's picture under that name.
    EXPECT_EQ(NameOf(utils.GetCategoryIcon("Animales")), "icons/animals");
    // The config stores TIERE in capitals and the lookup passes tiere, so neither side needs a
    // given case. An English name maps to itself, and a name that no entry lists, such as Béisbol
    // here, comes back unchanged.
    const struct {
        const char* category;
        const char* english;
    } cases[] = {{"Animales", "Animals"}, {"aNIMALES", "Animals"}, {"tiere", "Animals"},
                 {"Animals", "Animals"},  {"Béisbol", "Béisbol"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(utils.GetEnglishIconNameForCategory(c.category), c.english);
    }
}

TEST_F(CategoryIconsTest, QuizShowIconsWinWhileTheShowPlays) {
    MakeParser();
    ZBLUtils& utils = MakeUtils();
    EXPECT_EQ(NameOf(utils.GetCategoryIcon("Baseball")), "icons/baseball");
    DailyQuizShowManager& show = engine::GameObject::Create("show")->AddComponent<DailyQuizShowManager>();
    // No list is rebuilt between these lookups, so the playing state must be read at the time of
    // each call. Animals has no quiz-show entry and keeps its plain picture during the show.
    show.SetIsPlaying(true);
    EXPECT_EQ(NameOf(utils.GetCategoryIcon("Baseball")), "icons/show-baseball");
    EXPECT_EQ(NameOf(utils.GetCategoryIcon("Animals")), "icons/animals");
    show.SetIsPlaying(false);
    EXPECT_EQ(NameOf(utils.GetCategoryIcon("Baseball")), "icons/baseball");
}

TEST_F(CategoryIconsTest, ActivePromoIconAndEventIcons) {
    MakeParser();
    ZBLUtils& utils = MakeUtils();
    ZBLPromoCategoriesHandler& promo =
        engine::GameObject::Create("promo")->AddComponent<ZBLPromoCategoriesHandler>();
    hbtest::AddPromo(promo, "Space Facts")->iconSpriteName = "space_facts.png";
    // The key must equal iconSpriteName, since the promo's picture is found under that name. Space
    // Facts is in none of the config lists, so the expected picture can come from the promo alone.
    promo.cachedLoadedSprites["space_facts.png"] = engine::render::SpriteCache::Default().Get("icons/space");
    EXPECT_EQ(NameOf(utils.GetCategoryIcon("Space Facts")), "icons/space");

    // Event icons are found by the handler's displayName. An unknown name and a null handler both
    // give no picture.
    hbtest::RecordingEventHandler known;
    known.displayName = "Big Quiz";
    hbtest::RecordingEventHandler unknown;
    unknown.displayName = "Small Quiz";
    EXPECT_EQ(NameOf(utils.GetEventIcon(&known)), "icons/bigquiz");  // the last entry of a name wins
    EXPECT_EQ(NameOf(utils.GetEventIcon(&unknown)), "<none>");
    EXPECT_EQ(NameOf(utils.GetEventIcon(nullptr)), "<none>");
}

TEST_F(CategoryIconsTest, ShippedPictureQuestionGetsItsFlag) {
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(HB_CONTENT_DIR) / "game/Zorbalee";
    // The shipped config and pictures are copied into the test's own content folder before the
    // parser is made, so the lookup runs on real files while the shipped folder stays untouched.
    fs::create_directories(contentDir / "game/Zorbalee/config");
    fs::copy_file(shipped / "config/ZBLIconConfig.json", contentDir / "game/Zorbalee/config/ZBLIconConfig.json");
    fs::create_directories(contentDir / "game/Zorbalee/UI/GameplayImages");
    fs::copy(shipped / "UI/GameplayImages", contentDir / "game/Zorbalee/UI/GameplayImages",
             fs::copy_options::recursive);
    ZBLDataParser& parser = MakeParser();
    auto flag = parser.GetQuestionImageFromID("World Geography", "FTUXPIC-WGE-0001");
    ASSERT_NE(flag, nullptr);
    // A non-null result is not enough, because a texture can also be a placeholder.
    EXPECT_FALSE(flag->placeholder);
    EXPECT_FALSE(Logged(LogLevel::Error, "Could not find image"));

    // A translated name reaches the English picture folder through the lookup.
    ZBLUtils& utils = MakeUtils();
    // This config is the small one from MakeUtils, so the translated entry has to be added by
    // hand. The accented letter has the same case in both spellings; the case differs in plain
    // letters only.
    utils.config->icons.push_back(Icon("World Geography", {"Geografía Mundial"}, "icons/world"));
    // A second question id is used, so the flag fetched above cannot answer this request.
    auto lower = parser.GetQuestionImageFromID("geografía MUNDIAL", "FTUXPIC-WGE-0002");
    ASSERT_NE(lower, nullptr);
    EXPECT_FALSE(lower->placeholder);
}

}  // namespace
