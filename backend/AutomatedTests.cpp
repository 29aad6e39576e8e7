/*
 * Validates incoming reports, writes them to three SQLite tables and reads them back as JSON. Both
 * Add methods ask service_ for the tester first and reach the database only with input that has
 * passed their checks. The database work of each reply-making method runs in a lambda handed to
 * Stored, which turns a DatabaseError into a 500 reply, and under mutex_, because the methods
 * share the one connection db_. A batch and its events are joined by the batch's row id.
 */
#include "backend/AutomatedTests.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/crypto/Digest.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// PngSize compares these eight bytes with the start of an upload; the explicit length states how
// many count instead of relying on a terminator.
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Invalid UTF-8 is replaced while dumping. Form fields are stored as received, so a strict dump in
// Screenshots could throw a JSON exception, which Stored does not catch.
Reply Ok(const Json& body) { return Reply{200, body.dump(-1, ' ', false, Json::error_handler_t::replace)}; }

// Runs f and passes its reply through. The database's message goes to the log under the label
// what, while the client gets only a general text. Other exception types pass through, so the
// lambdas must not rely on this for anything but DatabaseError.
template <class F>
Reply Stored(const char* what, F&& f) {
    try {
        return f();
    } catch (const DatabaseError& e) {
        engine::Log::Error(std::string("backend: automated tests: ") + what + ": " + e.what());
        return ErrorReply(500, "storage failure");
    }
}

// True when the entire text is one signed 64-bit decimal number: "-5" passes, while "", "+5",
// "12a" and a value too large for 64 bits do not. AddScreenshot relies on this so that its later
// std::stoll cannot throw.
bool WholeNumber(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && at == end;
}

// Reads four bytes, highest first; the caller must make sure that at + 3 is within b. Going
// through uint8_t keeps bytes of 0x80 and above from being sign-extended into the higher bits. The
// bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
std::uint32_t BigEndian(std::string_view b, size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

}  // namespace

