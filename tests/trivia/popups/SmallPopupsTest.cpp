// The small popups: out of questions, more categories, the leaderboard row,
// the leaderboard intro and the leaderboard first-use pointer.
#include <string>
#include <vector>

#include "core/persistence/CPlayerPrefs.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/LeaderboardPlayerInfo.h"
#include "social/competition/KVLeaderboardManager.h"
#include "social/competition/KVLeaderboardWindow.h"
#include "social/leagues/EditProfileButton.h"
#include "tests/trivia/popups/PopupsFixture.h"
#include "trivia/progression/ZBLLeaderBoardFTUXPopup.h"
#include "trivia/progression/ZBLLeaderboardIntroPopup.h"
#include "trivia/progression/ZBLLeaderboardUIMemberGridItem.h"
#include "trivia/progression/ZBLOutOfQuestionsPopup.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLMoreCategoriesPopup.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/widgets/lobby/LobbyUnlockables.h"
#include "ui/widgets/lobby/UnlockableUILeaderboard.h"

namespace popups_test {
namespace {

// Gives the queue's current window as a T. The result is null if there is no controller, no
// current window, or a window without that component. Unlike Shown, it does not ask whether the
// window is active.
template <class T>
T* ShownOf(const char* queue) {
    auto* controller = JNXWindowQueueController::Instance();
    engine::GameObject* shown = controller ? controller->CurrentWindowForQueue(queue) : nullptr;
    return shown ? shown->GetComponent<T>() : nullptr;
}

// ---- out of questions ----

class OutOfQuestionsTest : public PopupsTest {};

// Opens the popup twice, by the fly-out call and by the monolith call. OK must request one lobby
// load and close, whereas Close must leave the list of loads alone.
TEST_F(OutOfQuestionsTest, OkLoadsTheLobbyAndClosesWhileCloseOnlyCloses) {
    auto* popup = meta->ShowUGUIFlyOut<ZBLOutOfQuestionsPopup>(false);
    ASSERT_NE(popup, nullptr);
    Activate();
    // The window may be destroyed once it closes, so the raw pointer must not be used afterwards.
    // The Ref tests false for a destroyed object, and the check below accepts either a destroyed
    // or a deactivated window.
    engine::Ref<ZBLOutOfQuestionsPopup> ref(popup);
    Shot("out_of_questions_popup");
    ASSERT_TRUE(TapCentre(*popup->okButton));
    EXPECT_EQ(meta->loads, (std::vector<SceneType>{SceneType::Lobby}));
    // The load is requested with the immediate flag off.
    EXPECT_EQ(meta->immediateLoads, (std::vector<bool>{false}));
    Activate();
    EXPECT_TRUE(!ref || !ref->gameObject().activeSelf());

    auto* second = meta->ShowUGUIMonolith<ZBLOutOfQuestionsPopup>(false);
    ASSERT_NE(second, nullptr);
    Activate();
    engine::Ref<ZBLOutOfQuestionsPopup> secondRef(second);
    second->Close();
    Activate();
    EXPECT_TRUE(!secondRef || !secondRef->gameObject().activeSelf());
    // The one load still recorded is the lobby load from the OK tap above.
    EXPECT_EQ(meta->loads.size(), 1u) << "close loads nothing";
}

// ---- more categories ----

class MoreCategoriesTest : public PopupsTest {};

// The popup needs the game scene, exactly the configured level, and no stored mark that it was
// shown before.
TEST_F(MoreCategoriesTest, ShowsOnceAtItsLevelInTheGameScene) {
    const int level = App::GetGameSpecificEcon<ZBLEcon>()->moreCategoriesShowLevel;
    // The cases below are written around level 2, so a different configured value stops the test
    // here instead of causing confusing failures later.
    ASSERT_EQ(level, 2);
    struct Case {
        SceneType scene;
        int level;
    };
    // The right level in the wrong scene, then the right scene one level above and one below.
    // Level 3 being refused shows that the level must match exactly, not merely be reached.
    const Case refused[] = {{SceneType::Lobby, 2}, {SceneType::Game, 3}, {SceneType::Game, 1}};
    for (const Case& c : refused) {
        meta->activeScene = c.scene;
        App::player->SetLevel(c.level);
        EXPECT_FALSE(meta->ShowGameSpecificPopup());
    }
    // A refused call must queue nothing. It must not store the mark either, or the accepted call
    // below would fail.
    EXPECT_TRUE(Shown(monolith::kQueueName).empty());
    meta->activeScene = SceneType::Game;
    App::player->SetLevel(2);
    ASSERT_TRUE(meta->ShowGameSpecificPopup());
    Activate();
    auto* popup = ShownOf<ZBLMoreCategoriesPopup>(monolith::kQueueName);
    ASSERT_NE(popup, nullptr);
    // The mark is already stored while the popup is open, before the player answers it. The
    // default of false means a key that was never written reads as not shown.
    EXPECT_TRUE(CPlayerPrefs::GetBool(ZBLMoreCategoriesPopup::POPUP_SHOWN_KEY, false));
    std::vector<std::string> names;
    for (const auto& t : popup->categoryText) names.push_back(t->text());
    // Names and order are both checked, because the icon loop pairs text and image by the same
    // index.
    EXPECT_EQ(names, (std::vector<std::string>{"Brands", "Football", "Birds"}));
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(popup->categoryImage[i]->sprite(), ZBLUtils::Instance()->GetCategoryIcon(names[i])) << names[i];
    Shot("more_categories_popup");

    engine::Ref<ZBLMoreCategoriesPopup> ref(popup);
    ASSERT_TRUE(TapCentre(*popup->continueButton));
    Activate();
    EXPECT_TRUE(!ref || !ref->gameObject().activeSelf());
    // Scene and level still fit, so the refusal comes from the stored mark.
    EXPECT_FALSE(meta->ShowGameSpecificPopup()) << "once";
    EXPECT_FALSE(log().Contains("borked"));
}

// A list too long for the slots must not leave a half-filled popup on screen. It logs an error,
// closes itself and still stores the mark, so it does not come back to fail again.
TEST_F(MoreCategoriesTest, MoreNamesThanSlotsFailsOutClosesAndStillMarksItShown) {
    auto* popup = meta->ShowUGUIMonolith<ZBLMoreCategoriesPopup>(false);
    ASSERT_NE(popup, nullptr);
    // Replaced after the window is created but before it activates, because the popup fills its
    // slots on activation. Four names are one more than the three it normally shows.
    popup->categoriesToShow = {"Brands", "Football", "Birds", "Animals"};
    engine::Ref<ZBLMoreCategoriesPopup> ref(popup);
    Activate();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "More Categories Popup is borked, failing out"));
    EXPECT_TRUE(CPlayerPrefs::GetBool(ZBLMoreCategoriesPopup::POPUP_SHOWN_KEY, false));
    // The first wait activates the window and triggers the failure; this second one lets the close
    // finish.
    Activate();
    EXPECT_TRUE(!ref || !ref->gameObject().activeSelf());
    EXPECT_TRUE(Shown(monolith::kQueueName).empty());
    // With the fixture's game scene, level 2 would allow the popup, so only the stored mark can
    // refuse it.
    App::player->SetLevel(2);
    EXPECT_FALSE(meta->ShowGameSpecificPopup());
}

