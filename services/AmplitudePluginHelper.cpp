#include "services/AmplitudePluginHelper.h"

AmplitudePluginHelper::FeatureAccessPoints AmplitudePluginHelper::lastFeatureAccessPoint =
    AmplitudePluginHelper::FeatureAccessPoints::EMPTY;
