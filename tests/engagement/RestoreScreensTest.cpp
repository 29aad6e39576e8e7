// The restore window through taps on its template: the first state it shows,
// the address and code checks, resend, the answers and refusals of each
// state, the platform sign-in where it is offered, the progression's three
// choices, and the settings window's platform button.
#include <memory>
#include <optional>
#include <string>

#include "core/app/KVSettingsMiniPopup.h"
#include "core/persistence/PlayerProperties.h"
#include "engagement/KVEmailLoginPopup.h"
#include "engagement/KVPreviousProgressionPopup.h"
#include "engagement/KVRestoreProgressionPopup.h"
#include "engagement/LoginWithAppleButton.h"
#include "engagement/ZBLAppleSignInController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "platform/signin/PlatformSignIn.h"
#include "services/DeviceIdPlugin.h"
#include "services/SignInWithApplePlugin.h"
#include "tests/engagement/RestoreScreensFixture.h"
#include "tests/support/Screenshots.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace restore_test {
namespace {

using State = KVRestoreProgressionPopup::State;
using RPM = RestoreProgressManager;

// A complete offer that also verifies the player. 1767225600 seconds is midnight UTC on 1 January
// 2026, the date the progression text is checked against.
constexpr const char* kOffer = R"({"success": true, "verified": true, "status": "progression", "progression":
    {"last_played": 1767225600, "level": 40, "coins": 5000, "golden_currency": 1200}})";

// Drives the real window: the helpers tap their way to a state, the requests pile up in `sent`,
// and AnswerWith plays the server. A test must answer or clear a request before it relies on the
// next one being the oldest.
class RestoreWindow : public RestoreScreensTest {
protected:
    void TearDown() override {
        // The scripted platform and the culture are shared by the whole process, so both are dealt
        // with before the base fixture takes the stage down.
        platform::PlatformSignIn::Reset();
        engine::Culture::SetCurrent("");
        RestoreScreensTest::TearDown();
    }
    // Waits 0.6 seconds after showing so that the window has settled before a test taps in it. The
    // first state is chosen while opening, so offer, reminder and sign-in must be set up earlier.
    KVRestoreProgressionPopup* Open() {
        auto* window = MetaGameBehavior::Current().ShowUGUIMonolith<KVRestoreProgressionPopup>(false);
        RunFor(0.6);
        return window;
    }
    // Opened in InitLogin, then E-MAIL tapped while connected.
    KVRestoreProgressionPopup* OpenEmailEntry() {
        KVRestoreProgressionPopup* w = Open();
        // Google Test's fatal ASSERT macros need a void function, so this helper uses EXPECT and
        // returns null on failure. Callers check the pointer before they use it.
        EXPECT_TRUE(w && w->currentState == State::InitLogin);
        if (!w) return nullptr;
        EXPECT_TRUE(TappedNetworked(*w->emailLogInButton));
        EXPECT_EQ(w->currentState, State::EmailLogin);
        return w;
    }
    // Through a sent address and its answer to the code entry.
    KVRestoreProgressionPopup* OpenCodeEntry() {
        // Needs `sent` to be empty on entry, because AnswerWith takes the oldest request. The
        // login request is used up here, so `sent` is empty again when the code entry shows.
        KVRestoreProgressionPopup* w = OpenEmailEntry();
        if (!w) return nullptr;
        EXPECT_TRUE(Typed(*w->emailLoginPopup->emailInput, "pat@example.com"));
        EXPECT_TRUE(Tapped(*w->emailLoginPopup->submitEmail));
        AnswerWith(R"({"success": true, "status": "email_confirmation"})");
        EXPECT_EQ(w->currentState, State::ConfirmEmail);
        return w;
    }
    // Empty unless the loading group really shows, so a single comparison checks both that the
    // window is waiting and what it says.
    static std::string Loading(const KVRestoreProgressionPopup& w) {
        return Shown(w.loadingGroup) && w.titleLoading ? w.titleLoading->text() : std::string();
    }
    static std::string Alert(const KVEmailLoginPopup& e) {
        return Shown(e.alertMessage) ? e.alertMessage->text() : std::string();
    }
};

