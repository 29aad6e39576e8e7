#pragma once
// The gem item of the gift reveal: the coin item with a gem icon.
#include "ui/currency/GiftRewardUI_Coins.h"

class GiftRewardUI_Gems : public GiftRewardUI_Coins {};
