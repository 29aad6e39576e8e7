/*
 * Checks the JSON bodies of the two record sinks and appends the accepted ones to two bounded
 * lists, newest last. Both Add methods parse and check before taking the lock, then store the
 * parsed value whole, so fields that no check names are kept too. Reading, adding and clearing
 * share one mutex, which guards both lists.
 */
#include "backend/PlayRecords.h"

#include <string>

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// The pointer leads into `object`, so it is good only until that object is changed, moved or
// destroyed. Null means the key is absent; a key holding JSON null still gives a pointer.
const Json* Field(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool IsText(const Json& object, const char* key) {
    const Json* v = Field(object, key);
    return v && v->is_string();
}

// The test is on the JSON type: 3 passes, while 3.0, "3" and true do not.
bool IsWhole(const Json& object, const char* key) {
    const Json* v = Field(object, key);
    return v && v->is_number_integer();
}

// The reason a request record is refused; empty when it is well formed.
std::string RequestRecordError(const Json& record) {
    if (!record.is_object()) return "each event must be an object";
    for (const char* key : {"method", "url", "params", "device_id"})
        if (!IsText(record, key)) return std::string("event \"") + key + "\" must be text";
    for (const char* key : {"duration_ms", "response_code"})
        if (!IsWhole(record, key)) return std::string("event \"") + key + "\" must be an integer";
    const Json* success = Field(record, "success");
    if (!success || !success->is_boolean()) return "event \"success\" must be true or false";
    return {};
}

void Keep(std::deque<Json>& list, Json value) {
    // Items arrive one at a time, so equality is enough to hold the cap: at 1000 the oldest goes,
    // and the push makes 1000 again.
    if (list.size() == PlayRecords::kKept) list.pop_front();
    list.push_back(std::move(value));
}

Reply Listed(const char* name, const std::deque<Json>& list) {
    // Starting from an empty array makes an empty list answer [] instead of leaving the key out.
    Json out{{"success", true}, {name, Json::array()}};
    for (const Json& item : list) out[name].push_back(item);
    // The default handler throws on text that is not valid UTF-8; this one writes U+FFFD in its
    // place.
    return Reply{200, out.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

const Reply kOk{200, R"({"success":true})"};

}  // namespace

Reply PlayRecords::AddLevelRecord(std::string_view body) {
    Json record = Json::parse(body, nullptr, false);
    if (record.is_discarded()) return ErrorReply(400, "malformed JSON body");
    if (!record.is_object()) return ErrorReply(400, "the record must be an object");
    if (!IsWhole(record, "version")) return ErrorReply(400, "\"version\" must be an integer");
    if (!IsText(record, "game")) return ErrorReply(400, "\"game\" must be text");
    if (!IsText(record, "type")) return ErrorReply(400, "\"type\" must be text");
    const Json* data = Field(record, "event_data");
    if (!data || !data->is_object()) return ErrorReply(400, "\"event_data\" must be an object");
    std::lock_guard lock(mutex_);
    // `data` points into `record`, so it must not be used after this move.
    Keep(levelRecords_, std::move(record));
    return kOk;
}

Reply PlayRecords::AddRequestLog(std::string_view body) {
    Json batch = Json::parse(body, nullptr, false);
    if (batch.is_discarded()) return ErrorReply(400, "malformed JSON body");
    if (!batch.is_object()) return ErrorReply(400, "the batch must be an object");
    if (!IsText(batch, "game")) return ErrorReply(400, "\"game\" must be text");
    const Json* events = Field(batch, "events");
    if (!events || !events->is_array()) return ErrorReply(400, "\"events\" must be a list");
    if (events->size() > kEventsPerBatch) return ErrorReply(400, "at most 5 events per batch");
    // The first bad record refuses the whole batch, since storing waits until the loop is done. An
    // empty list passes.
    for (const Json& record : *events)
        if (std::string error = RequestRecordError(record); !error.empty()) return ErrorReply(400, error);
    std::lock_guard lock(mutex_);
    Keep(requestLogs_, std::move(batch));
    return kOk;
}

Reply PlayRecords::LevelRecords() const {
    // The lock covers the serialising too, because Listed reads the deque by reference.
    std::lock_guard lock(mutex_);
    return Listed("records", levelRecords_);
}

Reply PlayRecords::RequestLogs() const {
    std::lock_guard lock(mutex_);
    return Listed("batches", requestLogs_);
}

void PlayRecords::ClearLevelRecords() {
    std::lock_guard lock(mutex_);
    levelRecords_.clear();
}

void PlayRecords::ClearRequestLogs() {
    std::lock_guard lock(mutex_);
    requestLogs_.clear();
}

}  // namespace backend
