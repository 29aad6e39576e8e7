// The device and SDK wrappers on their own: installed apps and their answers,
// sharing, the social login, customer support, the platform sign-in and the
// error reporter, each against its stand-in.
#include <thread>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/DeeplinkComponent.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackingComponent.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "engagement/GameOfTheDay.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "platform/Platform.h"
#include "platform/device/DeviceInfo.h"
#include "platform/links/InstalledApps.h"
#include "platform/social/SocialNetwork.h"
#include "platform/support/SupportDesk.h"
#include "platform/system/DeviceServices.h"
#include "services/ErrorReporter.h"
#include "services/FacebookPlugin.h"
#include "services/HelpshiftPlugin.h"
#include "services/InstalledAppsPlugin.h"
#include "services/SharePlugin.h"
#include "services/SignInWithApplePlugin.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Json;
using harbrook::plugins::InstalledAppsPlugin;

// Looks the platform up again on each call and dereferences it unchecked, so a platform must be
// installed. A test that swaps the platform gets the new one from its next call.
platform::Platform& Device() { return *platform::Platform::Current(); }

// The answer handlers take a shared pointer, which lets a test pass null for a missing answer as
// well as parsed text.
std::shared_ptr<Json> Answer(const char* text) { return std::make_shared<Json>(Json::parse(text)); }

// Base of the suites below. It gives them a player with known ids, a title that has the
// game-of-the-day popup and a network that counts as up. There is no requester until a test calls
// UseDeadRequester, so code that needs one can also be tried without it.
class DeviceServicesTest : public hbtest::GameTest {
protected:
    void SetUp() override {
        // The base set-up goes first, so the title, player and network flag are laid over what it
        // prepares.
        GameTest::SetUp();
        UseTitle(Kavelin::GameNames::Ombrisa);
        App::player = std::make_shared<Player>();
        App::player->id = "p-1";
        App::player->uuid = "device-user-1";
        App::player->support = "AB-CD-EF";
        // Stands in for a ping that succeeded. The installed-apps test lowers it to take the
        // offline path.
        NetworkConnectivityPinger::_LastPingSuccess = true;
    }
    void TearDown() override {
        // Both are statics that outlive the test object. They are dropped before the base
        // tear-down, so the next test does not start with this one's requester or player.
        App::networkManager.reset();
        App::player.reset();
        GameTest::TearDown();
    }
    // A requester whose calls go nowhere (a closed port): they are sent and fail.
    static void UseDeadRequester() {
        // No useful answer can come back from here. The tests therefore hand answers to the
        // response handlers themselves, and the requester is there for the code that starts a
        // request.
        App::networkManager = std::make_unique<harbrook::net::JsonApiRequester>("http://127.0.0.1:1", nullptr, false,
                                                                                std::nullopt, false);
    }
    // The component's existence is what matters: the game-of-the-day answer is applied once one
    // has been created. The callers here ignore the returned reference.
    static GameOfTheDay& Promotion() {
        return engine::GameObject::Create("GameOfTheDay")->AddComponent<GameOfTheDay>();
    }
};

// ---- installed apps ----

TEST_F(DeviceServicesTest, InstalledAppsWaitForTheTitleAndTheNetwork) {
    // With a requester in place, the empty lists below come from the title and the network flag,
    // not from the lack of something to send with.
    UseDeadRequester();
    // Seeded before the first read, so each refused read could have returned this entry and has to
    // hold it back.
    engine::PlayerPrefs::SetString(InstalledAppsPlugin::kSavedNetworkKey,
                                   R"([{"name": "Corvane", "package_name": "com.harbrook.corvane", "asset": "corvane"}])");
    // The main title has no game-of-the-day popup: not even the saved list.
    UseTitle(Kavelin::GameNames::Zorbalee);
    // Reading the list is also what starts the plugin. A refused read must leave both flags down,
    // or the later read with the right title and network could not start the request.
    EXPECT_TRUE(InstalledAppsPlugin::PackagesToCheck().empty());
    EXPECT_FALSE(InstalledAppsPlugin::IsInitialized());
    EXPECT_FALSE(InstalledAppsPlugin::Fetching());

    // Offline the same, until a later read finds the network.
    UseTitle(Kavelin::GameNames::Ombrisa);
    NetworkConnectivityPinger::_LastPingSuccess = false;
    EXPECT_TRUE(InstalledAppsPlugin::PackagesToCheck().empty());
    EXPECT_FALSE(InstalledAppsPlugin::Fetching());
    NetworkConnectivityPinger::_LastPingSuccess = true;
    // Title and network now both fit, so this one read loads the saved entry and puts the request
    // in flight.
    const auto& saved = InstalledAppsPlugin::PackagesToCheck();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].packageName, "com.harbrook.corvane");
    EXPECT_FALSE(saved[0].isInstalled) << "the saved list waits for the next check";
    EXPECT_TRUE(InstalledAppsPlugin::Fetching());
}

