#pragma once
// The theme handler: the current visual theme of the run, chosen once from the
// "chosen_theme" preference or the configuration's first theme. App adds it to
// its own object at start; App::ThemesHandler() gives it only to titles that
// enable themes.
#include <memory>
#include <string>

#include "core/app/Singletons.h"
#include "ui/themes/ThemeAssetTable.h"
#include "ui/themes/Themes.h"
#include "ui/themes/UITheme.h"

class ThemesHandler : public MonoSingleton<ThemesHandler> {
public:
    static constexpr const char* kChosenThemeKey = "chosen_theme";
    static constexpr const char* kThemeChangedMessage = "Notification_OnThemeChanged";

    bool initialized = false;
    std::shared_ptr<UITheme> theme;
    static ThemeAssetTable assetsTable;

    // Picks the current theme once (also run at start).
    void Initialize();
    // The current theme (initialises first); never null.
    UITheme* CurrentTheme();
    Themes CurrentThemeType() const;
    // "" for None, else the theme's name.
    std::string CurrentThemeName() const;
    // Makes the listed theme of that type current, stores it, reloads the scene
    // with a fade and posts "Notification_OnThemeChanged"; unknown: logged, nothing changes.
    void SwapTheme(Themes swapTo);

    // Test and tool hook: makes a theme of that type current without the list.
    Themes currentThemeType = Themes::None;

    // The 15 currency templates of the current theme (null when missing).
    engine::GameObject* StatViewPrefab() { return CurrentTheme()->StatViewPrefab(); }
    engine::GameObject* StatViewPrefab_anchored() { return CurrentTheme()->StatViewPrefab_anchored(); }
    engine::GameObject* GridCoinCollectAnimation() { return CurrentTheme()->GridCoinCollectAnimation(); }
    engine::GameObject* AnimatedCoin() { return CurrentTheme()->AnimatedCoin(); }
    engine::GameObject* CoinsGainedAnimContents() { return CurrentTheme()->CoinsGainedAnimContents(); }
    engine::GameObject* GoldenCurrencyStatViewPrefab() { return CurrentTheme()->GoldenCurrencyStatViewPrefab(); }
    engine::GameObject* GoldenCurrencyStatViewPrefab_anchored() {
        return CurrentTheme()->GoldenCurrencyStatViewPrefab_anchored();
    }
    engine::GameObject* GoldCurrencyParticleSystem() { return CurrentTheme()->GoldCurrencyParticleSystem(); }
    engine::GameObject* GemCurrencyStatViewPrefab() { return CurrentTheme()->GemCurrencyStatViewPrefab(); }
    engine::GameObject* GemCurrencyStatViewPrefab_anchored() {
        return CurrentTheme()->GemCurrencyStatViewPrefab_anchored();
    }
    engine::GameObject* GemCurrencyParticleSystem() { return CurrentTheme()->GemCurrencyParticleSystem(); }
    engine::GameObject* CoinCurrencyStatViewPrefab() { return CurrentTheme()->CoinCurrencyStatViewPrefab(); }
    engine::GameObject* CoinCurrencyStatViewPrefab_anchored() {
        return CurrentTheme()->CoinCurrencyStatViewPrefab_anchored();
    }
    engine::GameObject* CoinCurrencyParticleSystem() { return CurrentTheme()->CoinCurrencyParticleSystem(); }
    engine::GameObject* ExtraLifeViewPrefab() { return CurrentTheme()->ExtraLifeViewPrefab(); }

protected:
    void Start() override;
};
