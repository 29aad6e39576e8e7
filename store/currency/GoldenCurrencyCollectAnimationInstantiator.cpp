/*
 * Answers the base payout's questions for the golden currency. Both prefabs come from the theme
 * handler, fetched anew on each call, and are null when there is none; the position is left to the
 * current title's behaviour.
 */
#include "store/currency/GoldenCurrencyCollectAnimationInstantiator.h"

#include "framework/behaviour/MetaGameBehavior.h"
#include "ui/currency/CurrencyStatViewInstantiator.h"
#include "ui/themes/ThemesHandler.h"

engine::GameObject* GoldenCurrencyCollectAnimationInstantiator::GetPrefabFromTheme() {
    ThemesHandler* themes = CurrencyStatViewInstantiator::Themes();
    if (!themes) return nullptr;
    // The flag must match the layout in use, since it chooses between the anchored and the older
    // view.
    return useNewAnchorsAndStatViews ? themes->GoldenCurrencyStatViewPrefab_anchored()
                                     : themes->GoldenCurrencyStatViewPrefab();
}

engine::GameObject* GoldenCurrencyCollectAnimationInstantiator::GetParticleSystemPrefabFromTheme() {
    ThemesHandler* themes = CurrencyStatViewInstantiator::Themes();
    return themes ? themes->GoldCurrencyParticleSystem() : nullptr;
}

void GoldenCurrencyCollectAnimationInstantiator::OverrideStatViewPostion(engine::RectTransform& rect) {
    MetaGameBehavior::Current().SetToGoldenStatViewPos(rect);
}