TEST_F(DeviceServicesTest, NetworkGamesAnswerBuildsTheTrimmedListAndKeepsIt) {
    // Set before the answer arrives, because the entries are expected to be marked without a
    // separate UpdateInstalledApps call: Wendmark as installed, Corvane as not.
    Device().Apps()->SetInstalled({"com.harbrook.wendmark"});
    UseDeadRequester();
    InstalledAppsPlugin::Init();
    InstalledAppsPlugin::OnNetworkGamesResponse(Answer(R"({"success": true, "network_games": [
        {"name": "Wendmark", "package_name": "  com.harbrook.wendmark \t", "asset": "wendmark"},
        {"name": "Corvane", "package_name": "com.harbrook.corvane", "asset": "corvane"}]})"));
    const auto& list = InstalledAppsPlugin::PackagesToCheck();
    ASSERT_EQ(list.size(), 2u);
    // The answer has two spaces before the name and a space and a tab after it. Untrimmed, it
    // would not match the installed package and the mark checked below would stay false.
    EXPECT_EQ(list[0].packageName, "com.harbrook.wendmark");
    EXPECT_EQ(list[0].uniqueName, "Wendmark");
    EXPECT_EQ(list[0].assetName, "wendmark");
    EXPECT_TRUE(list[0].isInstalled);
    EXPECT_FALSE(list[1].isInstalled);
    EXPECT_TRUE(InstalledAppsPlugin::Fetched());
    EXPECT_FALSE(InstalledAppsPlugin::Fetching());
    // The preference holds the network_games array itself, not the whole answer, so index 0 is the
    // first game. Trimming applies to the list in memory and leaves the stored text alone.
    const Json saved = Json::parse(engine::PlayerPrefs::GetString(InstalledAppsPlugin::kSavedNetworkKey));
    EXPECT_EQ(saved[0]["package_name"], "  com.harbrook.wendmark \t") << "kept as it came";
    EXPECT_NE(InstalledAppsPlugin::LastResponse().find("network_games"), std::string::npos);

    Device().Apps()->SetInstalled({"com.harbrook.corvane"});
    // The list is held by reference, so the new marks show through it. The update changes the
    // entries in place: with Corvane now the installed one, the two marks swap.
    InstalledAppsPlugin::UpdateInstalledApps();
    EXPECT_FALSE(list[0].isInstalled);
    EXPECT_TRUE(list[1].isInstalled);
    InstalledAppsPlugin::OpenApp("com.harbrook.corvane", "market");
    ASSERT_EQ(Device().Apps()->OpenedApps().size(), 1u);
    EXPECT_EQ(Device().Apps()->OpenedApps()[0].first, "com.harbrook.corvane");
}

TEST_F(DeviceServicesTest, GameOfTheDayAnswerSetsTheStatusOnlyWithThePromotion) {
    UseDeadRequester();
    InstalledAppsPlugin::Init();
    // One answer object serves both calls, before and after the promotion exists, so the
    // difference in outcome can only come from the promotion.
    const auto answer = Answer(R"({"success": true, "status": "lapsed_purchaser",
        "promos": [{"name": "Corvane", "package_name": "com.harbrook.corvane", "asset": "corvane"}]})");
    // Starts the player in the opposite state, so the later checks show the status both raising
    // one flag and lowering the other.
    App::player->IsLapsingNonPurchaser = true;
    InstalledAppsPlugin::OnGameOfTheDayResponse(answer);
    EXPECT_FALSE(InstalledAppsPlugin::NetworkPromos()) << "no promotion yet";
    EXPECT_TRUE(InstalledAppsPlugin::Fetching()) << "the request stays in flight";
    EXPECT_EQ(GameOfTheDay::currentStatus, "");
    // The raw text is recorded even though the answer was not applied. LastResponse is therefore
    // no sign that an answer took effect; Fetched is.
    EXPECT_NE(InstalledAppsPlugin::LastResponse().find("lapsed_purchaser"), std::string::npos);

    Promotion();
    InstalledAppsPlugin::OnGameOfTheDayResponse(answer);
    EXPECT_EQ(GameOfTheDay::currentStatus, "lapsed_purchaser");
    EXPECT_TRUE(App::player->IsLapsingPurchaser);
    EXPECT_FALSE(App::player->IsLapsingNonPurchaser);
    // An assertion rather than an expectation, because the next line dereferences the value.
    ASSERT_TRUE(InstalledAppsPlugin::NetworkPromos());
    EXPECT_EQ((*InstalledAppsPlugin::NetworkPromos())[0]["asset"], "corvane");
    EXPECT_TRUE(InstalledAppsPlugin::Fetched());
}

