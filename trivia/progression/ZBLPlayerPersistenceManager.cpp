/*
 * Keeps a player's trivia state in memory and mirrors it as one JSON text in CPlayerPrefs.
 * LoadProgress, run by the constructor, fills the fields and ends in SaveProgress, which rebuilds
 * the whole document from those fields. Pick uses the seen count of a sub-category as the index of
 * its next question, raises the count and saves; when a list is used up it tries other
 * difficulties and at last a reset. The free extra life rests on one stored time plus a cooldown,
 * compared with the server clock, and saving also cancels its notification once the life is due.
 */
#include "trivia/progression/ZBLPlayerPersistenceManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/NotificationCenter.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/LocalNotificationsPlugin.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLSubCategoryData.h"

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// A JSON list of names inside a string member; none unless it holds at least one name.
std::optional<std::vector<std::string>> NameListFromText(const engine::Json* member) {
    if (!member || !member->is_string()) return std::nullopt;
    bool ok = false;
    const engine::Json list = engine::ParseJson(member->get<std::string>(), &ok);
    // An empty list gives none, just as a damaged text does, so callers need only one fallback: an
    // empty list of their own.
    if (!ok || !list.is_array() || list.empty()) return std::nullopt;
    std::vector<std::string> names;
    // Items that are not strings are skipped one by one: ["Film", 7] gives one name, while [7]
    // leaves nothing and gives none.
    for (const engine::Json& item : list)
        if (item.is_string()) names.push_back(item.get<std::string>());
    if (names.empty()) return std::nullopt;
    return names;
}

// The counterpart of NameListFromText: the list becomes JSON text, which SaveProgress then stores
// as a string member of the outer document.
std::string NameListText(const std::vector<std::string>& names) {
    engine::Json list = engine::Json::array();
    for (const std::string& name : names) list.push_back(name);
    return engine::Dump(list);
}

// No CompanyDevices instance counts as an ordinary device, so Pick then stays quiet.
bool OnTestDevice() {
    CompanyDevices* devices = CompanyDevices::Instance();
    return devices && devices->CompanyDevice();
}

constexpr const char* kExtraLifeMessage = "EXTRA LIFE AVAILABLE!";

}  // namespace

// ---- ZBLSubCategoryProgress ----

int ZBLSubCategoryProgress::totalQuestionsSeen() const {
    int total = 0;
    for (const auto& [difficulty, count] : seenQuestions) total += count;
    return total;
}

int ZBLSubCategoryProgress::SeenQuestionsPerDifficulty(int difficulty) { return seenQuestions[difficulty]; }

// JSON object keys must be strings, so the difficulties are written as text and decode parses them
// back: counts {1: 3, 2: 0} become "progress": {"1": 3, "2": 0}. The member names are the stored
// format; decode looks up the same ones, so renaming one here loses that value from existing
// saves.
std::string ZBLSubCategoryProgress::encode() const {
    engine::Json progress = engine::Json::object();
    for (const auto& [difficulty, count] : seenQuestions) progress[std::to_string(difficulty)] = count;
    engine::Json o = engine::Json::object();
    o["incorrect"] = incorrectQuestions;
    o["progress"] = std::move(progress);
    o["completedQuiz"] = quizzesComplete;
    o["crowns"] = crownsCollected;
    o["rank"] = rank;
    o["rankProgress"] = rankProgress;
    o["finished"] = isFinished;
    o["started"] = quizzesStarted;
    return engine::Dump(o);
}

