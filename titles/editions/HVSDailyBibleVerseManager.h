#pragma once
// The religious edition's verse of the day: fetches today's verse and the six
// before it from the back-end, shows today's verse in a popup at the first
// lobby visit of a verse day (which starts at 02:00), keeps every received
// verse for the collection window with its favourites, and gives the daily
// verse notification its time and texts. A scene singleton of the edition's
// lobby and game scenes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"
#include "engine/routine/Routine.h"
#include "engine/text/DateTime.h"

class Notification;
class HVSBibleVerseUI;

// One verse; every text defaults to "".
class VerseData {
public:
    std::string dateKey;    // "yyyy-MM-dd"
    std::string verseName;  // the reference under the quote ("t")
    std::string quote;      // the verse text ("q")
    std::string imageName;  // the picture file name ("i")
    std::string imageUrl;   // the picture base address followed by imageName

    friend bool operator==(const VerseData&, const VerseData&) = default;
};

// What is remembered of one verse.
class VerseSave {
public:
    bool seen = false;
    bool favorited = false;
    // Game-clock time of the last marking as favourite; MinValue when never marked.
    engine::DateTime timeFavorited = engine::DateTime::MinValue;
};

// A favourite ready for sorting.
class SortFavorite {
public:
    std::string verseKey;
    engine::DateTime favoriteTime;
};

class HVSDailyBibleVerseManager : public MonoSingleton<HVSDailyBibleVerseManager> {
public:
    static constexpr const char* kSeenTodayKey = "pref_daily_bible_verse_seen_today";
    static constexpr const char* kNextVerseTimeKey = "pref_daily_bible_verse_next_verse_time";
    static constexpr const char* kSaveKey = "pref_daily_bible_verse_daily_verse_save";
    static constexpr const char* kApiPath = "/api/qotds/";
    // Below the content server's address.
    static constexpr const char* kPictureFolder = "verses/";
    static constexpr const char* kShareLinkFormat = "https://{0}{1}.{2}/trivia/quote/{3}";
    static constexpr const char* kNoManagerError = "No Daily Bible Verse Manager";

    // The collection cells load their pictures; a debug page may switch it.
    static inline bool loadThumbnail = true;
    // A debug page's switch for trying the email way of sharing; nothing else reads it yet.
    static inline bool alternateShare = false;

    // ---- state ----
    // Date key -> the answer's list of verse objects, in the answer's order.
    std::shared_ptr<engine::Json> quotesData;
    // Save key -> save, in the order the saves were made.
    std::vector<std::pair<std::string, VerseSave>> verseSaves;
    bool serverDataSynced = false;
    std::vector<SortFavorite> sortedFavorites;
    std::string TodaysDateKey;
    std::optional<VerseData> FreeVerse;

    const std::vector<VerseData>& AllVerseDataList() const { return _allVerseDataList; }
    std::vector<VerseData>& FavoriteVerseDataList() { return _favoriteVerseDataList; }

    // ---- messages and the request ----
    void OnServerSync(const Notification&);
    void OnServerSync();
    void OnLanguageChange(const Notification&);
    void OnLanguageChange();
    void OnServerDataLoaded(const std::string& method, const std::shared_ptr<engine::Json>& data);
    // "en_us", "es_la" or "pt_br", from the edition's question-file locale.
    static std::string VerseLocaleCode();
    // The request's path for a date key: "/api/qotds/<date>"; the language goes
    // as the request's parameters.
    static std::string RequestPath(const std::string& dateKey) { return std::string(kApiPath) + dateKey; }

    // ---- showing ----
    // The lobby check of the automatic popups: true when it started the popup.
    bool TryShowDailyVerseAtLobby();
    void ShowVersePopup(const VerseData& data, HVSBibleVerseUI* thumbnail, bool isFlyout,
                        std::function<void()> onClose);
    void ShowCollectionPopup();
    // The share link of a verse's date.
    static std::string ShareLink(const std::string& dateKey);

    // ---- saves and favourites ----
    static std::string GetImageUrl(const std::string& imgName);
    static std::string CreateDateKeyForSave(const std::string& date, bool isMember);
    bool GetFavoriteStateFromSave(const std::string& key) const;
    const VerseSave* FindSave(const std::string& key) const;
    void UpdateVerseSave(const std::string& dateString, bool member, bool favorite, bool seenToday,
                         bool updateFavorite);
    void ManageFavoriteDataList(const VerseData& data, bool favoriteState);
    void RemoveAFavoriteVerse(const VerseData& verse);
    void CreateFavoriteLists();
    void SetFavoriteVerseDataList();
    void SetAllVerseDataList();
    // The saves as their stored text, and back; an unreadable text is logged
    // and reads as no saves.
    static std::string SavesToText(const std::vector<std::pair<std::string, VerseSave>>& saves);
    static std::vector<std::pair<std::string, VerseSave>> SavesFromText(const std::string& text);

    // ---- the preferences ----
    static bool SeenTodaysVerse();
    static void SetSeenTodaysVerse(bool value);
    // Stored as ISO 8601 UTC; an older value in the device culture's general
    // form still reads. Empty or unreadable: the game clock's now.
    static engine::DateTime NextVerseTime();
    static void SetNextVerseTime(engine::DateTime localTime);
    static std::string DailyVerseSaveProgress();
    static void SetDailyVerseSaveProgress(const std::string& value);
    // Today on the game clock at 02:00 and at 10:00.
    static engine::DateTime TodaysRefreshTime();
    static engine::DateTime TodaysPNTime();
    static std::string PNTitle() { return "LET US PRAY"; }
    static std::string PNText() { return "New bible verse available. Open now!"; }

    // ---- test-device tools ----
    static std::string HackNextDailyVerseTime();
    static void ChangeNextDailyVerseRefreshTime(int days);

    static void Register();

    static constexpr const char* kLobbyPiecePath = "game/Halvesta/Prefabs/LobbyPieces/HVSDailyBibleVerseManager";
    static constexpr const char* kGamePiecePath = "game/Halvesta/Prefabs/GamePieces/HVSDailyBibleVerseManager";

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine WaitAndShow();
    VerseSave* FindSaveMutable(const std::string& key);
    static VerseData VerseFrom(const std::string& dateKey, const engine::Json& entry);

    std::vector<VerseData> _allVerseDataList;
    std::vector<VerseData> _favoriteVerseDataList;
    bool observing_ = false;
    engine::RoutineHandle waitAndShow_;
};