TEST_F(RestoreWindow, AddressesArePassedOnlyWhenTheyMatch) {
    KVRestoreProgressionPopup* w = OpenEmailEntry();
    ASSERT_NE(w, nullptr);
    KVEmailLoginPopup& entry = *w->emailLoginPopup;
    EXPECT_FALSE(entry.submitEmail->interactable()) << "nothing typed yet";
    // The refused addresses each break one rule: a domain without a dot, two dots in a row, and a
    // domain label that starts with a hyphen. Capitals, an apostrophe, a plus sign and a two-part
    // ending must pass.
    const struct {
        const char* address;
        bool accepted;
    } cases[] = {
        {"Pat.Q.Smith@Mail.Example.Com", true},
        {"pat@localhost", false},
        {"pat..smith@example.com", false},
        {"pat@-example.com", false},
        {"o'neil+news@example.co.uk", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        ASSERT_TRUE(Typed(*entry.emailInput, c.address));
        EXPECT_EQ(entry.submitEmail->interactable(), c.accepted);
        // The error text and the button move in opposite directions: an address is either sendable
        // or marked, never both.
        EXPECT_EQ(Shown(entry.emailValidError), !c.accepted);
        // A refused address leaves the button resting: the tap sends nothing.
        ASSERT_TRUE(Tapped(*entry.submitEmail));
        if (c.accepted) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].method, "POST");
            EXPECT_EQ(sent[0].path, "/api/imports/player-1/login");
            // The address goes out exactly as typed, capitals included. The player's record holds
            // it as well before any answer has come, which the later code request relies on for
            // its "email" member.
            EXPECT_EQ(sent[0].body, (engine::Json{{"email", c.address}}));
            EXPECT_EQ(App::Player()->email, c.address);
            EXPECT_EQ(Loading(*w), "CHECKING PROGRESS");
            EXPECT_EQ(w->textLoading->text(), "Please wait while we check your saved progress. It may take a while.");
            // Back to the entry for the next case.
            sent.clear();
            // The request was dropped without an answer, so the window would keep waiting. Setting
            // the state by hand takes it back to the entry.
            w->UpdateState(State::EmailLogin);
            Step();
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
}

TEST_F(RestoreWindow, OnlyFiveDigitsEnableTheCodeButton) {
    KVRestoreProgressionPopup* w = OpenCodeEntry();
    ASSERT_NE(w, nullptr);
    KVEmailLoginPopup& entry = *w->emailLoginPopup;
    EXPECT_TRUE(Shown(entry.confirmGroup));
    EXPECT_FALSE(Shown(entry.emailGroup));
    // Length and content are both checked. "123456" must reach the check whole, since cut to five
    // characters it would pass, and "04817" shows that a leading zero counts as a digit.
    const struct {
        const char* code;
        bool accepted;
    } cases[] = {{"1234", false}, {"123456", false}, {"12a45", false}, {"04817", true}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(Typed(*entry.codeInput, c.code));
        EXPECT_EQ(entry.submitCode->interactable(), c.accepted);
    }
    // The last case left the field empty and the button resting, so a good code is typed again
    // before the tap.
    ASSERT_TRUE(Typed(*entry.codeInput, "04817"));
    ASSERT_TRUE(Tapped(*entry.submitCode));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "PUT");
    EXPECT_EQ(sent[0].path, "/api/imports/player-1/verification");
    // The code travels as text. As a number, 04817 would lose its zero and arrive as 4817.
    EXPECT_EQ(sent[0].body, (engine::Json{{"code", "04817"}, {"email", "pat@example.com"}}));
    EXPECT_EQ(Loading(*w), "UPDATING PROGRESS");
}

