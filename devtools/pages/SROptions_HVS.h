#pragma once
// The religious edition's title page: the quiz rows less the timer, gift,
// mission, picture and promo rows, plus the daily verse link, the question
// index hack and the piggy bank rows.
#include "devtools/panel/MaxaroonSROptionsParent.h"

class SROptions_HVS : public MaxaroonSROptionsParent<SROptions_HVS> {
public:
    SROptions_HVS();
};
