#pragma once
// The bridge to the customer-support SDK; made on first use.
#include <functional>
#include <string>

#include "core/app/Singletons.h"

class HelpshiftPlugin : public MonoSingletonSelfGenerating<HelpshiftPlugin> {
public:
    // Registers the device's push token with the support SDK; true when there was one.
    bool UpdateDeviceToken();

    // Starts the support service; the currency source is asked when a
    // conversation opens.
    void Init(const std::string& objectName, const std::string& apiKey, const std::string& domainName,
              const std::string& appId, std::function<std::string()> currencyCallback);
    // Opens the customer-support screen.
    void ShowSupport(const std::string& text);
    // Opens the list of frequently asked questions, with the player's metadata and tags.
    void ShowFAQs();

    bool initialized = false;
    std::string appId;
    std::function<std::string()> currencyCallback;
    // Support screens opened in this run.
    int supportShown = 0;
    // FAQ lists opened in this run.
    int faqsShown = 0;
};
