#pragma once
// The bridge to the platform's app-indexing service.
#include <string>

class AppIndexingPlugin {
public:
    // Reports the start of play: "Play " and the title's name, the title's
    // https address and its indexing description, from the configuration.
    static void LogStartSession();
    static void IndexAndLogAction(const std::string& name, const std::string& url, const std::string& description);
};
