#pragma once
// The subscription state and its offers (the store subsystem completes it).
#include "core/app/Singletons.h"

class SubscriptionHandler : public DefaultHandler<SubscriptionHandler> {};
