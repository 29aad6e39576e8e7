// The help window, the how-to-play pages it opens, and how the settings and
// help windows look.
#include "tests/core/popups/PopupsFixture.h"

#include "core/app/AppConfigs.h"
#include "core/app/GameConfig.h"
#include "core/app/KVHowToPlayPopup.h"
#include "engine/ui/Text.h"
#include "platform/Platform.h"
#include "platform/system/DeviceServices.h"
#include "services/DeviceIdPlugin.h"
#include "tests/support/Screenshots.h"
#include "ui/widgets/UGUIPageDisplay.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

namespace popups_test {
namespace {

platform::Platform& Device() { return *platform::Platform::Current(); }

TEST_F(PopupsTest, HelpShowsTheClientVersionAndTheSupportId) {
    // Set before the window opens, so the text can be filled from it on opening.
    App::player->support = "4K-7Q-2Z";
    KVHelpMenuPopup* help = Open<KVHelpMenuPopup>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->versionText->text(), DeviceIdPlugin::GetClientVersion());
    // The comparison above would also pass with two empty texts; this rules that out.
    EXPECT_FALSE(help->versionText->text().empty());
    EXPECT_EQ(help->supportIDText->text(), "4K-7Q-2Z");
}

TEST_F(PopupsTest, HowToPlayOpensOnTopOfTheHelpWindow) {
    KVHelpMenuPopup* help = Open<KVHelpMenuPopup>();
    ASSERT_NE(help, nullptr);
    // Taps through the input system instead of calling the handler, so a covered or unwired button
    // fails here.
    ASSERT_TRUE(Tapped(PathOf(*help->howToPlayButton)));
    RunFor(0.6);
    auto* howTo = Find<KVHowToPlayPopup>();
    ASSERT_NE(howTo, nullptr);
    // The pages open in a topmost queue of their own. That is why the help window stays visible
    // beneath them and is current again once they close.
    EXPECT_NE(howTo->myQueueName.find("queue_topmost_"), std::string::npos);
    EXPECT_TRUE(Shown(&help->gameObject()));
    howTo->CloseWindow();
    RunFor(0.6);
    EXPECT_EQ(Find<KVHowToPlayPopup>(), nullptr);
    EXPECT_EQ(monolith::Current(), help);
}

TEST_F(PopupsTest, PrivacyLinkOpensThePolicyOnlyWithAConnection) {
    const struct {
        bool connected;
        bool message;
        // A running total, since the browser keeps what it opened across the rows: still 0 after
        // the offline row, then 1 after the online one.
        size_t opened;
    } cases[] = {{false, true, 0}, {true, false, 1}};
    KVHelpMenuPopup* help = Open<KVHelpMenuPopup>();
    ASSERT_NE(help, nullptr);
    ASSERT_FALSE(KVHelpMenuPopup::url_privacy().empty());
    EXPECT_EQ(KVHelpMenuPopup::url_privacy(), App::Configuration()->gameConfig->privacyPolicyUrl);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connected);
        // The outcome of the connection check is passed in directly, so the test needs no network.
        help->OnClick_Privacy(c.connected);
        RunFor(0.6);
        KVMessagePopup* message = Find<KVMessagePopup>();
        EXPECT_EQ(message != nullptr, c.message);
        if (message) {
            EXPECT_EQ(message->title->text(), "INTERNET REQUIRED");
            // Closed and given time to leave, or the next row would still find it and fail its
            // check for no message.
            message->Close();
            RunFor(0.6);
        }
        EXPECT_TRUE(help->privacyButton->interactable()) << "the link stays usable";
        ASSERT_EQ(Device().Browser()->Opened().size(), c.opened);
    }
    EXPECT_EQ(Device().Browser()->Opened().back(), KVHelpMenuPopup::url_privacy());
}

TEST_F(PopupsTest, OpenToPageIndexShowsThePageAtOnceAlsoWhenShownLater) {
    // Shown at once.
    auto* now = Open<KVHowToPlayPopup>();
    ASSERT_NE(now, nullptr);
    // No time passes between this call and the checks, so the page has to switch at once and not
    // through an animation.
    now->OpenToPageIndex(1);
    EXPECT_EQ(now->pageDisplay->currentPageIndex, 1);
    EXPECT_TRUE(now->pageDisplay->pages[1]->activeSelf());
    EXPECT_FALSE(now->pageDisplay->pages[0]->activeSelf());
    now->CloseWindow();
    RunFor(0.6);

    // Waiting behind another window: the page holds when it shows.
    auto* first = Open<KVHelpMenuPopup>();
    ASSERT_NE(first, nullptr);
    // Not opened through Open, because this window cannot come in yet: it is created but waits in
    // the main queue behind the help window.
    auto* later = MetaGameBehavior::Current().ShowUGUIMonolith<KVHowToPlayPopup>(false);
    ASSERT_NE(later, nullptr);
    later->OpenToPageIndex(1);
    first->CloseWindow();
    // Long enough for the first window to leave and the waiting one to come in.
    RunFor(0.8);
    ASSERT_EQ(monolith::Current(), later);
    EXPECT_EQ(later->pageDisplay->currentPageIndex, 1);
    EXPECT_TRUE(later->pageDisplay->pages[1]->activeSelf());
}

// Pixels of the card's light panel and of the banner in the upper part.
void ExpectCard(const engine::render::Image& shot, uint32_t banner) {
    // Both counts are lower bounds, so small changes in layout or text pass while a missing card
    // or banner fails.
    EXPECT_GT(hbtest::PixelsNear(shot, 0xF6F1FF, 0.2f, 0.8f, 12), 20000) << "the light card";
    EXPECT_GT(hbtest::PixelsNear(shot, banner, 0.1f, 0.5f, 16), 2000) << "the banner";
}

TEST_F(PopupsTest, SettingsAndHelpScreenshots) {
    // The switches have to be set before the window opens, so that it is built with the login and
    // language entries for the full shot.
    meta->fbConnect = true;
    meta->localization = true;
    KVSettingsMiniPopup* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    engine::render::Image shot = SaveShot("settings_popup_full");
    ExpectCard(shot, 0x3C7BE0);
    // The two windows swap their accent colours: this button has the colour of the help window's
    // banner, and the how-to-play button there has that of the settings banner.
    EXPECT_GT(hbtest::PixelsNear(shot, 0x3FB56B, 0.3f, 0.9f, 16), 2000) << "the help button";
    // Closed first, so that the second shot shows the help window without the settings.
    settings->Close();
    RunFor(0.6);

    App::player->support = "4K-7Q-2Z";
    ASSERT_NE(Open<KVHelpMenuPopup>(), nullptr);
    shot = SaveShot("help_popup");
    ExpectCard(shot, 0x3FB56B);
    EXPECT_GT(hbtest::PixelsNear(shot, 0x3C7BE0, 0.3f, 0.7f, 16), 2000) << "the how-to-play button";
}

}  // namespace
}  // namespace popups_test
