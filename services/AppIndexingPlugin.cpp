#include "services/AppIndexingPlugin.h"

#include "platform/Platform.h"
#include "platform/links/InstalledApps.h"

void AppIndexingPlugin::LogStartSession(const std::string& title, const std::string& url,
                                        const std::string& description) {
    AndroidIndexAndLogAction(title, url, description);
}

void AppIndexingPlugin::AndroidIndexAndLogAction(const std::string& title, const std::string& url,
                                                 const std::string& description) {
    if (auto* p = platform::Platform::Current())
        if (auto* indexing = p->Indexing()) indexing->IndexAndLogAction(title, url, description);
}
