/*
 * Runs the daily set of phrases from one stored status: the last day played, the progress, the
 * saved phrase and the day a reminder was planned. Play resets the status on a new day and loads
 * the game scene, where SetupLevel resumes the saved phrase or draws a new one. CompleteQuestion
 * opens the window for a right or wrong answer; CollectReward then pays and raises the progress,
 * and StartNextQOTDQuestion or Complete moves on. Progress counts paid phrases, and reaching
 * maxPOTDLevels means the set is over, whether by winning or by EndSetEarly.
 */
#include "titles/phrase/modes/OMBPhraseOfTheDayController.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/SceneDictator.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/DateTimeCheat.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/random/Random.h"
#include "engine/resources/Templates.h"
#include "engine/text/Decimal.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/LocalNotificationsPlugin.h"
#include "titles/phrase/OMBDataParser.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/OMBGameplayState.h"

namespace {

const OMBEcon& Econ() { return *App::GetGameSpecificEcon<OMBEcon>(); }

// Without a player the level counts as 0, so an unlock level of 1 or more keeps the mode closed.
int PlayerLevel() {
    Player* player = App::Player();
    return player ? player->level() : 0;
}

engine::DateTime Today() { return DateTimeCheat::Today().Date(); }

// The hour alone decides: 15:59 is before the trigger, 16:00 is not.
bool BeforeTriggerHour() { return DateTimeCheat::Now().Hour() < OMBPhraseOfTheDayController::kNotificationHour; }

}  // namespace

// ---- life cycle ----

void OMBPhraseOfTheDayController::InitMonoSingleton() {
    MonoSingleton<OMBPhraseOfTheDayController>::InitMonoSingleton();
    Status = std::make_unique<OMBQotdStatus>();
    Status->LoadFromJSON();
    // The listener holds a Ref and tests it on each call, so a scene load after this object is
    // gone does nothing.
    engine::Ref<OMBPhraseOfTheDayController> self(this);
    sceneToken_ = SceneDictator::Instance()->OnSceneLoaded.Add([self](SceneType scene) {
        if (self) self->OnSceneLoaded(scene);
    });
}

void OMBPhraseOfTheDayController::OnDisable() {
    // The dictator may go first when the game shuts down, so its existence is checked before it is
    // asked for. Token 0 means not listening, which makes a second disable harmless.
    if (sceneToken_ && SceneDictator::InstanceExists()) SceneDictator::Instance()->OnSceneLoaded.Remove(sceneToken_);
    sceneToken_ = 0;
}

void OMBPhraseOfTheDayController::OnSceneLoaded(SceneType scene) {
    if (scene == SceneType::Lobby && Status) Status->IsPlaying = false;
}

// ---- eligibility ----

bool OMBPhraseOfTheDayController::IsFeatureEnabled() const {
    // A negative unlock level switches the mode off for everyone. The phrase list comes last
    // because the first call to Levels() has to load it.
    if (Econ().qotdUnlockLevel < 0) return false;
    if (MetaGameBehavior::Current().GetCurrentLanguage() != "en") return false;
    // Fewer than two phrases leave the draw nothing to pick.
    return Levels().size() >= 2;
}

bool OMBPhraseOfTheDayController::IsEligible() const {
    if (!IsFeatureEnabled() || PlayerLevel() < Econ().qotdUnlockLevel) return false;
    if (!Status) return true;
    // An older play date is enough even if that day's set was finished, since the progress is
    // reset only in Play. On the same day progress 2 of 3 still lets the player in, and 3 does
    // not.
    return Status->LastPlayedTime.Date() < Today() || Status->qotdProgress < maxPOTDLevels;
}

void OMBPhraseOfTheDayController::CheckStatusReset() {
    // A second call on the same day changes nothing, so reopening the mode keeps the progress and
    // the half-solved phrase.
    if (!Status || Status->LastPlayedTime.Date() == Today()) return;
    Status->LastPlayedTime = Today();
    Status->qotdProgress = 0;
    Status->savedLevelData.clear();
}

void OMBPhraseOfTheDayController::Play() {
    if (Status) Status->IsPlaying = true;
    // The mode has to be set before the game scene loads, since the controllers there are chosen
    // by it. The reset comes before the save, so what is stored already belongs to today.
    OMBGameplayController::currentGameplayMode = OMBGameplayMode::qotd;
    CheckStatusReset();
    if (Status) Status->SaveToJSON();
    MetaGameBehavior::Current().LoadScene(SceneType::Game, false);
}

OMBQOTDPhrase OMBPhraseOfTheDayController::GetReward() const {
    const OMBEcon& econ = Econ();
    // Progress is the number of phrases already paid, so 0 is the first phrase, 1 the second and 2
    // the third. Other values and a missing status fall to the normal reward. The answer changes
    // as soon as CollectReward counts the phrase, so a caller that needs it later must keep a
    // copy.
    switch (Status ? Status->qotdProgress : 0) {
        case 1: return econ.QotdBonusReward;
        case 2: return econ.QotdPh3Reward;
        default: return econ.QotdNormalReward;
    }
}

