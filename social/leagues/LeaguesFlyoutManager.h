#pragma once
// The leagues scene's flyout manager: while it exists, flyout requests go to it.
#include "ui/windows/MXRWindowManager.h"

namespace MXR::Social::Leagues {

class LeaguesFlyoutManager : public MXRWindowManager<LeaguesFlyoutManager> {};

}  // namespace MXR::Social::Leagues
