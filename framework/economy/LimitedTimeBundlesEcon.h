#pragma once
// Pacing of the limited-time bundle popup; the bundles manager writes it from
// its knobs.
class LimitedTimeBundlesEcon {
public:
    int BundlePopupUnlockLevel = 35;
    int BundlePopupInterval = 10;
    int StarterBundlePurchaseCap = 5;
    int BundlePopupMaxCapToShow = 8;
};
