/*
 * Reports leave by two paths. Events gather in a vector until the count passes a limit or the
 * caller asks for an immediate send, and then go out as one JSON batch through this component's
 * own requester. Captures pass from an end-of-frame routine into a deque, which a single upload
 * routine empties one form at a time. Both paths need Start to have run, because it stamps the
 * session time put on every event and form, and Start itself needs SetServer first, as it reads
 * the event address.
 */
#include "devtools/qabot/AutopilotRequester.h"

#include <algorithm>
#include <cctype>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/RequestTransport.h"
#include "devtools/qabot/AcceptAllCertificatesSignedWithASpecificKeyPublicKey.h"
#include "devtools/qabot/AutopilotManager.h"
#include "devtools/qabot/AutopilotTools.h"
#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MultipartForm.h"
#include "engine/object/Object.h"
#include "engine/text/Culture.h"

namespace harbrook::Autopilot {

namespace {

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// A capture can end when no manager exists any more, hence the test.
void Resume() {
    if (AutopilotManager* manager = AutopilotManager::Instance()) manager->PauseAutomation(false);
}

}  // namespace

AutopilotRequester::AutopilotRequester() = default;
AutopilotRequester::~AutopilotRequester() = default;

// Trailing slashes go because both paths begin with one. An empty address leaves bare paths, and
// Upload refuses those since they start with neither http scheme.
void AutopilotRequester::SetServer(const std::string& baseUrl) {
    std::string base = baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    eventServerUrl = base + kEventsPath;
    screenshotServerUrl = base + kScreenshotsPath;
}

// Gives an empty string while the configuration is not there, so a report still goes out, with an
// empty "valid" field.
std::string AutopilotRequester::DebugAccessValue() {
    AppConfigs* configs = App::Configuration();
    return configs && configs->appConfig ? configs->appConfig->debugAccessValue : std::string();
}

bool AutopilotRequester::IsLoopbackHost(const std::string& url) {
    const std::string host = Lower(harbrook::net::HostOf(url));
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

std::string AutopilotRequester::StartTimeText() const {
    return startSession.ToString("MM/dd/yyyy HH:mm:ss", engine::Culture::Invariant());
}

void AutopilotRequester::Start() {
    startSession = engine::DateTime::UtcNow();
    events.clear();
    screenshots.clear();
    apiRequester = std::make_unique<harbrook::net::JsonApiRequester>(
        eventServerUrl,
        // A batch may end after this component is gone.
        [self = engine::Ref<AutopilotRequester>(this)] {
            if (self && self->apiRequester) self->apiRequester->Dequeue();
        },
        false, std::nullopt, false);
    // The batches go to the test server, not the game's: no sync-and-resend.
    apiRequester->syncAndRetryWhenRefused = false;
    if (harbrook::net::JsonApiRequester* game = App::ApiRequester()) apiRequester->ShareTransport(game->Transport());
    // Set last: until here SendEvent and AddScreenShoot drop what they get, and the clears above
    // could otherwise discard reports already taken.
    initialize = true;
}

void AutopilotRequester::SendEvent(engine::Json eventData, bool sendImmediately) {
    if (!initialize) return;
    eventData["start_time"] = StartTimeText();
    events.push_back(std::move(eventData));
    // The comparison is strict: with cachedEvents at 10, ten events wait and the eleventh sends
    // all eleven.
    if (sendImmediately || int(events.size()) > cachedEvents) SendEvents();
}

void AutopilotRequester::SendEvents() {
    if (!initialize || !apiRequester || events.empty()) return;
    engine::Json batch = engine::Json::object();
    batch["events"] = engine::Json::array();
    // The events are moved out, so the vector holds only emptied values until the clear below.
    // Nothing here puts a batch back after a failed post.
    for (engine::Json& event : events) batch["events"].push_back(std::move(event));
    batch["valid"] = DebugAccessValue();
    events.clear();
    apiRequester->DoPost("events", batch, nullptr, kTimeoutSeconds);
}

void AutopilotRequester::TakeScreenshot(std::int64_t actionTimestamp, const std::string& uniqueTag,
                                        const std::string& game) {
    if (!initialize) {
        // A caller that paused the bot for the picture would otherwise leave it paused, as no
        // capture will follow to resume it.
        Resume();
        return;
    }
    // Counted before the routine starts, so Busy() already holds during the wait for the frame's
    // end.
    ++capturesPending_;
    StartRoutine(Capture(actionTimestamp, uniqueTag, game));
}

// The strings are taken by value because the routine outlives the call: references would dangle
// after the first wait.
engine::Routine AutopilotRequester::Capture(std::int64_t actionTimestamp, std::string uniqueTag, std::string game) {
    co_await engine::EndOfFrame{};
    std::vector<uint8_t> file = AutopilotTools::TakeScreenshot();
    // No wait lies between this and the queueing below, so the frame loop never sees Busy() turn
    // false while a picture is passing from capture to upload.
    --capturesPending_;
    if (file.empty()) AutopilotTools::LogErrorFormat("No screenshot of {0}: nothing was drawn", actionTimestamp);
    else AddScreenShoot(actionTimestamp, uniqueTag, game, std::move(file));
    // Reached with or without a picture, so a failed capture does not hold the bot up.
    Resume();
}

void AutopilotRequester::AddScreenShoot(std::int64_t actionTimestamp, const std::string& uniqueTag,
                                        const std::string& game, std::vector<uint8_t> file) {
    if (!initialize) return;
    screenshots.push_back({actionTimestamp, uniqueTag, std::move(file), game});
    // One upload routine at a time: a running one finds the new entry when its loop tests the
    // deque again.
    if (!screenshotRunning) StartRoutine(Upload());
}

engine::Routine AutopilotRequester::Upload() {
    AutopilotTools::LogFormat("Sending {0} screenshots", screenshots.size());
    screenshotRunning = true;
    struct Outcome {
        bool done = false;
        engine::HttpResponse response;
    };
    while (!screenshots.empty()) {
        const Screenshot& entry = screenshots.front();
        // A copy, since the log lines after the wait still use it and must not depend on the queue
        // entry.
        const std::string stamp = std::to_string(entry.actionTimestamp);
        // Holds the first reason not to send, or the send's failure. Each later step runs only
        // while it is empty, so a refused entry is logged and dropped without any wait.
        std::string refusal;
        engine::HttpRequest request;
        request.method = engine::HttpMethod::Post;
        request.url = screenshotServerUrl;
        request.timeout = std::chrono::seconds(kTimeoutSeconds);
        if (Lower(screenshotServerUrl).rfind("https://", 0) == 0) {
            AcceptAllCertificatesSignedWithASpecificKeyPublicKey handler;
            request.certificateCheck = [handler](const std::string& der) { return handler.ValidateCertificate(der); };
        } else if (Lower(screenshotServerUrl).rfind("http://", 0) != 0 || !IsLoopbackHost(screenshotServerUrl)) {
            // No screenshot travels in the clear past this machine.
            refusal = "plain http is only for a loopback host";
        }
        harbrook::net::JsonApiRequester* game = App::ApiRequester();
        if (refusal.empty() && !game) refusal = "no HTTP transport";
        // Shared with the reply callback, so a reply that comes after this routine is gone still
        // writes to live memory.
        auto outcome = std::make_shared<Outcome>();
        if (refusal.empty()) {
            engine::MultipartForm form;
            form.AddField("actionTimestamp", stamp);
            form.AddField("startTime", StartTimeText());
            form.AddField("uniqueTag", entry.uniqueTag);
            form.AddField("game", entry.game);
            form.AddField("valid", DebugAccessValue());
            form.AddFile("fileUpload", stamp + ".png", "image/png",
                         std::string_view(reinterpret_cast<const char*>(entry.file.data()), entry.file.size()));
            // The content type carries the boundary that separates the parts of the body, so both
            // must come from the same form.
            request.headers = {{"Content-Type", form.ContentType()}};
            request.body = form.Body();
            // The game's transport: its cookie jar holds the session.
            std::shared_ptr<harbrook::net::RequestTransport> transport = game->Transport();
            transport->client().Send(std::move(request), [outcome](const engine::HttpResponse& r) {
                outcome->response = r;
                // Set after the response is stored, because the wait reads the response as soon as
                // this is true.
                outcome->done = true;
            });
            // A raw pointer: the frame's own copy keeps it alive, and the wait
            // holds nothing that needs destroying.
            const Outcome* pending = outcome.get();
            co_await engine::Until{[pending] { return pending->done; }};
            const engine::HttpResponse& r = outcome->response;
            // Transport errors are tested first, as the status means something only when a reply
            // came.
            if (!r.TransportOk()) refusal = std::string(engine::ToString(r.error)) + ": " + r.errorMessage;
            else if (!r.Succeeded()) refusal = "HTTP " + std::to_string(r.status);
        }
        if (!refusal.empty()) AutopilotTools::LogErrorFormat("Error on uploading screenshot: {0}, error: {1}", stamp, refusal);
        else AutopilotTools::Log("Form upload complete!");
        // Sent or not, it is not tried again.
        if (!screenshots.empty()) screenshots.pop_front();
    }
    // Nothing suspends between the loop's last test and this line, so no entry can slip in unseen
    // by both this routine and AddScreenShoot.
    screenshotRunning = false;
}

}  // namespace harbrook::Autopilot
