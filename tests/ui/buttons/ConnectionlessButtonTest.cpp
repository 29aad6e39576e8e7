// Connectionless buttons: each type's action as the button's table holds it,
// and the start check that hides ads-control buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/KVHowToPlayPopup.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "engine/resources/Templates.h"
#include "services/AdEntryTag.h"
#include "services/Events.h"
#include "services/KVFreeHintPopup.h"
#include "services/KVRewardedVideoPopup.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "tests/ui/buttons/WindowStage.h"
#include "ui/widgets/KVConnectionlessPopupButton.h"
#include "ui/widgets/UGUIPageDisplay.h"
#include "ui/windows/MXRWindow.h"

namespace stage_test {
namespace {

using T = KVConnectionlessType;

// Puts one connectionless button at a time on the stage canvas, presses it and reads the outcome
// from the window queue, the log or the button object itself. Make builds the button and lets its
// start check run, Click presses it, and Order lists the queued windows by name. The window queue,
// the player's removed-ads flag and the store focus text outlast a single click, so cases that
// click repeatedly close the windows and step before going on. A derived fixture switches the
// title to cover the paid game.
class ConnectionlessTest : public WindowStageTest {
protected:
    // The object stays inactive while its parts are added, so ConnectionlessType is already set
    // when the component first wakes. The step then gives the start check a frame to run, which
    // may leave the returned button inactive.
    KVConnectionlessPopupButton& Make(T type) {
        engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Button", canvas);
        go->SetActive(false);
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        auto& button = go->AddComponent<KVConnectionlessPopupButton>();
        button.ConnectionlessType = type;
        go->SetActive(true);
        Step(1);
        return button;
    }
    // The pressed button stays on the canvas afterwards; a test that clicks several times gathers
    // several buttons.
    void Click(T type) { Make(type).button->Press(); }
    static std::string Name(const MXRWindow* w) { return w ? w->name() : "<none>"; }
};

TEST_F(ConnectionlessTest, EachTypeOpensItsWindow) {
    const struct {
        T type;
        const char* window;  // shown in "queue_main" after the click; empty: nothing queued
    } cases[] = {
        {T::STORE, "KVStoreProxy"},
        {T::SETTINGS_MINI, "KVSettingsMiniPopup"},
        {T::HOW_TO_PLAY, "KVHowToPlayPopup"},
        {T::ADS_CONTROL, "KVAdsControlPopup"},
        {T::LEAGUES, "KVLeaguesLoadingPopup"},
        {T::EVENTS, "KVEventsListPopup"},
        {T::FREE_HINT_GEMS, "KVFreeHintPopup"},
        {T::MENU, "KVFeatureMenu"},
        {T::STARS, ""},
        {T::SETTINGS, ""},
        {T::PUZZLE_TIME_STORE, ""},
        {T::NONE, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Click(c.type);
        const std::vector<std::string> order = Order();
        if (*c.window) {
            // This has to be an ASSERT: with nothing queued, reading order[0] below would run past
            // the end of an empty vector.
            ASSERT_EQ(order.size(), 1u);
            EXPECT_EQ(order[0], c.window);
        } else {
            EXPECT_TRUE(order.empty());
        }
        // The next type expects exactly one queued window, so this one's window must be gone
        // first.
        Queue(monolith::kQueueName)->CloseAllWindows();
        Step(2);
    }
    // The log is read once after the loop, so this shows that some click logged the warning, not
    // which one.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "NOT DEFINED"));
}

TEST_F(ConnectionlessTest, TableHoldsActionsOnlyForTypesThatHaveOne) {
    const std::vector<T> without = {T::SETTINGS,     T::EXTRA,        T::FREE_HINT,       T::MINIGAMES,
                                    T::STARS,        T::WORD_IQ_MAIN, T::WORD_IQ_INFO,    T::PETS_FOOD_STORE,
                                    T::PUZZLE_TIME_STORE};
    const auto& table = KVConnectionlessPopupButton::DefaultActions();
    // Nine types are listed above, so the table must hold 24 - 9 = 15 entries. A new type with an
    // action raises the 24 by one; a new type without one raises it too and joins the list.
    EXPECT_EQ(table.size(), 24u - without.size());
    // The size alone would also match if the wrong types were left out, so each absent type is
    // checked by itself.
    for (T t : without) EXPECT_EQ(table.count(t), 0u) << static_cast<int>(t);
    KVConnectionlessPopupButton& button = Make(T::STORE);
    EXPECT_EQ(button.ConnectionlessPopupActions.size(), table.size()) << "each button holds its own copy";
}

// StoreCategoryFocus is static and no click here resets it: the gems click writes "GEMS", the
// plain store click leaves that in place, and the coins click overwrites it with the title's
// banner text.
TEST_F(ConnectionlessTest, GemsFocusStaysForALaterPlainStoreAndCoinsTakeTheTitleText) {
    Click(T::STORE_GEMS);
    EXPECT_EQ(GameStoreManager::StoreCategoryFocus, "GEMS");
    EXPECT_EQ(Order(), (std::vector<std::string>{"KVStoreProxy"}));
    auto* store = dynamic_cast<KVStoreProxy*>(Queue(monolith::kQueueName)->queue().uguiWindowQueue.front()->GetComponent<MXRWindow>());
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->oocFlow);
    Queue(monolith::kQueueName)->CloseAllWindows();
    Step(2);
    // The gems window is closed by now, so the focus checked next can only come from the static
    // value.
    Click(T::STORE);
    EXPECT_EQ(GameStoreManager::StoreCategoryFocus, "GEMS");
    Queue(monolith::kQueueName)->CloseAllWindows();
    Step(2);
    Click(T::STORE_COINS);
    EXPECT_EQ(GameStoreManager::StoreCategoryFocus, MetaGameBehavior::Current().GetCoinStoreBannerText());
}

TEST_F(ConnectionlessTest, SecondHowToPlayTypeOpensTheSecondPage) {
    Click(T::HOW_TO_PLAY_2);
    // The popup is read through monolith::Current(), so being queued is not enough and it is
    // activated first.
    Activate();
    auto* popup = dynamic_cast<KVHowToPlayPopup*>(monolith::Current());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->pageDisplay);
    // Page indexes start at zero, so 1 is the second page.
    EXPECT_EQ(popup->pageDisplay->currentPageIndex, 1);
    EXPECT_TRUE(popup->pageDisplay->pages[1]->activeSelf());
    EXPECT_FALSE(popup->pageDisplay->pages[0]->activeSelf());
}

TEST_F(ConnectionlessTest, MenuComesNextAheadOfWaitingWindows) {
    MetaGameBehavior::Current().ShowUGUIMonolith("KVDailyBonusPopup", false);
    MetaGameBehavior::Current().ShowUGUIMonolith("KVReviewPopup", false);
    Click(T::MENU);
    // The menu lands between the two earlier windows: appending would have put it last, and
    // inserting at the very front would have put it before the daily bonus.
    EXPECT_EQ(Order(), (std::vector<std::string>{"KVDailyBonusPopup", "KVFeatureMenu", "KVReviewPopup"}));
}

TEST_F(ConnectionlessTest, AdsControlButtonsHideWithoutAdsAndOthersNever) {
    const struct {
        T type;
        bool removedAds;
        bool shown;
    } cases[] = {
        {T::ADS_CONTROL, false, true},         {T::ADS_CONTROL, true, false},
        {T::ADS_CONTROL_FLYOUT, true, false},  {T::STORE, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The flag must be set before Make, since the start check has already run when Make
        // returns. Setting it for each case also keeps the previous case's value from carrying
        // over.
        App::player->SetRemovedAds(c.removedAds);
        KVConnectionlessPopupButton& button = Make(c.type);
        EXPECT_EQ(button.gameObject().activeSelf(), c.shown);
        engine::Object::DestroyImmediate(&button.gameObject());
    }
}

TEST_F(ConnectionlessTest, FreeGemsSetsUpARewardedVideoWindowAndLeavesAPlainOneAlone) {
    // A title whose free-hint template carries the plain free-hint component.
    engine::Templates::Register("Prefabs/Windows/KVFreeHintPopup", &KVRewardedVideoPopup::BuildBaseTemplate);
    Click(T::FREE_HINT_GEMS);
    auto* plain = dynamic_cast<KVFreeHintPopup*>(
        Queue(monolith::kQueueName)->queue().uguiWindowQueue.front()->GetComponent<MXRWindow>());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->initTag, AdEntryTag::unknown) << "the plain window is not set up by the button";
    // Emptying the queue makes front() below refer to the window built from the second template.
    Queue(monolith::kQueueName)->CloseAllWindows();
    Step(2);

    // The shipped template carries the rewarded-video component.
    engine::Templates::Register("Prefabs/Windows/KVFreeHintPopup", &KVRewardedVideoPopup::BuildTemplate);
    Click(T::FREE_HINT_GEMS);
    auto* video = dynamic_cast<KVRewardedVideoPopup*>(
        Queue(monolith::kQueueName)->queue().uguiWindowQueue.front()->GetComponent<MXRWindow>());
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->initTag, AdEntryTag::rewarded_popup_button);
    EXPECT_EQ(video->initFreeCointEvent, Events::AD_SEEN_REW_VID_BUTTON);
    EXPECT_EQ(video->curRewType, CurrencyRewardType::Gems);
    EXPECT_FALSE(video->isLowGems);
}

class PaidTitleConnectionlessTest : public ConnectionlessTest {
protected:
    // Overriding the title lets the inherited Make run unchanged under the paid game.
    Kavelin::GameNames Title() const override { return Kavelin::GameNames::Wendmark; }
};

TEST_F(PaidTitleConnectionlessTest, AdsControlButtonIsHiddenInThePaidTitle) {
    ASSERT_TRUE(MetaGameBehavior::Current().paidGameWithNoAds());
    // With ads not removed for this player, only the title can be the reason the button hides.
    App::player->SetRemovedAds(false);
    EXPECT_FALSE(Make(T::ADS_CONTROL).gameObject().activeSelf());
    // A type other than ads control is the counter-check: the paid title must not hide it.
    EXPECT_TRUE(Make(T::HOW_TO_PLAY).gameObject().activeSelf());
}

}  // namespace
}  // namespace stage_test
