// The special categories' pictures, video addresses, styles and proxy events:
// the cache and its generic icon, refused server names, the promo's style and
// when it is built, and the proxies among the live events with their texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/net/ImageRequest.h"
#include "core/app/PrefabsFromFolder.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/framework/EventListItem.h"
#include "events/framework/GameEventV2.h"
#include "events/trivia/ZBLPromoCategoriesProxyEventHandler.h"
#include "tests/events/trivia/PromoFixture.h"
#include "ui/themes/HBHotSwapperManager.h"
#include "ui/themes/ZBLHotSwapLookup.h"

namespace promo_test {
namespace {

using SpritePtr = ZBLPromoCategoriesHandler::SpritePtr;
using HandlerList = KavelinEventsController::HandlerList;

// A plain white picture built in memory, with no file behind it. The tests mostly compare the
// pointers, not the pixels, and pass a size where they need to recognise a picture by its
// dimensions.
SpritePtr Picture(const std::string& name, int w = 4, int h = 4) {
    return engine::render::Sprite::Whole(
        name, engine::render::Texture::FromImage(engine::render::Image(w, h, engine::Color::white())));
}

// Starts with the handler alone and an empty picture cache. Tests put pictures into
// cachedLoadedSprites by hand or through OnImageLoaded, and build the style switcher themselves
// when they need one.
class PromoMediaTest : public PromoTest {
protected:
    void SetUp() override {
        PromoTest::SetUp();
        MakeHandler();
        // A picture of its own, so a fallback to the generic icon can be told apart both from null
        // and from a cached picture.
        handler->genericIcon = Picture("generic badge");
    }
    // A style switcher whose default style has its own art in every slot the
    // promo style replaces, and the two question panels.
    HBHotSwapperManager& MakeSwitcher() {
        auto style = std::make_shared<ZBLHotSwapLookup>();
        style->gameplayBackground = Picture("default gameplay");
        style->categoryPopupBackground = Picture("default popup");
        style->answerBGSpriteRegular = "default_answer";
        style->answerBGSpritePress = "default_answer_pressed";
        style->questionTextColor = engine::Color{0.1f, 0.1f, 0.4f, 1};
        style->darkQuestionBG = Picture("default panel");
        engine::GameObject* go = engine::GameObject::Create("HotSwapper");
        // Kept inactive while its fields are filled and switched on at the end, so the switcher
        // starts up with its styles and panels in place.
        go->SetActive(false);
        auto& switcher = go->AddComponent<HBHotSwapperManager>();
        // Default and current begin as the same object, so a changed currentLookup shows that
        // UpdateHotSwap() switched the style.
        switcher.defaultLookup = switcher.currentLookup = style;
        switcher.lookupDictionaryItems.push_back({"default", style});
        // The promo style finds the question panels under these two names; the promo's
        // is_dark_question_bg decides which one it takes.
        switcher.spriteDictionaryItems.push_back({"darkQuestionBG", Picture("dark panel")});
        switcher.spriteDictionaryItems.push_back({"brightQuestionBG", Picture("bright panel")});
        go->SetActive(true);
        Step(1);
        return switcher;
    }
    // Adds a promo to the handler and makes it the shown one. UpdateHotSwap() works on that static
    // pointer, so calling it twice builds the style of the promo added last.
    std::shared_ptr<ZBLPromoCategory> Shown(const std::string& name, int id) {
        auto promo = hbtest::AddPromo(*handler, name, id);
        ZBLPromoCategoriesHandler::CurrentlyShownPromo = promo;
        return promo;
    }
    // Gives null when the index is past the end or the entry is of another class, so a test can
    // assert on the result without checking the list first.
    static ZBLPromoCategoriesProxyEventHandler* Proxy(const HandlerList& list, size_t i) {
        return i < list.size() ? dynamic_cast<ZBLPromoCategoriesProxyEventHandler*>(list[i].get()) : nullptr;
    }
};

TEST_F(PromoMediaTest, GenericIconNamesSkipTheCacheInAnyCase) {
    const struct {
        const char* name;
        bool generic;
    } cases[] = {{"generic", true}, {"GENERIC", true}, {"Generic", true}, {"generic.png", false}, {"fossil.png", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZBLPromoCategory promo;
        promo.iconSpriteName = c.name;
        // Cached under the generic names too. Getting genericIcon back for those therefore proves
        // that the cache was passed over, not that it was empty.
        SpritePtr cached = Picture(c.name);
        handler->cachedLoadedSprites[c.name] = cached;
        // The whole name is compared, ignoring case: "GENERIC" gives the generic icon, while
        // "generic.png" is an ordinary file name and comes from the cache.
        EXPECT_EQ(handler->GetIcon(&promo), c.generic ? handler->genericIcon : cached);
    }
    ZBLPromoCategory none;
    EXPECT_EQ(handler->GetIcon(&none), handler->genericIcon) << "no icon name";
    EXPECT_EQ(handler->GetIcon(nullptr), handler->genericIcon);
    ZBLPromoCategory missing;
    // A name with nothing in the cache falls back to the generic icon, so an icon can be drawn
    // while its download is still running.
    missing.iconSpriteName = "not_yet.png";
    EXPECT_EQ(handler->GetIcon(&missing), handler->genericIcon) << "not downloaded yet";
}

TEST_F(PromoMediaTest, BackgroundsComeFromTheCacheOrNone) {
    auto promo = hbtest::AddPromo(*handler, "Dinosaurs", 12);
    promo->gameplayBackgroundSpriteName = "dino_game.png";
    promo->popupBackgroundSpriteName = "GENERIC";
    // Backgrounds differ from icons here: with no picture in the cache the answer is null, not the
    // generic icon.
    EXPECT_EQ(handler->GetGamePlayBackground("Dinosaurs"), nullptr) << "not downloaded";
    SpritePtr game = Picture("game"), popup = Picture("popup");
    handler->cachedLoadedSprites["dino_game.png"] = game;
    handler->cachedLoadedSprites["GENERIC"] = popup;
    EXPECT_EQ(handler->GetGamePlayBackground("Dinosaurs"), game);
    // A picture is cached under exactly this name, so null can only come from the name being
    // treated as generic before the lookup.
    EXPECT_EQ(handler->GetPopupBackground("Dinosaurs"), nullptr) << "a generic name is never looked up";
    EXPECT_EQ(handler->GetGamePlayBackground("Unknown"), nullptr);
}

TEST_F(PromoMediaTest, PicturesOfOnlyActivePromosAndTheirLogLines) {
    hbtest::AddPromo(*handler, "Dinosaurs", 12);
    SpritePtr picture = Picture("DINO-0001");
    // Question pictures are cached under the bare question id, without folder or extension.
    handler->OnImageLoaded("DINO-0001", picture);
    EXPECT_EQ(handler->GetQuestionImageFromID("Dinosaurs", "DINO-0001"), picture);
    EXPECT_TRUE(LogHas("GetQuestionImageFromID Dinosaurs DINO-0001"));
    EXPECT_TRUE(LogHas("cachedLoadedSprites: "));
    EXPECT_EQ(handler->GetQuestionImageFromID("Dinosaurs", "DINO-0002"), nullptr) << "not arrived yet";
    // The picture is in the cache, but the sub-category must first belong to a current promo.
    // "Fossils" does not, so the cached picture is not handed out.
    EXPECT_EQ(handler->GetQuestionImageFromID("Fossils", "DINO-0001"), nullptr) << "not an active promo";
    // A texture replaces an earlier picture; a missing one leaves no entry.
    handler->OnImageLoaded("DINO-0001", engine::render::Texture::FromImage(engine::render::Image(6, 3)));
    ASSERT_NE(handler->cachedLoadedSprites["DINO-0001"], picture);
    EXPECT_FLOAT_EQ(handler->cachedLoadedSprites["DINO-0001"]->nativeSize().x, 6);
    handler->OnImageLoaded("DINO-0002", std::shared_ptr<engine::render::Texture>());
    // Uses count() because operator[] would create the very entry whose absence is being checked.
    EXPECT_EQ(handler->cachedLoadedSprites.count("DINO-0002"), 0u);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Failed to load texture for DINO-0002"));
    handler->OnImageLoaded("DINO-0003", SpritePtr());
    EXPECT_EQ(handler->cachedLoadedSprites.count("DINO-0003"), 0u);
}

TEST_F(PromoMediaTest, VideoAddressesForListedIdsWithEncodedSegments) {
    hbtest::AddPromo(*handler, "Ocean Life", 13);
    // This list decides whether a question has a video. The handler builds the address from it
    // without asking the server whether the file is there.
    handler->videoQuestionIDs = {"OCEAN-0005", "ocean clip"};
    const std::string base = ZBLPromoCategoriesHandler::ContentServerURL();
    ASSERT_FALSE(base.empty());
    // The path is appended directly to the base, so the base has to end with its own slash.
    EXPECT_EQ(base.back(), '/');
    EXPECT_EQ(handler->GetQuestionVideoURLFromID("Ocean Life", "OCEAN-0005"),
              base + "trivia/category_promos/Ocean%20Life/OCEAN-0005.mp4")
        << "listed: an address although no file exists";
    // The sub-category and the id are encoded separately: the space in each becomes %20, while the
    // slash between them stays.
    EXPECT_EQ(handler->GetQuestionVideoURLFromID("Ocean Life", "ocean clip"),
              base + "trivia/category_promos/Ocean%20Life/ocean%20clip.mp4");
    EXPECT_TRUE(LogHas("GetQuestionVideoURLFromID Ocean Life OCEAN-0005"));
    EXPECT_FALSE(handler->GetQuestionVideoURLFromID("Ocean Life", "OCEAN-0006").has_value()) << "not listed";
    EXPECT_FALSE(handler->GetQuestionVideoURLFromID("Dinosaurs", "OCEAN-0005").has_value()) << "not a promo";
}

// The path is split at its slashes and each segment is percent-encoded. "?" and "#" become %3F and
// %23, since unencoded they would start a query or a fragment. One unacceptable segment refuses
// the whole path: "..", an empty one (from a leading or doubled slash), a backslash or a control
// character.
TEST_F(PromoMediaTest, AddressPathsAreEncodedSegmentBySegment) {
    const struct {
        const char* path;
        std::optional<std::string> encoded;
    } cases[] = {{"trivia/icons/dinosaurs.png", "trivia/icons/dinosaurs.png"},
                 {"trivia/category_promos/Ocean Life/a b.png", "trivia/category_promos/Ocean%20Life/a%20b.png"},
                 {"trivia/x?y#z.png", "trivia/x%3Fy%23z.png"},
                 {"trivia/../secret.png", std::nullopt},
                 {"/etc/passwd", std::nullopt},
                 {"trivia//a.png", std::nullopt},
                 {"trivia\\a.png", std::nullopt},
                 {"trivia/a\nb.png", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ZBLPromoCategoriesHandler::EncodePath(c.path), c.encoded);
    }
}

TEST_F(PromoMediaTest, UnsafeServerNamesAreRefusedAndNeverBecomeFiles) {
    auto promo = hbtest::AddPromo(*handler, "Dinosaurs", 12);
    // The server path and the local file name are judged separately. The first row pairs a refused
    // path with an ordinary file name, and the other three pair an ordinary path with a refused
    // file name.
    const struct {
        const char* path;
        const char* file;
    } cases[] = {{"trivia/icons/../../x.png", "x.png"}, {"trivia/icons/a.png", "../a.png"},
                 {"trivia/icons/b.png", "sub/b.png"}, {"trivia/icons/c.png", "c\\d.png"}};
    // A picture beside the image folder that "../a.png" would reach.
    const std::filesystem::path folder = harbrook::net::ImageRequest::ImageFolder();
    std::filesystem::create_directories(folder);
    // ImageFolder() ends with a separator, so the first parent_path() only drops that and the
    // second goes up one level. The file really exists there: had "../a.png" been followed, the
    // cache would hold this 5 by 7 picture and not the generic icon.
    ASSERT_TRUE(engine::render::SavePng(engine::render::Image(5, 7, engine::Color::white()),
                                        (folder.parent_path().parent_path() / "a.png").string()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        handler->LoadImage(c.path, c.file);
        // The refusal is settled inside LoadImage(), so the generic icon is in the cache with no
        // frame in between.
        EXPECT_EQ(handler->cachedLoadedSprites[c.file], handler->genericIcon);
        EXPECT_TRUE(Logged(engine::LogLevel::Error, "LoadImage refused"));
    }
    // A picture id or sub-category with a separator is one refused segment.
    handler->LoadQuestionImage(promo.get(), "../../DINO");
    EXPECT_EQ(handler->cachedLoadedSprites["../../DINO"], handler->genericIcon);
    // Now the id is an ordinary one and the sub-category carries the separators. It becomes a
    // folder segment of the path, so it is refused as well, and the generic icon is stored under
    // the id.
    promo->subCategoryName = "Dino/../..";
    handler->LoadQuestionImage(promo.get(), "DINO-0001");
    EXPECT_EQ(handler->cachedLoadedSprites["DINO-0001"], handler->genericIcon);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "LoadQuestionImage refused"));
}

TEST_F(PromoMediaTest, FailedDownloadStoresTheGenericIconUnderItsFileName) {
    HoldRequests();  // a requester at a port where nothing answers
    // HoldRequests() marks the requester as busy so that requests stay in line. Clearing the flag
    // lets this one go out and fail.
    App::networkManager->executing = false;
    handler->LoadImage("trivia/icons/dinosaurs.png", "dinosaurs.png");
    EXPECT_TRUE(LogHas("url: " + ZBLPromoCategoriesHandler::ContentServerURL() +
                       "trivia/icons/dinosaurs.png - filename: dinosaurs.png"));
    // The failure arrives some frames later. Waiting on count() keeps the wait itself from
    // creating the entry.
    ASSERT_TRUE(StepUntil([&] { return handler->cachedLoadedSprites.count("dinosaurs.png") > 0; }));
    EXPECT_EQ(handler->cachedLoadedSprites["dinosaurs.png"], handler->genericIcon);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Error downloading dinosaurs.png image"));
    // The icon, a background and a question picture under that name all show it.
    auto promo = hbtest::AddPromo(*handler, "Dinosaurs", 12);
    promo->iconSpriteName = promo->gameplayBackgroundSpriteName = "dinosaurs.png";
    EXPECT_EQ(handler->GetIcon("Dinosaurs"), handler->genericIcon);
    // A background that is merely missing gives null, but after a failed download the generic icon
    // sits in the cache under that file name, so the background lookup finds it like a normal
    // picture.
    EXPECT_EQ(handler->GetGamePlayBackground("Dinosaurs"), handler->genericIcon);
}

TEST_F(PromoMediaTest, LocalCopyIsLoadedWithoutADownload) {
    std::filesystem::create_directories(harbrook::net::ImageRequest::ImageFolder());
    // Saved as 5 by 7, so the height of 7 below identifies this file as the source of the cached
    // sprite.
    ASSERT_TRUE(engine::render::SavePng(engine::render::Image(5, 7, engine::Color::white()),
                                        harbrook::net::ImageRequest::ImageFolder() + "fossil.png"));
    handler->LoadImage("trivia/icons/fossil.png", "fossil.png");
    // The sprite is there right after the call, with no frame run, because a local copy is read at
    // once.
    ASSERT_NE(handler->cachedLoadedSprites["fossil.png"], nullptr);
    EXPECT_FLOAT_EQ(handler->cachedLoadedSprites["fossil.png"]->nativeSize().y, 7);
    EXPECT_TRUE(LogHas("Loading local fossil.png"));
    EXPECT_TRUE(LogHas("Successfully loaded fossil.png"));
}

TEST_F(PromoMediaTest, PromoWithoutItsOwnArtRegistersNoStyle) {
    HBHotSwapperManager& switcher = MakeSwitcher();
    const auto before = switcher.currentLookup;
    // The panel flag alone does not count as art of the promo's own. With either value, no style
    // is registered under the promo's name.
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark);
        handler->currentPromos.clear();
        auto promo = Shown("Plain", 20);
        promo->is_dark_question_bg = dark;
        handler->UpdateHotSwap();
        EXPECT_EQ(switcher.GetDicLookup("Plain"), nullptr);
        EXPECT_EQ(switcher.currentLookup, before) << "the current style stays";
    }
}

