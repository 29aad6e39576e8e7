#pragma once
// The remove-ads offer window. Its content and entry tags come with the ads feature.
#include "ui/windows/MXRWindow.h"

class KVAdsControlPopup : public MXRWindow {};
