// Themed template paths of the feature loader and the folder container.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/app/NotificationCenter.h"
#include "core/app/PrefabLoader.h"
#include "core/app/PrefabsFromFolder.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "tests/core/singletons/GameFixture.h"
#include "ui/themes/ThemesHandler.h"

namespace {

using engine::GameObject;
using engine::LogLevel;

class TestWindow : public engine::Behaviour {};

const std::string kGame = "game/TestGame/";

// The conditions that together decide on a themed path: the switch in the game config, a
// ThemesHandler in the scene, and a current theme other than None.
struct ThemeSetup {
    bool themesEnabled;
    bool handler;
    // Has no effect when handler is false, because Apply then creates no object to hold it.
    Themes theme;
};

class TemplateTest : public singletons_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Makes the type known under its name, for the calls that receive "TestWindow" as a
        // string.
        engine::TypeRegistry::Register<TestWindow>("TestWindow");
    }
    void Apply(const ThemeSetup& s) {
        configs->gameConfig->themesEnabled = s.themesEnabled;
        if (s.handler) GameObject::Create("Themes")->AddComponent<ThemesHandler>().currentThemeType = s.theme;
    }
    // Templates under the game folder, tagged with their own path.
    void RegisterGamePaths(const std::vector<std::string>& paths) {
        // The path is registered with the game folder in front but tagged without it, so the
        // expected values in the tables can be compared with the tag directly.
        for (const auto& p : paths) RegisterWith<TestWindow>(kGame + p, p);
    }
    PrefabsFromFolder& MakeContainer(const std::string& folder) {
        GameObject* holder = GameObject::Create("Holder");
        // Differs from layer 9 and layer 3 in the fitting test, so there the result shows which
        // object the layer came from.
        holder->SetLayer(5);
        auto& container = GameObject::Create("Container", holder)->AddComponent<PrefabsFromFolder>();
        // Set after AddComponent and still in time, because the automatic load waits for the first
        // step. Tests that never step load only what they ask for.
        container.instantiateAllOnAwake = false;
        container.folder = folder;
        return container;
    }
};

// ---- PrefabLoader ----

struct LoaderCase {
    const char* label;
    ThemeSetup theme;
    // Paths below the game folder, which also serve as the tags of their templates.
    std::vector<std::string> registered;
    // No value means that nothing may be found and an error must be logged.
    std::optional<std::string> expected;
    // Tells whether the backup path is attempted, not whether it leads to a template.
    bool backupTried;
};

class PrefabLoaderPaths : public TemplateTest, public ::testing::WithParamInterface<LoaderCase> {};

// A theme in force gives Prefabs/Win/Neon/Popup, otherwise the path is Prefabs/Win/Popup. When the
// themed template is absent, Win/Skeuomorphic/Popup is tried, unless Skeuomorphic is already the
// theme.
TEST_P(PrefabLoaderPaths, FindsTheThemedOrPlainTemplate) {
    const LoaderCase& c = GetParam();
    Apply(c.theme);
    RegisterGamePaths(c.registered);
    GameObject* found = PrefabLoader::LoadPrefab("Win", "Popup");
    if (c.expected) {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->tag(), *c.expected);
    } else {
        EXPECT_EQ(found, nullptr);
        EXPECT_TRUE(log().Contains(LogLevel::Error, "PrefabLoader: no template at"));
    }
    // Checked for both outcomes, so a needless attempt at the backup fails the case even when the
    // right template was found.
    EXPECT_EQ(log().Contains("trying the backup Win/Skeuomorphic/Popup"), c.backupTried);
}

