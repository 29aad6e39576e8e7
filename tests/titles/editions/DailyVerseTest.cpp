// The religious edition's verse of the day without a network: the answers
// handed over as the request layer would, the lobby check and its verse day,
// the saves and favourites, the stored next verse time, the verse screens in
// the real window queues, the membership window by subscription state, and
// the onboarding mark.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackingComponent.h"
#include "core/app/WordApp.h"
#include "core/app/AppConfigs.h"
#include "core/app/StoreConfig.h"
#include "core/net/ServerHandler.h"
#include "engine/text/NumberFormat.h"
#include "store/subscriptions/SubscriptionModel.h"
#include "core/net/JsonApiRequester.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/util/DateTimeCheat.h"
#include "engine/resources/Templates.h"
#include "platform/system/DeviceServices.h"
#include "engine/text/Culture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/RecyclingListView.h"
#include "framework/popups/PopupPriorityQueue.h"
#include "platform/Platform.h"
#include "services/KVGenericNotificationsManager.h"
#include "services/LocalNotificationsPlugin.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/SubscriptionHandler.h"
#include "tests/titles/editions/EditionFixture.h"
#include "titles/editions/HVSBibleVerseButton.h"
#include "titles/editions/HVSBibleVerseCollectionPopup.h"
#include "titles/editions/HVSBibleVersePopup.h"
#include "titles/editions/HVSBibleVerseUI.h"
#include "titles/editions/HVSDailyBibleVerseManager.h"
#include "titles/editions/HVSSubscriptionButton.h"
#include "titles/editions/HVSSubscriptionPopup.h"
#include "titles/editions/OnboardingUiController.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/KVMessagePopup.h"

namespace edition_test {
namespace {

using engine::DateTime;
using engine::Json;
using harbrook::plugins::NotificationType;
using Manager = HVSDailyBibleVerseManager;

// 09:00 on 2027-03-10 in a zone pinned to UTC.
const DateTime kNine(2027, 3, 10, 9, 0, 0, engine::DateTimeKind::Utc);

// The edition's behaviour in its lobby, opening windows in the real queues.
class LobbyMeta : public HVSMetaGameBehavior {
public:
    // Answers lobby whatever scene is loaded, so code that asks this behaviour for the active
    // scene type acts as it would in the lobby. Opening windows is not overridden here, unlike in
    // the answers tests, so windows pass through the queues.
    SceneType getActiveSceneType() const override { return SceneType::Lobby; }
};

// One verse object of an answer.
Json Verse(const std::string& reference, const std::string& picture = "verse_01.png") {
    // The keys are the back-end's short ones: "t" ends up as the manager's verseName, "q" as its
    // quote and "i" as the tail of its imageUrl. The quote is derived from the reference, so a
    // shown text tells which verse it came from.
    return Json{{"t", reference}, {"q", "Text of " + reference}, {"i", picture}};
}

// An answer of the back-end's shape: each date with one verse, in the given order.
Json Answer(const std::vector<std::string>& dates) {
    Json quotes = Json::object();
    // Each date names its own verse. 2027-03-10 gives the reference "Ref 2027-03-10" and the quote
    // "Text of Ref 2027-03-10", which is what the popup checks look for.
    for (const std::string& d : dates) quotes[d] = Json::array({Verse("Ref " + d)});
    // The manager wants a boolean here. The text "true" counts as a failed answer, as the failed
    // request test shows.
    return Json{{"success", true}, {"quotes", quotes}};
}

// Holds the clock and the time zone still and installs the lobby behaviour and the window queues,
// so each test only has to make a manager, hand it an answer and move the time. Answers are read
// at once by the manager; windows need frames to appear.
class DailyVerseTest : public EditionTest {
protected:
    bool UseRealContent() const override { return true; }
    void SetUp() override {
        EditionTest::SetUp();
        // With a zero offset, local times such as the 02:00 refresh and the 10:00 reminder have
        // the same digits as their stored UTC text, so the expected strings do not depend on the
        // machine's zone.
        engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan::Zero);
        // The wall clock stands still at 09:00 until After() moves it. That is why tests can
        // compare stamps and "now" for exact equality.
        engine::WallClock::SetFixed(kNine);
        lobby = std::make_shared<LobbyMeta>();
        // Done after the base set-up, because App::myBehavior has to exist before its meta
        // behaviour can be replaced. The fixture shares ownership and uses the same object to open
        // windows.
        App::myBehavior->metaGameBehavior = lobby;
        // Builds the queues that bring windows in. AwaitWindow relies on them, and the step after
        // it lets the new content start.
        JNXWindowQueueController::BuildSceneContent();
        Step(1);
    }
    void TearDown() override {
        // The zone is process-wide, so it goes back to the system's before the base tears down;
        // otherwise tests run later in the same process would still see UTC.
        engine::LocalTimeZone::UseSystem();
        EditionTest::TearDown();
    }

