#pragma once
// The religious edition's daily verse page: the next verse's refresh time,
// moved a day at a time, and the verse screens' two switches. Its Back row
// returns to the title page.
#include "devtools/panel/MaxaroonSROptionsParent.h"

class SROptions_DailyBibleVerse : public MaxaroonSROptionsParent<SROptions_DailyBibleVerse> {
public:
    static constexpr const char* kRefreshTimeRow = "RefreshTime";
    SROptions_DailyBibleVerse();
    // Moves the next verse's time by whole days and re-reads "Refresh Time".
    void MoveRefreshTime(int days);
};
