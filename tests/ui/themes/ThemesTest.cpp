// The theme choice, swap and currency templates of the theme handler.
#include <memory>
#include <string>
#include <vector>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/NotificationCenter.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineFixture.h"
#include "ui/themes/KVResources.h"
#include "ui/themes/ThemesHandler.h"
#include "ui/themes/UIThemes.h"
#include "HbTestPaths.h"

namespace {

using engine::LogLevel;

// Counts the theme change messages it hears.
class ThemeListener : public engine::Behaviour {
public:
    int heard = 0;
    // A Ref, so it does not dangle if the sending handler is destroyed before the listener.
    engine::Ref<engine::Component> lastSender;
    void Notification_OnThemeChanged(const Notification& n) {
        ++heard;
        lastSender = n.sender;
    }
};

// Shared set-up for the theme handler. SetUp publishes a configuration and registers scenes that
// note their own loading; a test then calls UseList to choose the themes and Start to run the
// handler. That order matters, because the handler picks its theme once, when it initializes.
class ThemesTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A theme choice stored by another test would otherwise decide the first theme here.
        engine::PlayerPrefs::DeleteAll();
        RegisterGame();
        NotificationCenter::RegisterHandler<ThemeListener>(ThemesHandler::kThemeChangedMessage,
                                                           &ThemeListener::Notification_OnThemeChanged);
        configs = std::make_shared<AppConfigs>();
        configs->appConfig->gamePathName = "TestGame";
        configs->gameConfig->themesEnabled = true;
        // App and the fixture share this object, so a test can change a flag through configs at
        // any time and App sees it.
        App::config = configs;
        // The plain scene and one variant for each of the two themes the tests swap between. The
        // name is captured by value, because the loop's string is gone by the time a scene loads.
        for (const std::string& name : {std::string("ThemeScene"), std::string("ThemeScene_Neon"),
                                        std::string("ThemeScene_Flat")})
            engine::SceneManager::RegisterScene(name, [this, name](engine::Scene&) {
                loads.push_back(name);
                engine::GameObject::Create("Content");
            });
    }
    void TearDown() override {
        // App's handler and configuration are let go before the engine is torn down, so App does
        // not keep pointing at them afterwards.
        App::themesHandler.reset();
        App::config.reset();
        EngineTest::TearDown();
    }

    // The order counts: without a usable stored choice, the first type listed becomes the current
    // theme.
    void UseList(std::vector<Themes> types) {
        configs->Themes = std::make_shared<UIThemes>();
        for (Themes type : types) {
            auto theme = std::make_shared<UITheme>();
            theme->themeType = type;
            configs->Themes->themes.push_back(theme);
        }
    }
    // The handler on a kept object, started; a listener in the scene.
    ThemesHandler& Start() {
        engine::GameObject* go = engine::GameObject::Create("Themes");
        // The handler has to outlive the scene load below and the reloads made by SwapTheme.
        engine::DontDestroyOnLoad(go);
        handler = &go->AddComponent<ThemesHandler>();
        App::themesHandler = handler;
        engine::SceneManager::LoadScene("ThemeScene");
        Step(2);
        // Added after the load, since the listener lives in the scene and would not survive its
        // being replaced.
        AddListener();
        return *handler;
    }
    // Makes a new listener whose count starts at 0 and points the fixture at it. Needed again
    // after each swap, because the reload takes the old one with its scene.
    void AddListener() {
        listener = &engine::GameObject::Create("Listener")->AddComponent<ThemeListener>();
        NotificationCenter::DefaultCenter()->AddObserver(listener, ThemesHandler::kThemeChangedMessage);
    }
    std::string ActiveScene() const {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s ? s->name() : std::string();
    }

    std::shared_ptr<AppConfigs> configs;
    ThemesHandler* handler = nullptr;
    ThemeListener* listener = nullptr;
    // Scene names in the order they were loaded, including the first one loaded by Start.
    std::vector<std::string> loads;
};

