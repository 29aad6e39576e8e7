/*
 * Supplies the coin view, emitter and screen position that the base class uses to build and run a
 * payout.
 */
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"

#include "framework/behaviour/MetaGameBehavior.h"
#include "ui/currency/CurrencyStatViewInstantiator.h"
#include "ui/themes/ThemesHandler.h"

engine::GameObject* CoinCurrencyCollectAnimationInstantiator::GetPrefabFromTheme() {
    ThemesHandler* themes = CurrencyStatViewInstantiator::Themes();
    if (!themes) return nullptr;
    return useNewAnchorsAndStatViews ? themes->CoinCurrencyStatViewPrefab_anchored()
                                     : themes->CoinCurrencyStatViewPrefab();
}

engine::GameObject* CoinCurrencyCollectAnimationInstantiator::GetParticleSystemPrefabFromTheme() {
    ThemesHandler* themes = CurrencyStatViewInstantiator::Themes();
    // Null is allowed: SetupAnimatedElements then logs an error and makes no emitter, and the
    // payout counts without flying particles.
    return themes ? themes->CoinCurrencyParticleSystem() : nullptr;
}

void CoinCurrencyCollectAnimationInstantiator::OverrideStatViewPostion(engine::RectTransform& rect) {
    MetaGameBehavior::Current().SetToCreditsStatViewPos(rect);
}
