#pragma once
// The coin variant of the particle payout: the theme's particle coin view and coin emitter.
#include "ui/currency/CurrencyCollectAnimationInstantiator.h"

class CoinCurrencyCollectAnimationInstantiator : public CurrencyCollectAnimationInstantiator {
public:
    engine::GameObject* GetPrefabFromTheme() override;
    engine::GameObject* GetParticleSystemPrefabFromTheme() override;
    bool ShouldCreate() override { return true; }
    void OverrideStatViewPostion(engine::RectTransform& rect) override;
};
