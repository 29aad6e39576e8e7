/*
 * Asks the back-end for verses by date and language, then turns the answer into today's verse, the
 * collection's list and a stored save. Start and the two notifications lead to OnServerSync, whose
 * answer arrives later in OnServerDataLoaded; serverDataSynced goes up at the end of that and
 * holds back further requests. The lobby popup waits in a routine for the same flag. Saves live in
 * verseSaves and go to the preferences as one JSON text on each update, while the favourites list
 * is rebuilt from them against the downloaded verses.
 */
#include "titles/editions/HVSDailyBibleVerseManager.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/NotificationCenter.h"
#include "core/app/Singletons.h"
#include "core/net/JsonApiRequester.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/TitleAddresses.h"
#include "core/app/GameConfig.h"
#include "services/KVGenericNotificationsManager.h"
#include "titles/editions/HVSBibleVerseCollectionPopup.h"
#include "titles/editions/HVSBibleVersePopup.h"
#include "titles/editions/OnboardingUiController.h"
#include "trivia/quiz/ZBLDataParser.h"

using engine::Json;

namespace {

// The stored next verse time: culture-independent UTC.
constexpr const char* kIsoUtc = "yyyy-MM-dd'T'HH:mm:ss'Z'";
// A favourite time as the saves write it: the date-time with its offset.
constexpr const char* kSaveTimeFormat = "yyyy-MM-dd'T'HH:mm:ss.FFFFFFFK";

// An answer member read as its text: a string as it is, null as "null", any
// other value as its JSON text, a missing member as "".
std::string MemberText(const Json& entry, const char* key) {
    const Json* value = engine::Find(entry, key);
    if (!value) return "";
    if (value->is_string()) return value->get<std::string>();
    if (value->is_null()) return "null";
    return engine::Dump(*value);
}

// The invariant culture keeps the device's calendar and digits out of the key, which must match
// the answer's member names and also goes into the request path.
std::string DateKeyOf(engine::DateTime localTime) {
    return localTime.ToString("yyyy-MM-dd", engine::Culture::Invariant());
}

}  // namespace

// ---- start ----

// The request waits for Start, so the scene's data parser (which gives the
// question-file locale) is awake whatever the pieces' order.
void HVSDailyBibleVerseManager::Start() {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, "OnServerSync");
        bus->AddObserver(this, "OnLanguageChange");
        observing_ = true;
    }
    // Must be down before the call, since OnServerSync returns at once while it is up.
    serverDataSynced = false;
    OnServerSync();
}

void HVSDailyBibleVerseManager::OnDestroy() {
    // Only an object whose Start reached the notification center has observers to remove.
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
            bus->RemoveObserver(this, "OnServerSync");
            bus->RemoveObserver(this, "OnLanguageChange");
        }
    observing_ = false;
    MonoSingleton<HVSDailyBibleVerseManager>::OnDestroy();
}

// ---- the request ----

void HVSDailyBibleVerseManager::OnServerSync(const Notification&) { OnServerSync(); }
void HVSDailyBibleVerseManager::OnLanguageChange(const Notification&) { OnLanguageChange(); }

void HVSDailyBibleVerseManager::OnLanguageChange() {
    // Clearing the flag lets the new request through and makes a waiting popup hold on for the
    // verse in the new language. FreeVerse keeps the old text until that answer arrives.
    serverDataSynced = false;
    OnServerSync();
}

// Narrows the question-file locale to the three languages asked for here: "es-419" becomes "es-la"
// and then "es_la", while "en-gb" falls back to "en_us". Without a parser it is "en_us" too.
std::string HVSDailyBibleVerseManager::VerseLocaleCode() {
    ZBLDataParser* parser = ZBLDataParser::Instance();
    std::string code = parser ? parser->GetFormattedLangaugeAndLocale() : std::string("en-us");
    if (code.rfind("es", 0) == 0)
        if (size_t at = code.find("419"); at != std::string::npos) code.replace(at, 3, "la");
    if (code != "en-us" && code != "es-la" && code != "pt-br") code = "en-us";
    std::replace(code.begin(), code.end(), '-', '_');
    return code;
}

