/*
 * Registers the window system's component classes under string names, then has the queue
 * controller register its templates.
 */
#include "ui/windows/RegisterWindows.h"

#include "engine/object/TypeRegistry.h"
#include "ui/widgets/ButtonOpenHelpShift.h"
#include "ui/widgets/SetTextToGameName.h"
#include "ui/widgets/UGUIMonolithTutorialHighlights.h"
#include "ui/widgets/VFXClip.h"
#include "ui/windows/AnimatedTransitionUIElement.h"
#include "ui/windows/FadeToBGTag.h"
#include "ui/windows/JNXWindowManager.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/KVWindow.h"
#include "ui/windows/KVWindowBackgroundHandler.h"
#include "ui/windows/KVWindowManager.h"
#include "ui/windows/WindowTransitionTween.h"

// Each string is separate from the C++ identifier: renaming a class leaves its registered name as
// it was until the literal is edited too. A new window component needs its own line here to be
// registered along with the others.
void RegisterWindows() {
    engine::TypeRegistry::Register<KVWindow>("KVWindow");
    engine::TypeRegistry::Register<WindowTransitionTween>("WindowTransitionTween");
    engine::TypeRegistry::Register<KVWindowBackgroundHandler>("KVWindowBackgroundHandler");
    engine::TypeRegistry::Register<JNXWindowManager>("JNXWindowManager");
    engine::TypeRegistry::Register<JNXWindowQueueController>("JNXWindowQueueController");
    engine::TypeRegistry::Register<KVWindowManager>("KVWindowManager");
    engine::TypeRegistry::Register<AnimatedTransitionUIElement>("AnimatedTransitionUIElement");
    engine::TypeRegistry::Register<FadeToBGTag>("FadeToBGTag");
    engine::TypeRegistry::Register<VFXClip>("VFXClip");
    engine::TypeRegistry::Register<UGUIMonolithTutorialHighlights>("UGUIMonolithTutorialHighlights");
    engine::TypeRegistry::Register<SetTextToGameName>("SetTextToGameName");
    engine::TypeRegistry::Register<ButtonOpenHelpShift>("ButtonOpenHelpShift");
    // Comes last, so the component names above are already registered when the controller
    // registers its templates.
    JNXWindowQueueController::RegisterTemplates();
}
