// An old install signed in by e-mail holds level 40; a new install of the
// main title at level 3 opens the restore window, signs in with the same
// address through real taps (a wrong code first, then the one from the
// back-end's outbox), sees the old progress and imports it. Headless against
// the stand-in back-end; every state is photographed under screenshots/restore/.
#include <httplib.h>

#include <filesystem>
#include <string>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "engagement/KVEmailLoginPopup.h"
#include "engagement/KVPreviousProgressionPopup.h"
#include "engagement/KVRestoreProgressionPopup.h"
#include "engagement/RestoreProgressManager.h"
#include "engine/input/TestInput.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/InputField.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "tests/e2e/MainRoadFixture.h"
#include "ui/windows/KVMessagePopup.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

using engine::Json;
using State = KVRestoreProgressionPopup::State;

// Two installs share one back-end here. The old one exists as plain HTTP calls, the new one is the
// running app, and the e-mail address is what links them.
class RestoreRoad : public DeviceTest {
protected:
    void SetUp() override {
        // The name is set before the base set-up runs, so that set-up already finds it.
        road = "restore";
        DeviceTest::SetUp();
    }
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "restore";
    }

    // The old install: made, given its progress by test control, and signed
    // in to the address through the routes from its own device.
    struct OldInstall {
        std::string id, support;
    };
    // The steps build on each other: the creation answer gives the id and the session cookie, the
    // id addresses the later routes, and the login sends the code that the verification needs. If
    // creation gets no answer, the returned record has empty strings, which the test checks before
    // going on.
    OldInstall SignInOldInstall(const std::string& email) {
        httplib::Client client(backend.Host(), backend.Port());
        OldInstall old;
        auto made = client.Post("/api/users", engine::Dump(Json{{"device", "install-a"}}), "application/json");
        EXPECT_TRUE(made && made->status == 200);
        // EXPECT_TRUE records a failure but goes on, so a missing answer has to leave here before
        // its body is read.
        if (!made) return old;
        const Json user = engine::ParseJson(made->body)["user"];
        old.id = user["id"].get<std::string>();
        old.support = user["support"].get<std::string>();
        // Both import calls carry this cookie from the creation answer; the test-control edit goes
        // without it.
        const httplib::Headers session{
            {"Cookie", hbtest::BackendProcess::SessionCookie(made->get_header_value("Set-Cookie"))}};
        // The numbers travel as strings. They come back in the restore window's offer, where the
        // 1200 stars read as "Golden Apples: 1200".
        auto edited = client.Put("/test/players/" + old.id,
                                 engine::Dump(Json{{"user", {{"level", "40"}, {"credits", "5000"}, {"stars", "1200"}}}}),
                                 "application/json");
        EXPECT_TRUE(edited && edited->status == 200);
        auto login = client.Post("/api/imports/" + old.id + "/login", session, engine::Dump(Json{{"email", email}}),
                                 "application/json");
        EXPECT_TRUE(login && engine::ParseJson(login->body)["status"] == "email_confirmation")
            << (login ? login->body : "no answer");
        const std::string code = NewestCode(email);
        // "new_user" is the answer expected for the first sign-in with this address. The app's
        // later sign-in with it leads to the previous progress instead.
        auto verified = client.Put("/api/imports/" + old.id + "/verification", session,
                                   engine::Dump(Json{{"code", code}, {"email", email}}), "application/json");
        EXPECT_TRUE(verified && engine::ParseJson(verified->body)["status"] == "new_user")
            << (verified ? verified->body : "no answer");
        return old;
    }
    // The newest code the stand-in sent to the address (test control).
    std::string NewestCode(const std::string& email) const {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Get("/test/outbox?email=" + email);
        // No answer, or a status other than 200, gives an empty string, which the test's check for
        // five characters then reports.
        if (!res || res->status != 200) return {};
        const Json codes = engine::ParseJson(res->body)["codes"];
        return codes.is_array() && !codes.empty() ? codes[0].get<std::string>() : std::string();
    }

    // Looked up afresh on each call and null while no such window is open, so the polling code
    // checks it first.
    static KVRestoreProgressionPopup* Window() { return Open<KVRestoreProgressionPopup>(); }
    // The window rests in `state`, its loading view gone.
    bool RestsIn(State state, double seconds = 10) {
        // Both conditions must hold in the same check: a state reached while the loading group
        // still shows does not count. A window without a loading group passes on its state alone.
        return RunUntil(
            [state] {
                KVRestoreProgressionPopup* w = Window();
                return w && w->currentState == state && !(w->loadingGroup && w->loadingGroup->activeInHierarchy());
            },
            seconds);
    }
    // Taps the field, types the text and ends the editing.
    ::testing::AssertionResult TypeInto(engine::InputField& field, const std::string& text) {
        ::testing::AssertionResult tap = TapCentreOf(field.gameObject());
        if (!tap) return tap;
        // The tap has put the field into editing, and the added newline ends it, so the text is
        // complete before SUBMIT is tapped.
        if (!engine::testing::TypeText(text + "\n")) return ::testing::AssertionFailure() << "the field took no text";
        RunWithIo(0.1);
        return ::testing::AssertionSuccess();
    }
    // The restore manager's lines, for failure messages.
    std::string RestoreLog() {
        std::string out;
        for (const auto& e : log().Entries())
            if (e.message.find("RestoreProgressManager") != std::string::npos) out += "\n" + e.message;
        return out;
    }
    // The state is printed as its enum number, next to the labels on screen.
    static std::string Describe() {
        KVRestoreProgressionPopup* w = Window();
        if (!w) return "no restore window; labels: " + VisibleLabels();
        return "state " + std::to_string(static_cast<int>(w->currentState)) + "; labels: " + VisibleLabels();
    }
};

