#include "services/RegisterServices.h"

#include "services/AmplitudePluginHelper.h"
#include "services/KVFreeHintPopup.h"
#include "services/TriviaFeatureSettings.h"
#include "services/DeviceProperties.h"

void RegisterServices() {
    AmplitudePluginHelper::ResetStatics();
    TriviaFeatureSettings::ResetStatics();
    KVFreeHintPopup::ResetStatics();
    DeviceProperties::SetLocaleFromDevice({});
}
