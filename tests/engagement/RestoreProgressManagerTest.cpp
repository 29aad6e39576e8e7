// Account restore's manager: the sign-in state from the player's data, the
// shared answer handler and its status table, the offered progression, the
// keep-progress order and the one-time reminder.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "engagement/RestoreProgressManager.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/signin/PlatformSignIn.h"
#include "services/SignInWithApplePlugin.h"
#include "tests/support/GameFixture.h"

namespace {

using RPM = RestoreProgressManager;

// Counts "OnServerImportResponded" and keeps whether each carried data.
class ImportListener : public engine::Behaviour {
public:
    // One entry per notification heard, in order: false for a post that carried no data. Comparing
    // the whole vector checks the number of posts and their kind together.
    std::vector<bool> withData;
    void Heard(const Notification& n) { withData.push_back(static_cast<bool>(n.data)); }
};

// Runs the manager on one fresh player and records what it raises. Errors and outcomes arrive
// through static events and the import notification through the listener, so a test can also prove
// that nothing was raised.
class RestoreProgressManagerTest : public hbtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseTitle(Kavelin::GameNames::Zorbalee);
        App::player = std::make_shared<Player>();
        NotificationCenter::RegisterHandler<ImportListener>("OnServerImportResponded", &ImportListener::Heard);
        // The listener observes before any manager exists, so a post made while a manager starts
        // up would be counted too.
        listener = &engine::GameObject::Create("Listener")->AddComponent<ImportListener>();
        NotificationCenter::DefaultCenter()->AddObserver(listener, "OnServerImportResponded");
        // The token is kept because the event is static while the lambda holds this fixture. Left
        // subscribed, it would be called after the fixture is gone.
        errorToken = RPM::OnServerError.Add([this](bool web) { errors.push_back(web); });
        outcomeToken = RPM::OnImportResponded.Add([this](RPM::ServerResponse r) { outcomes.push_back(r); });
    }
    void TearDown() override {
        RPM::OnServerError.Remove(errorToken);
        RPM::OnImportResponded.Remove(outcomeToken);
        GameTest::TearDown();
    }
    // Adds a manager and runs a frame, after which the tests read its sign-in state. Player data
    // and stored preferences that should shape the first state must therefore be set before this
    // call.
    RPM& MakeManager() {
        RPM& m = engine::GameObject::Create("Restore")->AddComponent<RPM>();
        Step();
        return m;
    }
    static Player& P() { return *App::Player(); }
    static std::shared_ptr<engine::Json> Answer(const char* json) {
        return std::make_shared<engine::Json>(engine::ParseJson(json));
    }

    ImportListener* listener = nullptr;
    int errorToken = 0, outcomeToken = 0;
    std::vector<bool> errors;
    std::vector<RPM::ServerResponse> outcomes;
};

TEST_F(RestoreProgressManagerTest, VerifiedEmailStartsSignedInAndASyncThatDropsItSignsOut) {
    P().email = "pat@example.com";
    P().Properties().verifiedEmail = true;
    RPM& m = MakeManager();
    EXPECT_EQ(m.loginMethod, RPM::LoginMethod::EMAIL);
    EXPECT_TRUE(m.IsLoggedIn());

    // Only the address goes; verifiedEmail stays true. The expected NONE shows that the flag alone
    // does not keep a player signed in.
    P().email.clear();
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerResponded");
    EXPECT_EQ(m.loginMethod, RPM::LoginMethod::NONE);
    // Exactly one post, without data, marks the change from EMAIL to NONE.
    EXPECT_EQ(listener->withData, std::vector<bool>{false});
    // Staying signed out posts nothing more.
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerResponded");
    EXPECT_EQ(listener->withData.size(), 1u);
}

