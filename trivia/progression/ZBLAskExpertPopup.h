#pragma once
// The ask-an-expert flyout of the question screen. The quiz controller only
// closes it when an answer arrives; the popup comes with the experts feature.
#include "ui/windows/MXRWindow.h"

class ZBLAskExpertPopup : public MXRWindow {};
