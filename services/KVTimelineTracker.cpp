/*
 * Turns moments of play into records and sends each by PUT to the level-generation service. A
 * word-game call such as LevelStarted or WordSpelled builds an event from the current level's
 * fields, and AddEvent puts it at the end of the timeline, which FlushAndSave empties through
 * Track. The title trackers skip that queue: their LevelComplete sends one body straight from the
 * given properties. Both paths need Load to have run first, since it reads the economy's switch
 * and makes the requester. Between runs the start time and the version are kept in the player
 * prefs.
 */
#include "services/KVTimelineTracker.h"

#include <cstdint>
#include <utility>

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/ServerHandler.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"
#include "engine/resources/Templates.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/DeviceIdPlugin.h"
#include "services/DeviceProperties.h"
#include "services/ServiceAddresses.h"
#include "titles/answers/CVNDataParser.h"
#include "trivia/quiz/ZBLDataParser.h"

using engine::Json;
using engine::PlayerPrefs;
using GameMode = MainController::GameModeForTracking;

namespace {

// Whole milliseconds, cut to 32 bits as the service reads them.
double Milliseconds32(engine::TimeSpan span) {
    const auto ms = static_cast<int64_t>(span.TotalMilliseconds());
    // The step through uint32_t makes the cut wrap modulo 2^32, where a direct cast of a too large
    // double would be undefined. Spans beyond about 24.8 days no longer fit: 30 days are
    // 2,592,000,000 ms and come out as -1,702,967,296.
    return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(ms)));
}

}  // namespace

std::string MainController::NameOf(GameMode mode) {
    switch (mode) {
        case GameMode::NormalProgression: return "NormalProgression";
        case GameMode::DailyChallenge: return "DailyChallenge";
        case GameMode::SpeedChallenge: return "SpeedChallenge";
        case GameMode::PuzzleChallenge: return "PuzzleChallenge";
        case GameMode::LevelChallenge: return "LevelChallenge";
        // None has no case of its own, so a record made before any level has started carries "0"
        // as its mode.
        default: return std::to_string(static_cast<int>(mode));
    }
}

// ---- TimelineEvent ----

std::string TimelineEvent::NameOf(Type type) {
    switch (type) {
        case Type::LevelStart: return "LevelStart";
        case Type::SpellWord: return "SpellWord";
        case Type::SpellLevelWord: return "SpellLevelWord";
        case Type::SpellExtraWord: return "SpellExtraWord";
        case Type::LevelComplete: return "LevelComplete";
        case Type::UseHint: return "UseHint";
        case Type::Dropoff: return "Dropoff";
    }
    // Reached only by a value cast from outside the enum. The switch has no default, so a compiler
    // can warn when a new type is left without a name.
    return std::to_string(static_cast<int>(type));
}

std::string TimelineEvent::ToString() const {
    // Invariant culture keeps the two numbers in the same format whatever language the device
    // uses.
    return "[TimelineEvent: type: " + NameOf(type) + " gameMode: " + MainController::NameOf(gameMode) +
           " word: " + word + " levelWord: " + levelWord + " isLevelword: " + (isLevelWord ? "True" : "False") +
           " levelWords: " + levelWords + " language: " + language + " stamp: " + engine::ToString(stamp, {}, engine::Culture::Invariant()) +
           " delta: " + engine::ToString(delta, {}, engine::Culture::Invariant()) + "]";
}

// Writes the same nine keys that FromJson insists on, with both enums as numbers. A key renamed or
// dropped here makes FromJson reject the record, so change the two together.
Json TimelineEvent::ToJson() const {
    Json out = Json::object();
    out["type"] = static_cast<int>(type);
    out["gameMode"] = static_cast<int>(gameMode);
    out["word"] = word;
    out["levelWord"] = levelWord;
    out["levelWords"] = levelWords;
    out["language"] = language;
    out["stamp"] = stamp;
    out["delta"] = delta;
    out["isLevelWord"] = isLevelWord;
    return out;
}

