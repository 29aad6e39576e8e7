/*
 * Carries the state of the social SDK into the player's record and tells the rest of the game
 * through a notification. init starts the SDK, whose callback InitComplete asks for app links and
 * then either handles a session that is already open or offers the login task. A login begun by
 * PerformTask ends in LoginComplete, so both ways meet in OnLoginActions, which stores the user
 * id, passes on a changed token and asks for the profile that OnBasicInfo reads. The state is
 * static, so the SDK callbacks need no object to reach it.
 */
#include "services/FacebookPlugin.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/DeeplinkComponent.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/net/JsonApiRequester.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "platform/Platform.h"
#include "platform/social/SocialNetwork.h"
#include "services/Events.h"

namespace {

// Null both without a current platform and on a platform without a social network, so callers test
// one pointer. It is looked up afresh on each call and not kept.
platform::SocialNetwork* Sdk() {
    platform::Platform* p = platform::Platform::Current();
    return p ? p->Social() : nullptr;
}

// Keeps empty pieces and blanks: "a,,b" gives "a", "" and "b", and "a, b" gives "a" and " b". An
// empty text gives one empty string, not an empty list.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of blanks alone leaves here, because substr with npos as its start would throw.
    // Otherwise " Ann " has first 1 and last 3, so three characters are taken.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Percent-escapes what a URI may not carry as it is; the query's own
// separators ("/", "?", "=", "&", ",") stay.
std::string UriEscaped(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are read as unsigned: a negative char would be undefined for isalnum, and its
    // shifted value would index outside kHex.
    for (unsigned char ch : text) {
        if (std::isalnum(ch) || std::string_view("-_.~/?=&,:").find(static_cast<char>(ch)) != std::string_view::npos) {
            out += static_cast<char>(ch);
        } else {
            // Each byte is escaped by itself, high half first: a space is 0x20 and becomes "%20".
            // "%" is not among the kept characters, so text that is already escaped would be
            // escaped twice.
            out += '%';
            out += kHex[ch >> 4];
            out += kHex[ch & 15];
        }
    }
    return out;
}

void Track(const std::string& name) {
    if (TrackerManager* tracker = App::Tracker()) tracker->track(name);
}

}  // namespace

void FacebookPlugin::init(const std::string& gameObjectName, const std::string& gameName) {
    if (initialized_) return;
    gameObjectName_ = gameObjectName;
    gameName_ = gameName;
    // The test for an empty entry matters, because SplitAtCommas would turn it into a list with
    // one empty permission.
    if (AppConfigs* configs = App::Configuration())
        if (!configs->appConfig->facebook_permissions.empty())
            loginReadPermissions_ = SplitAtCommas(configs->appConfig->facebook_permissions);
    // Set before the SDK answers, so IsInitialized() tells that init has run, not that the SDK is
    // ready. InitComplete checks the SDK itself.
    initialized_ = true;
    if (platform::SocialNetwork* sdk = Sdk()) sdk->Init(&FacebookPlugin::InitComplete);
}

void FacebookPlugin::InitComplete() {
    platform::SocialNetwork* sdk = Sdk();
    // After a failed start neither the login task is offered nor the launch event tracked.
    if (!sdk || !sdk->IsInitialized()) {
        engine::Log::Error("Failed to Initialize the Facebook SDK");
        return;
    }
    // A link may have waited through the installation or have opened the app just now, so both are
    // asked for. An answer without a link is dropped in OnAppLink.
    sdk->FetchDeferredAppLink([](const platform::SocialNetwork::AppLink& link) { OnAppLink(link.url, link.targetUrl); });
    sdk->GetAppLink([](const platform::SocialNetwork::AppLink& link) { OnAppLink(link.url, link.targetUrl); });
    // A session that is still open gets the same steps as a new login, but no LOGIN notification,
    // since that is posted in LoginComplete.
    if (sdk->LoggedIn())
        OnLoginActions();
    else
        MakeTaskAvailable(FBTasks::TASK_LOGIN);
    Track(std::string("FB") + Events::APP_LAUNCHED);
}

void FacebookPlugin::OnAppLink(const std::string& url, const std::string& targetUrl) {
    if (url.empty() && targetUrl.empty()) return;
    engine::Log::Info("Facebook - I got the FB deeplink url:" + url + " targetUrl:" + targetUrl);
    // The deep-link component decides what the address may do (reward links need a signature).
    if (DeeplinkComponent* links = DeeplinkComponent::instance)
        links->CheckForDeeplinkUrl(targetUrl.empty() ? url : targetUrl, DeeplinkSource::Facebook);
}

bool FacebookPlugin::IsLoggedIn() {
    platform::SocialNetwork* sdk = Sdk();
    return sdk && sdk->LoggedIn();
}

bool FacebookPlugin::TaskAvailable(FBTasks task) {
    return std::find(availableTasks_.begin(), availableTasks_.end(), task) != availableTasks_.end();
}

// A task is in at most one of the two lists: it leaves one before it enters the other, and the
// search before push_back keeps repeated calls from adding it twice.
void FacebookPlugin::MakeTaskAvailable(FBTasks task) {
    std::erase(completedTasks_, task);
    if (!TaskAvailable(task)) availableTasks_.push_back(task);
}

void FacebookPlugin::MakeTaskComplete(FBTasks task) {
    std::erase(availableTasks_, task);
    if (std::find(completedTasks_.begin(), completedTasks_.end(), task) == completedTasks_.end())
        completedTasks_.push_back(task);
}

