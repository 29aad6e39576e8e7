// The religious edition's verse of the day, headless against the stand-in
// back-end with the device clock at 09:00 on a fixed date. Once the verse
// answer is in, the popup queue's lobby candidate opens DAILY BIBLE VERSE with
// the stand-in's verse and picture of that date; real taps mark it as a
// favourite and close it; the lobby's DAILY VERSE button opens the collection
// of the seven verses, newest first, and its FAVORITES tab holds the marked
// one. A restart on the same preference file shows nothing that day; at 02:30
// the next day (a new verse day) a restart shows that day's verse. The steps
// are photographed under screenshots/daily-verse/.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "HbTestPaths.h"
#include "core/app/NotificationCenter.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/RecyclingListView.h"
#include "framework/popups/PopupPriorityQueue.h"
#include "tests/e2e/MainRoadFixture.h"
#include "tests/support/EventClock.h"
#include "titles/editions/HVSBibleVerseCollectionPopup.h"
#include "titles/editions/HVSBibleVersePopup.h"
#include "titles/editions/HVSBibleVerseUI.h"
#include "titles/editions/HVSDailyBibleVerseManager.h"
#include "titles/editions/HVSSubscriptionPopup.h"

namespace e2e {
namespace {

// 09:00 on the fixed date, in a device zone pinned to UTC.
const engine::DateTime kStart(2027, 3, 10, 9, 0, 0, engine::DateTimeKind::Utc);

class DailyVerse : public DeviceTest {
protected:
    DailyVerse() { road = "daily-verse"; }
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "daily-verse";
    }
    void SetUp() override {
        DeviceTest::SetUp();
        hbtest::EventClock::Options options;
        options.base = kStart;
        options.backend = &backend;
        options.localOffset = engine::TimeSpan::Zero;
        clock = std::make_unique<hbtest::EventClock>(options);
        UseTitle(Kavelin::GameNames::Halvesta);
    }
    void TearDown() override {
        DeviceTest::TearDown();
        clock.reset();
    }

    static HVSDailyBibleVerseManager* Manager() { return HVSDailyBibleVerseManager::Instance(); }
    // The manager once the answer with today's verse is handled.
    ::testing::AssertionResult VerseArrives() {
        if (RunUntil([] { return Manager() && Manager()->serverDataSynced; }, 20.0))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no verse answer; labels: " << VisibleLabels();
    }
    // The lobby candidate, as the popup queue calls it.
    static bool LobbyCheck() { return PopupPriorityQueue::dailyVerseAtLobby(false); }
    // The verse popup opened by the lobby candidate: the popup queue's own
    // pass when the answer came before it, else the call as the queue makes it.
    bool ShownAtTheLobby() {
        if (RunUntil([] { return Open<HVSBibleVersePopup>() != nullptr; }, 2.0)) return true;
        return LobbyCheck();
    }

    // The stand-in's English verse of a date: entry (days since 2024-01-01)
    // modulo the list's length of backend/verses.json.
    static engine::Json StandInVerse(engine::DateTime date) {
        std::ifstream in(HB_SOURCE_DIR "/backend/verses.json");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const engine::Json book = engine::ParseJson(text);
        const engine::Json& list = book.at("en_us");
        const int days = (date.Date() - engine::DateTime(2024, 1, 1)).Days();
        return list.at(static_cast<size_t>(days) % list.size());
    }
    static std::string DateKey(engine::DateTime date) { return date.ToString("yyyy-MM-dd"); }

    // The verse popup at rest with its picture drawn.
    HVSBibleVersePopup* VersePopupWithPicture(const std::string& step) {
        HVSBibleVersePopup* popup = nullptr;
        const bool shown = RunUntil(
            [&] {
                popup = Open<HVSBibleVersePopup>();
                return popup && popup->verseImage && popup->verseImage->enabled() && popup->verseImage->texture() &&
                       popup->closeButton && Tappable(popup->closeButton->gameObject());
            },
            20.0);
        if (!shown) {
            ADD_FAILURE() << "no verse popup with its picture; labels: " << VisibleLabels();
            return nullptr;
        }
        EXPECT_TRUE(Shot(step));
        return popup;
    }
    // The date keys of the collection's cells on screen, top down.
    static std::vector<std::string> CellDates(HVSBibleVerseCollectionPopup& collection) {
        std::vector<std::string> dates;
        if (!collection.recyclingList) return dates;
        for (int index : collection.recyclingList->visibleIndices())
            if (engine::GameObject* cell = collection.recyclingList->CellAt(index))
                if (auto* ui = cell->GetComponent<HVSBibleVerseUI>()) dates.push_back(ui->verseData.dateKey);
        return dates;
    }
    // Every shown cell has drawn its picture.
    static bool CellPicturesDrawn(HVSBibleVerseCollectionPopup& collection) {
        if (!collection.recyclingList || collection.recyclingList->visibleCellCount() == 0) return false;
        for (int index : collection.recyclingList->visibleIndices()) {
            engine::GameObject* cell = collection.recyclingList->CellAt(index);
            auto* ui = cell ? cell->GetComponent<HVSBibleVerseUI>() : nullptr;
            if (!ui || !ui->verseImage || !ui->verseImage->texture()) return false;
        }
        return true;
    }

