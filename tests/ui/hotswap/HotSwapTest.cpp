// Styles and their manager: registries, switching, fallbacks, re-skins, the
// crosswise remote backgrounds and the religious title's element.
#include <filesystem>
#include <memory>
#include <string>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/NotificationCenter.h"
#include "core/net/ImageRequest.h"
#include "engine/object/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Platform.h"
#include "tests/support/EngineFixture.h"
#include "ui/themes/HBHotSwappedSprite.h"
#include "ui/themes/HBHotSwapperManager.h"
#include "ui/themes/HVSHotSwapLookup.h"
#include "ui/themes/ZBLHotSwapLookup.h"

namespace {

using engine::LogLevel;
using Sprite = HBHotSwapLookup::Sprite;

// The sprite covers a blank 2x2 texture. Tests compare the name, and a width other than 2 marks a
// picture that came from somewhere else.
Sprite MakeSprite(const std::string& name) {
    return engine::render::Sprite::Whole(name, std::make_shared<engine::render::Texture>(2, 2));
}

// Counts the re-skin messages.
class SwapListener : public engine::Behaviour {
public:
    // Running total since the fixture was set up. It lets a test tell a switch that took effect
    // from one that was ignored, even when the sprites look the same.
    int heard = 0;
    void SwapExistingSwappables(const Notification&) { ++heard; }
};

// Fixture for styles built in memory. A test creates the manager inactive with MakeManager, fills
// its public fields, then calls StartManager. Elements may be created before or after MakeManager,
// as long as they exist by the time the re-skin under test runs.
class HotSwapTest : public engine::testing::EngineTest {
protected:
    // The handler is registered before the listener is added as an observer, and both happen
    // before a manager exists. That is why the re-skin a manager does at its start is already
    // counted in heard.
    void SetUp() override {
        EngineTest::SetUp();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        RegisterGame();
        App::config = std::make_shared<AppConfigs>();
        NotificationCenter::RegisterHandler<SwapListener>(HBHotSwapperManager::kSwapMessage,
                                                          &SwapListener::SwapExistingSwappables);
        listener = &engine::GameObject::Create("Listener")->AddComponent<SwapListener>();
        NotificationCenter::DefaultCenter()->AddObserver(listener, HBHotSwapperManager::kSwapMessage);
    }
    // Undoes SetUp in reverse: the config goes first, then the platform, and the engine last.
    void TearDown() override {
        App::config.reset();
        platform::Platform::Uninstall();
        EngineTest::TearDown();
    }

    // Sprites are named tag plus slot, so "base_popup" tells an assertion both which style
    // answered and which slot was read. The two answer fields hold names rather than sprites and
    // resolve through the manager's sprite dictionary. The banner, dark question and category
    // slots stay unset, so tests that need them fill them in.
    static std::shared_ptr<ZBLHotSwapLookup> Style(const std::string& tag) {
        auto style = std::make_shared<ZBLHotSwapLookup>();
        style->lobbyBackground = MakeSprite(tag + "_lobby");
        style->gameplayBackground = MakeSprite(tag + "_gameplay");
        style->popupBackground = MakeSprite(tag + "_popup");
        style->answerBGSpriteRegular = tag + "_answer";
        style->answerBGSpritePress = tag + "_answer_pressed";
        style->questionTextColor = {0.1f, 0.2f, 0.3f, 1};
        style->questionTextShadow = true;
        return style;
    }
    // An inactive manager object to fill before it starts.
    HBHotSwapperManager& MakeManager() {
        // The object is switched off before the component is added, which holds back the manager's
        // start. Otherwise the start could run before the test has filled the item lists and the
        // current style.
        engine::GameObject* go = engine::GameObject::Create("HotSwapper");
        go->SetActive(false);
        manager = &go->AddComponent<HBHotSwapperManager>();
        return *manager;
    }
    // Activation alone is not relied on: the extra frame lets the start run, which builds the
    // dictionaries from the item lists and re-skins the elements. Entries put into the item lists
    // before this call end up in the dictionaries.
    void StartManager() {
        manager->gameObject().SetActive(true);
        Step(1);
    }
    // Each element begins with a sprite named after itself, such as "Popup_own", so a test can see
    // whether a re-skin replaced it or left it alone. The object is active from the start, so
    // myType is set after the component was added and the style's sprite comes with a later
    // re-skin.
    engine::GameObject* Element(HotSwapSpriteType type, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::Image>().SetSprite(MakeSprite(std::string(name) + "_own"));
        go->AddComponent<HBHotSwappedSprite>().myType = type;
        return go;
    }
    // An image without a sprite gives an empty string, so a test can check for "no sprite" by
    // comparing names. The object must carry an Image, because the component is used without a
    // null check.
    static std::string SpriteOf(const engine::GameObject* go) {
        auto sprite = go->GetComponent<engine::Image>()->sprite();
        return sprite ? sprite->name : std::string();
    }
    // A picture of the given width in the local image store.
    static void StoreLocally(const std::string& name, int width) {
        // The file goes where image requests look for local copies, so a style that asks for this
        // name gets it without a download. The width serves as the picture's identity in later
        // checks, while the height is 3 throughout. The helper must return void because
        // ASSERT_TRUE leaves it with a bare return.
        std::filesystem::create_directories(harbrook::net::ImageRequest::ImageFolder());
        ASSERT_TRUE(engine::render::SavePng(engine::render::Image(width, 3, engine::Color::red()),
                                            harbrook::net::ImageRequest::ImageFolder() + name));
    }