    // The manager with the edition's data parser beside it, started.
    Manager& MakeManager() {
        // The parser is made before the manager, and the one frame afterwards lets both start
        // before a test hands over an answer.
        engine::GameObject::Create("HVSDataParser")->AddComponent<HVSDataParser>();
        Manager& m = engine::GameObject::Create("HVSDailyBibleVerseManager")->AddComponent<Manager>();
        Step(1);
        return m;
    }
    // Calls the manager's answer callback directly with its own copy of the reply, so no request
    // layer takes part. The manager has handled the answer when this returns, which is why tests
    // read its state without stepping a frame.
    static void Reply(Manager& m, const Json& reply) { m.OnServerDataLoaded("GET", std::make_shared<Json>(reply)); }
    // Today and the six days before, oldest first, as the back-end sends them.
    static Json Week() {
        // Seven dates ending on the day of kNine. The manager lists them reversed, so index 0 of
        // its list is 2027-03-10 and index 3 is 2027-03-07.
        return Answer({"2027-03-04", "2027-03-05", "2027-03-06", "2027-03-07", "2027-03-08", "2027-03-09",
                       "2027-03-10"});
    }
    // Moves only the wall clock and runs no frames. Anything that needs frames, such as a window
    // coming in, still needs Step.
    static void After(double seconds) { engine::WallClock::Advance(engine::TimeSpan::FromSeconds(seconds)); }
    template <class T>
    static T* Shown() {
        // Windows that exist but are inactive are passed over, so a closed window that is still in
        // memory does not count as shown.
        for (T* w : engine::Object::FindObjectsOfType<T>())
            if (w->isActiveAndEnabled()) return w;
        return nullptr;
    }
    // Frames until the queue has brought the window in.
    template <class T>
    T* AwaitWindow() {
        // Looks before it steps, so a window already on screen costs no frame. After 120 frames
        // without one it gives up with null, which callers check before using the result.
        for (int i = 0; i < 120; ++i) {
            if (T* w = Shown<T>()) return w;
            Step(1);
        }
        return nullptr;
    }
    // Reduces a verse list to its date keys in list order, so a failed comparison prints readable
    // dates. A date with two verses would appear twice.
    static std::vector<std::string> Dates(const std::vector<VerseData>& list) {
        std::vector<std::string> out;
        for (const VerseData& v : list) out.push_back(v.dateKey);
        return out;
    }

    std::shared_ptr<LobbyMeta> lobby;
};

// ---- the request and the answer ----

TEST_F(DailyVerseTest, TheVerseLanguageFollowsTheQuestionLocale) {
    Localization& loc = engine::GameObject::Create("Localization")->AddComponent<Localization>();
    engine::GameObject::Create("HVSDataParser")->AddComponent<HVSDataParser>();
    Step(1);
    const struct {
        const char* language;
        const char* device;
        // The chosen language decides the code, not the device's region: es-MX gives es_la and
        // pt-PT gives pt_br. A language without verses of its own, here French, falls back to
        // en_us.
        const char* code;
    } cases[] = {{"es", "es-MX", "es_la"}, {"fr", "fr-FR", "en_us"}, {"pt", "pt-BR", "pt_br"},
                 {"en", "en-GB", "en_us"}, {"en", "en-US", "en_us"}, {"pt", "pt-PT", "pt_br"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        // Replaces the whole language table with the one language of this case, so nothing
        // registered by the case before can be picked.
        loc.languages = {{c.language, "k = v"}};
        loc.SetCurrentLanguage(c.language);
        DeviceProperties::SetLocaleFromDevice(c.device);
        EXPECT_EQ(Manager::VerseLocaleCode(), c.code);
    }
    EXPECT_EQ(Manager::RequestPath("2027-03-10"), "/api/qotds/2027-03-10") << "the language goes as a parameter";
}

TEST_F(DailyVerseTest, AFailedRequestLogsAndTheNextSyncAsksAgain) {
    // A requester whose server is not there: the transport failure comes back as an answer.
    App::networkManager = std::make_unique<harbrook::net::JsonApiRequester>(
        "http://127.0.0.1:9", [] { App::ApiRequester()->Dequeue(); }, false, std::nullopt, true);
    // The manager asks for its verses by itself once started, so the requester has to be in place
    // first. The refused connection then shows up as the "Data is null" line.
    Manager& m = MakeManager();
    ASSERT_TRUE(StepUntil([&] { return log().Contains(engine::LogLevel::Error, "Data is null"); }));
    EXPECT_FALSE(m.serverDataSynced);
    // Today's key is set from the clock even though the request failed.
    EXPECT_EQ(m.TodaysDateKey, "2027-03-10");
    // Missing, without "success", or "success" false: the same line each time.
    const int before = LogCount(engine::LogLevel::Error, "Data is null");
    // The count was taken after the first failure had been logged, so only these four direct calls
    // add to it: no data at all, no "success" key, false, and the text "true", which is not the
    // boolean. Each must add exactly one line.
    m.OnServerDataLoaded("GET", nullptr);
    Reply(m, Json{{"quotes", Json::object()}});
    Reply(m, Json{{"success", false}});
    Reply(m, Json{{"success", "true"}});
    EXPECT_EQ(LogCount(engine::LogLevel::Error, "Data is null") - before, 4);
    EXPECT_FALSE(m.FreeVerse.has_value());
    App::networkManager.reset();

    // With today's verse in, a later sync sends nothing more; a language change asks again.
    Reply(m, Week());
    EXPECT_TRUE(m.serverDataSynced);
    App::networkManager = std::make_unique<harbrook::net::JsonApiRequester>(
        "http://127.0.0.1:9", [] { App::ApiRequester()->Dequeue(); }, false, std::nullopt, true);
    // A request that was not sent can only be noticed by its missing failure line. The count is
    // taken now, and thirty frames give a wrongly sent request time to fail and be logged.
    const int failures = LogCount(engine::LogLevel::Error, "Data is null");
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerSync");
    Step(30);
    EXPECT_EQ(LogCount(engine::LogLevel::Error, "Data is null"), failures) << "synced: no request";
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnLanguageChange");
    // The flag is cleared inside the notification call, before any frame has run. The failure line
    // that follows proves that a new request really went out.
    EXPECT_FALSE(m.serverDataSynced);
    ASSERT_TRUE(StepUntil([&] { return LogCount(engine::LogLevel::Error, "Data is null") > failures; }));
    EXPECT_TRUE(m.FreeVerse.has_value()) << "the verse of the run stays";
    App::networkManager.reset();
}

TEST_F(DailyVerseTest, AnAnswerWithoutTodaysVerseWaitsForTheNextSync) {
    Manager& m = MakeManager();
    // Neither date is today's. The two verses are still taken into the list, newest first, but
    // serverDataSynced stays false so that the next sync asks again.
    Reply(m, Answer({"2027-03-08", "2027-03-09"}));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "No verses found for date: 2027-03-10 and lang:en_us, exiting...."));
    EXPECT_FALSE(m.serverDataSynced);
    EXPECT_FALSE(m.FreeVerse.has_value());
    EXPECT_EQ(Dates(m.AllVerseDataList()), (std::vector<std::string>{"2027-03-09", "2027-03-08"}));