TEST_F(ThemesTest, InitialChoiceFromThePreferenceOrTheFirstTheme) {
    struct Case {
        const char* name;
        bool list;
        const char* stored;  // null: never written
        Themes expected;
    };
    // A stored choice counts only if it names a theme in the list: Flat is taken, while Glossy is
    // no theme and Vov is not listed, so both fall back to Neon. Without a list the stored text is
    // not used at all.
    const Case cases[] = {
        {"first run takes the first theme", true, nullptr, Themes::Neon},
        {"stored listed theme", true, "Flat", Themes::Flat},
        {"stored text that is no theme name", true, "Glossy", Themes::Neon},
        {"stored theme that is not listed", true, "Vov", Themes::Neon},
        {"stored None, not listed", true, "None", Themes::Neon},
        {"no list: a theme made in code", false, nullptr, Themes::None},
        {"no list ignores the preference", false, "Flat", Themes::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts without a stored choice, so the null row really stands for a first run.
        engine::PlayerPrefs::DeleteAll();
        if (c.list)
            UseList({Themes::Neon, Themes::Flat});
        else
            configs->Themes.reset();
        if (c.stored) engine::PlayerPrefs::SetString(ThemesHandler::kChosenThemeKey, c.stored);
        // Used without a game object or a scene, so Initialize is called by hand and nothing else
        // is at work.
        ThemesHandler handlerOnly;
        handlerOnly.Initialize();
        ASSERT_NE(handlerOnly.theme, nullptr);
        EXPECT_EQ(handlerOnly.theme->themeType, c.expected);
        EXPECT_EQ(handlerOnly.CurrentThemeType(), c.expected);
        // Theme None gives an empty name, not the word None.
        EXPECT_EQ(handlerOnly.CurrentThemeName(), c.expected == Themes::None ? "" : std::string(ThemeName(c.expected)));
        // The choice is never written at start, and a bad stored value stays as it was.
        EXPECT_EQ(engine::PlayerPrefs::HasKey(ThemesHandler::kChosenThemeKey), c.stored != nullptr);
        if (c.stored) {
            EXPECT_EQ(engine::PlayerPrefs::GetString(ThemesHandler::kChosenThemeKey), c.stored);
        }
        // Picked once.
        engine::PlayerPrefs::SetString(ThemesHandler::kChosenThemeKey, "Flat");
        // A different choice is stored before the second call. A handler that chose again would
        // move from Neon to Flat in the rows that have a list.
        handlerOnly.Initialize();
        EXPECT_EQ(handlerOnly.CurrentThemeType(), c.expected);
    }
}

TEST_F(ThemesTest, HandlerStartsWithTheFirstThemeAndAppHonoursThemesEnabled) {
    UseList({Themes::Skeuomorphic, Themes::Neon});
    ThemesHandler& h = Start();
    EXPECT_TRUE(h.initialized);
    // The handler uses the very object in the list, not a copy, so what it caches is kept there.
    EXPECT_EQ(h.CurrentTheme(), configs->Themes->themes[0].get());
    EXPECT_EQ(h.CurrentThemeName(), "Skeuomorphic");
    EXPECT_EQ(App::ThemesHandler(), &h);
    // Turning themes off hides the handler from App::ThemesHandler only; Instance still returns
    // it, and it keeps running.
    configs->gameConfig->themesEnabled = false;
    EXPECT_EQ(App::ThemesHandler(), nullptr);
    EXPECT_EQ(ThemesHandler::Instance(), &h);
}

TEST_F(ThemesTest, SwapStoresReloadsWithTheNewSuffixAndPosts) {
    struct Case {
        Themes to;
        const char* scene;
    };
    UseList({Themes::Neon, Themes::Flat});
    ThemesHandler& h = Start();
    ASSERT_EQ(h.CurrentThemeType(), Themes::Neon);
    // The second swap is to the theme already current: it still stores, reloads and posts.
    const Case cases[] = {{Themes::Flat, "ThemeScene_Flat"}, {Themes::Flat, "ThemeScene_Flat"},
                          {Themes::Neon, "ThemeScene_Neon"}};
    int posted = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(ThemeName(c.to));
        // Forgets the load made by Start or by the previous swap, so exactly one name is expected
        // below.
        loads.clear();
        // The previous row's reload replaced the scene the old listener was in.
        AddListener();
        h.SwapTheme(c.to);
        EXPECT_EQ(h.CurrentThemeType(), c.to);
        EXPECT_EQ(h.CurrentTheme(), configs->Themes->Find(c.to).get());
        EXPECT_EQ(engine::PlayerPrefs::GetString(ThemesHandler::kChosenThemeKey), ThemeName(c.to));
        // Read straight after the swap: the message is sent during the call itself, and the reload
        // that follows would take the listener away.
        EXPECT_EQ(listener->heard, 1);
        EXPECT_EQ(listener->lastSender.get(), &h);
        ++posted;
        // The scene is not reloaded within the call, so time has to pass before the loads are
        // checked.
        RunFor(2);
        // The suffix is replaced, not added to: going from ThemeScene_Flat to Neon loads
        // ThemeScene_Neon, not a name carrying both.
        EXPECT_EQ(loads, std::vector<std::string>{c.scene});
        EXPECT_EQ(ActiveScene(), c.scene);
    }
    EXPECT_EQ(posted, 3);
}

