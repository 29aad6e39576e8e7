/*
 * Clears class-wide state and then enters the utility components in the engine's type registry,
 * each under a text name. Some classes are entered directly by template argument and string,
 * others through a Register function of their own. The widget group is handed to
 * RegisterUtilWidgets, which does its own resets and registrations in the same call.
 */
#include "core/util/RegisterUtil.h"

#include "core/app/CameraManagerUGUI.h"
#include "core/util/AsyncExecution.h"
#include "core/util/CCamera.h"
#include "core/util/CRotate.h"
#include "core/util/CameraOperatorUGUI.h"
#include "core/util/D.h"
#include "core/util/DebugBanner.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/ExecutionOrderTester.h"
#include "core/util/UUI_EventsController.h"
#include "core/util/FixedIntervalUpdater.h"
#include "core/util/FrameSkipper.h"
#include "core/util/LoadTimer.h"
#include "core/util/LogStash.h"
#include "core/util/Logger.h"
#include "core/util/MXRDebug.h"
#include "core/util/RawImageSkew.h"
#include "core/util/RegisterUtilWidgets.h"
#include "core/util/ScaleBasedOnAspectRatio.h"
#include "core/util/ScreenCamera.h"
#include "core/util/TextureScrollUV.h"
#include "core/util/UGUIDynamicPlacementManager.h"
#include "engine/object/TypeRegistry.h"

void RegisterUtil() {
    // Static members live as long as the process, so without these resets a second call would
    // start with what the previous run left behind.
    D::typeList.clear();
    Logger::ResetStatics();
    LogStash::ResetStatics();
    MXRDebug::ResetStatics();
    DateTimeCheat::ResetStatics();
    // The shared instance is emptied directly here, so it no longer refers to a camera from before
    // this call.
    WordUICamera::instance.reset();

    // The string is separate from the class name: renaming the class in code leaves the registered
    // name as it was, and anything that looks the type up by name depends on the string.
    engine::TypeRegistry::Register<AsyncExecution>("AsyncExecution");
    engine::TypeRegistry::Register<LoadTimer>("LoadTimer");
    engine::TypeRegistry::Register<ExecutionOrderTester>("ExecutionOrderTester");
    engine::TypeRegistry::Register<FrameSkipper>("FrameSkipper");
    DebugBanner::Register();
    engine::TypeRegistry::Register<FixedIntervalUpdater>("FixedIntervalUpdater");
    UUI_EventsController::Register();
    engine::TypeRegistry::Register<CameraManagerUGUI>("CameraManagerUGUI");
    engine::TypeRegistry::Register<CameraOperatorUGUI>("CameraOperatorUGUI");
    // On cameras and canvases that templates build, so their copies keep them.
    engine::TypeRegistry::Register<ScreenCamera>("ScreenCamera");
    // No include above is named after MainCameraCanvas, WordUICamera or UGUIRawImageScrollUV;
    // their definitions arrive through the other headers, so check for these three before removing
    // an include that looks unneeded.
    engine::TypeRegistry::Register<MainCameraCanvas>("MainCameraCanvas");
    engine::TypeRegistry::Register<CCamera>("CCamera");
    engine::TypeRegistry::Register<WordUICamera>("WordUICamera");
    engine::TypeRegistry::Register<ScaleBasedOnAspectRatio>("ScaleBasedOnAspectRatio");
    engine::TypeRegistry::Register<TextureScrollUV>("TextureScrollUV");
    engine::TypeRegistry::Register<UGUIRawImageScrollUV>("UGUIRawImageScrollUV");
    engine::TypeRegistry::Register<RawImageSkew>("RawImageSkew");
    engine::TypeRegistry::Register<CRotate>("CRotate");
    // The statics of the widget group are reset inside this call, after the registrations above
    // and not with the resets at the top.
    RegisterUtilWidgets();
    engine::TypeRegistry::Register<DateTimeCheat>("DateTimeCheat");
    UGUIDynamicPlacementManager::Register();
}
