/*
 * Runs the daily quiz show's day: which episode is on, its questions and stakes, the player's
 * answers, and the reminders. Start-up loads the question text, then SetSave either resumes
 * today's stored save or moves on to the next episode, and ParseQuizEcon picks that episode's
 * lines out of the text. Each answer goes through UpdateSave, which rewrites the stored save and
 * the copy in memory. The first server sync replaces the stakes and unlock level and parses again.
 * The shared state is currentGameNum, currentQuizSave and currentQuizData; currentGameNum must be
 * right before any parse, because lines are filtered by it.
 */
#include "events/framework/DailyQuizShowManager.h"

#include <sstream>

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/NotificationCenter.h"
#include "core/net/KnobsModel.h"
#include "core/net/StorageManager.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/KnobValue.h"
#include "services/LocalNotificationsPlugin.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLMainController.h"

namespace {

// Adding the observer, removing it and registering the handler all go by this string, so the three
// must stay the same.
constexpr const char* kSyncMessage = "OnServerSync";
// Columns 0 to 10 are read, so a usable line needs at least 11 of them.
constexpr size_t kColumns = 11;

// The whole text must be a number: "12" gives 12, while "12x", "3 ", an empty string and a value
// too big for int all give 0. Callers can treat 0 as invalid because rounds and question numbers
// start at 1.
int ToIntOrZero(const std::string& text) {
    try {
        size_t used = 0;
        const int value = std::stoi(text, &used);
        return used == text.size() ? value : 0;
    } catch (...) {
        return 0;
    }
}

// Empty fields are kept so that column numbers hold: "a", tab, tab, "b" gives three fields with an
// empty one in the middle. An empty line gives one empty field, so the result has at least one
// entry.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return out;
}

// LF and CR both end a line; a CR LF pair leaves an empty line between.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    std::string current;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            out.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    out.push_back(current);
    return out;
}

// Anything but an array gives an empty list, which the stakes check in ApplyServerSync then turns
// down as too short.
std::vector<int> IntList(const engine::Json& value) {
    std::vector<int> out;
    if (!value.is_array()) return out;
    for (const engine::Json& item : value) out.push_back(KnobValue::ToInt(item));
    return out;
}

// Built on the first call and kept, so it does not depend on the order in which globals are
// initialised. Keys match exactly, including case and punctuation.
const std::map<std::string, std::string>& ExpertTable() {
    static const std::map<std::string, std::string> table = {
        {"Harry Potter", "Movies 00s"},
        {"The Beatles", "Pop Music"},
        {"1970s", "Pop Music"},
        {"1980s", "Pop Music"},
        {"1990s", "Pop Music"},
        {"World War 1", "World History"},
        {"World War 2", "World History"},
        {"Films Released in 1980s", "Movies 90s"},
        {"Films Released in 1990s", "Movies 90s"},
        {"Classic Movies", "Movies 90s"},
        {"US Presidents", "U.S. History"},
        {"Shakespeare", "Literature"},
        {"Books", "Literature"},
        {"The Walking Dead", "TV 10s"},
        {"Marvel", "Movies 10s"},
        {"Cartoons", "Animation"},
        {"Science & Nature", "Science"},
        {"Solar System", "Science"},
        {"Astronomy", "Science"},
        {"Pop Culture Celebrities", "Pop Culture"},
        {"Celebrity & Entertainment", "Pop Culture"},
        {"US Culture", "Pop Culture"},
        {"Food & Drink", "Food"},
        {"Human Body", "Biology"},
        {"Classic Rock", "Rock Music"},
        {"Toys", "Video Games"},
        {"70s, 80s, 90s, 00s TV", "TV 00s"},
        {"The Office", "TV 00s"},
    };
    return table;
}

}  // namespace

// ---- the save ----

std::string DailyQuizDataSave::ToJson() const {
    // These keys must match the ones FromJson looks up. A key renamed on one side only is not an
    // error there: the field quietly keeps its default.
    engine::Json j = engine::Json::object();
    j["startTime"] = startTime;
    j["endTime"] = endTime;
    j["currentGame"] = currentGame;
    j["round1Saves"] = round1Saves;
    j["round2Saves"] = round2Saves;
    j["round3Save"] = round3Save;
    j["round1Total"] = round1Total;
    j["round2Total"] = round2Total;
    j["round1Completed"] = round1Completed;
    j["round2Completed"] = round2Completed;
    j["finalRoundCompleted"] = finalRoundCompleted;
    return engine::Dump(j);
}

