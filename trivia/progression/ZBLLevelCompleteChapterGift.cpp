// The chapter gift of the card-game level-complete window.
#include "core/persistence/CPlayerPrefs.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "trivia/progression/ZBLLevelComplete.h"

void ZBLLevelComplete::OpenChapterReward() {
    CPlayerPrefs::SetInt(lastChapterCollectedKey, MetaGameBehavior::Current().PlayerLevel());
    CPlayerPrefs::Save();
    Close(false, false);
    ReopenLevelComplete();
}
