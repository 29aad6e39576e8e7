#pragma once
// One JSON record per line, appended to a file in the data folder. This is
// what each analytics stand-in "sends"; tests read it back.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace platform {

class EventLog {
public:
    using Clock = std::function<std::int64_t()>;  // UTC seconds
    EventLog(std::filesystem::path file, Clock clock);

    // Adds "seq" and "time" and appends the record as one line. Safe from any
    // thread: a service may answer on its own thread.
    void Append(nlohmann::json record);
    // Every complete record in the file, oldest first (a torn last line from a
    // crash is skipped).
    std::vector<nlohmann::json> ReadAll() const;
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    Clock clock_;
    std::int64_t seq_ = 0;
    std::mutex mutex_;
};

}  // namespace platform
