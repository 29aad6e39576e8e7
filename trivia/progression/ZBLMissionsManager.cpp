/*
 * Runs one daily mission at a time: it draws it from a list, counts progress, pays the reward and
 * draws the next. Game events enter through the static calls, which pass them to the live manager
 * and are dropped when there is none. Nearly all paths go through CurrentMission, which is more
 * than a getter, since it may draw and save a new mission when the day has changed. Progress
 * counts once ShowNewMission has marked the mission as shown. The state is kept as one JSON record
 * in PlayerPrefs, whose index refers to the mission list, so the list must be loaded before the
 * record.
 */
#include "trivia/progression/ZBLMissionsManager.h"

#include <algorithm>
#include <charconv>

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/Localization.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/random/Random.h"
#include "engine/resources/Templates.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/LocalNotificationsPlugin.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLStarsManager.h"
#include "trivia/quiz/ZBLSubCategoryDictionary.h"

namespace {

// LoadProgression refuses a record that lacks one of these, so a key added here makes records
// saved earlier unusable. SaveProgression must write the same set.
constexpr const char* kKeys[] = {"index", "progress", "startDate", "gemRewardDate", "shown", "category"};

// Dates are kept by their clock reading: whole seconds from 1970-01-01 00:00.
std::string SecondsText(engine::DateTime date) {
    const int64_t ticks = date.Ticks() - engine::DateTime::UnixEpoch.Ticks();
    int64_t seconds = ticks / engine::TimeSpan::TicksPerSecond;
    // Integer division rounds towards zero, so times before 1970 need one second less to round
    // down. For -1.5 seconds the division gives -1 and this makes it -2.
    if (ticks % engine::TimeSpan::TicksPerSecond < 0) --seconds;
    return std::to_string(seconds);
}

// Accepts a string that is a whole number from end to end, so "12 " and "12.5" fail. On failure
// the output is left untouched.
bool ParseSeconds(const engine::Json& value, engine::DateTime& out) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    int64_t seconds = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    const int64_t limit = engine::DateTime::MaxTicks / engine::TimeSpan::TicksPerSecond;
    // Checked before the multiplication below, which could otherwise overflow 64 bits.
    if (seconds > limit || seconds < -limit) return false;
    const int64_t ticks = engine::DateTime::UnixEpoch.Ticks() + seconds * engine::TimeSpan::TicksPerSecond;
    // A number can pass the first check and still leave the range once the epoch is added: seconds
    // equal to the limit would end up past MaxTicks.
    if (ticks < 0 || ticks > engine::DateTime::MaxTicks) return false;
    out = engine::DateTime(ticks);
    return true;
}

// The value's text read as an integer; 0 when it is none.
int IntOf(const engine::Json& value) {
    if (value.is_number_integer()) return value.get<int>();
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        int out = 0;
        // The end check refuses trailing text, so "12" gives 12 and "12a" gives 0.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        if (ec == std::errc() && end == text.data() + text.size()) return out;
    }
    return 0;
}

bool BoolOf(const engine::Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        // The unsigned char parameter matters, because tolower is undefined for negative char
        // values. "True" and "TRUE" count as true, while "1" and the number 1 do not.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text == "true";
    }
    return false;
}

// One goal type's wording: the localization key, the English text passed along with it, and the
// ending used in the reward's source label.
struct GoalText {
    const char* key;
    const char* text;
    const char* suffix;
};

const GoalText* TextOf(GoalType type) {
    static const GoalText texts[] = {
        {"zbl_mission_1", "Answer {0} Questions", " Questions"},
        {"zbl_mission_3", "Complete {0} Levels", " Levels"},
        {"zbl_mission_5", "Get {0} Consecutive Correct Answers", " Streaks"},
        {"zbl_mission_6", "Finish {0} Levels in Category \"{1}\"", " Category Levels"},
        {"zbl_mission_7", "Earn {0} Stars", " Stars"},
        {"zbl_mission_9", "Earn a User Portrait", ""},
    };
    // The enum value is the row number, so the rows must keep the order of GoalType. The digits in
    // the keys are not the index: "zbl_mission_5" is row 2. A new goal type needs a row and a
    // higher bound here, or callers get null.
    const int i = static_cast<int>(type);
    return i >= 0 && i < 6 ? &texts[i] : nullptr;
}

}  // namespace

