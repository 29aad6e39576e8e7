#include "services/RegisterServices.h"

#include "services/AdjustPlugin.h"
#include "services/ErrorReporter.h"
#include "services/FacebookPlugin.h"
#include "services/InstalledAppsPlugin.h"
#include "services/AmplitudePluginHelper.h"
#include "services/KVFreeHintPopup.h"
#include "services/KVSerialTracker.h"
#include "services/KVTimelineTracker.h"
#include "services/ServerRequestTracker.h"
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
    FacebookPlugin::ResetStatics();
    harbrook::plugins::InstalledAppsPlugin::ResetStatics();
    ErrorReporter::Register();
    engine::TypeRegistry::Register<SetLangugeFromOS>("SetLangugeFromOS");
    KVTimelineTracker::Register();
    KVSerialTracker::Register();
    ServerRequestTracker::Register();
}
