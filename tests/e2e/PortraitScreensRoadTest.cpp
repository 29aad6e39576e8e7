// The portrait screens on the main title, tapped through as a player would
// against the stand-in back-end: the lobby's event button offers the new
// Safari event, stars unlock its first portrait, the unlocked portrait
// becomes the profile picture, and the collection screen lists the rows and
// gives the starter set's avatar back. Short of coins, the collection
// screen's play opens the store, and closing the store brings the screen back.
#include <algorithm>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/random/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Button.h"
#include "social/competition/KVPortraitDataController.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "social/competition/PortraitCollectionCollectionItem.h"
#include "social/competition/PortraitCollectionEntryButton.h"
#include "social/competition/PortraitCollectionEventPopup.h"
#include "social/competition/PortraitCollectionEventStartPopup.h"
#include "social/competition/PortraitCollectionLobbyButton.h"
#include "social/competition/PortraitCollectionPopup.h"
#include "social/competition/PortraitCollectionPorgressPopup.h"
#include "social/competition/PortraitCollectionPortraitItem.h"
#include "social/leagues/LeaguesDataController.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/Profile.h"
#include "core/util/ButtonPlayGame.h"
#include "services/KVFreeHintPopup.h"
#include "store/screens/GameStoreUI.h"
#include "store/screens/KVStoreProxy.h"
#include "tests/e2e/MainRoadFixture.h"
#include "trivia/quiz/ZBLStarsManager.h"

namespace e2e {
namespace {

using engine::Json;
using MXR::Social::Leagues::LeaguesDataController;
using MXR::Social::Leagues::LeaguesManager;

// Lands every draw on the first of the candidates (Safari).
class FirstCandidate : public engine::Random {
protected:
    int Sample31() override { return 0; }
};

// A fixture for tests that work through taps on the lobby's portrait screens. Its accessors return
// null while a controller is absent, apart from Me, and most of the test code relies on an earlier
// wait for the event and the leagues profile.
class PortraitScreens : public DeviceTest {
protected:
    void SetUp() override {
        road = "portraits";
        DeviceTest::SetUp();
        // The static pointer refers to a member of this fixture, so TearDown has to clear it
        // again.
        OMBPortraitCollectionController::drawSource = &draw;
    }
    void TearDown() override {
        OMBPortraitCollectionController::drawSource = nullptr;
        DeviceTest::TearDown();
    }
    // These pictures go to a folder of their own under the build directory.
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "portraits";
    }

