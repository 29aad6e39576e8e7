#include "core/app/UpdatePrompt.h"

#include <charconv>

#include "core/app/App.h"
#include "core/app/KVUpdatePromptPopup.h"
#include "core/persistence/Player.h"
#include "engine/text/Decimal.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/DeviceIdPlugin.h"

namespace {

void StoreHash(::Player& player, std::string_view versionText) {
    player.playerStats[UpdatePrompt::kStoredVersionKey] = engine::Decimal(UpdatePrompt::VersionHash(versionText));
    player.Save();
}

}  // namespace

std::int32_t UpdatePrompt::VersionHash(std::string_view versionText) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char byte : versionText) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

float UpdatePrompt::getNumericVersion(std::string_view versionCode) {
    // The first match of \d*[0-9]\.?\d*[0-9]? : the first run of digits, then
    // a point and the digits after it when there is one.
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    size_t begin = 0;
    while (begin < versionCode.size() && !digit(versionCode[begin])) ++begin;
    if (begin == versionCode.size()) return 0;
    size_t end = begin;
    while (end < versionCode.size() && digit(versionCode[end])) ++end;
    if (end < versionCode.size() && versionCode[end] == '.') {
        ++end;
        while (end < versionCode.size() && digit(versionCode[end])) ++end;
    }
    float value = 0;
    const auto result = std::from_chars(versionCode.data() + begin, versionCode.data() + end, value);
    return result.ec == std::errc() ? value : 0;
}

void UpdatePrompt::Init(const harbrook::storage::JsonDictionary* serverConfiguration) {
    // Still set here means due and never shown (no window queue then): the
    // version text already counts as handled, so keep it due for that text.
    const bool unshown = ShouldShowUpdatePrompt;
    const std::string unshownText = versionCode;
    ShouldShowUpdatePrompt = false;
    if (!serverConfiguration) {
        configuration.reset();
        return;
    }
    configuration = *serverConfiguration;
    versionCode = serverConfiguration->getString("android_version_code", "");
    storeUrl = serverConfiguration->getString("android_url", "");

    const std::string clientVersion = DeviceIdPlugin::GetClientVersion();
    const bool skip = versionCode.find("skip") != std::string::npos;
    force = versionCode.find("force") != std::string::npos;
    const bool same = versionCode.find(clientVersion) != std::string::npos;
    const float clientNumber = getNumericVersion(clientVersion);
    const float serverNumber = getNumericVersion(versionCode);

    ::Player* player = App::Player();
    if (!player) return;
    const std::int32_t hash = VersionHash(versionCode);
    auto stored = player->playerStats.find(kStoredVersionKey);
    if (stored == player->playerStats.end()) {
        // The first section ever seen never prompts.
        StoreHash(*player, versionCode);
        return;
    }
    if (stored->second == engine::Decimal(hash)) {
        ShouldShowUpdatePrompt = unshown && unshownText == versionCode;
        return;
    }
    // A forced update stays unacknowledged, so it prompts on every answer.
    if (!force) StoreHash(*player, versionCode);
    ShouldShowUpdatePrompt = !skip && !same && !(serverNumber < clientNumber);
}

void UpdatePrompt::ShowUpdatePromptPopup() {
    auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVUpdatePromptPopup>(false);
    // Without a window queue (between scenes) nothing opened: the prompt stays
    // due, so the popup queue shows it later.
    if (!popup) return;
    popup->Setup(storeUrl, force);
    ShouldShowUpdatePrompt = false;
}

void UpdatePrompt::DebugResetPlayerStatsVersion() {
    if (::Player* player = App::Player()) StoreHash(*player, DeviceIdPlugin::GetClientVersion());
}

void UpdatePrompt::ResetStatics() {
    configuration.reset();
    ShouldShowUpdatePrompt = false;
    versionCode.clear();
    storeUrl.clear();
    force = false;
}
