#pragma once
// Per-player feature settings from "/api/settings/<player id>": fetched at
// start, on every resume and, at most once a minute, on a tick every 900
// frames. Each feature's object goes to the one callback the feature
// registered. On test devices the player's experiment assignments are fetched
// too, and a debug text gathers what came back.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "core/net/FeatureSettingsIds.h"
#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"

class SettingsHandlerDebugger;

class SettingsHandler : public DefaultHandler<SettingsHandler> {
public:
    // The feature's object, or null when its value is not a map.
    using FeatureCallback = std::function<void(const engine::Json* feature)>;

    static constexpr const char* kReadyMessage = "OnSettingsHandlerReady";
    static constexpr const char* kSettingsPath = "/api/settings/";
    static constexpr const char* kExperimentsPath = "/api/hacks/experiments/";
    static constexpr int kFramesBetweenTicks = 900;
    static constexpr int kTimeoutSeconds = 15;
    // The handler's template in the managers list.
    static constexpr const char* kTemplatePath = "Managers/SettingsHandler";

    SettingsHandler();
    ~SettingsHandler() override;

    void AwakeLogic() override;
    void Initialize();

    void SubscribeFeature(FeatureSettingsIds id, FeatureCallback callback);
    // Rate-limited: at most one request a minute, only for a player the server named.
    void UpdateFromServer();
    void MakeAPICall();
    void ForceUpdate() { MakeAPICall(); }
    void DoDebugCall();
    void OnServerUpdate(const std::string& url, const std::shared_ptr<engine::Json>& answer);
    const std::string& GetDebugInfo() const { return debugText; }
    // "?d=" and the build's debug access value; empty when the build has none.
    static std::string DebugSuffix();

    engine::DateTime LastUpdate;
    std::map<FeatureSettingsIds, FeatureCallback> featureCallbacks;
    bool initialized = false;
    std::shared_ptr<engine::Json> cachedResponse;
    engine::Ref<SettingsHandlerDebugger> visualDebugger;
    std::string debugMessage;
    std::string experimentsMessage;
    std::string settingsParsed;
    std::string settingsUnparsed;
    std::string debugText;

    static std::shared_ptr<engine::Json> ExperimentsDebugInfo;
    static std::shared_ptr<engine::Json> experimentsActive;

    static void Register();
    static void ResetStatics();

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnExperiments(const std::shared_ptr<engine::Json>& answer);
    void RebuildDebugText();
    void PostReady();
};
