/*
 * Polls the back-end for the player's settings and deals each recognised key out to the callback
 * of its feature. Start, resume and a frame ticker all lead to UpdateFromServer, which holds the
 * calls to one a minute and hands over to MakeAPICall. OnServerUpdate keeps the latest answer, so
 * SubscribeFeature can replay it to a feature that registers late. Initialize must come before any
 * subscription, because it clears the callbacks and earlier subscribers are refused. The answers
 * also fill text fields from which RebuildDebugText assembles the debug page.
 */
#include "core/net/SettingsHandler.h"

#include <algorithm>
#include <utility>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/CompanyDevices.h"
#include "core/app/NotificationCenter.h"
#include "core/net/DeeplinkComponentHelper.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/SettingsHandlerDebugger.h"
#include "core/persistence/Player.h"
#include "core/util/D.h"
#include "core/util/FrameSkipper.h"
#include "core/util/PrettyPrint.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"

// Filled by the extra request that only test devices make; experimentsActive comes with the normal
// settings answer. Both are null until such an answer arrives and again after ResetStatics.
std::shared_ptr<engine::Json> SettingsHandler::ExperimentsDebugInfo;
std::shared_ptr<engine::Json> SettingsHandler::experimentsActive;

namespace {

constexpr const char* kExperimentsKey = "debug_experiments";
constexpr const char* kSigningKeyKey = "deeplink_signing_key";
const engine::TimeSpan kMinimumInterval = engine::TimeSpan::FromMinutes(1);

bool IsTestDevice() {
    CompanyDevices* devices = CompanyDevices::Instance();
    return devices && devices->CompanyDevice();
}

// The player's server id; empty while the server has not named the player.
std::string ServerId() {
    // A single space counts as no id, just like an empty one, so no request is built with a blank
    // at the end of its path.
    Player* player = App::Player();
    if (!player || player->id.empty() || player->id == " ") return {};
    return player->id;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text. Highlight's replacements contain the very text
    // they replace, so resuming at the same position would never end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The experiments answer for the debug page: the keys a tester looks for in
// bold yellow, verdicts in green and red, quotes dropped.
std::string Highlight(std::string text) {
    // Keys are matched with their quotes, so "id" does not hit the end of "client_id". This has to
    // happen before the quotes are erased below.
    for (const char* key : {"name", "id", "success", "requirements", "client_version"}) {
        const std::string quoted = std::string("\"") + key + "\"";
        ReplaceAll(text, quoted, "<b><color=yellow>" + quoted + "</color></b>");
    }
    ReplaceAll(text, "True", "<b><color=green>True</color></b>");
    ReplaceAll(text, "False", "<color=red>False</color>");
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text;
}

std::string PrintList(const std::vector<std::string>& keys) {
    engine::Json list = engine::Json::array();
    for (const std::string& key : keys) list.push_back(key);
    return PrettyPrint::printJSON(list);
}

}  // namespace

// The names double as the keys of the server's answer, so changing one here changes which key the
// feature listens to.
std::string_view FeatureSettingsIdName(FeatureSettingsIds id) {
    switch (id) {
        case FeatureSettingsIds::none: return "none";
        case FeatureSettingsIds::banner_control: return "banner_control";
        case FeatureSettingsIds::remove_ads_forever_price_update: return "remove_ads_forever_price_update";
        case FeatureSettingsIds::video_ads: return "video_ads";
    }
    return "";
}

// Takes a feature's name or its number as text, matched exactly and case-sensitively. Anything
// else gives nothing, and OnServerUpdate then ignores the key.
std::optional<FeatureSettingsIds> ParseFeatureSettingsId(std::string_view key) {
    // A new feature id must be added to this list as well as to the name switch; otherwise its key
    // is never recognised.
    static constexpr FeatureSettingsIds kAll[] = {
        FeatureSettingsIds::none, FeatureSettingsIds::banner_control,
        FeatureSettingsIds::remove_ads_forever_price_update, FeatureSettingsIds::video_ads};
    for (FeatureSettingsIds id : kAll)
        if (key == FeatureSettingsIdName(id) || key == std::to_string(static_cast<int>(id))) return id;
    return std::nullopt;
}

// Dates the last update one minute back, so the first UpdateFromServer passes the interval check
// instead of waiting.
SettingsHandler::SettingsHandler() : LastUpdate(engine::DateTime::UtcNow() - kMinimumInterval) {}

SettingsHandler::~SettingsHandler() = default;

void SettingsHandler::AwakeLogic() {
    DefaultHandler<SettingsHandler>::AwakeLogic();
    // A handler made on first use sits at a scene root; it lasts for the run.
    if (!gameObject().parent()) engine::DontDestroyOnLoad(&gameObject());
    // The guard matters because Start makes the same check: a second Initialize would add another
    // ticker and throw away the callbacks registered so far.
    if (!initialized) Initialize();
}

void SettingsHandler::Initialize() {
    featureCallbacks.clear();
    auto& ticker = gameObject().AddComponent<FrameSkipper>();
    ticker.framesToSkip = kFramesBetweenTicks;
    // The ticker's callback holds a Ref and tests it before use, so a tick does nothing once the
    // handler is gone.
    engine::Ref<SettingsHandler> self(this);
    ticker.updateLogic = [self] {
        if (self) self->UpdateFromServer();
    };
    // Set before the ready message is scheduled, so a listener that subscribes on receiving it is
    // accepted. Subscribing during the two seconds before the message works too.
    initialized = true;
    Invoke([this] { PostReady(); }, 2.0f);
}

void SettingsHandler::PostReady() {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->PostNotification(this, kReadyMessage);
}

void SettingsHandler::Start() {
    if (!initialized) Initialize();
    UpdateFromServer();
}

// Only the return to the foreground asks for settings, and it is still subject to the one-minute
// limit.
void SettingsHandler::OnApplicationPause(bool paused) {
    if (!paused) UpdateFromServer();
}

void SettingsHandler::UpdateFromServer() {
    if (!App::ApiRequester() || !initialized) return;
    const engine::DateTime now = engine::DateTime::UtcNow();
    // With a fetch at second 0, a resume at second 40 is dropped and a tick at second 60 goes
    // through, since exactly one minute is enough.
    if (now - LastUpdate < kMinimumInterval) return;
    if (ServerId().empty()) return;
    // Moved only after the id check, so waiting for the server to name the player does not use up
    // the minute. It is set before the request, so a failed one also counts.
    LastUpdate = now;
    MakeAPICall();
}

// Neither checks nor moves LastUpdate, so ForceUpdate gets through at any time. That is why
// requester and id are checked again here.
void SettingsHandler::MakeAPICall() {
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    const std::string id = ServerId();
    if (!requester || id.empty()) return;
    std::string suffix;
    // Only test devices send the experiments request and add the debug suffix; on other devices
    // the path ends with the player id.
    if (IsTestDevice()) {
        DoDebugCall();
        suffix = DebugSuffix();
    }
    engine::Ref<SettingsHandler> self(this);
    requester->DoGet(
        kSettingsPath + id + suffix,
        [self](const std::string& url, const std::shared_ptr<engine::Json>& answer) {
            if (self) self->OnServerUpdate(url, answer);
        },
        false, false, nullptr, kTimeoutSeconds);
}

std::string SettingsHandler::DebugSuffix() {
    const AppConfigs* configs = App::Configuration();
    if (!configs || !configs->appConfig || configs->appConfig->debugAccessValue.empty()) return {};
    return "?d=" + configs->appConfig->debugAccessValue;
}

// Runs beside the settings request. Either answer may come first, because each one updates its own
// fields and then rebuilds the whole debug text.
void SettingsHandler::DoDebugCall() {
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    const std::string id = ServerId();
    if (!requester || id.empty()) return;
    engine::Ref<SettingsHandler> self(this);
    requester->DoGet(
        kExperimentsPath + id,
        [self](const std::string&, const std::shared_ptr<engine::Json>& answer) {
            if (self) self->OnExperiments(answer);
        },
        false, false, nullptr, kTimeoutSeconds);
}

// A missing answer is printed as an empty JSON value, so the debug page shows the latest result,
// not an older one.
void SettingsHandler::OnExperiments(const std::shared_ptr<engine::Json>& answer) {
    ExperimentsDebugInfo = answer;
    debugMessage = Highlight(PrettyPrint::printJSON(answer ? *answer : engine::Json()));
    RebuildDebugText();
}

void SettingsHandler::OnServerUpdate(const std::string& /*url*/, const std::shared_ptr<engine::Json>& answer) {
    // Kept before the check, so a null answer also empties the cache and leaves SubscribeFeature
    // nothing to replay. During a replay this assigns the pointer to itself and changes nothing.
    cachedResponse = answer;
    if (!answer || !answer->is_object()) return;
    std::vector<std::string> parsed, unparsed;
    // Copied: a callback may subscribe another feature, which replays into here.
    const engine::Json entries = *answer;
    for (const auto& [key, value] : entries.items()) {
        if (key == kSigningKeyKey) {
            // Anything but a non-empty string is ignored, so a previously stored key stays in
            // place.
            if (value.is_string() && !value.get_ref<const std::string&>().empty())
                engine::PlayerPrefs::SetString(DeeplinkComponentHelper::kServedSigningKeyPref, value.get<std::string>());
            continue;
        }
        if (key == kExperimentsKey) {
            // A separate copy, since the value belongs to the local entries and would be gone when
            // this method returns.
            experimentsActive = std::make_shared<engine::Json>(value);
            experimentsMessage = PrettyPrint::printJSON(value);
            continue;
        }
        std::optional<FeatureSettingsIds> id = ParseFeatureSettingsId(key);
        // Keys that name no feature appear in neither debug list; the "not parsed" list holds only
        // known features without a callback.
        if (!id || *id == FeatureSettingsIds::none) continue;
        auto callback = featureCallbacks.find(*id);
        if (callback == featureCallbacks.end() || !callback->second) {
            if (std::find(unparsed.begin(), unparsed.end(), key) == unparsed.end()) unparsed.push_back(key);
            continue;
        }
        // Called through a copy, so the running function stays alive even if the callback changes
        // the map.
        FeatureCallback call = callback->second;
        // The pointer leads into the local copy of the answer and is valid only during the call; a
        // feature that wants to keep the settings must copy them.
        call(value.is_object() ? &value : nullptr);
        parsed.push_back(key);
    }
    // Written after the loop, so if a callback caused a nested replay, the lists of the outer pass
    // are the ones that remain.
    settingsParsed = PrintList(parsed);
    settingsUnparsed = PrintList(unparsed);
    RebuildDebugText();
}

// Each feature has one callback, and the first one stays: a second subscription is logged and
// dropped.
void SettingsHandler::SubscribeFeature(FeatureSettingsIds id, FeatureCallback callback) {
    if (!initialized) {
        D::LogClientError(
            "SettingsHandler.SubscribeFeature(). Settings Handler hasn't initialized, subscribe to "
            "SettingsHandler.OnSettingsHandlerReady or wait until the App has started.",
            "default", this);
        return;
    }
    if (featureCallbacks.count(id)) {
        D::LogClientError("SettingsHandler.SubscribeFeature(). Feature \"" + std::string(FeatureSettingsIdName(id)) +
                              "\" has already subscribed!",
                          "default", this);
        return;
    }
    // Stored before the replay, which would otherwise miss it. The replay runs through the entire
    // cached answer, so features subscribed earlier are called again with the same settings and
    // must cope with that.
    featureCallbacks.emplace(id, std::move(callback));
    // A feature that comes late still gets the settings already fetched.
    if (cachedResponse) OnServerUpdate("", cachedResponse);
}

void SettingsHandler::RebuildDebugText() {
    debugText = "\n\n<b><color=yellow> Experiments (in admin panel): </color></b>" + debugMessage +
                "\n\n<b><color=yellow>Experiments (for this user): </color></b>" + experimentsMessage +
                "\n\n<b><color=yellow>SettingsParsed : </color></b>" + settingsParsed +
                "\n\n<b><color=red>Settings NOT Parsed: </color></b>" + settingsUnparsed;
}

// Clears only the class-wide experiment data; callbacks, cached answer and debug texts belong to
// the handler object.
void SettingsHandler::ResetStatics() {
    ExperimentsDebugInfo.reset();
    experimentsActive.reset();
}

void SettingsHandler::Register() {
    engine::TypeRegistry::Register<SettingsHandler>("SettingsHandler");
    // The handler with its debug overlay below it.
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        auto& handler = root.AddComponent<SettingsHandler>();
        // Created as a child of the handler's object and linked through visualDebugger, so the
        // handler can reach its overlay without searching for it.
        engine::GameObject* overlay = engine::GameObject::Create("SettingsHandlerDebugger", &root);
        SettingsHandlerDebugger::BuildTemplate(*overlay);
        handler.visualDebugger = overlay->GetComponent<SettingsHandlerDebugger>();
    });
}