void ZBLSubCategoryProgress::decode(std::string_view text) {
    bool ok = false;
    const engine::Json o = engine::ParseJson(text, &ok);
    if (!ok || !o.is_object()) return;
    const engine::Json* progress = engine::Find(o, "progress");
    // Without a "progress" member nothing at all is read, not even the crowns. A "progress" that
    // is present but not an object only skips the counts, and the members below are still read.
    if (!progress) return;
    if (progress->is_object()) {
        for (const auto& [key, value] : progress->items()) {
            int difficulty = 0;
            int count = 0;
            const engine::Json keyNumber = engine::ParseJson(key, &ok);
            // A key that is not a number, or a count that is not an integer, drops only that
            // entry; the other difficulties are still read.
            if (!ok || !engine::AsInt(keyNumber, difficulty) || !engine::AsInt(value, count)) continue;
            seenQuestions[difficulty] = count;
        }
    }
    // Read in order; the first member that is missing or damaged ends the
    // reading, so the later ones keep their defaults.
    auto readInt = [&](const char* key, int& out) {
        const engine::Json* v = engine::Find(o, key);
        return v && engine::AsInt(*v, out);
    };
    // The && chain stops at the first failure. If "finished" is missing, for example, the
    // incorrect and completed counts are kept, while rank, rankProgress and quizzesStarted are not
    // read.
    bool all = readInt("incorrect", incorrectQuestions) && readInt("completedQuiz", quizzesComplete);
    if (all) {
        const engine::Json* finished = engine::Find(o, "finished");
        all = finished && finished->is_boolean();
        if (all) isFinished = finished->get<bool>();
    }
    all = all && readInt("rank", rank) && readInt("rankProgress", rankProgress);
    if (all) readInt("started", quizzesStarted);
    // Crowns stand outside the chain: they are read even when an earlier member failed.
    readInt("crowns", crownsCollected);
}

// Besides the seen counts this clears crowns and rank, so the crown total over all sub-categories
// drops as well. The flag is the caller's choice: Pick passes true once the questions have run
// out, RemoveProgress passes false.
void ZBLSubCategoryProgress::ResetCat(bool finished) {
    seenQuestions.clear();
    quizzesStarted = 0;
    incorrectQuestions = 0;
    quizzesComplete = 0;
    crownsCollected = 0;
    rank = 0;
    rankProgress = 0;
    isFinished = finished;
}

// ---- ZBLPlayerPersistenceManager ----

ZBLPlayerPersistenceManager::ZBLPlayerPersistenceManager(ZBLDataParser* parser) : myParser(parser) { LoadProgress(); }

// The language is asked for at each call, so once it changes, loads and saves go to the other
// language's document. With no behaviour to ask, English is assumed.
std::string ZBLPlayerPersistenceManager::GetTriviaPersistanceKey() const {
    GameBehavior* behavior = App::getBehavior();
    const std::string language =
        behavior && behavior->metaGameBehavior ? behavior->metaGameBehavior->GetCurrentLanguage() : "en";
    if (language == "en") return TRIVIA_CAT_PROGRESS;
    return fmt::format("{0}_{1}", TRIVIA_CAT_PROGRESS, language);
}

std::vector<std::string> ZBLPlayerPersistenceManager::SavedNames(bool withSpecial) const {
    std::vector<std::string> names;
    if (myParser)
        for (const auto& [primary, subs] : myParser->getAllSubCategories())
            for (const std::string& name : subs)
                if (!Contains(names, name)) names.push_back(name);
    if (withSpecial)
        for (const std::string& name : ZBLPromoCategoriesHandler::GetSpecialCategoriesWithProgress())
            if (!Contains(names, name)) names.push_back(name);
    return names;
}