    static OMBPortraitCollectionController* Event() { return OMBPortraitCollectionController::Instance(); }
    static LeaguesDataController* Dao() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }
    // Reads through the data controller without a check, so it may be called only after the test
    // has waited for HasMyProfile.
    static MXR::Social::Profile& Me() { return Dao()->MyProfile(); }
    static int Award(int stars) {
        ZBLStarsManager* manager = ZBLStarsManager::Instance();
        // Stars can be awarded without playing a quiz: when the scene has no manager, one is
        // created on the spot.
        if (!manager) manager = &engine::GameObject::Create("ZBLStarsManager")->AddComponent<ZBLStarsManager>();
        return manager->AwardStar(stars, "Portrait Screens", "", nullptr);
    }
    static PortraitCollectionLobbyButton* LobbyButton() {
        // Inactive copies are skipped. Null is a normal answer while no such button is on screen,
        // and the polling caller looks again.
        for (auto* b : engine::Object::FindObjectsOfType<PortraitCollectionLobbyButton>())
            if (b->isActiveAndEnabled()) return b;
        return nullptr;
    }
    // Waits until the lobby's event button shows `caption` and a tap reaches it.
    ::testing::AssertionResult EventButtonReads(const std::string& caption) {
        // Kept outside the condition so that the failure text can quote the caption last seen.
        // Each poll finds the button anew, as the lobby may have replaced it.
        PortraitCollectionLobbyButton* button = nullptr;
        const bool shown = RunUntil(
            [&] {
                button = LobbyButton();
                return button && button->button && button->button->gameObject().activeInHierarchy() &&
                       button->buttonText->text() == caption && Tappable(button->button->gameObject());
            },
            10.0);
        if (shown) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the event button reads "
                                             << (button && button->buttonText ? button->buttonText->text() : "<none>")
                                             << ", not " << caption;
    }
    // The cell of the row, by its key, once shown.
    static PortraitCollectionPortraitItem* Cell(PortraitCollectionCollectionItem& row, const std::string& key) {
        // A lookup with find leaves the map alone, where the index operator would add an empty
        // cell for an unknown key.
        auto it = row.myPortraits.find(key);
        return it == row.myPortraits.end() ? nullptr : it->second.get();
    }
    // Scrolls the collection screen to its end until the row's button shows, then opens the row.
    ::testing::AssertionResult Expand(PortraitCollectionPopup& screen, PortraitCollectionCollectionItem& row) {
        // The result is not used: if the row's button never came into reach, the tap that follows
        // reports it.
        RunUntil(
            [&] {
                if (Tappable(row.expandButton->gameObject())) return true;
                // Position 0 is the bottom of the list. It is set again on each poll until the
                // button can be tapped.
                if (auto* scroll = screen.GetComponentInChildren<engine::ScrollRect>())
                    scroll->SetVerticalNormalizedPosition(0);
                return false;
            },
            3.0);
        if (auto tap = TapButton(row.expandButton); !tap) return tap;
        // Both conditions are needed: the opening movement has to be over and the grid of cells
        // has to be there, or the cells' buttons would still be moving.
        if (!RunUntil([&] { return !row.Expanding() && row.GridShown(); }, 5.0))
            return ::testing::AssertionFailure() << row.thisCollection << " did not open";
        return ::testing::AssertionSuccess();
    }
    // Counts every profile upload of this player so far, so callers compare it with an earlier
    // count.
    int ProfilePuts() {
        return static_cast<int>(Requests("PUT", "/api/league/memberships/" + std::to_string(Dao()->MyId)).size());
    }

    FirstCandidate draw;
};

