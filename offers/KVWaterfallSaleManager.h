#pragma once
// The waterfall sale. Its pacing and packages come with the offers issue;
// until then whether it may show is a plain field, and its window (which no
// Part names) is recorded as opened.
#include <functional>

#include "core/app/Singletons.h"

class KVWaterfallSaleManager : public MonoSingleton<KVWaterfallSaleManager> {
public:
    static constexpr const char* kLastSeenKey = "waterfall_last_seen";

    bool saleMayShow = false;
    int popupsOpened = 0;

    bool CanDisplayWaterfallSale(bool fromOutOfCoins) const {
        (void)fromOutOfCoins;
        return saleMayShow;
    }
    // The store's close callback while the sale replaces the store: true when
    // the sale was bought, false when it closed without a purchase.
    std::function<void(bool)> KVStoreProxyAction;

    // Stamps when the sale was last seen and opens it; keeps the callback.
    void ShowPopup(bool fromOutOfCoins, std::function<void(bool)> storeCloseCallback);
};
