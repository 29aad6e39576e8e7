// The debug panel's gate and set-up, its pages, the error buffer, the text
// window, the toast and the tab's hiding.
#include <string>
#include <thread>
#include <vector>

#include "core/util/ClipboardHelper.h"
#include "devtools/SROptions_Player.h"
#include "devtools/pages/SROptions_ZBL.h"
#include "engagement/SROptions_NewPlayerGifts.h"
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "tests/devtools/panel/DebugPanelFixture.h"

namespace debug_panel_test {
namespace {

// Stands for a device outside the test group: the override answers false, so a test on this
// fixture sees what the set-up does when its gate refuses.
class OrdinaryDeviceTest : public DebugPanelTest {
protected:
    bool OnTestDevice() const override { return false; }
};

// Uses the base fixture's own answer to OnTestDevice, so this is the path where the gate lets the
// set-up through. One Instantiate is enough for the service, the text window, the first page and
// the information rows; no frame is stepped before they are checked.
TEST_F(DebugPanelTest, ATestDeviceGetsTheConsoleTheRootPageAndTheInformationRows) {
    Instantiate();
    ASSERT_NE(DebugService::Instance(), nullptr);
    EXPECT_NE(engine::GameObject::Find(DebugService::kRootName), nullptr);
    EXPECT_NE(MXRHUDWindow::Instance(), nullptr) << "one text window for every scene";
    ASSERT_EQ(Console().OptionContainers().size(), 1u);
    EXPECT_EQ(Console().OptionContainers()[0], &SROptions_ZBL::Instance()) << "the main quiz's own page";
    std::vector<std::string> info;
    // Category and title are joined so that one comparison covers the grouping, the wording and
    // the order of the rows. A row added, dropped or moved fails the test.
    for (const auto& i : Console().SystemInfos()) info.push_back(i.category + "/" + i.title);
    EXPECT_EQ(info, (std::vector<std::string>{"App Config/Game", "App Config/Built", "App Config/ENV",
                                              "App Config/Branch", "App Config/Client", "App Config/Bucket",
                                              "App Config/Player Created At", "App Config/Github Log",
                                              "SDK Versions/Facebook"}));
    // Index 2 is "App Config/ENV" in the list above, so this line relies on the order that was
    // just checked.
    EXPECT_EQ(Console().SystemInfos()[2].value, "PRODUCTION");
}

// The counts must equal those after a single set-up, one page and nine rows. A second run that
// registered its rows again would give eighteen. The step lets a frame pass, so work put off to
// the next frame is counted too.
TEST_F(DebugPanelTest, ASecondInstantiatorAddsNothing) {
    Instantiate();
    Instantiate();
    Step(1);
    EXPECT_EQ(Console().OptionContainers().size(), 1u);
    EXPECT_EQ(Console().SystemInfos().size(), 9u);
}

TEST_F(OrdinaryDeviceTest, NothingOfThePanelExistsElsewhere) {
    engine::Ref<DebugPanelInstantiator> first = Instantiate();
    Step(1);
    // The reference is tested only after a stepped frame and reads as false once the instantiator
    // is gone. The flag checked next is true although no panel was built: it says that the gate
    // has run, not that a panel exists.
    EXPECT_FALSE(first);
    EXPECT_TRUE(DebugPanelInstantiator::hasInited);
    engine::Ref<DebugPanelInstantiator> later = Instantiate();
    Step(1);
    EXPECT_FALSE(later) << "a later one goes at once";
    EXPECT_EQ(DebugService::Instance(), nullptr);
    EXPECT_EQ(engine::GameObject::Find(DebugService::kRootName), nullptr);
    EXPECT_EQ(MXRHUDWindow::Instance(), nullptr);
    // Callers need not ask whether the panel exists. Without one, the toast call creates no
    // display, and the text window call leaves nothing behind.
    DebugMessageDisplay::DisplayMessage("hello", 2);
    MXRHUDWindow::SetupHUD("HUD", [] { return std::string("x"); });
    Step(1);
    EXPECT_EQ(DebugMessageDisplay::Instance(), nullptr) << "no toast";
    // Registering without the panel makes no buffer, so the error logged next is kept nowhere and
    // the text reads as empty.
    EngineLoggerListener::RegisterForLogs();
    engine::Log::Error("boom");
    EXPECT_FALSE(EngineLoggerListener::HasBuffer());
    EXPECT_EQ(EngineLoggerListener::ErrorLogText(), "");
}

// The cases fit threshold * dpi / 160 as a whole number, with the given threshold as the floor. 10
// at 480 dpi gives 30; 10 at 120 dpi would give 7.5 and stays 10; 7 at 330 dpi gives 14.4 and
// becomes 14.
TEST(DebugPanelRules, DragThresholdFollowsTheDensity) {
    const struct {
        int threshold;
        float dpi;
        int expected;
    } cases[] = {{10, 480, 30}, {10, 120, 10}, {10, 160, 10}, {7, 330, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(DebugPanelInstantiator::DragThresholdFor(c.threshold, c.dpi), c.expected);
    }
}

// Two hours are easy to get wrong: 14:05:09 becomes 02-05-09-PM, and half past midnight becomes
// 12-30-00-AM, not 00-30-00. The marker is needed because the hour alone would give afternoon and
// morning shots the same name. Single digits are padded, so month 5 is written 05.
TEST(DebugPanelRules, ScreenshotNamesUseTheTwelveHourClock) {
    const struct {
        engine::DateTime local;
        const char* name;
    } cases[] = {
        {engine::DateTime(2024, 5, 3, 14, 5, 9), "Screenshot--abc-2024-05-03_02-05-09-PM.png"},
        {engine::DateTime(2024, 12, 31, 0, 30, 0), "Screenshot--abc-2024-12-31_12-30-00-AM.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(DebugPanelInstantiator::ScreenshotName("abc", c.local), c.name);
    // Two line breaks go in front of each line, the first included, so the text starts with a gap
    // and "a" and "b" end up a blank line apart.
    EXPECT_EQ(DebugPanelInstantiator::FormatGitLog("a\nb"), "\n\na\n\nb");
}

TEST_F(DebugPanelTest, TheExitCountdownLogsFourLinesThenQuits) {
    engine::Ref<DebugPanelInstantiator> panel = Instantiate();
    std::vector<std::string> lines;
    // The sink writes into a local vector through a reference, so it has to be removed before the
    // test returns. The prefix test, rfind at position 0, keeps unrelated log lines out of the
    // exact comparison below.
    const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        if (e.message.rfind("Exiting App in ", 0) == 0) lines.push_back(e.message);
    });
    // The argument does not set the length of the countdown: with 9 passed, the lines still start
    // at 3.
    panel->StartExitApp(9);
    RunFor(3.5);
    // The quit must not come with the early lines. It is still absent at 3.5 seconds and present
    // at 4.5, so it falls between the two checks, and the half seconds keep both away from a
    // whole-second tick.
    EXPECT_FALSE(engine::Application::quitRequested());
    RunFor(1.0);
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(lines, (std::vector<std::string>{"Exiting App in 3", "Exiting App in 2", "Exiting App in 1",
                                               "Exiting App in 0"}));
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(DebugPanelTest, TheErrorBufferKeepsDistinctNeighboursAndItsLatestThousand) {
    Instantiate();
    EngineLoggerListener::RegisterForLogs();
    ASSERT_TRUE(EngineLoggerListener::HasBuffer());
    // A repeat is dropped only when it equals the entry right before it. The second "same" goes,
    // while the one after "other" stays, which makes three entries from four errors and a warning.
    // Each entry ends in three line breaks.
    engine::Log::Error("same");
    engine::Log::Error("same");
    engine::Log::Warning("a warning is not kept");
    engine::Log::Error("other");
    engine::Log::Error("same");
    EXPECT_EQ(EngineLoggerListener::ErrorLogText(), "same\n\n\nother\n\n\nsame\n\n\n");
    // These errors differ from their neighbours, so all are accepted: 3 + 1000 = 1003 entries, and
    // the limit of 1000 pushes out the three oldest. That leaves "e0" at the front.
    for (int i = 0; i < 1000; ++i) engine::Log::Error("e" + std::to_string(i));
    EXPECT_EQ(EngineLoggerListener::Count(), 1000u);
    EXPECT_EQ(EngineLoggerListener::ErrorLogText().rfind("e0\n", 0), 0u) << "the three first ones dropped";

    // Errors from another thread land too; copy reads them under the lock.
    std::thread worker([] {
        for (int i = 0; i < 50; ++i) engine::Log::Error("worker " + std::to_string(i));
    });
    // The join comes before the copy, so all fifty worker errors have been logged by then. They
    // push out fifty older entries, and the count stays at 1000.
    worker.join();
    MaxaroonSROptionsMain::CopyClientErrors();
    const std::string copied = ClipboardHelper::clipBoard();
    EXPECT_NE(copied.find("worker 49\n\n\n"), std::string::npos);
    EXPECT_EQ(EngineLoggerListener::Count(), 1000u);
}

// The same row gives two results depending on the active scene: in a minigame the root page stays,
// in the lobby the store page takes its place. The way back ends on the title's page, not on the
// root page the store was opened from.
TEST_F(DebugPanelTest, TheStoreLinkStaysOnTheRootPageInAMinigame) {
    struct MinigameMeta : MetaGameBehavior {
        SceneType getActiveSceneType() const override { return SceneType::Minigame; }
    };
    Instantiate();
    // The root page, as "More", then "Main" opens it.
    Console().RemoveOptionContainer(SROptions_ZBL::Instance());
    Console().AddOptionContainer(MaxaroonSROptionsMain::Instance());
    // The scene type is looked up when the row is pressed. Swapping the shared behaviour between
    // two presses is therefore enough to change the outcome, and the page needs no reopening.
    App::myBehavior->metaGameBehavior = std::make_shared<MinigameMeta>();
    RowOf("Store")->invoke();
    ASSERT_EQ(Console().OptionContainers().size(), 1u);
    EXPECT_EQ(Console().OptionContainers()[0], &MaxaroonSROptionsMain::Instance());
    struct LobbyMeta : MetaGameBehavior {
        SceneType getActiveSceneType() const override { return SceneType::Lobby; }
    };
    App::myBehavior->metaGameBehavior = std::make_shared<LobbyMeta>();
    RowOf("Store")->invoke();
    EXPECT_EQ(Console().OptionContainers()[0], &SROptions_Store::Instance());
    RowOf("\u2190 Back To Main")->invoke();
    EXPECT_EQ(Console().OptionContainers()[0], &SROptions_ZBL::Instance()) << "back to the title page";
}

// The new-player gifts' pages open from the title's page and lead back to it.
TEST_F(DebugPanelTest, TheNewPlayerGiftPagesOpenFromTheTitlePage) {
    Instantiate();
    // The two pages name their way back differently, so the table carries the caption along with
    // the page. Each pass ends on the title's page again, which the next pass needs in order to
    // find its row.
    const struct {
        const char* row;
        MaxaroonSROptionsParent<>* page;
        const char* back;
    } cases[] = {
        {"New User Rewards", &SROptions_NewUserRewards::Instance(), "Back"},
        {"Low Balance Gift", &SROptions_LowBalanceGift::Instance(), MaxaroonSROptionsParent<>::kBackCaption},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_NE(RowOf(c.row), nullptr);
        RowOf(c.row)->invoke();
        ASSERT_EQ(Console().OptionContainers().size(), 1u);
        // Pages are compared by address. This works because a page is one shared instance, so an
        // equal-looking copy would fail here.
        EXPECT_EQ(Console().OptionContainers()[0], c.page);
        ASSERT_NE(RowOf(c.back), nullptr);
        RowOf(c.back)->invoke();
        ASSERT_EQ(Console().OptionContainers().size(), 1u);
        EXPECT_EQ(Console().OptionContainers()[0], &SROptions_ZBL::Instance());
    }
    // The rows moved: the root page has neither.
    for (const auto& row : MaxaroonSROptionsMain::Instance().Rows())
        EXPECT_TRUE(row.Title() != "New User Rewards" && row.Title() != "Low Balance Gift") << row.Title();
}

TEST_F(DebugPanelTest, ANotificationBeforeThePageExistsMakesNoPageAndAnOpenPageRefreshes) {
    Instantiate();
    // Exists() is asked instead of Instance(), so that the check itself cannot be what brings the
    // page into being. The level change that follows must leave it absent as well.
    ASSERT_FALSE(SROptions_Player::Exists());
    App::player->SetLevel(4);  // notifies "Level"
    EXPECT_FALSE(SROptions_Player::Exists());

    RowOf("Player")->invoke();
    ASSERT_TRUE(SROptions_Player::Exists());
    int reads = 0;
    // A row added only for this test counts how often its value is read, which makes a refresh
    // visible without looking at any drawn text.
    SROptions_Player::Instance().AddValue("Level", "Level", "Player", 1, [&] {
        ++reads;
        return std::to_string(App::player->level());
    });
    Console().ShowDebugPanel();
    // The baseline is taken after the panel is shown, because showing it may read the row as well.
    // The check asks for more reads, not for exactly one, so several refreshes for one level
    // change are accepted.
    const int before = reads;
    App::player->SetLevel(9);
    EXPECT_GT(reads, before) << "the row re-read its value";
}

// The switch keeps its state in the player preferences, as 1 for on and 0 for off, and reads as
// off before the first write. Both the stored number and the row's own reading are checked, so the
// two cannot drift apart unnoticed.
TEST_F(DebugPanelTest, TheBannerSwitchStoresAndTells) {
    Instantiate();
    const auto* row = RowOf("Dynamic Log Banner");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->readBool());
    row->writeBool(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MaxaroonSROptionsMain::kBannerKey), 1);
    EXPECT_TRUE(row->readBool());
    row->writeBool(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MaxaroonSROptionsMain::kBannerKey), 0);
}

TEST_F(DebugPanelTest, TheTextWindowShowsItsBuilderEveryFrameAndCopiesIt) {
    Instantiate();
    MXRHUDWindow* hud = MXRHUDWindow::Instance();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->uiobject->activeSelf());
    // A null builder is turned away before the window opens. Otherwise there would be an open
    // window with nothing to fill it.
    MXRHUDWindow::SetupHUD("Title", nullptr);
    EXPECT_FALSE(hud->uiobject->activeSelf()) << "no builder changes nothing";
    int frame = 0;
    // The builder has a side effect on purpose: each call raises the counter, so the text shows
    // which call it came from and the counter shows how many there were.
    MXRHUDWindow::SetupHUD("Counter", [&] { return "frame " + std::to_string(++frame); });
    Step(3);
    EXPECT_EQ(hud->title->text(), "Counter");
    EXPECT_EQ(hud->nfo->text(), "frame " + std::to_string(frame));
    // At least three calls in three frames, not exactly three: a further call made by the set-up
    // itself would be accepted too.
    EXPECT_GE(frame, 3);
    hud->copyButton->Press();
    EXPECT_EQ(ClipboardHelper::clipBoard(), hud->nfo->text());
    // Closing must hide the window, empty its text and let go of the builder. The builder holds a
    // reference to a local of this test, so it must not be called after the test returns.
    hud->closeButton->Press();
    EXPECT_FALSE(hud->uiobject->activeSelf());
    EXPECT_EQ(hud->nfo->text(), "");
    const int after = frame;
    Step(2);
    EXPECT_EQ(frame, after) << "closed: the builder no longer runs";
}

