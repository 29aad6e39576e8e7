#include "services/SharePlugin.h"

#include "platform/Platform.h"
#include "platform/system/DeviceServices.h"

namespace harbrook::plugins {

bool SharePlugin::OpenURL(const std::string& url) {
    auto* p = platform::Platform::Current();
    auto* browser = p ? p->Browser() : nullptr;
    return browser && browser->OpenUrl(url);
}

}  // namespace harbrook::plugins
