#pragma once
// A bounded text log with timestamps and colour tags for the debug views. It
// stops taking lines after the first error, so the error stays in view.
#include <string>
#include <string_view>

class MXRDebug {
public:
    static constexpr size_t maxLength = 10000;

    // Appends "<time 0000.00>s: <color=<colorHash>><message></color>\n" (engine time in seconds).
    static void Log(std::string_view logMessage, std::string_view colorHash = "#ffffff", bool isError = false);
    static const std::string& GetLogs() { return logs; }
    static void ResetStatics();

    static std::string logs;
    static bool errorOccurred;
};