// Strict about the whole, lenient about single fields. Text that is not a JSON object gives
// nullopt, but a missing key or a value of the wrong type just leaves that field at its default.
std::optional<DailyQuizDataSave> DailyQuizDataSave::FromJson(const std::string& text) {
    bool ok = false;
    const engine::Json j = engine::ParseJson(text, &ok);
    if (!ok || !j.is_object()) return std::nullopt;
    DailyQuizDataSave save;
    try {
        auto str = [&](const char* key, std::string& field) {
            if (const engine::Json* v = engine::Find(j, key); v && v->is_string()) field = v->get<std::string>();
        };
        auto num = [&](const char* key, int& field) {
            if (const engine::Json* v = engine::Find(j, key); v && v->is_number_integer()) field = v->get<int>();
        };
        auto flag = [&](const char* key, bool& field) {
            if (const engine::Json* v = engine::Find(j, key); v && v->is_boolean()) field = v->get<bool>();
        };
        auto list = [&](const char* key, std::vector<int>& field) {
            const engine::Json* v = engine::Find(j, key);
            if (!v || !v->is_array()) return;
            field.clear();
            // A bad entry becomes 0 instead of being dropped, so the answers after it keep their
            // places and the length check below still sees the true length.
            for (const engine::Json& item : *v) field.push_back(item.is_number_integer() ? item.get<int>() : 0);
        };
        str("startTime", save.startTime);
        str("endTime", save.endTime);
        num("currentGame", save.currentGame);
        list("round1Saves", save.round1Saves);
        list("round2Saves", save.round2Saves);
        num("round3Save", save.round3Save);
        num("round1Total", save.round1Total);
        num("round2Total", save.round2Total);
        flag("round1Completed", save.round1Completed);
        flag("round2Completed", save.round2Completed);
        flag("finalRoundCompleted", save.finalRoundCompleted);
    } catch (...) {
        return std::nullopt;
    }
    // The arrays are indexed by question place; a save of another shape is unreadable.
    if (save.round1Saves.size() != DailyQuizShowManager::kQuestionsPerRound ||
        save.round2Saves.size() != DailyQuizShowManager::kQuestionsPerRound)
        return std::nullopt;
    return save;
}

// ---- start-up ----

void DailyQuizShowManager::InitMonoSingleton() {
    if (!transform().parent()) engine::DontDestroyOnLoad(&gameObject());
    // Without a notification centre observing_ stays false, and OnDestroy then has nothing to
    // undo.
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, kSyncMessage);
        observing_ = true;
    }
    // The manager loader may make it before the lobby's parser exists.
    ZBLDataParser* parser = ZBLDataParser::Instance();
    dailyQuizDataText = parser ? parser->LoadDailyQuizDataText()
                               : ZBLDataParser::LoadDailyQuizDataText(MetaGameBehavior::Current().GetCurrentLanguage());
    if (dailyQuizDataText) {
        // This order matters: SetSave settles currentGameNum, and the parse keeps only lines of
        // that episode. When today's save is resumed, SetSave does not parse at all, so the second
        // call is what loads the questions.
        SetSave();
        ParseQuizEcon();
    }
}

void DailyQuizShowManager::OnDestroy() {
    if (!observing_) return;
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kSyncMessage);
    observing_ = false;
}

// An unlock level of -1 switches the show off, and it runs only when the current language is
// English.
bool DailyQuizShowManager::IsEnabled() const {
    return unlockLevel != -1 && MetaGameBehavior::Current().GetCurrentLanguage() == "en";
}

// The flag carries no date. It means "today" only because InitFreshSave clears it whenever a new
// episode starts.
bool DailyQuizShowManager::HasSeenStartPopupToday() const {
    return CPlayerPrefs::GetBool(DAILY_QUIZ_SEEN_START_POPUP, false);
}

void DailyQuizShowManager::SetHasSeenStartPopupToday(bool value) {
    CPlayerPrefs::SetBool(DAILY_QUIZ_SEEN_START_POPUP, value);
    CPlayerPrefs::Save();
}

// Flags are tested from the last round back, since earlier ones stay set: with rounds 1 and 2 both
// complete the answer is 3. A result of 4 means the episode is finished. With nothing stored it is
// round 1.
int DailyQuizShowManager::CurrentRound() const {
    if (CPlayerPrefs::GetString(DAILY_QUIZ_SAVE_PREF).empty() || !currentQuizSave) return 1;
    if (currentQuizSave->finalRoundCompleted) return 4;
    if (currentQuizSave->round2Completed) return 3;
    if (currentQuizSave->round1Completed) return 2;
    return 1;
}

