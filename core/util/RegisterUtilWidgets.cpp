/*
 * Resets the statics of two widget helpers, registers the widget components by name and then calls
 * the classes that set up templates. Control runs straight down through these three steps.
 * RegisterUtil calls this function, so one call there covers both groups.
 */
#include "core/util/RegisterUtilWidgets.h"

#include "core/util/BackButtonSceneController.h"
#include "core/util/ButtonGotoScene.h"
#include "core/util/ButtonPlayGame.h"
#include "core/util/ButtonWindowToggle.h"
#include "core/util/DestroyOnDisable.h"
#include "core/util/DeviceKeypressManager.h"
#include "core/util/ExtraProgress.h"
#include "core/util/ExtraProgressFlexible.h"
#include "core/util/KVMyToggle.h"
#include "core/util/MyButton.h"
#include "core/util/Objectionable.h"
#include "core/util/TimerText.h"
#include "core/util/TweenCoinsText.h"
#include "core/util/UGUIClickableMask.h"
#include "engine/object/TypeRegistry.h"

void RegisterUtilWidgets() {
    // Empties the forbidden word list; the next name check loads it again.
    Objectionable::ResetStatics();
    DeviceKeypressManager::ResetStatics();

    // The base button is registered as a component in its own right, so an object can carry it for
    // the click sound alone.
    engine::TypeRegistry::Register<MyButton>("MyButton");
    engine::TypeRegistry::Register<ButtonGotoScene>("ButtonGotoScene");
    engine::TypeRegistry::Register<ButtonPlayGame>("ButtonPlayGame");
    engine::TypeRegistry::Register<ButtonWindowToggle>("ButtonWindowToggle");
    engine::TypeRegistry::Register<UGUIClickableMask>("UGUIClickableMask");
    engine::TypeRegistry::Register<DestroyOnDisable>("DestroyOnDisable");
    engine::TypeRegistry::Register<DeviceKeypressManager>("DeviceKeypressManager");
    engine::TypeRegistry::Register<BackButtonSceneController>("BackButtonSceneController");
    engine::TypeRegistry::Register<TimerText>("TimerText");
    engine::TypeRegistry::Register<ExtraProgress>("ExtraProgress");
    engine::TypeRegistry::Register<ExtraProgressFlexible>("ExtraProgressFlexible");
    engine::TypeRegistry::Register<TweenCoinsText>("TweenCoinsText");

    // The component names above are in the registry by now, so whatever these calls build can rely
    // on them; keep new template calls below the Register lines. This Register is the class's own
    // static function, separate from the registry entry made for ButtonPlayGame above.
    ButtonPlayGame::Register();
    ButtonGotoScene::RegisterTemplate();
    ButtonWindowToggle::RegisterTemplate();
    // KVMyToggle is the one class in this block without a Register line above; this call is its
    // only entry point here.
    KVMyToggle::RegisterTemplates();
    UGUIClickableMask::RegisterTemplate();
    TimerText::RegisterTemplate();
    ExtraProgress::RegisterTemplate();
    ExtraProgressFlexible::RegisterTemplate();
    TweenCoinsText::RegisterTemplate();
}