void ZBLPlayerPersistenceManager::LoadProgress() {
    const std::string key = GetTriviaPersistanceKey();
    engine::Json doc = engine::Json::object();
    if (CPlayerPrefs::HasKey(key)) {
        const std::string text = CPlayerPrefs::GetString(key, " ");
        bool ok = false;
        engine::Json parsed = engine::ParseJson(text, &ok);
        if (ok && parsed.is_object()) {
            doc = std::move(parsed);
        } else {
            // The save below rewrites the key; keep what was there so the
            // progress can still be recovered.
            const std::string keep = key + UNREADABLE_SUFFIX;
            // Only one such copy is held per key: a later unreadable text replaces the earlier
            // one.
            CPlayerPrefs::SetString(keep, text);
            engine::Log::Error(fmt::format("Trivia save under {0} is not readable; kept it under {1}", key, keep));
        }
    }

    // A name listed twice is loaded once: its first occurrence holds the progress.
    std::vector<std::string> loaded;
    auto loadOne = [&](const std::string& name, bool logHeld) {
        if (Contains(loaded, name)) return;
        loaded.push_back(name);
        ZBLSubCategoryProgress progress;
        // Each sub-category is stored as a string that itself holds JSON, as written by encode. A
        // missing or non-string member leaves the progress at its defaults.
        if (const engine::Json* member = engine::Find(doc, name); member && member->is_string())
            progress.decode(member->get<std::string>());
        // Repeats within this load were filtered above, so a hit here was in the map before the
        // load began. The held progress stays and the stored one is dropped; to read stored
        // progress again, catProgress has to be emptied first.
        if (catProgress.count(name)) {
            if (logHeld)
                engine::Log::Error(fmt::format("Did not add {0}, because it was already in the catProgress!", name));
            return;
        }
        catProgress.emplace(name, std::move(progress));
    };
    if (myParser)
        for (const auto& [primary, subs] : myParser->getAllSubCategories())
            for (const std::string& name : subs) loadOne(name, true);
    for (const std::string& name : ZBLPromoCategoriesHandler::GetSpecialCategoriesWithProgress()) loadOne(name, false);

    if (auto names = NameListFromText(engine::Find(doc, AVAILABLE_CATEGORIES))) availableCategories = std::move(*names);
    else availableCategories.clear();

    // For this member and the reroll level, credit and totals below, an absent member leaves the
    // field as it was, while one that is present but of the wrong type sets it back to its
    // default.
    if (const engine::Json* lflu = engine::Find(doc, LAST_FREE_LIFE_USED)) {
        engine::DateTime t;
        if (lflu->is_string() && ParseTime(lflu->get<std::string>(), t)) lastFreeLifeUsed = t;
        else lastFreeLifeUsed = engine::DateTime::MinValue;
    }
    if (const engine::Json* llrr = engine::Find(doc, LAST_REROLL_LEVEL))
        if (!engine::AsInt(*llrr, lastRerollLevel)) lastRerollLevel = -1;
    if (const engine::Json* gc = engine::Find(doc, GAMEPLAY_CREDIT))
        hasCredit = gc->is_boolean() && gc->get<bool>();

    // SaveProgress does not write the omitted list, so there is nothing to read back and each load
    // starts it empty.
    omittedCategories.clear();
    _earlyUnlockedCategories.clear();
    if (auto names = NameListFromText(engine::Find(doc, EARLY_UNLOCKED))) _earlyUnlockedCategories = std::move(*names);

    if (const engine::Json* tots = engine::Find(doc, TOTAL_SEEN))
        if (!engine::AsInt(*tots, totalSeenQuestions)) totalSeenQuestions = 0;
    if (const engine::Json* totc = engine::Find(doc, TOTAL_CORRECT))
        if (!engine::AsInt(*totc, totalCorrectQuestions)) totalCorrectQuestions = 0;
    // Unlike the totals above, the streak also falls to 0 when the member is absent.
    const engine::Json* streak = engine::Find(doc, STREAK);
    if (!streak || !engine::AsInt(*streak, currentStreak)) currentStreak = 0;

    // Has to come last: the document is built from the fields set above, so saving sooner would
    // overwrite the stored values with unread ones. It also adds entries for sub-categories the
    // stored document did not have yet.
    SaveProgress();
}

void ZBLPlayerPersistenceManager::SaveProgress() {
    engine::Json doc = engine::Json::object();
    // Only names from the bank and the special categories are written; progress held under another
    // name stays in memory and is not stored. GetSubCatProgress adds an empty entry for a name not
    // held yet.
    for (const std::string& name : SavedNames(true)) doc[name] = GetSubCatProgress(name).encode();
    doc[LAST_REROLL_LEVEL] = lastRerollLevel;
    doc[AVAILABLE_CATEGORIES] = NameListText(availableCategories);
    doc[LAST_FREE_LIFE_USED] = FormatTime(lastFreeLifeUsed);
    doc[EARLY_UNLOCKED] = NameListText(_earlyUnlockedCategories);
    doc[TOTAL_SEEN] = totalSeenQuestions;
    doc[TOTAL_CORRECT] = totalCorrectQuestions;
    doc[STREAK] = currentStreak;
    doc[GAMEPLAY_CREDIT] = hasCredit;
    CPlayerPrefs::SetString(GetTriviaPersistanceKey(), engine::Dump(doc));
    CPlayerPrefs::Save();
    // Cancels the reminder once the life is available or will be within a minute. With a life due
    // at 13:00, a save at 12:58 leaves it alone and one at 12:59 cancels it.
    if (ServerHandler::ServerTime().AddMinutes(1) >= freeLifeAvailableAt())
        LocalNotificationsPlugin::KillNotification(NotificationType::ZBL_EXTRA_LIFE);
}

