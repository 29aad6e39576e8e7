// The limited-time bundles' rules with the wall clock fixed: the knob digests
// per title, windows and their keys, availability under the caps, counting
// completed purchases, the religious edition's popup cap, and the items' and
// header's texts and marks.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/resources/Templates.h"
#include "store/screens/GameStoreUI.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "offers/bundles/LimitedTimeBundlePackDisplay.h"
#include "offers/bundles/LimitedTimeBundlesHeader.h"
#include "offers/bundles/LimitedTimeBundlesManager.h"
#include "offers/bundles/LimitedTimeBundlesPackDisplayManager.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchasesHandler.h"
#include "tests/store/screens/StoreScreenFixture.h"
#include "titles/editions/HVSEcon.h"
#include "titles/editions/HVSLimitedTimeBundlePackDisplay.h"

namespace offers_test {
namespace {

using engine::DateTime;
using engine::Json;
using engine::TimeSpan;
using M = LimitedTimeBundlesManager;

// Every window in these tests is placed relative to this instant. A window from one day before it
// lasting 3 days runs from 31 May 12:00 to 3 June 12:00, so it is open at kNow.
const DateTime kNow(2026, 6, 1, 12, 0, 0, engine::DateTimeKind::Utc);
constexpr const char* kBundle = "zorbalee_bundle1";

// Runs each test on a fixed clock with a zero local offset, so that window keys, expiry and
// countdowns come out the same on any machine and in any time zone.
class LimitedTimeBundlesRules : public store_screens::StoreScreenTest {
protected:
    // The base set-up runs first, then the clock is pinned, so each test body starts at kNow.
    void SetUp() override {
        StoreScreenTest::SetUp();
        engine::WallClock::SetFixed(kNow);
        engine::LocalTimeZone::SetFixedOffset(TimeSpan());
    }
    // Clock and time zone are process-wide, so both are given back here; otherwise the next test
    // in the same process would run at a frozen time.
    void TearDown() override {
        engine::WallClock::Reset();
        engine::LocalTimeZone::UseSystem();
        StoreScreenTest::TearDown();
    }
    // A fresh run of `title`: its catalogue and no bundle state yet.
    store_test::ProbedTitle Title(int title, int level = 20) {
        // The static state of the catalogue and the bundles outlives a started title. Tests that
        // loop over cases call this for each case, so that windows, interval and counts of the
        // last case do not leak into the next.
        store_test::ProbedTitle t = StartTitle(title, 1000, level);
        PackagesManager::ResetStatics();
        M::ResetStatics();
        return t;
    }
    // Offsets count from kNow, not from the current fixed time, so calls do not add up and can
    // also move the clock backwards.
    static void At(TimeSpan fromNow) { engine::WallClock::SetFixed(kNow + fromNow); }
    // Builds one schedule entry in the shape the knobs use: the start as invariant text under d
    // and the length in days, also as text, under du.
    static Json Window(DateTime start, int days) {
        return Json{{"d", MXRDateTime::SerializeInvariant(start)}, {"du", std::to_string(days)}};
    }
    static void Digest(const Json& knobs) { M::DigestBundleKnobs(std::make_shared<Json>(knobs)); }
    // Returns the living manager or makes one. Making one sets the interval from the economy, so a
    // test that needs its own interval has to digest knobs or set it afterwards.
    static M& Manager() {
        if (M* m = M::Instance()) return *m;
        return engine::GameObject::Create("LimitedTimeBundlesManager")->AddComponent<M>();
    }
    // A reference into the catalogue's own record, so writing through it changes what other
    // readers see. It throws when the catalogue has no medium bundle, so callers check for that
    // first.
    static Json& Medium() { return *M::BundlesPackages().at(M::MEDIUM()); }
    // A missing key reads as an empty object, so nothing stored and an empty map look alike here;
    // tests that care about the difference ask HasKey.
    static Json StoredCounts() { return engine::ParseJson(engine::PlayerPrefs::GetString(M::kPurchasesKey, "{}")); }
    static PurchaseModel Bought(const std::string& id) {
        PurchaseModel m;
        m.id = id;
        return m;
    }
};

// ---- knobs ----

TEST_F(LimitedTimeBundlesRules, FirstGenerationKnobsApplyOnlyWhereBundlesAreSold) {
    // The three titles that apply the knobs also need a medium bundle in their catalogue, as the
    // cap is read back from it. The others must come through with every value as it was.
    const struct {
        int title;
        bool applies;
    } cases[] = {{17, true}, {24, true}, {25, true}, {26, false}, {19, false}, {23, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Title(c.title);
        GameEcon& econ = *App::getGameEcon();
        // A known start value that differs from the 9 in the knobs, so that an ignored digest is
        // told apart from an applied one.
        econ.ltb_unlockLevel = 6;
        // Remembers the cap before the digest, with -1 for a catalogue without a medium bundle.
        // For titles that ignore the knobs the same cap must be found afterwards.
        const int cap = M::BundlesPackages().count(M::MEDIUM()) ? M::PurchaseCap(Medium()) : -1;
        Digest(Json{{"lvls", "4"}, {"m_bc", "3"}, {"ul", "9"}, {"sch", Json::array({Window(kNow.AddDays(-1), 3)})}});
        // Where the digest is ignored the interval stays at the 0 left by the reset, as no manager
        // has been made to set it.
        EXPECT_EQ(M::Interval, c.applies ? 4 : 0);
        EXPECT_EQ(econ.ltb_unlockLevel, c.applies ? 9 : 6);
        EXPECT_EQ(M::LimitedTimeframes.size(), c.applies ? 1u : 0u);
        if (c.applies) {
            // The map holds the catalogue's own record: every reader sees the cap.
            CataloguePackage seen;
            // Searches the catalogue itself, not the bundles map, to prove that the cap from m_bc
            // was written to the shared record and not to a copy.
            for (const CataloguePackage& record : PackagesManager::getDef().BundlesPackages())
                if ((*record)["id"] == kBundle) seen = record;
            ASSERT_TRUE(seen);
            EXPECT_EQ((*seen)["sb_pc"], 3);
            EXPECT_EQ(M::BundlePackagesKeys(), std::vector<std::string>{kBundle});
        } else if (cap >= 0) {
            EXPECT_EQ(M::PurchaseCap(Medium()), cap);
        }
    }
}

TEST_F(LimitedTimeBundlesRules, FirstGenerationKnobEdgeCases) {
    // The untouched values are interval 4 from the manager's creation, unlock level 6 from the
    // test and cap 8 from the catalogue. A row that shows one of them expects that knob to leave
    // it alone; a cap of -1 means there is no medium bundle.
    const struct {
        const char* name;
        std::optional<Json> knobs;  // unset: the value was not an object
        bool emptyCatalogue;
        int interval, unlock, cap;
        size_t windows;
    } cases[] = {
        {"absent ul keeps the unlock level", Json{{"lvls", "5"}}, false, 5, 6, 8, 0},
        {"texts that do not parse give 0", Json{{"lvls", "x"}, {"ul", "6.5"}, {"m_bc", "many"}}, false, 0, 0, 0, 0},
        {"a value that is not an object changes nothing", std::nullopt, false, 4, 6, 8, 0},
        {"m_bc without a medium bundle changes nothing", Json{{"m_bc", "2"}}, true, 4, 6, -1, 0},
        {"null entries of sch are skipped", Json{{"sch", Json::array({nullptr, Window(kNow, 1)})}}, false, 4, 6, 8, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Title(17);
        // Emptied right after the reset, before anything has asked for the bundles, so that the
        // map is built from a catalogue with no bundle in it.
        if (c.emptyCatalogue) PackagesManager::getDef().BundlesPackages().clear();
        Manager();  // the creation sets the economy's interval
        App::getGameEcon()->ltb_unlockLevel = 6;
        // An unset row passes the plain number 5 in place of an object, to show that the digest
        // ignores it without touching earlier values.
        if (c.knobs)
            Digest(*c.knobs);
        else
            M::DigestBundleKnobs(std::make_shared<Json>(5));
        EXPECT_EQ(M::Interval, c.interval);
        EXPECT_EQ(App::getGameEcon()->ltb_unlockLevel, c.unlock);
        if (c.cap >= 0) {
            EXPECT_EQ(M::PurchaseCap(Medium()), c.cap);
        } else {
            EXPECT_TRUE(M::BundlesPackages().empty());
        }
        EXPECT_EQ(M::LimitedTimeframes.size(), c.windows);
        // Destroyed at once, so that the next case creates its own manager and with it gets the
        // interval set again after the reset.
        for (auto* m : engine::Object::FindObjectsOfType<M>()) engine::DestroyImmediate(&m->gameObject());
    }
}

TEST_F(LimitedTimeBundlesRules, UnreadableScheduleEntriesGiveInertWindows) {
    // One bad half spoils the whole entry: with a good start but no duration, the start still
    // falls back to the minimum date. The logged text quotes both raw values, leaving a missing
    // one blank.
    const struct {
        const char* name;
        Json entry;
        const char* log;
    } cases[] = {
        {"a malformed start", Json{{"d", "not a date"}, {"du", "3"}},
         "LimitedTimeframe failed to parse not a date to valid date, or 3 to valid int."},
        {"no start", Json{{"du", "3"}}, "LimitedTimeframe failed to parse  to valid date, or 3 to valid int."},
        {"no duration", Json{{"d", "2026-06-01T00:00:00"}},
         "LimitedTimeframe failed to parse 2026-06-01T00:00:00 to valid date, or  to valid int."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Title(17);
        // Cleared for each case, or the shared last sentence of the message could be found from
        // the case before.
        log().Clear();
        Digest(Json{{"sch", Json::array({c.entry})}});
        // The entry is kept as a window and not dropped. Starting at the minimum date with 0 days,
        // it can never be the current one.
        ASSERT_EQ(M::LimitedTimeframes.size(), 1u);
        EXPECT_EQ(M::LimitedTimeframes[0].startDate, DateTime::MinValue);
        EXPECT_EQ(M::LimitedTimeframes[0].durationDays, 0);
        EXPECT_FALSE(M::GetCurrentLimitedTimeframe());
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, c.log));
        EXPECT_TRUE(log().Contains("Defaulting to minimum time and minimal duration."));
    }
}

TEST_F(LimitedTimeBundlesRules, SecondGenerationRunsUnderTheBaseBehaviourAndRegistersOnce) {
    Title(17);
    const Json first = Json{{"b_pul", "40"}, {"sb_pc", "3"}, {"sch", Json::array({Window(kNow.AddDays(-1), 3)})}};
    // The main title runs the first generation only.
    M::DigestBundleKnobsV2(std::make_shared<Json>(first));
    EXPECT_TRUE(M::LimitedTimeframes.empty());
    EXPECT_EQ(App::getGameEcon()->LimitedTimeBundlesEcon.BundlePopupUnlockLevel, 35);

    // Swapping in the base behaviour turns the roles round: from here the first-generation digest
    // is ignored and the second one applies.
    App::getBehavior()->metaGameBehavior = std::make_shared<MetaGameBehavior>();
    Digest(Json{{"lvls", "9"}});
    EXPECT_EQ(M::Interval, 0) << "the base behaviour applied the first generation";
    M::DigestBundleKnobsV2(std::make_shared<Json>(first));
    EXPECT_EQ(App::getGameEcon()->LimitedTimeBundlesEcon.BundlePopupUnlockLevel, 40);
    EXPECT_EQ(App::getGameEcon()->LimitedTimeBundlesEcon.StarterBundlePurchaseCap, 3);
    ASSERT_EQ(M::BundleTimeframes.count(M::MEDIUM()), 1u);
    // Kept as text, because the second digest could otherwise change the object this is compared
    // with.
    const std::string registered = M::BundleTimeframes[M::MEDIUM()].at(0).ToString();
    // The second schedule does replace the general list, which now has two windows, but the medium
    // bundle keeps the single window registered by the first digest.
    M::DigestBundleKnobsV2(
        std::make_shared<Json>(Json{{"sch", Json::array({Window(kNow.AddDays(5), 2), Window(kNow, 1)})}}));
    EXPECT_EQ(M::LimitedTimeframes.size(), 2u);
    ASSERT_EQ(M::BundleTimeframes[M::MEDIUM()].size(), 1u);
    EXPECT_EQ(M::BundleTimeframes[M::MEDIUM()][0].ToString(), registered) << "a later schedule replaced the first";
}

// ---- windows, availability and counts ----

TEST_F(LimitedTimeBundlesRules, OfOverlappingWindowsTheEarlierInTheListCountsThePurchases) {
    Title(17);
    // Both windows are open at kNow: the first spans one day before to two days after, the second
    // two days before to three after. The second began earlier, so list order and not start date
    // decides.
    Digest(Json{{"sch", Json::array({Window(kNow.AddDays(-1), 3), Window(kNow.AddDays(-2), 5)})}});
    const std::string first = M::LimitedTimeframes[0].ToString();
    ASSERT_TRUE(M::GetCurrentLimitedTimeframe());
    EXPECT_EQ(M::GetCurrentLimitedTimeframe()->ToString(), first);
    M::AddBundlePurchaseCountForTimeFrame(kBundle);
    const Json stored = StoredCounts();
    // Counts are stored per window and then per bundle, with the window's text as the outer key.
    // Changing that text format would orphan counts already saved.
    EXPECT_EQ(stored, (Json{{first, {{kBundle, 1}}}})) << engine::Dump(stored);
    EXPECT_EQ(M::GetCurrentCountOfBundlePurchase(kBundle), 1);
    EXPECT_EQ(M::GetCurrentCountOfBundlePurchase("id_bundles6"), 0);
}

TEST_F(LimitedTimeBundlesRules, BundleBoughtUpToItsCapReturnsInTheNextWindow) {
    Title(17);
    // The first window ends one day after kNow and the second starts two days after it, which
    // leaves a day with no offer between them. The cap of 2 replaces the catalogue's 8.
    Digest(Json{{"m_bc", "2"},
                {"sch", Json::array({Window(kNow.AddDays(-1), 2), Window(kNow.AddDays(2), 2)})}});
    EXPECT_TRUE(M::HaveBundlesToShow());
    M::AddBundlePurchaseCountForTimeFrame(kBundle);
    // One purchase of two leaves the bundle on sale; the second reaches the cap and removes it.
    // With no bundle left there is also nothing to show, though the window is still open.
    EXPECT_EQ(M::GetAvailableBundles().count(kBundle), 1u) << "gone before its cap";
    M::AddBundlePurchaseCountForTimeFrame(kBundle);
    EXPECT_TRUE(M::GetAvailableBundles().empty());
    EXPECT_FALSE(M::HaveBundlesToShow());
    // One hour into the second window. Its text is a new key with no counts under it, so the
    // bundle is available again without anything being reset.
    At(TimeSpan::FromDays(2) + TimeSpan::FromHours(1));
    ASSERT_TRUE(M::GetCurrentLimitedTimeframe());
    EXPECT_EQ(M::GetCurrentLimitedTimeframe()->ToString(), M::LimitedTimeframes[1].ToString());
    EXPECT_EQ(M::GetAvailableBundles().count(kBundle), 1u) << "the next window kept the last one's count";
    EXPECT_EQ(M::GetCurrentCountOfBundlePurchase(kBundle), 0);
    // Between the windows nothing shows.
    At(TimeSpan::FromDays(1) + TimeSpan::FromHours(12));
    EXPECT_FALSE(M::HaveBundlesToShow());
}

TEST_F(LimitedTimeBundlesRules, CapsThatNeverRemoveABundle) {
    // All three rows mean unlimited, but only the largest integer says so on purpose. A missing or
    // unreadable cap gives the same result and also logs an error.
    const struct {
        const char* name;
        std::optional<Json> cap;  // unset: the record has none
        bool logged;
    } cases[] = {
        {"the largest 32-bit integer", Json(INT_MAX), false},
        {"no cap", std::nullopt, true},
        {"a cap that is not a whole number", Json("lots"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Title(17);
        Digest(Json{{"sch", Json::array({Window(kNow.AddDays(-1), 3)})}});
        // Written after the digest, straight into the catalogue record, so that this value is the
        // one the availability check reads.
        if (c.cap)
            Medium()["sb_pc"] = *c.cap;
        else
            Medium().erase("sb_pc");
        log().Clear();
        // Well past the usual cap of 8, so a fallback to the catalogue's own number would remove
        // the bundle and fail the case.
        for (int i = 0; i < 20; ++i) M::AddBundlePurchaseCountForTimeFrame(kBundle);
        EXPECT_EQ(M::GetAvailableBundles().count(kBundle), 1u);
        EXPECT_EQ(LimitedTimeBundlePackDisplay::LimitText(Medium(), 20), "");
        EXPECT_EQ(log().Contains(engine::LogLevel::Error, "sold without a cap"), c.logged);
    }
}

TEST_F(LimitedTimeBundlesRules, CompletedPurchasesCountOnlyBundlesWhileADisplayLives) {
    // A purchase counts when three things hold together: the id is a known bundle, a window is
    // open and a pack display is alive. Each of the other rows takes one of them away.
    const struct {
        const char* name;
        const char* id;
        bool display, window;
        int counted;
        const char* log;  // empty: none
    } cases[] = {
        {"a bundle with a display", kBundle, true, true, 1, ""},
        {"a bundle without a display", kBundle, false, true, 0, ""},
        {"no such bundle", "id_bundles9", true, true, 0,
         "Could not find bundle for id id_bundles9 but it seems to be a bundle."},
        {"no window", kBundle, true, false, 0,
         "Can't Add Bundle Purchase Count For Timeframe because Timeframe is null."},
        {"not a bundle", "id_credits3", true, true, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Title(17);
        // The counts are saved in the prefs, so one left by an earlier case would be read back
        // here and spoil the expected number.
        engine::PlayerPrefs::DeleteKey(M::kPurchasesKey);
        M& manager = Manager();
        if (c.window) Digest(Json{{"sch", Json::array({Window(kNow.AddDays(-1), 3)})}});
        if (c.display)
            manager.CurrentPackDisplay =
                &engine::GameObject::Create("Group")->AddComponent<LimitedTimeBundlesPackDisplayManager>();
        log().Clear();
        // Raises the same event a real purchase ends with, carrying a model that has nothing but
        // its id set, so the id alone decides.
        PurchasesHandler::OnPurchaseCompleted.Invoke(Bought(c.id));
        EXPECT_EQ(M::GetCurrentCountOfBundlePurchase(kBundle), c.counted);
        if (c.counted) {
            EXPECT_EQ(StoredCounts(), (Json{{M::LimitedTimeframes[0].ToString(), {{kBundle, 1}}}}));
        } else {
            // An ignored purchase does not even create the key; an empty object written there
            // would fail too.
            EXPECT_FALSE(engine::PlayerPrefs::HasKey(M::kPurchasesKey));
        }
        // Tests the first character, so a row with an empty text skips the log check. Such a row
        // does not demand a silent log.
        if (*c.log) {
            EXPECT_TRUE(log().Contains(engine::LogLevel::Error, c.log));
        }
        for (auto* m : engine::Object::FindObjectsOfType<M>()) engine::DestroyImmediate(&m->gameObject());
    }
}

TEST_F(LimitedTimeBundlesRules, StoredCountsAreReadOnceAtTheFirstUse) {
    Title(17);
    Digest(Json{{"sch", Json::array({Window(kNow.AddDays(-1), 3)})}});
    const std::string key = M::LimitedTimeframes[0].ToString();
    // Put in place before any count is asked for, since the first read loads the stored text into
    // memory. The entry from 2020 stands for a window that is no longer in the schedule.
    engine::PlayerPrefs::SetString(M::kPurchasesKey, engine::Dump(Json{{key, {{kBundle, 5}}}, {"1/1/2020-2d", {{kBundle, 1}}}}));
    EXPECT_EQ(M::GetCurrentCountOfBundlePurchase(kBundle), 5);
    // Changes the prefs behind the loaded counts. The answer must stay 5, because memory and not
    // the prefs is read from now on.
    engine::PlayerPrefs::SetString(M::kPurchasesKey, "{}");
    EXPECT_EQ(M::GetCurrentCountOfBundlePurchase(kBundle), 5) << "the counts were read again";
    // Writes the whole map from memory, which replaces the empty object just stored: 5 becomes 6
    // and the old window comes back with its 1.
    M::AddBundlePurchaseCountForTimeFrame(kBundle);
    // Earlier windows' counts stay.
    const Json stored = StoredCounts();
    EXPECT_EQ(stored.size(), 2u) << engine::Dump(stored);
    EXPECT_EQ(stored.value(key, Json()), (Json{{kBundle, 6}}));
    EXPECT_EQ(stored.value("1/1/2020-2d", Json()), (Json{{kBundle, 1}}));
}

// ---- the popup rule ----

TEST_F(LimitedTimeBundlesRules, ReligiousEditionStopsAfterEightOpeningsWithinOneOffer) {
    Title(25);
    App::GetGameSpecificEcon<HVSEcon>()->ltb_unlockLevel = 6;
    // The creation resets the interval to the economy's, so the knobs come after it.
    M* manager = &Manager();
    Digest(Json{{"lvls", "0"}, {"sch", Json::array({Window(kNow.AddDays(-1), 3)})}});
    int openings = 0;
    // Twelve rounds are allowed so that the cap, not the loop, ends the openings. The level
    // interval of 0 keeps the other condition of the rule from stopping it sooner.
    for (int i = 0; i < 12 && manager->ShouldShowBundlesPopup(); ++i) {
        // What the popup does as it opens.
        manager->Status().LevelsSincePopupShown = 0;
        ++manager->Status().TimesPopupShown;
        // Saving is what lets the count outlive the manager, which the simulated new run below
        // depends on.
        manager->Status().SaveToJSON();
        ++openings;
    }
    EXPECT_EQ(openings, 8);

    // A new run during the offer still stops.
    engine::DestroyImmediate(&manager->gameObject());
    // Destroying and remaking the manager stands in for a new run: its status is read back from
    // the prefs. The windows are static and stay, but the interval was reset by the creation and
    // is put back to 0.
    manager = &Manager();
    M::Interval = 0;
    EXPECT_EQ(manager->Status().TimesPopupShown, 8);
    EXPECT_FALSE(manager->ShouldShowBundlesPopup());

    // A run that starts after the stored end counts afresh.
    engine::DestroyImmediate(&manager->gameObject());
    // The first offer ended two days after kNow, so at three days its stored end has passed. The
    // clock moves before the manager is made, so that the new run sees the old offer as over.
    At(TimeSpan::FromDays(3));
    manager = &Manager();
    // A window that opened a day ago and is still running, since the popup also needs a current
    // offer and not just a fresh count.
    Digest(Json{{"lvls", "0"}, {"sch", Json::array({Window(kNow.AddDays(2), 3)})}});
    EXPECT_EQ(manager->Status().TimesPopupShown, 0);
    EXPECT_TRUE(manager->ShouldShowBundlesPopup());
}

TEST_F(LimitedTimeBundlesRules, QuizzesWonAddUpInMemoryUntilThePopupOpens) {
    Title(17);
    // An older key holding the level count. The new status takes its 3 over and removes the key,
    // so the two wins after it give 5.
    engine::PlayerPrefs::SetInt(LimitedTimeBundlesStatus::kLegacyLevelsKey, 3);
    M& manager = Manager();
    EXPECT_EQ(manager.Status().LevelsSincePopupShown, 3);
    manager.OnLevelComplete();
    manager.OnLevelComplete();
    EXPECT_EQ(manager.Status().LevelsSincePopupShown, 5);
    // The count lives in memory at this stage: neither the new key nor the old one holds it until
    // the popup opens and saves the status.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(LimitedTimeBundlesStatus::kPrefKey)) << "a won quiz wrote the status";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(LimitedTimeBundlesStatus::kLegacyLevelsKey));
}

// ---- items and header ----

TEST_F(LimitedTimeBundlesRules, HotAndBestMarksFollowTheShownCount) {
    using G = LimitedTimeBundlesPackDisplayManager;
    // The last item shown is marked best, even when it is the only one. The hot mark appears only
    // with three items, on the middle one.
    const struct {
        int available;
        std::vector<bool> hot, best;
    } cases[] = {
        {1, {false}, {true}},
        {2, {false, false}, {false, true}},
        {3, {false, true, false}, {false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.available);
        for (int shown = 1; shown <= c.available; ++shown) {
            // The shown count starts at 1, for the first item, while the expected lists start at
            // 0; hence the shift by one below.
            const G::Marks marks = G::MarksFor(shown, c.available);
            EXPECT_EQ(marks.isHot, c.hot[shown - 1]) << shown;
            EXPECT_EQ(marks.isBest, c.best[shown - 1]) << shown;
        }
    }
}

TEST_F(LimitedTimeBundlesRules, ItemAndHeaderTexts) {
    // The expiry text drops hours that are zero but keeps the space after the days, and is empty
    // below one hour. The countdown does not turn hours into days: 2 days and 5 hours read
    // 53:00:00.
    const struct {
        TimeSpan left;
        const char* expiry;
        const char* countdown;
    } spans[] = {
        {TimeSpan::FromDays(2) + TimeSpan::FromHours(5), "2d 5h", "53:00:00"},
        {TimeSpan::FromDays(3), "3d ", "72:00:00"},
        {TimeSpan::FromMinutes(59), "", "00:59:00"},
        {TimeSpan::FromDays(3) + TimeSpan::FromHours(2) + TimeSpan::FromSeconds(3599), "3d 2h", "74:59:59"},
    };
    for (const auto& s : spans) {
        SCOPED_TRACE(s.expiry);
        EXPECT_EQ(LimitedTimeBundlesPackDisplayManager::ExpiryText(s.left), s.expiry);
        EXPECT_EQ(LimitedTimeBundlesHeader::FormatTime(s.left), s.countdown);
    }
    const struct {
        int coins;
        const char* text;
    } amounts[] = {{1700, "1,700"}, {999, "999"}, {1000, "1,000"}, {25000, "25,000"}};
    for (const auto& a : amounts)
        EXPECT_EQ(LimitedTimeBundlePackDisplay::CoinsText(engine::Decimal(a.coins)), a.text) << a.coins;

    // The titles and the cap come from a started title's data, unlike the pure formatting checks
    // above, so it has to be set up first.
    Title(17);
    EXPECT_EQ(LimitedTimeBundlePackDisplay::TitleOf(kBundle), "STARTER BUNDLE");
    EXPECT_EQ(LimitedTimeBundlePackDisplay::TitleOf("id_bundles6"), "SNAKES & LADDERS BUNDLE");
    // The 8 is the catalogue's cap, as no knobs were digested here; the 0 is the number bought,
    // passed in by the caller.
    EXPECT_EQ(LimitedTimeBundlePackDisplay::LimitText(Medium(), 0), "Limited Purchase 0/8");
    EXPECT_EQ(HVSLimitedTimeBundlePackDisplay::ExpiresText("2d 5h"), "Offer Expires: 2d 5h");
}

TEST_F(LimitedTimeBundlesRules, HeaderCountsDownThroughItsFrameSkipper) {
    Title(17);
    engine::GameObject* made = engine::Templates::Instantiate(
        "game/Zorbalee/Prefabs/" + std::string(GameStoreUI::kFeatureFolder) + "/" + M::kHeaderTemplate);
    ASSERT_NE(made, nullptr);
    auto* header = made->GetComponent<LimitedTimeBundlesHeader>();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->showTimer);
    // 74 hours and 3599 seconds give 74:59:59. Setup writes both texts itself, so they are right
    // before a single frame has run.
    header->Setup("50", kNow + TimeSpan::FromHours(74) + TimeSpan::FromSeconds(3599));
    EXPECT_EQ(header->text_description->text(), "GET 50% MORE FREE!");
    EXPECT_EQ(header->text_time_remaining->text(), "74:59:59");
    // Ten seconds pass on the clock while no frame runs, which separates the passing of time from
    // the rewriting of the label.
    At(TimeSpan::FromSeconds(10));
    // One frame short of the 30 after which the text is renewed, so the old time must still stand.
    Step(29);
    EXPECT_EQ(header->text_time_remaining->text(), "74:59:59") << "rewritten before 30 frames";
    // Brings the total to 32 frames, just past the limit. The label then jumps the full ten
    // seconds to 74:59:49, because it is worked out from the clock and not counted down by frames.
    Step(3);
    EXPECT_EQ(header->text_time_remaining->text(), "74:59:49");
}

}  // namespace
}  // namespace offers_test
