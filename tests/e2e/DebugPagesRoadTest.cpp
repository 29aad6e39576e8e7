// A tester's phone edits its wallet and level, shifts the clock and the time
// scale, sends the server test calls and resets its account, all through
// taps on the debug panel's pages; the account comes back new under the
// same id after a restart. The server test calls' failures are logged once
// each and never retried. Headless against the stand-in back-end; shots
// under screenshots/device-pages/.
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/CompanyDevices.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/NetworkThreadingHandler.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/TweenCoinsText.h"
#include "devtools/SROptions_DateTime.h"
#include "devtools/SROptions_Player.h"
#include "devtools/pages/SROptions_General.h"
#include "devtools/panel/DebugScreens.h"
#include "devtools/panel/TimeControls.h"
#include "engine/base/Log.h"
#include "engine/input/TestInput.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "platform/debugconsole/DebugConsole.h"
#include "services/DeviceIdPlugin.h"
#include "tests/e2e/DebugPanelSteps.h"
#include "ui/currency/CoinCurrencyStatView.h"
#include "ui/windows/KVMessagePopup.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using platform::debugconsole::DebugService;

constexpr const char* kFailed = "hack for remote notifications failed";

// Steps return AssertionResult, so a failing tap carries its reason up to the ASSERT_TRUE in the
// test. The order matters: a player is prepared, BootAsTester brings it to the lobby, OpenPanel
// shows the panel, and then rows can be found by name under the panel's content.
class DeviceDebugPages : public DebugPanelDeviceTest {
protected:
    // The road's name is set first, so the base set-up already runs with it in place.
    void SetUp() override {
        road = "device-pages";
        DebugPanelDeviceTest::SetUp();
    }
    void TearDown() override {
        // The throttle flag and the time scale are global and would outlive a test that stops
        // halfway at a failed ASSERT. gtest runs TearDown in that case too, so both are put back
        // here, before the base shuts the phone down.
        NetworkThreadingHandler::HackThrottle = false;
        engine::Time::SetTimeScale(1);
        DebugPanelDeviceTest::TearDown();
    }
    fs::path ShotFolder() const override { return fs::path(HB_BINARY_DIR) / "screenshots" / "device-pages"; }

    // The stand-in marks the player a tester, then the phone boots to the lobby.
    ::testing::AssertionResult BootAsTester(const PreparedPlayer& player) {
        // The mark goes to the back-end before Boot, so the game already belongs to a tester when
        // it starts talking to the server.
        Control("PUT", "/test/players/" + playerId + "/tester", Json{{"tester", true}});
        if (!Boot()) return ::testing::AssertionFailure() << "no lobby";
        if (!CloseNewMissionPopup()) return ::testing::AssertionFailure() << "the mission popup stayed";
        (void)player;
        return ::testing::AssertionSuccess();
    }

