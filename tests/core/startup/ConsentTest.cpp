// The consent question: the start asks the back-end once, keeps a usable
// answer, retries an unusable one, and never holds the scene loader; the
// popup's Continue records the player's consent and syncs at once.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/app/GDPRHelper.h"
#include "core/app/KVUserConsentPopup.h"
#include "core/app/UserConsentManager.h"
#include "core/persistence/PlayerProperties.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "tests/core/startup/StartupFixture.h"

namespace startup_test {
namespace {

using engine::PlayerPrefs;

// Drives the consent question from both ends: the answer is set through the control route
// "/test/gdpr", and its effect is read from the stored preference, the journal of requests and the
// notifications on the bus. GDPRHelper keeps its state in statics and in PlayerPrefs, so the table
// test resets both before each case and clears the callback after it. OnRequestCompled links the
// helper to the gate, UserConsentManager, which unlocks the scene loader. The last test starts at
// the popup's button and follows the consent into the player's properties and the next request.
class ConsentTest : public StartupTest {};

TEST_F(ConsentTest, StartAsksOnceWithoutHoldingTheLobby) {
    Control("PUT", "/test/gdpr", Json{{"show", true}});
    // Listening starts before the boot, because the unlock is posted during the start and a later
    // listener would miss it.
    Listen({"UnlockSceneLoading"});
    Boot();
    ASSERT_TRUE(StepUntil([] { return PlayerPrefs::HasKey(GDPRHelper::PP_LOCATION_REQUEST); }));
    // The default of -1 differs from both kept answers, 0 and 1, so a missing key cannot pass for
    // an answer.
    EXPECT_EQ(PlayerPrefs::GetInt(GDPRHelper::PP_LOCATION_REQUEST, -1), 1);
    EXPECT_EQ(RequestsTo("GET", "/api/gdpr"), 1);
    EXPECT_GE(Count("UnlockSceneLoading"), 1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "GDPRHelper RequestLocation response {\n  \"success\": true"));
    EXPECT_TRUE(StepUntil([] {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s && s->name() == "LaunchScene";
    }));
    // Nothing opened the consent popup by itself.
    EXPECT_TRUE(engine::Object::FindObjectsOfType<KVUserConsentPopup>().empty());
}

TEST_F(ConsentTest, AnswersAreKeptOnlyWhenUsableAndTheLoaderIsUnlockedAtRegistration) {
    Boot();
    NotificationCenter::RegisterHandler<sync_test::BusRecorder>("UnlockSceneLoading", &sync_test::BusRecorder::Hear);
    Listen({"UnlockSceneLoading"});
    const struct {
        const char* what;
        Json control;             // for "/test/gdpr"; null: an answer is already stored
        std::optional<int> stored;  // what "gdpr_ip_request" holds after the answer
        bool result;              // what the listener hears after its registration call
        bool fails;
    } cases[] = {
        {"show true as text", Json{{"show", true}}, 1, true, false},
        {"show true as a boolean", Json{{"show_value", true}}, 1, true, false},
        {"show with blanks and capitals", Json{{"show_value", " TRUE "}}, 1, true, false},
        {"show maybe", Json{{"show_value", "maybe"}}, 0, false, false},
        {"show false", Json{{"show", false}}, 0, false, false},
        {"show as a number", Json{{"show_value", 1}}, 0, false, false},
        {"no success", Json{{"success", false}}, std::nullopt, false, true},
        {"answer stored already", Json(), 0, false, false},
    };
    // Only a true given as text or boolean counts as yes, with blanks and case ignored: " TRUE "
    // stores 1, while "maybe" and the number 1 store 0. A no is still an answer and is kept; the
    // failed request leaves no key.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteKey(GDPRHelper::PP_LOCATION_REQUEST);
        if (c.control.is_null())
            PlayerPrefs::SetInt(GDPRHelper::PP_LOCATION_REQUEST, 0);
        else
            Control("PUT", "/test/gdpr", c.control);
        // The flag is static and the "no success" case leaves it true, so without this reset the
        // next case would read a stale failure.
        GDPRHelper::serverResponseFails = false;
        const int asked = RequestsTo("GET", "/api/gdpr");

        // The scene's gate registers on its start and unlocks at once.
        const int unlocked = Count("UnlockSceneLoading");
        // The gate has to start before the request, so that its own callback is already in
        // OnRequestCompled when the wrapper below copies it.
        auto* gate = &engine::GameObject::Create("Gate")->AddComponent<UserConsentManager>();
        Step(1);
        EXPECT_EQ(Count("UnlockSceneLoading"), unlocked + 1);
        std::vector<bool> heardAfter;
        auto gateListener = GDPRHelper::OnRequestCompled;
        // The gate's callback is captured by value and called after the result is noted, so the
        // test listens in without cutting the gate off.
        GDPRHelper::OnRequestCompled = [&, gateListener](bool result) {
            heardAfter.push_back(result);
            gateListener(result);
        };

        GDPRHelper::RequestLocation();
        if (c.control.is_null()) {
            // The absence of a request cannot be waited for, so a fixed number of frames gives a
            // wrongly sent one time to appear.
            Settle(30);
            EXPECT_TRUE(heardAfter.empty());
            EXPECT_EQ(RequestsTo("GET", "/api/gdpr"), asked) << "a stored answer sends no request";
        } else {
            ASSERT_TRUE(StepUntil([&] { return !heardAfter.empty(); }));
            EXPECT_EQ(heardAfter, (std::vector<bool>{c.result}));
            EXPECT_EQ(RequestsTo("GET", "/api/gdpr"), asked + 1);
        }
        if (c.stored)
            EXPECT_EQ(PlayerPrefs::GetInt(GDPRHelper::PP_LOCATION_REQUEST, -1), *c.stored);
        else
            EXPECT_FALSE(PlayerPrefs::HasKey(GDPRHelper::PP_LOCATION_REQUEST));
        // The listener hears false both for a no and for a failure; this flag tells them apart.
        EXPECT_EQ(GDPRHelper::serverResponseFails, c.fails);

        // A true answer makes the gate wait for the player's consent too.
        NotificationCenter* bus = NotificationCenter::DefaultCenter();
        const int beforeConsent = Count("UnlockSceneLoading");
        // Posted by hand in place of the popup. After a true result the gate adds one more unlock;
        // after a false one, or with no request at all, it adds none.
        bus->PostNotification(nullptr, "GDPRConsented");
        EXPECT_EQ(Count("UnlockSceneLoading"), beforeConsent + (c.result ? 1 : 0));

        // The next start asks again unless an answer was kept.
        const int before = RequestsTo("GET", "/api/gdpr");
        // The list already holds the first answer here, so the second wait has to compare with
        // this size instead of testing for empty.
        const size_t heardBefore = heardAfter.size();
        GDPRHelper::RequestLocation();
        if (c.stored) {
            Settle(30);
            EXPECT_EQ(heardAfter.size(), heardBefore);
            EXPECT_EQ(RequestsTo("GET", "/api/gdpr"), before);
        } else {
            ASSERT_TRUE(StepUntil([&] { return heardAfter.size() > heardBefore; }));
            EXPECT_EQ(RequestsTo("GET", "/api/gdpr"), before + 1);
        }
        // A gate left alive could also react to the next case's consent and upset its counts. The
        // callback is cleared as well, because it refers to this pass's local list.
        engine::Object::DestroyImmediate(&gate->gameObject());
        GDPRHelper::OnRequestCompled = nullptr;
    }
}

TEST_F(ConsentTest, ContinueRecordsTheConsentSyncsAtOnceAndTellsTheGate) {
    Boot();
    Listen({"GDPRConsented"});
    auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVUserConsentPopup>(false);
    ASSERT_NE(popup, nullptr);
    Settle(10);
    ASSERT_TRUE(popup->Button_Continue);
    const size_t syncsBefore = Requests().size();
    EXPECT_FALSE(Me().Properties().gdprConsent);

    popup->Button_Continue->onClick().Invoke();
    EXPECT_TRUE(Me().Properties().gdprConsent);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(Count("GDPRConsented"), 1);
    ASSERT_TRUE(StepUntil([&] { return Requests().size() > syncsBefore; }));
    // The list is held by value, so the reference to its last entry stays valid to the end of the
    // test.
    const auto sent = Requests();
    const auto& immediate = sent.back();
    EXPECT_EQ(immediate.body.value("no_update", false), true) << immediate.body.dump();
    // The consent goes out with the player's properties.
    EXPECT_EQ(immediate.body["user"].value("gdpr_consent", ""), "True") << immediate.body.dump();
}

}  // namespace
}  // namespace startup_test
