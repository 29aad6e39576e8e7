#pragma once
// The window component most templates carry; it behaves exactly as MXRWindow.
#include "ui/windows/MXRWindow.h"

class KVWindow : public MXRWindow {};