TEST_F(PortraitScreens, StartsTheEventUnlocksAndUsesAPortrait) {
    PreparedPlayer start;
    start.level = 8;
    start.device = "an-e2e-portrait-screens";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    // Both the event and the player's leagues profile arrive some time after the boot, and the
    // lines below use them without further checks.
    ASSERT_TRUE(RunUntil([] { return Event() && Event()->currentProgress() && Dao() && Dao()->HasMyProfile(); }, 30.0))
        << "no event or no leagues profile";
    ASSERT_EQ(Event()->currentProgress()->chosenCollection, "Safari");
    // The running Safari event: 900 stars gathered, its start popup not seen.
    Event()->currentProgress()->starsCollected = 900;
    // While this is false the lobby button reads EVENT. Afterwards it shows the progress.
    Event()->currentProgress()->hasStartedInstance = false;
    // The fields above were changed in memory only, and this stores them.
    Event()->SaveProgress();
    // Remembered so that the starter-set step can pick an avatar that differs from it.
    const int avatar = Me().AvatarId;
    ASSERT_TRUE(Me().Portrait_ID.empty());

    // ---- the lobby's event button offers the event; its popup starts it ----
    ASSERT_TRUE(EventButtonReads("EVENT"));
    ASSERT_TRUE(Shot("lobby-event-button"));
    ASSERT_TRUE(TapCentreOf(LobbyButton()->button->gameObject()));
    PortraitCollectionEventStartPopup* startPopup = Await<PortraitCollectionEventStartPopup>("start-popup");
    ASSERT_NE(startPopup, nullptr);
    EXPECT_EQ(startPopup->collectionNameText->text(), "SAFARI");
    EXPECT_EQ(startPopup->bannerImage->spriteName(), "UI/Portraits/Banner_Safari");
    // Only the days are compared. The event lasts 48 hours and some moments have passed, so one
    // day and some hours remain.
    EXPECT_EQ(startPopup->timerText->text().substr(0, 3), "1d ") << startPopup->timerText->text();
    // Opening the popup is enough to start the event, as it has not been closed yet at this point.
    EXPECT_TRUE(Event()->currentProgress()->hasStartedInstance) << "seeing the popup starts the event";
    ASSERT_TRUE(TapButton(startPopup->closeButton));
    ASSERT_TRUE(EventButtonReads("90%"));

    // ---- 150 stars unlock the first portrait; the event popup shows it ----
    Award(150);
    // An unlocked portrait is not put on by itself. The profile changes only when the player taps
    // USE.
    ASSERT_EQ(Dao()->MyProfile().Portrait_ID, "");
    ASSERT_EQ(KVPortraitDataController::Instance()->GetUnlockedPortraitsByCollection("Safari"),
              std::vector<std::string>{"ZBL_Safari_01"});
    // Until the unlock has been seen the button stays at 100%, though the stars already count
    // towards the next portrait.
    ASSERT_TRUE(EventButtonReads("100%"));
    EXPECT_TRUE(LobbyButton()->rewardReadyIcon->activeSelf()) << "the unlock waits to be seen";
    // The same button that opened the start popup now leads to the earned portrait.
    ASSERT_TRUE(TapCentreOf(LobbyButton()->button->gameObject()));
    auto* earned = Await<PortraitCollectionPorgressPopup>("unlocked-portrait");
    ASSERT_NE(earned, nullptr);
    EXPECT_EQ(earned->unlockedPortrait, "ZBL_Safari_01");
    EXPECT_FALSE(earned->isCollection);
    EXPECT_EQ(earned->portraitImage->spriteName(), "UI/Portraits/ZBL_Safari_01");
    EXPECT_FALSE(Event()->currentProgress()->showUnlockedPortrait) << "the popup counts the unlock as seen";

    // Earlier uploads of the profile may exist, so the wait below asks for exactly one more than
    // this.
    const int putsBefore = ProfilePuts();
    ASSERT_TRUE(TapButton(earned->useButton));
    EXPECT_EQ(Me().Portrait_ID, "ZBL_Safari_01");
    ASSERT_TRUE(RunUntil([&] { return ProfilePuts() == putsBefore + 1; }, 10.0)) << "the profile was not sent";
    // The last matching request is the one just waited for. Its body is text and has to be parsed.
    const Json sent = engine::ParseJson(
        Requests("PUT", "/api/league/memberships/" + std::to_string(Dao()->MyId)).back().value("body", "{}"));
    // A plain text search: it shows that the portrait's name was sent, whatever field holds it.
    EXPECT_NE(sent.dump().find("ZBL_Safari_01"), std::string::npos) << sent.dump();

    // The event popup follows the USE tap by itself, with no further tap in between.
    auto* eventPopup = Await<PortraitCollectionEventPopup>("event-popup");
    ASSERT_NE(eventPopup, nullptr);
    ASSERT_EQ(eventPopup->myPortraits.size(), 12u);
    // The index operator gives an empty handle for a missing key, which the next check catches.
    PortraitCollectionPortraitItem* first = eventPopup->myPortraits["ZBL_Safari_01"].get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "ZBL_Safari_01_display");
    EXPECT_TRUE(first->InUseShown()) << "the popup redrew on the picture change";
    EXPECT_TRUE(eventPopup->myPortraits["ZBL_Safari_02"]->ProgressShown());
    // 50 of 2000 stars is 2.5 percent, and the label shows 2%.
    EXPECT_EQ(eventPopup->myPortraits["ZBL_Safari_02"]->progressText->text(), "2%");
    EXPECT_FALSE(eventPopup->avatarBackground->activeSelf()) << "a portrait in use has no avatar background";
    // The entry button shows the player's picture outside the popup and has to follow the change
    // too. Inactive ones are passed over.
    for (auto* entry : engine::Object::FindObjectsOfType<PortraitCollectionEntryButton>())
        if (entry->isActiveAndEnabled()) {
            EXPECT_EQ(entry->portraitImage->spriteName(), "UI/Portraits/ZBL_Safari_01") << "the entry button redrew";
        }

    // ---- the picture opens the collection screen; Safari has 12 cells ----
    ASSERT_TRUE(TapButton(eventPopup->pictureButton));
    auto* screen = Await<PortraitCollectionPopup>("collection-screen");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->happeningNowSection->activeSelf());
    EXPECT_EQ(screen->eventNameText->text(), "SAFARI");
    // Asked with count, since reading the entry with the index operator would create it.
    ASSERT_EQ(screen->collectionItems.count("Special Rewards"), 0u) << "no special portrait collected";
    // The running event's row and the Safari entry are one and the same object, so the collection
    // is not listed twice.
    ASSERT_EQ(screen->collectionItems["Safari"].get(), screen->promoCollectionItem.get());
    PortraitCollectionCollectionItem& safari = *screen->promoCollectionItem;
    ASSERT_TRUE(Expand(*screen, safari));
    EXPECT_EQ(safari.myPortraits.size(), 12u);
    // Once the opening has finished, the row's height has to match its target exactly as far as
    // floats allow.
    EXPECT_FLOAT_EQ(safari.Height(), safari.expandToSize);
    PortraitCollectionPortraitItem* second = Cell(safari, "ZBL_Safari_02");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->progressText->text(), "2%") << "50 of 2000";
    EXPECT_TRUE(Cell(safari, "ZBL_Safari_01")->InUseShown());
    ASSERT_TRUE(Shot("expanded-row"));

    // ---- a starter-set avatar clears the portrait ----
    PortraitCollectionCollectionItem& starter = *screen->defaultCollectionItem;
    ASSERT_TRUE(Expand(*screen, starter));
    // An avatar other than the present one, so that the tap makes a visible change: 3 becomes 4,
    // and any other number becomes 3.
    const int other = avatar == 3 ? 4 : 3;
    // The starter set's cells are keyed by the avatar's number written as text, unlike the
    // portraits, which use their names.
    PortraitCollectionPortraitItem* avatarCell = Cell(starter, std::to_string(other));
    ASSERT_NE(avatarCell, nullptr);
    ASSERT_TRUE(avatarCell->UseShown());
    ASSERT_TRUE(Shot("starter-set"));
    // The starter set is the last row: scrolled up from the end until the cell shows.
    float at = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Tested before each scroll step, so the list stays where the button came into reach.
            if (Tappable(avatarCell->useButton->gameObject())) return true;
            if (auto* scroll = screen->GetComponentInChildren<engine::ScrollRect>())
                scroll->SetVerticalNormalizedPosition(at);
            // Steps of 0.02 cover the whole list in about 50 polls, and the limit holds the
            // position at the top from then on.
            at = std::min(1.0f, at + 0.02f);
            return false;
        },
        5.0));
    ASSERT_TRUE(TapButton(avatarCell->useButton));
    // Choosing an avatar has to do two things: empty the portrait, and set the avatar's number.
    EXPECT_TRUE(Me().Portrait_ID.empty());
    EXPECT_EQ(Me().AvatarId, other);
    EXPECT_TRUE(avatarCell->InUseShown());
    // The earlier cell sits in another row of the same screen, so this shows that the change
    // reaches every row and not just the tapped one.
    EXPECT_TRUE(Cell(safari, "ZBL_Safari_01")->UseShown()) << "the portrait offers USE again";
    // The reverse of the event popup's check: a plain avatar is drawn with its background, a
    // portrait without it.
    EXPECT_TRUE(screen->avatarBackground->activeSelf());

    for (const char* step : {"start-popup", "unlocked-portrait", "event-popup", "collection-screen", "expanded-row"})
        EXPECT_TRUE(ShotIsThere(step)) << step;
}

