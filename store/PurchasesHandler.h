#pragma once
// Processes completed purchases and grants them (the store subsystem completes it).
#include "core/app/Singletons.h"

class PurchasesHandler : public DefaultHandler<PurchasesHandler> {};
