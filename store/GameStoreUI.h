#pragma once
// The store screen. Here its forced close before a scene load: it closes
// without reporting a purchase. The store itself comes with the store issue.
#include "core/app/Singletons.h"

class GameStoreUI : public MonoSingleton<GameStoreUI> {
public:
    int forceCloses = 0;
    void ForceClose();
};