TEST_F(RestoreRoad, SignsInByCodeAndImportsTheOldProgress) {
    const OldInstall old = SignInOldInstall("pat@example.com");
    ASSERT_FALSE(old.id.empty());

    // Level 3 and 250 coins differ from the old install's 40 and 5000, so a match later on can't
    // come from the starting values. The device name differs from "install-a" too.
    PreparedPlayer start;
    start.level = 3;
    start.coins = 250;
    start.device = "install-b";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_NE(RestoreProgressManager::Instance(), nullptr) << "the managers' loader makes the restore manager";

    // Nothing in the title opens it: the test opens it by its type.
    MetaGameBehavior::Current().ShowUGUIMonolith("KVRestoreProgressionPopup", false);
    ASSERT_TRUE(RestsIn(State::InitLogin)) << Describe();
    ASSERT_TRUE(Shot("01-init-login"));

    ASSERT_TRUE(TapLabelled("E-MAIL"));
    ASSERT_TRUE(RestsIn(State::EmailLogin)) << Describe();
    // One panel serves both steps: its emailInput takes the address, and its codeInput and
    // alertMessage serve the code step that follows.
    KVEmailLoginPopup& entry = *Window()->emailLoginPopup;
    // Typed with capitals, while the old install signed in with lower case. The old progress is
    // found only if both spellings lead to the same record.
    ASSERT_TRUE(TypeInto(*entry.emailInput, "Pat@Example.com"));
    ASSERT_TRUE(Shot("02-email-login"));
    ASSERT_TRUE(TapLabelled("SUBMIT"));
    // Checked straight after the tap, without waiting, because the loading view is a passing
    // state.
    ASSERT_TRUE(Window()->loadingGroup->activeInHierarchy());
    EXPECT_EQ(Window()->titleLoading->text(), "CHECKING PROGRESS");
    ASSERT_TRUE(Shot("03-checking-progress", false));
    ASSERT_TRUE(RestsIn(State::ConfirmEmail)) << Describe();
    ASSERT_TRUE(Shot("04-confirm-email"));

    const std::string code = NewestCode("pat@example.com");
    ASSERT_EQ(code.size(), 5u);
    // The wrong code must differ from the real one: for 48213 the test types 11111, and for 11111
    // it types 22222. Both have five characters, so it is the value that is refused and not the
    // length.
    ASSERT_TRUE(TypeInto(*entry.codeInput, code == "11111" ? "22222" : "11111"));
    ASSERT_TRUE(TapLabelled("SUBMIT"));
    ASSERT_TRUE(RunUntil([&] { return entry.alertMessage->gameObject().activeInHierarchy(); }, 10.0)) << Describe();
    EXPECT_EQ(Window()->currentState, State::ConfirmEmail);
    EXPECT_EQ(entry.alertMessage->text(),
              "We're Sorry, the code didn't match. Input the right code or try resending another one.");
    EXPECT_EQ(Open<KVMessagePopup>(), nullptr) << "a refused code is no connection problem";
    ASSERT_TRUE(Shot("05-wrong-code"));

    // Emptied first, so that the right code does not join characters left from the wrong one.
    entry.codeInput->SetTextWithoutNotify("");
    ASSERT_TRUE(TypeInto(*entry.codeInput, code));
    ASSERT_TRUE(TapLabelled("SUBMIT"));
    ASSERT_TRUE(RestsIn(State::PreviousProgression)) << Describe() << RestoreLog();
    const std::string offer = Window()->progressionPopup->progressionText->text();
    // rfind with position 0 tests for a prefix. The date behind it is left unchecked, as it
    // depends on the run.
    EXPECT_EQ(offer.rfind("Last Played: ", 0), 0u) << offer;
    // The newlines tie each value to its whole line: "Level: 400" would not match the first
    // pattern. The last pattern has no closing newline, so it may end the text.
    for (const char* line : {"\nLevel: 40\n", "\nCoins: 5000\n", "\nGolden Apples: 1200"})
        EXPECT_NE(offer.find(line), std::string::npos) << line << " in " << offer;
    ASSERT_TRUE(Shot("06-previous-progression"));

    ASSERT_TRUE(TapLabelled("IMPORT"));
    ASSERT_TRUE(RestsIn(State::Login)) << Describe();
    EXPECT_EQ(Window()->loggedText->text(),
              "Thank you for Signing in with your Email Account! Your progress will be saved automatically!");
    ASSERT_TRUE(Shot("07-signed-in"));

    // Runs before and after the restart, with the trace naming which. The player and the manager
    // are looked up inside, so no pointer is held across the restart.
    auto expectImported = [&](const char* when) {
        SCOPED_TRACE(when);
        Player& player = *App::Player();
        EXPECT_EQ(player.level(), 40);
        // 5000 and not 5250: the import replaces the 250 starting coins instead of adding to them.
        EXPECT_EQ(player.credits, engine::Decimal(5000));
        EXPECT_TRUE(player.Properties().imported);
        EXPECT_EQ(player.Properties().oldSupportId, old.support);
        EXPECT_NE(player.support, old.support) << "the player keeps its own support id";
        // The old record's contact does not come along: the sign-in stays this player's.
        EXPECT_EQ(engine::ToLower(player.email), "pat@example.com");
        EXPECT_TRUE(player.Properties().verifiedEmail);
        RestoreProgressManager* manager = RestoreProgressManager::Instance();
        EXPECT_TRUE(manager && manager->loginMethod == RestoreProgressManager::LoginMethod::EMAIL);
    };
    expectImported("after the import");
    // Gives the app a second of frames and traffic before it restarts. The second round of checks
    // then sees what was kept, not what was in memory.
    RunWithIo(1.0);
    ASSERT_TRUE(Restart());
    expectImported("after a restart");
    RunWithIo(2.0);
    const Json stored = StoredUser();
    // A missing field reads as an empty string and fails the comparison, with the whole record in
    // the message.
    EXPECT_EQ(stored.value("level", std::string()), "40") << stored.dump();
    EXPECT_EQ(stored.value("credits", std::string()), "5000") << stored.dump();
    EXPECT_EQ(stored.value("email", std::string()), "pat@example.com") << stored.dump();

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
    // One picture for each Shot call above, 01 to 07.
    EXPECT_EQ(shots.size(), 7u);
}

}  // namespace
}  // namespace e2e
