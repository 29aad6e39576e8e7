#pragma once
// The main quiz's title page (also the premium and sports titles').
#include "devtools/panel/MaxaroonSROptionsParent.h"

class SROptions_ZBL : public MaxaroonSROptionsParent<SROptions_ZBL> {
public:
    SROptions_ZBL();
};