ZBLMissionsManager::~ZBLMissionsManager() {
    // The star event is class-wide; a gone manager must not hear it.
    if (starToken_ >= 0) ZBLStarsManager::UnsubscribeStarAwarded(starToken_);
}

// Both draws, of missions and of categories, use this generator, so setting the random member
// controls the two together.
engine::Random& ZBLMissionsManager::Rng() { return random ? *random : engine::Random::Shared(); }

void ZBLMissionsManager::InitMonoSingleton() {
    MonoSingleton<ZBLMissionsManager>::InitMonoSingleton();
    // A list that is already filled is kept. This has to come before LoadProgression, which checks
    // the saved index against the list's size.
    if (missions.empty()) missions = MissionDefinition::LoadList(MissionDefinition::DefaultPath());
    LoadProgression();
    ScheduleNotifications();
    // Calls AssignNextMission directly because CurrentMission returns null until initialized is
    // set below. A restored mission from an earlier day is left alone here and replaced at the
    // first CurrentMission call.
    if (IsUnlocked() && !currentMission) AssignNextMission();
    // The token check prevents a second subscription, which would count stars twice. The callback
    // captures no manager and looks up the instance when a star arrives.
    if (starToken_ < 0) starToken_ = ZBLStarsManager::SubscribeStarAwarded([](int stars) { OnStarAwarded(stars); });
    initialized = true;
}

// ---- static entry points ----

void ZBLMissionsManager::TrackAnswerQuestion(bool correct) {
    if (ZBLMissionsManager* manager = Instance()) manager->CountAnswer(correct);
}

void ZBLMissionsManager::TrackLevelComplete(const std::string& subCategory) {
    if (ZBLMissionsManager* manager = Instance()) manager->CountLevel(subCategory);
}

void ZBLMissionsManager::EarnCurrency(GoalType type, int amount) {
    if (ZBLMissionsManager* manager = Instance()) manager->CountCurrency(type, amount);
}

void ZBLMissionsManager::OnStarAwarded(int stars) { EarnCurrency(GoalType::EARN_STARS, stars); }

void ZBLMissionsManager::HackAddLevels(int levels) {
    // The empty name matches no drawn category, so this advances level missions but not category
    // missions.
    for (int i = 0; i < levels; ++i) TrackLevelComplete("");
}

// ---- counting ----

void ZBLMissionsManager::CountAnswer(bool correct) {
    // This call may draw a new mission first. That one is not shown yet, so the event that
    // triggered the draw is not counted towards it.
    const MissionDefinition* mission = CurrentMission();
    if (!mission || !missionShown) return;
    if (mission->goalType == GoalType::ANSWER_QUESTION)
        ++missionProgress;
    else if (mission->goalType == GoalType::CORRECT_ANSWERS)
        missionProgress = correct ? missionProgress + 1 : 0;
    else
        return;
    // Holds the count at the goal. A streak with a goal of 3 and the answers right, right, wrong,
    // right goes 1, 2, 0, 1.
    missionProgress = std::min(missionProgress, mission->goal);
    SaveProgression();
}

void ZBLMissionsManager::CountLevel(const std::string& subCategory) {
    const MissionDefinition* mission = CurrentMission();
    if (!mission || !missionShown) return;
    if (mission->goalType == GoalType::COMPLETE_LEVEL) {
        ++missionProgress;
    } else if (mission->goalType == GoalType::LEVEL_IN_CATEGORY) {
        // Exact, case-sensitive match with the category drawn for this mission.
        if (subCategory == category) ++missionProgress;
    } else {
        return;
    }
    SaveProgression();
}

void ZBLMissionsManager::CountCurrency(GoalType type, int amount) {
    const MissionDefinition* mission = CurrentMission();
    if (!mission || !missionShown || mission->goalType != type) return;
    if (type != GoalType::EARN_STARS && type != GoalType::EARN_USER_PORTRAIT) return;
    // The sum may pass the goal: 8 of 10 plus 5 stars is stored as 13. Completion is tested with
    // >= and BarProgress caps the bar, so the excess does no harm there.
    missionProgress += amount;
    SaveProgression();
}

