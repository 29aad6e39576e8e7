#pragma once
// The bridge to the customer-support SDK; made on first use.
#include "core/app/Singletons.h"

class HelpshiftPlugin : public MonoSingletonSelfGenerating<HelpshiftPlugin> {
public:
    // Registers the device's push token with the support SDK; true when there was one.
    bool UpdateDeviceToken();
};
