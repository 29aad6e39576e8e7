// Text styles: applying and reading back, building from a text, comparing,
// naming, the two indexes, and the bundle parasite.
#include <memory>
#include <string>

#include "core/RegisterGame.h"
#include "engine/object/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "ui/themes/ThemeAssetTable.h"
#include "ui/themes/ThemeTextSettings.h"
#include "ui/themes/ThemedText.h"
#include "ui/themes/UIParasite.h"

namespace {

using engine::LogLevel;

// Checks text styles in both directions, from a style onto a text and from a text into a style,
// then how styles are compared, named and looked up. MakeText and Style supply a label and a style
// whose values differ, so each expectation shows which side a value came from. The index tests
// fill a ThemeAssetTable by hand before the first read, because that read builds the index and
// later additions are not seen. The last test lets a UIParasite fail to find its asset and looks
// at what remains on the object. Several tests also read the engine log, where rejected entries
// and repeated effects are reported.
class StylesTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGame();
    }
    // Font, size and colour all differ from those of Style, so a value that was not copied, or was
    // copied the wrong way, shows up.
    engine::Text& MakeText(const char* name = "Label") {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto& text = go->AddComponent<engine::Text>();
        text.SetFont("DejaVu Sans");
        text.SetFontSize(30);
        text.SetColor({0.2f, 0.3f, 0.4f, 1});
        return text;
    }
    // The effect colours and offsets are filled in even when their flags are off, so only the
    // flags decide whether an effect is wanted.
    static ThemeTextSettings Style(bool outline, bool shadow) {
        ThemeTextSettings s;
        s.font = "DejaVu Serif";
        s.color = {1, 0.5f, 0, 1};
        s.size = 50;
        s.outline = outline;
        s.outlineColor = {0, 0, 1, 1};
        s.outlineOffset = {2, -2};
        s.shadow = shadow;
        s.shadowColor = {0, 0, 0, 0.7f};
        s.shadowOffset = {3, -4};
        s.useCaseName = "Title";
        return s;
    }
    static int Outlines(const engine::GameObject& go) { return static_cast<int>(go.GetComponents<engine::Outline>().size()); }
    // An Outline is also a Shadow, so asking for shadows returns outlines too. An object with one
    // of each gives two entries, and the cast leaves one to count.
    static int PlainShadows(const engine::GameObject& go) {
        int n = 0;
        for (auto* s : go.GetComponents<engine::Shadow>()) n += dynamic_cast<engine::Outline*>(s) == nullptr;
        return n;
    }
};

TEST_F(StylesTest, ApplyingAddsMissingEffectsOnce) {
    engine::Text& text = MakeText();
    auto& themed = text.gameObject().AddComponent<ThemedText>();
    const ThemeTextSettings style = Style(true, true);
    // The first round adds the effects; the second must find and reuse them, or the counts would
    // rise to 2.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        themed.ApplyThemeTextSettings(style);
        EXPECT_EQ(Outlines(text.gameObject()), 1);
        EXPECT_EQ(PlainShadows(text.gameObject()), 1);
    }
    EXPECT_EQ(text.font(), "DejaVu Serif");
    EXPECT_FLOAT_EQ(text.color().g, 0.5f);
    EXPECT_EQ(text.fontSize(), 30);  // the size is not applied
    auto* outline = text.gameObject().GetComponent<engine::Outline>();
    EXPECT_FLOAT_EQ(outline->effectColor().b, 1);
    // The outline's offset is 2 and the shadow's is 3, so mixing up the two effects would fail
    // here.
    EXPECT_FLOAT_EQ(outline->effectDistance().x, 2);
    EXPECT_TRUE(outline->enabled());
}

