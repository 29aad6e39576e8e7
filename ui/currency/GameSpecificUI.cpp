/*
 * Resolves the running title's coin templates from path strings, with the theme given first say.
 * The asset component is looked up once into current_ and shared by later calls until ResetStatics
 * drops it. The lower-case getters read this asset's own paths; the capitalised ones ask the
 * current theme first.
 */
#include "ui/currency/GameSpecificUI.h"

#include "core/app/App.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "ui/themes/KVResources.h"
#include "ui/themes/ThemesHandler.h"

engine::Ref<GameSpecificUI> GameSpecificUI::current_;

GameSpecificUI* GameSpecificUI::currentGame() {
    if (!current_) {
        // Only a found component is kept, so a title without the asset repeats this lookup on each
        // call.
        if (engine::GameObject* asset = KVResources::Load(kAssetPath)) current_ = asset->GetComponent<GameSpecificUI>();
    }
    return current_.get();
}

void GameSpecificUI::ResetStatics() { current_.reset(); }

engine::GameObject* GameSpecificUI::Load(const std::string& path) {
    if (path.empty() || !engine::Templates::Exists(path)) return nullptr;
    return engine::Resources::LoadTemplate(path);
}

engine::GameObject* GameSpecificUI::statViewPrefab() const { return Load(statViewPrefabPath); }
engine::GameObject* GameSpecificUI::gridCoinCollectAnimation() const { return Load(gridCoinCollectAnimationPath); }
engine::GameObject* GameSpecificUI::animatedCoin() const { return Load(animatedCoinPath); }
engine::GameObject* GameSpecificUI::coinsGainedAnimContents() const { return Load(coinsGainedAnimContentsPath); }

engine::GameObject* GameSpecificUI::AnimatedCoin() const {
    if (ThemesHandler* themes = App::ThemesHandler())
        if (themes->CurrentTheme()) return themes->AnimatedCoin();
    return animatedCoin();
}

engine::GameObject* GameSpecificUI::CoinsGainedAnimContents() const {
    if (ThemesHandler* themes = App::ThemesHandler())
        if (themes->CurrentTheme()) return themes->CoinsGainedAnimContents();
    return coinsGainedAnimContents();
}
