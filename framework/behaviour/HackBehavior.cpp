/*
 * Gives the debug tools a harmless answer for a title without hooks of its own: the base bodies
 * report the gap by log or toast and leave the game as it is. The static helpers at the end are
 * shared by the subclasses.
 */
#include "framework/behaviour/HackBehavior.h"

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "devtools/panel/DebugPages.h"
#include "devtools/panel/DebugScreens.h"
#include "engine/base/Log.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "platform/debugconsole/DebugConsole.h"

std::string HackBehavior::SR_ChapterName() {
    // The placeholder is both logged and returned, so the caller still has a text to show.
    engine::Log::Info(kChapterNameNotSet);
    return kChapterNameNotSet;
}

void HackBehavior::ReloadGameplayLevel() { engine::Log::Error("ReloadGameplayLevel not implemented for current game."); }
void HackBehavior::Hack_CompleteLevelBehavior() { engine::Log::Error("Complete Level Hack Not Implemented"); }
void HackBehavior::Hack_CompleteChapterBehavior() { engine::Log::Error("Complete Chapter Hack Not Implemented"); }
void HackBehavior::Hack_RestartLevel() { engine::Log::Error("Restart Level Hack Not Implemented"); }

// The page is a shared instance, so the caller must not delete the pointer.
MaxaroonSROptionsParent<void>* HackBehavior::GetGameSpecificSROptions() { return &MaxaroonSROptionsMain::Instance(); }

void HackBehavior::SetInfinityMode(bool) {
    // The requested state is ignored; switching on and switching off show the same toast.
    DebugMessageDisplay::DisplayMessage(
        "Infinite Freeplay debug button not implemented for " + std::string(Kavelin::NameOf(App::Game())), 3);
}

void HackBehavior::AppendGameLevelInfo(std::string&) {
    engine::Log::Warning("trying to append game level info but no behavior has been specified for this game");
}

void HackBehavior::AppendCategoriesInfo(std::string&) {
    engine::Log::Warning("trying to append categories info but no behavior has been specified for this game");
}

bool HackBehavior::InGameScene() {
    // The running title decides what counts as the game scene, through its own override of
    // getActiveSceneType.
    if (MetaGameBehavior::Current().getActiveSceneType() == SceneType::Game) return true;
    engine::Log::Info(kOnlyInGame);
    return false;
}

void HackBehavior::HideDebugPanel() {
    // Does nothing while the debug service does not exist.
    if (auto* service = platform::debugconsole::DebugService::Instance()) service->HideDebugPanel();
}

void HackBehavior::AppendLine(std::string& builder, const std::string& line) {
    builder += line;
    builder += '\n';
}
