/*
 * Gates the piggy bank by player level and limits its automatic popup by comparing today's date
 * text with the stored one.
 */
#include "offers/ZBLPiggyBankManager.h"

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/util/DateTimeCheat.h"
#include "engine/text/Culture.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"

namespace {
// Shared by the check and the record, so both sides of the comparison have the same form.
std::string TodayText() { return DateTimeCheat::Today().ToString("d", engine::Culture::Invariant()); }
}  // namespace

bool ZBLPiggyBankManager::IsUnlocked() const {
    // An unlock level of 0 or less keeps the bank locked for everyone.
    const int unlock = App::getGameEcon()->PiggyBankUnlockLevel();
    return unlock > 0 && MetaGameBehavior::Current().PlayerLevel() >= unlock;
}

bool ZBLPiggyBankManager::CanAutoShow() const {
    return levelsPlayed >= 1 && CPlayerPrefs::GetString(kAutoShowKey) != TodayText();
}

void ZBLPiggyBankManager::RecordAutoShow() {
    CPlayerPrefs::SetString(kAutoShowKey, TodayText());
    CPlayerPrefs::Save();
}