// The close button must be reachable by a real tap and end the popup just as the continue button
// does.
TEST_F(MoreCategoriesTest, CloseClosesToo) {
    auto* popup = meta->ShowUGUIMonolith<ZBLMoreCategoriesPopup>(false);
    ASSERT_NE(popup, nullptr);
    Activate();
    engine::Ref<ZBLMoreCategoriesPopup> ref(popup);
    ASSERT_TRUE(TapCentre(*popup->closeButton));
    Activate();
    EXPECT_TRUE(!ref || !ref->gameObject().activeSelf());
}

// ---- leaderboard row ----

class LeaderboardRowTest : public PopupsTest {};

// Ranks 1 to 3 show a medal sprite in place of the number, and from rank 4 on the number shows.
// Stars are written in full with thousands separators, so 1234567 becomes "1,234,567" and 999
// stays as it is.
TEST_F(LeaderboardRowTest, MedalsForTheFirstThreePlacesAndTheNumberBelow) {
    struct Case {
        int rank;
        int stars;
        const char* badge;  // empty: no medal, the number shows
        const char* starsText;
    };
    const Case cases[] = {{1, 1234567, "medal_first", "1,234,567"},
                          {2, 98765, "medal_second", "98,765"},
                          {3, 1000, "medal_third", "1,000"},
                          {4, 999, "", "999"},
                          {27, 0, "", "0"}};
    auto* list = engine::GameObject::Create<engine::RectTransform>("List", canvas);
    // The layout group stacks the five rows, so they do not cover each other in the screenshot.
    auto& column = list->AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(16);
    list->GetComponent<engine::RectTransform>()->SetSizeDelta({900, 900});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        auto* go = engine::Templates::Instantiate(ZBLLeaderboardUIMemberGridItem::kTemplatePath, &list->transform());
        auto* row = go->GetComponent<ZBLLeaderboardUIMemberGridItem>();
        LeaderboardPlayerInfo member{"Player " + std::to_string(c.rank), c.rank, c.stars};
        row->UpdateUIFromMember(member);
        EXPECT_EQ(row->apples->text(), c.starsText);
        EXPECT_EQ(row->playerName->text(), member.getName());
        const bool medal = *c.badge != 0;
        EXPECT_EQ(row->awardImage->gameObject().activeSelf(), medal);
        // Medal and number exclude each other: exactly one of them is active in a row.
        EXPECT_EQ(row->rank->gameObject().activeSelf(), !medal);
        if (medal) {
            const std::string badge = std::string("game/Zorbalee/UI/Leaderboard/") + c.badge;
            // Without this check, a sprite missing from both the row and the cache would compare
            // as null with null and pass.
            ASSERT_NE(row->awardImage->sprite(), nullptr);
            EXPECT_EQ(row->awardImage->sprite(), engine::render::SpriteCache::Default().Find(badge));
        } else {
            EXPECT_EQ(row->rank->text(), std::to_string(c.rank));
        }
    }
    Shot("leaderboard_rows");
}