TEST_F(DeviceServicesTest, AnswersWithoutSuccessOrTheirListAreIgnored) {
    UseDeadRequester();
    // The promotion exists here, so a refusal must come from the answer's own content.
    Promotion();
    InstalledAppsPlugin::Init();
    // In order: no success field, success false, no promos, no status, and success given as the
    // text "true" instead of a boolean. The last one shows that the field's type counts as well as
    // its value.
    const char* gotd[] = {R"({"promos": [], "status": "active"})", R"({"success": false, "promos": [], "status": "a"})",
                          R"({"success": true, "status": "active"})", R"({"success": true, "promos": []})",
                          R"({"success": "true", "promos": [], "status": "active"})"};
    for (const char* text : gotd) {
        SCOPED_TRACE(text);
        InstalledAppsPlugin::OnGameOfTheDayResponse(Answer(text));
        EXPECT_EQ(GameOfTheDay::currentStatus, "");
        EXPECT_FALSE(InstalledAppsPlugin::Fetched());
    }
    // In order: no success field, the list under another key, and success false. Each carries one
    // package, so an answer accepted by mistake would show up as a list that is not empty.
    const char* games[] = {R"({"network_games": [{"package_name": "x"}]})",
                           R"({"success": true, "games": [{"package_name": "x"}]})",
                           R"({"success": false, "network_games": [{"package_name": "x"}]})"};
    for (const char* text : games) {
        SCOPED_TRACE(text);
        InstalledAppsPlugin::OnNetworkGamesResponse(Answer(text));
        EXPECT_TRUE(InstalledAppsPlugin::PackagesToCheck().empty());
        EXPECT_FALSE(InstalledAppsPlugin::Fetched());
    }
    // Null is a valid argument for both handlers and is treated as no answer.
    InstalledAppsPlugin::OnNetworkGamesResponse(nullptr);
    InstalledAppsPlugin::OnGameOfTheDayResponse(nullptr);
    EXPECT_FALSE(InstalledAppsPlugin::Fetched());
    // A refused answer leaves no text behind, unlike a well-formed one that merely finds no
    // promotion.
    EXPECT_TRUE(InstalledAppsPlugin::LastResponse().empty());
}

// ---- sharing ----

TEST_F(DeviceServicesTest, SharingCallsReachTheDeviceInOrder) {
    using harbrook::plugins::SharePlugin;
    // The five values all differ, so a swapped argument would show. Share passes them on as text,
    // address, subject, body, picture, while SendEmail puts the address after the body.
    SharePlugin::Share("text", "https://x.example", "subject", "body", "/tmp/pic.png");
    SharePlugin::SendEmail("subject", "body", "https://x.example", "/tmp/pic.png");
    SharePlugin::SendSMS("hi", "https://x.example");
    SharePlugin::CopyToClipBoard("code 12", "invite");
    const auto& records = Device().Share()->Records();
    // Four calls give three records: the clipboard copy goes to a service of its own and adds
    // nothing to the share list.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].fields, (std::vector<std::string>{"text", "https://x.example", "subject", "body", "/tmp/pic.png"}));
    EXPECT_EQ(records[1].fields, (std::vector<std::string>{"subject", "body", "https://x.example", "/tmp/pic.png"}));
    EXPECT_EQ(records[2].kind, "sms");
    EXPECT_EQ(Device().Clip()->Text(), "code 12");
    EXPECT_EQ(Device().Clip()->Label(), "invite");

    // The text is percent-encoded. In "a+b = c" the plus becomes %2B, each space %20 and the
    // equals sign %3D. A bare plus could be read as a space at the other end. Empty text still
    // opens the address, with nothing after the equals sign.
    const struct {
        const char* text;
        const char* address;
    } cases[] = {{"play with me", "whatsapp://send?text=play%20with%20me"},
                 {"a+b = c", "whatsapp://send?text=a%2Bb%20%3D%20c"},
                 {"", "whatsapp://send?text="}};
    for (const auto& c : cases) {
        SharePlugin::SendWhatsApp(c.text);
        EXPECT_EQ(Device().Browser()->Opened().back(), c.address);
    }
    // No expectation follows the removal: the test passes if the call returns normally.
    Device().Remove(platform::Service::Share);
    SharePlugin::Share("t", "u", "s", "b", "i");  // no device object: nothing happens
}

