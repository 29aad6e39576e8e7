#pragma once
// Opened by the quiz controller after a wrong question-of-the-day answer; the
// popup itself comes with the question-of-the-day feature.
#include "ui/windows/MXRWindow.h"

class ZBLQotdIncorrectPopup : public MXRWindow {};
