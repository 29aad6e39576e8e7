// A tester's phone: the lobby shows the debug tab; taps open the panel, its
// System and More tabs, the root page's banner switch, a text window with its
// copy and close buttons, and the tab's hiding; F12 writes a screenshot. The
// same boot on a player's phone shows none of it. Headless against the
// stand-in back-end; shots under screenshots/debug-panel/.
#include <algorithm>
#include <filesystem>
#include <string>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/CompanyDevices.h"
#include "core/util/ClipboardHelper.h"
#include "core/util/DebugBanner.h"
#include "devtools/panel/DebugPanelInstantiator.h"
#include "devtools/panel/DebugScreens.h"
#include "devtools/panel/EngineLoggerListener.h"
#include "engine/input/TestInput.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "platform/debugconsole/DebugConsole.h"
#include "services/DeviceIdPlugin.h"
#include "tests/e2e/DebugPanelSteps.h"
#include "tests/e2e/MainRoadFixture.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using platform::debugconsole::DebugService;

// One long test drives the booted game by simulated taps, and each step starts from the state the
// previous one left, so the blocks cannot be reordered. Most taps are followed by a short run of
// frames, after which the test reads the console, the window and message singletons, the stored
// preferences and the visible labels. The helpers press the screenshot key and look for its files
// in the data folder. The last part clears testDevice and boots again, expecting those same
// singletons to be null.
class DebugPanelRoad : public DebugPanelDeviceTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, because the fixture empties the folder of its road at the
        // start.
        road = "debug-panel";
        wallClockStart = engine::DateTime(2026, 5, 14, 14, 5, 9, engine::DateTimeKind::Local);
        DebugPanelDeviceTest::SetUp();
    }
    fs::path ShotFolder() const override { return fs::path(HB_BINARY_DIR) / "screenshots" / "debug-panel"; }
    // A folder that cannot be opened sets ec and yields an empty walk, so the answer is then false
    // rather than an exception. The rfind with position 0 is a prefix test.
    bool AnyScreenshotFile() const {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(DataFolder(), ec))
            if (e.path().filename().string().rfind("Screenshot--", 0) == 0) return true;
        return false;
    }
    // F12 with a drawing screen, as on a phone (the headless run draws only for shots).
    void PressScreenshotKey(double seconds) {
        engine::render::OffscreenRenderer screen;
        // The renderer is a local object, so it must be unset again before this function returns,
        // or UiSystem would keep a pointer to a dead object. The frames have to run in between,
        // while there is something to draw on.
        engine::UiSystem::SetRenderer(&screen);
        engine::testing::PressKey(engine::KeyCode::F12);
        RunWithIo(seconds);
        engine::UiSystem::SetRenderer(nullptr);
    }
};

