/*
 * Keeps a class-wide list of sibling games, filled first from the saved preferences and then from
 * the back-end, and marks which of them the device has. Init does both steps and sends two
 * requests that share one pair of progress flags, so the first accepted answer to either of them
 * marks the data as fetched. Accepted answers are announced through the notification centre.
 * Device queries work only once Init has set its flag, which is why several methods call Init
 * first.
 */
#include "services/InstalledAppsPlugin.h"

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/net/ImageRequest.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "engagement/GameOfTheDay.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "platform/Platform.h"
#include "platform/links/InstalledApps.h"

namespace harbrook::plugins {

namespace {

// Null when there is no current platform; callers go through DeviceObject before they use the
// result.
platform::InstalledApps* Device() {
    auto* p = platform::Platform::Current();
    return p ? p->Apps() : nullptr;
}

// Text made only of blanks becomes empty, and inner blanks stay: " com.a \n" gives "com.a".
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string TextOf(const engine::Json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Dereferences the answer, so callers must have passed it through Successful first.
void Responded(const std::shared_ptr<engine::Json>& answer) {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        bus->PostNotification(nullptr, InstalledAppsPlugin::kRespondedMessage,
                              std::make_shared<engine::Json>(engine::Json{{"response", *answer}}));
}

// Only a real boolean true counts; a "success" of 1 or "true" is taken as a failure.
bool Successful(const engine::Json* answer) {
    if (!answer || !answer->is_object()) return false;
    auto it = answer->find("success");
    return it != answer->end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

// Members initialise in the order of their declaration, so packageName already holds the moved
// text when IsInstalled reads it. Moving isInstalled above it in the struct would query an empty
// name.
GameApp::GameApp(std::string name, std::string package, std::string asset)
    : uniqueName(std::move(name)), packageName(std::move(package)), assetName(std::move(asset)),
      isInstalled(InstalledAppsPlugin::IsInstalled(packageName)) {}

bool InstalledAppsPlugin::DeviceObject() { return initialized_ && Device() != nullptr; }

void InstalledAppsPlugin::Init() {
    // Leaves before anything is marked, so a call made offline can be repeated later with full
    // effect.
    if (!MetaGameBehavior::Current().supportsGOTDPopup() || !NetworkConnectivityPinger::Connected()) return;
    if (!initialized_) {
        // The saved list counts before the wrapper does, so its entries wait
        // for the next UpdateInstalledApps to learn what is installed.
        const engine::Json saved =
            engine::Json::parse(engine::PlayerPrefs::GetString(kSavedNetworkKey, "[]"), nullptr, false);
        // Parsing runs without exceptions, and broken text gives a value that is no array, so it
        // is skipped like an empty list.
        if (saved.is_array() && !saved.empty()) BuildList(saved);
        initialized_ = true;
    }
    // Callers may run Init as often as they like; past this point it goes on only when nothing was
    // fetched and nothing is pending.
    if (fetched_ || fetching_) return;
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    ::Player* player = App::Player();
    if (!requester || !player) return;
    engine::Json body{{"user_id", player->id}, {"platform", "a"}};
    const engine::DateTime clicked = player->Properties().AdsLastClickedTime;
    // MinValue stands for no click so far, and the field is then left out of the body.
    if (clicked > engine::DateTime::MinValue) body["ad_clicked_at"] = clicked.ToUnixTimeSeconds();
    fetching_ = true;
    requester->DoPost("/api/gotd", body,
                      [](const std::string&, const std::shared_ptr<engine::Json>& answer) {
                          OnGameOfTheDayResponse(answer);
                      });
    requester->DoGet("/api/network_games", [](const std::string&, const std::shared_ptr<engine::Json>& answer) {
        OnNetworkGamesResponse(answer);
    });
}

// The reference is to the live list. BuildList clears and refills it on a new answer, so don't
// keep the reference or its elements across one.
const std::vector<GameApp>& InstalledAppsPlugin::PackagesToCheck() {
    Init();
    return packagesToCheck_;
}

bool InstalledAppsPlugin::IsInstalled(const std::string& package) {
    if (package.empty() || !DeviceObject()) return false;
    return Device()->CheckInstalledApps({package}) != "0";
}

void InstalledAppsPlugin::UpdateInstalledApps() {
    if (!initialized_) Init();
    // A list that came only from the saved preferences is not enough; an answer must have been
    // accepted first.
    if (!fetched_ || packagesToCheck_.empty() || !DeviceObject()) return;
    std::vector<std::string> names;
    for (const GameApp& app : packagesToCheck_)
        if (!app.packageName.empty()) names.push_back(app.packageName);
    // The reply holds one character per name, in the order sent. For names a, b, c the reply "10"
    // sets a to installed and b to not installed, and leaves c alone.
    const std::string answer = Device()->CheckInstalledApps(names);
    // A short answer leaves the names it does not cover as they were.
    for (GameApp& app : packagesToCheck_) {
        for (size_t i = 0; i < names.size() && i < answer.size(); ++i)
            if (names[i] == app.packageName) {
                app.isInstalled = answer[i] != '0';
                break;
            }
    }
}

void InstalledAppsPlugin::OpenApp(const std::string& package, const std::string& referrerMarket) {
    // Init can return without becoming ready, for example offline, so the device is still checked
    // afterwards.
    if (!initialized_) Init();
    if (DeviceObject()) Device()->OpenApp(package, referrerMarket);
}

void InstalledAppsPlugin::OnGameOfTheDayResponse(const std::shared_ptr<engine::Json>& answer) {
    if (!Successful(answer.get()) || !answer->contains("promos") || !answer->contains("status")) return;
    lastResponse_ = answer->dump(4);
    // Without the promotion the answer is only kept; the request stays in flight.
    if (!GameOfTheDay::Instance()) return;
    networkPromos_ = std::make_shared<engine::Json>((*answer)["promos"]);
    const engine::Json& status = (*answer)["status"];
    // A status that is not text is kept in its JSON form, so a null becomes "null" and matches
    // neither lapsed state below.
    GameOfTheDay::currentStatus = status.is_string() ? status.get<std::string>() : status.dump();
    if (::Player* player = App::Player()) {
        // Both flags are written on each accepted answer, so a player who is no longer lapsed
        // loses the old mark.
        player->IsLapsingPurchaser = GameOfTheDay::currentStatus == "lapsed_purchaser";
        player->IsLapsingNonPurchaser = GameOfTheDay::currentStatus == "lapsed_non_purchaser";
    }
    fetching_ = false;
    fetched_ = true;
    Responded(answer);
}

void InstalledAppsPlugin::OnNetworkGamesResponse(const std::shared_ptr<engine::Json>& answer) {
    if (!Successful(answer.get()) || !answer->contains("network_games")) return;
    const engine::Json& games = (*answer)["network_games"];
    lastResponse_ = answer->dump(4);
    // Saved before the list is built, so the next run can start from this answer in Init.
    engine::PlayerPrefs::SetString(kSavedNetworkKey, games.dump());
    PrefsSerializationManager::SavePlayerPrefs();
    BuildList(games);
    fetching_ = false;
    fetched_ = true;
    Responded(answer);
}

void InstalledAppsPlugin::BuildList(const engine::Json& games) {
    // Cleared before the type check: a value that is no array leaves an empty list, not the old
    // one.
    packagesToCheck_.clear();
    if (!games.is_array()) return;
    for (const engine::Json& entry : games) {
        if (!entry.is_object()) continue;
        // The constructor asks the device about each package here. An entry without a package name
        // stays in the list as not installed.
        GameApp app(TextOf(entry, "name"), Trimmed(TextOf(entry, "package_name")), TextOf(entry, "asset"));
        std::shared_ptr<engine::render::Texture> icon;
        // Only the outcome of the load matters here; a game without a packaged icon is logged and
        // still listed.
        if (!harbrook::net::ImageRequest::LoadFromPreCache(kIconPrefix + app.assetName, icon))
            engine::Log::Warning("InstalledAppsPlugin: no packaged icon " + std::string(kIconPrefix) + app.assetName);
        packagesToCheck_.push_back(std::move(app));
    }
}

// The list saved in the preferences stays, so the next Init can start from it again.
void InstalledAppsPlugin::ResetStatics() {
    initialized_ = fetching_ = fetched_ = false;
    packagesToCheck_.clear();
    networkPromos_.reset();
    lastResponse_.clear();
}

}  // namespace harbrook::plugins
