/*
 * Holds a theme as public data plus lazily filled template slots. UIThemes picks a theme by its
 * themeType, and ThemesHandler forwards its currency template getters to the current one. The
 * slots start out null and are written through Cached.
 */
#pragma once
// One visual theme: its type, settings, images, fonts, text styles and the
// currency templates it answers with (loaded lazily from the "StatViews" folder).
#include <memory>
#include <string>
#include <vector>

#include "ui/themes/ThemeSettings.h"
#include "ui/themes/ThemeTextSettings.h"
#include "ui/themes/Themes.h"
#include "ui/themes/UIThemeTemplate.h"

namespace engine {
// Forward declarations are enough here, since the class holds only pointers to these types.
class GameObject;
namespace render {
class Texture;
struct Sprite;
}  // namespace render
}  // namespace engine

class UITheme {
public:
    // The key UIThemes::Find compares. With two listed themes of one type, the first is found and
    // the second is not reachable by type.
    Themes themeType = Themes::None;
    ThemeSettings themeSettings;
    // Shared ownership of read-only sprites: copying a theme copies the pointers, not the
    // pictures.
    std::vector<std::shared_ptr<const engine::render::Sprite>> sprites;
    std::vector<std::shared_ptr<const engine::render::Texture>> textures;
    // Held as strings, not as loaded font objects.
    std::vector<std::string> fonts;
    // Copies of a theme share these styles, so a change made through one copy shows in the other.
    std::vector<std::shared_ptr<ThemeTextSettings>> themeTextSettings;
    // A plain pointer that the theme does not delete; null until set.
    engine::GameObject* categoryLetterCell = nullptr;
    // Stored by value, which is why UIThemeTemplate.h must be included rather than forward
    // declared.
    std::vector<UIThemeTemplate> graphicTemplates;

    // Currency templates: the cached template, else the "StatViews" template of
    // that name through the template loader (null when missing; logged there).
    engine::GameObject* StatViewPrefab();                         // "StatView_Coins"
    engine::GameObject* StatViewPrefab_anchored();                // "StatView_Coins_anchored"
    engine::GameObject* GridCoinCollectAnimation();               // "GridCoinCollectAnimation"
    engine::GameObject* AnimatedCoin();                           // "AnimatedCoin"
    engine::GameObject* CoinsGainedAnimContents();                // "Anim_Coins"
    engine::GameObject* GoldenCurrencyStatViewPrefab();           // "StatView_GoldCurrency"
    engine::GameObject* GoldenCurrencyStatViewPrefab_anchored();  // "StatView_GoldCurrency_anchored"
    engine::GameObject* GoldCurrencyParticleSystem();             // "Anim_GoldCurrency_Particles"
    engine::GameObject* GemCurrencyStatViewPrefab();              // "StatView_Gems"
    engine::GameObject* GemCurrencyStatViewPrefab_anchored();     // "StatView_Gems_anchored"
    engine::GameObject* GemCurrencyParticleSystem();              // "Anim_Gems_Particles"
    engine::GameObject* CoinCurrencyStatViewPrefab();             // "StatView_Coins_Particles"
    engine::GameObject* CoinCurrencyStatViewPrefab_anchored();    // "StatView_Coins_Particles_anchored"
    engine::GameObject* CoinCurrencyParticleSystem();             // "Anim_Coins_Particles"
    engine::GameObject* ExtraLifeViewPrefab();                    // "StatView_ExtraLife"

    // The folder passed to the loader with each template name.
    static constexpr const char* kStatViewsFolder = "StatViews";

private:
    // Returns the slot's pointer, loading it first when the slot is null. Each getter must pass
    // its own slot, otherwise two names would share whichever template loaded first.
    engine::GameObject* Cached(engine::GameObject*& slot, const char* name);

    // One slot for each getter above. Null means not loaded yet, or that the last load found
    // nothing.
    engine::GameObject* statViewPrefab_ = nullptr;
    engine::GameObject* statViewPrefabAnchored_ = nullptr;
    engine::GameObject* gridCoinCollectAnimation_ = nullptr;
    engine::GameObject* animatedCoin_ = nullptr;
    engine::GameObject* coinsGainedAnimContents_ = nullptr;
    engine::GameObject* goldenCurrencyStatViewPrefab_ = nullptr;
    engine::GameObject* goldenCurrencyStatViewPrefabAnchored_ = nullptr;
    engine::GameObject* goldCurrencyParticleSystem_ = nullptr;
    engine::GameObject* gemCurrencyStatViewPrefab_ = nullptr;
    engine::GameObject* gemCurrencyStatViewPrefabAnchored_ = nullptr;
    engine::GameObject* gemCurrencyParticleSystem_ = nullptr;
    engine::GameObject* coinCurrencyStatViewPrefab_ = nullptr;
    engine::GameObject* coinCurrencyStatViewPrefabAnchored_ = nullptr;
    engine::GameObject* coinCurrencyParticleSystem_ = nullptr;
    engine::GameObject* extraLifeViewPrefab_ = nullptr;
};
