#pragma once
// The text builders that the store, ads and events pages hand to the debug
// text window. Each only reads, and runs every frame while its window is
// open; without its feature it gives the feature's absent text.
#include <string>

class DebugReadOuts {
public:
    // Ads gating, banner and video state.
    static std::string GetAdsInfo();
    // Screen, ad networks and the two section heads; nothing opens it.
    static std::string getAdsInfoWindowString();
    // The first and second piggy banks: trigger data, then progress and package.
    static std::string GetPiggyBankInfo();
    static std::string GetPiggyBankV2Info();
    // The running weekend event's unlock level, reward and levels; empty without one.
    static std::string GetWeekendWorshipInfo();
    // The waterfall sale's settings, dates and show logic, one coloured line each.
    static std::string GetWaterfallSaleInfo();

    static constexpr const char* kNoAdsController = "No AdsUIController instance present in scene";
    static constexpr const char* kNoAdsSdk = "No ApplovinMax instance present in scene";
    static constexpr const char* kNoWaterfall = "Waterfall Manager Not Present";
    static constexpr const char* kPiggyNotInstantiated = "\nPiggy Bank event not instantiated\n";
    static constexpr const char* kPiggyWaiting = "\nPiggy Bank event data loaded, waiting for be started\n";
};
