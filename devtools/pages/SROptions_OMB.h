#pragma once
// The phrase game's title page.
#include "devtools/panel/MaxaroonSROptionsParent.h"

class SROptions_OMB : public MaxaroonSROptionsParent<SROptions_OMB> {
public:
    SROptions_OMB();
};