ZBLSubCategoryProgress& ZBLPlayerPersistenceManager::GetSubCatProgress(const std::string& name) {
    // A std::map does not move its elements when others are added, so the reference stays valid
    // until this entry is erased. Pick relies on that while it saves and resets.
    return catProgress[name];
}

void ZBLPlayerPersistenceManager::ResetSubCat(const std::string& name, bool finished) {
    if (name.empty()) return;
    GetSubCatProgress(name).ResetCat(finished);
    SaveProgress();
}

// Entries are zeroed in place, not erased, so a later LoadProgress still finds them held. The
// zeros reach the store with the next SaveProgress, whichever method calls it. The lifetime totals
// and name lists are untouched.
void ZBLPlayerPersistenceManager::RemoveProgress() {
    for (auto& [name, progress] : catProgress) progress.ResetCat(false);
}

// ---- question pick ----

std::optional<QuestionData> ZBLPlayerPersistenceManager::GetQuestion(const ZBLSubCategoryData& data,
                                                                     const std::string& subCategory,
                                                                     int desiredDifficulty,
                                                                     bool& completedThisDifficulty) {
    return Pick(data, subCategory, desiredDifficulty, completedThisDifficulty, true);
}

std::optional<QuestionData> ZBLPlayerPersistenceManager::Pick(const ZBLSubCategoryData& data,
                                                              const std::string& subCategory, int desiredDifficulty,
                                                              bool& completedThisDifficulty, bool mayReset) {
    const auto& lists = data.questionData;
    int b = std::max(desiredDifficulty, 0);
    // Raises the wish to the bank's first difficulty: with lists 1 to 3, a wish of 0 becomes 1.
    // This lets the pick after a reset simply ask for 0.
    if (!lists.empty()) b = std::max(b, lists.begin()->first);
    ZBLSubCategoryProgress& progress = GetSubCatProgress(subCategory);
    // The count doubles as the index of the next question, since each list is asked in its own
    // order. With 3 of 5 seen, index 3 is next, the fourth question.
    const int i = progress.SeenQuestionsPerDifficulty(b);
    auto list = lists.find(b);
    if (list == lists.end()) {
        engine::Log::Error(fmt::format("desiredDifficulty key not found, difficulty: {0}", b));
        return std::nullopt;
    }
    const bool verbose = OnTestDevice();
    auto unseen = [&](int d) {
        auto it = lists.find(d);
        return it != lists.end() && progress.SeenQuestionsPerDifficulty(d) < static_cast<int>(it->second.size());
    };

    if (i >= 0 && i < static_cast<int>(list->second.size())) {
        // A copy, so the image and video address set below do not alter the bank.
        QuestionData question = list->second[static_cast<std::size_t>(i)];
        if (verbose)
            engine::Log::Info(fmt::format("Some Q's remain for {0} difficulty {1}. using question index {2}, ID {3}",
                                          subCategory, b, i, question.questionID));
        // The count goes under the question's own difficulty, while the index came from list b.
        // The two must agree, or the next pick at b gives the same question again.
        int& seen = progress.seenQuestions[question.difficulty];
        ++seen;
        // The flag is only ever set, not cleared, so the caller has to start it at false. In a
        // list of 5 it is set by the pick that raises the count from 4 to 5.
        if (seen == static_cast<int>(list->second.size())) completedThisDifficulty = true;
        ++totalSeenQuestions;
        // Saved before the question is handed out, so it counts as seen even if the player never
        // answers it.
        SaveProgress();
        if (myParser) {
            question.imageSp = myParser->GetQuestionImageFromID(question.category, question.questionID);
            question.videoURL = myParser->GetQuestionVideoURLFromID(question.category, question.questionID);
        }
        return question;
    }

    if (verbose)
        engine::Log::Info(fmt::format("No Q's remain for {0} difficulty {1} getting higher difficulty.", subCategory, b));
    const int present = static_cast<int>(lists.size());
    // Goes up one difficulty at a time and stops at the first gap. With lists 1, 2 and 3 and b at
    // 1, it tries 2 and then 3.
    for (int d = b + 1; d <= present && lists.count(d); ++d)
        if (unseen(d)) return Pick(data, subCategory, d, completedThisDifficulty, mayReset);

    if (verbose)
        engine::Log::Info(fmt::format("No Q's remain for {0} difficulty {1} getting lower difficulty.", subCategory, b));
    for (int d = b - 1; d >= 0 && lists.count(d); --d)
        if (unseen(d)) return Pick(data, subCategory, d, completedThisDifficulty, mayReset);

    if (verbose)
        engine::Log::Info(fmt::format(
            "No Q's remain for {0} difficulty {1} (even tried other difficulties), had to reset!", subCategory, b));
    // One reset per pick: a bank whose counts cannot be met after a reset
    // must not loop.
    std::optional<QuestionData> question;
    if (mayReset) {
        // Marks the sub-category finished and clears its counts; the pick from 0 then starts again
        // at the first question of the first list.
        ResetSubCat(subCategory, true);
        question = Pick(data, subCategory, 0, completedThisDifficulty, false);
    }
    if (!question && verbose)
        engine::Log::Info(fmt::format(
            "Failed to get question for {0} difficulty {1} (even after resetting sub category progress), this could "
            "be a problem!",
            subCategory, b));
    return question;
}

