#include "services/AmplitudePluginHelper.h"

#include "social/leagues/LeaguesTracker.h"

AmplitudePluginHelper::FeatureAccessPoints AmplitudePluginHelper::lastFeatureAccessPoint =
    AmplitudePluginHelper::FeatureAccessPoints::EMPTY;

void AmplitudePluginHelper::InjectFeatureGlobals(engine::Json& table) {
    MXR::Social::Leagues::LeaguesTracker::InjectLeaguesPlayerGlobals(table);
}