TEST_F(RestoreProgressManagerTest, AnswerStatusTable) {
    struct Case {
        const char* name;
        const char* answer;
        // Empty when the answer must raise no outcome at all, which differs from raising an
        // unexpected one.
        std::optional<RPM::ServerResponse> outcome;
        bool verifiedAfter;
        RPM::LoginMethod method;
    };
    // The answers differ in two independent ways. "verified" alone decides the flag and the
    // sign-in method, so the unknown status "later" still ends in EMAIL. The status decides the
    // outcome, and a progression counts only when its object is present, has every member and each
    // value can be read: "40" as text passes, "two" does not.
    const Case cases[] = {
        {"new user, verified", R"({"success": true, "verified": true, "status": "new_user"})",
         RPM::ServerResponse::LoginComplete, true, RPM::LoginMethod::EMAIL},
        {"code sent", R"({"success": true, "status": "email_confirmation"})", RPM::ServerResponse::WaitingVerification,
         false, RPM::LoginMethod::NONE},
        {"signed out", R"({"success": true, "status": "logout"})", RPM::ServerResponse::LogoutComplete, false,
         RPM::LoginMethod::NONE},
        {"an unknown status once verified is applied", R"({"success": true, "verified": true, "status": "later"})",
         std::nullopt, true, RPM::LoginMethod::EMAIL},
        {"imported without a user", R"({"success": true, "status": "imported"})", std::nullopt, false,
         RPM::LoginMethod::NONE},
        {"a progression without its object", R"({"success": true, "status": "progression"})", std::nullopt, false,
         RPM::LoginMethod::NONE},
        {"a progression lacking a member",
         R"({"success": true, "status": "progression", "progression": {"last_played": 5, "level": 2, "coins": 3}})",
         std::nullopt, false, RPM::LoginMethod::NONE},
        {"a progression with an unreadable value",
         R"({"success": true, "status": "progression", "progression": {"last_played": 5, "level": "two", "coins": 3, "golden_currency": 1}})",
         std::nullopt, false, RPM::LoginMethod::NONE},
        {"a progression", R"({"success": true, "status": "progression", "progression": {"last_played": 86400,
             "level": "40", "coins": 5000, "golden_currency": "1200"}})",
         RPM::ServerResponse::PreviousProgression, false, RPM::LoginMethod::NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A progression stored by one case would be loaded by the next case's manager, so the
        // preferences are wiped before it is made.
        engine::PlayerPrefs::DeleteAll();
        // The address is there but unverified, so each manager starts signed out and EMAIL can
        // only come from the answer.
        P().email = "pat@example.com";
        P().Properties().verifiedEmail = false;
        RPM& m = MakeManager();
        // Cleared after the manager is made, so only what the answer raises is compared.
        outcomes.clear();
        m.OnServerResponse(Answer(c.answer));
        if (c.outcome)
            EXPECT_EQ(outcomes, std::vector<RPM::ServerResponse>{*c.outcome});
        else
            EXPECT_TRUE(outcomes.empty());
        EXPECT_EQ(P().Properties().verifiedEmail, c.verifiedAfter);
        EXPECT_EQ(m.loginMethod, c.method);
        const bool offered = c.outcome == RPM::ServerResponse::PreviousProgression;
        EXPECT_EQ(RPM::HasPreviousProgression(), offered) << "no partial record is stored";
        EXPECT_EQ(static_cast<bool>(m.previousProgression), offered);
        // An incomplete or unreadable progression is dropped quietly: the answer said success, so
        // no server error is raised for it.
        EXPECT_TRUE(errors.empty());
        engine::Destroy(&m.gameObject());
        Step();
    }
}

TEST_F(RestoreProgressManagerTest, OfferedProgressionIsReadAndSurvivesARestart) {
    RPM& m = MakeManager();
    m.OnServerResponse(Answer(R"({"success": true, "verified": true, "status": "progression",
        "progression": {"last_played": 86400, "level": 40, "coins": "5000", "golden_currency": 1200.5}})"));
    ASSERT_TRUE(m.previousProgression);
    // last_played counts seconds from the start of 1970 in UTC: 86400 is one full day, hence 2
    // January at midnight.
    EXPECT_EQ(m.previousProgression->lastPlayed, engine::DateTime(1970, 1, 2, 0, 0, 0, engine::DateTimeKind::Utc));
    EXPECT_EQ(m.previousProgression->level, 40);
    EXPECT_EQ(m.previousProgression->coins, engine::Decimal(5000));
    EXPECT_EQ(m.previousProgression->goldenCurrency.ToInvariantString(), "1200.5");
    // The stored form has its own member names and fixed types. Coins and golden currency are
    // written as text, which keeps 1200.5 exact, while the level stays a number. A change to this
    // text affects offers that players already have stored.
    EXPECT_EQ(engine::PlayerPrefs::GetString(RPM::PREVIOUS_PROGRESSION),
              R"({"lastPlayed":"1970-01-02T00:00:00Z","level":40,"coins":"5000","goldenCurrency":"1200.5"})");
    engine::Destroy(&m.gameObject());
    Step();
    // The second manager gets no answer, so its progression can come only from the preferences.
    RPM& next = MakeManager();
    ASSERT_TRUE(next.previousProgression);
    EXPECT_EQ(next.previousProgression->lastPlayed, engine::DateTime(1970, 1, 2));
    EXPECT_EQ(next.previousProgression->level, 40);
}