TEST_F(PortraitScreens, ShortOfCoinsTheStoreBringsTheCollectionScreenBack) {
    PreparedPlayer poor;
    poor.level = 8;
    // With no coins at all, the play button cannot pay for an entry.
    poor.coins = 0;
    poor.device = "an-e2e-portrait-screens-poor";
    ASSERT_NO_FATAL_FAILURE(Prepare(poor));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_TRUE(RunUntil([] { return Event() && Event()->currentProgress() && Dao() && Dao()->HasMyProfile(); }, 30.0))
        << "no event or no leagues profile";
    // Set by hand in place of opening the start popup, so that the event counts as under way.
    Event()->currentProgress()->hasStartedInstance = true;
    Event()->SaveProgress();

    // The player's picture opens the collection screen.
    PortraitCollectionEntryButton* entry = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The loop runs on after a match, so the last reachable button is taken. Any of them
            // would do.
            for (auto* e : engine::Object::FindObjectsOfType<PortraitCollectionEntryButton>())
                if (e->isActiveAndEnabled() && Tappable(e->gameObject())) entry = e;
            return entry != nullptr;
        },
        10.0))
        << "no picture button";
    ASSERT_TRUE(TapCentreOf(entry->gameObject()));
    auto* screen = Await<PortraitCollectionPopup>("poor-collection-screen");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->playButton);
    ASSERT_TRUE(RunUntil([&] { return Tappable(screen->playButton->gameObject()); }, 5.0));

    // Play without the entry: the store opens, the screen goes, nothing is charged.
    ASSERT_TRUE(TapCentreOf(screen->playButton->gameObject()));
    // This wait also has to succeed before the store is read through its instance further down.
    ASSERT_TRUE(RunUntil([] { return GameStoreUI::Instance() != nullptr; }, 10.0)) << "labels: " << VisibleLabels();
    // The screen may take a moment to close, but it must not stay open below the store.
    ASSERT_TRUE(RunUntil([] { return Open<PortraitCollectionPopup>() == nullptr; }, 5.0))
        << "the collection screen stayed under the store";
    ASSERT_TRUE(Shot("poor-store"));
    // The failed attempt must leave the balance where it was.
    EXPECT_EQ(Coins(), 0);

    // Back from the store: the collection screen again.
    ASSERT_TRUE(RunUntil([] { return Tappable(GameStoreUI::Instance()->button_back->gameObject()); }, 5.0));
    ASSERT_TRUE(TapCentreOf(GameStoreUI::Instance()->button_back->gameObject()));
    // Still short of coins in the lobby, a free video is offered first: the player closes it.
    if (RunUntil([] { return Open<KVFreeHintPopup>() != nullptr; }, 2.0)) {
        // The two popups must not be open together. The screen may return only once the offer is
        // closed.
        EXPECT_EQ(Open<PortraitCollectionPopup>(), nullptr) << "the collection screen waits for the offer";
        KVFreeHintPopup* offer = Open<KVFreeHintPopup>();
        ASSERT_TRUE(offer->Button_Close_FreeHint);
        ASSERT_TRUE(TapButton(offer->Button_Close_FreeHint)) << VisibleLabels();
    }
    // Nothing has tapped the picture again, so the screen has to return by itself. The separate
    // step name keeps this picture apart from the first one.
    auto* again = Await<PortraitCollectionPopup>("poor-collection-screen-again");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(GameStoreUI::Instance(), nullptr);
    EXPECT_TRUE(again->happeningNowSection->activeSelf());
    EXPECT_EQ(again->eventNameText->text(), "SAFARI");
    // It comes back once, not again on the next store close.
    ASSERT_TRUE(TapButton(again->closeButton));
    ASSERT_TRUE(RunUntil([] { return Open<PortraitCollectionPopup>() == nullptr; }, 5.0));
    // One more second gives an unwanted second return time to happen before the check.
    RunWithIo(1.0);
    EXPECT_EQ(Open<PortraitCollectionPopup>(), nullptr);
    for (const char* step : {"poor-collection-screen", "poor-store", "poor-collection-screen-again"})
        EXPECT_TRUE(ShotIsThere(step)) << step;
}

}  // namespace
}  // namespace e2e