TEST_F(PromoMediaTest, PromoStyleReplacesItsSlotsAndBecomesCurrent) {
    HBHotSwapperManager& switcher = MakeSwitcher();
    auto promo = Shown("Dinosaurs", 12);
    promo->gameplayBackgroundSpriteName = "dino_game.png";
    promo->popupBackgroundSpriteName = "dino_popup.png";
    promo->buttonStyle = "green";
    promo->question_txt_color = engine::Color{0.1f, 0.3f, 0.2f, 1};
    promo->is_dark_question_bg = false;
    SpritePtr game = Picture("game"), popup = Picture("popup");
    // Both pictures have to be cached before UpdateHotSwap(), because the style takes them when it
    // is built and does not look again later.
    handler->cachedLoadedSprites["dino_game.png"] = game;
    handler->cachedLoadedSprites["dino_popup.png"] = popup;
    handler->UpdateHotSwap();
    auto style = std::dynamic_pointer_cast<ZBLHotSwapLookup>(switcher.GetDicLookup("Dinosaurs"));
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(switcher.currentLookup, style);
    EXPECT_NE(style, switcher.defaultLookup) << "a copy, not the default itself";
    EXPECT_EQ(style->gameplayBackground, game);
    EXPECT_EQ(style->categoryPopupBackground, popup);
    // The button sprite names are derived from buttonStyle: "green" becomes
    // "green_answer_button_regular" and "green_answer_button_pressed".
    EXPECT_EQ(style->answerBGSpriteRegular, "green_answer_button_regular");
    EXPECT_EQ(style->answerBGSpritePress, "green_answer_button_pressed");
    EXPECT_EQ(style->questionTextColor, promo->question_txt_color);
    // The style has a single question panel slot. With is_dark_question_bg false the bright panel
    // goes into it, although the slot is called darkQuestionBG.
    EXPECT_EQ(style->darkQuestionBG, switcher.GetDicSprite("brightQuestionBG"));
    auto fallback = std::dynamic_pointer_cast<ZBLHotSwapLookup>(switcher.defaultLookup);
    // The style is a copy, so writing the promo's values must leave the shared default as it was.
    // Otherwise the promo's buttons would stay after a return to the default style.
    EXPECT_EQ(fallback->answerBGSpriteRegular, "default_answer") << "the default is untouched";

    // Only a colour: still a style of its own, the rest copied from the default.
    handler->currentPromos.clear();
    auto tinted = Shown("Tinted", 21);
    tinted->question_txt_color = engine::Color{1, 0, 0, 1};
    handler->UpdateHotSwap();
    auto tint = std::dynamic_pointer_cast<ZBLHotSwapLookup>(switcher.GetDicLookup("Tinted"));
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->gameplayBackground, fallback->gameplayBackground);
    EXPECT_EQ(tint->answerBGSpriteRegular, "default_answer");
    // This slot is the exception to copying: it holds the switcher's dark panel, not the default
    // style's own "default panel".
    EXPECT_EQ(tint->darkQuestionBG, switcher.GetDicSprite("darkQuestionBG"));
}

