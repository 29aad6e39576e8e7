#pragma once
// The golden-currency item of the gift reveal: the coin item with its own icon.
#include "ui/currency/GiftRewardUI_Coins.h"

class GiftRewardUI_GoldenCurrency : public GiftRewardUI_Coins {};