// Until an answer has brought today's verse the flag stays down, so each further sync notification
// sends a new request. Saves and date key are set before the requester is looked up, so they are
// ready even when there is none.
void HVSDailyBibleVerseManager::OnServerSync() {
    if (serverDataSynced) return;
    const std::string stored = DailyVerseSaveProgress();
    if (!stored.empty()) verseSaves = SavesFromText(stored);
    // Two hours past midnight is still the same date, so the key is the game clock's calendar
    // date.
    TodaysDateKey = DateKeyOf(TodaysRefreshTime());
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    if (!requester) return;
    const Json parameters{{"lang", VerseLocaleCode()}};
    // The answer can come after the scene has gone, so the callback holds a Ref and tests it
    // instead of using a bare this.
    engine::Ref<HVSDailyBibleVerseManager> self(this);
    requester->DoGet(
        RequestPath(TodaysDateKey),
        [self](const std::string& method, const std::shared_ptr<Json>& data) {
            if (self) self->OnServerDataLoaded(method, data);
        },
        false, false, &parameters, 20);
}

VerseData HVSDailyBibleVerseManager::VerseFrom(const std::string& dateKey, const Json& entry) {
    VerseData verse;
    verse.dateKey = dateKey;
    verse.verseName = MemberText(entry, "t");
    verse.quote = MemberText(entry, "q");
    verse.imageName = MemberText(entry, "i");
    verse.imageUrl = GetImageUrl(verse.imageName);
    return verse;
}

void HVSDailyBibleVerseManager::OnServerDataLoaded(const std::string&, const std::shared_ptr<Json>& data) {
    const Json* success = data && data->is_object() ? engine::Find(*data, "success") : nullptr;
    // A missing, non-boolean or false "success" ends here with the earlier verses, seen flag and
    // sync flag untouched.
    if (!success || !success->is_boolean() || !success->get<bool>()) {
        engine::Log::Error("Data is null");
        return;
    }
    // An answer without a usable "quotes" object leaves the previous quotesData in place, and the
    // steps below work on that.
    if (const Json* quotes = engine::Find(*data, "quotes"); quotes && quotes->is_object())
        quotesData = std::make_shared<Json>(*quotes);
    // The empty text is tested by itself because NextVerseTime answers it with the clock's now,
    // and the comparison would then weigh two readings of the same clock.
    if (CPlayerPrefs::GetString(kNextVerseTimeKey, "").empty() || DateTimeCheat::Now() >= NextVerseTime())
        SetSeenTodaysVerse(false);

    const std::string lang = VerseLocaleCode();
    const Json* today = quotesData ? engine::Find(*quotesData, TodaysDateKey) : nullptr;
    if (!today) {
        engine::Log::Info(engine::Format("No verses found for date: {0} and lang:{1}, exiting....", TodaysDateKey, lang));
        // The collection still gets the other dates. The sync flag stays down, so a later
        // notification can ask again for today.
        SetAllVerseDataList();
        return;
    }
    if (!today->is_array() || today->empty()) {
        engine::Log::Info(engine::Format("{0} quote data has 0 quotes lang:{1}, exiting....", TodaysDateKey, lang));
        SetAllVerseDataList();
        return;
    }
    // Today may carry several entries; the first is the one shown. The array was checked to be
    // non-empty above, as front() needs.
    FreeVerse = VerseFrom(TodaysDateKey, today->front());
    // Makes a save for today's "_f" key if there is none. With updateFavorite false, an existing
    // save keeps its favourite mark and time.
    UpdateVerseSave(TodaysDateKey, false, false, true, false);
    SetAllVerseDataList();
    // Raised last, so that WaitAndShow finds both FreeVerse and the collection list filled when it
    // goes on.
    serverDataSynced = true;
}

void HVSDailyBibleVerseManager::SetAllVerseDataList() {
    _allVerseDataList.clear();
    if (quotesData && quotesData->is_object())
        for (auto it = quotesData->begin(); it != quotesData->end(); ++it) {
            if (!it.value().is_array()) continue;
            for (const Json& entry : it.value()) _allVerseDataList.push_back(VerseFrom(it.key(), entry));
        }
    // Turns round the dates and also the entries within a date: {A: [1, 2], B: [3]} is collected
    // as 1, 2, 3 and ends as 3, 2, 1.
    std::reverse(_allVerseDataList.begin(), _allVerseDataList.end());
}

// ---- showing ----