// ---- state ----

int ZBLMissionsManager::UnlockLevel() const {
    // Titles outside the trivia family have no trivia tuning.
    const ZBLEcon* econ = App::GetGameSpecificEcon<ZBLEcon>();
    return econ ? econ->missionUnlockLevel : kDefaultUnlockLevel;
}

bool ZBLMissionsManager::IsUnlocked() const {
    Player* player = App::Player();
    // Reaching the unlock level exactly is enough. Without a player the missions stay locked.
    return player && player->level() >= UnlockLevel();
}

// The pointer leads into the currentMission member, so its contents change when AssignNextMission
// runs. Use it at once or copy it, as CollectReward does.
const MissionDefinition* ZBLMissionsManager::CurrentMission() {
    // Before loading has finished, a draw from here would overwrite or delete the saved record
    // that is still to be read.
    if (!initialized || !IsUnlocked()) return nullptr;
    if (!currentMission) {
        AssignNextMission();
    } else if (missionProgress < currentMission->goal && startDate.Date() != DateTimeCheat::Today().Date()) {
        // An unfinished mission lasts until the day changes; a completed one
        // waits for its reward.
        AssignNextMission();
    }
    // Still null when the draw above found nothing to assign.
    return currentMission ? &*currentMission : nullptr;
}

bool ZBLMissionsManager::IsCompleted() {
    const MissionDefinition* mission = CurrentMission();
    return mission && missionProgress >= mission->goal;
}

float ZBLMissionsManager::BarProgress() {
    const MissionDefinition* mission = CurrentMission();
    // Avoids dividing by zero: a mission with no positive goal shows a full bar, and no mission an
    // empty one.
    if (!mission || mission->goal <= 0) return mission ? 1.0f : 0.0f;
    return std::min(1.0f, static_cast<float>(missionProgress) / static_cast<float>(mission->goal));
}

bool ZBLMissionsManager::IsGemReward() {
    if (!CurrentMission()) return false;
    // Compares with the mission's start day, not with today. A mission begun on Monday and
    // collected on Tuesday pays gems if the last gems came on Sunday. That stamps Tuesday, so the
    // next mission, begun on Tuesday, pays coins.
    return lastGemRewardDate.Date() != startDate.Date();
}

std::string ZBLMissionsManager::RewardSource(const MissionDefinition& mission) {
    const GoalText* text = TextOf(mission.goalType);
    if (mission.goalType == GoalType::EARN_USER_PORTRAIT) return "Mission Portrait Earned";
    // The suffix brings its own leading space, so a goal of 5 questions gives "Mission 5
    // Questions". An unknown type leaves just "Mission 5".
    return engine::Format("Mission {0}{1}", mission.goal, text ? text->suffix : "");
}

std::string ZBLMissionsManager::GetMissionText() {
    const MissionDefinition* mission = CurrentMission();
    if (!mission) return "";
    const GoalText* text = TextOf(mission->goalType);
    if (!text) return "";
    const std::string format = Localization::Localize(text->key, text->text);
    if (mission->goalType == GoalType::LEVEL_IN_CATEGORY) return engine::Format(format, mission->goal, category);
    return engine::Format(format, mission->goal);
}

void ZBLMissionsManager::CollectReward() {
    const MissionDefinition* current = CurrentMission();
    if (!current || missionProgress < current->goal) return;
    // A copy, so the amounts stay valid even if a call below leads to currentMission being
    // replaced.
    const MissionDefinition mission = *current;
    const std::string source = RewardSource(mission);
    if (IsGemReward()) {
        if (Player* player = App::Player()) player->AddGems(mission.gemReward, source, "");
        lastGemRewardDate = DateTimeCheat::Today();
    } else {
        CurrencyController::CreditBalance(engine::Decimal(mission.coinsReward), source, nullptr, false);
    }
    // This also stores the gem date set above, as the draw saves the whole state. With progress
    // back at 0, the same mission cannot be collected twice.
    AssignNextMission();
}