    // Today's date is present but its array is empty. That is logged with a line of its own and,
    // like a missing date, leaves the manager unsynced.
    Reply(m, Json{{"success", true}, {"quotes", {{"2027-03-10", Json::array()}}}});
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "2027-03-10 quote data has 0 quotes lang:en_us, exiting...."));
    EXPECT_FALSE(m.serverDataSynced);

    // Values read as their text; null as "null".
    Reply(m, Json{{"success", true}, {"quotes", {{"2027-03-10", Json::array({Json{{"t", 12}, {"q", nullptr}, {"i", "verse_02.png"}}})}}}});
    ASSERT_TRUE(m.FreeVerse.has_value());
    // The number 12 is read as the text "12" and the null quote as "null", so a value of an
    // unexpected type does not cost the day its verse.
    EXPECT_EQ(m.FreeVerse->verseName, "12");
    EXPECT_EQ(m.FreeVerse->quote, "null");
    // Compares only the part from "/content/" on, so the check does not depend on the server
    // address put in front of the picture's path.
    EXPECT_EQ(m.FreeVerse->imageUrl.substr(m.FreeVerse->imageUrl.find("/content/")), "/content/verses/verse_02.png");
    EXPECT_TRUE(m.serverDataSynced);
}

TEST_F(DailyVerseTest, TheVerseListIsTheAnswerReversedAlsoWithinADate) {
    Manager& m = MakeManager();
    // The keys are plain letters on purpose: the list is built from the answer's order and does
    // not need keys that read as dates, nor a verse for today.
    Json quotes = Json::object();
    quotes["A"] = Json::array({Verse("a1"), Verse("a2")});
    quotes["B"] = Json::array({Verse("b1")});
    quotes["C"] = Json::array({Verse("c1"), Verse("c2")});
    Reply(m, Json{{"success", true}, {"quotes", quotes}});
    std::vector<std::string> names;
    for (const VerseData& v : m.AllVerseDataList()) names.push_back(v.dateKey + ":" + v.verseName);
    // The answer runs a1, a2, b1, c1, c2. The list is that sequence read backwards, so within C
    // the verse c2 comes before c1, not only the dates turned round.
    EXPECT_EQ(names, (std::vector<std::string>{"C:c2", "C:c1", "B:b1", "A:a2", "A:a1"}));
}

// ---- the lobby check and the verse day ----

TEST_F(DailyVerseTest, FirstRunShowsOnceAndStoresTomorrowTwoOClock) {
    Manager& m = MakeManager();
    // The lobby check takes the onboarding into account: while it is not completed, the verse is
    // kept there and no popup opens. The controller is therefore present and started before the
    // check.
    engine::GameObject::Create("Onboarding")->AddComponent<OnboardingUiController>();
    Step(1);
    Reply(m, Week());
    // Goes through the priority queue's hook instead of calling the manager, so the connection
    // between the two is covered as well.
    ASSERT_TRUE(PopupPriorityQueue::dailyVerseAtLobby(false));
    // The check at 09:00 on the 10th stores the next refresh, 02:00 on the 11th, as soon as the
    // popup is requested and before it has come on screen.
    EXPECT_EQ(Manager::HackNextDailyVerseTime(), "2027-03-11T02:00:00Z");
    HVSBibleVersePopup* popup = AwaitWindow<HVSBibleVersePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->bannerText->text(), "DAILY BIBLE VERSE");
    // The popup joins quote and reference with an empty line between them.
    EXPECT_EQ(popup->verseQuoteText->text(), "Text of Ref 2027-03-10\n\nRef 2027-03-10");
    EXPECT_TRUE(Manager::SeenTodaysVerse());
    EXPECT_FALSE(m.TryShowDailyVerseAtLobby());
    After(16 * 3600);  // 01:00 the next day: still the same verse day
    EXPECT_FALSE(m.TryShowDailyVerseAtLobby());
    After(3600);  // 02:00
    // The clock now stands exactly on the stored time, 09:00 plus 17 hours, so the boundary itself
    // already counts as due.
    EXPECT_TRUE(m.TryShowDailyVerseAtLobby());
}

TEST_F(DailyVerseTest, ACheckBeforeTheAnswerSchedulesTheReminderAndTheNextCheckShows) {
    // Present before the check, because the reminder is scheduled through this manager and is
    // looked for in the pending notifications below.
    auto& notifications = engine::GameObject::Create("Generic")->AddComponent<KVGenericNotificationsManager>();
    Manager& m = MakeManager();
    engine::GameObject::Create("Onboarding")->AddComponent<OnboardingUiController>();
    Step(1);
    // Set by hand so that the reset by the check can be seen; otherwise the mark would already be
    // false.
    Manager::SetSeenTodaysVerse(true);
    // Without a verse the check shows nothing and returns false, yet it still clears the seen mark
    // and schedules the daily reminder.
    EXPECT_FALSE(m.TryShowDailyVerseAtLobby());
    EXPECT_FALSE(Manager::SeenTodaysVerse()) << "an empty next verse time reads as now";
    EXPECT_EQ(Manager::HackNextDailyVerseTime(), "") << "no verse yet, no next time";
    const std::vector<hbtest::PendingNotification> pending = hbtest::PendingOf(NotificationType::DAILY_BIBLE_VERSE);
    ASSERT_EQ(pending.size(), 1u);
    // Pins the number behind the name, so inserting or reordering notification types does not
    // change it unnoticed.
    EXPECT_EQ(static_cast<int>(NotificationType::DAILY_BIBLE_VERSE), 35);
    EXPECT_EQ(pending[0].title, "LET US PRAY");
    EXPECT_EQ(pending[0].message, "New bible verse available. Open now!");
    EXPECT_TRUE(pending[0].repeats);
    // In seconds: 24 times 3600, one day.
    EXPECT_EQ(pending[0].interval, 86400);
    EXPECT_EQ(pending[0].extraData, (Json{{"notification_type", "daily_verse"}}));
    // Today's reminder time is still an hour ahead at 09:00, but the pending reminder asserted
    // next starts a day later, as the player is in the lobby today anyway.
    EXPECT_EQ(Manager::TodaysPNTime(), DateTime(2027, 3, 10, 10, 0, 0));
    EXPECT_EQ(pending[0].time, DateTime(2027, 3, 11, 10, 0, 0, engine::DateTimeKind::Utc)) << "tomorrow 10:00";
    (void)notifications;

    // The failed check stored no next time, so the same check is still due once the answer is in.
    Reply(m, Week());
    EXPECT_TRUE(m.TryShowDailyVerseAtLobby());
    EXPECT_NE(AwaitWindow<HVSBibleVersePopup>(), nullptr);
}

