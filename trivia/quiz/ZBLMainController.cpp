/*
 * Counts and reports two early ways out, a quiz left unfinished and a challenge given up.
 */
#include "trivia/quiz/ZBLMainController.h"

#include <exception>

#include "core/app/TrackerManager.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVMusicController.h"

ZBLMainControllerEntry ZBLMainController::entryType = ZBLMainControllerEntry::normal;

void ZBLMainController::AbortQuiz() {
    // Runs before the check below, so it happens even with no quiz or a completed one.
    CheckShouldShowLowGems();
    if (!currentGame || currentGame->quizCompleted) return;
    ++abortedQuizzes;
    // Only tracked: the record, the save, the level and the rewards stay as they are.
    KVAudioController::FadeOutSceneMusic();
    try {
        std::shared_ptr<engine::Json> props = TrackLevelEnd(currentGame, true);
        // No properties still sends the event, just bare.
        if (props) TrackerManager::Instance()->track("ZBL Level Complete", *props);
        else TrackerManager::Instance()->track("ZBL Level Complete");
    } catch (const std::exception& e) {
        // A tracking failure is logged and goes no further, so leaving isn't interrupted.
        engine::Log::Error(std::string("ZBLMainController.AbortQuiz(): ") + e.what());
    }
}

void ZBLMainController::AbortChallenge() {
    playingChallenge = false;
    ++abortedChallenges;
    // Calling an empty std::function would throw.
    if (ShowLevelFailed) ShowLevelFailed();
}
