#pragma once
// The language choice window. Its content comes with the engagement features.
#include "ui/windows/MXRWindow.h"

class KVLanguageSelectPopup : public MXRWindow {};
