/*
 * Answers each currency template request from a private slot, filling it from the prefab loader on
 * first use. The getters differ only in the slot and the name they pass to Cached, so a new
 * template needs both a slot of its own and a name.
 */
#include "ui/themes/UITheme.h"

#include "core/app/PrefabLoader.h"

// The slot is a reference to the caller's member, so the loaded pointer is stored there. The first
// StatViewPrefab() loads "StatView_Coins" and the second returns the same pointer. A null result
// is not remembered as a failure: the next call asks the loader again.
engine::GameObject* UITheme::Cached(engine::GameObject*& slot, const char* name) {
    if (!slot) slot = PrefabLoader::LoadPrefab(kStatViewsFolder, name);
    return slot;
}

engine::GameObject* UITheme::StatViewPrefab() { return Cached(statViewPrefab_, "StatView_Coins"); }
engine::GameObject* UITheme::StatViewPrefab_anchored() {
    return Cached(statViewPrefabAnchored_, "StatView_Coins_anchored");
}
engine::GameObject* UITheme::GridCoinCollectAnimation() {
    return Cached(gridCoinCollectAnimation_, "GridCoinCollectAnimation");
}
engine::GameObject* UITheme::AnimatedCoin() { return Cached(animatedCoin_, "AnimatedCoin"); }
engine::GameObject* UITheme::CoinsGainedAnimContents() { return Cached(coinsGainedAnimContents_, "Anim_Coins"); }
engine::GameObject* UITheme::GoldenCurrencyStatViewPrefab() {
    return Cached(goldenCurrencyStatViewPrefab_, "StatView_GoldCurrency");
}
engine::GameObject* UITheme::GoldenCurrencyStatViewPrefab_anchored() {
    return Cached(goldenCurrencyStatViewPrefabAnchored_, "StatView_GoldCurrency_anchored");
}
engine::GameObject* UITheme::GoldCurrencyParticleSystem() {
    return Cached(goldCurrencyParticleSystem_, "Anim_GoldCurrency_Particles");
}
engine::GameObject* UITheme::GemCurrencyStatViewPrefab() { return Cached(gemCurrencyStatViewPrefab_, "StatView_Gems"); }
engine::GameObject* UITheme::GemCurrencyStatViewPrefab_anchored() {
    return Cached(gemCurrencyStatViewPrefabAnchored_, "StatView_Gems_anchored");
}
engine::GameObject* UITheme::GemCurrencyParticleSystem() {
    return Cached(gemCurrencyParticleSystem_, "Anim_Gems_Particles");
}
// Takes the "_Particles" variant, unlike StatViewPrefab(), which asks for plain "StatView_Coins";
// the two keep separate slots.
engine::GameObject* UITheme::CoinCurrencyStatViewPrefab() {
    return Cached(coinCurrencyStatViewPrefab_, "StatView_Coins_Particles");
}
engine::GameObject* UITheme::CoinCurrencyStatViewPrefab_anchored() {
    return Cached(coinCurrencyStatViewPrefabAnchored_, "StatView_Coins_Particles_anchored");
}
engine::GameObject* UITheme::CoinCurrencyParticleSystem() {
    return Cached(coinCurrencyParticleSystem_, "Anim_Coins_Particles");
}
engine::GameObject* UITheme::ExtraLifeViewPrefab() { return Cached(extraLifeViewPrefab_, "StatView_ExtraLife"); }
