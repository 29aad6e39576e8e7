/*
 * Turns engine log lines of level error or exception into JSON reports and posts them to the
 * back-end. OnEnable puts a sink on the log that does no more than queue lines in the inbox;
 * Update drains the queue and hands each line to HandleLog, which skips repeats, adds an entry to
 * the current report and posts the whole report. The answer to a post replaces the report with an
 * empty one through BuildReport. The inbox is the state shared with other threads, so the report
 * and the counters stay outside the lock.
 */
#include "services/ErrorReporter.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <vector>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/KVManagerLoader.h"
#include "core/net/JsonApiRequester.h"
#include "core/persistence/Player.h"
#include "core/util/MXRDebug.h"
#include "engine/base/Log.h"
#include "engine/io/Paths.h"
#include "engine/json/Json.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "platform/Platform.h"
#include "platform/system/DeviceServices.h"
#include "services/DeviceIdPlugin.h"

// Read or change lines only while mutex is held. OnEnable creates the inbox once and a later
// enable uses it again, so lines queued but not yet drained survive a disable.
struct ErrorReporter::Inbox {
    struct Line {
        std::string message;
        std::string stack;
    };
    std::mutex mutex;
    std::vector<Line> lines;
};

namespace {

// Without a line break, find gives npos and substr returns the whole text.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string SceneName() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->name() : std::string();
}

}  // namespace

void ErrorReporter::Register() {
    engine::TypeRegistry::Register<ErrorReporter>("ErrorReporter");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) { root.AddComponent<ErrorReporter>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}

void ErrorReporter::BuildReport() {
    engine::Json report{{"errorLog", engine::Json::array()},
                        {"deviceId", DeviceIdPlugin::GetDeviceId()},
                        {"clientVersion", DeviceIdPlugin::GetClientVersion()},
                        {"macAddress", DeviceIdPlugin::GetMacAddress()},
                        {"platform", "android"},
                        {"version", "free"}};
    const std::string language = MetaGameBehavior::Current().GetCurrentLanguage();
    if (!language.empty()) report["language"] = language;
    errorJsonObject = std::make_shared<engine::Json>(std::move(report));
    NamePlayer();
}

// The player's id, once the back-end gave one; before that the report names
// no player, as a device without a session may send it.
void ErrorReporter::NamePlayer() {
    // The order of the tests matters: the player is read only after it is known to be there. An id
    // made of blanks counts as no id.
    const bool known = App::created && App::player && App::player->id.find_first_not_of(' ') != std::string::npos;
    if (known)
        (*errorJsonObject)["user_id"] = App::player->id;
    else
        errorJsonObject->erase("user_id");
}

void ErrorReporter::OnEnable() {
    if (!inbox_) inbox_ = std::make_shared<Inbox>();
    // The sink may run on any thread, also after this object is gone: it
    // touches only the shared inbox.
    sinkId_ = engine::Log::AddSink([inbox = inbox_](const engine::LogEntry& entry) {
        // Other levels leave before the lock is taken, so ordinary log lines do not wait for a
        // drain.
        if (entry.level != engine::LogLevel::Error && entry.level != engine::LogLevel::Exception) return;
        std::lock_guard lock(inbox->mutex);
        // The engine keeps no stack traces.
        inbox->lines.push_back({entry.message, std::string()});
    });
    sceneLoadedAt_ = engine::Time::timeAsDouble();
    engine::Ref<ErrorReporter> self(this);
    sceneToken_ = engine::SceneManager::sceneLoaded().Add([self](engine::Scene&, engine::LoadSceneMode) {
        if (self) self->sceneLoadedAt_ = engine::Time::timeAsDouble();
    });
    BuildReport();
    currentError = 0;
}

// An id of 0 stands for not registered, so a second call removes nothing. timesSent is left as it
// is: enabling again gives no new allowance of posts.
void ErrorReporter::OnDisable() {
    if (sinkId_) engine::Log::RemoveSink(sinkId_);
    sinkId_ = 0;
    if (sceneToken_) engine::SceneManager::sceneLoaded().Remove(sceneToken_);
    sceneToken_ = 0;
}

void ErrorReporter::OnApplicationPause(bool) { hasResumed = 1; }

// currentFrame runs from 0 to 201 and wraps. With mock errors on and no report in between,
// MockFault runs at 0 and at 180, so the gaps are 180 and 22 frames in turn.
void ErrorReporter::Update() {
    Drain();
    if (++currentFrame > 201) currentFrame = 0;
    if (enableMockErrors && currentFrame % 180 == 0) MockFault();
}