    // Set by MakeManager and null until then. The game object owns the component, so this is a
    // plain pointer, as is the listener below.
    HBHotSwapperManager* manager = nullptr;
    SwapListener* listener = nullptr;
};

TEST_F(HotSwapTest, RegistriesSkipEmptyEntriesAndALaterNameWins) {
    HBHotSwapperManager& m = MakeManager();
    auto first = Style("first");
    auto second = Style("second");
    // Of four entries one survives. The entry with an empty name and the one with a null style are
    // dropped, and the second "night" replaces the first, which gives the size of 1 checked below.
    m.lookupDictionaryItems = {{"night", first}, {"", Style("unnamed")}, {"empty", nullptr}, {"night", second}};
    m.spriteDictionaryItems = {{"gold_answer", MakeSprite("gold")}};
    // defaultLookup is left unset on purpose, so that the start has to fill it from this style.
    m.currentLookup = first;
    StartManager();
    EXPECT_EQ(m.lookupDictionary.size(), 1u);
    EXPECT_EQ(m.GetDicLookup("night"), second);
    EXPECT_EQ(m.GetDicLookup("unknown"), nullptr);
    EXPECT_EQ(m.GetDicSprite("gold_answer")->name, "gold");
    EXPECT_EQ(m.GetDicSprite("silver_answer"), nullptr);
    EXPECT_EQ(m.defaultLookup, first);  // the current style when no default is set
    // Adding at run time follows the same rule as the start: an existing name is overwritten, so
    // "night" goes back from second to first.
    m.AddLookupToDic("night", first);
    EXPECT_EQ(m.GetDicLookup("night"), first);
}

TEST_F(HotSwapTest, SwitchingStylesReSkinsAndPostsEveryTime) {
    // The element exists before the manager starts, so the re-skin at the start has something to
    // change.
    engine::GameObject* popup = Element(HotSwapSpriteType::popupBackground, "Popup");
    HBHotSwapperManager& m = MakeManager();
    auto base = Style("base");
    m.currentLookup = base;
    m.lookupDictionaryItems = {{"special", Style("special")}};
    StartManager();
    EXPECT_EQ(listener->heard, 1);  // the start re-skins
    EXPECT_EQ(SpriteOf(popup), "base_popup");

    struct Case {
        const char* name;
        // The lambdas in the table capture nothing, so they convert to plain function pointers and
        // receive the manager as an argument.
        void (*act)(HBHotSwapperManager&);
        // The total expected after the row, not the growth within it. Rows therefore depend on
        // their order, and a new row in the middle shifts the numbers after it.
        int heard;
        const char* sprite;
    };
    // The count starts at 1 from the manager's start. "special" makes it 2, the unknown and the
    // empty name leave both count and sprite alone, and the default style makes it 3 and brings
    // "base_popup" back. The last two rows add one message each, the final one without choosing a
    // style.
    const Case cases[] = {
        {"known style", [](HBHotSwapperManager& mm) { mm.SetStyle("special"); }, 2, "special_popup"},
        {"unknown style", [](HBHotSwapperManager& mm) { mm.SetStyle("missing"); }, 2, "special_popup"},
        {"empty name", [](HBHotSwapperManager& mm) { mm.SetStyle(""); }, 2, "special_popup"},
        {"default style", [](HBHotSwapperManager& mm) { mm.SetDefaultStyle(); }, 3, "base_popup"},
        {"same style again", [](HBHotSwapperManager& mm) { mm.SetStyle("special"); }, 4, "special_popup"},
        {"direct re-skin", [](HBHotSwapperManager& mm) { mm.SwapExistingSwappables(); }, 5, "special_popup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act(m);
        EXPECT_EQ(listener->heard, c.heard);
        EXPECT_EQ(SpriteOf(popup), c.sprite);
    }
}

TEST_F(HotSwapTest, EmptyRegistryIgnoresSetStyle) {
    HBHotSwapperManager& m = MakeManager();
    m.currentLookup = Style("base");
    StartManager();
    // The start has already posted a message, so the test compares with this baseline instead of
    // zero.
    const int heard = listener->heard;
    // "base" is the tag of the current style, but no style was registered under that name. The
    // lookup dictionary is empty, and the call neither switches nor posts.
    m.SetStyle("base");
    EXPECT_EQ(listener->heard, heard);
}

TEST_F(HotSwapTest, AnswerSpritesFallBackToTheDefaultStylesNames) {
    HBHotSwapperManager& m = MakeManager();
    auto base = Style("base");
    auto odd = Style("odd");  // names that are not in the sprite dictionary
    m.defaultLookup = base;
    m.currentLookup = base;
    m.lookupDictionaryItems = {{"odd", odd}, {"own", Style("own")}};
    // The gaps matter here. Neither "odd" name is listed, and "own_answer" is listed without its
    // pressed partner, so the fallback can be seen both for a whole style and for a single slot.
    m.spriteDictionaryItems = {{"base_answer", MakeSprite("base_answer")},
                               {"base_answer_pressed", MakeSprite("base_answer_pressed")},
                               {"own_answer", MakeSprite("own_answer")}};
    engine::GameObject* regular = Element(HotSwapSpriteType::answerBGSpriteRegular, "Regular");
    engine::GameObject* pressed = Element(HotSwapSpriteType::answerBGSpritePress, "Pressed");
    StartManager();

    struct Case {
        const char* style;
        const char* regular;
        const char* pressed;
    };
    // The fallback is decided per slot. "odd" takes both sprites from the default style's names.
    // "own" finds "own_answer" for the regular slot, but "own_answer_pressed" is missing, so its
    // pressed slot shows "base_answer_pressed".
    for (const Case& c : {Case{"odd", "base_answer", "base_answer_pressed"},
                          Case{"own", "own_answer", "base_answer_pressed"}}) {
        SCOPED_TRACE(c.style);
        m.SetStyle(c.style);
        EXPECT_EQ(SpriteOf(regular), c.regular);
        EXPECT_EQ(SpriteOf(pressed), c.pressed);
    }
    // Neither name known: nothing, and the element keeps its sprite.
    m.spriteDictionary.clear();
    // The style is still registered, so the switch itself goes through. With the sprite dictionary
    // empty, both "odd_answer" and the default's "base_answer" fail to resolve.
    m.SetStyle("odd");
    EXPECT_EQ(m.GetSpriteForCurrentStyleByType(HotSwapSpriteType::answerBGSpriteRegular), nullptr);
    // "own_answer" is left over from the last row of the loop. A slot that resolves to null must
    // not blank the image.
    EXPECT_EQ(SpriteOf(regular), "own_answer");
}

TEST_F(HotSwapTest, ElementsTakeTheirSlotFromTheStyle) {
    auto style = Style("s");
    // Style leaves these three slots empty, so they are filled here with names that do not follow
    // the tag pattern.
    style->darkQuestionBG = MakeSprite("dark");
    style->categoryPopupBackground = MakeSprite("category");
    style->popupBanner = MakeSprite("banner");
    engine::GameObject* background = Element(HotSwapSpriteType::background, "Background");
    engine::GameObject* banner = Element(HotSwapSpriteType::popupBanner, "Banner");
    engine::GameObject* darken = Element(HotSwapSpriteType::questionDarkenSprite, "Darken");
    engine::GameObject* category = Element(HotSwapSpriteType::categoryPopupBackground, "Category");
    engine::GameObject* chapter = Element(HotSwapSpriteType::chapterBackground, "Chapter");  // image only: untouched
    engine::GameObject* question = engine::GameObject::Create("Question");
    auto& text = question->AddComponent<engine::Text>();
    // White differs from the style's colour in every channel but alpha, so a blue value of 0.3
    // later on can only come from the style.
    text.SetColor({1, 1, 1, 1});
    auto& shadow = question->AddComponent<engine::Shadow>();
    // Both shadows start disabled, while the style asks for a question shadow. An enabled shadow
    // afterwards shows that the element's type drove the change.
    shadow.SetEnabled(false);
    question->AddComponent<HBHotSwappedSprite>().myType = HotSwapSpriteType::questionTextColor;
    engine::GameObject* shadowed = engine::GameObject::Create("Shadowed");
    shadowed->AddComponent<engine::Text>();
    auto& shadow2 = shadowed->AddComponent<engine::Shadow>();
    shadow2.SetEnabled(false);
    shadowed->AddComponent<HBHotSwappedSprite>().myType = HotSwapSpriteType::questionTextShadow;

    HBHotSwapperManager& m = MakeManager();
    m.currentLookup = style;
    StartManager();
    EXPECT_EQ(SpriteOf(background), "s_lobby");  // not in a game scene
    EXPECT_EQ(SpriteOf(banner), "banner");
    EXPECT_EQ(SpriteOf(darken), "dark");
    EXPECT_EQ(SpriteOf(category), "category");
    // The style has no sprite to give for this slot, so the element keeps the sprite it was
    // created with.
    EXPECT_EQ(SpriteOf(chapter), "Chapter_own");
    EXPECT_FLOAT_EQ(text.color().b, 0.3f);
    EXPECT_TRUE(shadow2.enabled());
    EXPECT_FALSE(shadow.enabled());  // a colour element leaves its shadow alone
}

// Neither a current nor a default style is set. Sprite and texture queries then answer null, while
// colour and bool queries hand back the fallback the caller passed in.
TEST_F(HotSwapTest, WithoutAStyleTheDefaultsAnswer) {
    HBHotSwapperManager& m = MakeManager();
    StartManager();
    EXPECT_EQ(m.GetSpriteForCurrentStyleByType(HotSwapSpriteType::background), nullptr);
    EXPECT_EQ(m.GetTextureForCurrentStyleByType(HotSwapSpriteType::chapterBackground), nullptr);
    EXPECT_FLOAT_EQ(m.GetColorForType(HotSwapSpriteType::questionTextColor, {0.5f, 0, 0, 1}).r, 0.5f);
    // The fallback is true so that a hard-coded false would be noticed.
    EXPECT_TRUE(m.GetBoolForType(HotSwapSpriteType::questionTextShadow, true));
}

TEST_F(HotSwapTest, UnknownSlotsOfTheQuizStyleLogAndAnswerNeutrally) {
    auto style = Style("s");
    // The banner is a sprite slot, so asking for its colour is the wrong kind of query. The answer
    // is opaque white, whose four channels add up to 4, together with an error in the log.
    const engine::Color white = style->GetColor(HotSwapSpriteType::popupBanner);
    EXPECT_FLOAT_EQ(white.r + white.g + white.b + white.a, 4);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "HBHotSwapLookup: no color for type: popupBanner"));
    EXPECT_FALSE(style->GetBool(HotSwapSpriteType::background));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "HBHotSwapLookup: no bool for type: background"));
    // A religious style with no chapter picture set. Textures are served for the chapter slot, so
    // the background type logs an error and gives null.
    HVSHotSwapLookup religious;
    EXPECT_EQ(religious.GetTexture(HotSwapSpriteType::background), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "HBHotSwapLookup: no texture for type: background"));
    // The base class differs from the quiz style: its colour answer is transparent rather than
    // white, and its sprite answer is null.
    HBHotSwapLookup plain;
    EXPECT_FLOAT_EQ(plain.GetColor(HotSwapSpriteType::questionTextColor).a, 0);  // EMPTY
    EXPECT_EQ(plain.GetSprite(HotSwapSpriteType::questionDarkenSprite), nullptr);
}

