/*
 * Answers the base payout's questions for gems: artwork comes from the theme handler, while
 * permission and position come from the current title's behaviour. The handler is asked for on
 * each call, and without one both prefab getters return null.
 */
#include "store/currency/GemsCollectAnimationInstantiator.h"

#include "framework/behaviour/MetaGameBehavior.h"
#include "ui/currency/CurrencyStatViewInstantiator.h"
#include "ui/themes/ThemesHandler.h"

engine::GameObject* GemsCollectAnimationInstantiator::GetPrefabFromTheme() {
    ThemesHandler* themes = CurrencyStatViewInstantiator::Themes();
    if (!themes) return nullptr;
    // The anchored prefab goes with the newer layout, so the flag selects the matching view.
    return useNewAnchorsAndStatViews ? themes->GemCurrencyStatViewPrefab_anchored()
                                     : themes->GemCurrencyStatViewPrefab();
}

engine::GameObject* GemsCollectAnimationInstantiator::GetParticleSystemPrefabFromTheme() {
    ThemesHandler* themes = CurrencyStatViewInstantiator::Themes();
    return themes ? themes->GemCurrencyParticleSystem() : nullptr;
}

bool GemsCollectAnimationInstantiator::ShouldCreate() { return MetaGameBehavior::Current().GemsUnlocked(); }

void GemsCollectAnimationInstantiator::OverrideStatViewPostion(engine::RectTransform& rect) {
    MetaGameBehavior::Current().SetToGemsStatViewPos(rect);
}
