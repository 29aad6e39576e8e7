#pragma once
// A coin balance view that switches itself off as soon as it is created; the
// screens that carry one show their coins through the stat views instead.
#include "engine/object/Component.h"

class CurrencyBalance : public engine::Behaviour {
protected:
    void Awake() override;
};
