// The language-file parser, lookups with their tokens, and the language switch.
#include <gtest/gtest.h>

#include <string>

#include "core/app/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/localization/LocalizationFixture.h"

namespace {

using engine::PlayerPrefs;
using localization_test::LocalizationTest;

// Checks Localization from the raw language file up to the running object. The parser is tested
// alone on small texts; the other tests wake an instance with its files already set and follow
// lookups, token replacement, language switches and the stored "Language" preference. Loading
// happens as the object wakes, so observers, preferences and content files must be in place before
// MakeLocalization is called. The last test loads the manager template and checks the texts in its
// English file.
TEST(LocalizationParse, LanguageFileTable) {
    // The raw string in the line-break row holds a backslash and an n as two characters, which the
    // parser turns into one line break. The byte-order mark is a separate literal because the f of
    // "first" would otherwise be read as another hex digit of the escape before it.
    const struct {
        const char* what;
        std::string text;
        const char* key;
        const char* expected;  // nullptr: not defined
    } cases[] = {
        {"plain", "a = b", "a", "b"},
        {"trimmed both sides", "  key \t=\t  some text  ", "key", "some text"},
        {"a second = stays in the text", "a = b = c", "a", "b = c"},
        {"a line starting with = defines nothing", "= x", "", nullptr},
        {"no text", "k =", "k", nullptr},
        {"no key, only blanks", "   = x", "", nullptr},
        {"no =", "just words", "just words", nullptr},
        {"comment", "// c = d", "// c", nullptr},
        {"comment after control bytes", "\t// c = d", "// c", nullptr},
        {"\\n is a line break", R"(m = one\ntwo\n)", "m", "one\ntwo\n"},
        {"control bytes at a line start are skipped", "\x01\x02\x1fkey=val", "key", "val"},
        {"blank lines vanish", "\n\n\r\n  \nx = 1\n\n", "x", "1"},
        {"CR ends a line", "a = 1\rb = 2", "b", "2"},
        {"CRLF ends a line", "a = 1\r\nb = 2\r\n", "a", "1"},
        {"a later line replaces an earlier one", "a = 1\na = 2", "a", "2"},
        {"a byte-order mark is not part of the first key", "\xEF\xBB\xBF" "first = yes", "first", "yes"},
        {"UTF-8 text", "snow = \xE2\x9D\x84 Schnee", "snow", "\xE2\x9D\x84 Schnee"},
        {"keys keep inner spaces", "play button = PLAY", "play button", "PLAY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto dict = Localization::Parse(c.text);
        auto it = dict.find(c.key);
        if (!c.expected) {
            EXPECT_EQ(it, dict.end());
            // A rejected line must not leave an entry under some other key either, so the whole
            // dictionary has to be empty. Rows that expect nullptr therefore hold a single line.
            EXPECT_TRUE(dict.empty());
        } else {
            ASSERT_NE(it, dict.end());
            EXPECT_EQ(it->second, c.expected);
        }
    }
    // Of the five lines only "a = b" defines something, and the bad ones do not stop the parsing.
    EXPECT_EQ(Localization::Parse("a = b\n= x\nk =\nnothing\n// c = d").size(), 1u);
}

TEST_F(LocalizationTest, WithoutInstanceLocalizeGivesTheDefaultOrTheKey) {
    EXPECT_EQ(Localization::instance(), nullptr);
    // The static call has to work before any object exists: a given default wins, and an empty one
    // gives way to the key.
    EXPECT_EQ(Localization::Localize("greet", "Hi"), "Hi");
    EXPECT_EQ(Localization::Localize("greet", ""), "greet");
    EXPECT_EQ(Localization::GetLanguageNames(), std::vector<std::string>{"en"});
}

TEST_F(LocalizationTest, LookupTable) {
    // "#currency" is also the beginning of the three longer tokens, so those must be recognised
    // first; otherwise "#currency_s" would come out as the plural followed by "_s". The "coins"
    // entry puts all of them in one text to catch that.
    Localization& loc = MakeLocalization({{"English",
                                           "coins = #currency_s, #currency_l, #currency_u, #currency, #game-name!\n"
                                           "mobile Mobile = Tap #currency\n"
                                           "mobile = Click #currency\n"
                                           "mobile_singular = single\n"
                                           "gem = Gem\n"
                                           "gem_singular = One gem\n"
                                           "twice = #currency and #currency\n"
                                           "stars_meta = Stars\n"
                                           "stars_meta_singular = Star\n"}});
    ASSERT_EQ(loc.currentLanguage(), "English");

    struct Case {
        const char* what;
        const char* key;
        const char* def;
        bool singular;
        const char* expected;
    };
    // Checked before a currency or game name is set: the five tokens vanish, and only the commas,
    // spaces and the exclamation mark between them remain.
    const Case unset[] = {
        {"an unset currency or game name removes its token", "coins", "", false, ", , , , !"},
    };
    for (const Case& c : unset) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(loc.Get(c.key, c.def, c.singular), c.expected);
    }

    // Looks up both "stars_meta" and "stars_meta_singular". The lower and upper case forms come
    // from the plural, "Stars".
    loc.setLocalizedCurrency("stars_meta");
    Localization::SetGameName("Quizzle");
    EXPECT_EQ(loc.Currency, "Stars");
    EXPECT_EQ(loc.CurrencySingular, "Star");
    EXPECT_EQ(loc.CurrencyLowerCase, "stars");
    EXPECT_EQ(loc.CurrencyUpperCase, "STARS");

    // For "mobile" the "mobile Mobile" entry beats both the plain and the singular one, and it is
    // returned before tokens are replaced. A default does get its tokens replaced. For a singular
    // lookup the suffix is added before the fallback, so a missing "nope" comes back as
    // "nope_singular".
    const Case cases[] = {
        {"tokens in order, the singular one by the singular name", "coins", "", false,
         "Star, stars, STARS, Stars, Quizzle!"},
        {"a Mobile entry wins and keeps its tokens", "mobile", "", false, "Tap #currency"},
        {"a Mobile entry wins even for the singular", "mobile", "", true, "Tap #currency"},
        {"the singular key", "gem", "", true, "One gem"},
        {"each token everywhere", "twice", "", false, "Stars and Stars"},
        {"missing key gives the default", "nope", "Fallback #currency", false, "Fallback Stars"},
        {"missing key without default gives the key", "nope", "", false, "nope"},
        {"missing singular gives the singular key", "nope", "", true, "nope_singular"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(loc.Get(c.key, c.def, c.singular), c.expected);
        // The static call must give the same result as the instance in every case.
        EXPECT_EQ(Localization::Localize(c.key, c.def, c.singular), c.expected);
    }

    // A currency without a singular entry uses the plural for both.
    loc.setLocalizedCurrency("gem_plural_missing");
    EXPECT_EQ(loc.Currency, "gem_plural_missing");
    EXPECT_EQ(loc.CurrencySingular, "gem_plural_missing");
}

TEST_F(LocalizationTest, SwitchingLanguagePostsOnceAndTheSameLanguageNothing) {
    // Created before the Localization, so that it also hears the message posted while that object
    // wakes.
    auto& counter = MakeCounter();
    Localization& loc = MakeLocalization(TwoLanguages());
    EXPECT_EQ(counter.count, 1) << "the start loads the starting language";
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "English");

    loc.SetCurrentLanguage("English");
    EXPECT_EQ(counter.count, 1);
    loc.SetCurrentLanguage("French");
    EXPECT_EQ(counter.count, 2);
    EXPECT_EQ(loc.Get("greet"), "Bonjour");
    // A switch also overwrites the starting language, not just the current one.
    EXPECT_EQ(loc.startingLanguage, "French");
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "French");
    EXPECT_EQ(Localization::GetLanguageNames(), (std::vector<std::string>{"English", "French"}));
}

