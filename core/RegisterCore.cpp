/*
 * Prepares the core folder for a fresh engine in two passes: class-wide state is cleared and the
 * sorting layers are installed, then types, message handlers and the bootstrap scene are
 * registered. The resets come first, so nothing registered by this call passes through a reset
 * afterwards. RegisterGame runs it after the engine component types and before the other game
 * folders.
 */
#include "core/RegisterCore.h"

#include "core/app/App.h"
#include "core/app/AppLoader.h"
#include "core/app/CompanyDevices.h"
#include "core/app/Kavelin.h"
#include "core/app/NativeCallbacks.h"
#include "core/app/NotificationCenter.h"
#include "core/app/InitializeGameServices.h"
#include "core/app/RegisterLocalization.h"
#include "core/app/RegisterManagerLoading.h"
#include "core/app/RegisterSceneFlow.h"
#include "core/app/TitleTemplates.h"
#include "core/app/TrackerManager.h"
#include "core/app/UpdatePrompt.h"
#include "core/app/WordApp.h"
#include "core/app/KVHelpMenuPopup.h"
#include "core/app/KVHowToPlayPopup.h"
#include "core/app/KVSettingsMiniPopup.h"
#include "core/net/RegisterNet.h"
#include "core/persistence/RegisterPersistence.h"
#include "core/persistence/RegisterPlayer.h"
#include "core/util/RegisterUtil.h"
#include "core/util/SortingLayers.h"
#include "engine/object/TypeRegistry.h"

void RegisterCore() {
    // Class-wide state starts cleared for every fresh engine.
    App::ResetStatics();
    WordApp::ResetStatics();
    NotificationCenter::ResetStatics();
    NativeCallbacks::ResetStatics();
    TrackerManager::ResetStatics();
    UpdatePrompt::ResetStatics();
    // App::ResetStatics has already set App::game to None. This variable is separate from it, so
    // it is cleared here too and both start out equal.
    Kavelin::currentGame = Kavelin::GameNames::None;
    SortingLayers::Install();

    engine::TypeRegistry::Register<NotificationCenter>("NotificationCenter");
    App::Register();
    WordApp::Register();
    NativeCallbacks::Register();
    engine::TypeRegistry::Register<AppLoader>("AppLoader");
    engine::TypeRegistry::Register<InitializeGameServices>("InitializeGameServices");
    AppLoader::RegisterBootstrapScene();
    RegisterTitleTemplates();
    RegisterManagerLoading();
    RegisterUtil();
    RegisterSceneFlow();
    RegisterPersistence();
    RegisterPlayer();
    RegisterLocalization();
    RegisterNet();
    KVHowToPlayPopup::Register();
    KVSettingsMiniPopup::Register();
    KVHelpMenuPopup::Register();
    CompanyDevices::Register();
}
