/*
 * Builds the start-of-play report from the configuration and hands it to the platform's indexing
 * service, dropping it quietly when either is absent.
 */
#include "services/AppIndexingPlugin.h"

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "platform/Platform.h"
#include "platform/links/InstalledApps.h"

void AppIndexingPlugin::LogStartSession() {
    AppConfigs* configs = App::Configuration();
    if (!configs) return;
    const ApplicationConfig& app = *configs->appConfig;
    // The address is the deep-link scheme, a dot and the domain name, so the scheme acts as a
    // subdomain.
    IndexAndLogAction("Play " + app.gameName, "https://" + app.deeplinkScheme + "." + app.domainName,
                      configs->gameConfig->appIndexDescription);
}

void AppIndexingPlugin::IndexAndLogAction(const std::string& name, const std::string& url,
                                          const std::string& description) {
    if (auto* p = platform::Platform::Current())
        if (auto* indexing = p->Indexing()) indexing->IndexAndLogAction(name, url, description);
}