TEST_F(PromoMediaTest, PictureArrivingAfterTheStyleWasBuiltDoesNotReachIt) {
    HBHotSwapperManager& switcher = MakeSwitcher();
    auto promo = Shown("Dinosaurs", 12);
    promo->gameplayBackgroundSpriteName = "dino_game.png";
    handler->UpdateHotSwap();
    auto style = std::dynamic_pointer_cast<ZBLHotSwapLookup>(switcher.GetDicLookup("Dinosaurs"));
    ASSERT_NE(style, nullptr);
    // A background name is enough to have a style built. Its slot is then null until the picture
    // exists, and the default style's background is not used in its place.
    EXPECT_EQ(style->gameplayBackground, nullptr) << "not downloaded when built";
    handler->OnImageLoaded("dino_game.png", Picture("late"));
    // Goes back to the default first, so the next UpdateHotSwap() has to make the promo style
    // current again and cannot pass by leaving things alone.
    switcher.SetDefaultStyle();
    handler->UpdateHotSwap();
    EXPECT_EQ(switcher.GetDicLookup("Dinosaurs"), style) << "built once";
    EXPECT_EQ(switcher.currentLookup, style);
    // The late picture is in the cache by now, but the stored style is reused as it was built, so
    // its background slot stays null.
    EXPECT_EQ(style->gameplayBackground, nullptr);

    // A scene's new switcher gets this run's style again, not a new build.
    engine::DestroyImmediate(&switcher.gameObject());
    // The new switcher starts with its own dictionary, without the promo style. The handler keeps
    // the styles it built and registers the same object here.
    HBHotSwapperManager& next = MakeSwitcher();
    handler->UpdateHotSwap();
    EXPECT_EQ(next.GetDicLookup("Dinosaurs"), style);
    EXPECT_EQ(next.currentLookup, style);
}