    // Reads the first text found on the row or its children. A missing row gives a readable
    // placeholder instead of a null access, so a failed EXPECT_EQ names the row.
    static std::string RowText(const std::string& member) {
        engine::GameObject* row = PanelRow(member);
        engine::Text* text = row ? row->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->text() : "<no row " + member + ">";
    }
    ::testing::AssertionResult TapRow(const std::string& member, double after = 0.3) {
        // The row is looked up anew for every tap, so no pointer is kept across a change of page.
        engine::GameObject* row = PanelRow(member);
        if (!row) return ::testing::AssertionFailure() << "no row " << member << "; " << VisibleLabels();
        if (!ScrollIntoView(*row)) return ::testing::AssertionFailure() << "row " << member << " out of reach";
        auto tapped = TapCentreOf(*row);
        // Time passes before the tap's result is returned, so the game has handled the touch by
        // the time the caller reads rows, balances or the toast.
        RunWithIo(after);
        return tapped;
    }
    // Taps the row's field, types the text and the return key.
    ::testing::AssertionResult TypeIntoRow(const std::string& member, const std::string& text) {
        // The row's own face takes no taps: its field does.
        engine::GameObject* field = engine::GameObject::Find(
            "DebugConsoleRoot/DebugPanel/Scroll/Content/Row_" + member + "/Field");
        if (!field) return ::testing::AssertionFailure() << "row " << member << " has no field";
        // The field itself is scrolled into view, not its row, because the field is what has to be
        // tappable.
        if (!ScrollIntoView(*field)) return ::testing::AssertionFailure() << "row " << member << " out of reach";
        if (auto tapped = TapCentreOf(*field); !tapped) return tapped;
        // The pause lets the field take the focus before keys arrive. Eight backspaces then go
        // ahead of the text, enough for a field holding up to eight characters: after "abc", three
        // of them empty it and "9" arrives alone, not as "abc9".
        RunWithIo(0.1);
        // Clear what the field holds, then the new text.
        if (!engine::testing::TypeText(std::string(8, '\b') + text + "\n"))
            return ::testing::AssertionFailure() << "the field took no text";
        // The typed text ends with a newline, which submits it. The wait lets the new value reach
        // the player and the toast before they are checked.
        RunWithIo(0.3);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult OpenPanel() {
        engine::GameObject* tab = engine::GameObject::FindWithTag(DebugService::kTriggerTag);
        if (!tab) return ::testing::AssertionFailure() << "no debug tab";
        // Something may still lie over the tab, such as a popup on its way out, so the tap waits
        // up to 5 s until the tab can be reached.
        if (!RunUntil([&] { return Tappable(*tab); }, 5.0)) return ::testing::AssertionFailure() << "tab covered";
        if (auto tapped = TapCentreOf(*tab); !tapped) return tapped;
        RunWithIo(0.2);
        // A tap that landed doesn't prove that the panel opened, so its visibility is checked as
        // well.
        if (!DebugService::Instance()->IsDebugPanelVisible()) return ::testing::AssertionFailure() << "panel shut";
        return ::testing::AssertionSuccess();
    }
    // The root page through the "More" tab, then one of its links.
    ::testing::AssertionResult OpenPage(const std::string& link) {
        // Going through "More" and "Main" gives the same starting point whatever page was left
        // open. The wallet test relies on this when it goes from the date page straight to
        // "General".
        if (auto tapped = TapLabelled("More"); !tapped) return tapped;
        RunWithIo(0.2);
        if (auto tapped = TapLabelled("Main"); !tapped) return tapped;
        RunWithIo(0.2);
        // A link on the root page is a row like the others, so TapRow also scrolls to it when it
        // is out of view.
        return TapRow(link);
    }
    // This helper returns void because gtest's ASSERT macros need a void function.
    void ClosePanel() {
        DebugService* console = DebugService::Instance();
        engine::GameObject* close = engine::GameObject::Find("DebugConsoleRoot/DebugPanel/Header/CloseButton");
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(TapCentreOf(*close));
        RunWithIo(0.3);
        ASSERT_FALSE(console->IsDebugPanelVisible());
    }
    // Formats with the economy's own number format, so the expected text follows the game's
    // settings. The economy has to be loaded, so call it after the boot.
    static std::string Amount(long long value) {
        return engine::Decimal(value).ToString(App::getGameEcon()->numberFormatInt);
    }
    static int Level() { return MetaGameBehavior::Current().PlayerLevel(); }
    // An empty string stands for no toast object, a toast without a text, and a toast that is
    // hidden.
    static std::string Toast() {
        DebugMessageDisplay* toast = DebugMessageDisplay::Instance();
        return toast && toast->textMessage && toast->gameObject().activeInHierarchy() ? toast->textMessage->text()
                                                                                      : std::string();
    }
    // Empties the old message, so that a toast read later must come from the step under test.
    static void ClearToast() {
        if (DebugMessageDisplay* toast = DebugMessageDisplay::Instance())
            if (toast->textMessage) toast->textMessage->SetText("");
    }
    // The journalled bodies of the notification requests.
    std::vector<Json> NotificationBodies() {
        // The bodies come from the whole journal, which the tests never empty, so a later caller
        // has to compare with a count taken earlier. Each journalled body is itself a string of
        // JSON and needs its own parse.
        std::vector<Json> bodies;
        for (const Json& r : Requests("POST", SROptions_General::kRemoteNotificationsPath))
            bodies.push_back(engine::ParseJson(r["body"].get<std::string>()));
        return bodies;
    }
    ::testing::AssertionResult Fault(const Json& fault) {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Post("/test/faults", engine::Dump(fault), "application/json");
        // A null result means that no answer came at all, so it is tested before the status is
        // read.
        if (!res || res->status != 200) return ::testing::AssertionFailure() << "fault not set";
        return ::testing::AssertionSuccess();
    }
    // Warnings "hack for remote notifications failed" since the log was cleared.
    size_t FailureWarnings() {
        size_t n = 0;
        // The comparison yields 0 or 1, which is added to the count. Both the level and the whole
        // message must match, so a longer message that merely contains the text isn't counted.
        for (const engine::LogEntry& e : log().Entries()) n += e.level == engine::LogLevel::Warning && e.message == kFailed;
        return n;
    }
    void ClearFaults() {
        httplib::Client client(backend.Host(), backend.Port());
        ASSERT_TRUE(client.Delete("/test/faults"));
    }
};

TEST_F(DeviceDebugPages, EditTheWalletShiftTheClockAndResetTheAccountByTaps) {
    // The main road's player, made on this phone (a reset player is made anew on the phone it runs on).
    PreparedPlayer prepared;
    prepared.device = DeviceIdPlugin::GetDeviceId();
    // Prepare reports trouble through fatal failures inside itself. Without this wrapper they
    // would end Prepare but let the test run on.
    ASSERT_NO_FATAL_FAILURE(Prepare(prepared));
    ASSERT_TRUE(BootAsTester(prepared));
    // This reference serves until the restart at the end, after which the player has to be fetched
    // again.
    Player& player = *App::Player();
    // These two starting values are the base for the sums below: 1000 coins and level 5.
    ASSERT_EQ(player.credits, engine::Decimal(1000));
    ASSERT_EQ(Level(), 5);
    const engine::Decimal hint = App::getGameEcon()->HintCost();

    // ---- Player ----
    ASSERT_TRUE(OpenPanel());
    ASSERT_TRUE(OpenPage("Player"));
    ASSERT_TRUE(PanelRow("Credits")) << VisibleLabels();
    EXPECT_EQ(RowText("Credits"), "current: " + Amount(1000));
    ASSERT_TRUE(Shot("01-player-page"));
    // The coin views hear every balance change.
    std::vector<long long> heardCoins;
    // The listener writes into the local heardCoins by reference, so it has to be removed before
    // that vector goes away.
    const int coinListener = CurrencyController::AddCurrencyListener(
        [&] { heardCoins.push_back(App::Player()->credits.ToLong()); }, CurrencyType::credits);
    ASSERT_TRUE(TapRow("CreditsPlusTenHints"));
    // If a hint cost 60 coins, the expected balance would be 1000 + 60 * 10 = 1600. The real cost
    // is read from the economy, so a new price doesn't break the test.
    const long long coins = 1000 + (hint * 10).ToLong();
    EXPECT_EQ(player.credits, engine::Decimal(coins));
    EXPECT_EQ(RowText("Credits"), "current: " + Amount(coins));

    ASSERT_TRUE(TapRow("Level+1"));
    EXPECT_EQ(Level(), 6);
    EXPECT_EQ(RowText("Level"), "current: 6");

    // With the toast emptied here, an empty Toast() after "abc" shows that the refused text raised
    // no message.
    ClearToast();
    ASSERT_TRUE(TypeIntoRow("SetLevel", "abc"));
    EXPECT_EQ(Level(), 6) << "text that is no number changes nothing";
    EXPECT_EQ(Toast(), "");
    // The typed number replaces the level and isn't added to it: from 6, typing 9 gives 9.
    ASSERT_TRUE(TypeIntoRow("SetLevel", "9"));
    EXPECT_EQ(Level(), 9);
    EXPECT_EQ(Toast(), "Set Player Level to 9");
    ASSERT_TRUE(Shot("02-level-set", false));

    // The row speaks of apples, but the count it raises is player.stars(), shown on the "Stars"
    // row.
    const int stars = player.stars();
    ASSERT_TRUE(TapRow("Apples+100 Apples"));
    EXPECT_EQ(player.stars(), stars + 100);
    EXPECT_EQ(RowText("Stars"), "current: " + std::to_string(stars + 100));
    ASSERT_TRUE(Shot("03-apples"));

    ClosePanel();
    CurrencyController::RemoveCurrencyListener(coinListener, CurrencyType::credits);
    // A single entry also shows that the level and star steps sent no coin notice of their own.
    EXPECT_EQ(heardCoins, std::vector<long long>{coins}) << "the coin views were told once, with the new balance";
    // A lobby that shows coins shows the new balance.
    for (CoinCurrencyStatView* view : engine::Object::FindObjectsOfType<CoinCurrencyStatView>())
        if (view->isActiveAndEnabled() && view->getText() && view->getText()->getCoinText())
            EXPECT_TRUE(RunUntil([&] { return view->getText()->getCoinText()->text() == Amount(coins); }, 5.0));
    // The first golden currency of the run explains itself once.
    ASSERT_TRUE(RunUntil([] { return ButtonLabelled("OK") != nullptr; }, 3.0)) << VisibleLabels();
    ASSERT_TRUE(Shot("04-golden-currency-help"));
    // The message has to be closed before the debug tab is tapped again.
    ASSERT_TRUE(TapLabelled("OK"));
    RunWithIo(0.5);

    // ---- Date & Time ----
    ASSERT_TRUE(OpenPanel());
    ASSERT_TRUE(OpenPage("DateTime"));
    MXRDateTimeDisplay* strip = MXRDateTimeDisplay::Instance();
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->uiobject->activeInHierarchy());
    // The row's text and the simulated date are both taken before the tap, as the base for the two
    // comparisons after it.
    const std::string before = RowText("SimulatedDate");
    const engine::DateTime simulatedBefore = DateTimeCheat::GetSimulatedDateTime();
    ASSERT_TRUE(TapRow("Days+1"));
    // The shift is held in seconds, so one day on equals exactly one kSecondsPerDay.
    EXPECT_EQ(DateTimeCheat::mSeconds(), DateTimeCheat::kSecondsPerDay);
    const std::string after = RowText("SimulatedDate");
    EXPECT_NE(after, before);
    // Searching backwards from position 0 tests for a prefix. "Simulated: " is 11 characters long,
    // so the date starts at index 11 and fills ten characters.
    ASSERT_EQ(after.rfind("Simulated: ", 0), 0u) << after;
    // AddDays carries over the end of a month: if the date before were 2024-03-31, the text cut
    // out here would have to be 2024-04-01.
    EXPECT_EQ(after.substr(11, 10),
              simulatedBefore.AddDays(1).ToString("yyyy-MM-dd", engine::Culture::Invariant()))
        << "Simulated moved one day on: " << after;
    EXPECT_TRUE(strip->uiobject->activeInHierarchy());
    EXPECT_EQ(strip->label->text(), DateTimeCheat::GetSimulatedDate());
    ClosePanel();
    // A day on crosses midnight: a new mission may come up.
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_TRUE(Shot("05-date-strip"));
    // No OpenPage is needed: the panel comes back on the date page it was closed on, so
    // "ResetDate" is found directly.
    ASSERT_TRUE(OpenPanel());
    ASSERT_TRUE(TapRow("ResetDate"));
    EXPECT_EQ(DateTimeCheat::mSeconds(), 0);
    EXPECT_FALSE(strip->uiobject->activeInHierarchy()) << "hidden at its next refresh";
    ASSERT_TRUE(TapRow("TimeScale.5"));
    EXPECT_EQ(RowText("CurrentTimeScale"), "Current: 0.5");
    ASSERT_TRUE(Shot("06-time-scale"));
    // Normal speed is restored here because the later steps, above all the timed exit, count on
    // it.
    ASSERT_TRUE(TapRow("TimeScale1"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // ---- General ----
    ASSERT_TRUE(OpenPage("General"));
    ASSERT_TRUE(Shot("07-general-page"));
    // Clearing the log limits the later check for warnings to this one tap.
    log().Clear();
    ASSERT_TRUE(TapRow("SendRemoteNotification"));
    ASSERT_TRUE(RunUntil([&] { return Control("GET", "/test/hacks")["hacks"].size() >= 2; }, 10.0));
    // The wait ends at two or more entries. The extra half second gives a surplus request time to
    // show up, and the exact count of 2 would then fail.
    RunWithIo(0.5);
    const Json hacks = Control("GET", "/test/hacks")["hacks"];
    ASSERT_EQ(hacks.size(), 2u) << hacks.dump();
    EXPECT_EQ(hacks[0]["server"], "game");
    EXPECT_EQ(hacks[1]["server"], "admin");
    for (const Json& h : hacks) EXPECT_EQ(h["player_id"], playerId);
    const std::vector<Json> bodies = NotificationBodies();
    ASSERT_EQ(bodies.size(), 2u);
    // The two requests go to the same path but name the player differently: the first by user_id,
    // the second by the support value.
    EXPECT_EQ(bodies[0], (Json{{"valid", App::Configuration()->appConfig->debugAccessValue}, {"user_id", playerId}}));
    EXPECT_EQ(bodies[1], (Json{{"valid", App::Configuration()->appConfig->debugAccessValue}, {"support", player.support}}));
    EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, kFailed));

