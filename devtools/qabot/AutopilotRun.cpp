/*
 * Puts a bot run together on one game object and quits the game after it. Start checks the device,
 * finds or creates the manager, adds the scene hooks, error feed, tracker and requester where they
 * are missing, and schedules the repeated step once these are in place. The launcher polls every
 * frame: it waits for the lobby, calls Start once, then watches for the manager to be stopped or
 * gone. Logged errors cross from other threads through a locked queue that the frame loop empties.
 */
#include "devtools/qabot/AutopilotRun.h"

#include <deque>
#include <memory>
#include <mutex>

#include "core/app/CompanyDevices.h"
#include "core/app/SceneDictator.h"
#include "devtools/qabot/AutopilotGameplay.h"
#include "devtools/qabot/AcceptAllCertificatesSignedWithASpecificKeyPublicKey.h"
#include "devtools/qabot/AutopilotManager.h"
#include "devtools/qabot/AutopilotRequester.h"
#include "devtools/qabot/AutopilotTools.h"
#include "devtools/qabot/AutopilotTracker.h"
#include "core/app/App.h"
#include "core/app/TrackerManager.h"
#include "core/net/JsonApiRequester.h"
#include "services/DeviceIdPlugin.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"

namespace harbrook::Autopilot {

namespace {

// Engine errors for the bot. The log sink may run on any thread, so lines are
// queued there and handed to the manager in the frame loop.
class AutopilotErrorFeed : public engine::Behaviour {
public:
    // The sink and the component share ownership, so a log call still under way while the
    // component is destroyed writes to a live queue.
    struct Queue {
        std::mutex lock;
        std::deque<engine::LogEntry> lines;
    };

