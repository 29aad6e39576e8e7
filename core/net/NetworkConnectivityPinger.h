#pragma once
// Checks whether the back-end's probe address answers, keeps the last result
// (Connected) and announces each result with "OnNetworkConnectivityResponse".
// One check runs at a time; its answer goes to OnPingDone, which a caller may
// clear while it waits.
#include <functional>
#include <memory>
#include <string>

#include "core/app/Singletons.h"
#include "engine/net/HttpClient.h"

class NetworkConnectivityPinger : public MonoSingletonSelfGenerating<NetworkConnectivityPinger> {
public:
    static constexpr const char* kResponseMessage = "OnNetworkConnectivityResponse";
    static constexpr const char* kProbePath = "/ping";

    float time_between_pings = 60;
    float time_accum = 60;
    // Seconds a probe may take before it counts as failed.
    float time_out = 10;
    bool alreadyPinging = false;
    std::function<void(bool)> OnPingDone;

    // The last probe's result.
    static bool Connected() { return _LastPingSuccess; }
    static inline bool _LastPingSuccess = false;

    // The probe address; empty means the game's back-end plus kProbePath.
    static void SetProbeUrl(std::string url);
    static std::string ProbeUrl();

    // Starts a probe unless one is running.
    void PingProbe();

    static void ResetStatics();

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Finish(bool success);
    std::unique_ptr<engine::HttpClient> client_;
    engine::RequestHandle pending_;
    int generation_ = 0;
};