TEST_F(DailyVerseTest, TheNextVerseTimeIsStoredInUtcAndOlderCultureTextStillReads) {
    // The given time carries no zone. With the zone pinned to UTC the stored text keeps the same
    // hour and gains the "Z" that marks it as UTC.
    Manager::SetNextVerseTime(DateTime(2027, 3, 11, 2, 0, 0));
    EXPECT_EQ(CPlayerPrefs::GetString(Manager::kNextVerseTimeKey), "2027-03-11T02:00:00Z");
    // Another culture reads the same instant.
    engine::Culture::SetCurrent(*engine::Culture::Find("de-DE"));
    EXPECT_EQ(Manager::NextVerseTime(), DateTime(2027, 3, 11, 2, 0, 0));
    // A value of the older form, in the device culture's general text.
    CPlayerPrefs::SetString(Manager::kNextVerseTimeKey, DateTime(2027, 3, 12, 2, 0, 0).ToString());
    // The text was written while the German culture was set, which puts the day before the month.
    // It has to read back as 12 March and not as 3 December.
    EXPECT_EQ(Manager::NextVerseTime(), DateTime(2027, 3, 12, 2, 0, 0));
    // The culture is process-wide, so it is set back before the remaining checks.
    engine::Culture::SetCurrent(*engine::Culture::Find("en-US"));
    // Unreadable: now, so the popup is due.
    CPlayerPrefs::SetString(Manager::kNextVerseTimeKey, "soon");
    // Exact equality holds only because the wall clock is fixed; a running clock would move
    // between the two reads.
    EXPECT_EQ(Manager::NextVerseTime(), DateTimeCheat::Now());

    // The debug operations work on the new form.
    CPlayerPrefs::DeleteKey(Manager::kNextVerseTimeKey);
    // With nothing stored, two days are counted from the coming refresh: 11 March 02:00 becomes 13
    // March 02:00. The next call works from the stored value, so three days back from the 13th
    // gives the 10th.
    Manager::ChangeNextDailyVerseRefreshTime(2);
    EXPECT_EQ(Manager::HackNextDailyVerseTime(), "2027-03-13T02:00:00Z");
    Manager::ChangeNextDailyVerseRefreshTime(-3);
    EXPECT_EQ(Manager::HackNextDailyVerseTime(), "2027-03-10T02:00:00Z");
}

// ---- saves and favourites ----

TEST_F(DailyVerseTest, SavesKeepSeenAndStampOnlyMarkings) {
    Manager& m = MakeManager();
    Reply(m, Week());
    // Saves are keyed by the date plus "_f". The answer alone has created this entry for today's
    // verse, already seen, before any popup was opened.
    const VerseSave* save = m.FindSave("2027-03-10_f");
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->seen);
    EXPECT_FALSE(save->favorited);
    EXPECT_EQ(save->timeFavorited, DateTime::MinValue);
    // Pins the whole stored text, because saves already on players' devices have to stay readable.
    // A verse that was not marked carries the smallest date as its time.
    EXPECT_EQ(CPlayerPrefs::GetString(Manager::kSaveKey),
              R"({"2027-03-10_f":{"seen":true,"favorited":false,"timeFavorited":"0001-01-01T00:00:00"}})");

    // Takes the plain date and finds the entry under the "_f" key. The third argument is the
    // favourite mark; setting it stamps the entry with the current time, here still 09:00:00.
    m.UpdateVerseSave("2027-03-10", false, true, false, true);
    // Kept as a value of its own, since the updates below write to the entry it was read from.
    const DateTime first = m.FindSave("2027-03-10_f")->timeFavorited;
    EXPECT_EQ(first, kNine);
    EXPECT_TRUE(m.FindSave("2027-03-10_f")->seen) << "marking keeps seen";
    After(60);
    m.UpdateVerseSave("2027-03-10", false, false, false, true);
    EXPECT_FALSE(m.FindSave("2027-03-10_f")->favorited);
    EXPECT_EQ(m.FindSave("2027-03-10_f")->timeFavorited, first) << "unmarking leaves the time";
    After(60);
    m.UpdateVerseSave("2027-03-10", false, true, false, true);
    // Marking again takes a fresh stamp: two waits of 60 seconds put it at 09:02:00, not at the
    // first marking's time.
    EXPECT_EQ(m.FindSave("2027-03-10_f")->timeFavorited, kNine.AddSeconds(120));

    // The stored text reads back, in another culture too.
    engine::Culture::SetCurrent(*engine::Culture::Find("de-DE"));
    // The stored times use a fixed form, so reading them under a culture with another date order
    // gives the same instant.
    const auto read = Manager::SavesFromText(CPlayerPrefs::GetString(Manager::kSaveKey));
    engine::Culture::SetCurrent(*engine::Culture::Find("en-US"));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].first, "2027-03-10_f");
    EXPECT_TRUE(read[0].second.favorited);
    EXPECT_EQ(read[0].second.timeFavorited, kNine.AddSeconds(120));
}

