#pragma once
// The debug option pages of the new-player calendar and of the low-balance
// gift, for the maker's test devices.
#include <string>

#include "devtools/panel/MaxaroonSROptionsParent.h"
#include "engine/text/DateTime.h"

class SROptions_NewUserRewards : public MaxaroonSROptionsParent<SROptions_NewUserRewards> {
public:
    SROptions_NewUserRewards();
};

class SROptions_LowBalanceGift : public MaxaroonSROptionsParent<SROptions_LowBalanceGift> {
public:
    SROptions_LowBalanceGift();
    // The four info rows re-read.
    void Refresh();

private:
    // The handler's window start, cached on first display.
    std::string initialized_time;
};
