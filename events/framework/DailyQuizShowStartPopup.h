#pragma once
// The daily quiz show's start popup, opened by the quiz controller on the
// first show entry of a day. The popup itself comes with the live events.
#include "ui/windows/MXRWindow.h"

class DailyQuizShowStartPopup : public MXRWindow {};
