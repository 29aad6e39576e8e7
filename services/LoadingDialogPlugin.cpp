/*
 * Asks the platform to remove its loading view; without one, nothing happens.
 */
#include "services/LoadingDialogPlugin.h"

#include "platform/Platform.h"
#include "platform/system/DeviceServices.h"

void LoadingDialogPlugin::RemoveView() {
    if (auto* p = platform::Platform::Current())
        if (auto* loading = p->Loading()) loading->RemoveView();
}
