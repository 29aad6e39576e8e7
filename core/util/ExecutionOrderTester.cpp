/*
 * Writes a step's line when both doLog and its flag are on, adding the name only while the
 * component is alive.
 */
#include "core/util/ExecutionOrderTester.h"

#include <string>

#include "engine/base/Log.h"

void ExecutionOrderTester::Write(bool stepFlag, std::string_view step) const {
    if (!doLog || !stepFlag) return;
    std::string line = "[ExecutionOrderTester] - ";
    line += step;
    if (alive()) line += ": " + name();
    if (useErrors)
        engine::Log::Error(line);
    else
        engine::Log::Warning(line);
}