bool ZBLMissionsManager::ShowNewMission() {
    if (!CurrentMission() || missionShown) return false;
    // The shown mark is set after the popup has opened. If it is refused, the mission stays
    // unshown, counts nothing, and a later call can try again.
    if (!MetaGameBehavior::Current().ShowUGUIMonolith("ZBLNewMissionPopup", false)) return false;
    missionShown = true;
    SaveProgression();
    return true;
}

void ZBLMissionsManager::Hack_CompleteMission() {
    const MissionDefinition* mission = CurrentMission();
    if (!mission) return;
    // Works on a mission that has not been shown too, unlike the counting methods.
    missionProgress = mission->goal;
    SaveProgression();
}

// ---- drawing ----

int ZBLMissionsManager::GetRandomMission(int excluded, const std::vector<int>& tried) {
    OMBPortraitCollectionController* portraits = OMBPortraitCollectionController::Instance();
    const bool portraitsOpen = portraits && portraits->IsEnabled();
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(missions.size()); ++i) {
        // The excluded index keeps the same mission from coming twice in a row. An index of -1
        // excludes nothing.
        if (i == excluded || std::find(tried.begin(), tried.end(), i) != tried.end()) continue;
        if (missions[i].goalType == GoalType::EARN_USER_PORTRAIT && !portraitsOpen) continue;
        candidates.push_back(i);
    }
    if (candidates.empty()) return -1;
    // The size is passed as an exclusive upper bound, so the draw stays within the candidates. The
    // empty case has returned above, leaving at least one.
    return candidates[Rng().Range(0, static_cast<int>(candidates.size()))];
}

std::string ZBLMissionsManager::GetRandomCategory() {
    ZBLDataParser* parser = ZBLDataParser::Instance();
    if (!parser) return "";
    const auto available = parser->getAvailableSubCategories();
    if (!available) return "";
    // Both lists go into one pool, so each entry has the same chance and the longer list comes up
    // more often: with 6 and 2 entries, the first supplies three draws in four.
    std::vector<std::string> pool;
    for (const char* primary : {"General", "Entertainment"})
        if (const auto* list = ZBLSubCategoryDictionary::Find(*available, primary))
            pool.insert(pool.end(), list->begin(), list->end());
    if (pool.empty()) return "";
    return pool[Rng().Range(0, static_cast<int>(pool.size()))];
}

void ZBLMissionsManager::AssignNextMission() {
    const int excluded = missionIndex;
    std::vector<int> tried;
    // Each entry is tried at most once, so the draw always ends.
    for (size_t attempt = 0; attempt < missions.size(); ++attempt) {
        const int index = GetRandomMission(excluded, tried);
        if (index < 0) break;
        tried.push_back(index);
        std::string drawn;
        if (missions[index].goalType == GoalType::LEVEL_IN_CATEGORY) {
            drawn = GetRandomCategory();
            // Without a category this mission could not be worded or counted, so another entry is
            // drawn instead.
            if (drawn.empty()) continue;
        }
        missionIndex = index;
        currentMission = missions[index];
        startDate = DateTimeCheat::Today();
        missionProgress = 0;
        PrevProgress = 0;
        missionShown = false;
        category = drawn;
        SaveProgression();
        return;
    }
    engine::Log::Error(engine::Format("ZBLMissionsManager: no mission can be assigned from {0} entries",
                                      static_cast<int>(missions.size())));
    // Nothing could be drawn, as happens with a one-entry list whose entry was just used. The
    // index of -1 lifts the exclusion, so the next CurrentMission call draws from the full list.
    currentMission.reset();
    missionIndex = -1;
    missionProgress = 0;
    PrevProgress = 0;
    missionShown = false;
    category.clear();
    // A stale record would bring back the mission just paid.
    engine::PlayerPrefs::DeleteKey(PP_MISSIONS_KEY);
}

// ---- save ----

