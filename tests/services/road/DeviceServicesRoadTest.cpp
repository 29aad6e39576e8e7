// Cross-promotion, social login and error reports end to end: the phrase
// title (which has the game-of-the-day popup) boots headless against the
// back-end, and the tests watch what the back-end received.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/app/AppLoader.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/persistence/PlayerProperties.h"
#include "engagement/GameOfTheDay.h"
#include "engine/base/Log.h"
#include "platform/links/InstalledApps.h"
#include "platform/social/SocialNetwork.h"
#include "platform/support/SupportDesk.h"
#include "platform/system/DeviceServices.h"
#include "services/DeviceIdPlugin.h"
#include "services/ErrorReporter.h"
#include "services/FacebookPlugin.h"
#include "services/InstalledAppsPlugin.h"
#include "tests/core/sync/SyncFixture.h"

namespace {

using harbrook::plugins::InstalledAppsPlugin;
using sync_test::Json;

// Boots the app against a live test back-end and checks both ends: the plugins' state in the app,
// and the journal of requests, player records and error reports the back-end keeps. BootOnline
// holds the first good ping back until the listeners and the promotion exist; a read of
// PackagesToCheck then sets off the fetches. The tests clear the journal after the boot where they
// count requests, and step frames until an answer arrives or long enough to show that none will.
constexpr const char* kInstalled = "com.harbrook.corvane";

// Booting is left to each test, so that a test can still change the title or the prefs after SetUp
// and before the app starts.
class DeviceServicesRoad : public sync_test::SyncTest {
protected:
    void SetUp() override {
        SyncTest::SetUp();
        AppLoader::SetTitleOverride(Kavelin::GameNames::Ombrisa);
        platform::Platform::Current()->Apps()->SetInstalled({kInstalled});
    }
    void TearDown() override {
        // The override is static, so it is dropped here to keep the title from reaching later
        // tests.
        AppLoader::SetTitleOverride(std::nullopt);
        SyncTest::TearDown();
    }

    // Boots, keeps a game-of-the-day promotion for the run and waits for a good ping.
    void BootOnline() {
        // The pinger probes from the first frame: the probe fails until the
        // promotion and the listeners are in place, so the first good ping
        // comes after them.
        Control("POST", "/test/faults", Json{{"path", "/ping"}, {"status", 503}});
        Boot();
        Listen({"OnInstalledAppsResponded", "OnFacebookPluginUpdate"});
        auto* promotion = engine::GameObject::Create("GameOfTheDay");
        // Keeps the promotion alive when a scene load clears the other objects.
        engine::DontDestroyOnLoad(promotion);
        promotion->AddComponent<GameOfTheDay>();
        Control("DELETE", "/test/faults");
        // Asks for a probe now, since the earlier ones failed under the fault, and then waits
        // until the pinger reports a connection.
        NetworkConnectivityPinger::Instance()->PingProbe();
        ASSERT_TRUE(StepUntil([] { return NetworkConnectivityPinger::Connected(); }));
    }

    // Counts exact matches only: a journal entry with another method or a longer path adds 0.
    int CountRequests(const std::string& method, const std::string& path) {
        int n = 0;
        for (const auto& r : Requests(path)) n += r.method == method && r.path == path;
        return n;
    }

    // Reports a failed request as a test failure and returns an empty object, since a fatal gtest
    // assertion cannot be used in a function that returns a value.
    Json ControlGet(const std::string& path) {
        auto res = Client().Get(path);
        if (!res || res->status != 200) {
            ADD_FAILURE() << "GET " << path << " failed";
            return Json::object();
        }
        return Json::parse(res->body);
    }

    // Steps frames with the I/O for a while, to show that nothing more comes.
    void Linger() { Settle(60); }

    // Searches the raw bytes, so it works on a database file as well as on text. A file that
    // cannot be opened reads as empty and gives false.
    static bool FileHolds(const std::filesystem::path& file, const std::string& text) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return bytes.find(text) != std::string::npos;
    }
};