// ---- the day's phrase ----

const std::vector<OMBLevelObject>& OMBPhraseOfTheDayController::Levels() const {
    // A list that fails to load is kept as an empty one and not tried again. As the list is not
    // replaced once set, the pointers GetNextOMBQOTDLevel returns into it stay valid as long as
    // this controller.
    if (!levels_) levels_ = OMBDataParser::LoadQOTDLevelData().value_or(std::vector<OMBLevelObject>{});
    return *levels_;
}

std::vector<int> OMBPhraseOfTheDayController::UsedIndexes() {
    bool ok = false;
    const engine::Json list = engine::ParseJson(CPlayerPrefs::GetString(kUsedIndexesKey, "[]"), &ok);
    std::vector<int> used;
    if (!ok || !list.is_array()) return used;
    // Entries that are not whole numbers are skipped; the rest of the record still counts.
    for (const engine::Json& entry : list)
        if (entry.is_number_integer()) used.push_back(entry.get<int>());
    return used;
}

void OMBPhraseOfTheDayController::SetUsedIndexes(const std::vector<int>& used) {
    CPlayerPrefs::SetString(kUsedIndexesKey, engine::Dump(engine::Json(used)));
    PrefsSerializationManager::SavePlayerPrefs();
}

const OMBLevelObject* OMBPhraseOfTheDayController::GetNextOMBQOTDLevel(int& definedIndex) {
    const std::vector<OMBLevelObject>& list = Levels();
    const int count = static_cast<int>(list.size());
    // A position inside the list is a lookup only: nothing is drawn and the record of used phrases
    // stays as it was. SetupLevel uses this to find a saved phrase again.
    if (definedIndex >= 0 && definedIndex < count) return &list[static_cast<size_t>(definedIndex)];

    std::vector<int> used = UsedIndexes();
    // Draws from the present list cannot make a record this long, since they do not repeat an
    // index and the record is emptied on the last candidate. Such a record is discarded.
    if (static_cast<int>(used.size()) >= count + 2) used.clear();
    // The last phrase of the list is never drawn.
    auto candidatesLeft = [&] {
        std::vector<int> candidates;
        for (int i = 0; i < count - 1; ++i)
            if (std::find(used.begin(), used.end(), i) == used.end()) candidates.push_back(i);
        return candidates;
    };
    std::vector<int> candidates = candidatesLeft();
    // Reached when the stored record covers every candidate, or when the list has fewer than two
    // phrases. Clearing the record helps in the first case; in the second the result stays empty
    // and null is returned with nothing saved.
    if (candidates.empty()) {
        engine::Log::Error(kNoCandidateLog);
        used.clear();
        candidates = candidatesLeft();
    }
    if (candidates.empty()) return nullptr;
    // The upper bound is exclusive, so the result is a valid position in candidates. The caller
    // gets the phrase's position in the full list through definedIndex.
    definedIndex = candidates[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(candidates.size())))];

    // Recorded so the day's phrases repeat only after every candidate was drawn.
    used.push_back(definedIndex);
    // The phrase just drawn was the last one left, so the round starts over. With 5 phrases the
    // candidates are 0 to 3; if 0, 2 and 3 are used, 1 is drawn and an empty record is stored.
    if (candidates.size() == 1) used.clear();
    SetUsedIndexes(used);
    return &list[static_cast<size_t>(definedIndex)];
}

void OMBPhraseOfTheDayController::SetupLevel(std::shared_ptr<OMBGameplayState>& newGame) {
    if (!newGame) newGame = std::make_shared<OMBGameplayState>();
    if (Status && !Status->savedLevelData.empty()) {
        if (OMBGameplayState::Deserialize(Status->savedLevelData, *newGame)) {
            int index = newGame->levelIndex;
            if (const OMBLevelObject* level = GetNextOMBQOTDLevel(index)) {
                // The phrase comes from the list by the saved index, while the player's progress
                // in it comes from the saved text.
                newGame->levelData = *level;
                newGame->levelIndex = index;
            }
            return;
        }
        engine::Log::Error("OMBPhraseOfTheDayController: the saved daily phrase does not read; a new one is drawn");
        // The unreadable save is dropped and the state replaced, so nothing a failed read left
        // behind gets into the new phrase.
        Status->savedLevelData.clear();
        newGame = std::make_shared<OMBGameplayState>();
    }

    OMBGameplayState& state = *newGame;
    state.trackingLevel = PlayerLevel();
    // -1 lies outside the list, which asks GetNextOMBQOTDLevel for a new draw.
    int index = -1;
    const OMBLevelObject* level = GetNextOMBQOTDLevel(index);
    if (!level) {
        engine::Log::Error("OMBPhraseOfTheDayController: no daily phrase to play");
        return;
    }
    state.levelData = *level;
    state.levelIndex = index;
    // Tokens depend on the position in the day's set, through the same entry that later gives the
    // reward.
    state.tokensRemaining = GetReward().tokensAmount;
    OMBDataParser::BuildSlots(state, *level);
    state.chestType = Econ().GetChestType();
}