TEST_F(HotSwapTest, RemoteBackgroundsAreAssignedCrosswise) {
    // The widths 11 and 22 tell the two files apart once they are loaded, because the slots no
    // longer show which name was requested.
    StoreLocally("named_as_gameplay.png", 11);
    StoreLocally("named_as_category.png", 22);
    auto style = Style("s");
    style->gameplayBackgroundName = "named_as_gameplay.png";
    style->categoryPopupBackgroundName = "named_as_category.png";
    HBHotSwapperManager& m = MakeManager();
    m.currentLookup = style;
    // The style is registered as well as current, because the begin logic at the start goes
    // through the registered styles.
    m.lookupDictionaryItems = {{"remote", style}};
    StartManager();  // the start runs every style's begin logic; local copies arrive at once
    ASSERT_NE(style->categoryPopupBackground, nullptr);
    ASSERT_NE(style->gameplayBackground, nullptr);
    // The picture named in gameplayBackgroundName, 11 wide, lands in the category slot, and the
    // one named in categoryPopupBackgroundName, 22 wide, lands in the gameplay slot. Shipped style
    // records rely on this exchange, so straightening it here would swap their pictures.
    EXPECT_EQ(style->categoryPopupBackground->texture->width(), 11);
    EXPECT_EQ(style->gameplayBackground->texture->width(), 22);
    // The whole texture.
    EXPECT_FLOAT_EQ(style->gameplayBackground->rect.width, 22);
    EXPECT_FLOAT_EQ(style->gameplayBackground->rect.height, 3);
}

