#include "core/net/NetworkConnectivityPinger.h"

#include <chrono>
#include <utility>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/NotificationCenter.h"
#include "engine/base/Log.h"

namespace {
std::string& ProbeUrlSetting() {
    static std::string url;
    return url;
}
}  // namespace

void NetworkConnectivityPinger::SetProbeUrl(std::string url) { ProbeUrlSetting() = std::move(url); }

std::string NetworkConnectivityPinger::ProbeUrl() {
    if (!ProbeUrlSetting().empty()) return ProbeUrlSetting();
    std::string base = AppConfigs::ServerUrlOverride();
    if (base.empty() && App::config && App::config->appConfig) base = App::config->appConfig->GetServerURL();
    if (base.empty()) base = "http://127.0.0.1:8080";
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + kProbePath;
}

void NetworkConnectivityPinger::ResetStatics() {
    _LastPingSuccess = false;
    ProbeUrlSetting().clear();
}

void NetworkConnectivityPinger::PingProbe() {
    time_accum = 0;
    if (alreadyPinging) return;
    alreadyPinging = true;
    pending_.Abort();
    if (!client_) client_ = std::make_unique<engine::HttpClient>();
    engine::HttpRequest request;
    request.url = ProbeUrl();
    request.timeout = std::chrono::milliseconds(static_cast<long long>(time_out * 1000));
    const int generation = ++generation_;
    engine::Ref<NetworkConnectivityPinger> self(this);
    pending_ = client_->Send(std::move(request), [self, generation](const engine::HttpResponse& response) {
        if (!self || self->generation_ != generation) return;
        const bool ok = response.TransportOk() && response.errorMessage.empty() && response.status > 0 &&
                        response.status < 400;
        if (ok) engine::Log::Info("NetworkConnectivityPinger: probe answered");
        self->Finish(ok);
    });
}

void NetworkConnectivityPinger::Finish(bool success) {
    _LastPingSuccess = success;
    pending_ = {};
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->PostNotification(this, kResponseMessage);
    // A copy: the callback may clear or replace itself.
    if (std::function<void(bool)> done = OnPingDone) done(success);
    alreadyPinging = false;
}

void NetworkConnectivityPinger::OnDisable() {
    // A paused or hidden pinger drops its probe; the next request starts afresh.
    ++generation_;
    pending_.Abort();
    pending_ = {};
    alreadyPinging = false;
}

void NetworkConnectivityPinger::OnDestroy() {
    ++generation_;
    client_.reset();
}
