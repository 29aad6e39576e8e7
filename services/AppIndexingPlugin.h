#pragma once
// The bridge to the platform's app-indexing service.
#include <string>

class AppIndexingPlugin {
public:
    // Reports the start of a session: title, address and description.
    static void LogStartSession(const std::string& title, const std::string& url, const std::string& description);
    static void AndroidIndexAndLogAction(const std::string& title, const std::string& url,
                                         const std::string& description);
};
