#include "platform/analytics/EventLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace platform {

EventLog::EventLog(std::filesystem::path file, Clock clock) : file_(std::move(file)), clock_(std::move(clock)) {
    seq_ = std::int64_t(ReadAll().size());
}

void EventLog::Append(nlohmann::json record) {
    std::lock_guard lock(mutex_);
    record["seq"] = ++seq_;
    record["time"] = clock_();
    // Event data can carry link and answer texts: bytes that are no UTF-8 are replaced, never thrown on.
    const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    engine::Files::CreateDirectories(file_.parent_path());
    int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::Log::Error("EventLog: cannot open " + file_.string());
        return;
    }
    // One write call per record: with O_APPEND the line lands whole at the end.
    size_t done = 0;
    while (done < line.size()) {
        ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            engine::Log::Error("EventLog: cannot write " + file_.string());
            break;
        }
        done += size_t(n);
    }
    ::close(fd);
}

std::vector<nlohmann::json> EventLog::ReadAll() const {
    std::vector<nlohmann::json> out;
    auto text = engine::Files::ReadText(file_);
    if (!text) return out;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object()) out.push_back(std::move(j));
    }
    return out;
}

}  // namespace platform