// Strict by design of its checks: one missing key or one value of the wrong kind rejects the whole
// record. The fields are gathered in a local event and moved to `out` at the end, so a failed read
// leaves `out` as it was.
bool TimelineEvent::FromJson(const Json& json, TimelineEvent& out) {
    if (!json.is_object()) return false;
    TimelineEvent e;
    auto text = [&](const char* key, std::string& field) {
        auto it = json.find(key);
        if (it == json.end() || !it->is_string()) return false;
        field = it->get<std::string>();
        return true;
    };
    auto number = [&](const char* key, double& field) {
        auto it = json.find(key);
        if (it == json.end() || !it->is_number()) return false;
        field = it->get<double>();
        return true;
    };
    double type = 0, mode = 0;
    // The range is tested before the cast, so 7 or -1 is refused and cannot become a Type without
    // a name. A new type at the end of the enum needs the upper bound raised as well.
    if (!number("type", type) || !number("gameMode", mode) || type < 0 || type > 6) return false;
    e.type = static_cast<Type>(static_cast<int>(type));
    e.gameMode = static_cast<GameMode>(static_cast<int>(mode));
    if (!text("word", e.word) || !text("levelWord", e.levelWord) || !text("levelWords", e.levelWords) ||
        !text("language", e.language) || !number("stamp", e.stamp) || !number("delta", e.delta))
        return false;
    auto isLevel = json.find("isLevelWord");
    if (isLevel == json.end() || !isLevel->is_boolean()) return false;
    e.isLevelWord = isLevel->get<bool>();
    out = std::move(e);
    return true;
}

// ---- KVTimelineTracker ----

KVTimelineTracker::KVTimelineTracker() = default;
KVTimelineTracker::~KVTimelineTracker() = default;

KVTimelineTracker* KVTimelineTracker::Instance() { return instance_.get(); }

void KVTimelineTracker::ResetStatics() {
    instance_.reset();
    isLoaded = false;
}

