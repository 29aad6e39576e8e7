#pragma once
// The ads manager; made on first use (the ads subsystem completes it).
#include "core/app/Singletons.h"

class AdsManager : public MonoSingletonSelfGenerating<AdsManager> {};
