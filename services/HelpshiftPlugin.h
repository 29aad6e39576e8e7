#pragma once
// The bridge to the customer-support SDK; made on first use, and kept across
// scene loads once set up. It registers the player, opens the conversation or
// the FAQ list with the player's tags and metadata, and passes the push token on.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"

namespace platform {
class SupportDesk;
}

class HelpshiftPlugin : public MonoSingletonSelfGenerating<HelpshiftPlugin> {
public:
    using CurrencyDelegate = std::function<std::string()>;
    using Metadata = std::vector<std::pair<std::string, std::string>>;

    // Once: installs the SDK with the app id, the domain and the options, logs
    // the player in and asks for the unread count. The API key is not used.
    void Init(const std::string& gameObject, const std::string& apiKey, const std::string& domain,
              const std::string& appId, CurrencyDelegate currencies);
    // Opens the support conversation; an empty text sends no prefill.
    void ShowSupport(const std::string& prefillText);
    // Opens the list of frequently asked questions.
    void ShowFAQs();
    // Registers the device's push token with the support SDK; true when there was one.
    bool UpdateDeviceToken();

    // "purchaser", "watcher", "zarvo_crashed": each when it holds, in this order.
    static std::vector<std::string> Tags();
    // The player's support facts, in their fixed order.
    Metadata CustomMetadata() const;

    bool initialized = false;
    std::string gameObjectName;
    std::string appId;
    // The install options as they were given.
    std::shared_ptr<engine::Json> configMap;
    CurrencyDelegate currencyCalculator;
    int unreadCount = 0;
    // Calls of ShowSupport and ShowFAQs in this run (also those that open nothing).
    int supportShown = 0;
    int faqsShown = 0;

private:
    static platform::SupportDesk* Sdk();
};