// ---- offered lists ----

void ZBLPlayerPersistenceManager::setCurrentAvailableCategories(std::vector<std::string> value) {
    availableCategories = std::move(value);
    SaveProgress();
}

void ZBLPlayerPersistenceManager::setOmittedCateogries(std::vector<std::string> value) {
    // Held in memory only: the save below does not include this list, and the next LoadProgress
    // empties it.
    omittedCategories = std::move(value);
    SaveProgress();
}

void ZBLPlayerPersistenceManager::setLastRerollLevel(int value) {
    lastRerollLevel = value;
    SaveProgress();
}

// ---- early unlocks ----

void ZBLPlayerPersistenceManager::UnlockCategoryEarly(const std::string& name) {
    if (Contains(_earlyUnlockedCategories, name)) {
        engine::Log::Error("Unlocking a cat early that is already unlocked");
        return;
    }
    _earlyUnlockedCategories.push_back(name);
    SaveProgress();
}

void ZBLPlayerPersistenceManager::OnServerResponded(const Notification& notification) {
    ::Player* player = App::Player();
    // An id of a single space counts as no id, the same as an empty one.
    if (!player || player->id.empty() || player->id == " " || !notification.data) return;
    const engine::Json* response = engine::Find(*notification.data, "response");
    const engine::Json* user = response && response->is_object() ? engine::Find(*response, "user") : nullptr;
    const engine::Json* list =
        user && user->is_object() ? engine::Find(*user, "early_unlocked_categories") : nullptr;
    if (!list || !list->is_array()) return;
    for (const engine::Json& item : *list) {
        if (!item.is_string()) continue;
        const std::string name = item.get<std::string>();
        // Only adds: names the server leaves out stay unlocked. Holding A and receiving B, A, B
        // gives A, B.
        if (!Contains(_earlyUnlockedCategories, name)) _earlyUnlockedCategories.push_back(name);
    }
}

// ---- free extra life ----

int ZBLPlayerPersistenceManager::freeLifeCoolDownMinutes() { return ZBLDataParser::Econ().extraLifeCoolDown; }

engine::TimeSpan ZBLPlayerPersistenceManager::freeLifeCooldown() {
    return engine::TimeSpan::FromMinutes(freeLifeCoolDownMinutes());
}

engine::DateTime ZBLPlayerPersistenceManager::freeLifeAvailableAt() const {
    return lastFreeLifeUsed + freeLifeCooldown();
}

bool ZBLPlayerPersistenceManager::freeLifeAvailable() const {
    // Strictly later than the due time. A player who has never used one has DateTime::MinValue
    // stored, so the due time is long past and the life is available.
    return ServerHandler::ServerTime() > freeLifeAvailableAt();
}

void ZBLPlayerPersistenceManager::UseFreeLife(engine::DateTime time) {
    // Set before the save, because SaveProgress compares the clock with this time; with the old
    // value it would cancel the reminder posted on the next line.
    lastFreeLifeUsed = time;
    UpdateExtraLifeNotification(time);
    SaveProgress();
    // Posted after the save, so observers find the new state already stored. The sender is the
    // parser, not this object.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->PostNotification(myParser, "OnExtraLifeUsed");
}