TEST_F(RestoreWindow, ResendShowsTheLoadingImageAtOnceAndTheAnswerSaysTheCodeWasSent) {
    KVRestoreProgressionPopup* w = OpenCodeEntry();
    ASSERT_NE(w, nullptr);
    KVEmailLoginPopup& entry = *w->emailLoginPopup;
    EXPECT_FALSE(Shown(entry.loadingImage));
    ASSERT_TRUE(Tapped(*entry.resendCode));
    // No frame has run: the image shows with the tap, and the group stays.
    EXPECT_TRUE(Shown(entry.loadingImage));
    EXPECT_TRUE(Shown(entry.confirmGroup));
    // A resend waits inside the code entry with its own small image. The window's loading group,
    // used for the other requests, would hide the entry the player has to come back to.
    EXPECT_FALSE(Shown(w->loadingGroup));
    // Both buttons rest until the answer, so a second resend or a code cannot be sent while this
    // request is open.
    EXPECT_FALSE(entry.resendCode->interactable());
    EXPECT_FALSE(entry.submitCode->interactable());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, (engine::Json{{"email", "pat@example.com"}}));
    hbtest::SaveScreenshot(engine(), "restore-screens/resend-waiting");

    // This is the same status that opened the code entry. Only the pending resendCodeRequest makes
    // it read as a resend, which is why the alert appears now and the flag must be down
    // afterwards.
    AnswerWith(R"({"success": true, "status": "email_confirmation"})");
    EXPECT_FALSE(Shown(entry.loadingImage));
    EXPECT_EQ(Alert(entry), "Code Sent! Check your Inbox!");
    EXPECT_TRUE(entry.resendCode->interactable());
    EXPECT_FALSE(entry.resendCodeRequest);
    hbtest::SaveScreenshot(engine(), "restore-screens/code-sent");
}