    // The gems come with the award's popup, when the player comes back to the game.
    engine::Ref<ZBLMissionsManager> missions(ZBLMissionsManager::Instance());
    // The award may also complete the running mission, which pays gems of its own. The mission's
    // index and reward are therefore noted before the tap, with -1 standing for no missions
    // manager.
    const int missionBefore = missions ? missions->missionIndex : -1;
    const int missionGems =
        missions && missions->CurrentMission() && missions->IsGemReward() ? missions->CurrentMission()->gemReward : 0;
    const int gems = player.gems;
    ASSERT_TRUE(TapRow("FakeGemsAward"));
    ClosePanel();
    // Pausing and resuming stands in for leaving the game and coming back, which is when the
    // award's popup appears.
    engine::Application::SetPaused(true);
    RunWithIo(0.2);
    engine::Application::SetPaused(false);
    KVMessagePopup* award = Await<KVMessagePopup>("08-gems-award");
    ASSERT_NE(award, nullptr);
    ASSERT_FALSE(award->response_buttons.empty());
    ASSERT_TRUE(TapButton(award->response_buttons[0]));
    ASSERT_TRUE(RunUntil([&] { return Open<KVMessagePopup>() == nullptr; }, 5.0));
    RunWithIo(1.0);
    // With 50 gems before and a mission reward of 20, the total is 270 if the mission index moved
    // on, and 250 if it stayed.
    EXPECT_EQ(player.gems, gems + 200 + (missions && missions->missionIndex != missionBefore ? missionGems : 0));

