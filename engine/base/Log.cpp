/*
 * Sends each log line to stderr and to the registered sinks, and offers LogCapture, a sink that
 * stores lines for later queries. The level methods all go through Log::Write, which works on one
 * shared LogState behind a mutex. LogCapture keeps its entries in a separate heap state with its
 * own mutex, because sinks run on the writing thread after the log's lock is released.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// Ids count up from 1 and are not reused. The map is ordered by id, so sinks run in the order they
// were added.
struct LogState {
    std::mutex mutex;
    bool echo = true;
    int nextId = 1;
    std::map<int, Log::Sink> sinks;
};

// Built on first use, so logging also works from the initialisers of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
        case LogLevel::Exception: return "Exception";
    }
    return "?";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Exception(std::string_view message) { Write(LogLevel::Exception, message); }

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    LogEntry entry{level, std::string(message)};
    // The sinks are copied under the lock and called after it is released. A sink may therefore
    // log, add or remove sinks itself; under the lock that would deadlock, since std::mutex is not
    // recursive.
    std::vector<Sink> sinks;
    bool echo;
    {
        std::lock_guard lock(s.mutex);
        echo = s.echo;
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    // Prints the entry's own string, because a string_view need not end in a null character.
    if (echo) std::fprintf(stderr, "[%s] %s\n", ToString(level), entry.message.c_str());
    for (auto& sink : sinks) sink(entry);
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

// The returned id is the only handle for RemoveSink.
int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

// An id that is not registered is ignored.
void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture() : state_(new State) {
    // The sink captures the state pointer, not the capture object.
    sinkId_ = Log::AddSink([st = state_](const LogEntry& e) {
        std::lock_guard lock(st->mutex);
        st->entries.push_back(e);
    });
}

LogCapture::~LogCapture() {
    // The sink is unregistered before the state it writes to is deleted.
    Log::RemoveSink(sinkId_);
    delete state_;
}

// Returns a copy, so the caller can walk it while other threads go on logging.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(state_->mutex);
    return state_->entries;
}

// Case-sensitive substring search; an empty fragment matches as soon as there is one entry.
bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(state_->mutex);
    for (auto& e : state_->entries)
        if (e.message.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(state_->mutex);
    for (auto& e : state_->entries)
        if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(state_->mutex);
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (auto& e : state_->entries) n += e.level == level;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->entries.clear();
}

}  // namespace engine
