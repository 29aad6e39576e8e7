#pragma once
// The featured coin offer. Least form: the settings the economy's knob read
// ("cs"."fo") writes; the store issue builds the offer itself.
class FeaturedOfferManager {
public:
    // Fewest purchases before an offer is made.
    static inline int MinimumPurchases = 2;
    // Spending-steadiness threshold, percent.
    static inline int PurchasePercent = 20;
    // Extra coins of the offer, percent.
    static inline int BonusCoinsPercent = 10;
    // Days without offer after a featured purchase.
    static inline int PostPurchaseDelayDays = 3;

    static void ResetStatics() {
        MinimumPurchases = 2;
        PurchasePercent = 20;
        BonusCoinsPercent = 10;
        PostPurchaseDelayDays = 3;
    }
};
