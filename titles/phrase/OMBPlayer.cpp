/*
 * Keeps three level counters on top of the base player record and moves them to and from the
 * preferences. Saving goes through an EasySaver built on first need, followed by a request to
 * write the store. Loading reads the counters back one by one under the same keys, after the base
 * load.
 */
#include "titles/phrase/OMBPlayer.h"

#include <limits>
#include <utility>

#include "core/app/App.h"
#include "core/persistence/EasySaver.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "framework/behaviour/MetaGameBehavior.h"

// Constructor and destructor are defined here because destroying saver_ needs the full EasySaver
// type, which this file includes.
OMBPlayer::OMBPlayer() = default;
OMBPlayer::~OMBPlayer() = default;

// Built once, on the first call, and shared by all records. A new counter needs an entry here, a
// pair in LoadFromLocal and a starting value in CreateNewPlayer.
const SavedMemberTable<OMBPlayer>& OMBPlayer::SavedMembers() {
    static const SavedMemberTable<OMBPlayer> table =
        SavedMemberTable<OMBPlayer>()
            .Field("standardLevelsPlayed", &OMBPlayer::standardLevelsPlayed, SoftSaved{PREFKEY_STN_LVL_PLAYED, true})
            .Field("standardLevelsCompleteSuccess", &OMBPlayer::standardLevelsCompleteSuccess,
                   SoftSaved{PREFKEY_STN_LVL_SUCCESS, true})
            .Field("tutorialCompleted", &OMBPlayer::tutorialCompleted, SoftSaved{PREFKEY_TUTORIAL_COMPLETED, true})
            .Inherit(Player::SavedMembers());
    return table;
}

// Gives a fresh record with default values, not a copy of this one.
std::shared_ptr<Player> OMBPlayer::CreateOfSameClass() const { return std::make_shared<OMBPlayer>(); }

OMBPlayer* OMBPlayer::Instance() { return dynamic_cast<OMBPlayer*>(App::Player()); }

// Replaces any earlier saver. The record owns the saver and hands it a plain pointer to itself.
void OMBPlayer::BuildReflectedLists() { saver_ = std::make_unique<EasySaver<OMBPlayer>>(this); }

EasySaver<OMBPlayer>& OMBPlayer::Saver() {
    // A record saved before its load still writes through a saver of its own.
    if (!saver_) BuildReflectedLists();
    return *saver_;
}

void OMBPlayer::SoftSave() {
    // The saver goes first so that the store write that follows includes its values.
    Saver().SoftSaveLite();
    PrefsSerializationManager::SavePlayerPrefs();
}

void OMBPlayer::Save() {
    Saver().SoftSaveFull();
    PrefsSerializationManager::SavePlayerPrefs();
}

void OMBPlayer::AddHardSaves(engine::Json& dictionary) { Saver().AddHardSavesToDictionary(dictionary); }

void OMBPlayer::TrustServerData(const engine::Json& diff) { Player::TrustServerData(diff); }

void OMBPlayer::LoadFromLocal() {
    Player::LoadFromLocal();
    // Pairs each key with its member; the keys must stay those named in SavedMembers.
    for (auto [key, member] : {std::pair{PREFKEY_STN_LVL_PLAYED, &standardLevelsPlayed},
                               std::pair{PREFKEY_STN_LVL_SUCCESS, &standardLevelsCompleteSuccess},
                               std::pair{PREFKEY_TUTORIAL_COMPLETED, &tutorialCompleted}})
        if (engine::PlayerPrefs::HasKey(key)) *member = engine::PlayerPrefs::GetInt(key, *member);
}

void OMBPlayer::CreateNewPlayer(const std::string& newId) {
    Player::CreateNewPlayer(newId);
    // Set after the base creation, so the title's starting amount replaces whatever the base put
    // there.
    _stars = MetaGameBehavior::Current().PlayerInitialGoldenCurrency();
    standardLevelsPlayed = 0;
    standardLevelsCompleteSuccess = 0;
    tutorialCompleted = 0;
}

float OMBPlayer::SuccessPercentageStandardMode() const {
    // Nothing counted yet: 0 ÷ 0, not a number.
    if (standardLevelsPlayed == 0 && standardLevelsCompleteSuccess == 0) return std::numeric_limits<float>::quiet_NaN();
    // The casts keep the fraction: 3 won of 4 played gives 75, where whole-number division would
    // give 0.
    return static_cast<float>(standardLevelsCompleteSuccess) / static_cast<float>(standardLevelsPlayed) * 100.0f;
}

std::string OMBPlayer::SuccessPercentageStandardModeString() const {
    return engine::Format("{0:0.##}", SuccessPercentageStandardMode());
}

// Changes the counts in memory; a later Save or SoftSave has to store them. A win raises both
// counts, so wins counted here never outrun levels played.
void OMBPlayer::TrackLevelCompleteSuccessRate(bool isSuccess) {
    ++standardLevelsPlayed;
    if (isSuccess) ++standardLevelsCompleteSuccess;
}
