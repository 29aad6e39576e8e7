#pragma once
// The free-video offer window: watch a video for a reward. Here its set-up;
// the video flow comes with the ads issue.
#include <functional>
#include <string>

#include "services/AdEntryTag.h"
#include "ui/windows/MXRWindow.h"

class KVFreeHintPopup : public MXRWindow {
public:
    // A daily reward was collected since the offer last showed.
    static inline bool dailyCollected = false;

    AdEntryTag initTag = AdEntryTag::unknown;
    std::string currFreeCoinEvent;
    CurrencyRewardType rewardType = CurrencyRewardType::Coins;

    // Sets the entry tag, the analytics event and the reward currency, and
    // shows them on the window.
    void InitWithTag(AdEntryTag tag, const std::string& eventName, CurrencyRewardType reward);

    static void ResetStatics() { dailyCollected = false; }

    // Run once when the popup is closed (not when its scene goes away).
    std::function<void()> OnClose;

protected:
    void OnDisable() override;
};