// Most cases also register a template that must be passed over. In BackupHasNoPrefixFolder the
// Neon path is absent, and both the plain template and Prefabs/Win/Skeuomorphic/Popup are present,
// yet Win/Skeuomorphic/Popup is taken. PlainIsNoFallbackForATheme ends with nothing, although the
// plain template exists.
INSTANTIATE_TEST_SUITE_P(
    Themes, PrefabLoaderPaths,
    ::testing::Values(
        LoaderCase{"ThemesOff", {false, true, Themes::Neon}, {"Prefabs/Win/Popup", "Prefabs/Win/Neon/Popup"},
                   "Prefabs/Win/Popup", false},
        LoaderCase{"NoHandler", {true, false, Themes::Neon}, {"Prefabs/Win/Popup", "Prefabs/Win/Neon/Popup"},
                   "Prefabs/Win/Popup", false},
        LoaderCase{"ThemeNoneUsesThePlainPath", {true, true, Themes::None},
                   {"Prefabs/Win/Popup", "Prefabs/Win/None/Popup"}, "Prefabs/Win/Popup", false},
        LoaderCase{"Themed", {true, true, Themes::Neon}, {"Prefabs/Win/Popup", "Prefabs/Win/Neon/Popup"},
                   "Prefabs/Win/Neon/Popup", false},
        LoaderCase{"BackupHasNoPrefixFolder", {true, true, Themes::Neon},
                   {"Prefabs/Win/Popup", "Prefabs/Win/Skeuomorphic/Popup", "Win/Skeuomorphic/Popup"},
                   "Win/Skeuomorphic/Popup", true},
        LoaderCase{"NoBackupUnderSkeuomorphic", {true, true, Themes::Skeuomorphic},
                   {"Prefabs/Win/Popup", "Win/Skeuomorphic/Popup"}, std::nullopt, false},
        LoaderCase{"PlainIsNoFallbackForATheme", {true, true, Themes::Flat}, {"Prefabs/Win/Popup"}, std::nullopt,
                   true}),
    [](const auto& info) { return std::string(info.param.label); });

// The name of the type stands in for the template's name, so "Win" leads to
// Prefabs/Win/TestWindow.
TEST_F(TemplateTest, PrefabLoaderByTypeReturnsTheTemplatesComponent) {
    RegisterGamePaths({"Prefabs/Win/TestWindow"});
    TestWindow* window = PrefabLoader::LoadPrefab<TestWindow>("Win");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->gameObject().tag(), "Prefabs/Win/TestWindow");
    // The component sits on the loaded template itself, not on an instance: loading the same path
    // again gives the same object.
    EXPECT_EQ(&window->gameObject(), engine::Resources::LoadTemplate(kGame + "Prefabs/Win/TestWindow"));
}

// The result is kept class-wide in themed and themeType. In the second half the config switch and
// the handler stay as they were, so the type None alone turns themed off.
TEST_F(TemplateTest, CheckThemeCopiesTheCurrentType) {
    Apply({true, true, Themes::Vov});
    PrefabLoader::CheckTheme();
    EXPECT_TRUE(PrefabLoader::themed);
    EXPECT_EQ(PrefabLoader::themeType, Themes::Vov);
    ThemesHandler::Instance()->currentThemeType = Themes::None;
    PrefabLoader::CheckTheme();
    EXPECT_FALSE(PrefabLoader::themed);
}

// ---- PrefabsFromFolder, by type name ----

struct FolderCase {
    const char* label;
    ThemeSetup theme;
    // When empty, the path has no folder part and is just the name of the type.
    std::string folder;
    // Tried in the given order, after the main folder has yielded nothing.
    std::vector<std::string> subFolders;
    std::vector<std::string> registered;
    std::optional<std::string> expected;
};

class FolderPaths : public TemplateTest, public ::testing::WithParamInterface<FolderCase> {};

// The search stops at the first match, and the instance is then fitted: placed under the
// container, named like the template without "(Clone)", and switched off.
TEST_P(FolderPaths, InstantiatesTheFirstTemplateFound) {
    const FolderCase& c = GetParam();
    Apply(c.theme);
    RegisterGamePaths(c.registered);
    PrefabsFromFolder& container = MakeContainer(c.folder);
    container.allowedSubFolders = c.subFolders;

    TestWindow* window = container.LoadStrictlyTypeNamedPrefab<TestWindow>();
    if (!c.expected) {
        EXPECT_EQ(window, nullptr);
        // A failed search must not leave a half-made child behind.
        EXPECT_EQ(container.transform().childCount(), 0);
        EXPECT_TRUE(log().Contains(LogLevel::Error, "PrefabsFromFolder: no template at"));
        return;
    }
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->gameObject().tag(), *c.expected);
    EXPECT_EQ(window->transform().parent(), &container.transform());
    EXPECT_EQ(window->name(), "TestWindow");
    EXPECT_FALSE(window->gameObject().activeSelf());  // disableByDefault
}

