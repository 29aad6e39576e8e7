/*
 * Picks the theme's stat view template for a currency and places the view through the current
 * title. GetPrefabFromTheme feeds the instantiator's own currency and layout flag to the static
 * TemplateFor, which other callers can use with a handler of their own.
 */
#include "ui/currency/CurrencyStatViewInstantiator.h"

#include "framework/behaviour/MetaGameBehavior.h"
#include "ui/themes/ThemesHandler.h"

ThemesHandler* CurrencyStatViewInstantiator::Themes() { return ThemesHandler::Instance(); }

engine::GameObject* CurrencyStatViewInstantiator::TemplateFor(ThemesHandler& themes, CurrencyType type,
                                                              bool newLayout) {
    switch (type) {
        case CurrencyType::coins:
            return newLayout ? themes.CoinCurrencyStatViewPrefab_anchored() : themes.CoinCurrencyStatViewPrefab();
        case CurrencyType::gems:
            return newLayout ? themes.GemCurrencyStatViewPrefab_anchored() : themes.GemCurrencyStatViewPrefab();
        case CurrencyType::golden:
            return newLayout ? themes.GoldenCurrencyStatViewPrefab_anchored()
                             : themes.GoldenCurrencyStatViewPrefab();
        // Extra lives have one template, so newLayout makes no difference here.
        case CurrencyType::extraLives: return themes.ExtraLifeViewPrefab();
        case CurrencyType::streak:
        case CurrencyType::spins: return nullptr;
    }
    // Reached just for a value outside the enum, since each enumerator returns above.
    return nullptr;
}

engine::GameObject* CurrencyStatViewInstantiator::GetPrefabFromTheme() {
    ThemesHandler* themes = Themes();
    // Without a theme handler the result is null, the same as for a currency that has no template,
    // so callers must accept null.
    return themes ? TemplateFor(*themes, currencyType, useNewAnchorsAndStatViews) : nullptr;
}

void CurrencyStatViewInstantiator::OverrideStatViewPostion(engine::RectTransform& rect) {
    MetaGameBehavior& title = MetaGameBehavior::Current();
    switch (currencyType) {
        case CurrencyType::coins: title.SetToCreditsStatViewPos(rect); break;
        case CurrencyType::gems: title.SetToGemsStatViewPos(rect); break;
        // Golden and streak share one position in the title.
        case CurrencyType::golden:
        case CurrencyType::streak: title.SetToGoldenStatViewPos(rect); break;
        case CurrencyType::spins: title.SetToSpinsStatViewPos(rect); break;
        case CurrencyType::extraLives: title.SetToExtraLifeStatViewPos(rect); break;
    }
}