    void Listen() {
        // A second run on the same object calls this again; a second sink would report each error
        // twice.
        if (sinkId_) return;
        std::shared_ptr<Queue> queue = queue_;
        sinkId_ = engine::Log::AddSink([queue](const engine::LogEntry& entry) {
            if (entry.level != engine::LogLevel::Error && entry.level != engine::LogLevel::Exception) return;
            // Without this a logged upload failure would itself be passed to TrackError as a new
            // engine error.
            if (entry.message.rfind("[AUTOPILOT]", 0) == 0) return;  // the bot's own lines
            std::lock_guard<std::mutex> hold(queue->lock);
            queue->lines.push_back(entry);
        });
    }

protected:
    void Update() override {
        std::deque<engine::LogEntry> lines;
        {
            std::lock_guard<std::mutex> hold(queue_->lock);
            // Swapping keeps the lock short and, above all, releases it before TrackError runs: an
            // error logged from there enters the sink on this same thread and would deadlock on
            // the mutex.
            lines.swap(queue_->lines);
        }
        AutopilotManager* manager = GetComponent<AutopilotManager>();
        for (const engine::LogEntry& entry : lines) {
            if (!manager) break;
            engine::Json error = engine::Json::object();
            error["message"] = entry.message;
            error["level"] = engine::ToString(entry.level);
            manager->TrackError(error);
        }
    }
    void OnDestroy() override {
        if (sinkId_) engine::Log::RemoveSink(sinkId_);
        sinkId_ = 0;
    }

private:
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
    int sinkId_ = 0;
};

}  // namespace

AutopilotManager* AutopilotRun::Start(const AutopilotOptions& options) {
    CompanyDevices* devices = CompanyDevices::Instance();
    if (!devices || !devices->CompanyDevice()) {
        AutopilotTools::Log("not a test device");
        return nullptr;
    }
    AutopilotManager* manager = AutopilotManager::Instance();
    // The options of a call made during a run have no effect, since it returns before they are
    // read. A stopped manager goes on below and is used again.
    if (manager && manager->pilotInvoke && !manager->stopped) return manager;  // running
    if (!manager) {
        engine::GameObject* go = engine::GameObject::Create("AutopilotManager");
        manager = &go->AddComponent<AutopilotManager>();
    }
    manager->stopped = false;
    AutopilotGameplay* rules = manager->GetAutopilotGameplay();
    // Only an unset option takes the default of 130; an explicit 0 stays 0.
    rules->LevelsToTest = options.levelsToTest.value_or(manager->defaultLevels);

    SceneDictator* dictator = SceneDictator::Instance();
    // The token doubles as a flag, so a restarted manager is not subscribed twice. The callbacks
    // hold a Ref and do nothing once the manager is destroyed.
    if (dictator && !manager->sceneLoadedToken) {
        engine::Ref<AutopilotManager> self(manager);
        manager->sceneLoadedToken = dictator->OnSceneLoaded.Add([self](SceneType type) {
            if (self) self->OnSceneChange(type);
        });
        manager->sceneUnloadedToken = dictator->OnSceneUnloaded.Add([self](SceneType type) {
            if (self) self->OnSceneUnloaded(type);
        });
    }
    // A run started in a scene has seen no load event for it.
    if (dictator) rules->OnSceneLoaded(dictator->GetActiveSceneType());

    for (const std::string& name : options.ignore) manager->AddIgnore(name);

    manager->gameObject().GetOrAddComponent<AutopilotErrorFeed>().Listen();

    // The reports: a tracker that takes every event, and the requester, which
    // stamps the session when it starts.
    if (!options.pin.empty()) AcceptAllCertificatesSignedWithASpecificKeyPublicKey::PUB_KEY = options.pin;
    if (!manager->tracker) {
        manager->tracker = std::make_unique<AutopilotTracker>();
        manager->tracker->identify(DeviceIdPlugin::GetDeviceId());
        // The tracker manager gets a raw pointer while the bot's manager keeps ownership, so the
        // tracker must be taken out there before it is freed.
        TrackerManager::Instance()->addTracker(manager->tracker.get());
    }
    // A requester left from an earlier run keeps the address it was first given.
    if (!manager->requester) {
        AutopilotRequester& requester = manager->gameObject().AddComponent<AutopilotRequester>();
        // Has to come before the component's own Start, which builds the JSON requester from this
        // address.
        requester.SetServer(options.server.empty() ? GameServerOrigin() : options.server);
        manager->requester = &requester;
    }

    // Without a stamp the first step would find a minute gone since forever.
    manager->PauseAutomation(false);
    manager->pilotInvoke = manager->InvokeRepeating([manager] { manager->ExecutePilot(); }, kFirstStepDelay,
                                                    AutopilotManager::REPEAT_ACTION_RATE);
    engine::Time::SetTimeScale(options.timeScale);
    return manager;
}

std::string AutopilotRun::GameServerOrigin() {
    harbrook::net::JsonApiRequester* game = App::ApiRequester();
    if (!game) return {};
    const std::string& url = game->ServerURL;
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const size_t path = url.find_first_of("/?#", scheme + 3);
    return path == std::string::npos ? url : url.substr(0, path);
}

AutopilotLauncher& AutopilotLauncher::Create(const AutopilotOptions& options) {
    engine::GameObject* go = engine::GameObject::Create("AutopilotLauncher");
    // The launcher has to outlive scene changes, to see the lobby load and later the bot stop.
    engine::DontDestroyOnLoad(go);
    auto& launcher = go->AddComponent<AutopilotLauncher>();
    launcher.options = options;
    return launcher;
}

void AutopilotLauncher::Update() {
    if (!started_) {
        if (SceneDictator::lastOverlayedScene != SceneType::Lobby) return;
        // Set before the attempt, so there is only one. A refused device removes the launcher and
        // leaves the game running.
        started_ = true;
        running_ = AutopilotRun::Start(options);
        if (!running_) engine::Destroy(&gameObject());
        return;
    }
    // A destroyed manager counts as stopped; with no requester left to wait for, the quit follows
    // at once.
    if (!running_ || running_->stopped) {
        // The stop's screenshot goes out first, for at most a few seconds.
        const double now = engine::Time::realtimeSinceStartupAsDouble();
        // Stamped on the first frame that sees the stop. Seen at 100 s with an upload still busy,
        // the quit comes when the upload ends or at 110 s. Real time keeps the run's time scale
        // out of this limit.
        if (stoppedAt_ < 0) stoppedAt_ = now;
        AutopilotRequester* requester = running_ ? running_->requester : nullptr;
        if (requester && requester->Busy() && now - stoppedAt_ < AutopilotRun::kQuitWaitSeconds) return;
        engine::Application::Quit();
        engine::Destroy(&gameObject());
    }
}

}  // namespace harbrook::Autopilot
