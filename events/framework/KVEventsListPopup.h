#pragma once
// The list of running live events; its rows come with the events feature.
#include "ui/windows/MXRWindow.h"

class KVEventsListPopup : public MXRWindow {};