TEST_F(PromoMediaTest, NoShownPromoOrNoSwitcherChangesNothing) {
    // The shown promo is static and may still be set from an earlier test.
    ZBLPromoCategoriesHandler::CurrentlyShownPromo.reset();
    handler->UpdateHotSwap();
    HBHotSwapperManager& switcher = MakeSwitcher();
    const auto before = switcher.currentLookup;
    handler->UpdateHotSwap();
    EXPECT_EQ(switcher.currentLookup, before);
    // Built styles are remembered here, so an empty map shows that neither call built one.
    EXPECT_TRUE(handler->builtHotSwapLookups.empty());
}

TEST_F(PromoMediaTest, TwoPromosWithOneIdShareAProxyShowingTheLater) {
    // Proxies are matched by promo id, not by name. Both promos have id 7, so the first creates a
    // proxy and the second takes it over.
    auto first = hbtest::AddPromo(*handler, "Dinosaurs", 7);
    auto second = hbtest::AddPromo(*handler, "Fossils", 7);
    HandlerList list;
    handler->AddProxyEventHandler(list);
    ASSERT_EQ(list.size(), 1u);
    ZBLPromoCategoriesProxyEventHandler* proxy = Proxy(list, 0);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->PromoCategory, second);
    EXPECT_EQ(proxy->EventType(), "Special Categories");
    EXPECT_TRUE(proxy->IsEventLocal());
    // The proxy's event takes its end and its expiry from the same promo time.
    EXPECT_EQ(proxy->myEvent->timeEnd, second->timeEnd);
    EXPECT_EQ(proxy->myEvent->timeExpire, second->timeEnd);
    // The next update keeps the one proxy and gives it the newest record.
    auto newer = std::make_shared<ZBLPromoCategory>(*second);
    handler->currentPromos = {first, newer};
    handler->AddProxyEventHandler(list);
    ASSERT_EQ(list.size(), 1u);
    // The proxy object has to survive the update; what changes is the promo record it points to.
    EXPECT_EQ(Proxy(list, 0), proxy);
    EXPECT_EQ(proxy->PromoCategory, newer);
    EXPECT_TRUE(LogHas("... UPDATED proxy event handler for Fossils"));
    EXPECT_TRUE(LogHas("... ADDED proxy event handler for Dinosaurs"));
}