// The tables are created only if absent, so a restart keeps earlier records. AUTOINCREMENT never
// hands out an id again, even after a clear, which lets the readers use ORDER BY id as arrival
// order.
AutomatedTests::AutomatedTests(Service& service) : service_(service), db_(service.DbPath()) {
    db_.Exec(
        "CREATE TABLE IF NOT EXISTS automated_test_batches ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL, valid TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS automated_test_events ("
        " batch INTEGER NOT NULL, idx INTEGER NOT NULL, event TEXT NOT NULL, PRIMARY KEY (batch, idx));"
        "CREATE TABLE IF NOT EXISTS automated_test_screenshots ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL, action_timestamp INTEGER NOT NULL,"
        " start_time TEXT NOT NULL, unique_tag TEXT NOT NULL, game TEXT NOT NULL, valid TEXT NOT NULL,"
        " file_name TEXT NOT NULL, content_type TEXT NOT NULL, size INTEGER NOT NULL, sha256 TEXT NOT NULL,"
        " width INTEGER NOT NULL, height INTEGER NOT NULL, bytes BLOB NOT NULL);");
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> AutomatedTests::PngSize(std::string_view bytes) {
    // Signature, then the first chunk: length 13, type "IHDR", width, height.
    if (bytes.size() < 24 || bytes.substr(0, 8) != kPngSignature || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    // Width sits at bytes 16 to 19 and height at 20 to 23, which is why the check above asks for
    // at least 24 bytes.
    return std::make_pair(BigEndian(bytes, 16), BigEndian(bytes, 20));
}

// Checks run from the session to the batch's shape to event ownership, and a single failure
// refuses the whole batch. TesterPlayer fills denied when it returns no player, and that reply is
// passed on unchanged.
Reply AutomatedTests::AddEvents(std::string_view session, std::string_view body) {
    Reply denied;
    const std::optional<std::string> player = service_.TesterPlayer(session, denied);
    if (!player) return denied;
    // With exceptions switched off, malformed JSON comes back as a discarded value, which the next
    // line answers with 400.
    Json request = Json::parse(body, nullptr, false);
    if (request.is_discarded() || !request.is_object()) return ErrorReply(400, "the body must be a JSON object");
    auto valid = request.find("valid");
    if (valid == request.end() || !valid->is_string()) return ErrorReply(400, "\"valid\" must be a text");
    auto events = request.find("events");
    if (events == request.end() || !events->is_array() || events->empty() || events->size() > kMaxEvents)
        return ErrorReply(400, "\"events\" must hold 1 to " + std::to_string(kMaxEvents) + " events");
    // Every event's shape is checked before any owner is compared. A batch with a foreign player
    // in its first event and a missing name in its third therefore gets 400, not 403.
    for (const Json& event : *events) {
        if (!event.is_object()) return ErrorReply(400, "every event must be an object");
        auto name = event.find("event_name");
        auto owner = event.find("player_id");
        if (name == event.end() || !name->is_string() || owner == event.end() || !owner->is_string())
            return ErrorReply(400, "every event needs a text \"event_name\" and \"player_id\"");
    }
    // The loop above has proved that player_id exists and is text; operator[] on a const object
    // requires the key to be present.
    for (const Json& event : *events)
        if (event["player_id"].get_ref<const std::string&>() != *player)
            return ErrorReply(403, "an event names another player");
    return Stored("events", [&] {
        // The lock is taken before the transaction and released after it. Another thread using db_
        // in between could start a second BEGIN on the same connection or change the id that
        // LastInsertId reports.
        std::lock_guard hold(mutex_);
        Transaction tx(db_);
        db_.Prepare("INSERT INTO automated_test_batches (player_id, valid) VALUES (?, ?)")
            .Bind(1, *player)
            .Bind(2, valid->get_ref<const std::string&>())
            .Run();
        // Must be read before the event inserts, since each of those sets a new last row id.
        const std::int64_t batch = db_.LastInsertId();
        std::int64_t index = 0;
        for (const Json& event : *events) {
            db_.Prepare("INSERT INTO automated_test_events (batch, idx, event) VALUES (?, ?, ?)")
                .Bind(1, batch)
                .Bind(2, index++)
                .Bind(3, event.dump(-1, ' ', false, Json::error_handler_t::replace))
                .Run();
        }
        // An exception before this point destroys tx uncommitted, which rolls back the batch row
        // along with the events already inserted.
        tx.Commit();
        return Ok(Json{{"success", true}, {"stored", events->size()}});
    });
}

// Checks run from cheap to costly: presence of the fields, the number, the declared type, the size
// and then the picture's header. The type must match exactly, so "image/png" with parameters after
// it is refused.
Reply AutomatedTests::AddScreenshot(std::string_view session, const ScreenshotForm& form) {
    Reply denied;
    const std::optional<std::string> player = service_.TesterPlayer(session, denied);
    if (!player) return denied;
    // After this loop the at() calls further down cannot throw. Only presence is tested, so an
    // empty text is accepted for the fields other than actionTimestamp.
    for (const char* name : {"actionTimestamp", "startTime", "uniqueTag", "game", "valid"})
        if (!form.fields.count(name)) return ErrorReply(400, std::string("the form needs the field \"") + name + "\"");
    const std::string& timestamp = form.fields.at("actionTimestamp");
    if (!WholeNumber(timestamp)) return ErrorReply(400, "\"actionTimestamp\" must be a whole number");
    if (!form.hasFile) return ErrorReply(400, "the form needs the file part \"fileUpload\"");
    if (form.contentType != "image/png") return ErrorReply(400, "\"fileUpload\" must be image/png");
    if (form.bytes.size() > kMaxScreenshotBytes) return ErrorReply(413, "the screenshot is larger than 8 MiB");
    const auto size = PngSize(form.bytes);
    if (!size) return ErrorReply(400, "\"fileUpload\" is not a PNG picture");
    // One INSERT is atomic by itself, so no Transaction is needed here. The size, hash and
    // dimensions are stored beside the bytes so that Screenshots can list them without loading the
    // picture.
    return Stored("screenshot", [&] {
        std::lock_guard hold(mutex_);
        db_.Prepare(
               "INSERT INTO automated_test_screenshots (player_id, action_timestamp, start_time, unique_tag, game,"
               " valid, file_name, content_type, size, sha256, width, height, bytes)"
               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .Bind(1, *player)
            .Bind(2, std::stoll(timestamp))
            .Bind(3, form.fields.at("startTime"))
            .Bind(4, form.fields.at("uniqueTag"))
            .Bind(5, form.fields.at("game"))
            .Bind(6, form.fields.at("valid"))
            .Bind(7, form.fileName)
            .Bind(8, form.contentType)
            .Bind(9, std::int64_t(form.bytes.size()))
            .Bind(10, engine::Digest::Sha256Hex(form.bytes))
            .Bind(11, std::int64_t(size->first))
            .Bind(12, std::int64_t(size->second))
            .BindBlob(13, form.bytes)
            .Run();
        return Ok(Json{{"success", true}});
    });
}

// Runs one query for the batches and, for each of them, a second for its events in idx order. Each
// event was stored as JSON text and is parsed again so that it appears as an object rather than a
// quoted string.
Reply AutomatedTests::Events() {
    return Stored("read events", [&] {
        std::lock_guard hold(mutex_);
        Json batches = Json::array();
        Statement b = db_.Prepare("SELECT id, player_id, valid FROM automated_test_batches ORDER BY id");
        while (b.Step()) {
            Json events = Json::array();
            Statement e = db_.Prepare("SELECT event FROM automated_test_events WHERE batch = ? ORDER BY idx");
            e.Bind(1, b.Int(0));
            while (e.Step()) events.push_back(Json::parse(e.Text(0), nullptr, false));
            batches.push_back(
                Json{{"batch", b.Int(0)}, {"player_id", b.Text(1)}, {"valid", b.Text(2)}, {"events", std::move(events)}});
        }
        return Ok(Json{{"success", true}, {"batches", std::move(batches)}});
    });
}

// The picture bytes are left out of the query, so the reply stays small however large the
// screenshots are. The numbers given to Text and Int are positions in the SELECT list, starting at
// 0, and must be changed together with it.
Reply AutomatedTests::Screenshots() {
    return Stored("read screenshots", [&] {
        std::lock_guard hold(mutex_);
        Json list = Json::array();
        Statement s = db_.Prepare(
            "SELECT player_id, action_timestamp, start_time, unique_tag, game, valid, file_name, content_type, size,"
            " sha256, width, height FROM automated_test_screenshots ORDER BY id");
        while (s.Step())
            list.push_back(Json{{"player_id", s.Text(0)},  {"actionTimestamp", s.Int(1)}, {"startTime", s.Text(2)},
                                {"uniqueTag", s.Text(3)},  {"game", s.Text(4)},            {"valid", s.Text(5)},
                                {"file_name", s.Text(6)},  {"content_type", s.Text(7)},    {"size", s.Int(8)},
                                {"sha256", s.Text(9)},     {"width", s.Int(10)},           {"height", s.Int(11)}});
        return Ok(Json{{"success", true}, {"screenshots", std::move(list)}});
    });
}

Reply AutomatedTests::ClearEvents() {
    return Stored("clear events", [&] {
        std::lock_guard hold(mutex_);
        // Events go first: if the second statement fails, what remains are batches with no events,
        // not events without a batch.
        db_.Exec("DELETE FROM automated_test_events; DELETE FROM automated_test_batches;");
        return Ok(Json{{"success", true}});
    });
}

Reply AutomatedTests::ClearScreenshots() {
    return Stored("clear screenshots", [&] {
        std::lock_guard hold(mutex_);
        db_.Exec("DELETE FROM automated_test_screenshots;");
        return Ok(Json{{"success", true}});
    });
}

}  // namespace backend