void KVTimelineTracker::Awake() {
    // The first tracker stays for the run; a later one removes its whole game object. Start,
    // OnApplicationPause and OnDestroy compare against instance_ too, so a duplicate neither loads
    // nor clears the first one's registration.
    if (KVTimelineTracker* held = instance_.get(); held && held != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
}

void KVTimelineTracker::OnDestroy() {
    if (instance_.get() == this) {
        instance_.reset();
        // Without this the next tracker would find isLoaded set and, with the switch on, return
        // from Load before it had a requester.
        isLoaded = false;
    }
}

void KVTimelineTracker::Start() {
    if (instance_.get() == this) Load();
}

void KVTimelineTracker::OnApplicationPause(bool paused) {
    if (!paused && instance_.get() == this) Load();
}

void KVTimelineTracker::Load() {
    // The switch is read again on each call, so a resume picks up a changed economy. It must be
    // set before LoadSaved, whose dropoff goes through AddEvent and is ignored while `enabled` is
    // false. No economy counts as off.
    GameEcon* econ = App::getGameEcon();
    enabled = econ && econ->LevelTrackingEnabled;
    // Once loaded with the switch on, a resume ends here. While the switch is off, each resume
    // goes on and reads the saved state again.
    if (isLoaded && enabled) return;
    if (!apiRequester) {
        levelGenerationUrl = ServiceAddresses::LevelGenerationUrl();
        // The runners may outlive the tracker: they reach the requester through a handle.
        apiRequester = std::make_unique<harbrook::net::JsonApiRequester>(
            levelGenerationUrl,
            [self = engine::Ref<KVTimelineTracker>(this)] {
                if (self && self->apiRequester) self->apiRequester->Dequeue();
            },
            false, std::nullopt, false);
        apiRequester->oneAtATime = true;
    }
    // Comes before LoadSaved, because a dropoff found there is sent at once and carries this id as
    // its "user".
    deviceId = DeviceIdPlugin::GetDeviceId();
    LoadSaved();
    isLoaded = true;
}

void KVTimelineTracker::LoadSaved() {
    // The version comes from the title's own tracker (1 for CVNTimelineTracker, 2 for the others).
    // State saved under another version, or under none, is deleted unread.
    if (!PlayerPrefs::HasKey(kVersionKey) || PlayerPrefs::GetInt(kVersionKey, 0) != LevelGenerationVersion()) {
        PlayerPrefs::DeleteKey(kStartStampKey);
        PlayerPrefs::DeleteKey(kTimelineKey);
        return;
    }
    startStamp = MXRDateTime::ParseInvariant(PlayerPrefs::GetString(kStartStampKey), engine::DateTime::MinValue);
    // Load can run more than once, so the list is emptied first; otherwise the same saved events
    // would be queued twice.
    timeline.clear();
    bool ok = false;
    const Json list = engine::ParseJson(PlayerPrefs::GetString(kTimelineKey), &ok);
    if (ok && list.is_array()) {
        for (const Json& item : list) {
            TimelineEvent e;
            // A bad item is skipped alone and the readable ones around it are kept in their order.
            if (TimelineEvent::FromJson(item, e)) timeline.push_back(std::move(e));
        }
    }
    // A level begun more than a day ago counts as abandoned: started Monday 10:00 and loaded
    // Tuesday 10:01, it gives a dropoff, while at 09:59 it does not. Sending the dropoff also
    // flushes the events just loaded, ahead of it.
    if (startStamp != engine::DateTime::MinValue && DateTimeCheat::Now() - startStamp > engine::TimeSpan::FromDays(1))
        SetDropoff();
}

void KVTimelineTracker::LevelStarted(const std::string& word, const std::string& words, GameMode gameMode,
                                     const std::string& levelLanguage) {
    if (!enabled) return;
    // All five fields are set before CreateEvent copies them into the record, so the start event
    // already describes the new level and has a stamp close to 0. previousEventAt is left alone:
    // the start's delta runs from the last event of the level before.
    startStamp = DateTimeCheat::Now();
    levelWord = word;
    levelWords = words;
    currentGameMode = gameMode;
    currentLanguage = levelLanguage;
    AddEvent(CreateEvent(TimelineEvent::Type::LevelStart, {}, false));
}

void KVTimelineTracker::WordSpelled(const std::string& word) {
    // The type is SpellWord even for the level's own word; the flag tells them apart. The
    // comparison is exact: with the level word "STONE", "STONE" gives true, "NOTE" and "stone"
    // give false.
    AddEvent(CreateEvent(TimelineEvent::Type::SpellWord, word, word == levelWord));
}

void KVTimelineTracker::ExtraWordSpelled(const std::string& word) {
    AddEvent(CreateEvent(TimelineEvent::Type::SpellExtraWord, word, false));
}

void KVTimelineTracker::LevelCompleted() { AddEvent(CreateEvent(TimelineEvent::Type::LevelComplete, {}, false)); }

void KVTimelineTracker::HintUsed() { AddEvent(CreateEvent(TimelineEvent::Type::UseHint, {}, false)); }

void KVTimelineTracker::SetDropoff() { AddEvent(CreateEvent(TimelineEvent::Type::Dropoff, {}, false)); }

TimelineEvent KVTimelineTracker::CreateEvent(TimelineEvent::Type type, const std::string& word, bool isLevelWord) {
    const engine::DateTime now = DateTimeCheat::Now();
    TimelineEvent e;
    e.type = type;
    e.gameMode = currentGameMode;
    e.word = word;
    e.levelWord = levelWord;
    e.levelWords = levelWords;
    e.language = currentLanguage;
    // stamp counts from the level's start and delta from the previous event. With a start at 0 s
    // and words at 4 s and 9 s, the second word has stamp 9000 and delta 5000. The first event of
    // a run has no predecessor and gets delta 0.
    e.stamp = Milliseconds32(now - startStamp);
    e.delta = previousEventAt != engine::DateTime::MinValue ? Milliseconds32(now - previousEventAt) : 0;
    e.isLevelWord = isLevelWord;
    return e;
}

void KVTimelineTracker::AddEvent(const TimelineEvent& event) {
    if (!enabled) return;
    timeline.push_back(event);
    // Moved on only after the event was built. CreateEvent reads the old value for its delta, so
    // an event must be created before the one ahead of it in time is replaced here.
    previousEventAt = DateTimeCheat::Now();
    FlushAndSave();
}

void KVTimelineTracker::FlushAndSave() {
    while (!timeline.empty()) {
        // Sent oldest first. The event leaves the list before Track runs, so one that Track drops
        // for want of a requester is not tried again.
        TimelineEvent next = std::move(timeline.front());
        timeline.pop_front();
        Track(next);
    }
    // The list is empty now. A list an earlier run saved was sent with this
    // flush, so it goes: kept, it would be loaded and sent again on every start.
    PlayerPrefs::DeleteKey(kTimelineKey);
    if (startStamp != engine::DateTime::MinValue)
        PlayerPrefs::SetString(kStartStampKey, MXRDateTime::SerializeInvariant(startStamp));
    // Saved with every flush, because LoadSaved throws the start time away unless this number
    // matches.
    PlayerPrefs::SetInt(kVersionKey, LevelGenerationVersion());
}

std::string KVTimelineTracker::RailsGameName() {
    // Asked for once and then kept; an empty answer is not kept, so the next event asks again.
    if (railsGameName.empty()) railsGameName = ServiceAddresses::GameServerName();
    return railsGameName;
}

void KVTimelineTracker::Track(const TimelineEvent& event) {
    if (!apiRequester) return;
    Json data = Json::object();
    // The level is the player's at the moment of sending, as is the server time below. An event
    // loaded from an earlier run therefore carries today's level and date beside its old stamp.
    data["l_index"] = MetaGameBehavior::Current().PlayerLevel();
    data["l_word"] = event.levelWord;
    data["l_words"] = event.levelWords;
    // Both "t_seconds" and "seconds" carry the event's milliseconds, so nine seconds go out as
    // 9000. A zero delta or an empty word leaves its key out altogether.
    data["t_seconds"] = event.stamp;
    data["is_level_word"] = event.isLevelWord;
    if (event.delta != 0) data["seconds"] = event.delta;
    if (!event.word.empty()) data["word"] = event.word;

    Json body = Json::object();
    body["version"] = LevelGenerationVersion();
    body["game"] = RailsGameName();
    body["date"] = ServerHandler::UnixServerTime();
    body["user"] = deviceId;
    body["game_mode"] = MainController::NameOf(event.gameMode);
    body["type"] = TimelineEvent::NameOf(event.type);
    body["lang"] = event.language;
    body["event_data"] = std::move(data);
    // Fire and forget: a failed PUT is lost.
    apiRequester->DoPut("/", body, nullptr, kTimeoutSeconds);
}

void KVTimelineTracker::LevelComplete(const Json& /*levelCompleteProperties*/) {}

void KVTimelineTracker::SendLevelComplete(const Json& properties, const std::string& game,
                                          const std::string& isoLang, bool isoLangBeforeType) {
    if (!enabled || !apiRequester) return;
    Json body = Json::object();
    body["version"] = LevelGenerationVersion();
    body["game"] = game;
    body["lang"] = MetaGameBehavior::Current().GetCurrentLanguage();
    // Both branches write the same two keys and differ only in their order, which the "hvs" record
    // asks for.
    if (isoLangBeforeType) {
        body["iso_lang"] = isoLang;
        body["type"] = "LevelComplete";
    } else {
        body["type"] = "LevelComplete";
        body["iso_lang"] = isoLang;
    }
    body["platform"] = DeviceProperties::Platform();
    body["event_data"] = properties;
    body["client_version"] = DeviceIdPlugin::GetClientVersion();
    // Neither stored nor retried; the answer is of no use.
    apiRequester->DoPut("/", body, nullptr, kTimeoutSeconds);
}

void ZBLTimelineTracker::LevelComplete(const Json& properties) {
    SendLevelComplete(properties, "trivia", ZBLDataParser::desiredLocale, false);
}

void CVNTimelineTracker::LevelComplete(const Json& properties) {
    SendLevelComplete(properties, "wpx", CVNDataParser::desiredLocale, false);
}

void HVSTimelineTracker::LevelComplete(const Json& properties) {
    // Takes the locale from the trivia parser, as ZBLTimelineTracker does; only the game name and
    // the key order differ.
    SendLevelComplete(properties, "hvs", ZBLDataParser::desiredLocale, true);
}

namespace {

// The one string names the type in the registry and ends the template's path, as in
// "Managers/ZBLTimelineTracker". The same path goes to the manager loader, so all three stay in
// step.
template <class T>
void RegisterTracker(const char* type, std::vector<Kavelin::GameNames> titles) {
    engine::TypeRegistry::Register<T>(type);
    const std::string path = std::string("Managers/") + type;
    engine::Templates::Register(path, [](engine::GameObject& root) {
        root.SetTag(KVManagerLoader::kPreserveTag);  // at the scene root, across loads
        root.AddComponent<T>();
    });
    KVManagerLoader::AddManagerTemplate(path, std::move(titles));
}

}  // namespace

void KVTimelineTracker::Register() {
    // Drops the tracker and the loaded flag of an earlier start before the types are registered.
    // Each title stands in one list only, which gives it a single tracker.
    ResetStatics();
    using G = Kavelin::GameNames;
    RegisterTracker<ZBLTimelineTracker>("ZBLTimelineTracker", {G::Zorbalee, G::Wendmark});
    RegisterTracker<CVNTimelineTracker>("CVNTimelineTracker", {G::Corvane});
    RegisterTracker<HVSTimelineTracker>("HVSTimelineTracker", {G::Halvesta, G::Brockvale});
}
