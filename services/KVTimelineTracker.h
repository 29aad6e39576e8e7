#pragma once
// Records of play for the level-generation service, sent by PUT. The trivia
// titles send one record per answered question (LevelComplete of the title
// trackers); the word-game timeline (LevelStarted ... SetDropoff) is kept per
// level for the same service. One instance for the run, kept across scenes.
#include <deque>
#include <memory>
#include <string>

#include "engine/json/JsonFwd.h"
#include "engine/object/Component.h"
#include "engine/text/DateTime.h"

namespace harbrook::net {
class JsonApiRequester;
}

namespace MainController {
enum class GameModeForTracking {
    None = 0,
    NormalProgression = 1,
    DailyChallenge = 2,
    SpeedChallenge = 3,
    PuzzleChallenge = 4,
    LevelChallenge = 5,
};
// The mode's name; the number as text for a value without one.
std::string NameOf(GameModeForTracking mode);
}  // namespace MainController

struct TimelineEvent {
    enum class Type {
        LevelStart = 0,
        SpellWord = 1,
        SpellLevelWord = 2,
        SpellExtraWord = 3,
        LevelComplete = 4,
        UseHint = 5,
        Dropoff = 6,
    };
    static std::string NameOf(Type type);

    Type type = Type::LevelStart;
    MainController::GameModeForTracking gameMode = MainController::GameModeForTracking::None;
    std::string word;
    std::string levelWord;
    std::string levelWords;
    std::string language;
    double stamp = 0;  // whole milliseconds since the level started
    double delta = 0;  // whole milliseconds since the previous event
    bool isLevelWord = false;

    std::string ToString() const;
    engine::Json ToJson() const;
    // False when `json` is not a record of this shape.
    static bool FromJson(const engine::Json& json, TimelineEvent& out);
};

class KVTimelineTracker : public engine::Behaviour {
public:
    KVTimelineTracker();
    ~KVTimelineTracker() override;

    static constexpr const char* kTimelineKey = "level_gen_timeline";
    static constexpr const char* kStartStampKey = "level_gen_start_stamp";
    static constexpr const char* kVersionKey = "level_gen_version";
    static constexpr int kTimeoutSeconds = 20;

    // The run's tracker, or none.
    static KVTimelineTracker* Instance();
    static bool IsLoaded() { return isLoaded; }
    static void ResetStatics();
    // The title trackers' types and manager templates.
    static void Register();

    virtual int LevelGenerationVersion() const { return 2; }
    virtual void LevelStarted(const std::string& levelWord, const std::string& levelWords,
                              MainController::GameModeForTracking gameMode, const std::string& levelLanguage);
    virtual void WordSpelled(const std::string& word);
    virtual void ExtraWordSpelled(const std::string& word);
    virtual void LevelCompleted();
    virtual void HintUsed();
    virtual void SetDropoff();
    virtual void AddEvent(const TimelineEvent& event);
    virtual TimelineEvent CreateEvent(TimelineEvent::Type type, const std::string& word, bool isLevelWord);
    virtual void Track(const TimelineEvent& event);
    // One record of an answered question; the title trackers send it, the
    // framework's own tracker has none to send.
    virtual void LevelComplete(const engine::Json& levelCompleteProperties);

    // The economy's switch, the requester and the saved timeline; at start and
    // on every resume.
    void Load();

    bool enabled = false;
    engine::DateTime startStamp = engine::DateTime::MinValue;
    engine::DateTime previousEventAt = engine::DateTime::MinValue;
    std::deque<TimelineEvent> timeline;
    std::string levelWord;
    std::string levelWords;
    std::string currentLanguage;
    std::string deviceId;
    MainController::GameModeForTracking currentGameMode = MainController::GameModeForTracking::None;
    std::unique_ptr<harbrook::net::JsonApiRequester> apiRequester;
    std::string levelGenerationUrl;
    std::string railsGameName;

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // The title record: the body in key order, "iso_lang" before "type" when asked.
    void SendLevelComplete(const engine::Json& properties, const std::string& game, const std::string& isoLang,
                           bool isoLangBeforeType);
    std::string RailsGameName();

private:
    void LoadSaved();
    void FlushAndSave();

    static inline engine::Ref<KVTimelineTracker> instance_;
    static inline bool isLoaded = false;
};

// The main trivia title (and the premium edition).
class ZBLTimelineTracker : public KVTimelineTracker {
public:
    int LevelGenerationVersion() const override { return 2; }
    void LevelComplete(const engine::Json& levelCompleteProperties) override;
};

// The guess-the-answers title.
class CVNTimelineTracker : public KVTimelineTracker {
public:
    int LevelGenerationVersion() const override { return 1; }
    void LevelComplete(const engine::Json& levelCompleteProperties) override;
};

// The religious and sports editions.
class HVSTimelineTracker : public KVTimelineTracker {
public:
    int LevelGenerationVersion() const override { return 2; }
    void LevelComplete(const engine::Json& levelCompleteProperties) override;
};
