// The whole game against the stand-in back-end: the lobby's gear opens the
// settings, muting and switching notifications off work by taps, closing sends
// one user sync, and help leads on to how to play.
#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/app/App.h"
#include "core/app/KVHelpMenuPopup.h"
#include "core/app/KVHowToPlayPopup.h"
#include "core/app/KVSettingsMiniPopup.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "engine/input/TestInput.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/MonolithWindows.h"
#include "framework/popups/PlaceholderWindow.h"
#include "services/DeviceIdPlugin.h"
#include "tests/framework/BackendFixture.h"
#include "tests/support/Screenshots.h"
#include "ui/audio/KVAudioController.h"

namespace {

using engine::Json;

// Plays one session of the booted game through taps on scene paths and checks it in three places:
// the live window objects, the journal of requests kept by the back-end, and the colours of
// screenshots. The fixture's helpers count the player's PUTs, turn a tap into an assertion and
// give windows time to come or go. The single test is a chain in which each step starts from the
// window the step before left in front: settings, lobby, settings again, help, how to play, and
// back to help.
class SettingsPopups : public framework_test::BackendFrameworkTest {
protected:
    void SetUp() override {
        BackendFrameworkTest::SetUp();
        // The pixel floors in the test are absolute counts, so they only mean something at a fixed
        // size: 540 by 960 is 518,400 pixels, and a floor of 20,000 is about 4 percent of them.
        engine::Screen::SetSize(540, 960);
    }

    // The PUTs of the player's record the back-end received so far.
    int UserPuts(const std::string& id) {
        // Asks over a connection of its own, so the count is what the back-end received and not
        // what the game believes it sent.
        httplib::Client client(backend.Host(), backend.Port());
        client.set_read_timeout(std::chrono::seconds(20));
        auto res = client.Get("/test/requests");
        if (!res || res->status != 200) {
            ADD_FAILURE() << "journal unavailable";
            // ADD_FAILURE marks the test as failed but does not leave the function, so a number
            // must still be returned; -1 cannot be taken for a real count.
            return -1;
        }
        const Json journal = Json::parse(res->body);
        int n = 0;
        // The comparison gives 0 or 1, which is added up. The path must match exactly: for id "7"
        // a PUT to /api/users/7 adds 1, while a GET of it or a PUT to /api/users/77 adds 0.
        for (const auto& r : journal["requests"])
            n += r["method"] == "PUT" && r["path"] == "/api/users/" + id;
        return n;
    }

    static ::testing::AssertionResult Tapped(const std::string& path) {
        engine::testing::TapResult tap = engine::testing::Tap(path);
        // Both halves are needed: the tap must land on the target and the target must take it as a
        // click. Otherwise the message names what was hit instead.
        if (tap.reachedTarget() && tap.clicked) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << path << ": " << tap.error << " (hit " << tap.hitPath << ")";
    }
    static std::string PathOf(const engine::Component& c) { return c.transform().GetPath(); }
    // Lets windows come in or go (activation and transitions).
    void Let() { RunFor(0.8); }
};

TEST_F(SettingsPopups, MutesSyncsOnceAndOpensHelp) {
    ASSERT_NE(BootAndAwaitFirstSync(), nullptr) << backend.ReadLog();
    ASSERT_TRUE(StepUntil([] { return engine::GameObject::Find("Canvas/SettingsButton") != nullptr; }));
    // The shared behaviour, which shows the sound switches.
    App::getBehavior()->metaGameBehavior = std::make_shared<MetaGameBehavior>();
    ::Player& me = *App::Player();
    // With an empty id UserPuts would look for the bare path "/api/users/" and the sync checks
    // below would lose their meaning.
    ASSERT_FALSE(me.id.empty());
    Settle();

    ASSERT_TRUE(Tapped("Canvas/SettingsButton"));
    Let();
    // The cast gives null both when no window is in front and when it is one of another kind, so
    // the next assertion covers both.
    auto* settings = dynamic_cast<KVSettingsMiniPopup*>(monolith::Current());
    ASSERT_NE(settings, nullptr);
    engine::Transform& toggles = *settings->transform_button_toggles_parent;
    ASSERT_EQ(toggles.childCount(), 3);
    engine::Toggle* sound = toggles.Find("button_toggle_sound")->gameObject().GetComponent<engine::Toggle>();
    engine::Toggle* music = toggles.Find("button_toggle_music")->gameObject().GetComponent<engine::Toggle>();
    engine::Toggle* alerts = toggles.Find("button_toggle_notifications")->gameObject().GetComponent<engine::Toggle>();

    ASSERT_TRUE(Tapped(PathOf(*sound)));
    KVAudioController* audio = KVAudioController::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->IsSoundEnabled());
    EXPECT_FALSE(audio->IsMusicEnabled());
    // These switches are on when muted, so one tap on sound must also turn the music switch on, in
    // step with IsMusicEnabled being false.
    EXPECT_TRUE(music->isOn());
    engine::render::Image shot = hbtest::SaveScreenshot(engine(), "settings_popup_muted");
    EXPECT_GT(hbtest::PixelsNear(shot, 0xF6F1FF, 0.25f, 0.75f, 12), 20000) << "the light card";
    EXPECT_GT(hbtest::PixelsNear(shot, 0x3C7BE0, 0.2f, 0.5f, 16), 2000) << "the banner and the sound switch";