TEST_F(DeviceServicesRoad, CrossPromotionLoginAndErrorReportsReachTheBackEnd) {
    // Capturing starts before the boot, so the token search further down covers the log of the
    // whole run.
    engine::LogCapture log;
    BootOnline();
    platform::Platform& device = *platform::Platform::Current();
    Control("DELETE", "/test/requests");

    // The first read after a good ping asks for both lists, once.
    const size_t listed = InstalledAppsPlugin::PackagesToCheck().size();
    // Either state will do: the read has started the fetch, and the test does not depend on how
    // soon it ends.
    EXPECT_TRUE(InstalledAppsPlugin::Fetching() || InstalledAppsPlugin::Fetched());
    // Two responses are due, one for the game of the day and one for the network list.
    ASSERT_TRUE(StepUntil([&] { return Count("OnInstalledAppsResponded") >= 2; }));
    InstalledAppsPlugin::PackagesToCheck();
    InstalledAppsPlugin::PackagesToCheck();
    Linger();
    EXPECT_EQ(CountRequests("POST", "/api/gotd"), 1);
    EXPECT_EQ(CountRequests("GET", "/api/network_games"), 1);
    EXPECT_EQ(listed, 0u) << "no saved list on a fresh device";

    const auto& games = InstalledAppsPlugin::PackagesToCheck();
    std::vector<std::string> packages, installed;
    for (const auto& g : games) {
        packages.push_back(g.packageName);
        if (g.isInstalled) installed.push_back(g.packageName);
    }
    EXPECT_EQ(packages, (std::vector<std::string>{"com.harbrook.zorbalee", "com.harbrook.corvane",
                                                  "com.harbrook.wendmark", "com.harbrook.halvesta",
                                                  "com.harbrook.brockvale"}));
    // Only the package that SetUp put on the device is marked; the other four are listed as not
    // installed.
    EXPECT_EQ(installed, std::vector<std::string>{kInstalled});
    ASSERT_TRUE(InstalledAppsPlugin::NetworkPromos());
    ASSERT_EQ(InstalledAppsPlugin::NetworkPromos()->size(), 5u) << "every listed game is a promotion";
    EXPECT_EQ((*InstalledAppsPlugin::NetworkPromos())[0]["name"], "Zorbalee");
    EXPECT_EQ(GameOfTheDay::currentStatus, "active");
    const sync_test::Heard* responded = Last("OnInstalledAppsResponded");
    ASSERT_TRUE(responded && responded->data);
    EXPECT_EQ((*responded->data)["response"]["success"], true);

    // A login through the social network fills the profile.
    platform::SocialNetwork& social = *device.Social();
    social.SetProfile({"Ana", "Lopez", false});
    FacebookPlugin::init("NativeCallbacks", "Ombrisa");  // the app's own call may not have come yet
    ASSERT_TRUE(StepUntil([] { return FacebookPlugin::TaskAvailable(FBTasks::TASK_LOGIN); }));
    FacebookPlugin::PerformTask(FBTasks::TASK_LOGIN);
    // No frames are stepped after PerformTask, so the login must have filled the profile by the
    // time the call returns. The name is the first name, then the initial of the last name and a
    // dot.
    EXPECT_EQ(Me().Properties().profile_name(), "Ana L.");
    EXPECT_EQ(Me().Properties().offline_fb_id, social.UserId());
    EXPECT_EQ(Me().Properties().online_fb_id, social.UserId());
    std::vector<std::pair<int, bool>> updates;
    for (const auto& h : heard)
        if (h.name == "OnFacebookPluginUpdate" && h.data)
            updates.emplace_back((*h.data)["request"].get<int>(), (*h.data)["success"].get<bool>());
    // The order counts: the profile read reports before the login that asked for it.
    EXPECT_EQ(updates, (std::vector<std::pair<int, bool>>{{static_cast<int>(FBRequest::USER_INFO), true},
                                                         {static_cast<int>(FBRequest::LOGIN), true}}));

    // The token goes to the back-end once; the same token again sends nothing.
    ASSERT_TRUE(StepUntil([&] { return CountRequests("POST", "/facebook/credentials") == 1; }));
    // A request in the journal does not yet prove that the credentials were stored, so this polls
    // the player's record. The default false covers a record without the field.
    ASSERT_TRUE(StepUntil([&] {
        return ControlGet("/test/players/" + Me().id)["player"].value("fb_credentials", false);
    }));
    // Tries two ways to send the token again, a second login and a direct call; the count must
    // stay at 1.
    social.LogOut();
    FacebookPlugin::PerformTask(FBTasks::TASK_LOGIN);
    ASSERT_TRUE(social.LoggedIn());
    FacebookPlugin::SendAccessToken();  // unchanged: nothing to send
    Linger();
    EXPECT_EQ(CountRequests("POST", "/facebook/credentials"), 1);

    const std::string token = social.CurrentAccessToken()->token;
    // The searches below need a real token, because find reports an empty string as present in
    // every text.
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(Me().Properties().fb_access_token(), token) << "kept in protected storage";
    // Walks everything under the directory that holds the back-end's database, so files written
    // beside it are searched too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(backend.DbPath()).parent_path()))
        if (entry.is_regular_file()) {
            EXPECT_FALSE(FileHolds(entry.path(), token)) << entry.path();
        }
    for (const auto& q : social.Queries()) EXPECT_EQ(q.find(token), std::string::npos);
    EXPECT_EQ(device.Support()->InstallOptions().dump().find(token), std::string::npos);
    EXPECT_FALSE(log.Contains(token));
    EXPECT_EQ(ControlGet("/test/requests").dump().find(token), std::string::npos);

    // An error line is reported, with the device's facts.
    ErrorReporter* reporter = ErrorReporter::Instance();
    ASSERT_NE(reporter, nullptr);
    const int sent = reporter->timesSent;
    // The error below needs room for one more report, so the counter must still be under its
    // limit.
    ASSERT_LT(sent, reporter->maxSent);
    engine::Log::Error("DeviceServicesRoad: a fault worth a report");
    Json report;
    // The report stays null until a poll finds the message in some error log, so null serves as
    // the sign to keep stepping.
    ASSERT_TRUE(StepUntil([&] {
        const Json reports = ControlGet("/test/errors")["reports"];
        for (const auto& r : reports)
            for (const auto& e : r["errorLog"])
                if (e.value("exception", "").find("a fault worth a report") != std::string::npos) report = r;
        return !report.is_null();
    }));
    EXPECT_EQ(report["platform"], "android");
    EXPECT_EQ(report["version"], "free");
    EXPECT_EQ(report["deviceId"], DeviceIdPlugin::GetDeviceId());
    EXPECT_EQ(report["clientVersion"], DeviceIdPlugin::GetClientVersion());
    EXPECT_EQ(report["user_id"], Me().id);
    ASSERT_EQ(report["errorLog"].size(), 1u);
    const Json& entry = report["errorLog"][0];
    // The message is prefixed with the client version and the engine tag, joined by an underscore.
    EXPECT_EQ(entry["exception"], DeviceIdPlugin::GetClientVersion() + "_[Engine 1.1]" +
                                      "DeviceServicesRoad: a fault worth a report");
    EXPECT_EQ(entry["stack"], "");
    EXPECT_EQ(entry["game_state"], "");
    EXPECT_EQ(entry["resumed"], "0");
    // The default 0 stands for a flag that was never stored, so 1 shows that the error line set
    // it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("zarvo_crashed", 0), 1);
    EXPECT_EQ(reporter->timesSent, sent + 1);
}

