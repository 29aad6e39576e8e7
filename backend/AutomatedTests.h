#pragma once
// The test-automation server's records: the QA bot's event batches and its
// screenshots, kept in SQLite in arrival order. Only a tester's session may
// report (401 without a live session, 403 for a player not marked a tester);
// "valid" travels with every report but is no credential.
//
// POST /api/automated_tests/events       {"events": [1 to 200 objects], "valid": text}
//   each event with text "event_name" and "player_id", the session's player.
// POST /api/automated_tests/screenshots  multipart form: "actionTimestamp" (a
//   whole number), "startTime", "uniqueTag", "game", "valid" and the file part
//   "fileUpload" (image/png, PNG bytes, at most 8 MiB).
// Test control reads both lists and clears them.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "backend/Database.h"
#include "backend/Service.h"

namespace backend {

class AutomatedTests {
public:
    static constexpr const char* kEventsPath = "/api/automated_tests/events";
    static constexpr const char* kScreenshotsPath = "/api/automated_tests/screenshots";
    static constexpr size_t kMaxEvents = 200;
    static constexpr size_t kMaxScreenshotBytes = size_t(8) << 20;
    // Room for the form's other fields and boundaries around the picture.
    static constexpr size_t kMaxScreenshotForm = kMaxScreenshotBytes + (64 << 10);

    // A screenshot form as received: its text fields and its one file part.
    struct ScreenshotForm {
        std::map<std::string, std::string> fields;
        bool hasFile = false;
        std::string fileName;
        std::string contentType;
        std::string bytes;
    };

    // Its own connection to the service's database file.
    explicit AutomatedTests(Service& service);

    Reply AddEvents(std::string_view session, std::string_view body);
    Reply AddScreenshot(std::string_view session, const ScreenshotForm& form);

    // {"success": true, "batches": [{"batch", "player_id", "valid", "events": [...]}, ...]}
    Reply Events();
    // {"success": true, "screenshots": [{"player_id", "actionTimestamp", "startTime",
    //  "uniqueTag", "game", "valid", "file_name", "content_type", "size", "sha256",
    //  "width", "height"}, ...]}
    Reply Screenshots();
    Reply ClearEvents();
    Reply ClearScreenshots();

    // The width and height of a PNG picture from its header; none when the
    // bytes do not start with the signature and a header chunk.
    static std::optional<std::pair<std::uint32_t, std::uint32_t>> PngSize(std::string_view bytes);

private:
    Service& service_;
    std::mutex mutex_;
    Database db_;
};

}  // namespace backend
