// The lobby play button against the parser it waits for: when it turns
// tappable, what it shows by level, the cost count and the taps that do not
// start a paid level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/app/NotificationCenter.h"
#include "core/util/TweenCoinsText.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/titles/answers/AnswersFixture.h"
#include "titles/answers/CVNDataParser.h"
#include "titles/answers/CVNLobbyTemplates.h"
#include "titles/answers/CVNPlayButton.h"

namespace answers_test {
namespace {

// Stages the lobby's parser and play button under one canvas and steps frames until the parser
// reports that it has finished. Tests write the question file first and then call MakeLobby, which
// puts level and coins into App::player before either template is instantiated. The link between
// parser and button is static state, the dataLoaded flag and the onDataLoaded callback, so a test
// that stages several lobbies has to reset it between passes. The small helpers read what the
// button shows and turn a missing piece into a plain value that an expectation can compare.
class CVNPlayButtonTest : public AnswersTest {
protected:
    // The parser and the play button as the lobby makes them: pieces first.
    CVNPlayButton& MakeLobby(int level, int coins) {
        // Level and balance go in before the button exists, so its first frame already sees them.
        App::player->SetLevel(level);
        App::player->credits = coins;
        engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Templates::Instantiate(std::string(CVNLobby::kTitleFolder) + "Prefabs/LobbyPieces/CVNDataParser",
                                       &canvas->transform());
        engine::GameObject* go = engine::Templates::Instantiate(std::string(CVNLobby::kTitleFolder) + "Widgets/PlayButton",
                                                                &canvas->transform());
        EXPECT_NE(go, nullptr) << "the title's play button template is missing";
        auto* play = go ? go->GetComponent<CVNPlayButton>() : nullptr;
        EXPECT_NE(play, nullptr);
        return *play;
    }
    // A button reference that is not set counts as not interactable.
    static bool Interactable(const CVNPlayButton& play) { return play.button && play.button->IsInteractable(); }
    // activeInHierarchy also needs every parent to be active, so an object under a hidden parent
    // counts as not shown.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    // Gives an empty string when the cost display or its inner text is missing, so a comparison
    // with "100" fails instead of dereferencing null.
    static std::string CostShown(const CVNPlayButton& play) {
        return play.entryCostText && play.entryCostText->getCoinText() ? play.entryCostText->getCoinText()->text() : "";
    }
    void RunUntilLoaded() {
        // Stops at the first frame with the flag set and gives up after 120 frames, so a load that
        // never ends fails the check below instead of hanging.
        for (int i = 0; i < 120 && !CVNDataParser::dataLoaded; ++i) Step();
        ASSERT_TRUE(CVNDataParser::dataLoaded);
    }
};

TEST_F(CVNPlayButtonTest, TappableOnlyOnceQuestionsHaveLoaded) {
    const struct {
        const char* name;
        const char* file;  // none: no question file is packaged
        bool tappable;
    } cases[] = {
        {"questions", "q1\tPets\tDog\t60\tCat\t40\n", true},
        {"a file without a question", "q1\tNo answers\n", false},
        {"no file", nullptr, false},
    };
    // All three cases finish loading; only the one with a usable question may make the button
    // tappable.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // dataLoaded is static and still true from the case before. Without the reset, the check
        // that one frame is not enough would fail from the second case on.
        CVNDataParser::ResetStatics();
        // Removes the question file of the case before, which the "no file" case would otherwise
        // find.
        std::filesystem::remove_all(contentDir / "game");
        if (c.file) WriteContent("game/Corvane/Levels/Standard/CVNQuestions_en.txt", c.file);
        // Word lists keep the load going for a few frames.
        for (const char* length : {"3", "4", "5"})
            WriteContent(std::string("game/Corvane/Levels/WordLists/CommonWords/") + length + ".json", "[]");
        int earlier = 0;
        // Set before the button is made, so the button has to keep this callback when it hooks in
        // its own; the count shows that it ran exactly once.
        CVNDataParser::onDataLoaded = [&] { ++earlier; };
        CVNPlayButton& play = MakeLobby(3, 1000);
        Step();
        ASSERT_FALSE(CVNDataParser::dataLoaded);
        EXPECT_FALSE(Interactable(play)) << "the button waits for the parser";
        // dataLoaded means that loading has ended, not that a question was found: it also turns
        // true for the empty and the absent file.
        RunUntilLoaded();
        EXPECT_EQ(earlier, 1) << "a callback set before the button still runs";
        EXPECT_EQ(Interactable(play), c.tappable);
        // Parser and button are both children of the canvas, so destroying it removes the pair.
        // The step after it lets the removal happen before the next case builds its own.
        engine::Destroy(engine::GameObject::Find("Canvas"));
        Step();
    }
}

TEST_F(CVNPlayButtonTest, ShowsFreePlayBelowTheStartingLevelAndTheCostFromIt) {
    WriteContent("game/Corvane/Levels/Standard/CVNQuestions_en.txt", "q1\tPets\tDog\t60\tCat\t40\n");
    // Level 2 lies one below costStartLevel, which is 3, so the free text shows and the coin
    // target stays hidden.
    CVNPlayButton& free = MakeLobby(2, 1000);
    Step();
    EXPECT_EQ(free.costStartLevel, 3);
    EXPECT_TRUE(Shown(free.playTextFtuxGO));
    EXPECT_FALSE(Shown(free.playTextGO));
    EXPECT_FALSE(free.coinFlyTo->gameObject().activeInHierarchy());
    EXPECT_TRUE(free.useCustomSound);
    EXPECT_EQ(free.buttonLabel ? free.buttonLabel->text() : "", "LEVEL 2");
    // Only the button goes; MakeLobby then builds a new canvas, parser and button for the paid
    // half.
    engine::Destroy(&free.gameObject());
    Step();

    // Level 3 equals costStartLevel: the bound is inclusive, and the cost already shows there.
    CVNPlayButton& paid = MakeLobby(3, 1000);
    Step();
    EXPECT_TRUE(Shown(paid.playTextGO));
    EXPECT_FALSE(Shown(paid.playTextFtuxGO));
    EXPECT_EQ(CostShown(paid), "100");

    // A change of the star multiplier counts the cost to the economy's.
    Econ().questionEntryCost = 180;
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnStarMultiChanged");
    // The text counts from 100 to 180, so the new cost is read after 0.3 s rather than right after
    // the notification.
    RunFor(0.3);
    EXPECT_EQ(CostShown(paid), "180");
}

TEST_F(CVNPlayButtonTest, ShortOfCoinsNothingIsChargedAndTheResultIsFalse) {
    WriteContent("game/Corvane/Levels/Standard/CVNQuestions_en.txt", "q1\tPets\tDog\t60\tCat\t40\n");
    // 99 coins are one short of the entry cost of 100, the closest balance that must be refused.
    CVNPlayButton& play = MakeLobby(3, 99);
    RunUntilLoaded();
    // Starts from a point other than Unknown, so the check below proves that the tap changed it.
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Game_Store;
    int results = 0;
    // Starts as true, so a false afterwards can only come from the callback.
    bool lastResult = true;
    play.onPlayResult = [&](bool played) {
        ++results;
        lastResult = played;
    };
    play.OnButtonClick();
    EXPECT_EQ(results, 1);
    EXPECT_FALSE(lastResult);
    EXPECT_FALSE(play.onPlayResult) << "the result callback is cleared once reported";
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::Unknown);
    EXPECT_EQ(App::player->credits, engine::Decimal(99));
    EXPECT_FALSE(play.IsPaying());
    EXPECT_TRUE(Interactable(play));

    // An override takes the tap instead, whatever the balance.
    int overridden = 0;
    // With 1000 coins the level could be paid for, so the unchanged balance shows that the
    // override replaces the payment and does not just run before it.
    play.overridePlayButtonClick = [&] { ++overridden; };
    App::player->credits = 1000;
    play.OnButtonClick();
    EXPECT_EQ(overridden, 1);
    EXPECT_EQ(App::player->credits, engine::Decimal(1000));
    EXPECT_FALSE(play.IsPaying());
}

}  // namespace
}  // namespace answers_test