void FacebookPlugin::PerformTask(FBTasks task) {
    if (task != FBTasks::TASK_LOGIN) return;
    platform::SocialNetwork* sdk = Sdk();
    if (!sdk) return;
    // The SDK's own result is ignored. Whether a session is open afterwards decides, so a
    // cancelled login without one is posted as a failure.
    sdk->LogInWithReadPermissions(loginReadPermissions_,
                                  [](bool, const std::string&) { LoginComplete(IsLoggedIn()); });
}

// The actions run before the notification, so listeners already find the user id and the completed
// login task. The profile is reported separately, as USER_INFO.
void FacebookPlugin::LoginComplete(bool loggedIn) {
    if (loggedIn) OnLoginActions();
    Post(loggedIn, FBRequest::LOGIN);
}

void FacebookPlugin::OnLoginActions() {
    platform::SocialNetwork* sdk = Sdk();
    const auto token = sdk ? sdk->CurrentAccessToken() : std::nullopt;
    // Without a token the id becomes empty, and the player's online id with it. RetrieveBasicInfo
    // then returns without a query.
    userFbid_ = token ? token->userId : std::string();
    ::Player* player = App::Player();
    if (player) player->Properties().online_fb_id = userFbid_;
    MakeTaskComplete(FBTasks::TASK_LOGIN);
    // This run's start-up send is over by the time a login ends, so a new
    // token goes out here.
    if (token && !token->token.empty()) {
        // The first call sets the refreshed mark only for a token that differs from the stored
        // one, and the second sends only when the mark is set. A login with a known token
        // therefore makes no request.
        SetUserAccessToken(token->token);
        SendAccessToken();
    }
    RetrieveBasicInfo();
    // Needed even after SetUserAccessToken, which saves only when the token changed, while the
    // online id may have changed without it.
    if (player) player->Properties().Save(true);
    Track(Events::FB_LOGIN);
}

void FacebookPlugin::RetrieveBasicInfo() {
    if (userFbid_.empty()) return;
    platform::SocialNetwork* sdk = Sdk();
    if (!sdk) return;
    sdk->GraphQuery(UriEscaped(kProfileQuery), "GET", [](const platform::SocialNetwork::GraphResult& result) {
        OnBasicInfo(result.raw, result.error);
    });
}

void FacebookPlugin::OnBasicInfo(const std::string& raw, const std::string& error) {
    if (!error.empty()) {
        engine::Log::Error(std::string("FBSDK ") + kProfileQuery + " error: " + error);
        return Post(false, FBRequest::USER_INFO);
    }
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // either. The one test below thus covers broken JSON as well as an array or a bare value.
    const engine::Json answer = engine::Json::parse(raw, nullptr, false);
    if (!answer.is_object()) {
        engine::Log::Error(std::string("FBSDK ") + kProfileQuery + " error: the answer is not a JSON object");
        return Post(false, FBRequest::USER_INFO);
    }
    // A missing key and a value of another type both read as empty text, so get never meets a type
    // it would throw on.
    auto text = [&](const char* key) {
        auto it = answer.find(key);
        return it != answer.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const std::string lastName = Trimmed(text("last_name"));
    std::string name = text("first_name");
    // "Ann" and "Lee" give "Ann L."; without a last name it stays "Ann". Without a first name the
    // result is " L.", and the trim below takes off the blank.
    if (!lastName.empty()) name += " " + lastName.substr(0, 1) + ".";
    name = Trimmed(name);
    ::Player* player = App::Player();
    if (player && !name.empty()) {
        player->Properties().SetProfileName(name);
        if (player->Properties().online_fb_id.empty()) player->Properties().Save(true);
    }
    // An answer without the flag counts as a real picture. Only an explicit true keeps the offline
    // id from being replaced.
    bool silhouette = false;
    if (auto picture = answer.find("picture"); picture != answer.end() && picture->is_object())
        if (auto data = picture->find("data"); data != picture->end() && data->is_object())
            if (auto flag = data->find("is_silhouette"); flag != data->end() && flag->is_boolean())
                silhouette = flag->get<bool>();
    if (player && !userFbid_.empty() && !silhouette) player->Properties().offline_fb_id = userFbid_;
    Post(true, FBRequest::USER_INFO);
}

void FacebookPlugin::SetUserAccessToken(const std::string& token) {
    ::Player* player = App::Player();
    // The comparison uses the player's stored token, not userAccessToken_, so a token already
    // stored in an earlier run is not marked again. Without a player nothing is kept.
    if (!player || token == player->Properties().fb_access_token()) return;
    userAccessToken_ = token;
    player->Properties().SetFbAccessToken(token);
    player->Properties().Save(true);
    accessTokenRefreshed_ = true;
}

void FacebookPlugin::SendAccessToken() {
    if (!accessTokenRefreshed_) return;
    accessTokenRefreshed_ = false;
    ::Player* player = App::Player();
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    if (!player || !requester) return;
    requester->DoPost("/facebook/credentials",
                      engine::Json{{"user_id", player->id}, {"access_token", player->Properties().fb_access_token()}},
                      nullptr);
}

// The request travels as its enum number: a successful login posts success true and request 0.
// Renumbering FBRequest changes what listeners receive.
void FacebookPlugin::Post(bool success, FBRequest request) {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        bus->PostNotification(nullptr, kUpdateMessage,
                              std::make_shared<engine::Json>(
                                  engine::Json{{"success", success}, {"request", static_cast<int>(request)}}));
}

// Clearing initialized_ lets the next init run in full. Only the values held here are reset; the
// SDK keeps its session.
void FacebookPlugin::ResetStatics() {
    initialized_ = false;
    gameObjectName_.clear();
    gameName_.clear();
    userFbid_.clear();
    userAccessToken_.clear();
    accessTokenRefreshed_ = false;
    loginReadPermissions_.clear();
    availableTasks_.clear();
    completedTasks_.clear();
}
