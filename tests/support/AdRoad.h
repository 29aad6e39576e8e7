#pragma once
// Ads opened for a test that reads what the ad stand-in showed: the ad
// manager lets every kind through from level 1 (interstitials only in the
// given contexts and without spacing), and the mediation wrapper is made as
// the managers make it and run through its start-up, so that a rewarded video
// and an interstitial are ready.
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "platform/Platform.h"
#include "platform/ads/AdMediation.h"
#include "core/app/SceneDictator.h"
#include "core/net/ServerHandler.h"
#include "services/AdsManager.h"
#include "services/ApplovinMaxPlugin.h"
#include "services/InterstitialContext.h"

namespace hbtest {

inline std::vector<InterstitialContext> AllInterstitialContexts() {
    using C = InterstitialContext;
    return {C::OnMinimize, C::OnLevelComplete, C::OnAppQuit, C::DailyPhrase, C::OnPhaseComplete};
}

inline AdsManager& OpenAds(std::vector<InterstitialContext> contexts = AllInterstitialContexts(), int level = 1) {
    AdsManager& manager = *AdsManager::Instance();
    for (AdConfig* config : {&manager.videoConfig, &manager.bannerConfig, &manager.interstitialConfig}) {
        config->Enabled = true;
        config->UnlockLevel = level;
    }
    manager.interstitialConfig.InterstitialSeconds = 0;
    manager.interstitialConfig.AllowedContext = std::move(contexts);
    // No ad-free period earned by videos is running.
    AdsManager::SetAdsWatchedCooldownEnd(ServerHandler::ServerTime().AddSeconds(-1));
    return manager;
}

// Rewarded videos on (or off) from `level`, as the "video_ads" knobs set them.
inline AdsManager& OpenVideos(bool enabled = true, int level = 1) {
    AdsManager& manager = *AdsManager::Instance();
    manager.videoConfig.Enabled = enabled;
    manager.videoConfig.UnlockLevel = level;
    return manager;
}

// The game scene is the one on top, as after its load (the main title shows
// banners and interstitials only there).
inline void GameSceneOnTop() { SceneDictator::lastOverlayedScene = SceneType::Game; }

// `run(seconds)` steps the engine.
template <class Run>
ApplovinMaxPlugin& StartAdWrapper(Run run) {
    ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance();
    if (!wrapper) {
        engine::GameObject* go = engine::GameObject::Create("ApplovinMaxPlugin");
        engine::DontDestroyOnLoad(go);
        wrapper = &go->AddComponent<ApplovinMaxPlugin>();
    }
    run(8.5);
    return *wrapper;
}

// After a show the wrapper loads the next interstitial 10 s later; a test
// that needs it sooner loads it now. `step(frames)` steps the engine.
template <class Step>
void ReloadInterstitial(ApplovinMaxPlugin& wrapper, Step step) {
    wrapper.LoadInterstitial();
    step(2);
}

inline platform::AdMediation& AdStandIn() { return *platform::Platform::Current()->Ads(); }
inline int InterstitialsShown() { return AdStandIn().CountCalls("ShowAd Interstitial"); }
inline int VideosShown() { return AdStandIn().CountCalls("ShowAd Rewarded"); }

}  // namespace hbtest
