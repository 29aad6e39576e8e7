// The debug banner of the test devices: gone at once elsewhere, one per run,
// the player's flags in its top line and each back-end error for a few
// seconds, shown or hidden by the tester's switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/CompanyDevices.h"
#include "core/util/DebugBanner.h"
#include "core/util/FrameSkipper.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "events/framework/DebugBannerLog.h"
#include "tests/core/startup/StartupFixture.h"
#include "tests/support/Screenshots.h"

namespace startup_test {
namespace {

using engine::PlayerPrefs;

// Makes CompanyDevices report a test device, boots the game and drives its one DebugBanner over
// the notification bus, reading the result back from the labels. BootAsTestDevice has to run
// before Lines or any other use of `banner`, since it fills that pointer. Errors travel as
// "UpdateDynamicLog" messages with the text under "e". Visibility is a stored preference, which
// the banner takes up at its start and again on "ToggleDebugBanner".
class DebugBannerTest : public StartupTest {
protected:
    // Boots as one of the maker's test devices.
    void BootAsTestDevice() {
        // Set before the boot, because the banner decides at its start whether it stays; on an
        // ordinary device it is gone after the first frame.
        CompanyDevices::Instance()->ReturnType(true);
        Boot();
        banner = Banner();
        ASSERT_NE(banner, nullptr);
    }
    // Returns null for no banner and also for several, so a non-null result proves that there is
    // exactly one.
    static DebugBanner* Banner() {
        auto all = engine::Object::FindObjectsOfType<DebugBanner>(true);
        return all.size() == 1 ? all[0] : nullptr;
    }
    // The texts of the error lines, top to bottom.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        engine::Transform& box = *banner->dynamicBanner;
        for (int i = 0; i < box.childCount(); ++i) {
            engine::GameObject& line = box.GetChild(i)->gameObject();
            // A line marked for destruction can still be a child of the box; counting it would
            // make an expired error look alive.
            if (line.markedForDestroy()) continue;
            auto* log = line.GetComponent<DebugBannerLog>();
            // A line without its component or label yields a placeholder, so the comparison fails
            // readably instead of following a null pointer.
            out.push_back(log && log->log ? log->log->text() : "<no label>");
        }
        return out;
    }
    static void PostError(const std::string& text) {
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, "UpdateDynamicLog",
                                                              std::make_shared<Json>(Json{{"e", text}}));
    }
    static void Show(bool shown) {
        // The notification carries no value, so the preference has to be written before it is
        // posted.
        PlayerPrefs::SetInt(DebugBanner::kShownKey, shown ? 1 : 0);
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, "ToggleDebugBanner");
    }
    DebugBanner* banner = nullptr;
};

TEST_F(DebugBannerTest, OrdinaryDeviceHasNoBannerFromTheFirstFrame) {
    CompanyDevices::Instance()->ReturnType(false);
    engine::SceneManager::LoadScene("Bootstrap");
    Step(1);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<DebugBanner>(true).empty());
    NotificationCenter* bus = NotificationCenter::DefaultCenter();
    // No observer may be left behind, or a later post would reach a banner that no longer exists.
    EXPECT_EQ(bus->ObserverCount("UpdateDynamicLog"), 0);
    EXPECT_EQ(bus->ObserverCount("ToggleDebugBanner"), 0);
    EXPECT_FALSE(DebugBanner::isInitialized);
}

TEST_F(DebugBannerTest, OneBannerPerRunKeptAcrossScenes) {
    BootAsTestDevice();
    EXPECT_TRUE(DebugBanner::isInitialized);
    ASSERT_NE(banner->gameObject().scene(), nullptr);
    EXPECT_EQ(banner->gameObject().scene()->name(), "DontDestroyOnLoad") << "kept across loads";
    ASSERT_TRUE(banner->frameSkipper);
    EXPECT_EQ(banner->frameSkipper->framesToSkip, 30);
    engine::Templates::Instantiate(DebugBanner::kTemplatePath);
    Step(1);
    // Banner() gives null when two exist, so this one comparison checks both that a single banner
    // is left and that it is the first.
    EXPECT_EQ(Banner(), banner) << "a second banner destroys itself";
    EXPECT_EQ(NotificationCenter::DefaultCenter()->ObserverCount("UpdateDynamicLog"), 1);
}

