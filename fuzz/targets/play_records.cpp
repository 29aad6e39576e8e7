// The back-end's statistics sinks: the first byte picks the sink, the rest is
// the body. Every answer is a JSON object, 200 or 400, and the lists stay
// readable whatever was refused or kept.
#include <string>

#include <nlohmann/json.hpp>

#include "backend/PlayRecords.h"
#include "fuzz/support/FuzzInput.h"

namespace {

int CheckReply(const backend::Reply& reply) {
    const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
    if (!answer.is_object()) __builtin_trap();
    if (reply.status != 200 && reply.status != 400) __builtin_trap();
    return reply.status;
}

size_t Listed(const backend::Reply& reply, const char* key) {
    const auto answer = nlohmann::ordered_json::parse(reply.body, nullptr, false);
    if (!answer.is_object() || !answer.contains(key) || !answer[key].is_array()) __builtin_trap();
    return answer[key].size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::Quiet();
    if (size == 0) return 0;
    const std::string body(hbfuzz::Text(data + 1, size - 1));
    backend::PlayRecords records;
    if (data[0] % 2 == 0) {
        const bool kept = CheckReply(records.AddLevelRecord(body)) == 200;
        if (Listed(records.LevelRecords(), "records") != (kept ? 1u : 0u)) __builtin_trap();
    } else {
        const bool kept = CheckReply(records.AddRequestLog(body)) == 200;
        const auto batches = nlohmann::ordered_json::parse(records.RequestLogs().body, nullptr, false);
        if (Listed(records.RequestLogs(), "batches") != (kept ? 1u : 0u)) __builtin_trap();
        if (kept && batches["batches"][0]["events"].size() > backend::PlayRecords::kEventsPerBatch) __builtin_trap();
    }
    return 0;
}