TEST_F(ThemesTest, SwapToAnUnlistedThemeChangesNothing) {
    UseList({Themes::Neon, Themes::Flat});
    ThemesHandler& h = Start();
    // Drops the load made by Start, so that an empty list later means no reload.
    loads.clear();
    h.SwapTheme(Themes::Corrowan);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "ThemesHandler.SwapTheme(). Could not find theme: Corrowan"));
    EXPECT_EQ(h.CurrentThemeType(), Themes::Neon);
    // The key is absent, not merely unchanged, because starting up does not write the choice
    // either.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(ThemesHandler::kChosenThemeKey));
    EXPECT_EQ(listener->heard, 0);
    // Waits as long as the successful swaps do, so a reload started by mistake would have shown
    // itself.
    RunFor(2);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(ActiveScene(), "ThemeScene");
}

TEST_F(ThemesTest, AStoredChoiceSurvivesIntoTheNextRun) {
    UseList({Themes::Neon, Themes::Flat});
    Start().SwapTheme(Themes::Flat);
    ThemesHandler next;
    // Neon is first in the list, so Flat can only have come from what the first handler stored.
    next.Initialize();
    EXPECT_EQ(next.CurrentThemeType(), Themes::Flat);
}

class CurrencyTemplatesTest : public ThemesTest {
protected:
    // Each template's root is named after the folder it was registered in.
    void RegisterIn(const std::string& folder, const std::string& name) {
        // The folder is passed with its closing slash, as in "Neon/", so it can be joined
        // directly. An empty folder gives the plain path.
        engine::Templates::Register("game/TestGame/Prefabs/StatViews/" + folder + name,
                                    [folder](engine::GameObject& root) {
                                        // Cuts off the slash: "Neon/" becomes the tag Neon, while
                                        // the empty folder is tagged plain.
                                        root.SetTag(folder.empty() ? "plain" : folder.substr(0, folder.size() - 1));
                                    });
    }
};

