#pragma once
// The ad buttons of a screen: the rewarded-video button (which also serves as
// the free-hint group), its opposer and placeholder, the remove-ads button and
// its opposer, the how-to-play button and the hint groups. The scene's ad
// gating controller toggles them.
#include "engine/object/Component.h"

class AdsUIController_Gameplay : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> incentivizedButton;
    engine::Ref<engine::GameObject> incentivizedButtonOpposer;
    engine::Ref<engine::GameObject> incentivizedPlaceholderWGL;
    engine::Ref<engine::GameObject> removeAdsButton;
    engine::Ref<engine::GameObject> removeAdsButtonOpposer;
    engine::Ref<engine::GameObject> howToPlayButton;
    engine::Ref<engine::GameObject> hintButtonGroup;
    engine::Ref<engine::GameObject> freeHintButtonGroup;

    // Titles 1, 4 and 18 never show the video button; elsewhere it shows with
    // video ads, and how-to-play takes its place above level 1 without them.
    // The remove-ads button follows the ad manager unless its opposer shows.
    void UpdateButtons();
};
