#include "social/RegisterSocial.h"

#include "social/leagues/LeaguesEconomy.h"
#include "social/leagues/LeaguesManager.h"

void RegisterSocial() {
    MXR::Social::Leagues::LeaguesEconomy::ResetStatics();
    MXR::Social::Leagues::LeaguesManager::Register();
}
