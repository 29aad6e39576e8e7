#include "core/net/NetworkConnectivityPinger.h"

#include <chrono>
#include <utility>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/NotificationCenter.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"

namespace {
std::string& ProbeUrlSetting() {
    static std::string url;
    return url;
}
}  // namespace

bool NetworkConnectivityPinger::DeviceClock() {
    engine::Engine* e = engine::Engine::TryInstance();
    return e && e->clock().IsRealTime();
}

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

void NetworkConnectivityPinger::Register() {
    ResetStatics();
    engine::TypeRegistry::Register<NetworkConnectivityPinger>("NetworkConnectivityPinger");
    engine::Templates::Register(kTemplatePath,
                                [](engine::GameObject& root) { root.AddComponent<NetworkConnectivityPinger>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}

void NetworkConnectivityPinger::Update() {
    time_accum += engine::Time::deltaTime();
    if (time_accum >= time_between_pings) PingProbe();
}

void NetworkConnectivityPinger::PingProbe() {
    time_accum = 0;
    if (alreadyPinging) return;
    Drop();
    alreadyPinging = true;
    routine = StartRoutine(Probe(++generation_));
    // An inactive pinger cannot probe; it tries again when asked next.
    if (!routine) alreadyPinging = false;
}

engine::Routine NetworkConnectivityPinger::Probe(int generation) {
    answered_ = false;
    answerOk_ = false;
    if (!client_) client_ = std::make_unique<engine::HttpClient>();
    engine::HttpRequest request;
    request.url = ProbeUrl();
    // The same limit in real time: under the simulated clock it is the only
    // one (see below); on the device it backs up the game-time limit.
    request.timeout = std::chrono::milliseconds(static_cast<long long>(kProbeTimeout * 1000));
    engine::Ref<NetworkConnectivityPinger> self(this);
    pending_ = client_->Send(std::move(request), [self, generation](const engine::HttpResponse& response) {
        if (!self || self->generation_ != generation) return;
        self->answered_ = true;
        self->answerOk_ = response.TransportOk() && response.errorMessage.empty() && response.status > 0 &&
                          response.status < 400;
    });
    // Under the simulated clock game time runs far ahead of the time the
    // exchange really takes, so a game-time limit would count a slow answer on
    // a busy machine as no answer; there the transport's real-time limit ends
    // a probe that hangs.
    gameTimeLimit_ = DeviceClock();
    deadline_ = engine::Time::realtimeSinceStartupAsDouble() + kProbeTimeout;
    // The predicate captures only the pointer: GCC 12 destroys the awaited
    // temporary twice, harmless only while its functor needs no heap.
    co_await engine::Until{[this] {
        return answered_ ||
               (gameTimeLimit_ && engine::Time::realtimeSinceStartupAsDouble() >= deadline_ - engine::Time::kEpsilon);
    }};
    if (!answered_) {
        pending_.Abort();
        engine::Log::Warning("NetworkConnectivityPinger: the probe timed out");
    } else if (answerOk_) {
        engine::Log::Info("NetworkConnectivityPinger: probe answered");
    }
    routine = {};
    Finish(answered_ && answerOk_);
}

void NetworkConnectivityPinger::Finish(bool success) {
    _LastPingSuccess = success;
    pending_ = {};
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->PostNotification(this, kResponseMessage);
    // A copy: the callback may clear or replace itself.
    if (std::function<void(bool)> done = OnPingDone) done(success);
    alreadyPinging = false;
}

// Stops the running probe; its late answer is ignored.
void NetworkConnectivityPinger::Drop() {
    ++generation_;
    if (routine) StopRoutine(routine);
    routine = {};
    pending_.Abort();
    pending_ = {};
    alreadyPinging = false;
}

void NetworkConnectivityPinger::OnApplicationPause(bool paused) {
    if (paused)
        Drop();
    else
        PingProbe();
}

void NetworkConnectivityPinger::OnDisable() {
    // A hidden pinger drops its probe; the next request starts afresh.
    Drop();
}

void NetworkConnectivityPinger::OnDestroy() {
    Drop();
    client_.reset();
}