TEST_F(StylesTest, ApplyingAStyleWithoutEffectsDisablesThem) {
    engine::Text& text = MakeText();
    auto& themed = text.gameObject().AddComponent<ThemedText>();
    themed.ApplyThemeTextSettings(Style(true, true));
    // The first style created both effects, so this one has something to switch off. They are
    // disabled, not removed, which is why the count below stays 1.
    themed.ApplyThemeTextSettings(Style(false, false));
    EXPECT_EQ(Outlines(text.gameObject()), 1);
    EXPECT_FALSE(text.gameObject().GetComponent<engine::Outline>()->enabled());
    // The list covers the outline as well as the plain shadow, because the one derives from the
    // other.
    for (auto* s : text.gameObject().GetComponents<engine::Shadow>()) EXPECT_FALSE(s->enabled());
}

TEST_F(StylesTest, ReadingBackCopiesTheLookAndClearsMissingEffects) {
    engine::Text& text = MakeText();
    // The text has an outline and no shadow, while the style below claims the reverse, so reading
    // back has to change both flags.
    auto& outline = text.gameObject().AddComponent<engine::Outline>();
    outline.SetEffectColor({0.1f, 0.9f, 0.1f, 1});
    outline.SetEffectDistance({5, 6});
    auto& themed = text.gameObject().AddComponent<ThemedText>();
    ThemeTextSettings read = Style(false, true);
    themed.UpdateThemeTextSettings(read);
    EXPECT_EQ(read.font, "DejaVu Sans");
    EXPECT_FLOAT_EQ(read.color.b, 0.4f);
    EXPECT_TRUE(read.outline);
    EXPECT_FLOAT_EQ(read.outlineColor.g, 0.9f);
    EXPECT_FLOAT_EQ(read.outlineOffset.y, 6);
    EXPECT_FALSE(read.shadow);  // no shadow effect on the text
    EXPECT_EQ(read.size, 50);   // the size is not read back
}

TEST_F(StylesTest, PopulateTakesTheTextAndWarnsAboutRepeatedEffects) {
    engine::Text& text = MakeText("Heading");
    // Two shadows, red then green, so the colour that ends up in the style names the one that was
    // used.
    auto& first = text.gameObject().AddComponent<engine::Shadow>();
    first.SetEffectColor({1, 0, 0, 1});
    auto& second = text.gameObject().AddComponent<engine::Shadow>();
    second.SetEffectColor({0, 1, 0, 1});
    ThemeTextSettings built;
    built.Populate(text);
    EXPECT_EQ(built.usedBy.size(), 1u);
    EXPECT_NE(built.usedBy[0].find("Heading"), std::string::npos);
    EXPECT_EQ(built.font, "DejaVu Sans");
    // Building from a text takes its size, 30, whereas UpdateThemeTextSettings leaves the style's
    // size alone.
    EXPECT_EQ(built.size, 30);
    EXPECT_FALSE(built.outline);
    EXPECT_TRUE(built.shadow);
    EXPECT_FLOAT_EQ(built.shadowColor.g, 1);  // the later effect wins
    EXPECT_TRUE(log().Contains("Found more than one shadow when constructing a new ThemeTextSetting for "));
    // Repeats are counted per effect type: two shadows must not be reported as outlines.
    EXPECT_FALSE(log().Contains("Found more than one outline"));
}

