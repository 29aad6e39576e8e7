#pragma once
// The religious edition's title page.
#include "devtools/panel/MaxaroonSROptionsParent.h"

class SROptions_HVS : public MaxaroonSROptionsParent<SROptions_HVS> {
public:
    SROptions_HVS();
};