TEST_F(HotSwapTest, ReligiousChapterBackgroundAlsoBecomesTheGameplayBackground) {
    StoreLocally("chapter_03.png", 33);
    auto style = std::make_shared<HVSHotSwapLookup>();
    // In this class the field is a file name, not a sprite. The picture it names serves two slots:
    // a texture for the chapter and a sprite for gameplay.
    style->chapterBackground = "chapter_03.png";
    // Called directly, as no manager is needed to load a style's pictures. The local copy is
    // delivered within the call, so the checks follow without stepping a frame.
    style->DoBeginLogic();
    ASSERT_NE(style->gameplayBackground, nullptr);
    EXPECT_EQ(style->gameplayBackground->texture->width(), 33);
    auto texture = style->GetTexture(HotSwapSpriteType::chapterBackground);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 33);
    // Preloaded pictures are keyed by the same file name that the style holds.
    EXPECT_EQ(style->preloadedTextures->count("chapter_03.png"), 1u);
    // Clones share the preloaded pictures.
    auto clone = style->Clone();
    // The map itself is shared, not copied: releasing through the clone empties it for the style
    // it was cloned from too. Release a clone only when no other holder needs the pictures.
    clone->ReleaseResources();
    EXPECT_TRUE(style->preloadedTextures->empty());
}

