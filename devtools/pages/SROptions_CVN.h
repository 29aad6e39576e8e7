#pragma once
// The guess-the-answers title page.
#include "devtools/panel/MaxaroonSROptionsParent.h"

class SROptions_CVN : public MaxaroonSROptionsParent<SROptions_CVN> {
public:
    SROptions_CVN();
};
