#pragma once
// The more-games window; its list of the maker's games comes with the
// engagement rewards.
#include "ui/windows/MXRWindow.h"

class KVMoreGamesPopup : public MXRWindow {
public:
    static void Register();
};
