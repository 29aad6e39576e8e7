#pragma once
// The expert's advice flyout of the question screen. The quiz controller only
// closes it when an answer arrives; the popup comes with the experts feature.
#include "ui/windows/MXRWindow.h"

class ZBLExpertAdvicePopup : public MXRWindow {};
