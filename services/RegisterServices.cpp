/*
 * Brings the service layer to a known start: it first resets static service state, then enters
 * component types and template builders in the engine's registries. Classes that have a
 * registration step of their own are called through it, while the plain ones are entered here by
 * type and name. Nothing is returned and no result is checked along the way.
 */
#include "services/RegisterServices.h"

#include "services/AdSegmentation.h"
#include "services/AdjustPlugin.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "services/AdsUIController_BannerAds.h"
#include "services/AdsUIController_Gameplay.h"
#include "services/AdsUIController_HideBannerComponent.h"
#include "services/BannerAdsCameraController.h"
#include "services/KVToggleSaleBanner.h"
#include "services/ResizeForBannerAds.h"
#include "services/ApplovinMaxPlugin.h"
#include "services/ErrorReporter.h"
#include "services/FacebookPlugin.h"
#include "services/InstalledAppsPlugin.h"
#include "services/AmplitudeConfig.h"
#include "services/AmplitudePlugin.h"
#include "services/AmplitudePluginHelper.h"
#include "services/HBNotificationButton.h"
#include "services/HBNotificationPopup.h"
#include "services/InstallRecapture.h"
#include "services/KVAdsControlPopup.h"
#include "services/KVFreeAdsControlPopup.h"
#include "services/KVFreeHintPopup.h"
#include "services/KVRewardedVideoPopup.h"
#include "services/KVRewardedVideoUI.h"
#include "services/KVGenericNotificationsManager.h"
#include "services/KVNotificationPromptManager.h"
#include "services/KVPushNotificationPrompt.h"
#include "services/LocalNotificationsPlugin.h"
#include "services/KVSerialTracker.h"
#include "services/KVTimelineTracker.h"
#include "services/ServerRequestTracker.h"
#include "services/TriviaFeatureSettings.h"
#include "services/DeviceIdPlugin.h"
#include "services/DeviceProperties.h"
#include "services/SetLangugeFromOS.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"

// Static members keep their values for the life of the process, so without the resets a second
// call would start from whatever the previous session left behind. A new service with static state
// needs a line in the upper group, and its type a line in the lower one.
void RegisterServices() {
    AmplitudePluginHelper::ResetStatics();
    AdjustPlugin::ResetStatics();
    // Sets one flag directly instead of going through a reset method, so further static state
    // added to this class would need its own line here.
    AmplitudePlugin::initialized = false;
    KVFreeHintPopup::ResetStatics();
    LocalNotificationsPlugin::ResetStatics();
    DeviceProperties::SetLocaleFromDevice({});
    DeviceIdPlugin::ResetStatics();
    FacebookPlugin::ResetStatics();
    harbrook::plugins::InstalledAppsPlugin::ResetStatics();
    ErrorReporter::Register();
    AdsManager::Register();
    ApplovinMaxPlugin::Register();
    AdsUIController::Register();
    AdsUIController::RegisterSceneTemplates();
    KVRewardedVideoPopup::Register();
    KVRewardedVideoUI::Register();
    KVFreeAdsControlPopup::Register();
    KVAdsControlPopup::Register();
    AdsUIController_BannerAds::RegisterTemplate();
    engine::TypeRegistry::Register<AdsUIController_BannerAds>("AdsUIController_BannerAds");
    engine::TypeRegistry::Register<AdsUIController_Gameplay>("AdsUIController_Gameplay");
    engine::TypeRegistry::Register<AdsUIController_HideBannerComponent>("AdsUIController_HideBannerComponent");
    BannerAdsCameraController::Register();
    KVToggleSaleBanner::Register();
    // Besides the type name this binds the OnCanvasResized handler, which a bare TypeRegistry call
    // would leave out.
    ResizeForBannerAds::Register();
    AdSegmentation::Register();
    TriviaFeatureSettings::Register();
    engine::TypeRegistry::Register<SetLangugeFromOS>("SetLangugeFromOS");
    engine::TypeRegistry::Register<AmplitudeConfig>("AmplitudeConfig");
    KVTimelineTracker::Register();
    KVSerialTracker::Register();
    ServerRequestTracker::Register();
    KVGenericNotificationsManager::Register();
    InstallRecapture::Register();
    KVNotificationPromptManager::Register();
    engine::TypeRegistry::Register<HBNotificationButton>("HBNotificationButton");
    engine::TypeRegistry::Register<HBNotificationPopup>(HBNotificationPopup::kTypeName);
    engine::TypeRegistry::Register<KVPushNotificationPrompt>("KVPushNotificationPrompt");
    // The builder is handed over as a function pointer and is not called on this line. The path is
    // the key it is stored under, so a lookup has to use the same constant.
    engine::Templates::Register(HBNotificationPopup::kTemplatePath, &HBNotificationPopup::BuildTemplate);
    engine::Templates::Register(KVPushNotificationPrompt::kTemplatePath, &KVPushNotificationPrompt::BuildTemplate);
}
