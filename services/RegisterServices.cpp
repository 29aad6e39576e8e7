#include "services/RegisterServices.h"

#include "services/AmplitudePluginHelper.h"
#include "services/DeviceProperties.h"

void RegisterServices() {
    AmplitudePluginHelper::ResetStatics();
    DeviceProperties::SetLocaleFromDevice({});
}
