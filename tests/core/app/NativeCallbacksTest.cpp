// The native callback receiver: kept once, and what it stores for the plugins.
#include <gtest/gtest.h>

#include "core/app/AppLoader.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/NativeCallbacks.h"
#include "core/app/WordApp.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/support/SupportDesk.h"
#include "platform/system/DeviceServices.h"
#include "tests/core/app/AppFixture.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::SceneManager;

// Puts a NativeCallbacks component into a scene and checks what its handlers leave behind in the
// preferences, the static flags, the log and the notification bus. Most tests call a handler
// directly on the object returned by Load; one sends messages by name through the platform, as
// native code would. The last fixture leaves this receiver aside and checks that the
// deferred-ready message waits for a manager loader.
class NativeCallbacksTest : public app_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SceneManager::RegisterScene("WithCallbacks", [](engine::Scene&) {
            GameObject::Create("NativeCallbacks")->AddComponent<NativeCallbacks>();
        });
    }
    // Loads the scene and returns the one receiver left. The two steps give the load, and a
    // duplicate's removal of itself, time to finish before the count. EXPECT does not end the
    // function, so at(0) is used: it throws on an empty list where plain indexing would be
    // undefined.
    NativeCallbacks& Load() {
        SceneManager::LoadScene("WithCallbacks");
        Step(2);
        auto all = engine::Object::FindObjectsOfType<NativeCallbacks>();
        EXPECT_EQ(all.size(), 1u);
        return *all.at(0);
    }
};

TEST_F(NativeCallbacksTest, KeptOnceAcrossScenes) {
    NativeCallbacks& first = Load();
    EXPECT_TRUE(NativeCallbacks::created);
    EXPECT_EQ(NativeCallbacks::objectContainer.get(), &first.gameObject());
    EXPECT_EQ(platform::Platform::Current()->Loading()->RemoveCalls(), 1);
    NativeCallbacks& again = Load();  // the copy of the later scene removes itself
    // The same address after a second load means that the first receiver survived the scene change
    // and the newcomer went.
    EXPECT_EQ(&again, &first);
}

TEST_F(NativeCallbacksTest, ReferralIsKeptOnlyWhileStillNone) {
    struct Case {
        const char* stored;  // null: absent
        const char* expected;
    } cases[] = {{nullptr, "campaign-7"}, {"none", "campaign-7"}, {"earlier", "earlier"}};
    NativeCallbacks& n = Load();
    for (const auto& c : cases) {
        // The absent case needs the key truly missing, since it writes nothing itself. Absent and
        // "none" both count as no referral yet; any other stored text, such as "earlier", wins
        // over the new one.
        PlayerPrefs::DeleteKey("adxReferral");
        if (c.stored) PlayerPrefs::SetString("adxReferral", c.stored);
        n.OnAdxReferral("campaign-7");
        EXPECT_EQ(PlayerPrefs::GetString("adxReferral"), c.expected) << (c.stored ? c.stored : "absent");
    }
}

TEST_F(NativeCallbacksTest, AppUserIdAndSmallCallbacks) {
    NativeCallbacks& n = Load();
    struct Case {
        const char* message;
        const char* stored;
    } cases[] = {{"fail", "sent"}, {"10203040", "10203040"}, {"", ""}};
    for (const auto& c : cases) {
        n.OnFacebookRequestAppUserId(c.message);
        // The fallback "default" separates a stored empty string from a missing key: the third
        // case must read back as empty. Only "fail" is translated, to "sent"; the other messages
        // are stored as they come.
        EXPECT_EQ(PlayerPrefs::GetString("facebook_app_user_id", "default"), c.stored) << c.message;
    }

    n.setVideoWatcher();
    EXPECT_EQ(PlayerPrefs::GetInt("reward_watcher"), 1);
    // The handler writes 1 only when nothing is stored, so an existing 5 must survive the second
    // call.
    PlayerPrefs::SetInt("reward_watcher", 5);
    n.setVideoWatcher();
    EXPECT_EQ(PlayerPrefs::GetInt("reward_watcher"), 5);

    n.ReceivedLowMemWarning("a");
    n.ReceivedLowMemWarning("b");
    // Two warnings arrive but only the first one is logged.
    EXPECT_EQ(LogCount("NativeCallbacks. Low Memory Warning on iOS. "), 1);
    EXPECT_EQ(n.tapMultiplier(7), 7);

    n.updateDeviceToken();
    EXPECT_FALSE(NativeCallbacks::tokenReceived);  // the desktop has no push token
    platform::Platform::Current()->Push()->SetToken("push-token");
    n.updateDeviceToken();
    EXPECT_TRUE(NativeCallbacks::tokenReceived);
}

