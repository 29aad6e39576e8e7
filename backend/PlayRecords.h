#pragma once
// The two record sinks of the game's statistics services: the level-generation
// service (one play record per PUT) and the request-logging service (batches
// of request records). Records are kept in memory, in arrival order, for test
// control to read; they belong to devices, not players, so no session applies.
#include <deque>
#include <mutex>
#include <string_view>

#include <nlohmann/json.hpp>

#include "backend/Service.h"

namespace backend {

class PlayRecords {
public:
    // PUT /levelgen/: {"version": int, "game": text, "type": text, "event_data": object, ...}.
    Reply AddLevelRecord(std::string_view body);
    // POST /reqlog/: {"game": text, "events": [at most 5 request records]}.
    Reply AddRequestLog(std::string_view body);

    // {"success": true, "records": [...]} / {"success": true, "batches": [...]}
    Reply LevelRecords() const;
    Reply RequestLogs() const;
    void ClearLevelRecords();
    void ClearRequestLogs();

    static constexpr size_t kEventsPerBatch = 5;
    // The oldest go first beyond this many.
    static constexpr size_t kKept = 1000;

private:
    mutable std::mutex mutex_;
    std::deque<nlohmann::ordered_json> levelRecords_;
    std::deque<nlohmann::ordered_json> requestLogs_;
};

}  // namespace backend
