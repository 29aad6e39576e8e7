#pragma once
// The golden-currency variant of the particle payout: the theme's golden view
// and gold emitter, placed where the title keeps its golden view.
#include "ui/currency/CurrencyCollectAnimationInstantiator.h"

class GoldenCurrencyCollectAnimationInstantiator : public CurrencyCollectAnimationInstantiator {
public:
    engine::GameObject* GetPrefabFromTheme() override;
    engine::GameObject* GetParticleSystemPrefabFromTheme() override;
    void OverrideStatViewPostion(engine::RectTransform& rect) override;
};
