/*
 * Prepares the debug tools for a run: first it resets the static state their classes hold, then it
 * registers their component types by name. The resets come before the registrations, so nothing
 * that registering sets up is wiped by them.
 */
#include "devtools/RegisterDevtools.h"

#include "devtools/panel/DebugPages.h"
#include "devtools/panel/DebugPanelInstantiator.h"
#include "devtools/panel/DebugScreens.h"
#include "devtools/panel/EngineLoggerListener.h"
#include "devtools/pages/DesignAids.h"
#include "engine/object/TypeRegistry.h"
#include "platform/debugconsole/DebugConsole.h"

void RegisterDevtools() {
    platform::debugconsole::DebugService::ResetStatics();
    // The empty argument list picks the template's default arguments, so the reset is called on
    // that instantiation.
    MaxaroonSROptionsParent<>::ResetAll();
    HideMXRDebug::ResetStatics();
    EngineLoggerListener::ResetStatics();
    DebugPanelInstantiator::Register();
    // The names are plain strings, so renaming a class doesn't change the name it is registered
    // under.
    engine::TypeRegistry::Register<MXRHUDWindow>("MXRHUDWindow");
    engine::TypeRegistry::Register<DebugMessageDisplay>("DebugMessageDisplay");
    engine::TypeRegistry::Register<HideMXRDebug>("HideMXRDebug");
    engine::TypeRegistry::Register<DebugWindowManager>("DebugWindowManager");
    engine::TypeRegistry::Register<platform::debugconsole::TriggerArea>("TriggerArea");
    // The designers' drag helper and mock-up viewer.
    MXR_MocksViewer::Register();
}
