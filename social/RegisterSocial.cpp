#include "social/RegisterSocial.h"

#include "social/leagues/LeaguesEconomy.h"
#include "engine/object/TypeRegistry.h"
#include "social/competition/TournamentsButton.h"
#include "social/competition/TournamentsManager.h"
#include "social/competition/TournamentsPopup.h"
#include "social/competition/KVLeaderboardPopup.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "social/competition/TournamentLevelCompleteButton.h"
#include "social/competition/ZBLPortraitCollectionProgressbar.h"
#include "social/leagues/EditProfileButton.h"
#include "social/leagues/LeaguesEntryButton.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesServerController.h"
#include "social/leagues/LeaguesTracker.h"
#include "social/leagues/LeaguesUIManager.h"

void RegisterSocial() {
    MXR::Social::Leagues::LeaguesEconomy::ResetStatics();
    MXR::Social::Leagues::LeaguesManager::Register();
    MXR::Social::Leagues::LeaguesServerController::ResetStatics();
    MXR::Social::Leagues::LeaguesTracker::ResetStatics();
    MXR::Social::Leagues::LeaguesUIManager::ResetStatics();
    TournamentsManager::ResetStatics();
    TournamentsPopup::Register();
    engine::TypeRegistry::Register<TournamentsButton>("TournamentsButton");
    engine::TypeRegistry::Register<MXR::Social::Leagues::LeaguesEntryButton>("LeaguesEntryButton");
    KVLeaderboardPopup::Register();
    engine::TypeRegistry::Register<OMBPortraitCollectionController>("OMBPortraitCollectionController");
    engine::TypeRegistry::Register<ZBLPortraitCollectionProgressbar>("ZBLPortraitCollectionProgressbar");
    engine::TypeRegistry::Register<TournamentLevelCompleteButton>("TournamentLevelCompleteButton");
    EditProfileButton::Register();
}
