#pragma once
// The device's marks of the offers a prepared player has met (starter offers,
// primer, remove-ads, freebies, daily bonus), unsaved: Prepare writes them for
// a returning player, and a road of a fresh install writes them before its
// first boot so that those offers keep off it.
#include "tests/e2e/MainRoadFixture.h"

namespace e2e {

void MeetOffers(const PreparedPlayer& player);

}  // namespace e2e