TEST_F(DailyVerseTest, AnUnreadableSaveIsLoggedTreatedAsEmptyAndReplaced) {
    // Written before the manager exists, because the saves are read when it starts.
    CPlayerPrefs::SetString(Manager::kSaveKey, "{not json");
    Manager& m = MakeManager();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "the verse saves cannot be read"));
    EXPECT_TRUE(m.verseSaves.empty());
    Reply(m, Week());
    // The answer writes today's entry, and with it the broken text is replaced by a valid save
    // holding just that one.
    EXPECT_EQ(Manager::SavesFromText(CPlayerPrefs::GetString(Manager::kSaveKey)).size(), 1u);
}

TEST_F(DailyVerseTest, FavouritesSortByTheirMarkingTimeOldestFirst) {
    Manager& m = MakeManager();
    Reply(m, Week());
    // The favourites list is built from the saves by this call, so it is repeated after the
    // markings before the list is read again.
    m.CreateFavoriteLists();
    EXPECT_TRUE(m.FavoriteVerseDataList().empty());
    m.UpdateVerseSave("2027-03-08", false, true, false, true);
    // The wait gives each marking a different time. Without it the stamps would be equal under the
    // fixed clock and could not decide the order.
    After(10);
    m.UpdateVerseSave("2027-03-05", false, true, false, true);
    After(10);
    m.UpdateVerseSave("2027-03-09", false, true, false, true);
    m.CreateFavoriteLists();
    // The order is that of marking, 8th, 5th, 9th, which matches neither rising nor falling dates
    // and so cannot come about by sorting on the date.
    EXPECT_EQ(Dates(m.FavoriteVerseDataList()), (std::vector<std::string>{"2027-03-08", "2027-03-05", "2027-03-09"}));
    // A favourite whose verse is no longer in the list is left out.
    m.UpdateVerseSave("2026-01-01", false, true, false, true);
    m.CreateFavoriteLists();
    EXPECT_EQ(m.FavoriteVerseDataList().size(), 3u);
    // sortedFavorites counts marked saves, four with the one from 2026, while the list above holds
    // only the three whose verse is known.
    EXPECT_EQ(m.sortedFavorites.size(), 4u);
}

// ---- the screens ----

TEST_F(DailyVerseTest, ClosingAFavouritesPopupRefreshesItsTimeAndMovesItLast) {
    Manager& m = MakeManager();
    Reply(m, Week());
    m.UpdateVerseSave("2027-03-09", false, true, false, true);
    After(10);
    m.UpdateVerseSave("2027-03-08", false, true, false, true);
    m.CreateFavoriteLists();
    ASSERT_EQ(Dates(m.FavoriteVerseDataList()), (std::vector<std::string>{"2027-03-09", "2027-03-08"}));
    After(10);
    // Opens the oldest favourite, the 9th, marked at 0 seconds; the 8th was marked at 10. The
    // clock is now at 20, so a stamp renewed on closing moves the 9th behind the 8th.
    m.ShowVersePopup(m.FavoriteVerseDataList()[0], nullptr, true, nullptr);
    HVSBibleVersePopup* popup = AwaitWindow<HVSBibleVersePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->bannerText->text(), "BIBLE VERSE");
    EXPECT_EQ(popup->favoriteImage->color(), (engine::Color{1, 0, 0, 1}));
    // Closing writes the save even when the mark was not touched, and for a favourite that renews
    // its time.
    popup->closeButton->onClick().Invoke();
    m.CreateFavoriteLists();
    EXPECT_EQ(Dates(m.FavoriteVerseDataList()), (std::vector<std::string>{"2027-03-08", "2027-03-09"}));
}

TEST_F(DailyVerseTest, ClosingANeverSavedVerseWritesASaveWithNeitherMark) {
    Manager& m = MakeManager();
    Reply(m, Week());
    // Index 3 of the reversed week is 2027-03-07. Only today's verse gets a save from the answer,
    // so this one has none yet.
    const VerseData older = m.AllVerseDataList()[3];
    ASSERT_EQ(m.FindSave(older.dateKey + "_f"), nullptr);
    int closed = 0;
    m.ShowVersePopup(older, nullptr, true, [&] { ++closed; });
    HVSBibleVersePopup* popup = AwaitWindow<HVSBibleVersePopup>();
    ASSERT_NE(popup, nullptr);
    // Closing both writes the save and calls the callback handed to ShowVersePopup, once. Reading
    // an older verse this way does not set its seen mark.
    popup->closeButton->onClick().Invoke();
    EXPECT_EQ(closed, 1);
    const VerseSave* save = m.FindSave(older.dateKey + "_f");
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->seen);
    EXPECT_FALSE(save->favorited);
}

