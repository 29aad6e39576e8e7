#pragma once
// The running tournament's window (its standings come with the tournaments).
#include "ui/windows/KVWindow.h"

class TournamentsPopup : public KVWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/TournamentsPopup";
    static void Register();
};