TEST_F(RestoreWindow, ARefusedCodeOrDecisionAsksAgainAndOtherFailuresNeedTheInternet) {
    // Names the route taken to the failing request. Each route ends with one request open, except
    // Offline, which ends with none.
    enum class Start { Code, Resend, Progression, SignedIn, Offline };
    const struct {
        const char* name;
        Start start;
        const char* answer;  // null: none is awaited
        // Whether the internet message is expected. For a code the difference is error_status: a
        // plain refusal goes back to the entry, while a status of 0 brings the message. A refused
        // sign-out brings it even without a status.
        bool internet;
        // Empty when the window is expected to go on waiting under the message instead of
        // returning to a state.
        std::optional<State> state;
    } cases[] = {
        {"a refused code", Start::Code, R"({"success": false})", false, State::ConfirmEmail},
        {"a code lost in transport", Start::Code, R"({"success": false, "error_status": 0})", true, std::nullopt},
        {"a resend lost in transport", Start::Resend, R"({"success": false, "error_status": 0})", true,
         State::ConfirmEmail},
        {"a refused import", Start::Progression, R"({"success": false})", false, State::PreviousProgression},
        {"a refused sign-out", Start::SignedIn, R"({"success": false})", true, std::nullopt},
        {"e-mail tapped offline", Start::Offline, nullptr, true, State::InitLogin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        KVRestoreProgressionPopup* w = nullptr;
        if (c.start == Start::Code) {
            w = OpenCodeEntry();
            ASSERT_NE(w, nullptr);
            // Five digits are enough to enable the button; whether the code is right is left to
            // the scripted answer.
            ASSERT_TRUE(Typed(*w->emailLoginPopup->codeInput, "11111"));
            ASSERT_TRUE(Tapped(*w->emailLoginPopup->submitCode));
        } else if (c.start == Start::Resend) {
            w = OpenCodeEntry();
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(Tapped(*w->emailLoginPopup->resendCode));
        } else if (c.start == Start::Progression) {
            w = OpenCodeEntry();
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(Typed(*w->emailLoginPopup->codeInput, "11111"));
            ASSERT_TRUE(Tapped(*w->emailLoginPopup->submitCode));
            // The first answer accepts the code and brings the offer. The tap on OK then opens a
            // second request, and that is the one the case's own answer refuses.
            AnswerWith(kOffer);
            ASSERT_EQ(w->currentState, State::PreviousProgression);
            ASSERT_TRUE(Tapped(*w->progressionPopup->okButton));
        } else if (c.start == Start::SignedIn) {
            App::Player()->email = "pat@example.com";
            App::Player()->Properties().verifiedEmail = true;
            // The window reads the manager's sign-in state when it opens, so the manager must take
            // in the changed player data first.
            manager->UpdateLoginStatus();
            w = Open();
            ASSERT_EQ(w->currentState, State::Login);
            ASSERT_TRUE(Tapped(*w->logoutButton));
            ASSERT_EQ(w->currentState, State::ConfirmLogout);
            ASSERT_TRUE(Tapped(*w->confirmLogoutButton));
            EXPECT_EQ(Loading(*w), "LOGOUT");
        } else {
            w = Open();
            Offline(true);
            ASSERT_TRUE(TappedNetworked(*w->emailLogInButton));
            Offline(false);
        }
        // The offline case has no open request, and AnswerWith would fail on an empty list.
        if (c.answer) AnswerWith(c.answer);
        RunFor(0.6);
        KVMessagePopup* message = InternetMessage();
        EXPECT_EQ(message != nullptr, c.internet);
        if (message) {
            // rfind with position 0 can match only at the start, so this tests for the prefix
            // "queue_topmost". That queue lets the message show while the restore window stays
            // open below it.
            EXPECT_EQ(message->MyQueueName().rfind("queue_topmost", 0), 0u) << message->MyQueueName();
            EXPECT_TRUE(w->gameObject().activeInHierarchy()) << "the restore window stays under it";
            if (!c.state) {
                EXPECT_TRUE(Shown(w->loadingGroup)) << "still waiting, as it was";
            }
            hbtest::SaveScreenshot(engine(), std::string("restore-screens/internet-") + (c.state ? "offline" : "lost"));
            message->Close();
        }
        if (c.state) {
            EXPECT_EQ(w->currentState, *c.state);
            EXPECT_FALSE(Shown(w->loadingGroup));
        }
        if (c.start == Start::Resend) {
            EXPECT_FALSE(Shown(w->emailLoginPopup->loadingImage)) << "the group is given back";
            EXPECT_TRUE(w->emailLoginPopup->resendCode->interactable());
            EXPECT_EQ(Alert(*w->emailLoginPopup), "") << "no code was sent";
        }
        // Only a refusal blames the code. When the request was lost in transport the code may have
        // been right, so this alert is not expected there.
        if (c.start == Start::Code && !c.internet) {
            EXPECT_EQ(Alert(*w->emailLoginPopup),
                      "We're Sorry, the code didn't match. Input the right code or try resending another one.");
        }
        w->Close();
        RunFor(0.6);
        // All cases share one stage and one manager. The offer's answer also verified the player,
        // so address, flag, stored offer and the manager's copy are all cleared before the state
        // is worked out again.
        App::Player()->email.clear();
        App::Player()->Properties().verifiedEmail = false;
        engine::PlayerPrefs::DeleteKey(RPM::PREVIOUS_PROGRESSION);
        manager->previousProgression.reset();
        manager->UpdateLoginStatus();
    }
}

TEST_F(RestoreWindow, TheFirstStateFollowsTheOfferTheReminderAndTheSignIn) {
    // The order of precedence is offer, then reminder, then sign-in. With all three set the offer
    // shows; without the offer the reminder wins even for a signed-in player.
    const struct {
        const char* name;
        bool signedIn, offer, reminder;
        State state;
    } cases[] = {
        {"signed out", false, false, false, State::InitLogin},
        {"signed in", true, false, false, State::Login},
        {"a reminder", false, false, true, State::Reminder},
        {"a reminder while signed in", true, false, true, State::Reminder},
        {"an offer wins over the reminder", true, true, true, State::PreviousProgression},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App::Player()->email = c.signedIn ? "pat@example.com" : "";
        App::Player()->Properties().verifiedEmail = c.signedIn;
        manager->UpdateLoginStatus();
        if (c.offer) {
            // Feeds the offer straight to the manager, so no request has to be made and answered
            // first.
            ASSERT_TRUE(manager->ParseProgression(engine::ParseJson(kOffer)));
        }
        // Showing a reminder leaves its mark in the preferences, and an earlier case may have set
        // it.
        engine::PlayerPrefs::DeleteKey(RPM::SIGNIN_REMINDER_SHOWN);
        if (c.reminder) {
            App::Player()->SetLevel(RPM::kReminderLevel);
            // This opens the window itself, so Open is not called here and the window is looked up
            // afterwards.
            manager->ShowSignInReminder();
            RunFor(0.6);
        } else {
            Open();
        }
        auto* w = engine::Object::FindObjectOfType<KVRestoreProgressionPopup>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->currentState, c.state);
        // Spent by the reminder; an offer shown first leaves it for the next showing.
        EXPECT_EQ(w->showReminder(), c.reminder && c.state != State::Reminder);
        // Exactly one of the seven groups may show. A group left on by the previous state would
        // raise the count to two.
        int groupsShown = 0;
        for (const auto& g : w->loginGroups) groupsShown += Shown(g);
        EXPECT_EQ(groupsShown, 1);
        EXPECT_EQ(w->loginGroups.size(), 7u);
        if (c.reminder) {
            EXPECT_TRUE(manager->ReminderPopupShown());
        }
        // The reminder's button leads to the sign-in choice in both reminder cases, also for the
        // player who is already signed in.
        if (c.state == State::Reminder) {
            ASSERT_TRUE(Tapped(*w->signInButton));
            EXPECT_EQ(w->currentState, State::InitLogin);
        }
        w->Close();
        RunFor(0.6);
        engine::PlayerPrefs::DeleteKey(RPM::PREVIOUS_PROGRESSION);
        manager->previousProgression.reset();
    }
}

