// Level-gated lobby buttons: their states and colours, taps while locked, the
// template's click wiring run once, and the leagues rules.
#include "tests/ui/lobby/LobbyFixture.h"

#include "engine/render/SpriteCache.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/widgets/lobby/UnlockableElements.h"
#include "ui/widgets/lobby/UnlockableUILeagues.h"

namespace lobby_test {
namespace {

// A hand-made button with a by-level element, a persistent (template) and a
// runtime (code) click listener.
struct ByLevelButton {
    engine::Ref<KVUnlockableUIElementByLevel> element;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> face;
    // The two counters tell the kinds of listener apart: editorClicks rises only when the element
    // lets the click through, codeClicks with the button's own event.
    int editorClicks = 0;
    int codeClicks = 0;
};

class ByLevelTest : public LobbyTest {
protected:
    // The returned reference is to the fixture's one member, and the next call resets it together
    // with its counters, so the result of an earlier Make must not be used after another.
    ByLevelButton& Make(int unhideLevel, int unlockLevel) {
        b = ByLevelButton{};
        engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Gated", canvas);
        b.face = &go->AddComponent<engine::Image>();
        b.button = &go->AddComponent<engine::Button>();
        b.button->onClick().AddPersistentListener([this] { ++b.editorClicks; });
        engine::GameObject* label = engine::GameObject::Create<engine::RectTransform>("Text", go);
        b.text = &label->AddComponent<engine::Text>();
        engine::GameObject* lock = engine::GameObject::Create<engine::RectTransform>("Lock", go);
        auto& lockImage = lock->AddComponent<engine::Image>();
        auto& element = go->AddComponent<KVUnlockableUIElementByLevel>();
        element.unhideLevel = unhideLevel;
        element.unlockLevel = unlockLevel;
        element.buttonToLock = b.button;
        element.lockImage = &lockImage;
        element.textToDarken = {b.text};
        // The null entry checks that an empty slot in the list does no harm.
        element.imageToDarken = {b.face, nullptr};
        element.textLockedColor = engine::Color(0.3f, 0.3f, 0.3f, 1);
        element.textUnlockedColor = engine::Color(1, 0.9f, 0.2f, 1);
        b.element = &element;
        b.button->onClick().AddListener([this] { ++b.codeClicks; });
        // The first frame with the fields set: here the element evaluates its state, which the
        // tests read right after Make.
        Step(1);
        return b;
    }
    ByLevelButton b;
};

TEST_F(ByLevelTest, LockedElementUnlocksWithinSixtyFramesOfALevelUp) {
    Load(3);
    ByLevelButton& x = Make(1, 5);
    EXPECT_EQ(x.element->myLastUiState, UiLockedState::Locked);
    EXPECT_TRUE(x.element->lockImage->gameObject().activeSelf());
    EXPECT_FALSE(x.button->interactable());
    EXPECT_EQ(x.text->color(), x.element->textLockedColor);
    // Darkening halves red, green and blue and keeps alpha: the white face (1, 1, 1, 1) becomes
    // (0.5, 0.5, 0.5, 1).
    EXPECT_EQ(x.face->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));