TEST_F(LocalizationTest, MissingLanguageClearsTheDictionaryAndTheStoredLanguage) {
    auto& counter = MakeCounter();
    Localization& loc = MakeLocalization(TwoLanguages());
    // No file matches, so the loaded texts and the stored preference are dropped. No message is
    // posted: the count stays at the 1 from the start.
    loc.SetCurrentLanguage("Klingon");
    EXPECT_TRUE(loc.dictionary().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("Language"));
    EXPECT_EQ(loc.Get("greet"), "greet");
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(loc.currentLanguage(), "");

    // With nothing loaded, the old language loads again.
    loc.SetCurrentLanguage("English");
    EXPECT_EQ(loc.Get("greet"), "Hello");
    EXPECT_EQ(counter.count, 2);

    // An empty name unloads in the same way as an unknown one.
    loc.SetCurrentLanguage("");
    EXPECT_TRUE(loc.dictionary().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("Language"));
}

TEST_F(LocalizationTest, LanguageIsRestoredAtTheNextStart) {
    {
        Localization& loc = MakeLocalization(TwoLanguages());
        loc.SetCurrentLanguage("French");
        // Destroyed at once rather than at the next step, so that the instance slot is free when
        // the second object wakes below.
        engine::DestroyImmediate(&loc.gameObject());
        EXPECT_EQ(Localization::instance(), nullptr);
    }
    Localization& again = MakeLocalization(TwoLanguages());
    // The stored "French" wins over the starting language, which MakeLocalization sets to
    // "English" by default.
    EXPECT_EQ(again.currentLanguage(), "French");
    EXPECT_EQ(Localization::Localize("greet"), "Bonjour");
}