TEST_F(RestoreWindow, TheSignedInTextNamesThePlatformOnlyForItsSignIn) {
    const struct {
        const char* name;
        bool platform;
        const char* account;
    } cases[] = {{"e-mail", false, "Email"}, {"platform", true, "Apple"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The two accounts exclude each other in each case, so the name in the text can come from
        // only one of them.
        App::Player()->email = c.platform ? "" : "pat@example.com";
        App::Player()->Properties().verifiedEmail = !c.platform;
        SignInWithApplePlugin::Instance()->appleUserId = c.platform ? "001.platform" : "";
        manager->UpdateLoginStatus();
        KVRestoreProgressionPopup* w = Open();
        ASSERT_EQ(w->currentState, State::Login);
        EXPECT_EQ(w->loggedText->text(), std::string("Thank you for Signing in with your ") + c.account +
                                             " Account! Your progress will be saved automatically!");
        EXPECT_EQ(w->l_supportIDText->text(), "Support ID: 12-34-56");
        // Only the client version is looked for, so the wording around it may change without
        // breaking the test.
        EXPECT_NE(w->l_versionText->text().find(DeviceIdPlugin::GetClientVersion()), std::string::npos);
        // Cancel on the sign-out question returns; continue leaves the window as it is.
        ASSERT_TRUE(Tapped(*w->logoutButton));
        ASSERT_TRUE(Tapped(*w->cancelLogoutButton));
        EXPECT_EQ(w->currentState, State::Login);
        ASSERT_TRUE(Tapped(*w->continueButton));
        EXPECT_EQ(w->currentState, State::Login);
        // Asking about the sign-out, cancelling it and continuing are all local: a request goes
        // out only once the sign-out is confirmed.
        EXPECT_TRUE(sent.empty());
        if (c.platform) hbtest::SaveScreenshot(engine(), "restore-screens/signed-in-platform");
        w->Close();
        RunFor(0.6);
    }
}

TEST_F(RestoreWindow, TheProgressionShowsInTheDeviceCultureAndEachChoiceSendsItsRequest) {
    // German dates read day.month.year, so the text shows that the date follows the culture. The
    // amounts are expected as 5000 and 1200, without the dots German grouping would add.
    ASSERT_TRUE(engine::Culture::SetCurrent("de-DE"));
    const struct {
        const char* name;
        KVPreviousProgressionPopup::Result result;
        const char* method;
        const char* path;
        // Empty for the DELETE, whose body is then not compared.
        std::optional<engine::Json> body;
        // Importing keeps the stored offer while its request is open, so the choice is not lost if
        // that fails. Keeping the current progress or signing out gives the offer up at once.
        bool offerKept;
    } cases[] = {
        {"import", KVPreviousProgressionPopup::Result::OkButton, "PUT", "/api/imports/player-1/login",
         engine::Json{{"import", 1}}, true},
        {"keep", KVPreviousProgressionPopup::Result::NoButton, "PUT", "/api/imports/player-1/login",
         engine::Json{{"import", 0}}, false},
        {"cancel signs out", KVPreviousProgressionPopup::Result::CancelButton, "DELETE", "/api/imports/player-1/login",
         std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(manager->ParseProgression(engine::ParseJson(kOffer)));
        KVRestoreProgressionPopup* w = Open();
        ASSERT_EQ(w->currentState, State::PreviousProgression);
        EXPECT_EQ(w->progressionPopup->progressionText->text(),
                  "Last Played: 01.01.2026\nLevel: 40\nCoins: 5000\nGolden Apples: 1200");
        if (c.result == KVPreviousProgressionPopup::Result::OkButton)
            hbtest::SaveScreenshot(engine(), "restore-screens/progression-de");
        engine::Button* button = c.result == KVPreviousProgressionPopup::Result::OkButton   ? w->progressionPopup->okButton.get()
                                 : c.result == KVPreviousProgressionPopup::Result::NoButton ? w->progressionPopup->noButton.get()
                                                                                            : w->progressionPopup->cancelButton.get();
        ASSERT_TRUE(Tapped(*button));
        // Cancel signs out too, but shows this same text and not the "LOGOUT" of the sign-out
        // question.
        EXPECT_EQ(Loading(*w), "UPDATING PROGRESS");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, c.method);
        EXPECT_EQ(sent[0].path, c.path);
        if (c.body) {
            EXPECT_EQ(sent[0].body, *c.body);
        }
        EXPECT_EQ(RPM::HasPreviousProgression(), c.offerKept) << "the offer is withdrawn before the answer";
        sent.clear();
        w->Close();
        RunFor(0.6);
        engine::PlayerPrefs::DeleteKey(RPM::PREVIOUS_PROGRESSION);
        manager->previousProgression.reset();
    }
}

TEST_F(RestoreWindow, ThePlatformButtonShowsWhereItIsOfferedAndSignsInWithItsId) {
    // Opened before support is switched on, to check that the button stays hidden. Support is then
    // turned on once for both cases.
    KVRestoreProgressionPopup* w = Open();
    EXPECT_FALSE(Shown(w->appleSignInButton)) << "this platform offers no sign-in";
    w->Close();
    RunFor(0.6);
    Step();

    const struct {
        const char* name;
        bool fails;
        std::optional<State> state;
    } cases[] = {{"a failed sign-in", true, State::InitLogin}, {"a sign-in with its id", false, std::nullopt}};
    platform::PlatformSignIn::Current().SetSupported(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is scripted ahead of the tap, because the platform completes the sign-in as
        // part of it.
        if (c.fails)
            platform::PlatformSignIn::Current().ScriptFailure();
        else
            platform::PlatformSignIn::Current().ScriptUser("001.platform");
        w = Open();
        ASSERT_TRUE(Shown(w->appleSignInButton));
        if (!c.fails) hbtest::SaveScreenshot(engine(), "restore-screens/init-login-platform");
        ASSERT_TRUE(TappedNetworked(*w->appleSignInButton));
        // A failed sign-in leaves the window in InitLogin and sends nothing. A good one goes
        // straight to the loading view with one request that carries only the platform id.
        if (c.state) {
            EXPECT_EQ(w->currentState, *c.state);
            EXPECT_TRUE(sent.empty());
        } else {
            EXPECT_EQ(Loading(*w), "CHECKING PROGRESS");
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].body, (engine::Json{{"apple_user_id", "001.platform"}}));
        }
        w->Close();
        RunFor(0.6);
    }
    // The event is static, so a window that stayed subscribed after closing would still be called
    // by later sign-ins.
    EXPECT_EQ(SignInWithApplePlugin::OnSignInComplete.count(), 0) << "every window let go of the sign-in";
}

