/*
 * Collects error and exception messages from the engine log into one bounded buffer that can be
 * read back as text. RegisterForLogs makes the buffer and adds the sink; the sink filters and
 * appends, and the readers take the same mutex. The buffer's existence doubles as the registered
 * flag: without it the callback drops its message, and the readers return empty text, false or
 * zero.
 */
#include "devtools/panel/EngineLoggerListener.h"

#include "core/app/CompanyDevices.h"
#include "engine/base/Log.h"

std::mutex EngineLoggerListener::_threadLock;
std::unique_ptr<platform::debugconsole::RingBuffer<std::string>> EngineLoggerListener::_allConsoleEntries;
int EngineLoggerListener::sink_ = -1;

void EngineLoggerListener::RegisterForLogs() {
    CompanyDevices* devices = CompanyDevices::Instance();
    if (!devices || !devices->CompanyDevice()) return;
    {
        std::lock_guard<std::mutex> lock(_threadLock);
        // A repeated call ends here, before a second sink could be added.
        if (_allConsoleEntries) return;
        _allConsoleEntries = std::make_unique<platform::debugconsole::RingBuffer<std::string>>(MAX_LOGS);
    }
    // The engine hands over no stack trace.
    sink_ = engine::Log::AddSink([](const engine::LogEntry& e) { EngineLogCallback(e.message, "", e.level); });
}

void EngineLoggerListener::EngineLogCallback(const std::string& condition, const std::string& stackTrace,
                                             engine::LogLevel type) {
    if (type != engine::LogLevel::Error && type != engine::LogLevel::Exception) return;
    std::string entry = condition + "\n" + stackTrace + "\n\n";
    std::lock_guard<std::mutex> lock(_threadLock);
    if (!_allConsoleEntries) return;
    // Compares with the newest entry only: A, A, B, A is kept as A, B, A, so an error repeated
    // every frame takes one slot.
    if (!_allConsoleEntries->IsEmpty() && _allConsoleEntries->Back() == entry) return;
    if (_allConsoleEntries->IsFull()) _allConsoleEntries->PopFront();
    _allConsoleEntries->PushBack(std::move(entry));
}

std::string EngineLoggerListener::ErrorLogText() {
    std::lock_guard<std::mutex> lock(_threadLock);
    std::string text;
    if (!_allConsoleEntries) return text;
    for (const std::string& entry : *_allConsoleEntries) text += entry;
    return text;
}

bool EngineLoggerListener::HasBuffer() {
    std::lock_guard<std::mutex> lock(_threadLock);
    return _allConsoleEntries != nullptr;
}

std::size_t EngineLoggerListener::Count() {
    std::lock_guard<std::mutex> lock(_threadLock);
    return _allConsoleEntries ? _allConsoleEntries->Count() : 0;
}

void EngineLoggerListener::ResetStatics() {
    // Zero is a valid sink id; -1 means none was added.
    if (sink_ >= 0) engine::Log::RemoveSink(sink_);
    sink_ = -1;
    std::lock_guard<std::mutex> lock(_threadLock);
    _allConsoleEntries.reset();
}