TEST_F(DailyVerseTest, UnmarkingInTheFavouritesTabRemovesTheCellAtOnce) {
    Manager& m = MakeManager();
    Reply(m, Week());
    m.UpdateVerseSave("2027-03-09", false, true, false, true);
    After(10);
    m.UpdateVerseSave("2027-03-07", false, true, false, true);
    HVSBibleVerseButton& button = *engine::Templates::Instantiate(HVSBibleVerseButton::kPiecePath)
                                       ->GetComponent<HVSBibleVerseButton>();
    Step(1);
    // The argument is the connection state: true opens the collection, false would bring up the
    // internet message instead.
    button.ShowPopup(true);
    HVSBibleVerseCollectionPopup* collection = AwaitWindow<HVSBibleVerseCollectionPopup>();
    ASSERT_NE(collection, nullptr);
    Step(2);
    EXPECT_EQ(collection->recyclingList->itemCount(), 7);
    collection->favoritesButton->onClick().Invoke();
    Step(2);
    ASSERT_TRUE(collection->IsShowingFavorites());
    ASSERT_EQ(collection->recyclingList->itemCount(), 2);

    // The first cell opens its verse as a flyout; unmark and close.
    engine::GameObject* cell = collection->recyclingList->CellAt(0);
    ASSERT_NE(cell, nullptr);
    auto* ui = cell->GetComponent<HVSBibleVerseUI>();
    // The 9th was marked ten seconds before the 7th, so it takes the first cell.
    EXPECT_EQ(ui->verseData.dateKey, "2027-03-09");
    EXPECT_TRUE(ui->favoriteImage->activeSelf());
    EXPECT_FALSE(ui->lockIcon->activeSelf());
    ui->OpenVerse(true);
    HVSBibleVersePopup* popup = AwaitWindow<HVSBibleVersePopup>();
    ASSERT_NE(popup, nullptr);
    // Pressing the heart changes only the popup's picture, from red to white. The save is left
    // alone until the popup closes.
    popup->favoriteButton->onClick().Invoke();
    EXPECT_EQ(popup->favoriteImage->color(), engine::Color::white());
    EXPECT_TRUE(m.GetFavoriteStateFromSave("2027-03-09_f")) << "nothing is saved before the close";
    popup->closeButton->onClick().Invoke();
    EXPECT_FALSE(m.GetFavoriteStateFromSave("2027-03-09_f"));
    Step(2);
    // The open collection follows the closed popup by itself: two favourites become one without
    // switching tabs or opening the window again.
    EXPECT_EQ(collection->recyclingList->itemCount(), 1);
    // The remaining verse moves up into the first cell, so the cell must have been filled anew and
    // not just hidden.
    EXPECT_EQ(collection->recyclingList->CellAt(0)->GetComponent<HVSBibleVerseUI>()->verseData.dateKey, "2027-03-07");
}

TEST_F(DailyVerseTest, AnEmptyFavouritesTabShowsNoCells) {
    Manager& m = MakeManager();
    Reply(m, Week());
    m.ShowCollectionPopup();
    HVSBibleVerseCollectionPopup* collection = AwaitWindow<HVSBibleVerseCollectionPopup>();
    ASSERT_NE(collection, nullptr);
    Step(2);
    EXPECT_EQ(collection->recyclingList->itemCount(), 7);
    collection->ShowFavoriteVerses();
    Step(2);
    EXPECT_EQ(collection->recyclingList->itemCount(), 0);
    // The item count is the list's data and the visible count its cells. Both are checked, because
    // the seven cells of the tab shown before must not stay on screen.
    EXPECT_EQ(collection->recyclingList->visibleCellCount(), 0);
    // The tab that is not selected gets this one value for red, green and blue at full opacity;
    // the selected tab stays white.
    const float grey = HVSBibleVerseCollectionPopup::kUnselectedTint;
    EXPECT_EQ(collection->allButton->gameObject().GetComponent<engine::Image>()->color(),
              (engine::Color{grey, grey, grey, 1}));
    EXPECT_EQ(collection->favoritesButton->gameObject().GetComponent<engine::Image>()->color(), engine::Color::white());
}

TEST_F(DailyVerseTest, OfflineTheButtonAndTheCellsTellInternetRequired) {
    Manager& m = MakeManager();
    Reply(m, Week());
    // Reads the title of the message, closes it and gives it thirty frames to leave. Without that
    // wait the next call could find the old message still showing. An empty result means that no
    // message came.
    auto messageTitle = [&] {
        KVMessagePopup* message = AwaitWindow<KVMessagePopup>();
        std::string title = message && message->title ? message->title->text() : std::string();
        if (message) message->CloseWindow();
        Step(30);
        return title;
    };
    HVSBibleVerseButton& button = *engine::Templates::Instantiate(HVSBibleVerseButton::kPiecePath)
                                       ->GetComponent<HVSBibleVerseButton>();
    Step(1);
    button.ShowPopup(false);
    EXPECT_EQ(messageTitle(), "INTERNET REQUIRED");
    EXPECT_EQ(Shown<HVSBibleVerseCollectionPopup>(), nullptr);

    // A single cell outside any list, so it has to be given its verse and index through UpdateUI
    // before it can be opened.
    HVSBibleVerseUI& cell = *engine::Templates::Instantiate(HVSBibleVerseUI::kTemplatePath)->GetComponent<HVSBibleVerseUI>();
    cell.UpdateUI(m.AllVerseDataList()[0], 0);
    cell.OpenVerse(false);
    EXPECT_EQ(messageTitle(), "INTERNET REQUIRED");
    EXPECT_EQ(Shown<HVSBibleVersePopup>(), nullptr);

    // Without a manager nothing opens.
    engine::Object::Destroy(&m.gameObject());
    // The destroyed manager is gone only after a frame; the button, still alive, then has to cope
    // with finding none and logs an error.
    Step(1);
    button.ShowPopup(true);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "No Daily Bible Verse Manager"));
}

TEST_F(DailyVerseTest, ShareSendsTheTagAndTheStageLinkWithTheShareIntent) {
    Manager& m = MakeManager();
    Reply(m, Week());
    m.ShowVersePopup(m.AllVerseDataList()[0], nullptr, false, nullptr);
    HVSBibleVersePopup* popup = AwaitWindow<HVSBibleVersePopup>();
    ASSERT_NE(popup, nullptr);
    // Cleared first, so that the share intent found afterwards can only come from pressing the
    // button.
    TrackingComponent::currentIntent = AppPauseIntent::None;
    popup->shareButton->onClick().Invoke();
    EXPECT_EQ(TrackingComponent::CurrentIntent(), AppPauseIntent::Share);
    const auto& shares = platform::Platform::Current()->Share()->Records();
    ASSERT_EQ(shares.size(), 1u);
    const std::string text = "I found a new trivia game! #HalvestaFaithTrivia";
    EXPECT_EQ(shares[0].kind, "share");
    // The link ends in the verse's date key. The tag text is sent twice, around the link, and the
    // last two fields stay empty.
    EXPECT_EQ(shares[0].fields, (std::vector<std::string>{
                                    text, "https://halvesta-stage.harbrook-games.example/trivia/quote/2027-03-10",
                                    text, "", ""}));
    // The production flag swaps the host of the link; the path and the date stay as they were.
    App::config->appConfig->production = true;
    EXPECT_EQ(Manager::ShareLink("2027-03-10"), "https://halvesta.harbrook-games.example/trivia/quote/2027-03-10");
}

