#include "framework/behaviour/HackBehavior.h"

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "engine/base/Log.h"

std::string HackBehavior::SR_ChapterName() {
    engine::Log::Info("Sr_chapter overload not set");
    return {};
}

void HackBehavior::ReloadGameplayLevel() { engine::Log::Info("ReloadGameplayLevel not implemented for current game."); }
void HackBehavior::Hack_CompleteLevelBehavior() { engine::Log::Info("Complete Level Hack Not Implemented"); }
void HackBehavior::Hack_CompleteChapterBehavior() { engine::Log::Info("Complete Chapter Hack Not Implemented"); }
void HackBehavior::Hack_RestartLevel() { engine::Log::Info("Restart Level Hack Not Implemented"); }

// The debug message display comes with the debug tools; the message goes to the log until then.
void HackBehavior::SetInfinityMode(bool) {
    engine::Log::Info("Infinite Freeplay debug button not implemented for " + std::string(Kavelin::NameOf(App::Game())));
}

void HackBehavior::AppendGameLevelInfo(std::string&) {
    engine::Log::Info("trying to append game level info but no behavior has been specified for this game");
}

void HackBehavior::AppendCategoriesInfo(std::string&) {
    engine::Log::Info("trying to append categories info but no behavior has been specified for this game");
}
