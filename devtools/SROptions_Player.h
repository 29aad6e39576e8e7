#pragma once
// The player page of the debug options: its Back row returns to the title
// page. Its rows re-read when a player value changes and the page is open.
#include "devtools/panel/MaxaroonSROptionsParent.h"

class SROptions_Player : public MaxaroonSROptionsParent<SROptions_Player> {
public:
    SROptions_Player() { AddBackRow("Player", BackTarget::TitlePage); }
};
