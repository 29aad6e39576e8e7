#pragma once
// The first-scene navigator's name for the debug panel's set-up.
#include "devtools/panel/DebugPanelInstantiator.h"