// ---- the membership window ----

// The user sync, counting what is asked of it.
class CountingServerHandler : public ServerHandler {
public:
    // Counts the request and sends nothing, so a test can tell how often a sync was asked for
    // without a network.
    void RequestDataFlush(bool, bool) override { ++flushes; }
    int flushes = 0;
};

// Adds the subscription manager to the verse set-up. The tests choose a subscription state first
// and open the window afterwards, since the window picks its page from that state.
class MembershipTest : public DailyVerseTest {
protected:
    void SetUp() override {
        DailyVerseTest::SetUp();
        engine::GameObject::Create("KVSubscriptionManager")->AddComponent<KVSubscriptionManager>();
        Step(1);
    }
    // A golden record in force for a day; collected today or not.
    static void HoldGolden(bool collectedToday) {
        // All times are Unix seconds around the fixed clock. The record started a day ago and ends
        // in a day, so it is in force. A collection 60 seconds ago blocks today's, one two days
        // ago allows it.
        const double now = static_cast<double>(kNine.ToUnixTimeSeconds());
        auto m = std::make_shared<SubscriptionModel>();
        // Filled through the model's own parser, with the product name taken from the store
        // configuration, so the record is read the way its fields arrive and matches the product
        // the app sells.
        m->ParseJsonDic(Json{{"package_name", App::Configuration()->storeConfig->GetSku("id_golden_ticket_subscription").value_or("")},
                             {"start_at", now - 86400},
                             {"expire_at", now + 86400},
                             {"collected_at", collectedToday ? now - 60 : now - 2 * 86400},
                             {"trial", false}});
        // Handed straight to the handler, so no store or receipt takes part.
        SubscriptionHandler::Instance()->currentGoldenSub = m;
    }
    HVSSubscriptionPopup* OpenPopup() {
        // Asks for the general subscription window, as callers outside the edition do. The cast
        // gives null if anything but the edition's own window came up, and the tests assert on
        // that.
        auto* popup = lobby->ShowUGUIMonolith<KVSubscriptionPopup>(false);
        Step(30);
        return dynamic_cast<HVSSubscriptionPopup*>(popup);
    }
};

TEST_F(MembershipTest, TheMembershipButtonOpensTheEditionsWindowOrTellsInternetRequired) {
    engine::GameObject* piece = engine::Templates::Instantiate(HVSSubscriptionButton::kPiecePath);
    ASSERT_NE(piece, nullptr);
    Step(1);
    auto* button = piece->GetComponent<HVSSubscriptionButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->location, KVSubscriptionButton::SubButtonLocation::ordinary);
    ASSERT_NE(button->targetButton, nullptr);
    // Hands the result of the connection check directly to the button, so both outcomes can be
    // tried without a real check.
    button->targetButton->OnConnectionClick(false);
    KVMessagePopup* message = AwaitWindow<KVMessagePopup>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->title->text(), "INTERNET REQUIRED");
    message->CloseWindow();
    // Lets the message leave its queue before the window is asked for.
    Step(30);
    button->targetButton->OnConnectionClick(true);
    EXPECT_NE(AwaitWindow<HVSSubscriptionPopup>(), nullptr) << "the edition's look of the subscription window";
}

TEST_F(MembershipTest, WithoutASubscriptionItOffersMembershipWithTheTrialLine) {
    HVSSubscriptionPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->goldenTicketPromoObject->activeSelf());
    EXPECT_EQ(popup->goldenTicketPromoPurchaseCostText->text(), "BECOME A MEMBER");
    KVSubscriptionManager* manager = KVSubscriptionManager::Instance();
    // Price and trial length are read from the manager instead of being written out, so the check
    // covers how the line is put together and not the store's current offer.
    const std::string price = manager->GetPromoCostForPackage(SubscriptionHandler::SubScriptionType::GOLDEN_TICKET);
    const int days = manager->freeTrialDaysCount(SubscriptionHandler::SubScriptionType::GOLDEN_TICKET);
    EXPECT_EQ(popup->goldenTicketPromoBottomTxt->text(),
              std::to_string(days) + " days free then " + price + " per week");
    EXPECT_TRUE(popup->goldenTicketPromoBottomTxt->gameObject().activeSelf());
    EXPECT_TRUE(popup->goldenTicketPromoPurchaseButton->interactable());
    EXPECT_EQ(popup->bibleVerseTxt->text(), "All that thou shalt give me I will surely give the tenth unto thee.");
    EXPECT_NE(popup->goldenTicketPromoDailyGems->text().find("Daily Gems"), std::string::npos);
    EXPECT_NE(popup->goldenTicketPromoDailyCoins->text().find("Daily Coins"), std::string::npos);
}

TEST_F(MembershipTest, AMemberWhoCollectedSeesTheMemberStateWithoutAPrice) {
    HoldGolden(true);
    // Checks the two conditions the window decides by, active but nothing to collect, so a wrong
    // record fails here and not in the page checks.
    ASSERT_TRUE(SubscriptionHandler::Instance()->IsActive(SubscriptionHandler::SubScriptionType::GOLDEN_TICKET));
    ASSERT_FALSE(SubscriptionHandler::Instance()->CanCollect(SubscriptionHandler::SubScriptionType::GOLDEN_TICKET));
    HVSSubscriptionPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->goldenTicketPromoObject->activeSelf());
    EXPECT_FALSE(popup->statusObject->activeSelf()) << "members see the promo page, not a status page";
    EXPECT_EQ(popup->goldenTicketPromoPurchaseCostText->text(), "You\u2019re a Member");
    EXPECT_FALSE(popup->goldenTicketPromoBottomTxt->gameObject().activeSelf());
    // The purchase button stays visible as a label, but a member cannot press it and buy again.
    EXPECT_FALSE(popup->goldenTicketPromoPurchaseButton->interactable());
}

