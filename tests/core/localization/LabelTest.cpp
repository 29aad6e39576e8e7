// The label components: when they localise and what they show.
#include <gtest/gtest.h>

#include <string>

#include "core/app/UGUILocalizeTMP.h"
#include "core/app/UGUILocalizeText.h"
#include "engine/ui/Text.h"
#include "tests/core/localization/LocalizationFixture.h"

namespace {

using localization_test::LocalizationTest;

// Checks what the localise components write into their label: at Start, on an "OnLocalize"
// message, and with format arguments, a title wrapper or missing pieces. MakeLabel builds a label
// whose Start runs only at the next Step, so a test can still change its fields in between. Most
// lookups go through the one Localization made by the fixture, and the title behaviour installed
// in App supplies both the title format and the language a label compares itself with.
class LabelTest : public LocalizationTest {
protected:
    // A label object: the text first, then the localise component, both set
    // before the object wakes.
    template <class L = UGUILocalizeText>
    L& MakeLabel(const std::string& current, const std::string& key, bool withText = true) {
        engine::GameObject* go = engine::GameObject::Create("Label");
        go->SetActive(false);
        // Passing false leaves the object without a Text, for the test of a label that has nothing
        // to write to.
        if (withText) go->AddComponent<engine::Text>().SetText(current);
        auto& label = go->AddComponent<L>();
        label.key = key;
        go->SetActive(true);
        return label;
    }
    static std::string Shown(const UGUILocalizeComponent& label) {
        // Dereferences the Text unchecked, so it must not be called for a label made without one.
        return label.GetComponent<engine::Text>()->text();
    }
    static void SetShown(UGUILocalizeComponent& label, const std::string& text) {
        label.GetComponent<engine::Text>()->SetText(text);
    }
};

TEST_F(LabelTest, StartLocalisesAndOnLocalizeRefreshesOnlyOnAnotherLanguage) {
    UseLocalizedTitle();
    Localization& loc = MakeLocalization(TwoLanguages());
    auto& label = MakeLabel("placeholder", "greet");
    EXPECT_EQ(Shown(label), "placeholder") << "nothing before Start";
    Step();
    EXPECT_EQ(Shown(label), "Hello");
    EXPECT_EQ(label.mLanguage, "English");

    // The same language: the message is ignored.
    SetShown(label, "touched");
    // Posted by hand, without a language switch. The label has already recorded "English" in
    // mLanguage, so it skips the refresh and "touched" survives.
    NotificationCenter::DefaultCenter()->PostNotification(&loc, "OnLocalize");
    EXPECT_EQ(Shown(label), "touched");

    loc.SetCurrentLanguage("French");
    EXPECT_EQ(Shown(label), "Bonjour");
    EXPECT_EQ(label.mLanguage, "French");
}

TEST_F(LabelTest, WithoutLocalisedTitleTheCurrentLanguageIsEnglishCode) {
    // The base behaviour does not support localisation: its current language
    // is "en", which never equals a loaded language, so every message refreshes.
    App::getBehavior()->metaGameBehavior = std::make_shared<MetaGameBehavior>();
    Localization& loc = MakeLocalization(TwoLanguages());
    EXPECT_EQ(App::getBehavior()->metaGameBehavior->GetCurrentLanguage(), "en");
    auto& label = MakeLabel("", "greet");
    Step();
    // Overwrites the text so that the final "Hello" can only come from the refresh, not from
    // Start.
    SetShown(label, "touched");
    NotificationCenter::DefaultCenter()->PostNotification(&loc, "OnLocalize");
    EXPECT_EQ(Shown(label), "Hello");
}

TEST_F(LabelTest, ATitleLabelWithAMissingKeyIsWrappedOnce) {
    UseLocalizedTitle();
    Localization& loc = MakeLocalization(TwoLanguages());
    auto& label = MakeLabel("Shop", "no_such_key");
    label.isTitle = true;
    Step();
    // With no entry for the key, the label's own text is the source, and the wrapped result is
    // written back over it. Wrapping again at the next refresh would give "[[Shop]]";
    // hasFormattedUnlocalizedText records that it has been done.
    EXPECT_EQ(Shown(label), "[Shop]");
    // The label started in English, so each of the three switches is a real change and sends a
    // message.
    for (const char* language : {"French", "English", "French"}) loc.SetCurrentLanguage(language);
    // Switching the object off and on again must not add a second pair of brackets either.
    label.gameObject().SetActive(false);
    label.gameObject().SetActive(true);
    EXPECT_EQ(Shown(label), "[Shop]");
    EXPECT_TRUE(label.hasFormattedUnlocalizedText);
}

TEST_F(LabelTest, ATitleLabelWithAValueIsWrappedEachTime) {
    UseLocalizedTitle();
    Localization& loc = MakeLocalization(TwoLanguages());
    auto& label = MakeLabel("", "title");
    label.isTitle = true;
    Step();
    // Here the text comes fresh from the dictionary at each refresh, so the wrapper goes on every
    // time without piling up.
    EXPECT_EQ(Shown(label), "[Welcome]");
    loc.SetCurrentLanguage("French");
    EXPECT_EQ(Shown(label), "[Bienvenue]");
}

TEST_F(LabelTest, FormatArgumentsTable) {
    UseLocalizedTitle();
    MakeLocalization(TwoLanguages());
    struct Case {
        const char* what;
        const char* current;
        const char* key;
        std::vector<std::string> params;
        bool localizeParams;
        bool isTitle;
        const char* expected;
    };
    // Arguments go in first and the title wrapper around the result: "{0}!" with "go" becomes
    // "go!", then "[go!]". With a missing key the label's current text serves as the format, so
    // "{1}-{0}" with a and b gives "b-a".
    const Case cases[] = {
        {"the key's text formatted", "", "score", {"3", "five"}, false, false, "3 of five"},
        {"arguments localised first", "", "score", {"3", "five"}, true, false, "3 of five"},
        {"unknown arguments stay as they are", "", "score", {"3", "six"}, true, false, "3 of six"},
        {"missing key: the label's text is the format", "{1}-{0}", "missing", {"a", "b"}, false, false, "b-a"},
        {"missing key with title", "{0}!", "missing", {"go"}, false, true, "[go!]"},
        {"formatted value with title", "", "score", {"1", "2"}, false, true, "[1 of 2]"},
        {"missing key, no arguments, no title: unchanged", "keep me", "missing", {}, false, false, "keep me"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& label = MakeLabel(c.current, c.key);
        // The object is already awake, but Start waits for the Step below, so fields set here
        // still count.
        label.keyParams = c.params;
        label.localizeKeyParams = c.localizeParams;
        label.isTitle = c.isTitle;
        Step();
        EXPECT_EQ(Shown(label), c.expected);
    }
    // "five" localised to French through the argument.
    Localization::instance()->SetCurrentLanguage("French");
    auto& french = MakeLabel("", "score");
    // "3" has no entry and stays as it is, "five" becomes "cinq", and the French "{0} sur {1}"
    // joins them.
    french.keyParams = {"3", "five"};
    french.localizeKeyParams = true;
    Step();
    EXPECT_EQ(Shown(french), "3 sur cinq");
}

TEST_F(LabelTest, WithoutInstanceALabelKeepsItsText) {
    UseLocalizedTitle();
    auto& label = MakeLabel("static", "greet");
    Step();
    EXPECT_EQ(Shown(label), "static");
    // The label counts as started even though there was nothing to look its key up in.
    EXPECT_TRUE(label.mStarted);
}

TEST_F(LabelTest, AnEmptyKeyTakesTheLabelsTextAsKey) {
    UseLocalizedTitle();
    Localization& loc = MakeLocalization({{"English", "greet = Hello"}});
    // An empty language unloads the dictionary, so the key is taken from the text even though no
    // entry for it is loaded.
    loc.SetCurrentLanguage("");
    auto& label = MakeLabel("greet", "");
    Step();
    EXPECT_EQ(label.key, "greet");
}

TEST_F(LabelTest, TheRichTextLabelAndAMissingLabelComponent) {
    UseLocalizedTitle();
    MakeLocalization({{"English", "fancy = <b>Bold</b> move"}});
    auto& rich = MakeLabel<UGUILocalizeTMP>("", "fancy");
    auto& bare = MakeLabel<UGUILocalizeText>("", "fancy", false);
    Step();
    // The markup in the language file reaches the label unchanged.
    EXPECT_EQ(Shown(rich), "<b>Bold</b> move");
    EXPECT_EQ(bare.getCurrentText(), std::nullopt);
    // Without a Text the update is dropped, and the check below shows that none is added to hold
    // it.
    bare.updateLabel("ignored");
    EXPECT_EQ(bare.GetComponent<engine::Text>(), nullptr);
}

}  // namespace