    // Counts only what follows: whether the lobby's own sync was a PUT yet
    // depends on the machine's speed. Opening the window flushes the player's
    // data for the sign-in button; a flush asked for while one is in flight is
    // dropped, so the count starts once that one is answered.
    ServerHandler* sync = ServerHandler::Existing();
    ASSERT_NE(sync, nullptr);
    ASSERT_TRUE(StepUntil([sync] { return !sync->InRequesting(); })) << "the opening flush was never answered";
    // A baseline makes earlier PUTs irrelevant: if 2 are read here, the wait below ends at 3 or
    // more and the final check demands exactly 3.
    const int putsBefore = UserPuts(me.id);
    // A single tap leaves the setting different from how the window found it, which is what makes
    // closing send a sync; a second tap would undo that.
    ASSERT_TRUE(Tapped(PathOf(*alerts)));
    ASSERT_TRUE(Tapped(PathOf(*settings) + "/Panel/CloseButton"));
    ASSERT_TRUE(StepUntil([&] { return UserPuts(me.id) > putsBefore; })) << "no sync after closing";
    // The wait above stops at the first PUT. Only after this extra time can the exact comparison
    // catch a second one.
    Settle();
    EXPECT_EQ(UserPuts(me.id), putsBefore + 1);
    EXPECT_EQ(monolith::Current(), nullptr);

    ASSERT_TRUE(Tapped("Canvas/SettingsButton"));
    Let();
    // The earlier pointer belonged to the window that was closed, so the new one has to be looked
    // up again.
    settings = dynamic_cast<KVSettingsMiniPopup*>(monolith::Current());
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(Tapped(PathOf(*settings) + "/Panel/Buttons/HelpButton"));
    Let();
    auto* help = dynamic_cast<KVHelpMenuPopup*>(monolith::Current());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->versionText->text(), DeviceIdPlugin::GetClientVersion());
    EXPECT_EQ(help->supportIDText->text(), me.support);
    shot = hbtest::SaveScreenshot(engine(), "help_popup_lobby");
    EXPECT_GT(hbtest::PixelsNear(shot, 0xF6F1FF, 0.25f, 0.75f, 12), 20000) << "the light card";
    EXPECT_GT(hbtest::PixelsNear(shot, 0x3FB56B, 0.2f, 0.4f, 16), 2000) << "the banner";

    ASSERT_TRUE(Tapped(PathOf(*help->howToPlayButton)));
    Let();
    auto* howTo = engine::Object::FindObjectOfType<KVHowToPlayPopup>();
    ASSERT_NE(howTo, nullptr);
    // The queue name shows that this window was opened on top of help, which therefore stays alive
    // underneath.
    EXPECT_NE(howTo->myQueueName.find("queue_topmost_"), std::string::npos);
    shot = hbtest::SaveScreenshot(engine(), "how_to_play_on_help");
    EXPECT_GT(hbtest::PixelsNear(shot, 0x24304A, 0.3f, 0.7f, 10), 20000) << "the how-to-play panel";
    EXPECT_GT(hbtest::PixelsNear(shot, 0x3D5A8A, 0.0f, 0.3f, 10), 5000) << "its header";

    auto* layout = howTo->gameObject().GetComponent<PlaceholderWindow>();
    ASSERT_NE(layout, nullptr);
    ASSERT_TRUE(Tapped(PathOf(*layout->closeButton)));
    Let();
    EXPECT_EQ(engine::Object::FindObjectOfType<KVHowToPlayPopup>(), nullptr);
    // Compares pointers, so it must be the same help window as before and not a newly opened one.
    EXPECT_EQ(monolith::Current(), help) << "the help window is back in front";
}

}  // namespace
