#include "trivia/quiz/ZBLHintReminderController.h"

#include "engine/prefs/PlayerPrefs.h"

void ZBLHintReminderController::SpendGems() { engine::PlayerPrefs::SetInt(kPurchasedHintKey, 1); }
