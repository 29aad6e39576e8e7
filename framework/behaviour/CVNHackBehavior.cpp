/*
 * Lets a tester finish the running level or chapter and builds the text that describes the running
 * game. Both shortcuts go through the CVNGameplayController singleton and act only in the game
 * scene. The text joins the controller's current game, the player record, the player's level and
 * the economy's limits.
 */
#include "framework/behaviour/CVNHackBehavior.h"

#include <fmt/format.h>

#include "core/app/App.h"
#include "devtools/pages/SROptions_CVN.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "titles/answers/CVNEcon.h"
#include "titles/answers/CVNGameplayController.h"
#include "titles/answers/CVNPlayer.h"

void CVNHackBehavior::Hack_CompleteLevelBehavior() {
    if (!InGameScene()) return;
    // The panel closes even when no controller exists; outside the game scene it stays open.
    if (CVNGameplayController* controller = CVNGameplayController::Instance()) controller->Hack_CompleteLevel();
    HideDebugPanel();
}

void CVNHackBehavior::Hack_CompleteChapterBehavior() {
    if (!InGameScene()) return;
    if (CVNGameplayController* controller = CVNGameplayController::Instance()) controller->Hack_CompleteChapter();
    HideDebugPanel();
}

MaxaroonSROptionsParent<void>* CVNHackBehavior::GetGameSpecificSROptions() { return &SROptions_CVN::Instance(); }

void CVNHackBehavior::AppendGameLevelInfo(std::string& builder) {
    CVNGameplayController* controller = CVNGameplayController::Instance();
    // A missing controller and a controller without a game both end as null, so one check covers
    // them.
    const CVNGameplayState* game = controller ? controller->currentGame.get() : nullptr;
    if (!game) {
        AppendLine(builder, kNoGameplayData);
        return;
    }
    const CVNPlayer* player = CVNPlayer::Instance();
    builder += "<b>General Info</b>\n";
    builder += fmt::format("Success %: <b>{0}</b>\n\n", player ? player->SuccessPercentageStandardModeString() : "");
    builder += fmt::format("<b>Current Level Info [Level <b>{0}</b>]</b>\n", MetaGameBehavior::Current().PlayerLevel());
    const CVNEcon* econ = App::GetGameSpecificEcon<CVNEcon>();
    // Without an economy both limits fall back to 3, so the text can still be built.
    const int rounds = econ ? econ->numberOfPhases : 3;
    const int xsAllowed = econ ? econ->incorrectGuessesAllowed : 3;
    const CVNPhaseState* phase = game->currentPhase.get();
    // The round on screen is counted once, recorded or not.
    const int round = static_cast<int>(game->pastPhases.size()) + (phase && !game->IsRecorded(*phase) ? 1 : 0);
    // With two past phases and an unrecorded current one, 2 + 1 gives round 3; a recorded one adds
    // nothing, so three past phases also give 3.
    AppendLine(builder, fmt::format("Round: {0} of {1}", round, rounds));
    // Without a current phase the text ends at the round line, as the lines below all read from
    // the phase.
    if (!phase) return;
    AppendLine(builder, fmt::format("Question: {0}", phase->levelData.question));
    AppendLine(builder, fmt::format("Found: {0} of {1}", phase->discoveredAnswers.size(), phase->levelData.answers.size()));
    AppendLine(builder, fmt::format("Xs: {0} of {1}", phase->incorrectGuesses, xsAllowed));
}
