/*
 * Builds two debug pages whose rows act on the app's shared objects instead of on state of their
 * own. Requests go out through the app's requester, awards through an existing server handler, and
 * the switches read and write static flags directly. Each action looks up what it needs when
 * pressed and does nothing if that is absent, so the pages can be built before a player or a
 * server handler exists.
 */
#include "devtools/pages/SROptions_General.h"

#include <memory>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/CompanyDevices.h"
#include "core/app/DeeplinkComponent.h"
#include "core/net/Award.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/NetworkThreadingHandler.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "devtools/panel/DebugPanelInstantiator.h"
#include "devtools/panel/DebugScreens.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/random/Random.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"

namespace {

// Yields empty text when the configuration or its app part is absent; the requests are then still
// sent, with an empty "valid" field.
std::string DebugAccessValue() {
    const AppConfigs* configs = App::Configuration();
    return configs && configs->appConfig ? configs->appConfig->debugAccessValue : std::string();
}

// Only a JSON object whose "success" is the boolean true passes quietly. A null answer, another
// JSON type, a missing field or the text "true" all end in the warning. The type is tested before
// get<bool>, which would throw on a non-boolean.
void JudgeNotificationAnswer(const std::string&, const std::shared_ptr<engine::Json>& answer) {
    const engine::Json* success = answer && answer->is_object() ? engine::Find(*answer, "success") : nullptr;
    if (success && success->is_boolean() && success->get<bool>()) return;
    engine::Log::Warning(SROptions_General::kRemoteNotificationsFailed);
}

}  // namespace

// Requester and player are both checked before the first post, so either both requests are issued
// or neither. The access value is read once and shared by the two bodies.
void SROptions_General::SendRemoteNotification() {
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    Player* player = App::Player();
    if (!requester || !player) return;
    const std::string valid = DebugAccessValue();
    requester->DoPost(kRemoteNotificationsPath, engine::Json{{"valid", valid}, {"user_id", player->id}},
                      &JudgeNotificationAnswer, kTimeoutSeconds, false, false, harbrook::net::ServerType::GAME_SERVER);
    requester->DoPost(kRemoteNotificationsPath, engine::Json{{"valid", valid}, {"support", player->support}},
                      &JudgeNotificationAnswer, kTimeoutSeconds, false, false, harbrook::net::ServerType::ADMIN_SERVER);
}

// The invariant culture keeps the decimal mark a dot on every device: 0.5 gives "0.500000". Two
// draws that agree to six places give the same id.
std::string SROptions_General::FakeAwardId() {
    return engine::Format(engine::Culture::Invariant(), "{0:0.000000}",
                          static_cast<double>(engine::Random::Shared().Value()));
}

// Uses only a handler that already exists; without one, no award is built and the press has no
// effect.
void SROptions_General::FakeAward(const std::string& kind, const engine::Decimal& amount) {
    ServerHandler* server = ServerHandler::Existing();
    if (!server) return;
    Award award;
    award.id = FakeAwardId();
    award.kind = kind;
    award.amount = amount;
    server->HackAGoddamnAward(award);
}

SROptions_General::SROptions_General() {
    const char* kPush = "Push Notifications";
    AddBackRow("General", BackTarget::TitlePage);
    AddAction("SendRemoteNotification", "", kPush, 1, [] { SendRemoteNotification(); });
    AddAction("SendAllLocalNotifications", "", kPush, 100, [] {
        if (DebugPanelInstantiator* panel = DebugPanelInstantiator::Instance()) panel->SendAllNotifsDelayed();
    });
    AddText("SetLevelWord", "Set Level Word", "Level Gen", 7, [] { return std::string(); },
            [](const std::string&) {});
    // The row keeps no copy: it shows the static string as it stands, and an edit replaces that
    // string at once.
    AddText("SetDeeplink", "Set Deeplink", "Deeplinks", 7, [] { return DeeplinkComponent::HACK_actionString; },
            [](const std::string& text) { DeeplinkComponent::HACK_actionString = text; });
    struct Fake {
        const char* member;
        const char* caption;
        const char* kind;
        int amount;
    } fakes[] = {{"FakeCreditsAward", "Fake Credits Award (200)", "credits", 200},
                 {"FakeGemsAward", "Fake Gems Award (200)", "gems", 200},
                 {"FakeLevelAward", "Fake Level Award (200)", "level", 200},
                 {"FakeNoAdsAward", "Fake No Ads Award (200)", "no_ads", 200},
                 // The caption says 200; a pets-food award of 20 is what the feature hands out.
                 {"FakePetsFoodAward", "Fake Pets Food Award (200)", "pets_food", 20}};
    // Kind and amount are captured by value because the fakes array ends with the constructor. The
    // decimal is made at each press, so "Fake Gems Award (200)" passes "gems" and 200.
    for (const Fake& f : fakes)
        AddAction(f.member, f.caption, "Awards", 8,
                  [kind = std::string(f.kind), amount = f.amount] { FakeAward(kind, engine::Decimal(amount)); });
    AddSwitch("Tracking", "", "Track As WhiteListed", 20, [] { return CompanyDevices::TrackingAllowed; },
              [this](bool) {
                  // Every write flips it, whatever the written value.
                  CompanyDevices::SwitchDevice();
                  // The flag can end up different from the value just written, so the change is
                  // announced for the row to be read again.
                  DoOnPropertyChanged("Tracking");
              });
    // The message goes up before the bloat starts. It is shown even without a panel instance, in
    // which case nothing is bloated.
    AddAction("Crash", "!CRASH!", "Memory Bloat", 30, [] {
        DebugMessageDisplay::DisplayMessage(kBloatMessage, 3);
        if (DebugPanelInstantiator* panel = DebugPanelInstantiator::Instance()) panel->StartBloatTheMemory();
    });
    AddSwitch("ToggleSlowInternet", "Toggle Slow Internet", "Device Internet", std::nullopt,
              [] { return NetworkThreadingHandler::HackThrottle; },
              [](bool on) { NetworkThreadingHandler::HackThrottle = on; });
}

// An empty id is refused as well, since it would give the path "/api/word/resets//recruits". With
// the id "42" the path is "/api/word/resets/42/recruits".
void SROptions_Resets::ResetInvites() {
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    Player* player = App::Player();
    if (!requester || !player || player->id.empty()) return;
    requester->DoPost(engine::Format(kRecruitsPath, player->id), engine::Json(), nullptr, SROptions_General::kTimeoutSeconds);
}

SROptions_Resets::SROptions_Resets() {
    AddBackRow("Resets", BackTarget::RootPage);
    AddAction("ResetInvites", "Reset Invites", "Friend Inviter", std::nullopt, [] { ResetInvites(); });
}
