#pragma once
// The quiz titles' locale page: the device and category-econ locales, the
// running title's supported locales, and a step to the next one. One page
// serves both quiz title pages and returns to the one that opened it.
#include <string>
#include <vector>

#include "devtools/panel/MaxaroonSROptionsParent.h"

class SROptions_Locales_ZBL : public MaxaroonSROptionsParent<SROptions_Locales_ZBL> {
public:
    SROptions_Locales_ZBL();

    // Opens the page in place of `from`, which its Back row returns to.
    static void OpenFrom(MaxaroonSROptionsParent<>& from);
    // The running title's list: the religious edition's, else the main quiz's.
    static const std::vector<std::string>& SupportedLocaleNames();
    // Loads the category econ of the locale after the current one.
    static void HackNextLocale();

    MaxaroonSROptionsParent<>* openedFrom = nullptr;
};
