// Pictures drawn at their own size on the reference canvas, over every
// registered template of every shipped title; and tooltips that stay below
// the windows opened over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "core/app/KVLaunchSceneManager.h"
#include "core/app/WordApp.h"
#include "core/net/AwardController.h"
#include "core/net/AwardType.h"
#include "core/net/ServerHandler.h"
#include "engine/input/EventSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "tests/content/SharpnessCheck.h"
#include "tests/ui/lobby/LobbyFixture.h"
#include "trivia/progression/ZBLExpertDisplay.h"
#include "trivia/progression/ZBLExpertsCollectionPopup.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "ui/themes/KVResources.h"
#include "ui/widgets/lobby/UnlockableUILeagues.h"
#include "engine/input/TestInput.h"
#include "ui/windows/KVMessagePopup.h"

namespace content_test {
namespace {

using content_check::SharpnessCheck;

class ContentSharpness : public lobby_test::LobbyTest {
protected:
    bool UseRealContent() const override { return true; }
    void SetUp() override {
        LobbyTest::SetUp();
        engine::Screen::SetSize(1080, 1920);
    }

    // Titles that ship a configuration, in declaration order.
    static std::vector<Kavelin::GameNames> ShippedTitles() {
        std::vector<Kavelin::GameNames> titles;
        for (const auto& entry : Kavelin::GameNamesTable())
            if (engine::Resources::Exists("game/" + std::string(entry.name) + "/config/ApplicationConfig"))
                titles.push_back(entry.value);
        return titles;
    }

    // The title whose resource folder holds the template; none for a shared one.
    static std::optional<std::string> OwnerOf(const std::string& path) {
        for (const auto& entry : Kavelin::GameNamesTable())
            if (path.rfind("game/" + std::string(entry.name) + "/", 0) == 0) return std::string(entry.name);
        return std::nullopt;
    }

    // The pictures the question screen puts on its parts while it plays.
    static std::vector<SharpnessCheck::Swap> QuestionScreenSwaps() {
        const std::string screen = ZBLGameplayUI::kTemplatePath;
        const std::string root = engine::Templates::NameOf(screen) + "/";
        const std::string art = "game/Zorbalee/UI/QuestionScreen/";
        return {
            {screen, root + "Border", {art + "border_final", art + "border_quizshow"}},
            {screen, root + "Chest", {art + "chest_wooden", art + "chest_silver", art + "chest_golden"}},
            {screen, root + "FeedbackGroup/ResultBanner", {art + "banner_correct", art + "banner_incorrect"}},
        };
    }

    // The pictures an expert card shows by its expert (the rarity backgrounds
    // and the portraits), wherever a window holds a card.
    static std::vector<SharpnessCheck::Swap> ExpertCardSwaps() {
        const std::string art = "game/Zorbalee/UI/";
        std::vector<std::string> backgrounds, portraits;
        for (const char* rarity : {"common", "uncommon", "rare", "epic"})
            backgrounds.push_back(art + "ExpertCards/bg_" + rarity);
        for (const std::string& name : engine::Resources::List(art + "Experts")) portraits.push_back(art + "Experts/" + name);
        EXPECT_FALSE(portraits.empty());
        std::vector<SharpnessCheck::Swap> swaps;
        for (const std::string path : {ZBLExpertDisplay::kTemplatePath, ZBLExpertsProfilePopup::kTemplatePath,
                                       ZBLExpertUpgradePopup::kTemplatePath}) {
            engine::GameObject* made = engine::Templates::Instantiate(path);
            if (!made) {
                ADD_FAILURE() << path << " could not be instantiated";
                continue;
            }
            const std::string root = engine::Templates::NameOf(path);
            const auto cards = made->GetComponentsInChildren<ZBLExpertDisplay>(true);
            EXPECT_EQ(cards.size(), 1u) << path;
            for (ZBLExpertDisplay* card : cards) {
                if (card->backgroundImage) swaps.push_back({path, PathIn(root, *made, card->backgroundImage->gameObject()), backgrounds});
                if (card->expertImage) swaps.push_back({path, PathIn(root, *made, card->expertImage->gameObject()), portraits});
            }
            engine::DestroyImmediate(made);
        }
        EXPECT_EQ(swaps.size(), 6u) << "every card has its background and its portrait";
        return swaps;
    }

