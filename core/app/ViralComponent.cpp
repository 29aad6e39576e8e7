/*
 * Starts the installed-apps plugin and logs one app-indexing session per component; the
 * initialized flag turns repeated calls of initializeOnMainThread into no-ops.
 */
#include "core/app/ViralComponent.h"

#include "services/AppIndexingPlugin.h"
#include "services/InstalledAppsPlugin.h"

ViralComponent::ViralComponent(std::string gameName, std::string objectName)
    : AppComponent(std::move(gameName), std::move(objectName)) {
    componentName = "ViralComponent";
}

void ViralComponent::initializeOnMainThread() {
    if (initialized) return;
    harbrook::plugins::InstalledAppsPlugin::Init();
    AppIndexingPlugin::LogStartSession();
    initialized = true;
}
