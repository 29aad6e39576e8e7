#include "devtools/pages/SROptions_ZBL.h"

#include "devtools/panel/DebugPages.h"

using platform::debugconsole::RowKind;

SROptions_ZBL::SROptions_ZBL() {
    // Its text builder comes with the UIs page; without one the window stays as it is.
    AddAction("CurrentLevelInfo", "Current Level Info", "Game", 113,
              [] { MaxaroonSROptionsController::OpenTextWindow("Current Level Info", nullptr); }, RowKind::HUD);
}
