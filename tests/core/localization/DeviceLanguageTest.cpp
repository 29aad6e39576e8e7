// The game's language from the device locale: at creation and on resume, only
// while selection is switched on and the player has not picked one.
#include <memory>
#include <string>
#include <vector>

#include "core/app/AppConfigs.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Application.h"
#include "services/DeviceProperties.h"
#include "services/SetLangugeFromOS.h"
#include "tests/core/localization/LocalizationFixture.h"

namespace {

using localization_test::LocalizationTest;

// Checks how a Localization object with a SetLangugeFromOS component turns the device locale into
// the game's language. Each test sets a locale through DeviceProperties, builds the object with
// Make or from the manager template, then reads the current language, the currency name and the
// stored "Language" preference. The locale, the preferences and the Localization statics outlive a
// single object, so the locale is set before the object wakes, and the looping tests clear the
// rest between cases.
class FourLanguageTitle : public MetaGameBehavior {
public:
    std::vector<std::string> GetSupportedLanguageNames() const override { return {"en", "es", "pt", "zh-TW"}; }
    // The four language files give this key four different texts, so the currency name alone tells
    // which language was loaded when it was looked up.
    std::string GetSpecialCurrencyLocalizationKey() const override { return "gems_meta"; }
};

class DeviceLanguageTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        // The base SetUp resets App's statics, so the title and the config have to be installed
        // after it.
        App::getBehavior()->metaGameBehavior = std::make_shared<FourLanguageTitle>();
        App::config = std::make_shared<AppConfigs>();
        App::config->appConfig->gameName = "Quiz Harbour";
        // Starts from an empty name, so the "Quiz Harbour" expected later must have come from the
        // config while the object was being created.
        Localization::SetGameName("");
    }
    void TearDown() override {
        // Drops the locale this test set, so that it does not carry over into the next one.
        DeviceProperties::SetLocaleFromDevice({});
        LocalizationTest::TearDown();
    }
    static std::vector<LanguageResource> Files() {
        return {{"en", "gems_meta = Gems\n"},
                {"es", "gems_meta = Gemas\n"},
                {"pt", "gems_meta = Joias\n"},
                {"zh-TW", "gems_meta = Baoshi\n"}};
    }
    // The localisation object with the device-language component, woken
    // after its fields are set, as the template does.
    SetLangugeFromOS& Make(bool selectionOn) {
        engine::GameObject* go = engine::GameObject::Create("Localization");
        go->SetActive(false);
        auto& loc = go->AddComponent<Localization>();
        loc.languages = Files();
        loc.startingLanguage = "en";
        auto& follow = go->AddComponent<SetLangugeFromOS>();
        // The component's flag is the negative of the parameter: Make(true) clears it and lets the
        // locale choose.
        follow.disableLanguageSelection = !selectionOn;
        go->SetActive(true);
        return follow;
    }
    static Localization& Loc() { return *Localization::instance(); }
};

TEST_F(DeviceLanguageTest, LocalePicksTheTitlesLanguage) {
    // A region without its own file falls back to the bare code (es-MX gives es), while a bare
    // "zh" finds the title's only Chinese entry, zh-TW. An unknown locale leaves the starting
    // "en", and the last two rows show that letter case does not matter.
    struct Case {
        const char* locale;
        const char* language;
    } cases[] = {{"es-MX", "es"}, {"pt-BR", "pt"}, {"zh", "zh-TW"}, {"xx-YY", "en"}, {"ES", "es"}, {"zh-tw", "zh-TW"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // The previous case left its language in the preferences, and a stored language is
        // restored at the next start, so both the statics and the preferences are cleared first.
        Localization::ResetStatics();
        engine::PlayerPrefs::DeleteAll();
        DeviceProperties::SetLocaleFromDevice(c.locale);
        Make(true);
        ASSERT_NE(Localization::instance(), nullptr);
        EXPECT_EQ(Loc().currentLanguage(), c.language);
        EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), c.language);
        EXPECT_EQ(Localization::GameName, "Quiz Harbour");
        engine::Destroy(&Loc().gameObject());
        // Destroy completes during a step, so one is run before the next case creates its own
        // object.
        Step(1);
    }
}

TEST_F(DeviceLanguageTest, SwitchedOffOrPlayerChosenOnlyNamesTheCurrency) {
    DeviceProperties::SetLocaleFromDevice("es-MX");
    struct Case {
        const char* what;
        bool selectionOn;
        int overridePref;
    } cases[] = {{"selection off (the default)", false, 0}, {"the player chose", true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Localization::ResetStatics();
        engine::PlayerPrefs::DeleteAll();
        // Written after DeleteAll, which would erase it, and before Make, so that the component
        // finds it on waking.
        engine::PlayerPrefs::SetInt(SetLangugeFromOS::kOverridePref, c.overridePref);
        auto& follow = Make(c.selectionOn);
        EXPECT_EQ(Loc().currentLanguage(), "en");
        EXPECT_EQ(Loc().Currency, "Gems");
        // The field stays empty because no device language was applied.
        EXPECT_EQ(follow.previousLanguage, "");
        engine::Application::SetPaused(true);
        engine::Application::SetPaused(false);
        EXPECT_EQ(Loc().currentLanguage(), "en") << "a resume changes nothing either";
        engine::Destroy(&Loc().gameObject());
        Step(1);
    }
}

TEST_F(DeviceLanguageTest, ResumeAppliesOnlyAChangedLocale) {
    DeviceProperties::SetLocaleFromDevice("es-MX");
    auto& counter = MakeCounter();
    Make(true);
    ASSERT_EQ(Loc().currentLanguage(), "es");
    EXPECT_EQ(Loc().Currency, "Gemas");
    // Later counts are compared with this one, so the test does not depend on how many messages
    // creation itself posts.
    const int afterCreation = counter.count;
    for (int i = 0; i < 2; ++i) {
        engine::Application::SetPaused(true);
        engine::Application::SetPaused(false);
    }
    EXPECT_EQ(counter.count, afterCreation) << "the same locale applies once";

    DeviceProperties::SetLocaleFromDevice("pt-BR");
    engine::Application::SetPaused(true);
    EXPECT_EQ(Loc().currentLanguage(), "es") << "pausing does not follow the device";
    engine::Application::SetPaused(false);
    EXPECT_EQ(Loc().currentLanguage(), "pt");
    EXPECT_EQ(Loc().Currency, "Joias");
    EXPECT_EQ(counter.count, afterCreation + 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), "pt");
}

TEST_F(DeviceLanguageTest, TheManagerTemplateCarriesTheComponentSwitchedOff) {
    DeviceProperties::SetLocaleFromDevice("es-MX");
    engine::GameObject* go = engine::Templates::Instantiate(Localization::kTemplatePath);
    ASSERT_NE(go, nullptr);
    auto* follow = go->GetComponent<SetLangugeFromOS>();
    ASSERT_NE(follow, nullptr);
    EXPECT_TRUE(follow->disableLanguageSelection);
    EXPECT_FALSE(follow->active);
    // The title does support "es", so only the switched-off flag keeps the es-MX device from
    // getting it.
    EXPECT_NE(Loc().currentLanguage(), "es");
}

}  // namespace
