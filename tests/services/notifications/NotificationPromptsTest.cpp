// The notification button, the settings popup it opens and the yes/no prompt,
// on a stage with window queues, tapped as the player taps them.
#include <string>

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/ui/controls/Button.h"
#include "framework/economy/GameEcon.h"
#include "services/HBNotificationButton.h"
#include "services/HBNotificationPopup.h"
#include "services/KVNotificationPromptManager.h"
#include "services/KVPushNotificationPrompt.h"
#include "tests/services/notifications/NotificationsFixture.h"
#include "trivia/quiz/ZBLEcon.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace notifications_test {
namespace {

class NotificationPromptsTest : public NotificationsTest {
protected:
    // The economy is fetched after the base set-up and the canvas is made while the stage loads.
    // Two frames then let the scene's objects start before a test adds a bell or opens a window.
    void SetUp() override {
        NotificationsTest::SetUp();
        econ = App::GetGameSpecificEcon<ZBLEcon>();
        LoadStage("Stage", [this] {
            trivia_scene::AddSceneBase();
            trivia_scene::AddSilentAudio();
            canvas = trivia_scene::AddPortraitCanvas();
        });
        Step(2);
    }
    // A lobby bell as the lobby builds it, woken under the canvas.
    HBNotificationButton& Bell(engine::GameObject* parent = nullptr, bool lobby = true) {
        auto* go = engine::GameObject::Create<engine::RectTransform>("Bell", parent ? parent : canvas);
        // The object stays inactive while it is put together, so the bell wakes with its pieces
        // and its lobby flag already in place. Activating it first would let it decide whether to
        // show from unfinished settings.
        go->SetActive(false);
        HBNotificationButton::BuildLobbyPiece(*go);
        HBNotificationButton& bell = *go->GetComponent<HBNotificationButton>();
        bell.isLobbyButton = lobby;
        go->SetActive(true);
        Step(1);
        return bell;
    }
    // Looks at the whole chain of parents, so a bell under a hidden window counts as not shown.
    static bool Shown(const engine::Component& c) { return c.gameObject().activeInHierarchy(); }
    // Searches afresh on each call and gives null when no popup is active. Tests can therefore ask
    // again after a close without holding a pointer to something that may be gone.
    static HBNotificationPopup* Popup() {
        for (auto* p : engine::Object::FindObjectsOfType<HBNotificationPopup>())
            if (p->isActiveAndEnabled()) return p;
        return nullptr;
    }
    // Sends the app to the background and straight back, as a visit to the system settings would.
    // The bell and the popup look at the system's answer again on this path.
    static void Resume() {
        engine::Application::SetPaused(true);
        engine::Application::SetPaused(false);
    }

    ZBLEcon* econ = nullptr;
    engine::GameObject* canvas = nullptr;
};

// A lobby bell needs three things together: an unlock level other than -1, a player at or above
// that level, and a system that blocks notifications. The level is inclusive, so 10 is enough for
// an unlock at 10.
TEST_F(NotificationPromptsTest, TheLobbyBellShowsFromItsLevelWhileTheSystemBlocks) {
    const struct {
        const char* label;
        int unlock;
        int level;
        bool allowed;
        bool shows;
    } cases[] = {
        {"unlock -1 never", -1, 50, false, false},
        {"unlock 10 at level 9", 10, 9, false, false},
        {"unlock 10 at level 10, blocked", 10, 10, false, true},
        {"unlock 10 at level 10, allowed", 10, 10, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Level, unlock and system answer are set before the bell is built. The check further down
        // follows activation without a frame in between, so the bell has to decide as it wakes.
        econ->notificationButtonUnlock = c.unlock;
        App::player->SetLevel(c.level);
        Device().SetSystemAllowed(c.allowed);
        auto* help = engine::GameObject::Create<engine::RectTransform>("HowToPlay", canvas);
        // Built by hand instead of through Bell(), because the how-to-play button has to be linked
        // before the object becomes active. Linked afterwards, it would miss the moment the bell
        // decides.
        HBNotificationButton& bell = [&]() -> HBNotificationButton& {
            auto* go = engine::GameObject::Create<engine::RectTransform>("Bell", canvas);
            go->SetActive(false);
            HBNotificationButton::BuildLobbyPiece(*go);
            go->GetComponent<HBNotificationButton>()->howToPlayButton = help;
            go->SetActive(true);
            return *go->GetComponent<HBNotificationButton>();
        }();
        EXPECT_EQ(Shown(bell), c.shows);
        EXPECT_EQ(help->activeSelf(), !c.shows) << "the how-to-play button makes way for the bell";
        // Both objects are removed at once, not at the end of a frame, so the next row starts with
        // a canvas free of this row's bell and button.
        engine::DestroyImmediate(&bell.gameObject());
        engine::DestroyImmediate(help);
    }
}

TEST_F(NotificationPromptsTest, TheBellLeadsToTheSettingsAndHidesOnceAllowed) {
    econ->notificationButtonUnlock = 10;
    App::player->SetLevel(10);
    Device().SetSystemAllowed(false);
    HBNotificationButton& bell = Bell();
    ASSERT_TRUE(Shown(bell));
    bell.button->Press();
    // Opening and closing take time, so the test lets 0.6 seconds run after a tap before it looks
    // for the popup.
    RunFor(0.6);
    HBNotificationPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->MyQueueName(), JNXWindowQueueController::kMainQueue);
    // The tap arms this flag, and the next return to the app uses it up. That is why it reads
    // false after the first Resume() below.
    EXPECT_TRUE(bell.checkNotifOnPause);

    popup->continueButton->Press();
    RunFor(0.3);
    EXPECT_EQ(Device().SettingsOpenedCount(), 1);
    EXPECT_EQ(Popup(), popup) << "the popup stays while the player is in the settings";

    // Back without allowing: both stay.
    Resume();
    RunFor(0.6);
    EXPECT_EQ(Popup(), popup);
    EXPECT_TRUE(Shown(bell));
    EXPECT_FALSE(bell.checkNotifOnPause);

    // The first return has cleared the flag, so it is armed again by hand in place of another tap.
    // The permission then changes before the resume, which is when it is looked at.
    bell.checkNotifOnPause = true;
    Device().SetSystemAllowed(true);
    Resume();
    RunFor(0.6);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(Shown(bell));
}

TEST_F(NotificationPromptsTest, APopupClosesWithItsCloseButton) {
    Device().SetSystemAllowed(false);
    // Opened by its type name without a bell, so the close button is tested on its own. The
    // settings must stay unopened, since that belongs to the continue button.
    MetaGameBehavior::Current().ShowUGUIMonolith(HBNotificationPopup::kTypeName, false);
    RunFor(0.6);
    ASSERT_NE(Popup(), nullptr);
    Popup()->closeButton->Press();
    RunFor(0.6);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Device().SettingsOpenedCount(), 0);
}

