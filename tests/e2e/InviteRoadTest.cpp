// A main-title player shares the invite link by SMS from the lobby's FRIENDS
// button; a friend installs on another device, joins as the player's recruit
// and plays past level 10; ten minutes later a lobby reload brings the profile
// answer and the player collects the friend's coins once, through real taps.
// Headless against the stand-in back-end; the invite, sent and collect
// sections are photographed under screenshots/invites/.
#include <httplib.h>

#include <filesystem>
#include <string>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engagement/KVInvite.h"
#include "engagement/KVInviteManager.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "ui/windows/MXRWindow.h"
#include "platform/Platform.h"
#include "platform/system/DeviceServices.h"
#include "services/DeviceProperties.h"
#include "tests/e2e/MainRoadFixture.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

using engine::Json;
using Status = KVInviteStatus;

class InviteRoad : public DeviceTest {
protected:
    void SetUp() override {
        road = "invites";
        DeviceTest::SetUp();
    }
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "invites";
    }

    // The friend's install: a player made from its own device, with its session.
    struct Friend {
        std::string id;
        httplib::Headers session;
    };
    Friend NewFriend() {
        httplib::Client client(backend.Host(), backend.Port());
        Friend f;
        auto made = client.Post("/api/users", engine::Dump(Json{{"device", "install-friend"}}), "application/json");
        EXPECT_TRUE(made && made->status == 200);
        if (!made) return f;
        f.id = engine::ParseJson(made->body)["user"]["id"].get<std::string>();
        f.session = {{"Cookie", hbtest::BackendProcess::SessionCookie(made->get_header_value("Set-Cookie"))}};
        return f;
    }
    Json RecruitAs(const Friend& f, const Json& code) {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Post("/api/recruits", f.session,
                               engine::Dump(Json{{"id", f.id},
                                                 {"amb_code", code},
                                                 {"platform", "android"},
                                                 {"os", "14"},
                                                 {"device_model", "Pixel"}}),
                               "application/json");
        EXPECT_TRUE(res && res->status == 200) << (res ? res->body : "no answer");
        return res ? engine::ParseJson(res->body) : Json();
    }
    // The device's clock jumps ahead, and keeps running with the frames.
    static void MoveDeviceClock(double seconds) {
        const engine::DateTime now = engine::WallClock::UtcNow().AddSeconds(seconds);
        const double at = engine::Time::unscaledTimeAsDouble();
        engine::WallClock::SetSource([now, at] { return now.AddSeconds(engine::Time::unscaledTimeAsDouble() - at); });
    }
    size_t ProfileRequests() { return Requests("POST", KVInviteManager::kProfilesPath).size(); }
    static std::string Describe() {
        KVInvite* w = Open<KVInvite>();
        return (w ? "invite window in state " + std::to_string(static_cast<int>(w->Status())) : std::string("no invite window")) +
               "; labels: " + VisibleLabels();
    }
};

