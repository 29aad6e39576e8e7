#include "core/app/ViralComponent.h"

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "services/AppIndexingPlugin.h"
#include "services/InstalledAppsPlugin.h"

ViralComponent::ViralComponent(std::string gameName, std::string objectName)
    : AppComponent(std::move(gameName), std::move(objectName)) {
    componentName = "ViralComponent";
}

void ViralComponent::initializeOnMainThread() {
    if (initialized) return;
    InstalledAppsPlugin::Init();
    AppConfigs* configs = App::Configuration();
    if (configs) {
        const ApplicationConfig& app = *configs->appConfig;
        AppIndexingPlugin::LogStartSession("Play " + gameName, "https://" + app.deeplinkScheme + "." + app.domainName,
                                           configs->gameConfig->appIndexDescription);
    }
    initialized = true;
}
