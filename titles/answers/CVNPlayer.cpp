/*
 * The player record of this title: three counters for levels played, levels won and the tutorial,
 * on top of the shared Player. Saving goes through an EasySaver driven by the member table and
 * then writes the player prefs. Loading runs the base load and afterwards lets the counters found
 * in the prefs win.
 */
#include "titles/answers/CVNPlayer.h"

#include <limits>

#include "core/app/App.h"
#include "core/persistence/EasySaver.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "framework/behaviour/MetaGameBehavior.h"

CVNPlayer::CVNPlayer() = default;
CVNPlayer::~CVNPlayer() = default;

// Built once, on first use, and joined with the base record's table. The keys are the ones
// LoadFromLocal reads, so a counter added here needs an entry there too.
const SavedMemberTable<CVNPlayer>& CVNPlayer::SavedMembers() {
    static const SavedMemberTable<CVNPlayer> table =
        SavedMemberTable<CVNPlayer>()
            .Field("standardLevelsPlayed", &CVNPlayer::standardLevelsPlayed, SoftSaved{kLevelsPlayedKey, true})
            .Field("standardLevelsCompleteSuccess", &CVNPlayer::standardLevelsCompleteSuccess,
                   SoftSaved{kLevelsWonKey, true})
            .Field("tutorialCompleted", &CVNPlayer::tutorialCompleted, SoftSaved{kTutorialKey, true})
            .Inherit(Player::SavedMembers());
    return table;
}

// Gives a fresh record with default values, not a copy of this one.
std::shared_ptr<Player> CVNPlayer::CreateOfSameClass() const { return std::make_shared<CVNPlayer>(); }

// Null when there is no current player or when it is a record of another class, so callers must
// test it.
CVNPlayer* CVNPlayer::Instance() { return dynamic_cast<CVNPlayer*>(App::Player()); }

// The saver keeps a plain pointer to this record, which owns it, so the two end together.
void CVNPlayer::BuildReflectedLists() { saver_ = std::make_unique<EasySaver<CVNPlayer>>(this); }

EasySaver<CVNPlayer>& CVNPlayer::Saver() {
    // A record saved before its load still writes through a saver of its own.
    if (!saver_) BuildReflectedLists();
    return *saver_;
}

void CVNPlayer::SoftSave() {
    Saver().SoftSaveLite();
    PrefsSerializationManager::SavePlayerPrefs();
}

void CVNPlayer::Save() {
    Saver().SoftSaveFull();
    PrefsSerializationManager::SavePlayerPrefs();
}

void CVNPlayer::AddHardSaves(engine::Json& dictionary) { Saver().AddHardSavesToDictionary(dictionary); }

void CVNPlayer::TrustServerData(const engine::Json& diff) { Player::TrustServerData(diff); }

void CVNPlayer::LoadFromLocal() {
    Player::LoadFromLocal();
    // A missing key leaves the value of the base load in place. The list needs one common pair
    // type, so all counters listed must have the same type.
    for (auto [key, member] : {std::pair{kLevelsPlayedKey, &standardLevelsPlayed},
                               std::pair{kLevelsWonKey, &standardLevelsCompleteSuccess},
                               std::pair{kTutorialKey, &tutorialCompleted}})
        if (engine::PlayerPrefs::HasKey(key)) *member = engine::PlayerPrefs::GetInt(key, *member);
}

void CVNPlayer::CreateNewPlayer(const std::string& newId) {
    Player::CreateNewPlayer(newId);
    // Follows the base call, so the title's starting stars replace whatever the base put there.
    _stars = MetaGameBehavior::Current().PlayerInitialGoldenCurrency();
    standardLevelsPlayed = 0;
    standardLevelsCompleteSuccess = 0;
    tutorialCompleted = 0;
}

float CVNPlayer::SuccessPercentageStandardMode() const {
    // No level played yet: 0 ÷ 0, not a number.
    if (standardLevelsPlayed == 0 && standardLevelsCompleteSuccess == 0) return std::numeric_limits<float>::quiet_NaN();
    // 3 wins in 8 levels give 37.5, and the text version rounds to at most two decimals: 2 in 3
    // reads 66.67.
    return static_cast<float>(standardLevelsCompleteSuccess) / static_cast<float>(standardLevelsPlayed) * 100.0f;
}

std::string CVNPlayer::SuccessPercentageStandardModeString() const {
    return engine::Format("{0:0.##}", SuccessPercentageStandardMode());
}

// Changes the counters in memory only; they last beyond the session once a save follows.
void CVNPlayer::TrackLevelCompleteSuccessRate(bool isSuccess) {
    ++standardLevelsPlayed;
    if (isSuccess) ++standardLevelsCompleteSuccess;
}