TEST_F(DebugPanelTest, ToastsFadeInWaitAndFadeOut) {
    Instantiate();
    DebugMessageDisplay::DisplayMessage("first", 2);
    DebugMessageDisplay* toast = DebugMessageDisplay::Instance();
    ASSERT_NE(toast, nullptr);
    // The fade-in takes longer than 0.1 seconds, so at this point the alpha lies strictly between
    // its ends. That matters for the next message: a restart from 0 can be told apart from a fade
    // that merely goes on.
    RunFor(0.1);
    const float midway = toast->canvasGroup->alpha();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    // A second one restarts its fade-in from 0 and cancels the first's hide.
    DebugMessageDisplay::DisplayMessage("second", 2);
    EXPECT_EQ(toast->canvasGroup->alpha(), 0.0f);
    EXPECT_EQ(toast->textMessage->text(), "second");
    // The first toast's two seconds are over 2.0 seconds after its start, and this check falls at
    // 2.1. Full alpha here shows that the first hide was cancelled. The second one's own hide then
    // finishes within the next half second.
    RunFor(2.0);
    EXPECT_EQ(toast->canvasGroup->alpha(), 1.0f) << "the first one's hide did not come";
    RunFor(0.5);
    EXPECT_FALSE(toast->canvasGroup->gameObject().activeSelf());

    // Shorter than the fade: cut short, then faded out from full.
    DebugMessageDisplay::DisplayMessage("short", 0.1f);
    // At 0.15 seconds the requested 0.1 is already over, yet the object is still active because
    // the fade-out is running. By 0.55 seconds it must be switched off.
    RunFor(0.15);
    EXPECT_TRUE(toast->canvasGroup->gameObject().activeSelf());
    RunFor(0.4);
    EXPECT_FALSE(toast->canvasGroup->gameObject().activeSelf());
}

