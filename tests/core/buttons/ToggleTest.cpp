// The window toggle: which window each choice asks for, the show-next flag,
// closing the window that holds the button, and the click sound last.
#include <gtest/gtest.h>

#include "core/util/ButtonWindowToggle.h"
#include "engagement/KVInviteManager.h"
#include "engine/input/TestInput.h"
#include "tests/core/buttons/ButtonsFixture.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace {

using buttons_test::ButtonsTest;
using engine::GameObject;

// Taps a toggle inside a holder window and checks what reaches RecordingMeta. A tap runs the
// ToggleActions entry for toggleWindow with the show-next flag, then closes the holder if asked,
// then plays the click. The flag is true when closeSelf is set and selfWindow is present, and
// false if either is missing. The recorder opens nothing and returns null, but it notes the
// holder's state and the sound count at the moment of the request, which lets the tests prove the
// order.
class ToggleTest : public ButtonsTest {
protected:
    // A toggle button inside a window, set up as a screen would.
    ButtonWindowToggle& MakeToggle(KVWindowPool choice, bool closeSelf, bool withSelfWindow) {
        window = MakeWindow("Holder");
        // The parent named Holder and the template's own name form the path that TapToggle taps.
        GameObject* go = Place(ButtonWindowToggle::kTemplatePath, window.get());
        auto& toggle = *go->GetComponent<ButtonWindowToggle>();
        toggle.toggleWindow = choice;
        toggle.closeSelf = closeSelf;
        if (withSelfWindow) toggle.selfWindow = window;
        // Lets the recorder note whether the holder was still open when the request arrived.
        meta->watchedWindow = window;
        Step(1);
        return toggle;
    }
    ::testing::AssertionResult TapToggle() { return Tapped("Canvas/Holder/WindowToggleButton"); }

    engine::Ref<GameObject> window;
};

TEST_F(ToggleTest, HelpWithCloseSelfAsksShowNextThenClosesThenClicks) {
    AddAudio();
    MakeToggle(KVWindowPool::HELP, true, true);
    std::vector<size_t> soundsAtClose;
    // Stores how many sounds had played when the close ran. A value of 0 here with one click at
    // the end places the close before the sound.
    window->GetComponent<MXRWindow>()->Action_OnClose = [&] { soundsAtClose.push_back(engine::AudioSystem::history().size()); };

    ASSERT_TRUE(TapToggle());
    ASSERT_EQ(meta->requests.size(), 1u);
    EXPECT_EQ(meta->requests[0].type, "KVHelpMenuPopup");
    EXPECT_TRUE(meta->requests[0].showNext);
    // Asked while the holder was still open and before any sound.
    EXPECT_TRUE(meta->requests[0].requesterWindowActive);
    EXPECT_EQ(meta->requests[0].soundsPlayed, 0u);
    // Closed through the window close, still before the sound.
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(soundsAtClose, std::vector<size_t>{0});
    EXPECT_EQ(ClicksHeard(), 1);
    // LogCount returns a number, so false means zero warnings: the holder went through CloseWindow
    // and was not just deactivated.
    EXPECT_FALSE(LogCount("without CloseWindow"));
    Step(1);
    EXPECT_FALSE(window);  // a window that is not kept goes with its close
}

TEST_F(ToggleTest, WithoutCloseSelfAsksShowNextFalseAndClosesNothing) {
    AddAudio();
    MakeToggle(KVWindowPool::HELP, false, true);
    ASSERT_TRUE(TapToggle());
    ASSERT_EQ(meta->requests.size(), 1u);
    EXPECT_EQ(meta->requests[0].type, "KVHelpMenuPopup");
    EXPECT_FALSE(meta->requests[0].showNext);
    // No step is needed first, because a close deactivates its window during the tap.
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(ClicksHeard(), 1);
}

TEST_F(ToggleTest, CloseSelfWithoutAWindowAsksShowNextFalse) {
    // closeSelf is set but selfWindow is left empty, so there is nothing to close and the flag
    // must drop to false.
    MakeToggle(KVWindowPool::HELP, true, false);
    ASSERT_TRUE(TapToggle());
    ASSERT_EQ(meta->requests.size(), 1u);
    EXPECT_FALSE(meta->requests[0].showNext);
    EXPECT_TRUE(window->activeSelf());
}