TEST_F(PromoMediaTest, EndedOrUnlistedPromosLoseTheirProxyAtTheNextUpdate) {
    auto dinos = hbtest::AddPromo(*handler, "Dinosaurs", 12);
    auto ocean = hbtest::AddPromo(*handler, "Ocean Life", 13);
    HandlerList list;
    handler->AddProxyEventHandler(list);
    ASSERT_EQ(list.size(), 2u);
    // Removal is a separate call from adding. It drops proxies whose promo has ended or is no
    // longer in currentPromos, and here neither applies.
    handler->RemoveExpiredProxyEventHandler(list);
    EXPECT_EQ(list.size(), 2u) << "both running and listed";
    // Still listed by the back-end, but over.
    dinos->timeEnd = DateTimeCheat::UtcNow().AddSeconds(-1);
    handler->RemoveExpiredProxyEventHandler(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(Proxy(list, 0)->PromoCategory, ocean);
    EXPECT_TRUE(LogHas("... REMOVED proxy event handler for SPECIAL CATEGORY: DINOSAURS"));
    // No longer listed.
    handler->currentPromos = {dinos};
    handler->RemoveExpiredProxyEventHandler(list);
    EXPECT_TRUE(list.empty());
}

TEST_F(PromoMediaTest, ProxyIsHiddenOnceItsPromoIsComplete) {
    // The language can hide a proxy too, so it is set to a supported one before the completed
    // quizzes are tested.
    SetLanguage("en");
    auto dinos = hbtest::AddPromo(*handler, "Dinosaurs", 12);
    HandlerList list;
    handler->AddProxyEventHandler(list);
    ZBLPromoCategoriesProxyEventHandler* proxy = Proxy(list, 0);
    ASSERT_NE(proxy, nullptr);
    const struct {
        int done;
        bool hidden;
    } rows[] = {{0, false}, {4, false}, {5, true}, {7, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.done);
        // The counts are kept by promo id, here 12. This promo is complete at five quizzes: 4
        // still shows the proxy, 5 hides it, and a count beyond that, such as 7, keeps it hidden.
        ZBLPromoCategoriesHandler::PromoQuizzesCompleted()[12] = r.done;
        EXPECT_EQ(proxy->IsEventHidden(), r.hidden);
    }
    // Back to an unfinished promo, so the language is the only thing left that can hide the proxy.
    ZBLPromoCategoriesHandler::PromoQuizzesCompleted()[12] = 0;
    SetLanguage("de");
    EXPECT_TRUE(proxy->IsEventHidden()) << "a language the promos do not support";
}

// The display name is the item title in capitals, or "SPECIAL CATEGORY: " with the promo's name
// when there is no title. The button uses its two own lines only when both are filled: "Dinosaurs"
// alone or "Week" alone falls back to the standard text.
TEST_F(PromoMediaTest, ProxyTexts) {
    ZBLPromoCategoriesProxyEventHandler proxy;
    auto promo = hbtest::PlayablePromo("Dinosaurs", 12);
    proxy.PromoCategory = promo;
    const struct {
        const char *item, *line1, *line2, *name, *button;
    } cases[] = {
        {"", "", "", "SPECIAL CATEGORY: DINOSAURS", "SPECIAL CATEGORY\nDINOSAURS"},
        {"Dinosaur Week", "Dinosaurs", "", "DINOSAUR WEEK", "SPECIAL CATEGORY\nDINOSAURS"},
        {"", "", "Week", "SPECIAL CATEGORY: DINOSAURS", "SPECIAL CATEGORY\nDINOSAURS"},
        {"Dino days", "Dinosaurs", "Week", "DINO DAYS", "DINOSAURS\nWEEK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The proxy holds the same promo object, so the texts changed here are seen by the next
        // call without a new proxy.
        promo->eventItemTitle = c.item;
        promo->eventButtonText1 = c.line1;
        promo->eventButtonText2 = c.line2;
        EXPECT_EQ(proxy.GetEventDisplayName(), c.name);
        EXPECT_EQ(proxy.GetMainMenuButtonText(), c.button);
    }
    // The icon is the promo handler's.
    promo->iconSpriteName = "dinosaurs.png";
    SpritePtr icon = Picture("dinosaurs");
    handler->cachedLoadedSprites["dinosaurs.png"] = icon;
    // The proxy has no picture of its own and asks the handler, so it follows the handler's cache
    // and its generic fallback.
    EXPECT_EQ(proxy.GetEventIcon(), icon);
}

TEST_F(PromoMediaTest, ProxyClassFollowsTheTitle) {
    EXPECT_EQ(ZBLPromoCategoriesProxyEventHandler::ClassForTitle(Kavelin::GameNames::Zorbalee),
              "ZBLPromoCategoriesProxyEventHandler");
    EXPECT_EQ(ZBLPromoCategoriesProxyEventHandler::ClassForTitle(Kavelin::GameNames::Ombrisa),
              "OMBPromoCategoriesProxyEventHandler");
    EXPECT_EQ(ZBLPromoCategoriesProxyEventHandler::ClassForTitle(Kavelin::GameNames::Halvesta),
              "HVSPromoCategoriesProxyEventHandler");
    hbtest::AddPromo(*handler, "Dinosaurs", 12);
    {
        // The phrase title registers its own proxy, which stays out of the event lists.
        App::SetGame(Kavelin::GameNames::Ombrisa);
        // A new list per title. In a list that already held a proxy for promo 12, the handler
        // would update that one and not create the class of the current title.
        HandlerList list;
        handler->AddProxyEventHandler(list);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->HandlerClassName(), "OMBPromoCategoriesProxyEventHandler");
        EXPECT_TRUE(list[0]->IsEventHidden());
        // The proxy is created by class name, and a name that is not registered would be logged as
        // an error.
        EXPECT_FALSE(Logged(engine::LogLevel::Error, "is not registered"));
    }
    // The religious edition registers its own proxy.
    App::SetGame(Kavelin::GameNames::Halvesta);
    HandlerList religious;
    handler->AddProxyEventHandler(religious);
    ASSERT_EQ(religious.size(), 1u);
    EXPECT_EQ(religious[0]->HandlerClassName(), "HVSPromoCategoriesProxyEventHandler");
    // The title is global, so it goes back to the one the other tests expect, and the last check
    // shows that proxies are added for it again.
    App::SetGame(Kavelin::GameNames::Zorbalee);
    HandlerList list;
    handler->AddProxyEventHandler(list);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(PromoMediaTest, RowContentShowsTheCaptionAndTheIcon) {
    engine::GameObject::Create("ZBLUtils")->AddComponent<ZBLUtils>();
    auto promo = hbtest::AddPromo(*handler, "Dinosaurs", 12);
    promo->iconSpriteName = "dinosaurs.png";
    SpritePtr icon = Picture("dinosaurs");
    handler->cachedLoadedSprites["dinosaurs.png"] = icon;
    HandlerList list;
    handler->AddProxyEventHandler(list);
    ASSERT_EQ(list.size(), 1u);

    // The row needs a rectangle and a canvas above it, since the content placed under it is made
    // of UI elements.
    engine::GameObject& rowGo = *engine::GameObject::Create<engine::RectTransform>("Row", canvas);
    auto& loader = rowGo.AddComponent<PrefabsFromFolder>();
    loader.folder = EventListItem::kContentsFolder;
    // With this off, the loader does not fill the row by itself, so the one content counted below
    // is what LoadEventListItemContent() asked for.
    loader.instantiateAllOnAwake = false;
    loader.disableByDefault = false;
    list[0]->LoadEventListItemContent(loader);
    auto contents = rowGo.GetComponentsInChildren<EventListItemContentPromoCategories>();
    ASSERT_EQ(contents.size(), 1u) << "the row template under the row";
    EventListItemContentPromoCategories& row = *contents[0];
    ASSERT_TRUE(row.text);
    // The caption uses the promo's name as it is written, not the capitals of the event's display
    // name.
    EXPECT_EQ(row.text->text(), "Complete levels in\nthe Dinosaurs category\nfor unique rewards!");
    ASSERT_TRUE(row.specialCatImage);
    // The picture reaches the row from the handler's cache by the promo's icon name. It was cached
    // before the content was loaded, so the generic icon is not used.
    EXPECT_EQ(row.specialCatImage->sprite(), icon);
    // The row must point back to the proxy that filled it. The list owns that proxy, so it has to
    // outlive the row's use of it.
    EXPECT_EQ(row.handler, list[0].get());
}

}  // namespace
}  // namespace promo_test