    std::unique_ptr<hbtest::EventClock> clock;
};

TEST_F(DailyVerse, ShowsTodaysVerseOnceAndKeepsItsFavourite) {
    PreparedPlayer player;
    player.level = 5;
    player.device = "an-e2e-daily-verse-road";
    player.dailyVerseOutOfTheWay = false;
    ASSERT_NO_FATAL_FAILURE(Prepare(player));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_TRUE(VerseArrives());
    const engine::DateTime today = kStart;
    const engine::Json verse = StandInVerse(today);
    EXPECT_EQ(Manager()->TodaysDateKey, DateKey(today));
    const std::vector<engine::Json> asked = Requests("GET", "/api/qotds/" + DateKey(today));
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().value("query", std::string()), "lang=en_us") << "one language parameter";

    // The lobby candidate opens today's verse with its picture: the popup
    // queue's own pass when the answer came before it, else the call as the
    // queue makes it.
    ASSERT_TRUE(ShownAtTheLobby());
    HVSBibleVersePopup* popup = VersePopupWithPicture("01-daily-verse");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->bannerText), "DAILY BIBLE VERSE");
    EXPECT_EQ(TextOf(popup->verseQuoteText), verse["q"].get<std::string>() + "\n\n" + verse["t"].get<std::string>());
    EXPECT_EQ(popup->verseData.imageName, verse["i"].get<std::string>());
    EXPECT_TRUE(popup->verseData.imageUrl.ends_with("/content/verses/" + verse["i"].get<std::string>()))
        << popup->verseData.imageUrl;
    EXPECT_EQ(popup->favoriteImage->color(), engine::Color::white());
    EXPECT_FALSE(LobbyCheck()) << "once a day";

    // The favourite mark turns red; close keeps it.
    ASSERT_TRUE(TapButton(popup->favoriteButton));
    EXPECT_EQ(popup->favoriteImage->color(), (engine::Color{1, 0, 0, 1}));
    ASSERT_TRUE(Shot("02-marked"));
    ASSERT_TRUE(TapButton(popup->closeButton));
    ASSERT_TRUE(RunUntil([] { return Open<HVSBibleVersePopup>() == nullptr; }, 5.0));
    EXPECT_TRUE(Manager()->GetFavoriteStateFromSave(DateKey(today) + "_f"));
    ASSERT_TRUE(Shot("03-lobby"));

    // The lobby's DAILY VERSE button opens the collection: seven verses, newest first.
    ASSERT_TRUE(TapWhenShown("Canvas/HVSBibleVerseButton"));
    HVSBibleVerseCollectionPopup* collection = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            collection = Open<HVSBibleVerseCollectionPopup>();
            return collection && CellPicturesDrawn(*collection);
        },
        20.0))
        << VisibleLabels();
    ASSERT_EQ(collection->recyclingList->itemCount(), 7);
    std::vector<std::string> expected;
    for (int back = 0; back < 7; ++back) expected.push_back(DateKey(today.AddDays(-back)));
    std::vector<std::string> all;
    for (const VerseData& v : Manager()->AllVerseDataList()) all.push_back(v.dateKey);
    EXPECT_EQ(all, expected);
    const std::vector<std::string> shown = CellDates(*collection);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown, std::vector<std::string>(expected.begin(), expected.begin() + static_cast<long>(shown.size())));
    ASSERT_TRUE(Shot("04-collection"));

    // The FAVORITES tab holds the marked verse alone.
    ASSERT_TRUE(TapButton(collection->favoritesButton));
    ASSERT_TRUE(RunUntil([&] { return CellPicturesDrawn(*collection); }, 10.0));
    EXPECT_TRUE(collection->IsShowingFavorites());
    EXPECT_EQ(collection->recyclingList->itemCount(), 1);
    EXPECT_EQ(CellDates(*collection), (std::vector<std::string>{DateKey(today)}));
    const float grey = HVSBibleVerseCollectionPopup::kUnselectedTint;
    EXPECT_EQ(collection->allButtonText->color(), (engine::Color{grey, grey, grey, 1}));
    EXPECT_EQ(collection->favoritesButtonText->color(), engine::Color::white());
    ASSERT_TRUE(Shot("05-favorites"));
    ASSERT_TRUE(TapButton(collection->closeButton));
    ASSERT_TRUE(RunUntil([] { return Open<HVSBibleVerseCollectionPopup>() == nullptr; }, 5.0));

    // The same day after a restart: nothing shows.
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_TRUE(VerseArrives());
    EXPECT_FALSE(LobbyCheck());
    RunWithIo(1.0);
    EXPECT_EQ(Open<HVSBibleVersePopup>(), nullptr);
    EXPECT_TRUE(Manager()->GetFavoriteStateFromSave(DateKey(today) + "_f")) << "the favourite survives";

    // 02:30 the next day starts a new verse day.
    const engine::DateTime next = engine::DateTime(2027, 3, 11, 2, 30, 0, engine::DateTimeKind::Utc);
    clock->Advance((next - clock->UtcNow()).TotalSeconds());
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_TRUE(VerseArrives());
    EXPECT_EQ(Manager()->TodaysDateKey, DateKey(next));
    ASSERT_TRUE(ShownAtTheLobby());
    popup = VersePopupWithPicture("06-next-day");
    ASSERT_NE(popup, nullptr);
    const engine::Json nextVerse = StandInVerse(next);
    EXPECT_EQ(TextOf(popup->verseQuoteText),
              nextVerse["q"].get<std::string>() + "\n\n" + nextVerse["t"].get<std::string>());
    EXPECT_EQ(popup->favoriteImage->color(), engine::Color::white()) << "a new verse is not marked";
    ASSERT_TRUE(TapButton(popup->closeButton));
    ASSERT_TRUE(RunUntil([] { return Open<HVSBibleVersePopup>() == nullptr; }, 5.0));
    EXPECT_EQ(HVSDailyBibleVerseManager::HackNextDailyVerseTime(), "2027-03-12T02:00:00Z");
    for (const std::string& step :
         {"01-daily-verse", "02-marked", "03-lobby", "04-collection", "05-favorites", "06-next-day"})
        EXPECT_TRUE(ShotIsThere(step)) << step;
}