    App::player->SetLevel(5);
    // The element looks at the level again only after a number of skipped frames, so the change
    // may take a while to show; 60 is the longest wait accepted.
    Step(60);
    EXPECT_EQ(x.element->myLastUiState, UiLockedState::Unlocked);
    EXPECT_FALSE(x.element->lockImage->gameObject().activeSelf());
    EXPECT_TRUE(x.button->interactable());
    EXPECT_EQ(x.text->color(), x.element->textUnlockedColor);
    EXPECT_EQ(x.face->color(), engine::Color(1, 1, 1, 1));
}

TEST_F(ByLevelTest, HiddenElementIsInvisibleAndDead) {
    Load(1);
    ByLevelButton& x = Make(2, 5);
    EXPECT_EQ(x.element->myLastUiState, UiLockedState::Hidden);
    // Make adds no CanvasGroup, so the group read here comes with the element, which hides by
    // alpha 0. The lock stays off too, as Hidden is a state of its own and not a kind of Locked.
    EXPECT_FLOAT_EQ(x.element->GetComponent<engine::CanvasGroup>()->alpha(), 0);
    EXPECT_FALSE(x.button->interactable());
    EXPECT_FALSE(x.element->lockImage->gameObject().activeSelf());
}

TEST_F(ByLevelTest, ClickRunsTheTemplateWiringOnceAndOnlyWhenOpen) {
    struct Case {
        int levelAtClick;
        int editorClicks;
    };
    // The button was unlocked at level 6; the check at the click sees the level then.
    const Case cases[] = {{6, 1}, {3, 0}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelAtClick);
        Load(6);
        ByLevelButton& x = Make(2, 5);
        ASSERT_EQ(x.element->myLastUiState, UiLockedState::Unlocked);
        EXPECT_EQ(x.button->onClick().GetPersistentEventCount(), 0) << "the element took the template's listeners";
        // No frame passes between the level change and the click, so the button still has its
        // unlocked state; only the check at the click can hold the template's listener back. With
        // unhide 2 and unlock 5, level 3 means locked and level 1 hidden.
        App::player->SetLevel(c.levelAtClick);
        // Invoking the event directly skips the pointer path and the button's interactable flag.
        x.button->onClick().Invoke();
        EXPECT_EQ(x.editorClicks, c.editorClicks);
        EXPECT_EQ(x.codeClicks, 1) << "listeners added by code stay on the button";
        // The check is back in place for the next click.
        App::player->SetLevel(6);
        // Evaluates at once instead of waiting for the next periodic evaluation, since the click
        // before may have left the button locked or hidden.
        x.element->CheckHiddenOrLocked();
        x.button->onClick().Invoke();
        // The case {6, 1} ends at 2 and the case {3, 0} at 1: exactly one more run, so a new
        // evaluation does not double the wiring.
        EXPECT_EQ(x.editorClicks, c.editorClicks + 1);
    }
}

TEST_F(LobbyTest, LockedLeaguesTapShowsTheUnlockLevelOnceWhileTheTooltipLives) {
    // Display level 0 keeps the button from hiding at level 3, while the unlock level 15 keeps it
    // locked.
    Econ().leaguesUnlockLevel = 15;
    Econ().leaguesButtonDisplayLevel = 0;
    Load(3);
    auto& leagues = Element<UnlockableUILeagues>("LeaguesButton");
    ASSERT_EQ(leagues.myLastUiState, UiLockedState::Locked);
    auto tap = engine::testing::Tap("Canvas/UnlockableRow/LeaguesButton");
    ASSERT_TRUE(tap.reachedTarget()) << tap.error << " " << tap.hitPath;
    ASSERT_EQ(Tooltips().size(), 1u);
    EXPECT_EQ(TooltipText(), "Unlocks at level 15");
    engine::testing::Tap("Canvas/UnlockableRow/LeaguesButton");
    EXPECT_EQ(Tooltips().size(), 1u);
    RunFor(4.5);
    EXPECT_EQ(Tooltips().size(), 0u);
    engine::testing::Tap("Canvas/UnlockableRow/LeaguesButton");
    EXPECT_EQ(Tooltips().size(), 1u) << "a new tooltip once the last one is gone";
}

TEST_F(LobbyTest, LeaguesVisibilityFollowsTheDisplayAndUnlockLevels) {
    struct Case {
        int displayLevel, unlockLevel, level;
        UiLockedState state;
        bool exclamation;
    };
    // A display level of -1 hides the button, tried at 1 and 30. In 20/5 at 6 the display level is
    // not reached but the unlock level is, and unlocking wins; at 3 neither is reached, so it
    // hides. In 0/5 the button is on display and turns from locked to unlocked at exactly 5.
    const Case cases[] = {
        {-1, 5, 1, UiLockedState::Hidden, false},  {-1, 5, 30, UiLockedState::Hidden, false},
        {20, 5, 6, UiLockedState::Unlocked, true}, {20, 5, 3, UiLockedState::Hidden, false},
        {0, 5, 3, UiLockedState::Locked, false},   {0, 5, 5, UiLockedState::Unlocked, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.displayLevel << "/" << c.unlockLevel << " at " << c.level);
        Econ().leaguesButtonDisplayLevel = c.displayLevel;
        Econ().leaguesUnlockLevel = c.unlockLevel;
        // With the flag stored, the one-time unlock animation does not start in these loads and
        // cannot disturb the state under test.
        engine::PlayerPrefs::SetInt(UnlockableUILeagues::kUnlockShownKey, 1);
        Load(c.level);
        auto& leagues = Element<UnlockableUILeagues>("LeaguesButton");
        EXPECT_EQ(leagues.myLastUiState, c.state);
        // A hidden button is never asked for its unlock level.
        if (c.state != UiLockedState::Hidden) {
            EXPECT_EQ(leagues.exclamationPoint->activeSelf(), c.exclamation);
        }
    }
}

