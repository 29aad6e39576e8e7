#pragma once
// Opened by the quiz controller after a wrong answer; the popup itself comes
// with the extra-life feature.
#include <string>

#include "ui/windows/MXRWindow.h"

class ZBLLossAversionPopup : public MXRWindow {
public:
};
