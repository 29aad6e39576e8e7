#pragma once
// The stat view instantiator of one currency; the view comes from the current
// theme and, in the old layout without an anchor override, the title places it.
#include "ui/currency/StatViewInstantiatior.h"

class ThemesHandler;

class CurrencyStatViewInstantiator : public StatViewInstantiatior {
public:
    // Kept inside the class: the wallet's CurrencyType and the reward types use other numbers.
    enum class CurrencyType { coins = 0, gems = 1, golden = 2, streak = 3, spins = 4, extraLives = 5 };

    CurrencyType currencyType = CurrencyType::coins;

    void SetupAnimatedElements() override {}
    engine::GameObject* GetPrefabFromTheme() override;
    void OverrideStatViewPostion(engine::RectTransform& rect) override;

    // The theme's template for a currency in the new or old layout; null for streak and spins.
    static engine::GameObject* TemplateFor(ThemesHandler& themes, CurrencyType type, bool newLayout);
    // The theme handler the views come from (the application's, whether or not themes are switched on).
    static ThemesHandler* Themes();
};