void ZBLMissionsManager::LoadProgression() {
    if (!engine::PlayerPrefs::HasKey(PP_MISSIONS_KEY)) return;
    const std::string text = engine::PlayerPrefs::GetString(PP_MISSIONS_KEY, "{}");
    engine::Log::Info("LoadProgression :" + text);
    bool ok = false;
    const engine::Json record = engine::ParseJson(text, &ok);
    std::string fault;
    // Values are parsed into locals and copied to the members after all checks, so a refused
    // record leaves the manager's state as it was.
    engine::DateTime start, gem;
    int index = -1;
    if (!ok || !record.is_object()) {
        fault = "not a JSON object";
    } else {
        for (const char* key : kKeys)
            if (!engine::Find(record, key)) fault = std::string("no \"") + key + "\"";
        if (fault.empty()) {
            index = IntOf(record["index"]);
            // IntOf turns unreadable values into 0, which would pass as the first mission, so the
            // index must be a true JSON integer. Progress is not held to this and falls back to 0.
            if (!record["index"].is_number_integer() || index < 0 || index >= static_cast<int>(missions.size()))
                fault = "index outside the mission list";
            else if (!ParseSeconds(record["startDate"], start) || !ParseSeconds(record["gemRewardDate"], gem))
                fault = "unreadable date";
        }
    }
    if (!fault.empty()) {
        engine::Log::Error("ZBLMissionsManager: saved missions not used, " + fault);
        return;
    }
    missionIndex = index;
    missionProgress = IntOf(record["progress"]);
    PrevProgress = missionProgress;
    startDate = start;
    lastGemRewardDate = gem;
    missionShown = BoolOf(record["shown"]);
    category = record["category"].is_string() ? record["category"].get<std::string>() : "";
    // The record holds the index, not the mission itself, so reordering the list changes which
    // mission a saved record brings back.
    currentMission = missions[index];
}

void ZBLMissionsManager::SaveProgression() {
    engine::Json record = engine::Json::object();
    record["index"] = missionIndex;
    record["progress"] = missionProgress;
    // Dates are written as text because ParseSeconds refuses JSON numbers.
    record["startDate"] = SecondsText(startDate);
    record["gemRewardDate"] = SecondsText(lastGemRewardDate);
    record["shown"] = missionShown;
    record["category"] = category;
    engine::PlayerPrefs::SetString(PP_MISSIONS_KEY, engine::Dump(record));
}

void ZBLMissionsManager::Update() {
    // Polls until the notification plugin is ready. ScheduleNotifications then clears the flag, so
    // the reminders are not posted again on each frame.
    if (remindersWaiting_ && LocalNotificationsPlugin::IsInitialized()) ScheduleNotifications();
}

void ZBLMissionsManager::ScheduleNotifications() {
    remindersWaiting_ = !LocalNotificationsPlugin::IsInitialized();
    if (remindersWaiting_) return;
    // The old reminders are cancelled before the new run is posted, so repeated starts do not pile
    // up duplicates.
    LocalNotificationsPlugin::KillNotification(NotificationType::ZBL_MISSIONS);
    // The device's own clock: a reminder is for the player's morning.
    const engine::DateTime now = engine::DateTime::Now();
    engine::DateTime first = now.Date().AddHours(DAILY_NOTIF_HOUR);
    // Once the hour has come, today's slot is skipped. With an hour of 9, a start at 08:30 gives
    // 09:00 today, and a start at 09:10 gives 09:00 tomorrow.
    if (now.Hour() >= DAILY_NOTIF_HOUR) first = first.AddDays(1);
    for (int day = 0; day < DAILY_NOTIF_DAYS; ++day)
        LocalNotificationsPlugin::PostNotification(NotificationType::ZBL_MISSIONS, first.AddDays(day),
                                                   kNotificationTitle, kNotificationMessage,
                                                   {{"notification_type", "mission_start"}});
}

void ZBLMissionsManager::Register() {
    engine::TypeRegistry::Register<ZBLMissionsManager>("ZBLMissionsManager");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        // The family test runs when the template is built, not at registration, so it sees the
        // game that is current then. In other games the root gets no manager.
        if (App::IsCurrentGameFromTriviaFamily()) root.AddComponent<ZBLMissionsManager>();
    });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}