// Hiding leaves the tab's object in place and works on three things: the image's alpha, the
// button's enabled state and the caption's alpha. All three have to change together, or an
// invisible tab could still be pressed or its caption stay on screen.
TEST_F(DebugPanelTest, HidingTheTabAndShowingItAgain) {
    Instantiate();
    Console().ShowDebugPanel();  // the hide button sits in the panel's header
    HideMXRDebug* hide = engine::Object::FindObjectOfType<HideMXRDebug>(true);
    ASSERT_NE(hide, nullptr);
    engine::GameObject* tab = Console().Trigger();
    hide->OnClick();
    EXPECT_TRUE(HideMXRDebug::hidden);
    EXPECT_EQ(tab->GetComponent<engine::Image>()->color().a, 0.0f);
    EXPECT_FALSE(tab->GetComponent<engine::Button>()->enabled());
    EXPECT_EQ(tab->GetComponentInChildren<engine::Text>()->color().a, 0.0f) << "its caption hides too";
    ASSERT_NE(DebugMessageDisplay::Instance(), nullptr);
    EXPECT_EQ(DebugMessageDisplay::Instance()->textMessage->text(), HideMXRDebug::kHiddenMessage);

    // Enabled again while hidden, it shows the tab.
    hide->gameObject().SetActive(false);
    hide->gameObject().SetActive(true);
    EXPECT_FALSE(HideMXRDebug::hidden);
    EXPECT_EQ(tab->GetComponent<engine::Image>()->color().a, 1.0f);
    EXPECT_TRUE(tab->GetComponent<engine::Button>()->enabled());
    EXPECT_EQ(tab->GetComponentInChildren<engine::Text>()->color().a, 1.0f);
    EXPECT_EQ(DebugMessageDisplay::Instance()->textMessage->text(), HideMXRDebug::kVisibleMessage);
}

