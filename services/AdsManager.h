#pragma once
// The ads manager; made on first use (the ads subsystem completes it).
#include "core/app/Singletons.h"
#include "engine/text/DateTime.h"

class AdsManager : public MonoSingletonSelfGenerating<AdsManager> {
public:
    // End of the rewarded-video cooldown; the earliest date while none ran.
    static engine::DateTime AdsCooldownEnd() { return adsCooldownEnd; }
    static inline engine::DateTime adsCooldownEnd{};
};