    // An object's path as the check names it: from the template's root name.
    static std::string PathIn(const std::string& rootName, const engine::GameObject& root, const engine::GameObject& object) {
        std::string path = object.name();
        for (const engine::GameObject* g = object.parent(); g && g != &root; g = g->parent()) path = g->name() + "/" + path;
        return rootName + "/" + path;
    }
};

TEST_F(ContentSharpness, NoPictureIsMagnifiedOnTheReferenceCanvas) {
    const std::vector<Kavelin::GameNames> titles = ShippedTitles();
    ASSERT_GE(titles.size(), 6u) << "the main title and the five others ship";
    const std::vector<std::string> templates = engine::Templates::List("");
    ASSERT_FALSE(templates.empty());

    SharpnessCheck check;
    check.AddSwaps(QuestionScreenSwaps());
    check.AddSwaps(ExpertCardSwaps());
    std::set<std::string> instantiated;
    for (Kavelin::GameNames title : titles) {
        const std::string name(Kavelin::NameOf(title));
        SCOPED_TRACE(name);
        UseTitle(title);
        KVResources::ClearCachedGameResourcesPath();
        for (const std::string& path : templates) {
            const auto owner = OwnerOf(path);
            if (owner && *owner != name) continue;
            check.Template(path, name + ": " + path);
            instantiated.insert(path);
        }
    }
    EXPECT_TRUE(check.blurs().empty()) << check.Report();
    EXPECT_TRUE(instantiated.count(ZBLGameplayUI::kTemplatePath));
    EXPECT_GT(check.imagesChecked(), 150) << "the templates' pictures were reached";
}

// The object of the topmost graphic under the screen point.
const engine::GameObject* TopmostAt(engine::Vector2 point) {
    return engine::EventSystem::RaycastTop(point).gameObject.get();
}

TEST_F(ContentSharpness, TooltipsStayBelowOpenWindows) {
    Econ().leaguesUnlockLevel = 5;
    Econ().leaguesButtonDisplayLevel = 0;
    App::player->SetLevel(6);
    engine::SceneManager::LoadScene(KVLaunchSceneManager::kSceneName);
    Step(2);
    auto* leagues = engine::Object::FindObjectOfType<UnlockableUILeagues>();
    ASSERT_NE(leagues, nullptr) << "the lobby places the leagues button";
    // The one-time unlock sequence ends with its tooltip.
    WordApp::DeferredGameUIReadyEvent.Invoke();
    for (int frame = 0; frame < 600 && !leagues->currentToolTip; ++frame) Step();
    ASSERT_TRUE(leagues->currentToolTip) << "the unlock sequence placed its tooltip";
    DynamicToolTip* tip = leagues->currentToolTip.get();
    ASSERT_EQ(tip->topToolTipText->text(), "LEAGUES UNLOCKED!\nJOIN A CLUB NOW!");
    RunFor(0.5);  // faded in
    // Raycasts see every graphic of the tooltip (and later of the popup): what
    // they find on top is what is drawn on top.
    const auto seeAll = [](engine::GameObject& tree) {
        for (engine::Graphic* g : tree.GetComponentsInChildren<engine::Graphic>()) g->SetRaycastTarget(true);
        engine::UiSystem::UpdateLayoutAndOrder();
    };
    seeAll(tip->gameObject());
    engine::Vector2 bubble;
    ASSERT_TRUE(engine::testing::ScreenCenter(tip->topToolTipBox->gameObject(), bubble));
    const engine::RaycastResult over = engine::EventSystem::RaycastTop(bubble);
    ASSERT_TRUE(over.isValid());
    EXPECT_TRUE(over.gameObject->transform().IsChildOf(&tip->transform())) << over.gameObject->name() << ": the tooltip shows over the lobby";

    // The award a user sync brought, shown by the award controller.
    ServerHandler* handler = ServerHandler::Instance();
    ASSERT_NE(handler, nullptr);
    handler->currentAwards.push_back({"award-1", AwardType::credits, engine::Decimal(250), std::nullopt});
    auto* awards = engine::Object::FindObjectOfType<AwardController>();
    if (!awards) awards = &engine::GameObject::Create("Awards")->AddComponent<AwardController>();
    EXPECT_FALSE(awards->CheckForAwardsReadyToShow()) << "the award is on screen";
    RunFor(1);  // the popup's entrance is over; the tooltip still shows
    auto* popup = engine::Object::FindObjectOfType<KVMessagePopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->title);
    ASSERT_EQ(popup->title->text(), "AWARD");
    ASSERT_TRUE(tip->gameObject().activeInHierarchy()) << "the tooltip is still up";
    seeAll(tip->gameObject());
    seeAll(popup->gameObject());

    engine::Vector2 title;
    ASSERT_TRUE(engine::testing::ScreenCenter(popup->title->gameObject(), title));
    EXPECT_EQ(TopmostAt(title), &popup->title->gameObject());
    // Where the lobby's bubble reaches into the title (it is what covered it).
    const engine::Rect overlap =
        engine::RectTransformUtility::ScreenRect(*popup->title->rectTransform(), nullptr)
            .Intersect(engine::RectTransformUtility::ScreenRect(*tip->topToolTipBox, nullptr));
    ASSERT_GT(overlap.width, 0) << "the bubble reaches into the title";
    ASSERT_GT(overlap.height, 0) << "the bubble reaches into the title";
    EXPECT_EQ(TopmostAt(overlap.center()), &popup->title->gameObject()) << "the title is drawn over the bubble";
}

}  // namespace
}  // namespace content_test