bool HVSDailyBibleVerseManager::TryShowDailyVerseAtLobby() {
    // A verse seen on the 5th at 09:00 sets the next time to the 6th at 02:00. A visit on the 6th
    // at 01:00 stops here; one at 02:00 goes on.
    if (SeenTodaysVerse() && DateTimeCheat::Now() < NextVerseTime()) return false;
    SetSeenTodaysVerse(false);
    if (FreeVerse) {
        OnboardingUiController* onboarding = OnboardingUiController::Instance();
        if (onboarding && onboarding->CompletedOnboarding()) {
            // Moved only when there is a verse to give, so a visit before the first answer doesn't
            // use up the day.
            SetNextVerseTime(TodaysRefreshTime().AddDays(1));
            // Ends a wait left from an earlier visit, which would otherwise open a second popup
            // once the data arrives.
            StopRoutine(waitAndShow_);
            waitAndShow_ = StartRoutine(WaitAndShow());
            return true;
        }
        // A player still in onboarding gets the verse through that controller. The result is then
        // false, because no popup was started here.
        if (onboarding) onboarding->TodaysVerse = FreeVerse;
        SetNextVerseTime(TodaysRefreshTime().AddDays(1));
    }
    if (KVGenericNotificationsManager* notifications = KVGenericNotificationsManager::Instance())
        notifications->SendDailyBibleVerseNotification(false);
    return false;
}

// Looks at the flag once a frame, and reads FreeVerse only afterwards, so a verse replaced during
// the wait is shown in its new form.
engine::Routine HVSDailyBibleVerseManager::WaitAndShow() {
    while (!serverDataSynced) co_await engine::NextFrame{};
    if (FreeVerse) ShowVersePopup(*FreeVerse, nullptr, false, nullptr);
}

void HVSDailyBibleVerseManager::ShowVersePopup(const VerseData& data, HVSBibleVerseUI* thumbnail, bool isFlyout,
                                               std::function<void()> onClose) {
    // Set before the popup is made, so the verse counts as seen even when the popup can't be
    // created; onClose isn't handed on in that case.
    SetSeenTodaysVerse(true);
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    HVSBibleVersePopup* popup = isFlyout ? meta.ShowUGUIFlyOut<HVSBibleVersePopup>(false)
                                         : meta.ShowUGUIMonolith<HVSBibleVersePopup>(false);
    if (!popup) {
        engine::Log::Error("HVSDailyBibleVerseManager: no verse popup");
        return;
    }
    popup->UpdateUI(data, thumbnail, std::move(onClose), isFlyout);
}

void HVSDailyBibleVerseManager::ShowCollectionPopup() {
    MetaGameBehavior::Current().ShowUGUIMonolith<HVSBibleVerseCollectionPopup>(false);
}

// Without a configuration the scheme and domain are empty. The "-stage" part is left out only for
// a production configuration.
std::string HVSDailyBibleVerseManager::ShareLink(const std::string& dateKey) {
    AppConfigs* configs = App::Configuration();
    const ApplicationConfig* app = configs ? configs->appConfig.get() : nullptr;
    const std::string scheme = app ? app->deeplinkScheme : std::string();
    const std::string domain = app ? app->domainName : std::string();
    const bool production = app && app->IsProduction();
    return engine::Format(kShareLinkFormat, scheme, production ? std::string() : std::string("-stage"), domain,
                          dateKey);
}

// ---- saves and favourites ----

std::string HVSDailyBibleVerseManager::GetImageUrl(const std::string& imgName) {
    // Bases "a" and "a/" both give "a/verses/x.png" for "x.png". An empty base gets no leading
    // slash and gives "verses/x.png".
    std::string base = TitleAddresses::Resolve(&GameConfig::ContentServerURL);
    if (!base.empty() && base.back() != '/') base += '/';
    return base + kPictureFolder + imgName;
}

// SetFavoriteVerseDataList gets the date back by cutting at the first '_', so the date itself must
// not contain one.
std::string HVSDailyBibleVerseManager::CreateDateKeyForSave(const std::string& date, bool isMember) {
    return date + (isMember ? "_m" : "_f");
}

// The pointer leads into verseSaves and holds only until that vector grows or is replaced, as
// UpdateVerseSave and OnServerSync can do.
const VerseSave* HVSDailyBibleVerseManager::FindSave(const std::string& key) const {
    for (const auto& [k, save] : verseSaves)
        if (k == key) return &save;
    return nullptr;
}

VerseSave* HVSDailyBibleVerseManager::FindSaveMutable(const std::string& key) {
    for (auto& [k, save] : verseSaves)
        if (k == key) return &save;
    return nullptr;
}

bool HVSDailyBibleVerseManager::GetFavoriteStateFromSave(const std::string& key) const {
    const VerseSave* save = FindSave(key);
    return save && save->favorited;
}