TEST_F(NotificationPromptsTest, ABellInsideAWindowShowsAtAnyLevelAndClosesItsWindow) {
    // The unlock is 30 and the player is at level 1, which would hide a lobby bell. Seeing this
    // one proves that the level rule is skipped outside the lobby, while the system is still
    // blocking.
    econ->notificationButtonUnlock = 30;
    App::player->SetLevel(1);
    Device().SetSystemAllowed(false);
    KVPushNotificationPrompt* holder = MetaGameBehavior::Current().ShowUGUIMonolith<KVPushNotificationPrompt>(false);
    RunFor(0.6);
    ASSERT_NE(holder, nullptr);
    // The window may be destroyed when it closes. This reference can be tested for that
    // afterwards, where the plain holder pointer could not, and the check accepts a destroyed
    // window as well as a hidden one.
    engine::Ref<engine::GameObject> holderObject(&holder->gameObject());
    HBNotificationButton& bell = Bell(&holder->gameObject(), false);
    ASSERT_TRUE(Shown(bell));
    bell.button->Press();
    // One second leaves room for two steps in a row: the holding window goes, then the queue
    // brings up the settings popup.
    RunFor(1.0);
    EXPECT_TRUE(!holderObject || !holderObject->activeInHierarchy()) << "the holding window closed";
    EXPECT_NE(Popup(), nullptr) << "the settings popup came next in the queue";
}

TEST_F(NotificationPromptsTest, ThreeShowingsOfThePromptAreCountedAndYesAsksForThePermission) {
    econ->notificationUnlockInterval = 7;
    // The answer stays no so that requests keep reaching the device. Once the permission is
    // granted, a further request asks nothing, and the count at the end could not rise.
    Device().SetPermissionAnswer(false);
    engine::GameObject::Create("Prompts")->AddComponent<KVNotificationPromptManager>();
    Step(1);
    const size_t asked = Device().PermissionRequests().size();
    EXPECT_EQ(asked, 1u) << "the manager asks at set-up";
    DateTime last;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The showings fall on days 0, 2 and 4. The clock stands still within a round, so the time
        // read next is the time of that showing.
        engine::WallClock::SetFixed(kNow.AddDays(i * 2));
        last = DateTimeCheat::Now();
        // Held by a reference that notices destruction, because the closed window is looked at
        // again after the tap.
        engine::Ref<KVPushNotificationPrompt> prompt(
            MetaGameBehavior::Current().ShowUGUIMonolith<KVPushNotificationPrompt>(false));
        RunFor(0.6);
        ASSERT_TRUE(prompt);
        prompt->noThanksButton->Press();
        RunFor(0.6);
        EXPECT_FALSE(prompt && prompt->isActiveAndEnabled());
    }
    EXPECT_EQ(CPlayerPrefs::GetInt(KVNotificationPromptManager::timesPrompted), 3);
    // An unreadable or missing date falls back to the smallest date and so fails the comparison.
    // The expected one is day 4 plus the interval of 7, which is day 11.
    const DateTime next = MXRDateTime::Parse(CPlayerPrefs::GetString(KVNotificationPromptManager::notifPromptTracking),
                                             DateTime::MinValue);
    EXPECT_EQ(next, last.AddDays(7));
    EXPECT_EQ(KVNotificationPromptManager::Instance()->notifyAtDate(), last.AddDays(7));
    EXPECT_EQ(Device().PermissionRequests().size(), asked) << "no thanks asks nothing";
    // The clock still stands at day 4, a week before the next date, so the manager declines.
    EXPECT_FALSE(KVNotificationPromptManager::Instance()->ShouldShowNotif());

    // Opened directly, without asking ShouldShowNotif(), so the waiting time does not stop it. The
    // showing is counted all the same, which makes the total 4.
    auto* prompt = MetaGameBehavior::Current().ShowUGUIMonolith<KVPushNotificationPrompt>(false);
    RunFor(0.6);
    ASSERT_NE(prompt, nullptr);
    prompt->yesButton->Press();
    RunFor(0.6);
    EXPECT_EQ(Device().PermissionRequests().size(), asked + 1);
    EXPECT_EQ(CPlayerPrefs::GetInt(KVNotificationPromptManager::timesPrompted), 4);
}

}  // namespace
}  // namespace notifications_test
