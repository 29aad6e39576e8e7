/*
 * Builds a title's configuration by laying its packaged JSON records over default-constructed
 * settings objects. LoadForTitle passes each record through ReadRecord, and a null result leaves
 * that object's defaults alone, so one bad record doesn't stop the others. The theme list is
 * derived afterwards from the game settings, and the process-wide address override goes on last.
 */
#include "core/app/AppConfigs.h"

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

namespace {

std::string& OverrideUrl() {
    static std::string url;
    return url;
}

// The parsed record at `path`, or null (logged) when it is missing or unreadable.
std::optional<engine::Json> ReadRecord(const std::string& path) {
    if (!engine::Resources::Exists(path)) {
        engine::Log::Warning("AppConfigs: no record " + path + ", using defaults");
        return std::nullopt;
    }
    auto text = engine::Resources::LoadText(path);
    if (!text) return std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value instead of throwing, and
    // the next check turns it into null.
    engine::Json json = engine::Json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error("AppConfigs: record " + path + " is not a JSON object, using defaults");
        return std::nullopt;
    }
    return json;
}

}  // namespace

std::shared_ptr<AppConfigs> AppConfigs::LoadForTitle(std::string_view titleName) {
    auto configs = std::make_shared<AppConfigs>();
    const std::string folder = "game/" + std::string(titleName) + "/config/";
    if (auto j = ReadRecord(folder + "ApplicationConfig")) configs->appConfig->Read(*j);
    if (auto j = ReadRecord(folder + "AdjustConfig")) configs->adjustConfig->Read(*j);
    if (auto j = ReadRecord(folder + "GameConfig")) configs->gameConfig->Read(*j);
    if (auto j = ReadRecord(folder + "StoreConfig")) configs->storeConfig->Read(*j);
    if (auto j = ReadRecord(folder + "EconConfig")) configs->econConfig->Read(*j);
    if (auto j = ReadRecord(folder + "DLCConfig")) configs->dlcConfig->Read(*j);
    if (auto j = ReadRecord(folder + "EffectsConfig")) configs->effectsConfig->Read(*j);
    if (auto j = ReadRecord(folder + "SweepstakesConfig")) configs->sweepstakesConfig->Read(*j);
    configs->Themes = std::make_shared<UIThemes>();
    // Runs after GameConfig is read because allowedThemes comes from it; three allowed themes give
    // three entries in the same order.
    for (::Themes type : configs->gameConfig->allowedThemes) {
        auto theme = std::make_shared<UITheme>();
        theme->themeType = type;
        configs->Themes->themes.push_back(std::move(theme));
    }
    // Applied after the records are read, so the packaged address can't replace it; configurations
    // loaded before the override was set keep theirs.
    if (!OverrideUrl().empty()) configs->appConfig->ProductionServerURL = OverrideUrl();
    return configs;
}

void AppConfigs::SetServerUrlOverride(std::string url) { OverrideUrl() = std::move(url); }
const std::string& AppConfigs::ServerUrlOverride() { return OverrideUrl(); }
