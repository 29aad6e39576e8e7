#include "services/RegisterServices.h"

#include "services/AmplitudePluginHelper.h"

void RegisterServices() {
    AmplitudePluginHelper::ResetStatics();
}