TEST_F(RestoreWindow, EachGroupLooksFinished) {
    KVRestoreProgressionPopup* w = Open();
    const struct {
        const char* name;
        State state;
        // Lays the loading view over the state, since loading is not a state of its own.
        bool loading;
    } shots[] = {
        {"init-login", State::InitLogin, false},   {"email-login", State::EmailLogin, false},
        {"confirm-email", State::ConfirmEmail, false}, {"confirm-logout", State::ConfirmLogout, false},
        {"reminder", State::Reminder, false},      {"loading", State::InitLogin, true},
    };
    for (const auto& s : shots) {
        SCOPED_TRACE(s.name);
        // Each state is set directly on the one open window, so no requests or answers are needed
        // to reach it.
        w->UpdateState(s.state);
        if (s.loading) w->ShowLoadingView();
        engine::render::Image frame = hbtest::SaveScreenshot(engine(), std::string("restore-screens/") + s.name, 2);
        // The card's light face covers the middle of the screen; dark ink shows on it.
        EXPECT_GT(hbtest::PixelsNear(frame, 0xF6F1FF, 0.3f, 0.7f, 12), frame.width * frame.height / 10);
        // The light face alone would also pass with an empty card. Asking for more than 50 dark
        // pixels as well makes sure that something is drawn on it.
        EXPECT_GT(hbtest::PixelsNear(frame, 0x2B2545, 0.25f, 0.75f, 40), 50);
    }
}

