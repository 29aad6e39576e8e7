#pragma once
// The between-question screen, which also serves as the quiz intro. The
// controller only opens it; the screen comes with its own feature.
#include "ui/windows/MXRWindow.h"

class ZBLQuestionComplete : public MXRWindow {};
