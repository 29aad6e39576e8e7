#pragma once
// The empty window behind a powerup's first-use tooltip: while it is open the
// main window queue holds everything else back.
#include "ui/windows/MXRWindow.h"

class ZBLPowerupFtuxWindow : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLPowerupFtuxWindow";

    void Close() { CloseWindow(); }

    static void Register();
};