TEST_F(LobbyTest, StoreAndFriendButtonsFollowTheirDisplayLevels) {
    struct Case {
        int storeLevel, friendLevel, level;
        UiLockedState store, friends;
    };
    // Display level 0 shows a button at level 1, and -1 hides it even at 50. The last two rows put
    // level 5 between the two display levels, once each way round, so reading the other button's
    // setting would fail. No row expects Locked.
    const Case cases[] = {
        {0, 0, 1, UiLockedState::Unlocked, UiLockedState::Unlocked},
        {-1, -1, 50, UiLockedState::Hidden, UiLockedState::Hidden},
        {4, 8, 5, UiLockedState::Unlocked, UiLockedState::Hidden},
        {6, 2, 5, UiLockedState::Hidden, UiLockedState::Unlocked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Econ().storeButtonDisplayLevel = c.storeLevel;
        Econ().friendInvButtonDisplayLevel = c.friendLevel;
        Load(c.level);
        EXPECT_EQ(Element<UnlockableUIStoreButton>("StoreButton").myLastUiState, c.store);
        EXPECT_EQ(Element<UnlockableUIFriendInviter>("FriendInviterButton").myLastUiState, c.friends);
        EXPECT_EQ(Element<UnlockableUIEvents>("EventsButton").myLastUiState, UiLockedState::Unlocked);
    }
}

TEST_F(LobbyTest, ElementWithoutAButtonLogsAndStaysInert) {
    Load(1);
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("NoButton", canvas);
    auto& element = go->AddComponent<UnlockableUIEvents>();
    // The element notices the missing button in this first frame, logs the object's name and
    // disables itself without evaluating, which leaves myLastUiState at None.
    Step(1);
    EXPECT_TRUE(log().Contains("make sure NoButton has a button for the KVUnlockableUIElement to work with"));
    EXPECT_FALSE(element.enabled());
    EXPECT_EQ(element.myLastUiState, UiLockedState::None);
}

}  // namespace
}  // namespace lobby_test

namespace lobby_test {
namespace {

class PackagedLobbyTest : public LobbyTest {
protected:
    // Switches the packaged content on for this fixture; the icon test needs real pictures to tell
    // them from placeholders.
    bool UseRealContent() const override { return true; }
};

// The row's icons are packaged pictures named by path: they must resolve to the
// drawn icons, while a name that is no resource stays a quiet placeholder.
TEST_F(PackagedLobbyTest, FeatureButtonsShowTheirPackagedIcons) {
    // The cache outlives engines: drop what an earlier engine without content left.
    for (const char* icon : {"leagues", "tournaments", "leaderboard", "store", "events", "friends"})
        engine::render::SpriteCache::Default().Remove(std::string("UI/Lobby/icon_") + icon);
    Load(50);
    for (const char* name : {"LeaguesButton", "TournamentsButton", "LeaderboardButton", "StoreButton", "EventsButton",
                             "FriendInviterButton"}) {
        engine::GameObject* icon = engine::GameObject::Find(std::string("Canvas/UnlockableRow/") + name + "/Icon");
        ASSERT_NE(icon, nullptr) << name;
        auto sprite = icon->GetComponent<engine::Image>()->sprite();
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_FALSE(sprite->placeholder) << name << " draws the placeholder";
        EXPECT_EQ(sprite->nativeSize(), engine::Vector2(128, 128)) << name;
    }
    // Cleared so that the check below sees just what the one Get call logs.
    log().Clear();
    auto missing = engine::render::SpriteCache::Default().Get("UI/Lobby/no_such_icon");
    EXPECT_TRUE(missing->placeholder);
    EXPECT_FALSE(log().Contains("Resources: no resource"));
}

}  // namespace
}  // namespace lobby_test
