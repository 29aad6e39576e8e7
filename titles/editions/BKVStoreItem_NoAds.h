#pragma once
// The sports edition's no-ads store item: coins and gems of the pack (a group
// without an amount hides), its local price, no bonus badge. It goes away,
// with its category, once the player has removed ads or when the pack is not
// the one the remote no-ads price picks.
#include "store/screens/KVStoreItem.h"

class BKVStoreItem_NoAds : public KVStoreItem_NoAds {
public:
    void UpdateUI(const PurchaseModel& pack, int packIndex, int totalPackItems, IStoreUI* storeUI) override;
};