// ---- the day ----

void DailyQuizShowManager::SetSave() {
    // Safe to call repeatedly on one day, as a save started today is kept. Any other start date,
    // earlier or later, begins a new episode: after episode 5 comes 6, and after MAX_GAME comes 1.
    // An unreadable save is replaced without moving on from the currentGameNum held in memory.
    const std::string stored = CPlayerPrefs::GetString(DAILY_QUIZ_SAVE_PREF);
    if (!stored.empty()) {
        std::optional<DailyQuizDataSave> save = DailyQuizDataSave::FromJson(stored);
        if (!save) {
            engine::Log::Error("Error parsing Daily Quiz Show Progress, resetting progress");
        } else {
            currentQuizSave = std::make_shared<DailyQuizDataSave>(*save);
            currentGameNum = save->currentGame;
            // An unreadable start time becomes MinValue, which cannot be today's date, so it
            // counts as a save from another day.
            const engine::DateTime started = MXRDateTime::ParseInvariant(save->startTime, engine::DateTime::MinValue);
            if (started.Date() == DateTimeCheat::Now().Date()) return;
            currentGameNum = save->currentGame >= MAX_GAME ? 1 : save->currentGame + 1;
        }
    }
    InitFreshSave();
}

// Callers set currentGameNum first; both the questions and the save are made from it.
void DailyQuizShowManager::InitFreshSave() {
    ParseQuizEcon();
    DailyQuizDataSave save;
    save.currentGame = currentGameNum;
    const engine::DateTime now = DateTimeCheat::Now();
    save.startTime = MXRDateTime::SerializeInvariant(now);
    // The episode ends at the next midnight, however late it began: started at 14:00 on the 5th,
    // it ends at 00:00 on the 6th.
    save.endTime = MXRDateTime::SerializeInvariant(now.Date().AddDays(1));
    currentQuizSave = std::make_shared<DailyQuizDataSave>(save);
    WriteSave(save);
    SetHasSeenStartPopupToday(false);
}

void DailyQuizShowManager::WriteSave(const DailyQuizDataSave& save) {
    CPlayerPrefs::SetString(DAILY_QUIZ_SAVE_PREF, save.ToJson());
    CPlayerPrefs::Save();
}

// Fills a new object and swaps it in at the end, so code still holding the previous shared pointer
// keeps a complete set of questions. Without question text the old data stays.
void DailyQuizShowManager::ParseQuizEcon() {
    if (!dailyQuizDataText) {
        engine::Log::Error("dailyQuizDataText is null");
        return;
    }
    auto data = std::make_shared<DailyQuizData>();
    int position = 0;
    int lineNumber = 0;
    for (const std::string& line : SplitLines(*dailyQuizDataText)) {
        ++lineNumber;
        if (line.size() <= 1) continue;
        const std::vector<std::string> cols = SplitTabs(line);
        // Lines of other episodes are passed over before the column check, so only faulty lines of
        // the current episode reach the log. Text in this column reads as 0 and matches no episode
        // from 1 up.
        if (cols.size() < 2 || ToIntOrZero(cols[1]) != currentGameNum) continue;
        // The stake is looked up by question number: a short or out-of-range
        // line would index outside the stakes, so it is left out.
        const int round = cols.size() >= kColumns ? ToIntOrZero(cols[2]) : 0;
        const int number = cols.size() >= kColumns ? ToIntOrZero(cols[3]) : 0;
        if (cols.size() < kColumns || round < 1 || round > 3 || number < 1 || number > 3) {
            engine::Log::Error("Daily Quiz Show line " + std::to_string(lineNumber) + " skipped: " + line);
            continue;
        }
        DailyQuizQuestionData q;
        q.quizId = ToIntOrZero(cols[0]);
        q.gameNum = currentGameNum;
        q.round = round;
        q.questionNum = number;
        q.category = cols[4];
        q.question = cols[6];
        q.wrongAnswers = {cols[7], cols[8], cols[9]};
        q.correctAnswer = cols[10];
        // The place counts accepted lines in file order and wraps after each full round: with nine
        // questions a round, the first nine get 0 to 8, the next nine 0 to 8 again, and the final
        // question 0. This holds only if each round's lines stand together and none is skipped.
        q.indexInList = position;
        position = (position + 1) % kQuestionsPerRound;
        if (round == 1) {
            // Question number 1 to 3 becomes index 0 to 2. The stake is copied into the question,
            // so a later change of round1Costs shows only after another parse.
            q.rewardCost = round1Costs[static_cast<size_t>(number - 1)];
            data->round1Questions.push_back(q);
        } else if (round == 2) {
            q.rewardCost = round2Costs[static_cast<size_t>(number - 1)];
            data->round2Questions.push_back(q);
        } else {
            q.rewardCost = 0;
            data->round3Question = q;
        }
    }
    currentQuizData = data;
}

