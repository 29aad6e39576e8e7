#include "social/RegisterSocial.h"

#include "social/leagues/LeaguesManager.h"

void RegisterSocial() {
    MXR::Social::Leagues::LeaguesManager::Register();
}
