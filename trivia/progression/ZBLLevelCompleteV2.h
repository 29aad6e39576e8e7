#pragma once
// Opened by the quiz controller at the end of a quiz; the screen itself comes
// with its own feature.
#include "ui/windows/MXRWindow.h"

class ZBLLevelCompleteV2 : public MXRWindow {};
