#pragma once
// The religious edition's daily verse page: its Back row returns to the
// title page.
#include "devtools/panel/MaxaroonSROptionsParent.h"

class SROptions_DailyBibleVerse : public MaxaroonSROptionsParent<SROptions_DailyBibleVerse> {
public:
    SROptions_DailyBibleVerse();
};
