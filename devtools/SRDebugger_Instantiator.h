#pragma once
// Sets up the debug panel once per run, on test devices only; elsewhere it
// removes its own object.
#include "engine/object/Component.h"

class SRDebugger_Instantiator : public engine::Behaviour {
public:
    static inline bool hasInited = false;
    static void ResetStatics() { hasInited = false; }

protected:
    void Start() override;
};