TEST_F(StylesTest, MatchesComparesFontColourAndEffectFlagsOnly) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as none of the lambdas in the table captures
        // anything.
        void (*change)(ThemeTextSettings&);
        bool matches;
    };
    // The two red rows bracket the tolerance. A change of 1e-6 is larger than 1e-10, but its
    // square is about 1e-12 and passes; 1e-3 squares to 1e-6 and does not. The limit therefore
    // fits a squared distance, not a plain difference.
    const Case cases[] = {
        {"same", [](ThemeTextSettings&) {}, true},
        {"size", [](ThemeTextSettings& s) { s.size = 12; }, true},
        {"shadow colour", [](ThemeTextSettings& s) { s.shadowColor = {1, 1, 1, 1}; }, true},
        {"outline colour and offset", [](ThemeTextSettings& s) { s.outlineColor = {1, 0, 1, 1}; s.outlineOffset = {9, 9}; }, true},
        {"use case", [](ThemeTextSettings& s) { s.useCaseName = "Other"; }, true},
        {"colour within 1e-10", [](ThemeTextSettings& s) { s.color.r -= 1e-6f; }, true},
        {"colour", [](ThemeTextSettings& s) { s.color.r -= 1e-3f; }, false},
        {"alpha", [](ThemeTextSettings& s) { s.color.a = 0.5f; }, false},
        {"font", [](ThemeTextSettings& s) { s.font = "DejaVu Sans"; }, false},
        {"outline flag", [](ThemeTextSettings& s) { s.outline = !s.outline; }, false},
        {"shadow flag", [](ThemeTextSettings& s) { s.shadow = !s.shadow; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Outline on and shadow off, so the two flag rows try a flag being cleared and a flag
        // being set.
        const ThemeTextSettings a = Style(true, false);
        ThemeTextSettings b = a;
        c.change(b);
        EXPECT_EQ(a.Matches(b), c.matches);
        // Asked the other way round too, since the answer must not depend on which style is asked.
        EXPECT_EQ(b.Matches(a), c.matches);
    }
}

TEST_F(StylesTest, DescriptiveNames) {
    struct Case {
        bool outline, shadow;
        const char* expected;
    };
    // The name is the font, the colour text handed in, then _O for an outline and _S for a shadow,
    // in that order. The caller supplies the colour text; FF8000 happens to be this style's
    // orange.
    for (const Case& c : {Case{false, false, "DejaVu Serif_FF8000"}, Case{true, false, "DejaVu Serif_FF8000_O"},
                          Case{false, true, "DejaVu Serif_FF8000_S"}, Case{true, true, "DejaVu Serif_FF8000_O_S"}})
        EXPECT_EQ(Style(c.outline, c.shadow).GetDescriptiveName("FF8000"), c.expected);
}

TEST_F(StylesTest, StyleIndexKeepsTheFirstOfAUseCaseAndLogsTheRest) {
    ThemeAssetTable table;
    // Returns the shared pointer so that a test can check which object the index kept, not just
    // that the key exists.
    auto add = [&](const char* useCase) {
        auto s = std::make_shared<ThemeTextSettings>(Style(false, false));
        s->useCaseName = useCase;
        table.themeTextSettings.push_back(s);
        return s;
    };
    // The list becomes Title, Body, Title, null and an empty use case, at positions 0 to 4.
    // Positions 0 and 1 are indexed, the other three are refused.
    auto title = add("Title");
    add("Body");
    add("Title");
    table.themeTextSettings.push_back(nullptr);
    add("");
    const auto& index = table.CachedTextSettings();
    EXPECT_EQ(index.size(), 2u);
    // Compares the pointers, as the second Title has equal contents and could not be told apart by
    // value.
    EXPECT_EQ(index.at("Title"), title);
    // A duplicate, a null and an empty use case share one message, so only the position tells
    // which entry was meant.
    for (int i : {2, 3, 4})
        EXPECT_TRUE(log().Contains(LogLevel::Error, "Couldn't cache index " + std::to_string(i) +
                                                        " of theme's ThemeTextSettings. Either the list has a null in "
                                                        "it, or an undefined use case, or a duplicate use case."))
            << i;
    EXPECT_FALSE(log().Contains("Couldn't cache index 1 "));
    // Built on first read only.
    add("Late");
    // A rebuilt index would hold 3 entries by now.
    EXPECT_EQ(table.CachedTextSettings().size(), 2u);
}

TEST_F(StylesTest, TemplateIndexBySpriteOrTextureName) {
    ThemeAssetTable table;
    // The table stores a pointer to the object, so components added to the returned object
    // afterwards are still found, as long as that happens before the index is first read.
    auto templ = [&](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        UIThemeTemplate t;
        t.templateObject = go;
        table.templates.push_back(t);
        return go;
    };
    auto texture = std::make_shared<engine::render::Texture>(4, 4);
    texture->name = "panel_tex";
    // This image's sprite uses the same texture as the raw image below. It is filed under the
    // sprite's name, so the two do not collide on panel_tex.
    templ("WithImage")->AddComponent<engine::Image>().SetSprite(engine::render::Sprite::Whole("button_sprite", texture));
    templ("WithRaw")->AddComponent<engine::RawImage>().SetTexture(texture);
    templ("Bare");
    // A template without an object has no name to report, so its message gives the position, 3.
    table.templates.push_back(UIThemeTemplate{});
    const auto& index = table.CachedThemeTemplates();
    EXPECT_EQ(index.size(), 2u);
    EXPECT_EQ(index.at("button_sprite").templateObject->name(), "WithImage");
    EXPECT_EQ(index.at("panel_tex").templateObject->name(), "WithRaw");
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Couldn't cache theme template for Bare because no Image or RawImage "
                                                "was found on the template object."));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "index 3"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, ". Skipping this template."));
}