TEST_F(LocalizationTest, StartFallsBackToTheFirstLanguageWhenTheStoredOneIsGone) {
    PlayerPrefs::SetString("Language", "Klingon");
    Localization& loc = MakeLocalization(TwoLanguages(), "French");
    // Once the stored name has no file, the first entry in the list is used, not the starting
    // language "French". The preference is overwritten too, so "Klingon" does not come back.
    EXPECT_EQ(loc.currentLanguage(), "English");
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "English");
}

TEST_F(LocalizationTest, APackagedResourceOfTheLanguageNameLoadsWhenNotListed) {
    // Written before the object wakes, because with an empty list the load looks for a resource
    // named after the starting language.
    WriteContent("German.txt", "greet = Hallo\n");
    Localization& loc = MakeLocalization({}, "German");
    EXPECT_EQ(loc.currentLanguage(), "German");
    EXPECT_EQ(loc.Get("greet"), "Hallo");
}

TEST_F(LocalizationTest, ASecondInstanceDestroysItselfAndTheFirstStaysKept) {
    Localization& first = MakeLocalization(TwoLanguages());
    Localization& second = MakeLocalization(TwoLanguages());
    EXPECT_EQ(Localization::instance(), &first);
    // The reference "second" must not be used once the object is gone. The Ref turns false at that
    // point and can be tested after the step that completes the destruction.
    engine::Ref<Localization> secondRef(&second);
    Step();
    EXPECT_FALSE(secondRef);
    // The first instance belongs to the kept scene instead of an ordinary one.
    EXPECT_EQ(first.gameObject().scene(), &engine::SceneManager::keptScene());
}

TEST_F(LocalizationTest, GetForLanguageLoadsThatLanguage) {
    auto& counter = MakeCounter();
    Localization& loc = MakeLocalization(TwoLanguages());
    // The lookup is not a read-only query: it makes French the current language and posts a
    // message, which brings the count to 2.
    EXPECT_EQ(loc.GetForLanguage("French", "greet"), "Bonjour");
    EXPECT_EQ(loc.currentLanguage(), "French");
    EXPECT_EQ(counter.count, 2);
    // Unlike SetCurrentLanguage, an unknown name here does not clear the dictionary, so the answer
    // still comes from French and nothing is posted.
    EXPECT_EQ(loc.GetForLanguage("Klingon", "greet"), "Bonjour") << "an unknown language keeps the current one";
    EXPECT_EQ(counter.count, 2);
}

class PackagedLanguageTest : public LocalizationTest {
protected:
    // The test below reads the packaged template and language file instead of content it writes
    // itself.
    bool UseRealContent() const override { return true; }
};

TEST_F(PackagedLanguageTest, TheTemplateLoadsThePackagedEnglishWithTheKeysTheCoreShows) {
    engine::GameObject* go = engine::Templates::Instantiate(Localization::kTemplatePath);
    ASSERT_NE(go, nullptr);
    Localization* loc = Localization::instance();
    ASSERT_NE(loc, nullptr);
    // Named by its code: the per-language save keys and the titles' language
    // checks compare against "en".
    EXPECT_EQ(loc->currentLanguage(), "en");
    // These are the raw stored texts: line breaks are already converted, but a "{0}" is still
    // there for the caller to fill.
    const struct {
        const char* key;
        const char* text;
    } keys[] = {
        {"play_upper", "PLAY"},
        {"level_upper", "LEVEL"},
        {"award_upper", "AWARD"},
        {"collect_upper", "COLLECT"},
        {"you_have_been_gifted", "You have been gifted\n{0} coins!"},
        {"you_have_been_gifted_gems", "You have been gifted\n{0} gems!"},
        {"no_more_ads_upper", "NO MORE ADS"},
        {"you_now_have_no_ads_time", "You now have some no-ads time.\n\nThank you for your support!"},
        {"ok_upper", "OK"},
        {"level_award_upper", "LEVEL AWARD"},
        {"level_progress_changed", "Your level progress has been changed!"},
        {"name_changed_upper", "NAME CHANGED"},
        {"name_changed_desc", "Your name has been changed to:"},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        // Searches the dictionary directly, because Get would answer a missing key with the key
        // itself and hide the gap.
        auto it = loc->dictionary().find(k.key);
        ASSERT_NE(it, loc->dictionary().end());
        EXPECT_EQ(it->second, k.text);
    }
    for (const char* currency : {"golden_apples_meta", "stars_meta", "radiance_meta"}) {
        SCOPED_TRACE(currency);
        EXPECT_TRUE(loc->dictionary().count(currency));
        // Without its singular entry a currency would show the plural for a single piece.
        EXPECT_TRUE(loc->dictionary().count(std::string(currency) + "_singular"));
    }
    loc->setLocalizedCurrency("golden_apples_meta");
    EXPECT_EQ(loc->CurrencySingular, "Golden Apple");
}

}  // namespace