// The backup lies inside the folder here, as Windows/Skeuomorphic/TestWindow. Sub folders stand
// beside the main folder, not in it: with "A" allowed the path is A/TestWindow. They follow the
// theme as well, so in SubFoldersThemedToo nothing matches below Windows, and A/Neon/TestWindow
// wins over A/TestWindow.
INSTANTIATE_TEST_SUITE_P(
    Themes, FolderPaths,
    ::testing::Values(
        FolderCase{"Plain", {false, true, Themes::Neon}, "Windows", {}, {"Windows/TestWindow", "Windows/Neon/TestWindow"},
                   "Windows/TestWindow"},
        FolderCase{"Themed", {true, true, Themes::Neon}, "Windows", {}, {"Windows/TestWindow", "Windows/Neon/TestWindow"},
                   "Windows/Neon/TestWindow"},
        FolderCase{"ThemedBackup", {true, true, Themes::Neon}, "Windows", {}, {"Windows/Skeuomorphic/TestWindow"},
                   "Windows/Skeuomorphic/TestWindow"},
        FolderCase{"NoBackupUnderSkeuomorphic", {true, true, Themes::Skeuomorphic}, "Windows", {}, {"Windows/TestWindow"},
                   std::nullopt},
        FolderCase{"ThemeNoneUsesThePlainPath", {true, true, Themes::None}, "Windows", {}, {"Windows/TestWindow"},
                   "Windows/TestWindow"},
        FolderCase{"SubFoldersInOrder", {false, false, Themes::None}, "Windows", {"A", "B"},
                   {"A/TestWindow", "B/TestWindow"}, "A/TestWindow"},
        FolderCase{"LaterSubFolder", {false, false, Themes::None}, "Windows", {"A", "B"}, {"B/TestWindow"},
                   "B/TestWindow"},
        FolderCase{"MainFolderBeforeSubFolders", {false, false, Themes::None}, "Windows", {"A"},
                   {"A/TestWindow", "Windows/TestWindow"}, "Windows/TestWindow"},
        FolderCase{"SubFoldersThemedToo", {true, true, Themes::Neon}, "Windows", {"A"},
                   {"A/TestWindow", "A/Neon/TestWindow"}, "A/Neon/TestWindow"},
        FolderCase{"NoFolder", {false, false, Themes::None}, "", {}, {"TestWindow"}, "TestWindow"},
        FolderCase{"Nothing", {false, false, Themes::None}, "Windows", {"A"}, {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

// With false, a child that already has the component is returned, whatever its name. With true, a
// new instance is made beside it, and the count goes from 1 to 2.
TEST_F(TemplateTest, ExistingChildIsReturnedWithoutANewInstance) {
    RegisterGamePaths({"Windows/TestWindow"});
    PrefabsFromFolder& container = MakeContainer("Windows");
    TestWindow& existing = GameObject::Create("Mine", &container.gameObject())->AddComponent<TestWindow>();
    EXPECT_EQ(container.LoadStrictlyTypeNamedPrefab<TestWindow>(false), &existing);
    EXPECT_EQ(container.transform().childCount(), 1);

    TestWindow* another = container.LoadStrictlyTypeNamedPrefab<TestWindow>(true);
    ASSERT_NE(another, nullptr);
    EXPECT_NE(another, &existing);
    EXPECT_EQ(container.transform().childCount(), 2);
}

TEST_F(TemplateTest, FittingCopiesTransformLayerAndName) {
    engine::Templates::Register(kGame + "Windows/TestWindow", [](GameObject& root) {
        root.AddComponent<TestWindow>();
        // Position, rotation and scale all differ from a new object's values, so a step left out
        // of the fitting would show.
        root.transform().SetLocalPosition({1, 2, 3});
        root.transform().SetLocalEulerAngles({0, 0, 30});
        root.transform().SetLocalScale({2, 2, 2});
        // Must not reach the instance, whose layer comes from the container's surroundings.
        root.SetLayer(9);
    });
    PrefabsFromFolder& container = MakeContainer("Windows");
    // Otherwise the window would be switched off, and the last check on it would fail.
    container.disableByDefault = false;
    TestWindow* window = container.LoadStrictlyTypeNamedPrefab<TestWindow>();
    ASSERT_NE(window, nullptr);
    const engine::Transform& t = window->transform();
    EXPECT_FLOAT_EQ(t.localPosition().x, 1);
    EXPECT_FLOAT_EQ(t.localPosition().y, 2);
    EXPECT_FLOAT_EQ(t.localPosition().z, 3);
    EXPECT_NEAR(t.localEulerAngles().z, 30, 1e-3);
    EXPECT_FLOAT_EQ(t.localScale().x, 2);
    EXPECT_EQ(window->gameObject().layer(), 5);  // the container's parent's layer
    EXPECT_EQ(window->name(), "TestWindow");
    EXPECT_TRUE(window->gameObject().activeSelf());

    // Without a parent the container's own layer is used.
    GameObject* lone = GameObject::Create("Lone");
    lone->SetLayer(3);
    auto& rootContainer = lone->AddComponent<PrefabsFromFolder>();
    GameObject* instance = GameObject::Create("Instance", lone);
    // Called directly with an instance made by hand, which tests the fitting alone. The instance
    // starts out as "Instance" on another layer and must end up with the template's name and layer
    // 3.
    rootContainer.OnLoadedAsset(*instance, *engine::Resources::LoadTemplate(kGame + "Windows/TestWindow"), true);
    EXPECT_EQ(instance->layer(), 3);
    EXPECT_EQ(instance->name(), "TestWindow");
}

// The component lies two levels down in a branch that is switched off, so the search by name has
// to go through all descendants, inactive ones included.
TEST_F(TemplateTest, ByNameFindsAnExistingComponentAnywhereBelow) {
    RegisterGamePaths({"Windows/TestWindow"});
    PrefabsFromFolder& container = MakeContainer("Windows");
    GameObject* branch = GameObject::Create("Branch", &container.gameObject());
    GameObject* leaf = GameObject::Create("Leaf", branch);
    TestWindow& deep = leaf->AddComponent<TestWindow>();
    branch->SetActive(false);
    EXPECT_EQ(container.FindStricklyTypeNamedPrefab("TestWindow"), &deep);
    EXPECT_EQ(container.LoadStrictlyTypeNamedPrefab("TestWindow"), &deep);
    // Counts direct children only: Branch is the one, and an instance made in spite of the match
    // would be the second.
    EXPECT_EQ(container.transform().childCount(), 1);
}

// The strict call gets the name of a type, which is also the template's name. The loose call takes
// the two apart: the template is "Other", the component wanted from it is TestWindow.
TEST_F(TemplateTest, ByNameAndLooselyInstantiateFromTheFolder) {
    RegisterGamePaths({"Windows/TestWindow", "Windows/Other"});
    PrefabsFromFolder& container = MakeContainer("Windows");
    engine::Component* byName = container.LoadStrictlyTypeNamedPrefab("TestWindow");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->gameObject().tag(), "Windows/TestWindow");

    TestWindow* loose = container.LoadLooselyNamedPrefab<TestWindow>("Other");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->name(), "Other");
    EXPECT_EQ(loose->transform().parent(), &container.transform());

    EXPECT_EQ(container.LoadLooselyNamedPrefab<TestWindow>("Absent"), nullptr);
    // The reported path leaves out the game folder.
    EXPECT_TRUE(log().Contains(LogLevel::Error, "default : PrefabsFromFolder: no template Windows/Absent"));
}

// ---- PrefabsFromFolder, whole folder ----

struct FilterCase {
    const char* label;
    PrefabsFromFolder::FilterMode mode;
    // Names in child order, so the order of loading is checked along with the choice.
    std::vector<std::string> expectedChildren;
};

class FolderFilter : public TemplateTest, public ::testing::WithParamInterface<FilterCase> {};

// Gamma has no tag, which makes it the telling case: Include rejects it because it lacks "Keep",
// and Exclude accepts it for the same reason. With None the list of tags is ignored.
TEST_P(FolderFilter, LoadsTheTemplatesTheTagFilterAccepts) {
    RegisterEmpty(kGame + "Widgets/Alpha", "Keep");
    RegisterEmpty(kGame + "Widgets/Beta", "Drop");
    RegisterEmpty(kGame + "Widgets/Gamma");
    PrefabsFromFolder& container = MakeContainer("Widgets");
    container.tagFilterMode = GetParam().mode;
    container.tagFilter = {"Keep"};
    container.LoadAll();
    std::vector<std::string> names;
    for (int i = 0; i < container.transform().childCount(); ++i)
        names.push_back(container.transform().GetChild(i)->name());
    EXPECT_EQ(names, GetParam().expectedChildren);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, FolderFilter,
    ::testing::Values(FilterCase{"Include", PrefabsFromFolder::FilterMode::Include, {"Alpha"}},
                      FilterCase{"Exclude", PrefabsFromFolder::FilterMode::Exclude, {"Beta", "Gamma"}},
                      FilterCase{"None", PrefabsFromFolder::FilterMode::None, {"Alpha", "Beta", "Gamma"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The theme sends the load to Widgets/Neon. The first step does the work and marks the container
// complete; calling Init or LoadAll afterwards must leave the single child as it is.
TEST_F(TemplateTest, StartLoadsTheThemedFolderOnceAndInitDoesNotRepeatIt) {
    Apply({true, true, Themes::Neon});
    RegisterEmpty(kGame + "Widgets/Neon/Alpha", "themed");
    RegisterEmpty(kGame + "Other/Beta");
    PrefabsFromFolder& container = MakeContainer("Widgets");
    // Switched on after the container was created, which is early enough because the load happens
    // in the step below.
    container.instantiateAllOnAwake = true;
    EXPECT_FALSE(container.IsComplete());
    Step();
    EXPECT_TRUE(container.IsComplete());
    ASSERT_EQ(container.transform().childCount(), 1);
    EXPECT_EQ(container.transform().GetChild(0)->gameObject().tag(), "themed");
    container.Init();
    container.LoadAll();  // a child of the template's name is not made twice
    EXPECT_EQ(container.transform().childCount(), 1);
}

// An object made outside the container isn't renamed: it keeps "(Clone)" and has no parent.
TEST_F(TemplateTest, LoadAllOutsideTheContainerGoesToTheSceneRoot) {
    RegisterEmpty(kGame + "Widgets/Alpha");
    PrefabsFromFolder& container = MakeContainer("Widgets");
    container.instantiateAsChild = false;
    container.LoadAll();
    EXPECT_EQ(container.transform().childCount(), 0);
    GameObject* made = GameObject::Find("Alpha(Clone)");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), nullptr);
}

// The container keeps its own copy of the theme. CheckThemeType fills it first, and after that
// each posted message refreshes it.
TEST_F(TemplateTest, ThemeChangeMessageCopiesTheType) {
    Apply({true, true, Themes::Neon});
    PrefabsFromFolder& container = MakeContainer("Widgets");
    container.CheckThemeType();
    EXPECT_TRUE(container.themed);
    ThemesHandler* handler = ThemesHandler::Instance();
    // Has to change before the message is posted, because the container copies the type that is
    // current when the message arrives.
    handler->currentThemeType = Themes::Flat;
    NotificationCenter::DefaultCenter()->PostNotification(handler, "Notification_OnThemeChanged");
    EXPECT_EQ(container.themeType, Themes::Flat);
    EXPECT_TRUE(container.themed);
    // None also clears themed, although themes are still enabled in the config.
    handler->currentThemeType = Themes::None;
    NotificationCenter::DefaultCenter()->PostNotification(handler, "Notification_OnThemeChanged");
    EXPECT_EQ(container.themeType, Themes::None);
    EXPECT_FALSE(container.themed);
}

}  // namespace