// For a known key only the favourite mark can change, and only with updateFavorite; seenToday
// counts just when the save is first made. Either way the whole set is written back to the
// preferences.
void HVSDailyBibleVerseManager::UpdateVerseSave(const std::string& dateString, bool member, bool favorite,
                                                bool seenToday, bool updateFavorite) {
    const std::string key = CreateDateKeyForSave(dateString, member);
    if (VerseSave* save = FindSaveMutable(key)) {
        if (updateFavorite) {
            save->favorited = favorite;
            // Marking again renews the time and moves the verse to the end of the sorted
            // favourites. Unmarking keeps the old time, which is not used while favorited is
            // false.
            if (favorite) save->timeFavorited = DateTimeCheat::Now();
        }
    } else {
        VerseSave made;
        made.favorited = favorite;
        made.seen = seenToday;
        if (favorite && updateFavorite) made.timeFavorited = DateTimeCheat::Now();
        verseSaves.emplace_back(key, made);
    }
    SetDailyVerseSaveProgress(SavesToText(verseSaves));
}

// Changes only the list in memory; the stored mark goes through UpdateVerseSave. Verses are
// compared by all their fields, and adding one twice or removing an absent one does nothing.
void HVSDailyBibleVerseManager::ManageFavoriteDataList(const VerseData& data, bool favoriteState) {
    auto it = std::find(_favoriteVerseDataList.begin(), _favoriteVerseDataList.end(), data);
    if (favoriteState && it == _favoriteVerseDataList.end()) _favoriteVerseDataList.push_back(data);
    else if (!favoriteState && it != _favoriteVerseDataList.end()) _favoriteVerseDataList.erase(it);
}

// The save keeps its mark, so a later rebuild from the saves can bring the verse back.
void HVSDailyBibleVerseManager::RemoveAFavoriteVerse(const VerseData& verse) {
    auto it = std::find(_favoriteVerseDataList.begin(), _favoriteVerseDataList.end(), verse);
    if (it != _favoriteVerseDataList.end()) _favoriteVerseDataList.erase(it);
}

void HVSDailyBibleVerseManager::CreateFavoriteLists() {
    sortedFavorites.clear();
    std::vector<SortFavorite> marked;
    for (const auto& [key, save] : verseSaves)
        if (save.favorited) marked.push_back({key, save.timeFavorited});
    if (!marked.empty()) {
        // Oldest mark first. Equal times, such as several MinValue ones, keep the order in which
        // the saves were made.
        std::stable_sort(marked.begin(), marked.end(),
                         [](const SortFavorite& a, const SortFavorite& b) { return a.favoriteTime < b.favoriteTime; });
        sortedFavorites = std::move(marked);
    }
    SetFavoriteVerseDataList();
}

void HVSDailyBibleVerseManager::SetFavoriteVerseDataList() {
    // Leaves before the clear, so with no marked saves or no downloaded verses the current list
    // stays as it is.
    if (sortedFavorites.empty() || _allVerseDataList.empty()) return;
    _favoriteVerseDataList.clear();
    for (const SortFavorite& favorite : sortedFavorites) {
        // "<date>_f" gives "<date>"; a key without '_' is taken whole, since substr accepts npos
        // as a length.
        const std::string date = favorite.verseKey.substr(0, favorite.verseKey.find('_'));
        auto it = std::find_if(_allVerseDataList.begin(), _allVerseDataList.end(),
                               [&](const VerseData& v) { return v.dateKey == date; });
        // A favourite whose date isn't among the downloaded verses is left out of the list, but
        // its save remains.
        if (it != _allVerseDataList.end()) _favoriteVerseDataList.push_back(*it);
    }
}

std::string HVSDailyBibleVerseManager::SavesToText(const std::vector<std::pair<std::string, VerseSave>>& saves) {
    Json object = Json::object();
    for (const auto& [key, save] : saves)
        object[key] = Json{{"seen", save.seen},
                           {"favorited", save.favorited},
                           {"timeFavorited", save.timeFavorited.ToString(kSaveTimeFormat, engine::Culture::Invariant())}};
    return engine::Dump(object);
}

std::vector<std::pair<std::string, VerseSave>> HVSDailyBibleVerseManager::SavesFromText(const std::string& text) {
    std::vector<std::pair<std::string, VerseSave>> saves;
    bool ok = false;
    const Json parsed = engine::ParseJson(text, &ok);
    if (!ok || !parsed.is_object()) {
        engine::Log::Error("HVSDailyBibleVerseManager: the verse saves cannot be read; starting without them");
        return saves;
    }
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (!it.value().is_object()) continue;
        VerseSave save;
        save.seen = engine::GetBool(it.value(), "seen");
        save.favorited = engine::GetBool(it.value(), "favorited");
        engine::DateTime time;
        const std::string stamp = engine::GetString(it.value(), "timeFavorited");
        // A missing or unreadable time leaves MinValue, so a favourite with such a save sorts as
        // the oldest.
        if (!stamp.empty() && engine::DateTime::TryParse(stamp, time, engine::Culture::Invariant()))
            save.timeFavorited = time;
        saves.emplace_back(it.key(), save);
    }
    return saves;
}

