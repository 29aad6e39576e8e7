/*
 * Turns the platform's pending action, notification data and web or app addresses into
 * DeeplinkAction objects. The check runs at start-up and on each return from pause;
 * CheckForNormalDeeplink and CheckForDeeplinkUrl both end in ParseDeeplink, which queues a decoded
 * action in the helper and then tells the listener to look. The application config supplies the
 * app's own scheme and the hosts that IsAllowedUrl accepts. The static instance points at the
 * component constructed last.
 */
#include "core/app/DeeplinkComponent.h"

#include <algorithm>
#include <cctype>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/TrackerManager.h"
#include "core/net/DeeplinkDelegate.h"
#include "core/net/DeeplinkUri.h"
#include "engine/crypto/Encoding.h"
#include "engine/prefs/PlayerPrefs.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "services/DeeplinkPlugin.h"

namespace {
const ApplicationConfig* AppConfig() {
    // Null while either config level is absent, so callers check the result.
    AppConfigs* configs = App::config.get();
    return configs ? configs->appConfig.get() : nullptr;
}

std::string Lower(std::string s) {
    // The unsigned char cast is needed because tolower is undefined for negative char values.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The query's keys and values in order, values unescaped.
std::vector<std::pair<std::string, std::string>> QueryPairs(const std::string& query) {
    std::vector<std::pair<std::string, std::string>> out;
    std::string q = !query.empty() && query[0] == '?' ? query.substr(1) : query;
    size_t start = 0;
    // After the last piece, start is one past the size, which ends the loop. "?g=abc&x" gives
    // ("g", "abc") and ("x", "").
    while (start <= q.size() && !q.empty()) {
        size_t end = q.find('&', start);
        if (end == std::string::npos) end = q.size();
        const std::string part = q.substr(start, end - start);
        // Only the first '=' splits, so a value may contain more of them. Unescaping comes after
        // splitting, so an escaped '&' or '=' stays inside its value.
        const size_t eq = part.find('=');
        if (!part.empty())
            out.emplace_back(engine::Encoding::UrlUnescape(part.substr(0, eq)),
                             eq == std::string::npos ? std::string() : engine::Encoding::UrlUnescape(part.substr(eq + 1)));
        start = end + 1;
    }
    return out;
}
}  // namespace

DeeplinkComponent::DeeplinkComponent(std::string gameName, std::string objectName)
    : AppComponent(std::move(gameName), std::move(objectName)) {
    componentName = "DeeplinkComponent";
    instance = this;
}

DeeplinkComponent::~DeeplinkComponent() {
    // A component constructed later may have taken over the static pointer; only the current
    // holder clears it.
    if (instance == this) instance = nullptr;
    if (listener) listener->deeplinkComponent = nullptr;
}

void DeeplinkComponent::ResetStatics() {
    instance = nullptr;
    HACK_actionString.clear();
    DeeplinkComponentHelper::cachedTrackingData.reset();
}

void DeeplinkComponent::initializeOnMainThread() {
    // The listener is created once, and before PerformAction, because ParseDeeplink notifies it as
    // soon as an action is queued.
    if (!listener) listener = DeeplinkDelegate::Create(this);
    PerformAction();
}

void DeeplinkComponent::onApplicationPause(bool pauseStatus) {
    // False means the app is resuming, when a link may have arrived in the meantime.
    if (!pauseStatus) PerformAction();
}

void DeeplinkComponent::CheckForNormalDeeplink() {
    // A link opened from outside may arrive as a bare address (the desktop
    // launch link); it takes the address road and leaves the pending list.
    if (HACK_actionString.empty()) {
        const std::string pending = DeeplinkPlugin::GetActionText();
        if (IsAddress(pending)) {
            // Reported as consumed before it is followed. Control then goes on to the ordinary
            // action check below, so one call can reach ParseDeeplink twice.
            DeeplinkPlugin::NotifyActionConsumed("");
            CheckForDeeplinkUrl(pending, DeeplinkSource::PlainDeeplink);
        }
    }
    DeeplinkAction action = HACK_actionString.empty() ? DeeplinkPlugin::GetAction() : DeeplinkAction(HACK_actionString);
    ZBLPromoCategoriesHandler::LogLogic("DeeplinkAction: " + action.ToString());
    const std::string notification = DeeplinkPlugin::GetNotificationData();
    DeeplinkSource source = DeeplinkSource::PlainDeeplink;
    // Notification data only fills in for an action without a decoded payload. The source changes
    // with it, because ParseDeeplink queues the source's name beside the action.
    if (!action.HasDecodedAction() && !notification.empty()) {
        action.ForceJson(notification);
        source = DeeplinkSource::LPNs;
    }
    ParseDeeplink(std::move(action), source);
}

void DeeplinkComponent::CheckForDeeplinkUrl(const std::string& url, DeeplinkSource source) {
    ZBLPromoCategoriesHandler::LogLogic("DeeplinkComponent.CheckForDeeplinkUrl. Url is \"" + url + "\" from " +
                                        std::string(DeeplinkSourceName(source)));
    if (url.empty()) return;
    const auto fail = [&] {
        ZBLPromoCategoriesHandler::LogErrorFormat("DeeplinkComponent.CheckForDeeplinkUrl. All good but unable to parse " +
                                                  url);
    };
    const DeeplinkUri uri(url);
    if (!uri.Valid()) return fail();
    if (uri.Scheme().empty() || uri.Host().empty()) return;
    // A substring test, so it covers both http and https.
    if (Lower(uri.Scheme()).find("http") != std::string::npos) {
        if (!uri.Query().empty()) {
            // The first "g", or the first "deep_link" whose inner address has a host, ends the
            // search. An inner address that parses but has no host is passed over, and one that
            // does not parse stops with an error. When there is a query, the path is not looked
            // at.
            for (const auto& [key, value] : QueryPairs(uri.Query())) {
                if (key == "g") return ParseDeeplink(DeeplinkAction(value), source);
                if (key == "deep_link") {
                    const DeeplinkUri inner(value, true);
                    if (inner.Valid() && !inner.Host().empty()) return ParseDeeplink(DeeplinkAction(inner.Host()), source);
                    if (!inner.Valid()) return fail();
                }
            }
        } else if (!uri.AbsolutePath().empty() && uri.AbsolutePath() != "/") {
            // Without a query the first path segment is the payload: "/abc/def/" is trimmed to
            // "abc/def" and gives "abc". For a path of slashes alone the first erase empties it,
            // and npos + 1 wraps to 0 in the second, which is then harmless.
            std::string path = uri.AbsolutePath();
            path.erase(0, path.find_first_not_of('/'));
            path.erase(path.find_last_not_of('/') + 1);
            const std::string first = path.substr(0, path.find('/'));
            return ParseDeeplink(DeeplinkAction(first), source);
        }
    }
    const ApplicationConfig* app = AppConfig();
    const std::string appScheme = app ? Lower(app->deeplinkScheme) : std::string();
    // Web addresses whose query gave nothing also get here. The empty check matters, since find()
    // with an empty scheme would match every address.
    if (appScheme.empty() || Lower(uri.Scheme()).find(appScheme) == std::string::npos) return;
    const DeeplinkUri own(url, true);
    if (!own.Valid()) return fail();
    if (own.Scheme().empty() || own.Host().empty()) return;
    ParseDeeplink(DeeplinkAction(own.Host()), source);
}

void DeeplinkComponent::ParseDeeplink(DeeplinkAction action, DeeplinkSource source) {
    if (!action.HasDecodedAction()) {
        ZBLPromoCategoriesHandler::LogLogic("Not Parsing DeeplinkAction since it had no DecodedAction Parameters");
        // Nothing is queued and the listener is not called; the identifier alone is handed back as
        // consumed.
        DeeplinkPlugin::NotifyActionConsumed(action.identifier);
        return;
    }
    // The action is moved into the queue before the listener is asked to look, so it must not be
    // read after this line.
    helper.EnqueueAction(std::move(action), std::string(DeeplinkSourceName(source)));
    if (listener) listener->QueryDeeplinkComponent();
}

void DeeplinkComponent::TrackDeeplinkParsed() {
    if (!DeeplinkComponentHelper::cachedTrackingData) return;
    // Moved out and reset before tracking, so each cached record is sent at most once.
    engine::Json data = std::move(*DeeplinkComponentHelper::cachedTrackingData);
    DeeplinkComponentHelper::cachedTrackingData.reset();
    TrackerManager* manager = App::Tracker() ? App::Tracker() : TrackerManager::Instance();
    manager->track("Deeplink Parsed", data);
}

bool DeeplinkComponent::IsAddress(const std::string& text) {
    // Encoded payloads (escaped Base64) and action records never hold "://" outside JSON.
    return !text.empty() && text.front() != '{' && text.find("://") != std::string::npos;
}

std::string DeeplinkComponent::InstallReferrer() {
    return engine::PlayerPrefs::GetString(DeeplinkComponentHelper::kCampaignPref, "no_campaign");
}

bool DeeplinkComponent::IsAllowedUrl(const std::string& url) {
    const DeeplinkUri uri(url);
    if (!uri.Valid() || !uri.normalUri || uri.Scheme() != "https") return false;
    const ApplicationConfig* app = AppConfig();
    std::vector<std::string> hosts;
    if (app) hosts = app->deeplinkAllowedHosts;
    // The domain name counts only when the host list is empty. With no config the list stays empty
    // and every address is refused.
    if (hosts.empty() && app && !app->domainName.empty()) hosts.push_back(app->domainName);
    const std::string host = uri.Host();
    for (std::string allowed : hosts) {
        allowed = Lower(allowed);
        if (allowed.empty()) continue;
        if (host == allowed) return true;
        // The character before the match must be a dot: with "example.com" allowed,
        // "shop.example.com" passes and "myexample.com" does not. The strict size test keeps that
        // index from going below zero.
        if (host.size() > allowed.size() && host.compare(host.size() - allowed.size(), allowed.size(), allowed) == 0 &&
            host[host.size() - allowed.size() - 1] == '.')
            return true;
    }
    return false;
}