TEST_F(InviteRoad, SharesTheLinkAndCollectsForAQualifiedFriend) {
    PreparedPlayer start;
    start.level = 12;
    start.coins = 500;
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    KVInviteManager* manager = KVInviteManager::Instance();
    ASSERT_NE(manager, nullptr) << "the managers' loader makes the invite manager";

    // 2.5 s after the first sync the profile request gives the first member id.
    ASSERT_TRUE(RunUntil([&] { return manager->MemberId != 0; }, 10.0));
    EXPECT_EQ(manager->MemberId, 1000);
    EXPECT_EQ(manager->InviteCode, "000RS");
    ASSERT_EQ(ProfileRequests(), 1u);
    EXPECT_EQ(engine::ParseJson(Requests("POST", KVInviteManager::kProfilesPath)[0]["body"].get<std::string>()),
              (Json{{"id", playerId}}));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(KVInviteManager::kProgressionPref)) << "the first answer stores it";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(KVInviteManager::kCheckedInstallPref, 0), 1) << "no link led here";
    RunWithIo(1.0);

    // FRIENDS opens the plain window with the coins per friend.
    if (!RunUntil([] { return ButtonLabelled("FRIENDS") != nullptr; }, 10.0)) {
        std::string windows;
        for (MXRWindow* w : engine::Object::FindObjectsOfType<MXRWindow>())
            if (w->isActiveAndEnabled()) windows += " " + w->gameObject().name();
        ADD_FAILURE() << "windows:" << windows;
    }
    ASSERT_TRUE(TapLabelled("FRIENDS")) << VisibleLabels();
    KVInvite* invite = Await<KVInvite>("01-invite");
    ASSERT_NE(invite, nullptr);
    EXPECT_EQ(invite->Status(), Status::INVITE);
    EXPECT_EQ(invite->m_eachRewordTxt->text(), "240");

    ASSERT_TRUE(TapLabelled("SMS")) << Describe();
    const auto& shares = platform::Platform::Current()->Share()->Records();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].kind, "sms");
    EXPECT_NE(shares[0].fields[0].find("-invite.harbrook-games.example/?a=1000"), std::string::npos)
        << shares[0].fields[0];
    EXPECT_EQ(shares[0].fields[0].find('\n'), std::string::npos);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(KVInviteManager::kInvitesSendPref, 0), 1);
    ASSERT_TRUE(RunUntil([&] { return Open<KVInvite>() && Open<KVInvite>()->Status() == Status::SENT; }, 1.5))
        << Describe();
    EXPECT_TRUE(KVInviteManager::InviteSent());
    ASSERT_TRUE(Shot("02-sent"));
    ASSERT_TRUE(TapLabelled("OK")) << Describe();
    ASSERT_TRUE(RunUntil([] { return Open<KVInvite>() == nullptr; }, 3.0));

    // The friend installs on another device, joins with the code and passes level 10.
    const Friend pal = NewFriend();
    ASSERT_FALSE(pal.id.empty());
    EXPECT_EQ(RecruitAs(pal, "1000"), (Json{{"success", true}}));
    Control("PUT", "/test/players/" + pal.id, Json{{"user", {{"level", "11"}}}});

    // Ten minutes on A's device clock, then a lobby reload brings the answer.
    const long long coinsBefore = Coins();
    MoveDeviceClock(600);
    MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
    ASSERT_TRUE(RunUntil([&] { return ProfileRequests() == 2; }, 20.0));
    KVInvite* collect = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (collect = Open<KVInvite>()) && collect->Status() == Status::COLLECT; }, 15.0))
        << Describe();
    manager = KVInviteManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->PendingInvites(), 1);
    EXPECT_EQ(collect->m_collectCoinAmoutTxt->text(), "240");
    ASSERT_TRUE(Shot("03-collect"));
    ASSERT_TRUE(TapLabelled("COLLECT")) << Describe();
    EXPECT_EQ(Coins(), coinsBefore + 240);
    ASSERT_TRUE(RunUntil([] { return Open<KVInvite>() == nullptr; }, 15.0)) << "the coins fly, then it closes";
    EXPECT_EQ(Coins(), coinsBefore + 240) << "credited once";
    ASSERT_TRUE(CloseNewMissionPopup());

    // A restart and the next answer pay nothing more.
    RunWithIo(1.0);
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(CloseNewMissionPopup());
    manager = KVInviteManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->coinedFriendIDs.size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return ProfileRequests() == 3; }, 20.0));
    RunWithIo(2.0);
    EXPECT_EQ(manager->PendingInvites(), 0);
    EXPECT_EQ(Open<KVInvite>(), nullptr);
    EXPECT_EQ(Coins(), coinsBefore + 240);

    // The stand-in refuses the friend's second code and A's own.
    const Json again = RecruitAs(pal, "1000");
    EXPECT_EQ(again.value("success", true), false);
    EXPECT_NE(again.value("error_status", std::string()).find("exist"), std::string::npos) << again.dump();
    std::string own;
    manager->SentInviteCode(manager->InviteCode, [&](const std::string& answer) { own = answer; });
    ASSERT_TRUE(RunUntil([&] { return !own.empty(); }, 10.0));
    EXPECT_EQ(own, "own code");
    EXPECT_FALSE(KVInviteManager::isInvited());

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
    EXPECT_EQ(shots.size(), 3u);
}

}  // namespace
}  // namespace e2e
