/*
 * Runs the phrase game's debug shortcuts and writes its part of the debug text. The shortcuts act
 * only in the game scene and pass the work to the gameplay controller, while the text is built
 * from that controller's current game, the player and the shared meta behaviour.
 */
#include "framework/behaviour/OMBHackBehavior.h"

#include <fmt/format.h>

#include "devtools/pages/SROptions_OMB.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/OMBGameplayState.h"
#include "titles/phrase/OMBPlayer.h"

void OMBHackBehavior::Hack_CompleteLevelBehavior() {
    if (!InGameScene()) return;
    if (OMBGameplayController* controller = OMBGameplayController::Instance()) controller->Hack_CompleteLevel();
    // The panel closes even when there was no controller to complete the level; only being outside
    // the game scene leaves it open.
    HideDebugPanel();
}

void OMBHackBehavior::Hack_CompleteChapterBehavior() {
    if (!InGameScene()) return;
    if (OMBGameplayController* controller = OMBGameplayController::Instance()) controller->Hack_CompleteChapter();
    HideDebugPanel();
}

MaxaroonSROptionsParent<void>* OMBHackBehavior::GetGameSpecificSROptions() { return &SROptions_OMB::Instance(); }

void OMBHackBehavior::AppendGameLevelInfo(std::string& builder) {
    OMBGameplayController* controller = OMBGameplayController::Instance();
    const OMBGameplayState* game = controller ? controller->getCurrentGame().get() : nullptr;
    // One test covers both a missing controller and a controller without a running game.
    if (!game) {
        AppendLine(builder, kNoGameplayData);
        return;
    }
    const OMBPlayer* player = OMBPlayer::Instance();
    builder += "<b>General Info</b>\n";
    builder += fmt::format("Success %: <b>{0}</b>\n\n", player ? player->SuccessPercentageStandardModeString() : "");
    builder += fmt::format("<b>Current Level Info [Level <b>{0}</b>]</b>\n", MetaGameBehavior::Current().PlayerLevel());
    // Stands in when the game has no level data, so the lines below print default values instead
    // of reading through null. It must outlive the reference bound to it.
    const OMBLevelObject empty;
    const OMBLevelObject& level = game->levelData ? *game->levelData : empty;
    builder += fmt::format("Id: <b>{0}</b>\n", level.id);
    builder += fmt::format("Phrase: <b>{0}</b>\n", level.phrase);
    builder += fmt::format("Clue: <b>{0}</b>\n", level.clue);
    builder += fmt::format("Retries for this level: <b>{0}</b>\n", game->retryAttempts);
}
