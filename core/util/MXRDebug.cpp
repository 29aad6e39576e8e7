/*
 * Collects coloured, timestamped lines in one static string until an error is logged. The error's
 * own line is still added, because the flag is tested before it is set; ResetStatics lets lines in
 * again.
 */
#include "core/util/MXRDebug.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"

std::string MXRDebug::logs;
bool MXRDebug::errorOccurred = false;

void MXRDebug::Log(std::string_view logMessage, std::string_view colorHash, bool isError) {
    if (errorOccurred) return;
    if (isError) errorOccurred = true;
    // Lines logged before an engine exists get time 0.
    const double seconds = engine::Engine::TryInstance() ? engine::Time::timeAsDouble() : 0.0;
    logs += engine::Format(engine::Culture::Invariant(), "{0:0000.00}s: <color={1}>{2}</color>\n", seconds, colorHash,
                           logMessage);
    if (logs.size() > maxLength) logs.erase(0, logs.size() - maxLength);
}

void MXRDebug::ResetStatics() {
    logs.clear();
    errorOccurred = false;
}