// ---- the settings window's platform button and the plain button ----

class PlatformButtons : public RestoreScreensTest {
protected:
    void TearDown() override {
        platform::PlatformSignIn::Reset();
        RestoreScreensTest::TearDown();
    }
};

TEST_F(PlatformButtons, TheSettingsButtonShowsOnlyWhereThePlatformOffersItsSignIn) {
    const struct {
        const char* name;
        bool supported;
        const char* userId;
        // `usable` is compared only when the button shows, so its value in the unsupported case
        // has no effect.
        bool shown, usable;
    } cases[] = {
        {"unsupported", false, "", false, false},
        {"supported", true, "", true, true},
        {"supported and signed in", true, "001.platform", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::PlatformSignIn::Current().SetSupported(c.supported);
        // Support and id are set before the window is shown, since the checks expect the button to
        // be right without any tap.
        App::Player()->Properties().appleUserId = c.userId;
        auto* settings = MetaGameBehavior::Current().ShowUGUIMonolith<KVSettingsMiniPopup>(false);
        RunFor(0.6);
        ASSERT_NE(settings, nullptr);
        ASSERT_NE(settings->GetComponent<ZBLAppleSignInController>(), nullptr) << "the template carries the controller";
        EXPECT_EQ(Shown(settings->Button_AppleConnect), c.shown);
        hbtest::SaveScreenshot(engine(), std::string("restore-screens/settings-") +
                                             (c.supported ? (*c.userId ? "platform-signed-in" : "platform") : "plain"));
        if (c.shown) {
            EXPECT_EQ(settings->Button_AppleConnect->interactable(), c.usable);
        }
        settings->Close();
        RunFor(0.6);
        // A closed window may still exist. Destroying them all keeps the next case from meeting
        // one that was set up for the previous platform state.
        for (auto* s : engine::Object::FindObjectsOfType<KVSettingsMiniPopup>(true)) engine::Destroy(&s->gameObject());
        Step();
    }
}

TEST_F(PlatformButtons, ARestoreFailureInTheSettingsClosesThemForTheInternetMessageWhichReopensThem) {
    platform::PlatformSignIn::Current().SetSupported(true);
    platform::PlatformSignIn::Current().ScriptUser("001.platform");
    auto* settings = MetaGameBehavior::Current().ShowUGUIMonolith<KVSettingsMiniPopup>(false);
    RunFor(0.6);
    ASSERT_TRUE(Shown(settings->Button_AppleConnect));
    ASSERT_TRUE(TappedNetworked(*settings->Button_AppleConnect));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, (engine::Json{{"apple_user_id", "001.platform"}}));
    // The button rests as soon as the platform has signed in, while the server's answer is still
    // open.
    EXPECT_FALSE(settings->Button_AppleConnect->interactable()) << "signed in: the button rests";
    // The window may be destroyed once it gives way, which would leave the plain pointer dangling.
    // The Ref can be tested for that, and so the check below accepts either a destroyed or an
    // inactive window.
    engine::Ref<KVSettingsMiniPopup> first(settings);
    AnswerWith(R"({"success": false})");
    RunFor(0.6);
    KVMessagePopup* message = InternetMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(!first || !first->gameObject().activeInHierarchy()) << "the settings gave way";
    // Stops the test here if the message has no button, because the next line reads the first one.
    ASSERT_FALSE(message->response_buttons.empty());
    ASSERT_TRUE(Tapped(*message->response_buttons[0]));
    RunFor(0.6);
    EXPECT_EQ(InternetMessage(), nullptr);
    KVSettingsMiniPopup* reopened = nullptr;
    // Looks for an active window because the one closed earlier may still be around and must not
    // count as reopened.
    for (auto* s : engine::Object::FindObjectsOfType<KVSettingsMiniPopup>())
        if (s->isActiveAndEnabled()) reopened = s;
    EXPECT_NE(reopened, nullptr) << "the message's button brings the settings back";
}

