#pragma once
// The guess-the-answers title page: the phrase page's rows less the gift
// link, plus the question index and the steps that move it.
#include "devtools/panel/MaxaroonSROptionsParent.h"

class SROptions_CVN : public MaxaroonSROptionsParent<SROptions_CVN> {
public:
    SROptions_CVN();
};