// Starts from the stored save, not the copy in memory, and does nothing if none is stored. Call it
// once per answered question.
void DailyQuizShowManager::UpdateSave(int round, int questionIndex, bool correct) {
    const std::string stored = CPlayerPrefs::GetString(DAILY_QUIZ_SAVE_PREF);
    if (stored.empty()) return;
    std::optional<DailyQuizDataSave> loaded = DailyQuizDataSave::FromJson(stored);
    if (!loaded) {
        engine::Log::Error("Error parsing Daily Quiz Show Progress, resetting progress");
        return;
    }
    DailyQuizDataSave& save = *loaded;
    // 1 is a right answer and -1 a wrong one, which leaves 0 for a place not answered yet.
    const int value = correct ? 1 : -1;
    if (round == 1 || round == 2) {
        // The references point into the loaded save, so one piece of code serves both rounds and
        // its changes are in what WriteSave stores.
        std::vector<int>& saves = round == 1 ? save.round1Saves : save.round2Saves;
        int& total = round == 1 ? save.round1Total : save.round2Total;
        bool& completed = round == 1 ? save.round1Completed : save.round2Completed;
        if (questionIndex >= 0 && questionIndex < static_cast<int>(saves.size()))
            saves[static_cast<size_t>(questionIndex)] = value;
        // Counts answers, right or wrong, not distinct places. The answer that brings the total to
        // the list's size completes the round.
        ++total;
        const bool was = completed;
        completed = total == static_cast<int>(saves.size());
        // Replaced before the tracking call, so CurrentRound already gives the next round while
        // that call runs. The stored text is still the old one until WriteSave below.
        currentQuizSave = std::make_shared<DailyQuizDataSave>(save);
        if (completed && !was) TrackRoundComplete();
    } else {
        save.round3Save = value;
        save.finalRoundCompleted = true;
        currentQuizSave = std::make_shared<DailyQuizDataSave>(save);
        TrackRoundComplete();
    }
    WriteSave(save);
}

void DailyQuizShowManager::TrackRoundComplete() {
    if (ZBLMainController* controller = ZBLMainController::Instance()) controller->DailyQuizTrackLevelEnd();
}

// More than a getter: once the end is reached it also rolls the day over through SetSave. The
// value returned was worked out before that, so this call gives zero or less and the next one
// gives the new episode's time. With no save, or an unreadable end time, the end counts as now,
// which also leads to SetSave.
engine::TimeSpan DailyQuizShowManager::GetRemainingTime() {
    const engine::DateTime now = DateTimeCheat::Now();
    const engine::DateTime end =
        currentQuizSave ? MXRDateTime::ParseInvariant(currentQuizSave->endTime, now) : now;
    const engine::TimeSpan left = end - now;
    if (left.Ticks() <= 0 || now.Date() > end.Date()) SetSave();
    return left;
}

void DailyQuizShowManager::SetLPN() {
    // Both old reminders go first, so calling this again replaces them instead of adding a second
    // pair.
    LocalNotificationsPlugin::KillNotification(NotificationType::QUIZ_SHOW_START);
    LocalNotificationsPlugin::KillNotification(NotificationType::QUIZ_SHOW_END);
    const engine::DateTime now = DateTimeCheat::Now();
    const engine::DateTime today = now.Date();
    engine::DateTime start = today.AddHours(kStartReminderHour);
    // Each reminder moves to tomorrow on its own if its hour has passed. With the clock between
    // the two hours, one is set for today and the other for tomorrow.
    if (now > start) start = start.AddDays(1);
    engine::DateTime end = today.AddHours(kEndReminderHour);
    if (now > end) end = end.AddDays(1);
    LocalNotificationsPlugin::PostNotification(NotificationType::QUIZ_SHOW_START, start, std::string("Quiz Show"),
                                               std::string("\"Quiz Show\" starts now!"),
                                               {{"notification_type", "quiz_show_start"}});
    LocalNotificationsPlugin::PostNotification(NotificationType::QUIZ_SHOW_END, end, std::string("Quiz Show"),
                                               std::string("The current episode of \"Quiz Show\" ends today!"),
                                               {{"notification_type", "quiz_show_end"}});
    // Remembers when the reminders were planned; ApplyServerSync reads this to cancel them once
    // they are too old.
    CPlayerPrefs::SetString(DAILY_QUIZ_SHOW_LPN, MXRDateTime::SerializeInvariant(now));
    CPlayerPrefs::Save();
}