TEST_F(ToggleTest, EachChoiceAsksForItsWindow) {
    // The names do not follow one pattern: STORE asks for KVStoreProxy while the others here end
    // in Popup, so each is spelled out.
    const struct {
        KVWindowPool choice;
        const char* type;
    } cases[] = {
        {KVWindowPool::SETTINGS_MINI, "KVSettingsMiniPopup"}, {KVWindowPool::HELP, "KVHelpMenuPopup"},
        {KVWindowPool::STORE, "KVStoreProxy"},                {KVWindowPool::ADS_CONTROL, "KVAdsControlPopup"},
        {KVWindowPool::LANGUAGE_SELECT, "KVLanguageSelectPopup"}, {KVWindowPool::HOW_TO_PLAY, "KVHowToPlayPopup"},
    };
    // A bare object is enough, with no UI button and no step, because the actions are already
    // there once the component is added.
    auto& toggle = GameObject::Create("Toggle")->AddComponent<ButtonWindowToggle>();
    for (const auto& c : cases) {
        // Emptied each round so that requests[0] belongs to the current choice.
        meta->requests.clear();
        // Calling the entry directly bypasses closeSelf, so true must reach the request unchanged.
        // at() throws for a missing choice instead of inserting an empty function.
        toggle.ToggleActions.at(c.choice)(true);
        ASSERT_EQ(meta->requests.size(), 1u) << c.type;
        EXPECT_EQ(meta->requests[0].type, c.type);
        EXPECT_TRUE(meta->requests[0].showNext);
    }
    // Adding or removing an entry fails here, a reminder to cover the new choice too.
    EXPECT_EQ(toggle.ToggleActions.size(), 9u);
}

TEST_F(ToggleTest, MenuOpensThePauseMenuAndNoneDoesNothing) {
    MakeToggle(KVWindowPool::MENU, false, true);
    ASSERT_TRUE(TapToggle());
    EXPECT_EQ(meta->pauseMenus, 1);
    EXPECT_TRUE(meta->requests.empty());

    // Changed on the live toggle between taps, so the choice has to be read at click time. The
    // counts then stay at one pause menu and no requests.
    window->GetComponentInChildren<ButtonWindowToggle>()->toggleWindow = KVWindowPool::NONE;
    ASSERT_TRUE(TapToggle());
    EXPECT_EQ(meta->pauseMenus, 1);
    EXPECT_TRUE(meta->requests.empty());
}

TEST_F(ToggleTest, InviteOpensOnlyWhileAnInviteManagerExists) {
    MakeToggle(KVWindowPool::INVITE, false, true);
    ASSERT_TRUE(TapToggle());
    EXPECT_TRUE(meta->requests.empty());

    // Created after the first tap and with no step before the second, so the toggle must look for
    // the manager on each click and not remember its absence.
    GameObject::Create("Invites")->AddComponent<KVInviteManager>();
    ASSERT_TRUE(TapToggle());
    ASSERT_EQ(meta->requests.size(), 1u);
    EXPECT_EQ(meta->requests[0].type, "KVInvite");
    EXPECT_FALSE(meta->requests[0].showNext);
}

TEST_F(ToggleTest, WithoutAnAudioControllerTheClickIsSilent) {
    MakeToggle(KVWindowPool::HELP, false, true);
    ASSERT_TRUE(TapToggle());
    // The request still goes out, so a missing audio controller must not cut the click short.
    EXPECT_EQ(meta->requests.size(), 1u);
    EXPECT_TRUE(engine::AudioSystem::history().empty());
}

// The shared meta behaviour: without window queues nothing opens and each
// request says so; with them, a window type without a template opens nothing
// and names itself; the pause menu asks for the feature menu.
TEST_F(ButtonsTest, BaseWindowRequestsWithoutTemplatesOpenNothing) {
    MetaGameBehavior base;
    EXPECT_EQ(base.ShowUGUIMonolith("KVHelpMenuPopup", false), nullptr);
    EXPECT_EQ(base.OpenPauseMenu(), nullptr);
    EXPECT_EQ(base.ShowUGUIMonolith<MXRWindow>(true), nullptr);
    // One error for each of the three calls, so the pause menu and the typed overload also end in
    // the shared window opening. Counted before the next part, which logs another error.
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 3u);
    EXPECT_EQ(LogCount("no monolith controller?"), 3);

    JNXWindowQueueController::BuildSceneContent();
    EXPECT_EQ(base.ShowUGUIMonolith("KVNoSuchPopup", false), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Could Not GetWindow for type KVNoSuchPopup!!"));
    // What typeid's name() returns depends on the compiler, so it has to be turned into the plain
    // class name that requests use.
    EXPECT_EQ(MetaGameBehavior::WindowTypeName(typeid(KVInviteManager)), "KVInviteManager");
    EXPECT_EQ(MetaGameBehavior::WindowTypeName(typeid(MXRWindow)), "MXRWindow");
}

}  // namespace
