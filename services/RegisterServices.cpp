#include "services/RegisterServices.h"

#include "services/AdjustPlugin.h"
#include "services/AmplitudePluginHelper.h"
#include "services/KVFreeHintPopup.h"
#include "services/TriviaFeatureSettings.h"
#include "services/DeviceProperties.h"

void RegisterServices() {
    AmplitudePluginHelper::ResetStatics();
    AdjustPlugin::ResetStatics();
    TriviaFeatureSettings::ResetStatics();
    KVFreeHintPopup::ResetStatics();
    DeviceProperties::SetLocaleFromDevice({});
}