// A failed answer (an injected 500) is logged and asked again at the next sync.
TEST_F(DailyVerse, AFailedAnswerIsAskedAgainAtTheNextSync) {
    PreparedPlayer player;
    player.device = "an-e2e-daily-verse-fault";
    ASSERT_NO_FATAL_FAILURE(Prepare(player));
    httplib::Client control(backend.Host(), backend.Port());
    auto fault = control.Post("/test/faults", R"({"path": "/api/qotds/*", "status": 500})", "application/json");
    ASSERT_TRUE(fault);
    ASSERT_EQ(fault->status, 200) << fault->body;
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(RunUntil([&] { return log().Contains(engine::LogLevel::Error, "Data is null"); }, 20.0));
    ASSERT_NE(Manager(), nullptr);
    EXPECT_FALSE(Manager()->serverDataSynced);
    EXPECT_FALSE(Manager()->FreeVerse.has_value());

    auto cleared = control.Delete("/test/faults");
    ASSERT_TRUE(cleared);
    const size_t asked = Requests("GET", "/api/qotds/" + DateKey(kStart)).size();
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerSync");
    ASSERT_TRUE(VerseArrives());
    EXPECT_GT(Requests("GET", "/api/qotds/" + DateKey(kStart)).size(), asked);
    ASSERT_TRUE(Manager()->FreeVerse.has_value());
    EXPECT_EQ(Manager()->FreeVerse->dateKey, DateKey(kStart));
}

// The lobby's MEMBERSHIP button opens the edition's membership window.
TEST_F(DailyVerse, MembershipOpensFromTheLobby) {
    PreparedPlayer player;
    player.device = "an-e2e-daily-verse-membership";
    ASSERT_NO_FATAL_FAILURE(Prepare(player));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_TRUE(VerseArrives());
    if (ShownAtTheLobby()) {
        HVSBibleVersePopup* popup = VersePopupWithPicture("membership-01-verse");
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(TapButton(popup->closeButton));
        ASSERT_TRUE(RunUntil([] { return Open<HVSBibleVersePopup>() == nullptr; }, 5.0));
    }
    ASSERT_TRUE(TapWhenShown("Canvas/HVSSubscriptionButton"));
    HVSSubscriptionPopup* membership = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            membership = Open<HVSSubscriptionPopup>();
            return membership && membership->goldenTicketPromoObject &&
                   membership->goldenTicketPromoObject->activeInHierarchy();
        },
        10.0))
        << VisibleLabels();
    EXPECT_EQ(TextOf(membership->goldenTicketPromoPurchaseCostText), "BECOME A MEMBER");
    EXPECT_EQ(TextOf(membership->bibleVerseTxt), "All that thou shalt give me I will surely give the tenth unto thee.");
    ASSERT_TRUE(Shot("membership-02-promo"));
    ASSERT_TRUE(TapButton(membership->goldenTicketPromoCloseButton));
    ASSERT_TRUE(RunUntil([] { return Open<HVSSubscriptionPopup>() == nullptr; }, 5.0));
}

}  // namespace
}  // namespace e2e
