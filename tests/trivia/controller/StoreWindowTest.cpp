// The store window the controller opens when gems run short: its balances,
// its close button and the close action that runs once it has closed.
#include <string>

#include "core/persistence/Player.h"
#include "engine/text/Decimal.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/popups/PlaceholderWindow.h"
#include "store/KVStoreProxy.h"
#include "tests/support/Screenshots.h"
#include "tests/ui/buttons/WindowStage.h"

namespace stage_test {
namespace {

class StoreWindowTest : public WindowStageTest {
protected:
    // Shows and activates the window but leaves Init to the test, which picks the out-of-coins
    // flag and the close action.
    KVStoreProxy& Open() {
        auto* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(false);
        EXPECT_NE(store, nullptr);
        Activate();
        return *store;
    }
};

TEST_F(StoreWindowTest, ShowsTheBalancesAndRunsTheCloseActionOnceWhenClosed) {
    // A five-digit balance is used so that the thousands separator shows up in the text.
    App::player->SetCredits(engine::Decimal(12345));
    App::player->gems = 56;
    KVStoreProxy& store = Open();
    // The window may be gone after closing, so the final check asks this reference first and
    // accepts either a destroyed or an inactive window.
    engine::Ref<KVStoreProxy> ref(&store);
    int closed = 0;
    store.Init(true, [&] { ++closed; });
    EXPECT_TRUE(store.outOfCoins);
    auto* layout = store.gameObject().GetComponent<PlaceholderWindow>();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->title->text(), "STORE");
    ASSERT_TRUE(store.coinBalance && store.gemBalance);
    EXPECT_EQ(store.coinBalance->text(), "12,345");
    EXPECT_EQ(store.gemBalance->text(), "56");

    hbtest::SaveScreenshot(engine(), "store_window", 30);

    // Neither Init nor showing the window may run the action; it has to wait for the button, and
    // then for the closing that the 60 steps allow.
    EXPECT_EQ(closed, 0);
    layout->closeButton->Press();
    Step(60);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ref && ref->isActiveAndEnabled());
}

TEST_F(StoreWindowTest, OpeningWithoutACloseActionClosesQuietly) {
    KVStoreProxy& store = Open();
    engine::Ref<KVStoreProxy> ref(&store);
    // A null action must not stop the button from closing the window.
    store.Init(false, nullptr);
    store.gameObject().GetComponent<PlaceholderWindow>()->closeButton->Press();
    Step(60);
    EXPECT_FALSE(ref && ref->isActiveAndEnabled());
}

}  // namespace
}  // namespace stage_test