// ---- social login ----

class SocialTest : public DeviceServicesTest {
protected:
    void SetUp() override {
        DeviceServicesTest::SetUp();
        // The plugin keeps its state in statics and its init runs once, so without this a test
        // would inherit the start, name and permissions of the one before it.
        FacebookPlugin::ResetStatics();
        bus = engine::GameObject::Create("Bus");
        recorder = &bus->AddComponent<Recorder>();
        // Two steps: the message name is tied to a member function of the Recorder type, then this
        // one recorder is subscribed to it.
        NotificationCenter::RegisterHandler<Recorder>(FacebookPlugin::kUpdateMessage, &Recorder::Hear);
        NotificationCenter::DefaultCenter()->AddObserver(recorder, FacebookPlugin::kUpdateMessage);
    }
    // Keeps each post as a pair of request number and success flag, in order of arrival, so tests
    // can compare the whole sequence. Posts without data are skipped.
    struct Recorder : engine::Behaviour {
        std::vector<std::pair<int, bool>> heard;
        void Hear(const Notification& n) {
            if (n.data) heard.emplace_back((*n.data)["request"].get<int>(), (*n.data)["success"].get<bool>());
        }
    };
    platform::SocialNetwork& Sdk() { return *Device().Social(); }
    // Init has to come first, since the login task is offered only after the SDK has started.
    // Unless a test holds completions back, the outcome is there when this returns, and the tests
    // read it straight away.
    void LogIn() {
        FacebookPlugin::init("NativeCallbacks", "Ombrisa");
        FacebookPlugin::PerformTask(FBTasks::TASK_LOGIN);
    }
    engine::GameObject* bus = nullptr;
    Recorder* recorder = nullptr;
};

TEST_F(SocialTest, InitRunsOnceWithTheConfiguredPermissions) {
    // Read during init, so it has to be set before that call. The text is split at the comma into
    // two permissions.
    App::config->appConfig->facebook_permissions = "public_profile,email";
    FacebookPlugin::init("NativeCallbacks", "Ombrisa");
    EXPECT_EQ(FacebookPlugin::LoginReadPermissions(), (std::vector<std::string>{"public_profile", "email"}));
    EXPECT_TRUE(FacebookPlugin::TaskAvailable(FBTasks::TASK_LOGIN));
    App::config->appConfig->facebook_permissions = "user_friends";
    // Both the names and the configured permissions differ by now, so any effect of the second
    // call would show in the three checks below.
    FacebookPlugin::init("Other", "Other");
    EXPECT_EQ(Sdk().InitCalls(), 1);
    EXPECT_EQ(FacebookPlugin::GameObjectName(), "NativeCallbacks");
    EXPECT_EQ(FacebookPlugin::LoginReadPermissions(), (std::vector<std::string>{"public_profile", "email"}));

    // Empty permissions: the login still starts, with none.
    FacebookPlugin::ResetStatics();
    // The reset just above is needed, as init would otherwise keep the earlier permissions. An
    // empty text must give an empty list, not a list with one empty name.
    App::config->appConfig->facebook_permissions = "";
    LogIn();
    EXPECT_EQ(Sdk().LoginCalls(), 1);
    EXPECT_TRUE(Sdk().LastPermissions().empty());
    EXPECT_TRUE(FacebookPlugin::IsLoggedIn());
    EXPECT_FALSE(FacebookPlugin::TaskAvailable(FBTasks::TASK_LOGIN)) << "done for the run";
}

