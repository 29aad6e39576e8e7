#include "services/InstalledAppsPlugin.h"

#include "platform/Platform.h"

void InstalledAppsPlugin::Init() {
    auto* p = platform::Platform::Current();
    initialized_ = p && p->Apps();
}