TEST_F(MembershipTest, AMemberWhoCanCollectSeesCoinsGemsAndTheCollectVerse) {
    Localization& loc = engine::GameObject::Create("Localization")->AddComponent<Localization>();
    loc.languages = {{"pt", "k = v"}};
    loc.SetCurrentLanguage("pt");
    // Language and record are both set before the window opens, because its page and its verse
    // depend on them.
    HoldGolden(false);
    ASSERT_TRUE(SubscriptionHandler::Instance()->CanCollect(SubscriptionHandler::SubScriptionType::GOLDEN_TICKET));
    HVSSubscriptionPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->collectObject->activeSelf());
    EXPECT_FALSE(popup->goldenTicketPromoObject->activeSelf());
    KVSubscriptionManager* manager = KVSubscriptionManager::Instance();
    const auto golden = SubscriptionHandler::SubScriptionType::GOLDEN_TICKET;
    // The amounts are shown with grouped thousands and no decimals: 1000 reads "1,000" and 0 reads
    // "0".
    EXPECT_EQ(popup->coinCollectAmountText->text(), engine::ToString(manager->promoDailyCoinsAmount(golden), "#,##0"));
    EXPECT_EQ(popup->gemCollectAmountText->text(), engine::ToString(manager->promoDailyGemsAmount(golden), "#,##0"));
    EXPECT_EQ(popup->collectVerseTxt->text(), "Um homem fiel abundará em bênçãos.");

    // A collect without an answer tells INTERNET REQUIRED.
    popup->CollectAttemptResult(false, HVSSubscriptionPopup::collectResultStatus::no_response);
    ASSERT_TRUE(popup->localMessagePopup->gameObject().activeSelf());
    EXPECT_EQ(popup->localMessagePopup->title->text(), "INTERNET REQUIRED");
}

TEST_F(MembershipTest, AFailedPurchaseTellsAndASuccessfulOneAsksForASync) {
    // Takes the place of the real user sync before the window exists, so the request made after a
    // purchase lands in the counter.
    auto& sync = engine::GameObject::Create("ServerHandler")->AddComponent<CountingServerHandler>();
    Step(1);
    HVSSubscriptionPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    // Puts both buttons in the locked state by hand, so the checks below prove that the failed
    // result unlocks them.
    popup->goldenTicketPromoPurchaseButton->SetInteractable(false);
    popup->goldenTicketPromoCloseButton->SetInteractable(false);
    popup->OnPurchaseAttemptResult(false);
    ASSERT_TRUE(popup->localMessagePopup->gameObject().activeSelf());
    EXPECT_EQ(popup->localMessagePopup->title->text(), "PURCHASE FAILED");
    EXPECT_TRUE(popup->goldenTicketPromoPurchaseButton->interactable());
    EXPECT_TRUE(popup->goldenTicketPromoCloseButton->interactable());
    // A failed purchase changes nothing on the account, so no sync is asked for; only the
    // successful one below adds the single flush.
    EXPECT_EQ(sync.flushes, 0);

    popup->OnPurchaseAttemptResult(true);
    EXPECT_EQ(sync.flushes, 1);
    EXPECT_TRUE(popup->goldenTicketPromoObject->activeSelf()) << "the window starts over";
}

TEST_F(MembershipTest, AFreshInstallAtLevelOneHasOnboardingCompletedAtOnce) {
    SetLevel(1);
    ASSERT_FALSE(CPlayerPrefs::GetBool(OnboardingUiController::kCompletedKey, false));
    engine::GameObject* piece = engine::Templates::Instantiate(OnboardingUiController::kLobbyPiecePath);
    ASSERT_NE(piece, nullptr);
    auto* onboarding = piece->GetComponent<OnboardingUiController>();
    ASSERT_NE(onboarding, nullptr);
    // No frame has run since the piece was made, so onboarding has to be completed, and stored as
    // such, while the piece is being created.
    EXPECT_TRUE(onboarding->CompletedOnboarding());
    EXPECT_TRUE(CPlayerPrefs::GetBool(OnboardingUiController::kCompletedKey, false));
    WordApp::DeferredGameUIReadyEvent.Invoke();
    EXPECT_TRUE(onboarding->CompletedOnboarding());
    // A verse handed over while onboarding would be open is kept for it.
    onboarding->SetCompletedOnboarding(false);
    Manager& m = MakeManager();
    Reply(m, Week());
    // False, since no popup was shown: the verse went to the onboarding controller instead.
    EXPECT_FALSE(m.TryShowDailyVerseAtLobby());
    ASSERT_TRUE(onboarding->TodaysVerse.has_value());
    EXPECT_EQ(onboarding->TodaysVerse->dateKey, "2027-03-10");
    // Handing the verse over counts as the day's showing, so the next time is stored just as after
    // a popup and the lobby does not offer the same verse again today.
    EXPECT_EQ(Manager::HackNextDailyVerseTime(), "2027-03-11T02:00:00Z");
}

TEST_F(MembershipTest, TheVerseQuotationsFollowTheLanguage) {
    // Both functions work on the language code alone, so no window is opened. Spanish and
    // Portuguese have their own texts; French stands for a language without one and gets the
    // English.
    const struct {
        const char* language;
        const char* promo;
        const char* collect;
    } cases[] = {
        {"es", "Todo lo que me des te daré el diezmo.", "Un hombre fiel abundará en bendiciones."},
        {"pt", "Tudo quanto me deres certamente te darei o dízimo.", "Um homem fiel abundará em bênçãos."},
        {"en", "All that thou shalt give me I will surely give the tenth unto thee.",
         "A faithful man shall abound in blessings."},
        {"fr", "All that thou shalt give me I will surely give the tenth unto thee.",
         "A faithful man shall abound in blessings."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HVSSubscriptionPopup::PromoVerse(c.language), c.promo);
        EXPECT_EQ(HVSSubscriptionPopup::CollectVerse(c.language), c.collect);
    }
}

}  // namespace
}  // namespace edition_test