    // ---- Player, Reset Player ----
    const std::string id = player.id;
    ASSERT_TRUE(OpenPanel());
    ASSERT_TRUE(OpenPage("Player"));
    std::vector<std::string> countdown;
    double quitAt = -1;
    // The sink gathers the countdown messages as they are logged. It writes into a local vector,
    // so it is removed as soon as the quit has been seen.
    const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        if (e.message.rfind("Exiting App in ", 0) == 0) countdown.push_back(e.message);
    });
    // Earlier syncs are counted so that the search for the hard reset starts with the first one
    // sent after this point.
    const size_t syncsBefore = Requests("PUT", "/api/users/" + id).size();
    ASSERT_NE(PanelRow("ResetPlayer"), nullptr);
    // The row is brought into view before the clock is read, so time spent scrolling doesn't count
    // towards the exit delay.
    ASSERT_TRUE(ScrollIntoView(*PanelRow("ResetPlayer")));
    const double tappedAt = Now();
    ASSERT_TRUE(TapRow("ResetPlayer", 0.4));
    EXPECT_EQ(Toast(), "Player Reset. Game will exit in 3 seconds...");
    ASSERT_TRUE(Shot("09-reset-toast", false));
    ASSERT_TRUE(RunUntil([&] { return engine::Application::quitRequested(); }, 6.0));
    quitAt = Now();
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(countdown, (std::vector<std::string>{"Exiting App in 3", "Exiting App in 2", "Exiting App in 1",
                                                   "Exiting App in 0"}));
    // A tap at 100.0 s allows a quit from 103.5 s to 104.5 s.
    EXPECT_NEAR(quitAt - tappedAt, 4.0, 0.5) << "the app quits about 4 s after the tap";
    bool hardReset = false;
    const auto syncs = Requests("PUT", "/api/users/" + id);
    for (size_t i = syncsBefore; i < syncs.size(); ++i)
        hardReset = hardReset || syncs[i]["body"].get<std::string>().find("hard_reset") != std::string::npos;
    EXPECT_TRUE(hardReset) << "the stand-in received a sync carrying the hard reset before the quit";

    // The phone starts again, so what is read next was loaded after the reset and isn't left over
    // in memory.
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(CloseNewMissionPopup());
    Player& fresh = *App::Player();
    EXPECT_EQ(fresh.id, id) << "the player keeps its id";
    EXPECT_EQ(fresh.credits, App::getGameEcon()->InitialPlayerCoins);
    EXPECT_EQ(Level(), 1);
    // The back-end's record is checked beside the phone's own state, so a reset that stayed on the
    // phone would fail here.
    const Json stored = StoredUser();
    EXPECT_EQ(NumberIn(stored, "credits"), App::getGameEcon()->InitialPlayerCoins.ToLong());
    EXPECT_EQ(NumberIn(stored, "level"), 1);
    ASSERT_TRUE(Shot("10-after-reset"));

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
}

