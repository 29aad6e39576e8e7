#pragma once
// Checks once a minute whether the back-end's probe address answers, keeps the
// last result (Connected) and announces each result with
// "OnNetworkConnectivityResponse". One check runs at a time; its answer goes to
// OnPingDone, which a caller may clear while it waits. One of the managers the
// first scene's loader makes, so it lives for the whole run.
#include <functional>
#include <memory>
#include <string>

#include "core/app/Singletons.h"
#include "engine/net/HttpClient.h"
#include "engine/routine/Routine.h"

class NetworkConnectivityPinger : public MonoSingletonSelfGenerating<NetworkConnectivityPinger> {
public:
    static constexpr const char* kResponseMessage = "OnNetworkConnectivityResponse";
    static constexpr const char* kProbePath = "/ping";
    static constexpr const char* kTemplatePath = "Managers/NetworkConnectivityPinger";
    // Seconds a probe may take before it counts as failed: game time on the
    // device; real time (the transport's limit) under the simulated clock.
    static constexpr double kProbeTimeout = 10;

    float time_between_pings = 60;
    // Seconds since the last probe started; starting at the interval makes the
    // first frame probe.
    float time_accum = 60;
    // Kept for the debug pages; the probe's limit is kProbeTimeout.
    float time_out = 10;
    bool alreadyPinging = false;
    std::function<void(bool)> OnPingDone;

    // The last probe's result.
    static bool Connected() { return _LastPingSuccess; }
    static inline bool _LastPingSuccess = false;

    // The probe address; empty means the game's back-end plus kProbePath.
    static void SetProbeUrl(std::string url);
    static std::string ProbeUrl();

    // Starts a probe unless one is running; always restarts the interval.
    void PingProbe();

    static void ResetStatics();
    static void Register();

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Frame time follows the device's own clock.
    static bool DeviceClock();
    engine::Routine Probe(int generation);
    void Drop();
    void Finish(bool success);

    std::unique_ptr<engine::HttpClient> client_;
    engine::RequestHandle pending_;
    engine::RoutineHandle routine;
    int generation_ = 0;
    // The running probe's limit: whether game time counts, and when it ends.
    bool gameTimeLimit_ = false;
    double deadline_ = 0;
    bool answered_ = false;
    bool answerOk_ = false;
};
