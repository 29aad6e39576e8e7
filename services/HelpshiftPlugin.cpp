#include "services/HelpshiftPlugin.h"

#include "platform/Platform.h"
#include "platform/device/DeviceInfo.h"

bool HelpshiftPlugin::UpdateDeviceToken() {
    auto* p = platform::Platform::Current();
    auto* push = p ? p->Push() : nullptr;
    if (!push || push->RegistrationToken().empty()) return false;
    push->UpdateNotificationToken();
    return true;
}