// Rows can be filled again for another player, so each update must set both sides of the medal or
// number choice. Going from rank 2 to rank 4 has to hide the old medal as well as show the number.
TEST_F(LeaderboardRowTest, ARowReusedForAnotherPlayerSwapsMedalAndNumber) {
    auto& go = Build(ZBLLeaderboardUIMemberGridItem::kTemplatePath);
    auto* row = go.GetComponent<ZBLLeaderboardUIMemberGridItem>();
    row->UpdateUIFromMember({"Ada", 2, 50});
    EXPECT_TRUE(row->awardImage->gameObject().activeSelf());
    row->UpdateUIFromMember({"Bo", 4, 12345});
    EXPECT_FALSE(row->awardImage->gameObject().activeSelf());
    EXPECT_TRUE(row->rank->gameObject().activeSelf());
    EXPECT_EQ(row->rank->text(), "4");
    EXPECT_EQ(row->apples->text(), "12,345");
    EXPECT_EQ(row->avatarInitial->text(), "B");
}

// The base row shortens stars, so 1500 reads "1.5K", and it shows the number even for rank 2. Only
// three widgets are assigned, so the update must cope with the others being unset.
TEST_F(LeaderboardRowTest, TheBaseRowAbbreviatesStars) {
    auto* go = engine::GameObject::Create<engine::RectTransform>("Row", canvas);
    auto& row = go->AddComponent<LeaderboardUIMemberGridItem>();
    row.apples = &engine::GameObject::Create<engine::RectTransform>("Apples", go)->AddComponent<engine::Text>();
    row.rank = &engine::GameObject::Create<engine::RectTransform>("Rank", go)->AddComponent<engine::Text>();
    row.avatarInitial = &engine::GameObject::Create<engine::RectTransform>("Initial", go)->AddComponent<engine::Text>();
    // The name begins with a two-byte UTF-8 character. Taking only the first byte as the initial
    // would cut it in half and give invalid text.
    row.UpdateUIFromMember({"\xC3\xA9lodie", 2, 1500});
    EXPECT_EQ(row.apples->text(), "1.5K");
    EXPECT_EQ(row.rank->text(), "2");
    EXPECT_EQ(row.avatarInitial->text(), "\xC3\xA9") << "a whole first character";
}