// A 500, a malformed answer and a dropped connection on either notification
// request: one warning for that request, none for the other, nothing retried.
TEST_F(DeviceDebugPages, EachFailedNotificationRequestLogsOneWarningAndIsNotRetried) {
    PreparedPlayer prepared;
    prepared.device = "an-e2e-debug-pages-faults";
    ASSERT_NO_FATAL_FAILURE(Prepare(prepared));
    ASSERT_TRUE(BootAsTester(prepared));
    ASSERT_TRUE(OpenPanel());
    ASSERT_TRUE(OpenPage("General"));
    // Every entry is an object with one key, such as status 500. The loop adds the path to a copy,
    // so the fault hits the notification requests.
    const Json faults[] = {{{"status", 500}}, {{"malformed", true}}, {{"drop", true}}};
    for (const Json& kind : faults) {
        SCOPED_TRACE(kind.dump());
        Json fault = kind;
        fault["path"] = SROptions_General::kRemoteNotificationsPath;
        ASSERT_TRUE(Fault(fault));
        log().Clear();
        ASSERT_TRUE(TapRow("SendRemoteNotification"));
        // Both requests use the same path and both fail, so one tap gives two warnings.
        ASSERT_TRUE(RunUntil([&] { return FailureWarnings() >= 2; }, 15.0));
        // A retry would reach the stand-in once the fault is gone, and be recorded.
        ClearFaults();
        // The faults are gone during these 3 s, so a late retry would succeed and leave an entry
        // among the hacks.
        RunWithIo(3.0);
        EXPECT_EQ(FailureWarnings(), 2u) << "one for each request";
        EXPECT_EQ(Control("GET", "/test/hacks")["hacks"].size(), 0u) << "nothing retried";
    }
    // A player who is no tester is refused (403) on both: a warning each.
    log().Clear();
    // The journal already holds requests from the rounds above, so the wait below looks for two
    // more than this count.
    const size_t sent = NotificationBodies().size();
    // The mark is withdrawn while the game runs and the panel is open, so the refusal has to come
    // from the server.
    Control("PUT", "/test/players/" + playerId + "/tester", Json{{"tester", false}});
    ASSERT_TRUE(TapRow("SendRemoteNotification"));
    ASSERT_TRUE(RunUntil([&] { return NotificationBodies().size() >= sent + 2; }, 10.0));
    RunWithIo(1.0);
    EXPECT_EQ(FailureWarnings(), 2u) << "403 for a player who is no tester";
    EXPECT_EQ(Control("GET", "/test/hacks")["hacks"].size(), 0u);
}

