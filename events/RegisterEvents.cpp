#include "events/RegisterEvents.h"

#include "events/framework/DebugBannerLog.h"
#include "events/framework/KavelinEventsController.h"
#include "engine/object/TypeRegistry.h"

void RegisterEvents() {
    engine::TypeRegistry::Register<KavelinEventsController>("KavelinEventsController");
    engine::TypeRegistry::Register<DebugBannerLog>("DebugBannerLog");
}