void ZBLPlayerPersistenceManager::AddFreeLife(bool addExtraLife) {
    // Only a running cooldown with addExtraLife false is cut short. MinValue puts the due time far
    // in the past, and the save below then cancels the reminder. In the other cases nothing
    // changes and the state is just saved.
    if (!freeLifeAvailable() && !addExtraLife) {
        lastFreeLifeUsed = engine::DateTime::MinValue;
        UpdateExtraLifeNotification(lastFreeLifeUsed);
    }
    SaveProgress();
}

// Takes the moment the life was used, not the moment to show the message; the cooldown is added
// here.
void ZBLPlayerPersistenceManager::UpdateExtraLifeNotification(engine::DateTime time) {
    LocalNotificationsPlugin::PostNotification(NotificationType::ZBL_EXTRA_LIFE, time + freeLifeCooldown(),
                                               kExtraLifeMessage, {{"notification_type", "ZBL_EXTRA_LIFE"}});
}

void ZBLPlayerPersistenceManager::Hack_SendExtraLifeNotif() {
    // The cooldown is subtracted because UpdateExtraLifeNotification adds it again, which leaves
    // five seconds from now. lastFreeLifeUsed is not touched.
    UpdateExtraLifeNotification(ServerHandler::ServerTime().AddSeconds(5) - freeLifeCooldown());
}

void ZBLPlayerPersistenceManager::SetGameplayCredit(bool value) {
    if (hasCredit == value) return;
    hasCredit = value;
    SaveProgress();
}

// ---- "lflu" text ----

std::string ZBLPlayerPersistenceManager::FormatTime(engine::DateTime time) {
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", time.Year(), time.Month(), time.Day(),
                                   time.Hour(), time.Minute(), time.Second());
    const int64_t fraction = time.Ticks() % engine::TimeSpan::TicksPerSecond;
    // A whole second gets no fraction. Otherwise the ticks are padded to seven digits and trailing
    // zeros cut: 1500000 becomes "1500000" and then ".15". The test for 0 also keeps the trimming
    // loop from emptying the string.
    if (fraction != 0) {
        std::string digits = fmt::format("{:07}", fraction);
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return text + "Z";
}

bool ZBLPlayerPersistenceManager::ParseTime(std::string_view text, engine::DateTime& out) {
    // YYYY-MM-DDTHH:MM:SS[.f{1,7}]Z
    if (text.size() < 20 || text.back() != 'Z') return false;
    auto digits = [&](std::size_t at, std::size_t n, int& value) {
        value = 0;
        for (std::size_t k = at; k < at + n; ++k) {
            // The cast matters: std::isdigit is undefined for negative values, which a plain char
            // can hold for non-ASCII bytes.
            if (!std::isdigit(static_cast<unsigned char>(text[k]))) return false;
            value = value * 10 + (text[k] - '0');
        }
        return true;
    };
    int year, month, day, hour, minute, second;
    if (!digits(0, 4, year) || text[4] != '-' || !digits(5, 2, month) || text[7] != '-' || !digits(8, 2, day) ||
        text[10] != 'T' || !digits(11, 2, hour) || text[13] != ':' || !digits(14, 2, minute) || text[16] != ':' ||
        !digits(17, 2, second))
        return false;
    int64_t fraction = 0;
    const std::size_t end = text.size() - 1;
    if (end != 19) {
        // Cannot wrap below zero: the text has at least 20 characters and end is not 19, so end is
        // 20 or more. For ".15Z" the Z sits at 22 and n is 2.
        const std::size_t n = end - 20;
        if (text[19] != '.' || n < 1 || n > 7) return false;
        int part = 0;
        if (!digits(20, n, part)) return false;
        fraction = part;
        // Scales the digits to seven places, undoing the trimming in FormatTime: ".15" gives 15,
        // then five steps of ten make 1500000 ticks.
        for (std::size_t k = n; k < 7; ++k) fraction *= 10;
    }
    // The digit checks alone would let month 13 through. out is written only after this test, so a
    // refused text leaves the caller's value as it was.
    if (!engine::DateTime::IsValid(year, month, day, hour, minute, second)) return false;
    out = engine::DateTime(engine::DateTime(year, month, day, hour, minute, second, engine::DateTimeKind::Utc).Ticks() +
                               fraction,
                           engine::DateTimeKind::Utc);
    return true;
}
