#pragma once
// The gem variant of the particle payout: the theme's gem view and gem emitter.
#include "ui/currency/CurrencyCollectAnimationInstantiator.h"

class GemsCollectAnimationInstantiator : public CurrencyCollectAnimationInstantiator {
public:
    engine::GameObject* GetPrefabFromTheme() override;
    engine::GameObject* GetParticleSystemPrefabFromTheme() override;
    void OverrideStatViewPostion(engine::RectTransform& rect) override;
    // Only once the title has unlocked gems.
    bool ShouldCreate() override;
};
