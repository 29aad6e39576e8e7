/*
 * Works out which day's reward a new player is due, opens the popup for it, grants it and plans
 * the next reminder. Its lasting state is two stored preferences, the collected count and the last
 * collection's date, from which GetTodaysRewardIndex derives a zero-based day. CheckAndShowPopup
 * creates the count one level before the unlock level and opens the window when a reward is due.
 * The window calls CollectNewUserReward, which grants, moves count and date forward and then
 * reschedules the reminder. The unlock level and the mode come from server knobs, read again on
 * each sync notification.
 */
#include "engagement/NewUserRewardsManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/net/KnobsModel.h"
#include "core/net/StorageManager.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/LocalNotificationsPlugin.h"
#include "social/competition/KVPortraitDataController.h"
#include "social/competition/PortraitCollectionPorgressPopup.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/quiz/ZBLStarsManager.h"

// Indexed by day, so entry i must carry dayIndex i. The stored count refers to these positions,
// and kDays fixes the length.
const std::array<NewUserReward, NewUserRewardsManager::kDays> NewUserRewardsManager::NewUserRewardsList{{
    {0, GiftRewardType::COINS, 200},
    {1, GiftRewardType::GEMS, 120},
    {2, GiftRewardType::COINS, 500},
    {3, GiftRewardType::COLLECTABLE_CARD, 4},
    {4, GiftRewardType::COLLECTION, 1},
    {5, GiftRewardType::GOLDEN_CURRENCY, 750},
    {6, GiftRewardType::GEMS, 300},
}};