void OMBPhraseOfTheDayController::UpdateSavedGame(const OMBGameplayState* state) {
    if (!Status) return;
    if (!state) {
        // Cleared in memory only; the next SaveToJSON writes it. After a revealed answer that is
        // the one in EndSetEarly.
        Status->savedLevelData.clear();
        return;
    }
    Status->savedLevelData = state->Serialize();
    Status->SaveToJSON();
}

// ---- the end of a phrase ----

void OMBPhraseOfTheDayController::CompleteQuestion(bool correctAnswer) {
    OMBGameplayController* game = OMBGameplayController::Instance();
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (correctAnswer) {
        // The progress is not raised here. The phrase counts when the reward window calls
        // CollectReward.
        meta.ShowUGUIMonolith(kRewardPopup, false);
        if (game) game->TrackLevelComplete(true);
        return;
    }
    // The set is ended and saved before the window opens, so closing the game at that window does
    // not bring the day's phrases back.
    EndSetEarly();
    meta.ShowUGUIMonolith(kIncorrectPopup, false);
    if (game) game->TrackLevelComplete(false, kFailIncorrectGuess);
}

void OMBPhraseOfTheDayController::EndSetEarly() {
    if (!Status) return;
    // Jumping to the maximum is what makes IsEligible refuse for the rest of the day.
    Status->qotdProgress = maxPOTDLevels;
    Status->SaveToJSON();
    KillLPNIfEndedBeforeTrigger();
}

void OMBPhraseOfTheDayController::CollectReward(bool adReward) {
    // Read before the progress goes up, or the next phrase's reward would be paid. Every call pays
    // and counts, so call it once per phrase. A reward of 50 with a video pays 100.
    const OMBQOTDPhrase reward = GetReward();
    const int amount = reward.rewardAmount * (adReward ? 2 : 1);
    if (Player* player = App::Player()) {
        if (reward.rewardType == OMBQOTDPhrase::RewardType::GEM)
            player->AddGems(amount, kRewardSource, "");
        else
            player->AddCredits(engine::Decimal(amount), kRewardSource, "", nullptr, true);
    }
    if (!Status) return;
    ++Status->qotdProgress;
    Status->SaveToJSON();
}

void OMBPhraseOfTheDayController::StartNextQOTDQuestion() {
    if (Status) {
        // With the save emptied, SetupLevel in the reloaded scene draws a new phrase instead of
        // resuming the solved one.
        Status->savedLevelData.clear();
        Status->SaveToJSON();
    }
    MetaGameBehavior::Current().LoadScene(SceneType::Game, true);
}

void OMBPhraseOfTheDayController::Complete() {
    if (Status) Status->IsPlaying = false;
    // After the last phrase the progress is at the maximum already; the call still matters for
    // saving the status and withdrawing the reminder.
    EndSetEarly();
    MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
}

// ---- the reminder ----

void OMBPhraseOfTheDayController::CheckQOTD() { CheckLPN(); }

void OMBPhraseOfTheDayController::CheckLPN() {
    if (!Status || !BeforeTriggerHour()) return;
    const engine::DateTime today = Today();
    // The first check of a day before 16:00 plans the reminder and stores the day, so later checks
    // skip this part even after a restart. From 16:00 on the method returns above and plans
    // nothing.
    if (Status->LastLPNSetupTime.Date() < today) {
        LocalNotificationsPlugin::PostNotification(NotificationType::ZBL_QUESTION_OF_THE_DAY,
                                                   today.AddHours(kNotificationHour), NotificationInterval::NO_INTERVAL,
                                                   std::string(kNotificationTitle), std::string(kNotificationMessage),
                                                   engine::Json{{"notification_type", "daily_phrases"}},
                                                   NotificationPriority::DEFAULT, true);
        Status->LastLPNSetupTime = today;
        Status->SaveToJSON();
        return;
    }
    if (Status->LastPlayedTime.Date() == today && Status->qotdProgress >= maxPOTDLevels) KillLPNIfEndedBeforeTrigger();
}

void OMBPhraseOfTheDayController::KillLPNIfEndedBeforeTrigger() {
    const engine::DateTime today = Today();
    // Goes on only if a reminder was planned today, its hour has not come and it was not withdrawn
    // already in this run. killedOn_ is not stored, so after a restart the withdrawal may be sent
    // once more.
    if (!Status || Status->LastLPNSetupTime.Date() != today || !BeforeTriggerHour() || killedOn_ == today) return;
    killedOn_ = today;
    LocalNotificationsPlugin::KillNotification(NotificationType::ZBL_QUESTION_OF_THE_DAY);
    if (CompanyDevices* devices = CompanyDevices::Instance(); devices && devices->CompanyDevice())
        engine::Log::Info(kKillNotificationLog);
}

void OMBPhraseOfTheDayController::Register() {
    engine::TypeRegistry::Register<OMBPhraseOfTheDayController>("OMBPhraseOfTheDayController");
    engine::Templates::Register(kTemplatePath,
                                [](engine::GameObject& root) { root.AddComponent<OMBPhraseOfTheDayController>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath, {Kavelin::GameNames::Ombrisa});
}