// The resets page, reached from the "More" tab: its one row asks the stand-in
// to forget the player's recruits, for the player's own id.
TEST_F(DeviceDebugPages, TheResetsPageAsksToForgetThePlayersRecruits) {
    PreparedPlayer prepared;
    prepared.device = "an-e2e-debug-pages-resets";
    ASSERT_NO_FATAL_FAILURE(Prepare(prepared));
    ASSERT_TRUE(BootAsTester(prepared));
    ASSERT_TRUE(OpenPanel());
    ASSERT_TRUE(TapLabelled("More"));
    RunWithIo(0.2);
    ASSERT_TRUE(TapLabelled("Resets"));
    RunWithIo(0.2);
    ASSERT_TRUE(Shot("11-resets-page"));
    ASSERT_TRUE(TapRow("ResetInvites"));
    // The wait accepts one entry or more; the exact count below then rules out a second request
    // from the same tap.
    ASSERT_TRUE(RunUntil([&] { return Control("GET", "/test/hacks")["hacks"].size() >= 1; }, 10.0));
    const Json hacks = Control("GET", "/test/hacks")["hacks"];
    ASSERT_EQ(hacks.size(), 1u);
    // The whole object is compared, so an extra or missing key fails too. This player has no
    // recruits, so cleared is 0.
    EXPECT_EQ(hacks[0], (Json{{"kind", "reset_recruits"}, {"server", "game"}, {"player_id", playerId}, {"cleared", 0}}));
    EXPECT_EQ(Requests("POST", "/api/word/resets/" + playerId + "/recruits").size(), 1u);
    // Back leads to the root page.
    ASSERT_TRUE(TapRow("Back"));
    // "DynamicLogBanner" is a row of the root page, so finding it shows that Back left the resets
    // page.
    EXPECT_NE(PanelRow("DynamicLogBanner"), nullptr) << VisibleLabels();
}