TEST_F(HotSwapTest, ReligiousElementSwapsWhenCreated) {
    auto style = std::make_shared<HVSHotSwapLookup>();
    style->popupBackground = MakeSprite("verse_popup");
    HBHotSwapperManager& m = MakeManager();
    m.currentLookup = style;
    StartManager();
    engine::GameObject* go = engine::GameObject::Create("Verse");
    // The object stays inactive until myType is set, since the swap on activation reads the type.
    go->SetActive(false);
    go->AddComponent<engine::Image>();
    go->AddComponent<HVSHBHotSwappedSprite>().myType = HotSwapSpriteType::popupBackground;
    go->SetActive(true);
    EXPECT_EQ(SpriteOf(go), "verse_popup");  // before any frame or re-skin
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    // The same steps with the plain element type, as a contrast. It does not swap on activation,
    // and with no frame stepped its image is still without a sprite.
    plain->SetActive(false);
    plain->AddComponent<engine::Image>();
    plain->AddComponent<HBHotSwappedSprite>().myType = HotSwapSpriteType::popupBackground;
    plain->SetActive(true);
    EXPECT_EQ(SpriteOf(plain), "");
}

TEST_F(HotSwapTest, AFailedDownloadKeepsTheSlot) {
    auto style = Style("s");
    // Because of the crosswise assignment, a picture named here would go to the category slot, so
    // that is the slot to watch.
    style->gameplayBackgroundName = "../outside.png";  // refused: a failed delivery
    style->categoryPopupBackground = MakeSprite("kept");
    style->DoBeginLogic();
    // A few frames give a late delivery the chance to overwrite the slot before it is checked.
    Step(3);
    EXPECT_EQ(style->categoryPopupBackground->name, "kept");
}

}  // namespace