TEST_F(RestoreProgressManagerTest, FailuresRaiseTheServerErrorWithWhetherTheyCarryAStatus) {
    RPM& m = MakeManager();
    m.OnServerResponse(Answer(R"({"success": false, "errors": ["WebException"], "error_status": 0, "error_message": "x"})"));
    m.OnServerResponse(Answer(R"({"success": false})"));
    m.OnServerResponse(Answer(R"({"verified": true, "status": "new_user"})"));
    m.OnServerResponse(nullptr);
    // The flag tells whether error_status is present, not what it holds: the first answer has 0
    // and still gives true. The other three give false: a bare refusal, an answer without
    // "success" and a null answer.
    EXPECT_EQ(errors, (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(outcomes.empty());
    // The third answer says it is verified, but without "success" nothing in it is applied.
    EXPECT_FALSE(P().Properties().verifiedEmail);
}

TEST_F(RestoreProgressManagerTest, KeepingTheProgressWithdrawsTheOfferBeforeAsking) {
    RPM& m = MakeManager();
    m.OnServerResponse(Answer(R"({"success": true, "status": "progression",
        "progression": {"last_played": 1, "level": 3, "coins": 4, "golden_currency": 5}})"));
    ASSERT_TRUE(RPM::HasPreviousProgression());
    // No back-end here: the request fails as a transport failure would.
    m.ConfirmImport(false);
    EXPECT_EQ(errors, std::vector<bool>{true});
    // The stored offer is gone although the request failed, so its removal does not wait for a
    // good answer. Only the copy in memory remains, and that ends with the manager.
    EXPECT_FALSE(RPM::HasPreviousProgression());
    ASSERT_TRUE(m.previousProgression) << "the window still shows the offer";
    engine::Destroy(&m.gameObject());
    Step();
    EXPECT_FALSE(MakeManager().previousProgression) << "after a restart nothing is offered";
}

TEST_F(RestoreProgressManagerTest, LogoutClearsTheAddressAndTheOfferAtOnce) {
    P().email = "pat@example.com";
    P().Properties().verifiedEmail = true;
    // The stored text need not be a complete offer here; the test only looks at whether the
    // request removes it.
    engine::PlayerPrefs::SetString(RPM::PREVIOUS_PROGRESSION, "{}");
    RPM& m = MakeManager();
    m.LogoutRequest();
    EXPECT_TRUE(P().email.empty());
    EXPECT_FALSE(P().Properties().verifiedEmail);
    EXPECT_FALSE(RPM::HasPreviousProgression());
    // The state follows the answer, not the request.
    EXPECT_EQ(m.loginMethod, RPM::LoginMethod::EMAIL);
    // Address and flag were already cleared by the request, yet the method stays EMAIL until this
    // answer makes the manager work it out again.
    m.OnServerResponse(Answer(R"({"success": true, "status": "logout"})"));
    EXPECT_EQ(m.loginMethod, RPM::LoginMethod::NONE);
}

TEST_F(RestoreProgressManagerTest, ReminderIsDueOnceFromLevelEightyFive) {
    RPM& m = MakeManager();
    // The limit is inclusive: 84 is one short, 85 is enough.
    P().SetLevel(84);
    EXPECT_FALSE(m.ShouldShowReminder());
    P().SetLevel(85);
    EXPECT_TRUE(m.ShouldShowReminder());
    m.ShowSignInReminder();
    EXPECT_TRUE(m.ReminderPopupShown());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(RPM::SIGNIN_REMINDER_SHOWN), 1);
    // The level is still 85, so only the stored mark made by showing the reminder can turn this
    // false.
    EXPECT_FALSE(m.ShouldShowReminder());
    // Signed in players are not reminded.
    engine::PlayerPrefs::DeleteKey(RPM::SIGNIN_REMINDER_SHOWN);
    P().email = "pat@example.com";
    P().Properties().verifiedEmail = true;
    // The player's data was changed directly, so the manager has to be told to read it again. With
    // the mark deleted and the level still 85, the sign-in alone now holds the reminder back.
    m.UpdateLoginStatus();
    EXPECT_FALSE(m.ShouldShowReminder());
}

TEST_F(RestoreProgressManagerTest, PlatformSignInStaysDormantUnlessTheServiceIsOn) {
    platform::PlatformSignIn::Reset();
    // Collects each completion in order, so the final comparison covers all three LogIn calls:
    // unsupported, scripted failure, scripted user.
    std::vector<bool> completions;
    const int token = SignInWithApplePlugin::OnSignInComplete.Add([&](bool ok) { completions.push_back(ok); });
    SignInWithApplePlugin& plugin = *SignInWithApplePlugin::Instance();
    EXPECT_FALSE(SignInWithApplePlugin::IsSupported());
    EXPECT_FALSE(SignInWithApplePlugin::IsSignInAvailable());
    plugin.LogIn();
    // Without support LogIn still completes, with false, so a caller waiting for the event is not
    // left hanging.
    EXPECT_EQ(completions, std::vector<bool>{false});
    EXPECT_FALSE(SignInWithApplePlugin::IsLoggedIn());

    platform::PlatformSignIn::Current().SetSupported(true);
    platform::PlatformSignIn::Current().ScriptFailure();
    plugin.LogIn();
    platform::PlatformSignIn::Current().ScriptUser("001.platform-user");
    plugin.LogIn();
    EXPECT_EQ(completions, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(SignInWithApplePlugin::IsLoggedIn());
    EXPECT_EQ(P().Properties().appleUserId, "001.platform-user");

    // Made only after the sign-in, so it has to find the platform account by itself when it
    // starts.
    RPM& m = MakeManager();
    EXPECT_EQ(m.loginMethod, RPM::LoginMethod::APPLE);
    m.LogoutRequest();
    EXPECT_FALSE(SignInWithApplePlugin::IsLoggedIn());
    EXPECT_TRUE(P().Properties().appleUserId.empty());
    // The lambda refers to the local vector, so it must be removed before the test returns.
    SignInWithApplePlugin::OnSignInComplete.Remove(token);
    platform::PlatformSignIn::Reset();
}

}  // namespace