// With "Toggle Slow Internet" on, a request and its answer take at least 6 s longer.
TEST_F(DeviceDebugPages, SlowInternetAddsSixSecondsToARequestAndItsAnswer) {
    PreparedPlayer prepared;
    prepared.device = "an-e2e-debug-pages-slow";
    ASSERT_NO_FATAL_FAILURE(Prepare(prepared));
    ASSERT_TRUE(BootAsTester(prepared));
    ASSERT_TRUE(OpenPanel());
    ASSERT_TRUE(OpenPage("General"));
    // From the request until its answer is delivered, in game seconds.
    auto timeOneCall = [&]() {
        // A negative time means that no answer has come yet. The callback writes to this local by
        // reference, which is why the lambda waits for the answer before it returns.
        double delivered = -1;
        const double start = Now();
        App::ApiRequester()->DoPost(SROptions_General::kRemoteNotificationsPath,
                                    Json{{"valid", "q7v"}, {"user_id", playerId}},
                                    [&](const std::string&, const std::shared_ptr<Json>& answer) {
                                        delivered = Now();
                                        EXPECT_TRUE(answer && answer->value("success", false));
                                    });
        EXPECT_TRUE(RunUntil([&] { return delivered >= 0; }, 20.0));
        return delivered - start;
    };
    // The call is timed once without the throttle, so the check is on the added delay and not on
    // the server's own speed.
    const double plain = timeOneCall();
    ASSERT_TRUE(TapRow("ToggleSlowInternet"));
    EXPECT_TRUE(NetworkThreadingHandler::HackThrottle);
    // The drawn switch has to agree with the flag, so both are checked after the tap.
    EXPECT_TRUE(PanelRow("ToggleSlowInternet")->GetComponent<engine::Toggle>()->isOn());
    const double slow = timeOneCall();
    // If the plain call took 0.1 s, the slow one must take at least 6.1 s.
    EXPECT_GE(slow - plain, 6.0) << "3 s before the request goes and 3 s before its answer arrives";
    // A second tap on the same row must turn the throttle off again.
    ASSERT_TRUE(TapRow("ToggleSlowInternet"));
    EXPECT_FALSE(NetworkThreadingHandler::HackThrottle);
}

}  // namespace
}  // namespace e2e