void ErrorReporter::Drain() {
    std::vector<Inbox::Line> lines;
    {
        // The swap empties the inbox in one short step. HandleLog then runs without the lock, so
        // an error logged during the handling can be queued for a later Update.
        std::lock_guard lock(inbox_->mutex);
        lines.swap(inbox_->lines);
    }
    for (const auto& line : lines) {
        if (!enabled()) return;
        HandleLog(line.message, line.stack);
    }
}

// Substring tests are needed because HandleLog stores the message behind prefixes. Message and
// first stack line must both be found in the same entry.
bool ErrorReporter::SeenInReport(const std::string& message, const std::string& stack) const {
    if (!errorJsonObject) return false;
    const std::string first = FirstLine(stack);
    for (const engine::Json& entry : (*errorJsonObject)["errorLog"]) {
        const std::string exception = entry.value("exception", std::string());
        const std::string entryStack = entry.value("stack", std::string());
        if (exception.find(message) != std::string::npos && entryStack.find(first) != std::string::npos) return true;
    }
    return false;
}

void ErrorReporter::HandleLog(const std::string& message, const std::string& stack) {
    if (!errorJsonObject) BuildReport();
    // Repeats leave before timesSent is touched, so they use up no post. The test sees the current
    // report alone: once an answer has emptied it, the same error counts as new.
    if (SeenInReport(message, stack)) return;
    if (timesSent >= maxSent) return;
    if (++currentError > totalMaximumErrors) {
        SetEnabled(false);
        return;
    }
    CompanyDevices* devices = CompanyDevices::Instance();
    const bool testDevice = devices && devices->CompanyDevice();
    if (testDevice)
        if (platform::Platform* p = platform::Platform::Current())
            if (platform::Vibrator* motor = p->Vibration()) motor->Vibrate();
    engine::PlayerPrefs::SetInt(kCrashedPref, 1);

    // Version 3.2 and message Boom give "3.2_[Engine 1.1]Boom", and "[DEV]3.2_[Engine 1.1]Boom" on
    // a test device.
    std::string exception = DeviceIdPlugin::GetClientVersion() + "_[Engine 1.1]" + message;
    if (testDevice) exception = "[DEV]" + exception;
    // Measured when the line is handled, not when it was logged. A scene loaded at 12.5 and a line
    // handled at 20.0 give "7.500000".
    const double sinceLoad = engine::Time::timeAsDouble() - sceneLoadedAt_;
    (*errorJsonObject)["errorLog"].push_back(engine::Json{{"exception", exception},
                                                          {"stack", stack},
                                                          {"scene", SceneName()},
                                                          {"game_state", ""},
                                                          {"time", std::to_string(sinceLoad)},
                                                          {"resumed", hasResumed ? "1" : "0"}});
    // The player may have become known after the report was built, so the id is set again just
    // before the post.
    NamePlayer();
    if (harbrook::net::JsonApiRequester* requester = App::ApiRequester()) {
        engine::Ref<ErrorReporter> self(this);
        requester->DoPost(kRoute, *errorJsonObject, [self](const std::string&, const std::shared_ptr<engine::Json>&) {
            // Whatever the answer says, the next errors start a new report.
            if (self) self->BuildReport();
        });
    }
    ++timesSent;
    currentError = 0;
    currentFrame = 0;
    MXRDebug::Log(exception, "#FF0000");
}

// The faults go through the engine log and not straight to HandleLog, so they exercise the sink,
// the inbox and Drain as well. The info line tests that the sink filters by level.
void ErrorReporter::MockFault() {
    switch (engine::Random::Shared().Range(0, 4)) {
        case 0:
            // Stands for reading a member of an object that is not there.
            engine::Log::Exception("NullReferenceException: Object reference not set to an instance of an object");
            break;
        case 1: engine::Log::Info("ErrorReporter: a test line that is no error"); break;
        case 2: {
            std::map<std::string, int> table{{"key", 1}};
            if (!table.emplace("key", 2).second)
                engine::Log::Exception("ArgumentException: An item with the same key has already been added. Key: key");
            break;
        }
        default: {
            const std::filesystem::path file = engine::Paths::DataFolder() / "blahblah.txt";
            std::ifstream in(file);
            if (!in) engine::Log::Exception("FileNotFoundException: Could not find file \"" + file.string() + "\"");
            break;
        }
    }
}
