// The rewarded-video widget in a test window on the lobby stage: its "+25"
// offer, its own message popup when offline or without a video, the sorry
// and thanks panels, and collecting with and without the coin animation.
#include "tests/services/ads/AdWindowsFixture.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"
#include "services/KVRewardedVideoUI.h"
#include "services/TriviaFeatureSettings.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

namespace ad_windows_test {
namespace {

class RewardedVideoWidget : public AdWindowsTest {
protected:
    // A test window on the lobby's canvas holding the widget.
    KVRewardedVideoUI& Place() {
        engine::GameObject& window = WidgetStyle::Child(*canvas, "TestWindow");
        WidgetStyle::PopupCard(window, {800, 700}, {0, 0}, "TEST WINDOW", WidgetStyle::Hex(0x3B6FD8), 560);
        engine::Transform* panel = window.transform().Find("Panel");
        engine::GameObject* widget = engine::Templates::Instantiate(KVRewardedVideoUI::kTemplatePath, panel);
        // A fatal ASSERT needs a function returning void, so the check here has to be an EXPECT.
        EXPECT_NE(widget, nullptr);
        auto* ui = widget->GetComponent<KVRewardedVideoUI>();
        // The second argument is the name under which the award is later looked up, so the two
        // must stay the same.
        ui->InitWithTag(AdEntryTag::rewarded_popup_button, "rewarded_widget_test");
        RunFor(0.5);
        return *ui;
    }
    // The popup pointer can be null, which counts as not shown. activeInHierarchy also takes the
    // parents into account, so a popup under a hidden parent does not count either.
    static bool LocalPopupShown(KVRewardedVideoUI& ui) { return ui.localPopup && ui.localPopup->gameObject().activeInHierarchy(); }
};

TEST_F(RewardedVideoWidget, OfflineOrWithoutAVideoItsOwnMessageExplainsAndGoesBack) {
    Open(20, 1);
    // Set before the widget is placed, so that the offer is built from it. The value is static and
    // outlives this test, which is why 25 is put back at the end.
    TriviaFeatureSettings::oneTimePurchaserVidReward = 30;
    KVRewardedVideoUI& ui = Place();
    EXPECT_EQ(Text(ui.desc_text), "+30") << "the one-time payer's reward";
    EXPECT_EQ(Text(ui.coin_amount), "30");
    EXPECT_FALSE(LocalPopupShown(ui));
    ASSERT_TRUE(Photographed("widget-offer"));

    struct Case {
        const char* name;
        bool online;
        const char* title;
        const char* message;
        const char* button;
    };
    const Case cases[] = {
        {"widget-offline", false, "INTERNET REQUIRED",
         "Sorry, internet connection required.\n\nPlease make sure you are connected to the internet and try again!",
         "OK"},
        {"widget-unavailable", true, "UNAVAILABLE", "Sorry, no videos available at this time.", "TRY AGAIN LATER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a single cause: the offline case leaves the cap unreached, and the
        // online case reaches it.
        Online(c.online);
        // Below the cap a video would start: the cap makes the ad gating refuse.
        CapReached(c.online);
        ASSERT_TRUE(Tap(ui.Button_FreeHint->gameObject()));
        // The connection returns straight after the tap, before the popup is checked. The message
        // must keep to the reason found at the tap.
        Online(true);
        RunFor(0.5);
        ASSERT_TRUE(LocalPopupShown(ui));
        EXPECT_EQ(Text(ui.localPopup->title), c.title);
        EXPECT_EQ(Text(ui.localPopup->message), c.message);
        EXPECT_EQ(Text(ui.localPopup->response_buttons_text[0]), c.button);
        // A refusal leaves no video under way and the button usable, so the player can try again.
        EXPECT_TRUE(ui.Button_FreeHint->interactable());
        EXPECT_FALSE(ui.VideoUnderWay());
        ASSERT_TRUE(Photographed(c.name));
        ASSERT_TRUE(Tap(ui.localPopup->response_buttons[0]->gameObject()));
        RunFor(0.5);
        EXPECT_FALSE(LocalPopupShown(ui));
        EXPECT_TRUE(Active(ui.group_start));
    }
    TriviaFeatureSettings::oneTimePurchaserVidReward = 25;
}

// Goes through a skipped video, a completed one and the collect, once with the coin animation and
// once without. Payment must be the same in both passes.
TEST_F(RewardedVideoWidget, AWatchedVideoPaysOnCollectWithOrWithoutTheCoinAnimation) {
    Open();
    for (const bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "with the coin animation" : "without it");
        KVRewardedVideoUI& ui = Place();
        // A null animation reference is how the widget is made to collect without coins flying.
        if (!animated) ui.coinsAnim = nullptr;
        int completed = 0;
        ui.completeCallback = [&completed] { ++completed; };
        Mediation().SetShowCompletion(platform::Completion::Held);
        ASSERT_TRUE(RunUntil([] { return ApplovinMaxPlugin::Instance()->IsVideoAvailable(); }, 15));
        ASSERT_TRUE(Tap(ui.Button_FreeHint->gameObject()));
        ASSERT_TRUE(ui.VideoUnderWay());
        EXPECT_FALSE(ui.Button_FreeHint->interactable()) << "one video at a time";

        // Not finished first: the sorry panel, whose close goes back.
        VideoEnds(false);
        Step(2);
        ASSERT_TRUE(Active(ui.group_sorry));
        EXPECT_FALSE(Active(ui.group_start));
        if (animated) { ASSERT_TRUE(Photographed("widget-sorry")); } {
        ASSERT_TRUE(Tap(ui.Button_Close_Sorry->gameObject()));
        }
        EXPECT_TRUE(Active(ui.group_start));

        // The skipped video used up the loaded ad, so the next tap has to wait for a reload.
        ASSERT_TRUE(RunUntil([] { return ApplovinMaxPlugin::Instance()->IsVideoAvailable(); }, 15));
        ASSERT_TRUE(Tap(ui.Button_FreeHint->gameObject()));
        ASSERT_TRUE(Mediation().EndShow(platform::ShowEnd::Completed));
        RunFor(0.3);
        ASSERT_TRUE(Active(ui.group_success));
        EXPECT_TRUE(ui.Button_CollectHint->interactable());
        if (animated) { ASSERT_TRUE(Photographed("widget-thanks")); }
        // Read before the tap and compared straight after it with no frame run between, so the
        // coins must be paid at the tap and not when the animation ends.
        const engine::Decimal before = ThePlayer().credits;
        ASSERT_TRUE(Tap(ui.Button_CollectHint->gameObject()));
        EXPECT_EQ(ThePlayer().credits, before + engine::Decimal(25)) << "a watched video always pays";
        EXPECT_EQ(Awards("Free Coins", "rewarded_widget_test").size(), 1u);
        ASSERT_TRUE(RunUntil([&] { return completed == 1; }, 10)) << "the completion follows the collect";
        EXPECT_TRUE(Active(ui.group_start)) << "reset to the offer";
        // Checked again once the completion has run, so a second payment by the animation or the
        // callback would show up.
        EXPECT_EQ(ThePlayer().credits, before + engine::Decimal(25));
        // Cleared so that the next pass again finds exactly one award.
        tracked.events.clear();
        Mediation().SetShowCompletion(platform::Completion::Immediate);
        // Takes the window away and lets frames run before the next pass puts another of the same
        // name on the canvas.
        engine::Object::Destroy(&canvas->transform().Find("TestWindow")->gameObject());
        RunFor(0.5);
    }
}

}  // namespace
}  // namespace ad_windows_test