TEST_F(SocialTest, ProfileNamesAndPictures) {
    // The name is the first name plus the initial of the last: Ana Lopez becomes "Ana L.". Names
    // are trimmed, so a last name of two spaces counts as missing, and with both names empty the
    // player's old name stays. The silhouette flag decides whether the offline id is filled in.
    const struct {
        const char* first;
        const char* last;
        bool silhouette;
        const char* name;
        bool offlineId;
    } cases[] = {{"Ana", "Lopez", false, "Ana L.", true},
                 {"Ana", "", false, "Ana", true},
                 {"", "", false, "Keep Me", true},
                 {" Bo ", "  ", true, "Bo", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts each row back to the start. The login task is used up by a successful login, and a
        // name or offline id left by the previous row would hide a missing write.
        FacebookPlugin::ResetStatics();
        Sdk().LogOut();
        App::player->Properties().SetProfileName("Keep Me");
        App::player->Properties().offline_fb_id.clear();
        // Set before the login, because the login itself triggers the profile query.
        Sdk().SetProfile({c.first, c.last, c.silhouette});
        LogIn();
        EXPECT_EQ(App::player->Properties().profile_name(), c.name);
        // The offline id stays empty for a silhouette picture, while the online id on the next
        // line is set in every row.
        EXPECT_EQ(App::player->Properties().offline_fb_id.empty(), !c.offlineId);
        EXPECT_EQ(App::player->Properties().online_fb_id, Sdk().UserId());
        // Guards the back() call below, which is undefined on an empty list.
        ASSERT_FALSE(Sdk().Queries().empty());
        EXPECT_EQ(Sdk().Queries().back(), "GET /me?fields=first_name,last_name,picture");
    }
}

TEST_F(SocialTest, ProfileErrorPostsAFailedUserInfoAndKeepsTheProfile) {
    // The error hits the profile query but not the login, which still succeeds.
    Sdk().SetGraphError("rate limited");
    App::player->Properties().SetProfileName("Before");
    LogIn();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "FBSDK /me?fields=first_name,last_name,picture error: rate limited"));
    EXPECT_EQ(App::player->Properties().profile_name(), "Before");
    EXPECT_TRUE(App::player->Properties().offline_fb_id.empty());
    // The order is part of the check: the failed user info is posted first and the successful
    // login after it. A listener that waits for the login has by then already heard how the
    // profile query ended.
    EXPECT_EQ(recorder->heard, (std::vector<std::pair<int, bool>>{{static_cast<int>(FBRequest::USER_INFO), false},
                                                                 {static_cast<int>(FBRequest::LOGIN), true}}));
}

TEST_F(SocialTest, CancelledLoginPostsAFailedLoginAndKeepsTheTask) {
    Sdk().SetLoginOutcome(platform::SocialNetwork::LoginOutcome::Cancel);
    LogIn();
    // A single post: without a login there is no user-info post. The task stays on offer, so the
    // player can try again, while a successful login withdraws it.
    EXPECT_EQ(recorder->heard, (std::vector<std::pair<int, bool>>{{static_cast<int>(FBRequest::LOGIN), false}}));
    EXPECT_TRUE(FacebookPlugin::TaskAvailable(FBTasks::TASK_LOGIN));
    EXPECT_TRUE(App::player->Properties().online_fb_id.empty());
}

TEST_F(SocialTest, TokenIsSentOnlyWhenItChanged) {
    UseDeadRequester();
    EXPECT_FALSE(FacebookPlugin::AccessTokenRefreshed());
    // One call fills both the player's property and the plugin's own copy, and raises the mark
    // that says the token still has to be sent.
    FacebookPlugin::SetUserAccessToken("tok-A");
    EXPECT_EQ(App::player->Properties().fb_access_token(), "tok-A");
    EXPECT_EQ(FacebookPlugin::UserAccessToken(), "tok-A");
    EXPECT_TRUE(FacebookPlugin::AccessTokenRefreshed());
    // The mark is down as soon as the call returns, without waiting for a reply. With this
    // requester the send fails, and the mark is expected to be down all the same.
    FacebookPlugin::SendAccessToken();
    EXPECT_FALSE(FacebookPlugin::AccessTokenRefreshed());
    // The same token does not mark it again.
    FacebookPlugin::SetUserAccessToken("tok-A");
    EXPECT_FALSE(FacebookPlugin::AccessTokenRefreshed());
    FacebookPlugin::SetUserAccessToken("tok-B");
    EXPECT_TRUE(FacebookPlugin::AccessTokenRefreshed());
    EXPECT_FALSE(log().Contains("tok-A"));
    EXPECT_FALSE(engine::PlayerPrefs::GetString("fb_access_token").find("tok-A") != std::string::npos);
}

