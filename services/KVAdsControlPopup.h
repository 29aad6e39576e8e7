#pragma once
// The remove-ads offer window. Here where it was opened from; its content
// comes with the ads feature.
#include "services/AdEntryTag.h"
#include "ui/windows/MXRWindow.h"

class KVAdsControlPopup : public MXRWindow {
public:
    AdEntryTag entryTag = AdEntryTag::unknown;

    KVAdsControlPopup* InitEntryTag(AdEntryTag tag) {
        entryTag = tag;
        return this;
    }
};
