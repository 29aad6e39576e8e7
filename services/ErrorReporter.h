#pragma once
// Sends the engine's error and exception lines to the back-end, a few per run.
// The log may be written on any thread: lines are queued under a lock and
// handled in Update on the main thread. One lives for the run (a manager
// template of the scene loader).
#include <memory>
#include <string>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"

class ErrorReporter : public MonoSingleton<ErrorReporter> {
public:
    static constexpr const char* kTemplatePath = "Managers/ErrorReporter";
    static constexpr const char* kCrashedPref = "zarvo_crashed";
    static constexpr const char* kRoute = "/api/errors";

    int totalMaximumErrors = 7;
    bool enableMockErrors = false;
    int maxSent = 5;

    // The report being collected: {"errorLog": [...], "deviceId", ...}.
    std::shared_ptr<engine::Json> errorJsonObject;
    int currentError = 0;
    int currentFrame = 0;
    int timesSent = 0;
    int hasResumed = 0;

    // A fresh report with the device's facts and an empty error list.
    void BuildReport();
    // One log line of the kinds error or exception (main thread).
    void HandleLog(const std::string& message, const std::string& stack);

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    struct Inbox;
    void Drain();
    void NamePlayer();
    void MockFault();
    bool SeenInReport(const std::string& message, const std::string& stack) const;

    std::shared_ptr<Inbox> inbox_;
    int sinkId_ = 0;
    int sceneToken_ = 0;
    double sceneLoadedAt_ = 0;
};