TEST_F(NativeCallbacksTest, PushRegistrationIsPostedWithItselfAsSender) {
    app_test::Listener::RegisterFor("OnPushNotificationsChangedV22");
    auto& l = GameObject::Create("L")->AddComponent<app_test::Listener>();
    // Load changes the scene after this listener has been made, which would otherwise destroy it
    // before the message is posted.
    engine::DontDestroyOnLoad(&l.gameObject());
    NotificationCenter::DefaultCenter()->AddObserver(&l, "OnPushNotificationsChangedV22");
    NativeCallbacks& n = Load();
    n.IOSDidRegisterForNotifications("registered");
    // The sender is recorded by the name of its game object, which SetUp chose when it built the
    // scene.
    EXPECT_EQ(l.senders, std::vector<std::string>{"NativeCallbacks"});
}

TEST_F(NativeCallbacksTest, NativeMessagesArriveByNameThroughTheChannel) {
    platform::Platform& device = *platform::Platform::Current();
    EXPECT_FALSE(device.SendNativeMessage("updateDeviceToken")) << "nobody listens before the object exists";
    NativeCallbacks& n = Load();
    // The flag must be down here, or the check after SetToken would prove nothing.
    ASSERT_FALSE(NativeCallbacks::tokenReceived);

    // A new push token announces itself, and the handler passes it on to support.
    device.Push()->SetToken("push-token");
    EXPECT_TRUE(NativeCallbacks::tokenReceived);
    ASSERT_NE(device.Support(), nullptr);
    EXPECT_EQ(device.Support()->TokenRegistrations(), 1);

    EXPECT_TRUE(device.SendNativeMessage("OnFacebookRequestAppUserId", "fail"));
    EXPECT_EQ(PlayerPrefs::GetString("facebook_app_user_id"), "sent");
    // The result tells whether a receiver is listening, not whether it knows the message. An
    // unknown name therefore still returns true and is noted in the log.
    EXPECT_TRUE(device.SendNativeMessage("noSuchMessage", "x"));
    EXPECT_EQ(LogCount("NativeCallbacks: no handler for native message noSuchMessage"), 1);

    engine::Destroy(&n.gameObject());
    // Destruction takes effect with the next step, so the receiver can leave the channel only
    // then.
    Step(1);
    EXPECT_FALSE(device.SendNativeMessage("setVideoWatcher")) << "the receiver left with its object";
    // A handled setVideoWatcher would have stored 1, so the missing key confirms that nothing ran.
    EXPECT_FALSE(PlayerPrefs::HasKey("reward_watcher"));
}

// Without a manager loader the deferred-ready message never goes out; it
// follows as soon as one starts.
class DeferredWithoutLoaderTest : public app_test::RealContentTest {};

TEST_F(DeferredWithoutLoaderTest, WaitsForTheFirstManagerLoader) {
    app_test::Listener::RegisterFor("OnDeferredReady");
    auto& l = GameObject::Create("L")->AddComponent<app_test::Listener>();
    engine::DontDestroyOnLoad(&l.gameObject());
    NotificationCenter::DefaultCenter()->AddObserver(&l, "OnDeferredReady");
    SceneManager::RegisterScene("LoaderOnly", [](engine::Scene&) {
        GameObject::Create("AppLoader")->AddComponent<AppLoader>();
    });
    SceneManager::LoadScene("LoaderOnly");
    RunFor(3.0);
    // The app has to be running before the silence means anything; otherwise the message could be
    // missing simply because startup had not finished.
    ASSERT_TRUE(App::HasAppStarted());
    EXPECT_TRUE(l.frames.empty());
    // The loader comes late and outside a scene load. Exactly one delivery must follow within
    // three steps, so the message was held back, not lost.
    GameObject::Create("KVManagerLoader")->AddComponent<KVManagerLoader>();
    Step(3);
    EXPECT_EQ(l.frames.size(), 1u);
}

}  // namespace