TEST_F(DebugPanelTest, ReelCheatsSwitchBothWays) {
    Instantiate();
    // The shortcut swaps the root page for the reel cheats and back.
    Console().RemoveOptionContainer(SROptions_ZBL::Instance());
    Console().AddOptionContainer(MaxaroonSROptionsMain::Instance());
    DebugPanelShortcuts& shortcuts = engine::GameObject::Create("Shortcuts")->AddComponent<DebugPanelShortcuts>();
    // The static marker records which cheat page stands in for the root page, and the same call
    // goes both ways. It pins the reel cheats when nothing is pinned, and clears the marker and
    // restores the root page when they are.
    shortcuts.ToggleAllReelCheats();
    EXPECT_EQ(DebugPanelShortcuts::pinnedCheats, DebugPanelShortcuts::PinnedCheats::AllReelCheats);
    ASSERT_EQ(Console().OptionContainers().size(), 1u);
    EXPECT_EQ(Console().OptionContainers()[0], &SROptions_ReelCheats::Instance());
    shortcuts.ToggleAllReelCheats();
    EXPECT_EQ(DebugPanelShortcuts::pinnedCheats, DebugPanelShortcuts::PinnedCheats::None);
    EXPECT_EQ(Console().OptionContainers()[0], &MaxaroonSROptionsMain::Instance());
    // Despite its name this call is a toggle: the first one opens the panel, the second closes it.
    shortcuts.ShowDebugPanel();
    EXPECT_TRUE(Console().IsDebugPanelVisible());
    shortcuts.ShowDebugPanel();
    EXPECT_FALSE(Console().IsDebugPanelVisible());
}

}  // namespace
}  // namespace debug_panel_test