// ---- leaderboard intro ----

class LeaderboardIntroTest : public PopupsTest {};

// Both buttons close the intro. Continue also puts the leaderboard at the head of the queue, ahead
// of a window that was already waiting, while close simply lets that window move up.
TEST_F(LeaderboardIntroTest, ContinueOpensTheLeaderboardInFrontAndCloseOnlyCloses) {
    struct Case {
        bool viaContinue;
        std::vector<std::string> queueAfter;
    };
    // Another window waits behind the intro; the leaderboard goes before it.
    const Case cases[] = {{true, {"KVLeaderboardPopup", "KVDailyBonusPopup"}}, {false, {"KVDailyBonusPopup"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viaContinue);
        auto* intro = meta->ShowUGUIMonolith<ZBLLeaderboardIntroPopup>(false);
        ASSERT_NE(intro, nullptr);
        // Queued second so that it waits behind the intro. Without it, opening at the front and
        // opening at the back would look the same.
        meta->ShowUGUIMonolith("KVDailyBonusPopup", false);
        Activate();
        ASSERT_EQ(Shown(monolith::kQueueName), "ZBLLeaderboardIntroPopup");
        if (c.viaContinue) Shot("leaderboard_intro_popup");
        ASSERT_TRUE(TapCentre(*(c.viaContinue ? intro->continueButton : intro->closeButton)));
        // Gives the closing window time to leave and the new head its delay before it activates,
        // so that Shown can report it.
        Activate();
        EXPECT_EQ(Order(), c.queueAfter);
        EXPECT_EQ(Shown(monolith::kQueueName), c.queueAfter.front());
        if (c.viaContinue) Shot("leaderboard_window");
        // Empties the queue, one window per round, so the next case starts with nothing left over.
        // The loop ends when no current window is found.
        while (auto* shown = ShownOf<MXRWindow>(monolith::kQueueName)) {
            shown->CloseWindow();
            Activate();
        }
    }
}

// ---- leaderboard first use ----

class LeaderboardFtuxTest : public PopupsTest {
protected:
    // Adds the leaderboard manager and raises the level before the real buttons are built, then
    // gives everything two frames to settle.
    void SetUp() override {
        PopupsTest::SetUp();
        App::player->SetLevel(10);
        engine::GameObject::Create("KVLeaderboardManager")->AddComponent<KVLeaderboardManager>();
        // The lobby's two real buttons, at the top right.
        realLeaderboard = &Build(std::string(LobbyUnlockables::kFolder) + "LeaderboardButton");
        // The two buttons sit on opposite sides, at x 330 and -330, so an arrow pointing at the
        // wrong one cannot pass the position check.
        realLeaderboard->GetComponent<engine::RectTransform>()->SetAnchoredPosition({330, 640});
        realProfile = &Build(EditProfileButton::kTemplatePath);
        realProfile->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-330, 640});
        Step(2);
    }
    // Opens the popup through the fly-out call and waits until it is active. No step has been
    // chosen yet at that point.
    ZBLLeaderBoardFTUXPopup& Open() {
        auto* popup = meta->ShowUGUIFlyOut<ZBLLeaderBoardFTUXPopup>(false);
        EXPECT_NE(popup, nullptr);
        Activate();
        return *popup;
    }
    // An empty reference counts as not active, so the caller need not test it first.
    static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    // Compares world positions because the popup's parts and the real buttons have different
    // parents, which makes their anchored positions incomparable. Depth is left out.
    static void ExpectAt(const engine::GameObject& go, const engine::GameObject& target) {
        const engine::Vector3 a = go.transform().position(), b = target.transform().position();
        EXPECT_NEAR(a.x, b.x, 0.01f);
        EXPECT_NEAR(a.y, b.y, 0.01f);
    }
    engine::GameObject* realLeaderboard = nullptr;
    engine::GameObject* realProfile = nullptr;
};

