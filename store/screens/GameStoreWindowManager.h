#pragma once
// The store scene's window manager. The store switches it off when it closes,
// so that later requests go back to the scene's own queues.
#include "ui/windows/MXRWindowManager.h"

class GameStoreWindowManager : public MXRWindowManager<GameStoreWindowManager> {
public:
    bool CanShowWindows = true;
};