TEST_F(DebugPanelRoad, OpensThePanelAndItsWindowsByTaps) {
    ASSERT_NO_FATAL_FAILURE(Prepare(PreparedPlayer{}));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    DebugService* console = DebugService::Instance();
    ASSERT_NE(console, nullptr) << "no console on a listed device";
    engine::GameObject* tab = nullptr;
    // The lambda stores the tab in the outer variable and checks it for null before Tappable
    // dereferences it. The later taps on the tab in this boot reuse the same pointer.
    ASSERT_TRUE(RunUntil([&] { return (tab = engine::GameObject::FindWithTag(DebugService::kTriggerTag)) && Tappable(*tab); }, 5.0));
    ASSERT_TRUE(Shot("01-lobby-tab"));

    ASSERT_TRUE(TapCentreOf(*tab));
    RunWithIo(0.2);
    ASSERT_TRUE(console->IsDebugPanelVisible());
    EXPECT_NE(ButtonLabelled("General"), nullptr) << "rows are buttons; " << VisibleLabels();
    ASSERT_TRUE(Shot("02-panel-options"));

    ASSERT_TRUE(TapLabelled("System"));
    RunWithIo(0.2);
    const std::string gameName = App::Configuration()->appConfig->gameName;
    EXPECT_TRUE(Labelled("Game: " + gameName)) << VisibleLabels();
    EXPECT_TRUE(Labelled("ENV: PRODUCTION"));
    // Labelled looks for a part of the visible text, so this passes with any value after the
    // prefix.
    EXPECT_TRUE(Labelled("Client: "));
    ASSERT_TRUE(Shot("03-panel-system"));

    ASSERT_TRUE(TapLabelled("More"));
    RunWithIo(0.2);
    ASSERT_TRUE(TapLabelled("Main"));
    RunWithIo(0.2);
    ASSERT_TRUE(Shot("04-root-page"));
    // PanelRow finds a row by its member name, here the object Row_DynamicLogBanner, not by the
    // caption shown on it.
    engine::GameObject* bannerRow = PanelRow("DynamicLogBanner");
    ASSERT_NE(bannerRow, nullptr) << VisibleLabels();
    ASSERT_NE(bannerRow->GetComponent<engine::Toggle>(), nullptr) << "a switch row is a toggle";
    ASSERT_TRUE(ScrollIntoView(*bannerRow));
    ASSERT_TRUE(TapCentreOf(*bannerRow));
    RunWithIo(0.5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isDebugBannerShown"), 1);
    DebugBanner* banner = engine::Object::FindObjectOfType<DebugBanner>();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->gameObject().activeInHierarchy());
    ASSERT_TRUE(bannerRow->GetComponent<engine::Toggle>()->isOn());
    ASSERT_TRUE(Shot("05-banner-on"));

    engine::GameObject* trackingRow = PanelRow("CurrentLevelTracking");
    ASSERT_NE(trackingRow, nullptr);
    ASSERT_TRUE(ScrollIntoView(*trackingRow));
    ASSERT_TRUE(TapLabelled("Current Level Tracking"));
    RunWithIo(0.3);
    // Choosing this row closes the panel, which is why the tab is tapped again before the header
    // is used.
    EXPECT_FALSE(console->IsDebugPanelVisible());
    MXRHUDWindow* hud = MXRHUDWindow::Instance();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->uiobject->activeInHierarchy());
    EXPECT_EQ(hud->title->text(), "Current Level Tracking");
    ASSERT_TRUE(Shot("06-text-window"));
    // A known value goes in first, so text left on the clipboard by something else cannot satisfy
    // the comparison after the tap.
    ClipboardHelper::SetClipBoard("before");
    ASSERT_TRUE(TapLabelled("COPY"));
    EXPECT_EQ(ClipboardHelper::clipBoard(), hud->nfo->text());
    ASSERT_TRUE(TapCentreOf(hud->closeButton->gameObject()));
    RunWithIo(0.2);
    EXPECT_FALSE(hud->uiobject->activeInHierarchy());

    // Hide the tab from the panel's header.
    ASSERT_TRUE(TapCentreOf(*tab));
    RunWithIo(0.2);
    HideMXRDebug* hide = engine::Object::FindObjectOfType<HideMXRDebug>();
    ASSERT_NE(hide, nullptr);
    ASSERT_TRUE(TapCentreOf(hide->gameObject()));
    RunWithIo(0.3);
    EXPECT_TRUE(HideMXRDebug::hidden);
    // The limit is below 1 so that a fade still in its last tenth passes.
    EXPECT_GT(hide->strikeThrough->rendererColor().a, 0.9f) << "the strike-through faded in";
    // The hidden tab is transparent and its button is off, yet its object stays in place: the taps
    // below still aim at its centre.
    EXPECT_EQ(tab->GetComponent<engine::Image>()->color().a, 0.0f);
    EXPECT_FALSE(tab->GetComponent<engine::Button>()->enabled());
    ASSERT_NE(DebugMessageDisplay::Instance(), nullptr);
    EXPECT_EQ(DebugMessageDisplay::Instance()->textMessage->text(), HideMXRDebug::kHiddenMessage);
    // Closed by a direct call, so that the single tap below starts from a closed panel.
    console->HideDebugPanel();
    RunWithIo(0.2);
    ASSERT_TRUE(Shot("07-tab-hidden"));
    ASSERT_TRUE(TapCentreOf(*tab));
    // The short run keeps the two taps close enough together to count as a double tap.
    RunWithIo(0.1);
    EXPECT_FALSE(console->IsDebugPanelVisible()) << "one tap on the hidden tab does nothing";
    ASSERT_TRUE(TapCentreOf(*tab));
    RunWithIo(0.1);
    EXPECT_TRUE(console->IsDebugPanelVisible()) << "a double tap opens the panel";

    // With no such file beforehand, one found later must come from the key press.
    EXPECT_FALSE(AnyScreenshotFile());
    PressScreenshotKey(0.1);
    // Named by the local time of the key press: this second or, across a tick, the one before.
    const engine::DateTime now = engine::DateTime::Now();
    const std::string gamePath = App::Configuration()->appConfig->gamePathName;
    // For example, a press at 14:07:59 that is checked at 14:08:00 misses with back = 0 and is
    // found with back = 1.
    bool named = false;
    for (int back = 0; back <= 1; ++back)
        named = named || fs::exists(DataFolder() /
                                    DebugPanelInstantiator::ScreenshotName(gamePath, now.AddSeconds(-back)));
    std::string files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(DataFolder(), ec)) files += e.path().filename().string() + " ";
    EXPECT_TRUE(named) << DebugPanelInstantiator::ScreenshotName(gamePath, now) << " among " << files;

    // EXPECT rather than ASSERT, so that one run reports each missing shot.
    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;

    // The same boot on a player's phone shows none of it.
    testDevice = false;
    // testDevice must already be false when the next device starts, since DeviceStarted reads it
    // there and would otherwise put the id on the company list.
    NewDevice();
    PreparedPlayer player;
    player.device = "an-e2e-players-phone";
    ASSERT_NO_FATAL_FAILURE(Prepare(player));
    ASSERT_TRUE(Boot());
    // The extra second gives a console that is built late time to appear; null right after the
    // boot would prove less.
    RunWithIo(1.0);
    EXPECT_EQ(DebugService::Instance(), nullptr);
    EXPECT_EQ(engine::GameObject::Find(DebugService::kRootName), nullptr);
    EXPECT_EQ(MXRHUDWindow::Instance(), nullptr);
    EXPECT_EQ(DebugMessageDisplay::Instance(), nullptr);
    PressScreenshotKey(0.2);
    // Matches a screenshot of any time, so the file from the first phone must not be in this
    // device's data folder either.
    EXPECT_FALSE(AnyScreenshotFile());
    EXPECT_FALSE(EngineLoggerListener::HasBuffer());
}

}  // namespace
}  // namespace e2e
