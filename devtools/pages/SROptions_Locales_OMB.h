#pragma once
// The phrase data's locale page, opened from the phrase and the
// guess-the-answers title pages; it returns to the one that opened it.
// Without a phrase data parser its locale row is empty and the step does
// nothing.
#include <string>

#include "devtools/panel/MaxaroonSROptionsParent.h"

class SROptions_Locales_OMB : public MaxaroonSROptionsParent<SROptions_Locales_OMB> {
public:
    SROptions_Locales_OMB();

    // Opens the page in place of `from`, which its Back row returns to.
    static void OpenFrom(MaxaroonSROptionsParent<>& from);
    // Reloads the level list in the locale after the current one.
    static void HackNextLocale();

    MaxaroonSROptionsParent<>* openedFrom = nullptr;
};