TEST_F(CurrencyTemplatesTest, GettersLoadOnceFromTheStatViewsFolder) {
    using Getter = engine::GameObject* (UITheme::*)();
    struct Case {
        Getter get;
        const char* name;
    };
    // Pairs each getter with the prefab name it must ask for. The names are close to one another,
    // so a getter loading its neighbour's prefab would find nothing registered yet and fail in its
    // own row.
    const Case cases[] = {
        {&UITheme::StatViewPrefab, "StatView_Coins"},
        {&UITheme::StatViewPrefab_anchored, "StatView_Coins_anchored"},
        {&UITheme::GridCoinCollectAnimation, "GridCoinCollectAnimation"},
        {&UITheme::AnimatedCoin, "AnimatedCoin"},
        {&UITheme::CoinsGainedAnimContents, "Anim_Coins"},
        {&UITheme::GoldenCurrencyStatViewPrefab, "StatView_GoldCurrency"},
        {&UITheme::GoldenCurrencyStatViewPrefab_anchored, "StatView_GoldCurrency_anchored"},
        {&UITheme::GoldCurrencyParticleSystem, "Anim_GoldCurrency_Particles"},
        {&UITheme::GemCurrencyStatViewPrefab, "StatView_Gems"},
        {&UITheme::GemCurrencyStatViewPrefab_anchored, "StatView_Gems_anchored"},
        {&UITheme::GemCurrencyParticleSystem, "Anim_Gems_Particles"},
        {&UITheme::CoinCurrencyStatViewPrefab, "StatView_Coins_Particles"},
        {&UITheme::CoinCurrencyStatViewPrefab_anchored, "StatView_Coins_Particles_anchored"},
        {&UITheme::CoinCurrencyParticleSystem, "Anim_Coins_Particles"},
        {&UITheme::ExtraLifeViewPrefab, "StatView_ExtraLife"},
    };
    // The current theme is Neon, but with themes off the loader ignores that and uses the plain
    // folder.
    configs->gameConfig->themesEnabled = false;
    UseList({Themes::Neon});
    ThemesHandler& h = Start();
    UITheme& theme = *h.CurrentTheme();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((theme.*c.get)(), nullptr);  // missing: nothing, and tried again later
        // Registered in both folders, so that the tag can show a wrong choice. This comes after
        // the first, failed call, which proves that a miss is not remembered.
        RegisterIn("", c.name);
        RegisterIn("Neon/", c.name);
        engine::GameObject* plain = (theme.*c.get)();
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->tag(), "plain");
    }
    // With themes on the loader would pick the Neon folder; the caches still hold the plain ones.
    configs->gameConfig->themesEnabled = true;
    // Each getter was called once with themes off, and that result must be kept; a second load
    // would now give Neon.
    for (const Case& c : cases) EXPECT_EQ((theme.*c.get)()->tag(), "plain") << c.name;
    // A new theme has nothing cached, so the same getters load from the Neon folder. This shows
    // that the plain results above came from the cache and not from the loader.
    UITheme fresh;
    fresh.themeType = Themes::Neon;
    for (const Case& c : cases) EXPECT_EQ((fresh.*c.get)()->tag(), "Neon") << c.name;
    // The handler's getters answer from its current theme.
    EXPECT_EQ(h.StatViewPrefab(), theme.StatViewPrefab());
    // Both calls return the same cached object, so comparing pointers is enough.
    EXPECT_EQ(h.ExtraLifeViewPrefab(), theme.ExtraLifeViewPrefab());
}

TEST_F(CurrencyTemplatesTest, ThemeNoneLoadsFromThePlainFolder) {
    // Without a list the handler makes its own theme of type None, which has no folder name to add
    // to the path.
    configs->Themes.reset();
    RegisterIn("", "StatView_Gems");
    // A themed copy under the same name, there to be passed over. Themes are enabled in this test,
    // so it is the type None that leads to the plain folder.
    RegisterIn("Skeuomorphic/", "StatView_Gems");
    ThemesHandler& h = Start();
    EXPECT_EQ(h.CurrentThemeType(), Themes::None);
    EXPECT_EQ(h.CurrentThemeName(), "");
    ASSERT_NE(h.GemCurrencyStatViewPrefab(), nullptr);
    EXPECT_EQ(h.GemCurrencyStatViewPrefab()->tag(), "plain");
}

TEST_F(ThemesTest, MissingResourceWarnsAndGivesNothing) {
    // A failed load gives null and a warning. The path in the warning shows that the game's
    // folder, game/TestGame/, is put in front of the name asked for.
    EXPECT_EQ(KVResources::Load("Windows/Nowhere", ".prefab", false), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "KavelinResources: Could not load game/TestGame/Windows/Nowhere"));
    // Loading a whole folder that does not exist gives an empty list.
    EXPECT_TRUE(KVResources::LoadAll("Nowhere/").empty());
}

TEST_F(ThemesTest, AllowedThemesBecomeEachTitlesThemeList) {
    StopEngine();
    // The engine is started again on the real content directory, because the titles' own
    // configurations are read here instead of the one made in SetUp.
    StartEngine(HB_CONTENT_DIR);
    for (const char* title : {"Zorbalee", "Ombrisa", "Corvane", "Wendmark", "Halvesta", "Brockvale"}) {
        SCOPED_TRACE(title);
        auto loaded = AppConfigs::LoadForTitle(title);
        // Asserted before the list is read, as a title without a theme list would leave nothing to
        // look into.
        ASSERT_NE(loaded->Themes, nullptr);
        ASSERT_EQ(loaded->Themes->themes.size(), 1u);
        EXPECT_EQ(loaded->Themes->themes[0]->themeType, Themes::Skeuomorphic);
        // Having a theme in the list does not turn themes on: the flag is separate and stays off
        // for these titles.
        EXPECT_FALSE(loaded->gameConfig->themesEnabled);
    }
}

}  // namespace
