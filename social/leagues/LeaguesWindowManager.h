#pragma once
// The leagues scene's window manager: while it exists, window requests go to it.
#include "ui/windows/MXRWindowManager.h"

namespace MXR::Social::Leagues {

class LeaguesWindowManager : public MXRWindowManager<LeaguesWindowManager> {};

}  // namespace MXR::Social::Leagues