// Opening alone shows nothing: windows, arrow and button copies wait until one of the two step
// methods is called.
TEST_F(LeaderboardFtuxTest, StartsWithEverythingHidden) {
    ZBLLeaderBoardFTUXPopup& popup = Open();
    EXPECT_FALSE(Active(popup.leaderBoardWindow));
    EXPECT_FALSE(Active(popup.playerProfileWindow));
    EXPECT_FALSE(Active(popup.arrow));
    EXPECT_FALSE(popup.leaderBoardBtn->gameObject().activeSelf());
    EXPECT_FALSE(popup.editProfileBtn->gameObject().activeSelf());
}

// The step takes the real button, moves the arrow and a copy to its position and hides the
// original. Closing the popup must bring the original back.
TEST_F(LeaderboardFtuxTest, TheLeaderboardStepPointsAtTheButtonAndItsCopyCloses) {
    ZBLLeaderBoardFTUXPopup& popup = Open();
    engine::Ref<ZBLLeaderBoardFTUXPopup> ref(&popup);
    popup.ShowLeaderBoardWindow(realLeaderboard);
    Step(2);
    EXPECT_TRUE(Active(popup.leaderBoardWindow));
    EXPECT_FALSE(Active(popup.playerProfileWindow));
    EXPECT_TRUE(Active(popup.arrow));
    EXPECT_TRUE(popup.leaderBoardBtn->gameObject().activeSelf());
    EXPECT_FALSE(popup.editProfileBtn->gameObject().activeSelf());
    ExpectAt(*popup.arrow, *realLeaderboard);
    ExpectAt(popup.leaderBoardBtn->gameObject(), *realLeaderboard);
    EXPECT_FALSE(realLeaderboard->activeSelf()) << "the real button hides under its copy";
    // The other real button is not part of this step and must stay visible.
    EXPECT_TRUE(realProfile->activeSelf());
    Shot("leaderboard_ftux_leaderboard_step");

    // The copy's connection answer closes the popup, whatever it is.
    ASSERT_TRUE(popup.leaderBoardBtn->netWorkedButton->OnConnectionClick);
    // Called directly with a negative answer, the less obvious case, to show that the popup closes
    // even without a connection.
    popup.leaderBoardBtn->netWorkedButton->OnConnectionClick(false);
    // The real button is back at once, before the popup has finished closing.
    EXPECT_TRUE(realLeaderboard->activeSelf());
    Activate();
    EXPECT_TRUE(!ref || !ref->gameObject().activeSelf());
    EXPECT_TRUE(engine::Object::FindObjectsOfType<KVLeaderboardWindow>(true).empty()) << "the copy opens nothing";
}

// Goes from the first step straight to the second. The profile step must hide the leaderboard
// step's window and copy and move the shared arrow to the edit button.
TEST_F(LeaderboardFtuxTest, TheProfileStepPointsAtTheEditButtonAndATapOnItsCopyCloses) {
    ZBLLeaderBoardFTUXPopup& popup = Open();
    engine::Ref<ZBLLeaderBoardFTUXPopup> ref(&popup);
    popup.ShowLeaderBoardWindow(realLeaderboard);
    popup.ShowPlayerProfileWindow(realProfile);
    Step(2);
    EXPECT_TRUE(Active(popup.playerProfileWindow));
    EXPECT_FALSE(Active(popup.leaderBoardWindow));
    EXPECT_TRUE(popup.editProfileBtn->gameObject().activeSelf());
    EXPECT_FALSE(popup.leaderBoardBtn->gameObject().activeSelf());
    ExpectAt(*popup.arrow, *realProfile);
    ExpectAt(popup.editProfileBtn->gameObject(), *realProfile);
    EXPECT_FALSE(realProfile->activeSelf());
    Shot("leaderboard_ftux_profile_step");

    // The real button is hidden and its copy lies in the same place, so the tap must land on the
    // copy. It ends the popup, which restores the originals hidden by both steps, not just the
    // current one.
    ASSERT_TRUE(TapCentre(*popup.editProfileBtn->button));
    // Both remembered real buttons come back.
    EXPECT_TRUE(realProfile->activeSelf());
    EXPECT_TRUE(realLeaderboard->activeSelf());
    Activate();
    EXPECT_TRUE(!ref || !ref->gameObject().activeSelf());
}

}  // namespace
}  // namespace popups_test
