#pragma once
// The phrase game's title page: level shortcuts through the title's hooks,
// links to the shared pages and its locale page. The guess-the-answers page
// shares its rows.
#include "devtools/panel/MaxaroonSROptionsParent.h"

class SROptions_OMB : public MaxaroonSROptionsParent<SROptions_OMB> {
public:
    SROptions_OMB();

    // The rows of both pages; the guess-the-answers page has no gift link.
    static void AddLevelTitleRows(MaxaroonSROptionsParent<>& page, bool withLowBalanceGift);
};
