#include "services/HelpshiftPlugin.h"

#include "engine/base/Log.h"
#include "platform/Platform.h"
#include "platform/device/DeviceInfo.h"

bool HelpshiftPlugin::UpdateDeviceToken() {
    auto* p = platform::Platform::Current();
    auto* push = p ? p->Push() : nullptr;
    if (!push || push->RegistrationToken().empty()) return false;
    push->UpdateNotificationToken();
    return true;
}

void HelpshiftPlugin::Init(const std::string&, const std::string& apiKey, const std::string&, const std::string& id,
                           std::function<std::string()> currency) {
    // The keys identify the app to the service; only whether they are set is logged.
    initialized = true;
    appId = id;
    currencyCallback = std::move(currency);
    engine::Log::Info(std::string("HelpshiftPlugin. Started, key ") + (apiKey.empty() ? "missing" : "set"));
}

void HelpshiftPlugin::ShowSupport(const std::string&) {
    ++supportShown;
    engine::Log::Info("HelpshiftPlugin. Showing customer support");
}

void HelpshiftPlugin::ShowFAQs() {
    ++faqsShown;
    engine::Log::Info("HelpshiftPlugin. Showing the FAQ list");
}