TEST_F(DeviceServicesRoad, GameOfTheDayStatusComesFromTheBackEnd) {
    BootOnline();
    // Starts with the opposite flag set, so the answer has to change both: one goes up and the
    // other comes down.
    Me().IsLapsingNonPurchaser = true;
    // Needs the player's id, so it follows the boot, and it must precede the first read, which
    // sends the request.
    Control("PUT", "/test/gotd", Json{{"user_id", Me().id}, {"status", "lapsed_purchaser"}});
    InstalledAppsPlugin::PackagesToCheck();
    ASSERT_TRUE(StepUntil([&] { return Count("OnInstalledAppsResponded") >= 2; }));
    EXPECT_EQ(GameOfTheDay::currentStatus, "lapsed_purchaser");
    EXPECT_TRUE(Me().IsLapsingPurchaser);
    EXPECT_FALSE(Me().IsLapsingNonPurchaser);
}

// A failed or garbled game-of-the-day answer is dropped: the network list
// still arrives, and no later read asks again this run.
TEST_F(DeviceServicesRoad, FailedGameOfTheDayIsNotAskedAgain) {
    BootOnline();
    for (const Json& fault : {Json{{"path", "/api/gotd"}, {"status", 500}},
                              Json{{"path", "/api/gotd"}, {"malformed", true}}}) {
        SCOPED_TRACE(fault.dump());
        // Makes the plugin forget the earlier round, so that the next read asks again within the
        // same run. The status and the heard messages are cleared for the same reason.
        InstalledAppsPlugin::ResetStatics();
        GameOfTheDay::currentStatus.clear();
        heard.clear();
        Control("POST", "/test/faults", fault);
        Control("DELETE", "/test/requests");
        InstalledAppsPlugin::PackagesToCheck();
        ASSERT_TRUE(StepUntil([&] { return Count("OnInstalledAppsResponded") >= 1; }));
        Linger();
        // A second read after the failure; the counts below must not grow from it.
        InstalledAppsPlugin::PackagesToCheck();
        Linger();
        EXPECT_EQ(Count("OnInstalledAppsResponded"), 1) << "only the network list";
        EXPECT_EQ(GameOfTheDay::currentStatus, "") << "no status without an answer";
        // The faulted answer never reaches the journal; the list's request shows the pair went once.
        EXPECT_EQ(CountRequests("GET", "/api/network_games"), 1);
        EXPECT_EQ(InstalledAppsPlugin::PackagesToCheck().size(), 5u);
        // Lifted at the end of the round so that the first fault does not mix with the second.
        Control("DELETE", "/test/faults");
    }
}

TEST_F(DeviceServicesRoad, TitleWithoutThePromotionAsksForNothing) {
    AppLoader::SetTitleOverride(Kavelin::GameNames::Zorbalee);
    // A saved list is in place before the boot, so the empty result below comes from the title and
    // not from a lack of data. BootOnline still adds the promotion component, which does not
    // change that.
    engine::PlayerPrefs::SetString(InstalledAppsPlugin::kSavedNetworkKey,
                                   R"([{"name": "Corvane", "package_name": "com.harbrook.corvane", "asset": "corvane"}])");
    BootOnline();
    Control("DELETE", "/test/requests");
    EXPECT_TRUE(InstalledAppsPlugin::PackagesToCheck().empty());
    // Gives a stray request time to reach the back-end before the counts are checked for 0.
    Linger();
    EXPECT_EQ(CountRequests("POST", "/api/gotd"), 0);
    EXPECT_EQ(CountRequests("GET", "/api/network_games"), 0);
    EXPECT_FALSE(InstalledAppsPlugin::IsInitialized());
}

}  // namespace
