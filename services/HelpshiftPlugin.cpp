/*
 * Connects the game to the support desk SDK: it installs it, logs the player in and opens
 * conversations or the FAQ pages. Init runs first and once, and until then the two Show methods
 * open nothing. Tags and metadata describing the player are sent at installation and built again
 * for each screen.
 */
#include "services/HelpshiftPlugin.h"

#include "core/app/App.h"
#include "core/app/TrackingComponent.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "platform/Platform.h"
#include "platform/support/SupportDesk.h"
#include "services/DeviceIdPlugin.h"
#include "services/DeviceProperties.h"

namespace {

engine::Json TagList() {
    engine::Json tags = engine::Json::array();
    for (const std::string& tag : HelpshiftPlugin::Tags()) tags.push_back(tag);
    return tags;
}

engine::Json MetadataTable(const HelpshiftPlugin::Metadata& metadata) {
    engine::Json table = engine::Json::object();
    // With a repeated key the later value wins.
    for (const auto& [key, value] : metadata) table[key] = value;
    return table;
}

}  // namespace

platform::SupportDesk* HelpshiftPlugin::Sdk() {
    platform::Platform* p = platform::Platform::Current();
    return p ? p->Support() : nullptr;
}

// The preferences default to 0, so a key that was never written adds no tag. A player with a
// purchase, reward_watcher at 1 and no crash mark gets "purchaser" and "watcher".
std::vector<std::string> HelpshiftPlugin::Tags() {
    std::vector<std::string> tags;
    const ::Player* player = App::Player();
    if (player && player->total_purchased > 0) tags.push_back("purchaser");
    if (engine::PlayerPrefs::GetInt("reward_watcher", 0) >= 1) tags.push_back("watcher");
    if (engine::PlayerPrefs::GetInt("zarvo_crashed", 0) >= 1) tags.push_back("zarvo_crashed");
    return tags;
}

// The first eight keys are present in every result, with empty ids when there is no player.
// "hackerTag" is added only for a flagged player.
HelpshiftPlugin::Metadata HelpshiftPlugin::CustomMetadata() const {
    const ::Player* player = App::Player();
    Metadata data;
    data.emplace_back("supportId", player ? player->support : std::string());
    data.emplace_back("deviceId", player ? player->uuid : std::string());
    data.emplace_back("gameVersion", DeviceIdPlugin::GetClientVersion());
    data.emplace_back("osVersion", "android");
    data.emplace_back("deviceType", DeviceProperties::DeviceModel());
    data.emplace_back("currencies", currencyCalculator ? currencyCalculator() : std::string());
    data.emplace_back("level", std::to_string(MetaGameBehavior::Current().PlayerLevel()));
    // True only with a player, which is why hackerType can be read below without another null
    // test.
    const bool hacker = player && player->isHacker;
    data.emplace_back("isHacker", hacker ? "True" : "False");
    if (hacker) data.emplace_back("hackerTag", player->hackerType);
    return data;
}

void HelpshiftPlugin::Init(const std::string& receiverName, const std::string&, const std::string& domain,
                           const std::string& id, CurrencyDelegate currencies) {
    if (initialized) return;
    gameObjectName = receiverName;
    appId = id;
    currencyCalculator = std::move(currencies);
    platform::SupportDesk* sdk = Sdk();
    if (sdk) {
        engine::Json options{{"unityGameObject", gameObjectName},
                             {"enableInAppNotification", "yes"},
                             {"hideNameAndEmail", "yes"},
                             {"tags", TagList()},
                             {"customMetadata", MetadataTable(CustomMetadata())}};
        configMap = std::make_shared<engine::Json>(options);
        // Install must come before the login and the unread count, which need an installed SDK.
        sdk->Install(appId, domain, options);
        const ::Player* player = App::Player();
        sdk->Login(engine::Json{{"userId", player ? player->uuid : std::string()}});
        // The count may arrive after this component is gone, so the callback tests the reference
        // before writing.
        engine::Ref<HelpshiftPlugin> self(this);
        sdk->RequestUnreadMessagesCount([self](int count) {
            if (self) self->unreadCount = count;
        });
    }
    // Set without an SDK as well; the Show methods then run but open no screen.
    initialized = true;
    // Set up once, it outlives every scene.
    transform().SetParent(nullptr);
    // Detached from its parent first, since a child would be destroyed together with the parent.
    engine::DontDestroyOnLoad(&gameObject());
}

void HelpshiftPlugin::ShowSupport(const std::string& prefillText) {
    // Counts requests, including those made before Init, and not screens that opened.
    ++supportShown;
    if (!initialized) return;
    // Set before the screen opens, so that a pause it causes finds the support intent in place.
    TrackingComponent::currentIntent = AppPauseIntent::HelpShift;
    engine::Json options{{"showSearchOnNewConversation", "YES"}};
    if (!prefillText.empty()) options["conversationPrefillText"] = prefillText;
    // Built afresh and not taken from configMap, so a level or purchase gained since Init is
    // included.
    options["customMetadata"] = MetadataTable(CustomMetadata());
    options["tags"] = TagList();
    if (platform::SupportDesk* sdk = Sdk()) sdk->ShowConversation(options);
}

void HelpshiftPlugin::ShowFAQs() {
    ++faqsShown;
    TrackingComponent::currentIntent = AppPauseIntent::HelpShift;
    if (!initialized) return;
    engine::Json options{{"customMetadata", MetadataTable(CustomMetadata())}, {"tags", TagList()}};
    if (platform::SupportDesk* sdk = Sdk()) sdk->ShowFAQs(options);
}

// True means the token was handed to the SDK. False means there is no SDK or no token yet, so a
// caller can try again later.
bool HelpshiftPlugin::UpdateDeviceToken() {
    platform::SupportDesk* sdk = Sdk();
    const std::string token = DeviceProperties::notificationToken();
    if (!sdk || token.empty()) return false;
    sdk->RegisterDeviceToken(token);
    return true;
}