TEST_F(DebugBannerTest, FlagLineNamesThePlayersFlags) {
    BootAsTestDevice();
    const struct {
        bool hacker, troll, purchaser;
        const char* line;
    } cases[] = {
        {false, false, false, "  "},
        {true, true, true, "Hacker Troll NetworkPurchaser"},
        {false, true, false, " Troll "},
        {true, false, true, "Hacker  NetworkPurchaser"},
    };
    // The line has three slots joined by two blanks, and an unset flag empties its slot but keeps
    // the blanks. No flags give two blanks, troll alone gives " Troll ", and hacker with purchaser
    // has two blanks in the middle.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Me().isHacker = c.hacker;
        Me().isTroll = c.troll;
        Me().network_purchaser = c.purchaser ? "true" : "false";
        // With 30 frames to skip this steps 31, enough for one refresh after the flags changed.
        Step(banner->frameSkipper->framesToSkip + 1);  // one period of the frame skipper
        EXPECT_EQ(banner->staticBannerText->text(), c.line);
    }
}

TEST_F(DebugBannerTest, EachErrorLineStaysThreeSecondsAlsoWhileHidden) {
    BootAsTestDevice();
    // The second round proves that the lines also expire while their box is inactive. It can start
    // from an empty box because the first round ends with one.
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        Show(shown);
        PostError("first failure");
        // The first line is posted at 0 s and the second at 1.0 s. At 2.9 s both are there, at 3.1
        // s only the second, and at 4.1 s, past its end at 4.0 s, none.
        RunFor(1.0);
        PostError("second failure");
        EXPECT_EQ(Lines(), (std::vector<std::string>{"first failure", "second failure"}));
        RunFor(1.9);
        EXPECT_EQ(Lines().size(), 2u);
        RunFor(0.2);
        EXPECT_EQ(Lines(), (std::vector<std::string>{"second failure"}));
        RunFor(1.0);
        EXPECT_TRUE(Lines().empty());
    }
}

TEST_F(DebugBannerTest, SwitchShowsAndHidesBothParts) {
    // Written before the boot and with no toggle posted, so the banner's start itself has to read
    // the preference.
    PlayerPrefs::SetInt(DebugBanner::kShownKey, 1);
    BootAsTestDevice();
    EXPECT_TRUE(banner->staticBanner->gameObject().activeSelf());
    EXPECT_TRUE(banner->dynamicBanner->gameObject().activeSelf());
    Me().isTroll = true;
    Step(31);
    PostError("the server answered with HTTP status 503");
    Step(1);
    // Over the lobby, as a tester sees it.
    hbtest::SaveScreenshot(engine(), "debug-banner-lobby", 2);

    Show(false);
    EXPECT_FALSE(banner->staticBanner->gameObject().activeSelf());
    EXPECT_FALSE(banner->dynamicBanner->gameObject().activeSelf());
    Show(true);
    EXPECT_TRUE(banner->staticBanner->gameObject().activeSelf());
    EXPECT_TRUE(banner->dynamicBanner->gameObject().activeSelf());
    PlayerPrefs::SetInt(DebugBanner::kShownKey, 2);  // anything but 1 hides
    // Posted directly, because Show can only write 0 or 1.
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "ToggleDebugBanner");
    EXPECT_FALSE(banner->staticBanner->gameObject().activeSelf());
}

TEST_F(DebugBannerTest, FailedRequestShowsItsErrorMessage) {
    BootAsTestDevice();
    Control("POST", "/test/faults", Json{{"path", "/api/gdpr"}, {"status", 503}});
    bool answered = false;
    App::ApiRequester()->DoGet("/api/gdpr", [&](const std::string&, const std::shared_ptr<Json>& answer) {
        answered = true;
        // The tracker has already passed the error on.
        EXPECT_EQ(Lines().size(), 1u);
        // A null answer becomes an empty text here, so it fails the comparison rather than
        // crashing the callback.
        EXPECT_EQ(answer ? answer->value("error_message", "") : "", "the server answered with HTTP status 503");
    });
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"the server answered with HTTP status 503"}));
    Control("DELETE", "/test/faults");
}

}  // namespace
}  // namespace startup_test