TEST_F(StylesTest, DimensionFlagsFollowTheirStyle) {
    UIThemeTemplate t;
    // Width and height get different styles, so a getter that read the other field would fail.
    t.widthApplication = UIThemeTemplate::ApplyDimensionStyle::DONT_APPLY;
    t.heightApplication = UIThemeTemplate::ApplyDimensionStyle::TEMPLATE_IS_MIN;
    EXPECT_FALSE(t.applyWidth());
    EXPECT_TRUE(t.applyHeight());
}

TEST_F(StylesTest, ParasiteWithAMissingAssetEmptiesItsTargetAndRemovesItself) {
    auto texture = std::make_shared<engine::render::Texture>(2, 2);
    struct Case {
        UIParasite::UIType type;
        const char* name;
    };
    for (const Case& c : {Case{UIParasite::UIType::Sprite, "sprite"}, Case{UIParasite::UIType::Texture, "texture"},
                          Case{UIParasite::UIType::Font, "font"}}) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = engine::GameObject::Create(c.name);
        // Built while inactive, so that the parasite does not start before Setup has told it what
        // to load.
        go->SetActive(false);
        auto& image = go->AddComponent<engine::Image>();
        image.SetSprite(engine::render::Sprite::Whole("old", texture));
        engine::GameObject* target = go;
        if (c.type == UIParasite::UIType::Texture) {
            // Removed at once, not at the end of the frame, so the image is gone before its
            // replacement is added.
            engine::Object::DestroyImmediate(&image);
            target->AddComponent<engine::RawImage>().SetTexture(texture);
        } else if (c.type == UIParasite::UIType::Font) {
            engine::Object::DestroyImmediate(&image);
            target->AddComponent<engine::Text>().SetFont("DejaVu Serif");
        }
        // Neither name exists, which sends each type down its failure path.
        target->AddComponent<UIParasite>().Setup(c.type, "no_such_bundle", "no_such_asset");
        go->SetActive(true);
        // The parasite's removal is checked only after a frame has run.
        Step(1);
        EXPECT_EQ(target->GetComponent<UIParasite>(), nullptr);
        switch (c.type) {
            // The old sprite was set beforehand, so an empty image shows that the failed load
            // cleared it.
            case UIParasite::UIType::Sprite: EXPECT_FALSE(target->GetComponent<engine::Image>()->hasSprite()); break;
            case UIParasite::UIType::Texture: EXPECT_EQ(target->GetComponent<engine::RawImage>()->texture(), nullptr); break;
            case UIParasite::UIType::Font:  // an empty font: the text's default family
                // Compared with a newly made text, so the test does not depend on which family is
                // the default.
                EXPECT_EQ(target->GetComponent<engine::Text>()->font(),
                          engine::GameObject::Create("Fresh")->AddComponent<engine::Text>().font());
                break;
        }
    }
}

}  // namespace