TEST_F(SocialTest, AppLinksGoToTheDeepLinkComponent) {
    // The first address decides: empty means there is no link, while a link without a target is
    // still passed on. The log line, built from both parts, is the evidence that it was handled.
    const struct {
        const char* url;
        const char* target;
        bool handed;
    } cases[] = {{"", "", false},
                 {"https://harbrook-games.example/only-url", "", true},
                 {"https://harbrook-games.example/u", "https://harbrook-games.example/target", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The link is read during init, which runs once per reset, so each row needs a fresh
        // start. The log is cleared too, so a line from an earlier row cannot count for this one.
        FacebookPlugin::ResetStatics();
        log().Clear();
        Sdk().SetAppLink({c.url, c.target});
        FacebookPlugin::init("NativeCallbacks", "Ombrisa");
        EXPECT_EQ(log().Contains("Facebook - I got the FB deeplink url:" + std::string(c.url) +
                                 " targetUrl:" + c.target),
                  c.handed);
    }
}

TEST_F(SocialTest, FailedSdkStartOffersNoLogin) {
    Sdk().SetAvailable(false);
    // A link is waiting as well, so the missing log line at the end shows that a failed start does
    // not go on to handle it.
    Sdk().SetAppLink({"https://harbrook-games.example/x", ""});
    FacebookPlugin::init("NativeCallbacks", "Ombrisa");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Failed to Initialize the Facebook SDK"));
    EXPECT_FALSE(FacebookPlugin::TaskAvailable(FBTasks::TASK_LOGIN));
    EXPECT_FALSE(log().Contains("I got the FB deeplink"));
}

TEST_F(SocialTest, HeldStartOffersTheLoginOnlyOnceItEnds) {
    // Init returns while the start is still pending. IsInitialized is already true then, so it
    // tells that init was called, not that the SDK is ready; TaskAvailable is the one to ask
    // before offering a login.
    Sdk().SetCompletion(platform::Completion::Held);
    FacebookPlugin::init("NativeCallbacks", "Ombrisa");
    EXPECT_TRUE(FacebookPlugin::IsInitialized());
    EXPECT_FALSE(FacebookPlugin::TaskAvailable(FBTasks::TASK_LOGIN));
    Sdk().Release();
    EXPECT_TRUE(FacebookPlugin::TaskAvailable(FBTasks::TASK_LOGIN));
}

// ---- support ----

class SupportTest : public DeviceServicesTest {
protected:
    HelpshiftPlugin& Support() { return *HelpshiftPlugin::Instance(); }
    // The function passed last supplies the currency text, which the tests find again under
    // "currencies" in the metadata.
    void Start() { Support().Init("NativeCallbacks", "api-key", "support.example", "app-7", [] { return "100 coins"; }); }
    // Returns the keys in the object's own order. The expected lists are not alphabetical, so
    // these checks hold only while Json keeps keys in the order they were added.
    static std::vector<std::string> Keys(const Json& object) {
        std::vector<std::string> keys;
        for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
        return keys;
    }
};

TEST_F(SupportTest, TagsAndMetadataFollowThePlayerInTheirOrder) {
    // Set before Start, which builds the install options from the player and preferences as they
    // are then. A purchase total above zero gives "purchaser" and the two preferences give the
    // other tags. The hacker state adds no tag; it goes into the metadata.
    App::player->total_purchased = 4.99f;
    App::player->isHacker = true;
    App::player->hackerType = "Time Traveler";
    engine::PlayerPrefs::SetInt("reward_watcher", 1);
    engine::PlayerPrefs::SetInt("zarvo_crashed", 1);
    EXPECT_EQ(HelpshiftPlugin::Tags(), (std::vector<std::string>{"purchaser", "watcher", "zarvo_crashed"}));
    Start();
    const platform::SupportDesk& sdk = *Device().Support();
    EXPECT_EQ(sdk.AppId(), "app-7");
    EXPECT_EQ(sdk.Domain(), "support.example");
    const Json& options = sdk.InstallOptions();
    EXPECT_EQ(Keys(options), (std::vector<std::string>{"unityGameObject", "enableInAppNotification", "hideNameAndEmail",
                                                       "tags", "customMetadata"}));
    EXPECT_EQ(options["tags"], (Json{"purchaser", "watcher", "zarvo_crashed"}));
    const Json& meta = options["customMetadata"];
    // The hackerTag entry comes last and is there for a hacker only, so for other players the list
    // ends with isHacker.
    EXPECT_EQ(Keys(meta), (std::vector<std::string>{"supportId", "deviceId", "gameVersion", "osVersion", "deviceType",
                                                    "currencies", "level", "isHacker", "hackerTag"}));
    EXPECT_EQ(meta["supportId"], "AB-CD-EF");
    EXPECT_EQ(meta["deviceId"], "device-user-1");
    EXPECT_EQ(meta["currencies"], "100 coins");
    // Metadata values are text: this is the word "True", not a JSON boolean.
    EXPECT_EQ(meta["isHacker"], "True");
    EXPECT_EQ(meta["hackerTag"], "Time Traveler");
    // The support user is the player's uuid, the same value as deviceId in the metadata, and not
    // the id "p-1".
    EXPECT_EQ(sdk.User(), (Json{{"userId", "device-user-1"}}));
    EXPECT_EQ(sdk.UnreadRequests(), 1);
    EXPECT_EQ(options.dump().find("api-key"), std::string::npos) << "the key is not used";

    // An ordinary player: no tags, no hacker tag.
    App::player->total_purchased = 0;
    App::player->isHacker = false;
    engine::PlayerPrefs::DeleteAll();
    EXPECT_TRUE(HelpshiftPlugin::Tags().empty());
    // Read after the player changed and without a new Start, so the metadata is built afresh on
    // each call.
    EXPECT_EQ(Support().CustomMetadata().back(), (std::pair<std::string, std::string>{"isHacker", "False"}));
}

TEST_F(SupportTest, ScreensOpenOnlyOnceSetUpAndSetThePauseIntent) {
    // The intent is a static, so it is cleared first to make any change by the calls below
    // visible.
    TrackingComponent::currentIntent = AppPauseIntent::None;
    // Before set-up the two calls differ: ShowSupport leaves the intent alone, while ShowFAQs sets
    // it although no screen opens.
    Support().ShowSupport("help");
    EXPECT_EQ(TrackingComponent::CurrentIntent(), AppPauseIntent::None);
    Support().ShowFAQs();
    EXPECT_EQ(TrackingComponent::CurrentIntent(), AppPauseIntent::HelpShift) << "also before set-up";
    EXPECT_TRUE(Device().Support()->Screens().empty());

    Start();
    Start();  // later calls do nothing
    EXPECT_EQ(Device().Support()->InstallCalls(), 1);
    EXPECT_EQ(Support().gameObject().transform().parent(), nullptr);
    TrackingComponent::currentIntent = AppPauseIntent::None;
    // Empty text leaves the prefill key out altogether, as the key list of the first screen shows.
    // The second call passes real text and the key appears.
    Support().ShowSupport("");
    Support().ShowSupport("my coins are gone");
    Support().ShowFAQs();
    EXPECT_EQ(TrackingComponent::CurrentIntent(), AppPauseIntent::HelpShift);
    const auto& screens = Device().Support()->Screens();
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_EQ(Keys(screens[0].options), (std::vector<std::string>{"showSearchOnNewConversation", "customMetadata", "tags"}));
    EXPECT_EQ(screens[1].options["conversationPrefillText"], "my coins are gone");
    EXPECT_EQ(screens[2].kind, "faqs");
    EXPECT_EQ(Keys(screens[2].options), (std::vector<std::string>{"customMetadata", "tags"}));
}

TEST_F(SupportTest, PushTokenIsRegisteredWhenThereIsOne) {
    EXPECT_FALSE(Support().UpdateDeviceToken());
    Device().Push()->SetToken("push-1");
    EXPECT_TRUE(Support().UpdateDeviceToken());
    // Of the two calls so far just the second had a token, so one registration shows that the
    // first stopped before reaching the support service.
    EXPECT_EQ(Device().Support()->TokenRegistrations(), 1);
    // The push token is still set, so the false result comes from the missing support service
    // alone.
    Device().Remove(platform::Service::Support);
    EXPECT_FALSE(Support().UpdateDeviceToken());
}

TEST_F(SupportTest, PlatformSignInIsUnsupportedAndLogoutResetsTheProfile) {
    SignInWithApplePlugin& signIn = *SignInWithApplePlugin::Instance();
    EXPECT_FALSE(SignInWithApplePlugin::IsSupported());
    EXPECT_FALSE(SignInWithApplePlugin::IsSignInAvailable());
    EXPECT_EQ(SignInWithApplePlugin::iOSVersion(), 0);
    EXPECT_FALSE(SignInWithApplePlugin::IsLoggedIn());
    App::player->email = "ana@example.org";
    App::player->Properties().appleUserId = "apple-1";
    App::player->Properties().SetProfileName("Ana L.");
    // The id sits in two places, the player's properties and the plugin. Both are filled to look
    // like a finished sign-in, and the checks after Logout cover both.
    signIn.appleUserId = "apple-1";
    EXPECT_TRUE(SignInWithApplePlugin::IsLoggedIn());
    signIn.Logout();
    EXPECT_EQ(App::player->email, "");
    EXPECT_EQ(App::player->Properties().appleUserId, "");
    EXPECT_EQ(App::player->Properties().profile_name(), "Player");
    EXPECT_FALSE(SignInWithApplePlugin::IsLoggedIn());
    // Never signed in: the name still becomes "Player".
    App::player->Properties().SetProfileName("Someone");
    signIn.Logout();
    EXPECT_EQ(App::player->Properties().profile_name(), "Player");
}

// ---- error reports ----

class ErrorReportTest : public DeviceServicesTest {
protected:
    // Creates the component on first use, which is why some tests call this and drop the result:
    // the reporter has to exist before the lines it should catch are logged.
    ErrorReporter& Reporter() {
        if (!reporter) reporter = &engine::GameObject::Create("Errors")->AddComponent<ErrorReporter>();
        return *reporter;
    }
    size_t Entries() { return (*Reporter().errorJsonObject)["errorLog"].size(); }
    ErrorReporter* reporter = nullptr;
};

TEST_F(ErrorReportTest, SameExceptionTwiceIsReportedOnce) {
    UseDeadRequester();
    Reporter();
    // The same text twice within one frame counts as one fault, and a warning is no fault. The
    // lines are handled when the frame runs, so the checks come after Step.
    engine::Log::Error("boom at the lobby");
    engine::Log::Error("boom at the lobby");
    engine::Log::Warning("only a warning");
    Step();
    EXPECT_EQ(Reporter().timesSent, 1);
    ASSERT_EQ(Entries(), 1u);
    const Json& entry = (*Reporter().errorJsonObject)["errorLog"][0];
    // A search rather than a comparison, since other text may stand before the marker.
    EXPECT_NE(entry["exception"].get<std::string>().find("_[Engine 1.1]boom at the lobby"), std::string::npos);
    // This is the preference that later gives the player the "zarvo_crashed" support tag.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("zarvo_crashed", 0), 1);
}

TEST_F(ErrorReportTest, AtMostMaxSentReportsARun) {
    UseDeadRequester();
    Reporter();
    // Eight different texts, one per frame, so the check for repeats cannot hold any back. Five
    // are sent, and those numbered 5 to 7 meet the limit.
    for (int i = 0; i < 8; ++i) {
        engine::Log::Exception("fault number " + std::to_string(i));
        Step();
    }
    EXPECT_EQ(Reporter().timesSent, 5);
    engine::Log::Exception("one more, in a fresh frame");
    Step();
    EXPECT_EQ(Reporter().timesSent, 5) << "nothing more after five posts";
}

TEST_F(ErrorReportTest, NoErrorsAllowedDisablesTheReporterAtTheFirstOne) {
    UseDeadRequester();
    // Has to be set before the first error. With a limit of zero that error switches the reporter
    // off instead of being recorded: no post, no entry and no crash preference.
    Reporter().totalMaximumErrors = 0;
    engine::Log::Error("first");
    Step();
    EXPECT_FALSE(Reporter().enabled());
    EXPECT_EQ(Reporter().timesSent, 0);
    EXPECT_EQ(Entries(), 0u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("zarvo_crashed", 0), 0);
}

TEST_F(ErrorReportTest, WorkerThreadLinesAreReportedFromTheMainThread) {
    // No requester is set up in this test, yet timesSent still rises to 1 and then 2. It counts
    // the reports handled, not the posts that got through.
    Reporter();
    std::thread worker([] { engine::Log::Error("from a worker"); });
    // Joining first guarantees that the line has been logged before the check, so a count of zero
    // means it is waiting for the main thread.
    worker.join();
    EXPECT_EQ(Reporter().timesSent, 0) << "nothing handled on the worker";
    Step();
    EXPECT_EQ(Reporter().timesSent, 1);
    EXPECT_EQ(Device().Vibration()->Calls(), 0) << "an ordinary device does not vibrate";
    // Without the requester nothing is posted and the report keeps its entries.
    CompanyDevices::Instance()->ReturnType(true);
    engine::Log::Error("second fault");
    Step();
    EXPECT_EQ(Reporter().timesSent, 2);
    EXPECT_EQ(Entries(), 2u);
    EXPECT_EQ(Device().Vibration()->Calls(), 1) << "a test device vibrates";
    // rfind with position 0 looks at the start of the text only, so 0 means the entry begins with
    // the marker. Entry 1 is the fault logged after the switch to a test device.
    EXPECT_EQ((*Reporter().errorJsonObject)["errorLog"][1]["exception"].get<std::string>().rfind("[DEV]", 0), 0u);
}

TEST_F(ErrorReportTest, ReportCarriesTheDeviceAndPauses) {
    App::created = true;
    // Built directly, without an error, so the device fields can be checked while the error list
    // is still empty.
    Reporter().BuildReport();
    const Json& report = *Reporter().errorJsonObject;
    EXPECT_EQ(report["platform"], "android");
    EXPECT_EQ(report["version"], "free");
    EXPECT_EQ(report["user_id"], "p-1");
    EXPECT_TRUE(report["errorLog"].empty());
    // The flag is a static, so it is lowered again before it can affect the rest of this test or
    // the ones after it.
    App::created = false;
    // The pause and return must come before the error, because the entry records the state at the
    // time of the fault. The value is the text "1", not a number.
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    engine::Log::Error("after a pause");
    Step();
    EXPECT_EQ((*Reporter().errorJsonObject)["errorLog"][0]["resumed"], "1");
}

}  // namespace
