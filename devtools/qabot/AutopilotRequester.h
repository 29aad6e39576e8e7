#pragma once
// The QA bot's reporter to the test-automation server: it queues tracked
// events and posts them in batches, and captures screenshots and uploads them
// one after the other. Both share the transport (HTTP client and cookie jar)
// of the game's JSON requester, so they carry the game's session.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/text/DateTime.h"

namespace harbrook::net {
class JsonApiRequester;
}

namespace harbrook::Autopilot {

class AutopilotRequester : public engine::Behaviour {
public:
    static constexpr const char* kEventsPath = "/api/automated_tests/";
    static constexpr const char* kScreenshotsPath = "/api/automated_tests/screenshots";
    static constexpr int kTimeoutSeconds = 20;

    struct Screenshot {
        std::int64_t actionTimestamp = 0;
        std::string uniqueTag;
        std::vector<uint8_t> file;
        std::string game;
    };

    std::string eventServerUrl;
    std::string screenshotServerUrl;
    int cachedEvents = 10;
    std::unique_ptr<harbrook::net::JsonApiRequester> apiRequester;
    std::vector<engine::Json> events;
    std::deque<Screenshot> screenshots;
    bool screenshotRunning = false;
    engine::DateTime startSession = engine::DateTime::MinValue;
    bool initialize = false;

    AutopilotRequester();
    ~AutopilotRequester() override;

    // The test server's base address ("http://127.0.0.1:8080"), before start.
    void SetServer(const std::string& baseUrl);

    void SendEvent(engine::Json eventData, bool sendImmediately);
    void SendEvents();
    // After start: captures the screen at the end of the frame, queues it and
    // resumes the bot; before start it only resumes the bot.
    void TakeScreenshot(std::int64_t actionTimestamp, const std::string& uniqueTag, const std::string& game);
    void AddScreenShoot(std::int64_t actionTimestamp, const std::string& uniqueTag, const std::string& game,
                        std::vector<uint8_t> file);

    // A capture waits for its frame's end, or an upload is queued or running.
    bool Busy() const { return Capturing() || screenshotRunning || !screenshots.empty(); }
    // A capture waits for the end of its frame.
    bool Capturing() const { return capturesPending_ > 0; }

    // `startSession` as the server reads it: invariant "MM/dd/yyyy HH:mm:ss", UTC.
    std::string StartTimeText() const;
    // The build's debug access value, sent as "valid".
    static std::string DebugAccessValue();
    // Plain http is for a loopback host only (the local stand-in).
    static bool IsLoopbackHost(const std::string& url);

protected:
    void Start() override;

private:
    engine::Routine Capture(std::int64_t actionTimestamp, std::string uniqueTag, std::string game);
    engine::Routine Upload();
    int capturesPending_ = 0;
};

}  // namespace harbrook::Autopilot
