#pragma once
// The title's own coin templates (a data asset "UI/GameSpecificUI" in the
// title's folder): the stat view, the grid coin animation, the animated coin
// and the coins-gained contents. The coin and contents answers are the current
// theme's when the title has themes.
#include <string>

#include "engine/object/Component.h"

class GameSpecificUI : public engine::Behaviour {
public:
    static constexpr const char* kAssetPath = "UI/GameSpecificUI";

    // Template paths of the asset's own templates.
    std::string statViewPrefabPath;
    std::string gridCoinCollectAnimationPath;
    std::string animatedCoinPath;
    std::string coinsGainedAnimContentsPath;

    // The running title's asset, loaded on first use and kept; null when the title has none.
    static GameSpecificUI* currentGame();
    static void ResetStatics();

    // The asset's own templates (null when missing).
    engine::GameObject* statViewPrefab() const;
    engine::GameObject* gridCoinCollectAnimation() const;
    engine::GameObject* animatedCoin() const;
    engine::GameObject* coinsGainedAnimContents() const;

    // The theme's versions when a theme is in use, else the asset's own.
    engine::GameObject* AnimatedCoin() const;
    engine::GameObject* CoinsGainedAnimContents() const;

private:
    static engine::GameObject* Load(const std::string& path);
    static engine::Ref<GameSpecificUI> current_;
};
