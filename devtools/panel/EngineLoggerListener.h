#pragma once
// Keeps the latest errors and exceptions logged anywhere (any thread), for
// testers to copy or share from the debug panel. Test devices only: elsewhere
// no buffer exists and the log text is empty.
#include <memory>
#include <mutex>
#include <string>

#include "platform/debugconsole/RingBuffer.h"

namespace engine {
enum class LogLevel;
}

class EngineLoggerListener {
public:
    static constexpr std::size_t MAX_LOGS = 1000;

    // Once the first scene has loaded.
    static void RegisterForLogs();
    // The sink: errors and exceptions are stored with an empty stack trace.
    static void EngineLogCallback(const std::string& condition, const std::string& stackTrace, engine::LogLevel type);
    // Every entry, oldest first.
    static std::string ErrorLogText();
    static bool HasBuffer();
    static std::size_t Count();
    static void ResetStatics();

private:
    static std::mutex _threadLock;
    static std::unique_ptr<platform::debugconsole::RingBuffer<std::string>> _allConsoleEntries;
    static int sink_;
};
