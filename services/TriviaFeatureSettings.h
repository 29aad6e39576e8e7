#pragma once
// The server feature settings of the quiz titles: the rewards of a rewarded
// video and the remove-ads price. A manager of every scene; its values are
// class-wide, so they outlive scene loads.
#include "core/net/FeatureSettings.h"
#include "engine/json/JsonFwd.h"
#include "engine/text/Decimal.h"

class TriviaFeatureSettings : public FeatureSettings {
public:
    static constexpr const char* kTemplatePath = "Managers/TriviaFeatureSettings";

    // Gems per rewarded video.
    static inline int rewardedVideoGemReward = 15;
    // Coins per rewarded video by payer class.
    static inline engine::Decimal nonPurchaserVidReward = 25;
    static inline engine::Decimal oneTimePurchaserVidReward = 25;
    static inline engine::Decimal repeatPurchaserVidReward = 25;
    // The remove-ads package's price.
    static inline float NoAdsPackagePriceToUse = 4.99f;

    // Subscribes "video_ads" and "remove_ads_forever_price_update".
    void RegisterFeature() override;
    static void OnVideoAdsFeaturesUpdate(const engine::Json* settings);
    // "raf_p" when it reads as a positive number; anything else keeps the price.
    static void OnNoAdsFeatureUpdate(const engine::Json* settings);
    // No purchase, exactly one, or more.
    static engine::Decimal VideoCoinReward();

    static void ResetStatics();
    static void Register();

protected:
    void Start() override;
};