namespace {

constexpr const char* kWindowType = "NewUserRewardsPopup";

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A knob value as an int: numbers as they are, text only when all of it is a
// whole number, anything else 0.
int KnobInt(const engine::Json& value) {
    if (value.is_number_integer()) return value.get<int>();
    if (value.is_number()) return static_cast<int>(value.get<double>());
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        try {
            size_t used = 0;
            const int v = std::stoi(text, &used);
            // stoi stops at the first character that is no digit: "5x" leaves used at 1 against a
            // size of 2 and gives 0, while "5" gives 5.
            return used == text.size() ? v : 0;
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

// Only a JSON boolean true or the word "true" in any letter case switches on; a number, 1
// included, reads as false.
bool KnobBool(const engine::Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text == "true";
    }
    return false;
}

}  // namespace

// ---- state ----

engine::DateTime NewUserRewardsManager::LocalServerNow() { return DateTimeCheat::ServerNow().ToLocalTime(); }

// Tells a stored count of 0 from no count at all, which rewardsCollected cannot, since it returns
// 0 for both.
bool NewUserRewardsManager::HasCountKey() { return engine::PlayerPrefs::HasKey(newUserRewardCollectedCountPref); }

int NewUserRewardsManager::rewardsCollected() const {
    return engine::PlayerPrefs::GetInt(newUserRewardCollectedCountPref, 0);
}

void NewUserRewardsManager::setRewardsCollected(int value) {
    engine::PlayerPrefs::SetInt(newUserRewardCollectedCountPref, value);
    PrefsSerializationManager::SavePlayerPrefs();
}

int NewUserRewardsManager::daysElapsedSinceLastCollect() const {
    const engine::DateTime now = LocalServerNow();
    const std::string stored = engine::PlayerPrefs::GetString(newUserRewardLastCollectedDatePref);
    // A missing or unreadable date counts as today: no popup until a collection stores one.
    const engine::DateTime last = stored.empty() ? now : MXRDateTime::ParseInvariant(stored, now);
    // Measured from midnight, not from the hour of collection: after a collection on Monday at
    // 23:00, Tuesday at 00:30 already gives 1 day.
    const engine::DateTime midnight = last.Date().AddDays(QAHACK_forcedDaysSinceCollect);
    return static_cast<int>(std::trunc((now - midnight).TotalDays()));
}

void NewUserRewardsManager::setDaysElapsedSinceLastCollect(int) {
    engine::PlayerPrefs::SetString(newUserRewardLastCollectedDatePref,
                                   MXRDateTime::SerializeInvariant(LocalServerNow().Date()));
    PrefsSerializationManager::SavePlayerPrefs();
}

// In the consecutive mode each missed calendar day forfeits one reward: a
// return on the next day offers the next reward, two days later the one after.
int NewUserRewardsManager::GetTodaysRewardIndex() const {
    if (QAHACK_forcedRewardIndex != -1) return QAHACK_forcedRewardIndex;
    const int count = rewardsCollected();
    if (!useConsecutive) return count;
    // With 2 collected and the last collection 3 days ago this is 2 + (3 - 1) = 4. The max keeps a
    // call on the day of collection, with 0 days elapsed, from falling to count - 1. The result
    // can reach or pass kDays, so check it before indexing the table.
    return count + std::max(0, daysElapsedSinceLastCollect() - 1);
}

bool NewUserRewardsManager::WasRewardMissed(int dayIndex) const {
    if (!useConsecutive) return false;
    // The missed days are the block just below today's index: with today at 4 and 2 missed, days 2
    // and 3 match, while 0 and 1 count as collected.
    const int today = GetTodaysRewardIndex();
    const int missed = std::max(0, daysElapsedSinceLastCollect() - 1);
    return dayIndex < today && dayIndex >= today - missed;
}

bool NewUserRewardsManager::WasRewardCollected(int dayIndex) const {
    return dayIndex < GetTodaysRewardIndex() && !WasRewardMissed(dayIndex);
}

// ---- the popup and the grant ----

bool NewUserRewardsManager::CheckAndShowPopup(bool showNext) {
    // -1 is the default and keeps the feature off until the knobs give a level.
    if (unlockLevel == -1) return false;
    ::Player* player = App::Player();
    const int level = player ? player->level() : 0;
    const bool hasKey = HasCountKey();
    // The key is made one level early: with an unlock level of 5 it is written at level 4. A
    // player already at 5 without the key meets none of the conditions below and gets no popup.
    if (!hasKey && level + 1 == unlockLevel) {
        setRewardsCollected(0);
        return false;
    }
    // The first popup depends on count and level alone, because no date is stored before the first
    // collection.
    if (hasKey && rewardsCollected() == 0 && level == unlockLevel) return ShowNewUserRewardsPopup(showNext);
    if (!hasKey || daysElapsedSinceLastCollect() < 1) return false;
    // Days away cost nothing in this mode; the offer ends once seven rewards are collected.
    if (!useConsecutive) return rewardsCollected() < kDays && ShowNewUserRewardsPopup(showNext);
    // Missed days count here too: with 5 collected and 3 days gone, the index is 5 + 2 = 7 and the
    // calendar is over.
    if (GetTodaysRewardIndex() >= kDays) return false;
    return ShowNewUserRewardsPopup(showNext);
}

bool NewUserRewardsManager::ShowNewUserRewardsPopup(bool showNext) {
    return MetaGameBehavior::Current().ShowUGUIMonolith(kWindowType, showNext) != nullptr;
}

// A coin reward of 200 gives "200 COINS"; the portrait leaves its amount out. A type without a
// case gives an empty text.
std::string NewUserRewardsManager::RewardText(const NewUserReward& reward, bool reminder) {
    auto amountAnd = [&](const char* key, const char* fallback) {
        return engine::Format("{0} {1}", reward.amount, Localization::Localize(key, fallback));
    };
    switch (reward.giftType) {
        case GiftRewardType::COINS: return amountAnd("coins_upper", "COINS");
        case GiftRewardType::GEMS: return amountAnd("gems_upper", "GEMS");
        case GiftRewardType::COLLECTABLE_CARD: return amountAnd("experts_upper", "EXPERTS");
        case GiftRewardType::COLLECTION: return Localization::Localize("new_portrait_exc_upper", "NEW PORTRAIT!");
        case GiftRewardType::GOLDEN_CURRENCY:
            if (reminder) return amountAnd("stars_upper", "STARS");
            return engine::Format("{0} {1}", reward.amount, Upper(Localization::Localize("stars_meta", "Stars")));
    }
    return {};
}

bool NewUserRewardsManager::CollectNewUserReward() {
    // Taken once, before anything is stored, because the later steps change what
    // GetTodaysRewardIndex returns. The clamp keeps the table access within 0 to 6.
    const int index = std::clamp(GetTodaysRewardIndex(), 0, kDays - 1);
    const NewUserReward& reward = NewUserRewardsList[static_cast<size_t>(index)];
    const std::string source = engine::Format("New User Reward Day {0}", index + 1);
    ::Player* player = App::Player();
    switch (reward.giftType) {
        case GiftRewardType::COINS:
            if (player) player->AddCredits(engine::Decimal(reward.amount), source, "", nullptr, true);
            break;
        case GiftRewardType::GEMS:
            if (player) player->AddGems(reward.amount, source, "");
            break;
        case GiftRewardType::COLLECTABLE_CARD:
            if (ZBLExpertsController* experts = ZBLExpertsController::Instance()) {
                bool readyToUpgrade = false;
                std::vector<const ZBLExpert*> readyToUnlock;
                experts->DetermineExpertCards(GiftRewardSource::Other, readyToUpgrade, readyToUnlock, reward.amount,
                                              source);
            } else {
                engine::Log::Warning("New user reward: no experts controller, cards not rolled");
            }
            break;
        case GiftRewardType::GOLDEN_CURRENCY:
            if (ZBLStarsManager* stars = ZBLStarsManager::Instance()) stars->AwardStar(reward.amount, source, "", nullptr);
            break;
        case GiftRewardType::COLLECTION:
            // The portrait is saved before its popup is asked for, so the grant does not depend on
            // that popup opening.
            KVPortraitDataController::SavePortraitToSpecialRewards(NEW_USER_PORTRAIT_REWARD, source);
            if (auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<PortraitCollectionPorgressPopup>(true))
                popup->InitPortraitUnlocked(NEW_USER_PORTRAIT_REWARD, false);
            break;
    }
    // The consecutive mode spends the forfeited days with the collected one.
    setRewardsCollected(useConsecutive && QAHACK_forcedRewardIndex == -1 ? index + 1 : rewardsCollected() + 1);
    // Must come before SendNotification, or the old date would still add its missed days to the
    // new count. In the consecutive mode, 2 collected and 3 days gone make the count 5, and the
    // old date would raise the index to 7, leaving no reminder.
    setDaysElapsedSinceLastCollect(0);
    if (rewardsCollected() < kDays)
        SendNotification(false);
    else
        KillNotification();
    return true;
}

void NewUserRewardsManager::SendNotification(bool now) {
    // Done before the range check, so a new reminder replaces the old one and a finished calendar
    // leaves none behind.
    KillNotification();
    const int index = GetTodaysRewardIndex();
    if (index < 0 || index >= kDays) return;
    const std::string text = RewardText(NewUserRewardsList[static_cast<size_t>(index)], true);
    // 35 hours past today's local midnight is 11:00 tomorrow; the immediate form is set 8 seconds
    // ahead.
    const engine::DateTime when =
        now ? DateTimeCheat::Now().AddSeconds(8) : LocalServerNow().Date().AddHours(35);
    engine::Json extra = engine::Json::object();
    extra["notification_type"] = engine::Format("day_{0}_reward_lpn", index + 1);
    LocalNotificationsPlugin::PostNotifWithImage(
        NotificationType::NEW_USER_REW, when, NotificationInterval::NO_INTERVAL,
        engine::Format("Day {0} Reward", index + 1), engine::Format("Your {0} is ready to collect!", text), extra,
        LPN_URL, NotificationPriority::DEFAULT, true);
}

void NewUserRewardsManager::KillNotification() { LocalNotificationsPlugin::KillNotification(NotificationType::NEW_USER_REW); }

// ---- knobs ----

void NewUserRewardsManager::OnServerSync(const Notification&) { ReadFromKnobs(); }

void NewUserRewardsManager::ReadFromKnobs() {
    harbrook::storage::StorageManager* storage = App::Storage();
    harbrook::storage::KnobsModel* knobs = storage ? storage->getKnobs() : nullptr;
    if (!knobs) return;
    const harbrook::storage::JsonDictionary words = knobs->getWordGameplayKnobs();
    if (words.dataSource) ApplyKnobs(*words.dataSource);
}

void NewUserRewardsManager::ApplyKnobs(const engine::Json& wordKnobs) {
    if (!wordKnobs.is_object() || !wordKnobs.contains("nur") || !wordKnobs["nur"].is_object()) return;
    const engine::Json& nur = wordKnobs["nur"];
    // Each key is optional and an absent one keeps its current value, but one that is present and
    // unreadable sets 0 or false.
    if (nur.contains("ul")) unlockLevel = KnobInt(nur["ul"]);
    if (nur.contains("con")) useConsecutive = KnobBool(nur["con"]);
}

// ---- debug ----

void NewUserRewardsManager::setQAHACK_ForcedRewardIndex(int value) {
    QAHACK_forcedRewardIndex = std::clamp(value, -1, kDays - 1);
}

bool NewUserRewardsManager::QAHack_CheckAndShowPopup() {
    NewUserRewardsManager* manager = Instance();
    return manager && manager->CheckAndShowPopup(false);
}

void NewUserRewardsManager::QAHack_ForcePopup() {
    // Brings the count back to 0. The popup then opens without the level and date conditions of
    // CheckAndShowPopup, and the stored date stays as it is.
    engine::PlayerPrefs::DeleteKey(newUserRewardCollectedCountPref);
    if (NewUserRewardsManager* manager = Instance()) manager->ShowNewUserRewardsPopup(true);
}

std::string NewUserRewardsManager::TodayText() { return MXRDateTime::SerializeInvariant(LocalServerNow()); }

std::string NewUserRewardsManager::LastCollectDateText() {
    return engine::PlayerPrefs::GetString(newUserRewardLastCollectedDatePref);
}

std::string NewUserRewardsManager::GetNewUserRewardInfo() {
    NewUserRewardsManager* m = Instance();
    if (!m) return "\nNew User Rewards Manager Instance: does not exist!\n";
    std::string out;
    out += engine::Format("\nUnlock Level: {0}\n", m->unlockLevel);
    out += engine::Format("\nUse Consecutive: {0}\n", m->useConsecutive ? "True" : "False");
    out += engine::Format("\nWas New User at Unlock Level -1: {0}\n", HasCountKey() ? "True" : "False");
    out += engine::Format("\nRewards Collected: {0}\n", m->rewardsCollected());
    out += engine::Format("\nToday's Date: {0}\n", TodayText());
    out += engine::Format("\nLast Collected Date: {0}\n", LastCollectDateText());
    out += engine::Format("\nDays Since Last Collect: {0}\n", m->daysElapsedSinceLastCollect());
    // Zero-based, unlike the day numbers in the reminder and in the grant's source text.
    out += engine::Format("\nToday's Reward #: {0}\n", m->GetTodaysRewardIndex());
    return out;
}

// Only subscribes; the link from the message name to OnServerSync is made in Register.
void NewUserRewardsManager::InitMonoSingleton() {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, kSyncMessage);
}

// Undoes the subscription of InitMonoSingleton, so the center is not left with a destroyed
// observer.
void NewUserRewardsManager::OnDestroy() {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, kSyncMessage);
}

void NewUserRewardsManager::Register() {
    engine::TypeRegistry::Register<NewUserRewardsManager>("NewUserRewardsManager");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) { root.AddComponent<NewUserRewardsManager>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
    NotificationCenter::RegisterHandler<NewUserRewardsManager>(kSyncMessage, &NewUserRewardsManager::OnServerSync);
}
