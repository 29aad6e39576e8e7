#pragma once
// The date page of the debug options: its Back row returns to the title page.
// Its rows re-read when the simulated date moves and the page is open.
#include "devtools/panel/MaxaroonSROptionsParent.h"

class SROptions_DateTime : public MaxaroonSROptionsParent<SROptions_DateTime> {
public:
    SROptions_DateTime() { AddBackRow("Date / Time", BackTarget::TitlePage); }
};