// ---- the preferences ----

bool HVSDailyBibleVerseManager::SeenTodaysVerse() { return CPlayerPrefs::GetBool(kSeenTodayKey, false); }
void HVSDailyBibleVerseManager::SetSeenTodaysVerse(bool value) { CPlayerPrefs::SetBool(kSeenTodayKey, value); }

engine::DateTime HVSDailyBibleVerseManager::NextVerseTime() {
    const std::string text = CPlayerPrefs::GetString(kNextVerseTimeKey, "");
    engine::DateTime utc;
    // The text stands for UTC, so the kind is set before the conversion. The result is local time,
    // as the comparisons with DateTimeCheat::Now() need.
    if (engine::DateTime::TryParseExact(text, kIsoUtc, utc, engine::Culture::Invariant()))
        return engine::DateTime::SpecifyKind(utc, engine::DateTimeKind::Utc).ToLocalTime();
    // An older value, written in the device culture's general form.
    if (!text.empty()) {
        // MinValue serves as the sign of a failed parse, so it can't be a stored time in this
        // form.
        const engine::DateTime legacy = MXRDateTime::Parse(text, engine::DateTime::MinValue);
        if (legacy != engine::DateTime::MinValue) return legacy;
        engine::Log::Error("HVSDailyBibleVerseManager: unreadable next verse time " + text);
    }
    return DateTimeCheat::Now();
}

// Takes local time and treats it as such whatever its kind. At an offset of +2, the 6th at 02:00
// is stored as the 6th at 00:00 UTC and read back as 02:00.
void HVSDailyBibleVerseManager::SetNextVerseTime(engine::DateTime localTime) {
    const engine::DateTime utc =
        engine::DateTime::SpecifyKind(localTime, engine::DateTimeKind::Local).ToUniversalTime();
    CPlayerPrefs::SetString(kNextVerseTimeKey, utc.ToString(kIsoUtc, engine::Culture::Invariant()));
}

std::string HVSDailyBibleVerseManager::DailyVerseSaveProgress() { return CPlayerPrefs::GetString(kSaveKey, ""); }
void HVSDailyBibleVerseManager::SetDailyVerseSaveProgress(const std::string& value) {
    CPlayerPrefs::SetString(kSaveKey, value);
}

engine::DateTime HVSDailyBibleVerseManager::TodaysRefreshTime() { return DateTimeCheat::Today().AddHours(2); }
engine::DateTime HVSDailyBibleVerseManager::TodaysPNTime() { return DateTimeCheat::Today().AddHours(10); }

// ---- test-device tools ----

std::string HVSDailyBibleVerseManager::HackNextDailyVerseTime() { return CPlayerPrefs::GetString(kNextVerseTimeKey, ""); }

void HVSDailyBibleVerseManager::ChangeNextDailyVerseRefreshTime(int days) {
    // Without a stored time NextVerseTime would give the present moment, and the 02:00 hour would
    // be lost. Starting from nothing, days = -1 goes from tomorrow 02:00 to today 02:00.
    if (CPlayerPrefs::GetString(kNextVerseTimeKey, "").empty()) SetNextVerseTime(TodaysRefreshTime().AddDays(1));
    SetNextVerseTime(NextVerseTime().AddDays(days));
}

void HVSDailyBibleVerseManager::Register() {
    engine::TypeRegistry::Register<HVSDailyBibleVerseManager>("HVSDailyBibleVerseManager");
    // One in each of the edition's lobby and game scenes.
    auto build = [](engine::GameObject& root) { root.AddComponent<HVSDailyBibleVerseManager>(); };
    engine::Templates::Register(kLobbyPiecePath, build);
    engine::Templates::Register(kGamePiecePath, build);
    // Start gives AddObserver only a name, so the names here must match those exactly. Of the two
    // overloads, the handler is the one taking a Notification.
    NotificationCenter::RegisterHandler<HVSDailyBibleVerseManager>("OnServerSync",
                                                                   &HVSDailyBibleVerseManager::OnServerSync);
    NotificationCenter::RegisterHandler<HVSDailyBibleVerseManager>("OnLanguageChange",
                                                                   &HVSDailyBibleVerseManager::OnLanguageChange);
}