TEST_F(PlatformButtons, ThePlainButtonIsCoveredWhileTheSignInIsUnavailable) {
    // The overlay goes only when the sign-in is both supported and available; support alone is not
    // enough.
    const struct {
        bool supported, available, covered;
    } cases[] = {{false, false, true}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.supported << c.available);
        platform::PlatformSignIn::Current().SetSupported(c.supported, c.available);
        engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("LoginWithApple", canvas);
        // Kept inactive until overlayButton is set, so that the button already has its overlay
        // when activation makes it decide whether to cover itself.
        go->SetActive(false);
        engine::GameObject* overlay = engine::GameObject::Create<engine::RectTransform>("Overlay", go);
        auto& button = go->AddComponent<LoginWithAppleButton>();
        button.overlayButton = overlay;
        go->SetActive(true);
        EXPECT_EQ(overlay->activeSelf(), c.covered);
        // The platform object is shared by all cases, so the calls are compared with the count
        // just before the click and not with a fixed number.
        const int before = platform::PlatformSignIn::Current().SignInCalls();
        button.OnClick();
        // OnClick asks the platform in each case, even a covered one. Holding a tap back is the
        // overlay's part, not the handler's.
        EXPECT_EQ(platform::PlatformSignIn::Current().SignInCalls(), before + 1);
        engine::Destroy(go);
        Step();
    }
}

}  // namespace
}  // namespace restore_test
