#include "services/RegisterServices.h"

#include "services/AdjustPlugin.h"
#include "services/AmplitudePluginHelper.h"
#include "services/KVFreeHintPopup.h"
#include "services/TriviaFeatureSettings.h"
#include "services/DeviceIdPlugin.h"
#include "services/DeviceProperties.h"
#include "services/SetLangugeFromOS.h"
#include "engine/object/TypeRegistry.h"

void RegisterServices() {
    AmplitudePluginHelper::ResetStatics();
    AdjustPlugin::ResetStatics();
    TriviaFeatureSettings::ResetStatics();
    KVFreeHintPopup::ResetStatics();
    DeviceProperties::SetLocaleFromDevice({});
    DeviceIdPlugin::ResetStatics();
    engine::TypeRegistry::Register<SetLangugeFromOS>("SetLangugeFromOS");
}
