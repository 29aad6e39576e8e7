#include "core/util/RegisterUtil.h"

#include "core/util/AsyncExecution.h"
#include "core/util/D.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/ExecutionOrderTester.h"
#include "core/util/UUI_EventsController.h"
#include "core/util/FixedIntervalUpdater.h"
#include "core/util/FrameSkipper.h"
#include "core/util/LoadTimer.h"
#include "core/util/LogStash.h"
#include "core/util/Logger.h"
#include "core/util/MXRDebug.h"
#include "core/util/RegisterUtilWidgets.h"
#include "core/util/UGUIDynamicPlacementManager.h"
#include "engine/object/TypeRegistry.h"

void RegisterUtil() {
    D::typeList.clear();
    Logger::ResetStatics();
    LogStash::ResetStatics();
    MXRDebug::ResetStatics();
    DateTimeCheat::ResetStatics();

    engine::TypeRegistry::Register<AsyncExecution>("AsyncExecution");
    engine::TypeRegistry::Register<LoadTimer>("LoadTimer");
    engine::TypeRegistry::Register<ExecutionOrderTester>("ExecutionOrderTester");
    engine::TypeRegistry::Register<FrameSkipper>("FrameSkipper");
    engine::TypeRegistry::Register<FixedIntervalUpdater>("FixedIntervalUpdater");
    engine::TypeRegistry::Register<UUI_EventsController>("UUI_EventsController");
    RegisterUtilWidgets();
    engine::TypeRegistry::Register<DateTimeCheat>("DateTimeCheat");
    UGUIDynamicPlacementManager::Register();
}