// A category without an entry is its own expert category: "Solar System" gives "Science", while
// "Food" stays "Food".
std::string DailyQuizShowManager::GetExpertCategory(const std::string& category) {
    const auto& table = ExpertTable();
    auto it = table.find(category);
    return it == table.end() ? category : it->second;
}

// ---- the first sync ----

void DailyQuizShowManager::OnServerSync(const Notification&) {
    if (synced_) return;
    // Set before the work starts, so a sync message arriving during it is ignored. Clearing
    // observing_ below keeps OnDestroy from removing the observer a second time.
    synced_ = true;
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kSyncMessage);
    observing_ = false;
    ApplyServerSync();
}

void DailyQuizShowManager::ApplyServerSync() {
    harbrook::storage::StorageManager* storage = App::Storage();
    harbrook::storage::KnobsModel* knobs = storage ? storage->getKnobs() : nullptr;
    // The knob sections are kept in the preference store; read them there without a storage manager too.
    const harbrook::storage::KnobsModel stored;
    const harbrook::storage::JsonDictionary section = (knobs ? *knobs : stored).getWordGameplayKnobs();
    // The pointers found here lead into section's data, so section has to stay in scope until the
    // stakes are copied. If "q_s" is missing, all three values are null, each is logged, and the
    // current settings stay.
    const engine::Json* qs = section.dataSource ? KnobValue::Get(*section.dataSource, "q_s") : nullptr;
    const engine::Json* ul = qs && qs->is_object() ? KnobValue::Get(*qs, "ul") : nullptr;
    const engine::Json* qcr1 = qs && qs->is_object() ? KnobValue::Get(*qs, "qcr1") : nullptr;
    const engine::Json* qcr2 = qs && qs->is_object() ? KnobValue::Get(*qs, "qcr2") : nullptr;
    if (ul) unlockLevel = KnobValue::ToInt(*ul);
    else engine::Log::Error("Daily Quiz Show knob ul not found");
    // The stakes are indexed by question number 1 to 3: a shorter list keeps the old ones.
    auto stakes = [](const engine::Json* value, const char* name, std::vector<int>& field) {
        if (!value) {
            engine::Log::Error(std::string("Daily Quiz Show knob ") + name + " not found");
            return;
        }
        std::vector<int> list = IntList(*value);
        if (list.size() < 3) {
            engine::Log::Error(std::string("Daily Quiz Show knob ") + name + " has fewer than 3 stakes");
            return;
        }
        // A longer list is taken whole, though the parse uses only its first three stakes.
        field = list;
    };
    stakes(qcr1, "qcr1", round1Costs);
    stakes(qcr2, "qcr2", round2Costs);

    const std::string lpn = CPlayerPrefs::GetString(DAILY_QUIZ_SHOW_LPN);
    if (!lpn.empty()) {
        const engine::DateTime planned = MXRDateTime::ParseInvariant(lpn, engine::DateTime::MinValue);
        // An unreadable date is left out here; as MinValue it would look centuries old and cancel
        // the reminders. Only dates are compared, so the time of day does not count.
        if (planned != engine::DateTime::MinValue &&
            (DateTimeCheat::Now().Date() - planned.Date()).TotalDays() > kStaleReminderDays) {
            LocalNotificationsPlugin::KillNotification(NotificationType::QUIZ_SHOW_START);
            LocalNotificationsPlugin::KillNotification(NotificationType::QUIZ_SHOW_END);
        }
    }
    if (IsEnabled() && dailyQuizDataText) {
        SetSave();
        // Needed even when SetSave keeps today's save, because the questions still carry the
        // stakes from before the sync.
        ParseQuizEcon();
    }
}

void DailyQuizShowManager::Register() {
    engine::TypeRegistry::Register<DailyQuizShowManager>("DailyQuizShowManager");
    // AddObserver passes only the object and the message name; this pairing tells the centre which
    // method to call.
    NotificationCenter::RegisterHandler<DailyQuizShowManager>(kSyncMessage, &DailyQuizShowManager::OnServerSync);
    // Only the main trivia title has the show; the manager lives across scenes.
    engine::Templates::Register(kTemplatePath,
                                [](engine::GameObject& root) { root.AddComponent<DailyQuizShowManager>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath, {Kavelin::GameNames::Zorbalee});
}
