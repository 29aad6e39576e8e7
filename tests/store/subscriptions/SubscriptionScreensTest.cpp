// The ticket screens of the main title on the window queue: the forms the
// subscription window chooses, its countdown, its messages and links, the
// subscription button's openings, the store row's stay and the avatar marker.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/AppConfigs.h"
#include "core/app/GameConfig.h"
#include "core/net/ServerHandler.h"
#include "engine/object/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Templates.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/controls/Button.h"
#include "platform/Platform.h"
#include "platform/system/DeviceServices.h"
#include "social/leagues/AvatarSlotUGUI.h"
#include "social/leagues/EditProfileButton.h"
#include "social/leagues/Profile.h"
#include "social/leagues/ProfileAvatarManager.h"
#include "store/screens/GameStoreUI.h"
#include "store/subscriptions/GoldenTicketProfileAvatarDisplayModifier.h"
#include "store/subscriptions/GoldenTicketStoreItem.h"
#include "store/subscriptions/KVSubscriptionButton.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/KVSubscriptionPopup.h"
#include "store/subscriptions/SubscriptionHandler.h"
#include "store/subscriptions/SubscriptionModel.h"
#include "tests/framework/popups/PopupFixture.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"
#include "HbTestPaths.h"

namespace {

using engine::Json;
using Type = SubscriptionHandler::SubScriptionType;
using Location = KVSubscriptionButton::SubButtonLocation;

constexpr double kDay = 24 * 3600;
// Midday on the server clock.
constexpr double kNoon = 1'780'012'800 + 12 * 3600;

// Each test runs on a clock fixed at kNoon, with its own subscription manager and the shared
// handler. The usual path is to set the player or a held ticket, open the window, press its
// buttons and read which form is active and what it says.
class SubscriptionScreensTest : public popups_test::PopupTest {
protected:
    bool UseRealContent() const override { return true; }
    void SetUp() override {
        // The clock is fixed before the base set-up, so whatever that set-up reads as the time is
        // already kNoon.
        SetClock(kNoon);
        PopupTest::SetUp();
        // The manager component is made before the handler is fetched, and the ASSERT stops the
        // set-up early if there is still no handler, since the next lines write through it.
        manager = &engine::GameObject::Create("Subscriptions")->AddComponent<KVSubscriptionManager>();
        handler = SubscriptionHandler::Instance();
        ASSERT_NE(handler, nullptr);
        handler->econUpdated = true;
        // The price the window prints: 3.99 here becomes "$3.99 / WEEK" on the button and "Then
        // $3.99 per week" under the trial.
        handler->_goldenTicketServerPrice = 3.99f;
        Step();
    }
    void TearDown() override {
        // The renderer is detached before the base takes the screens down, and the wall clock is
        // released last, so the base teardown still runs on the fixed time.
        engine::UiSystem::SetRenderer(nullptr);
        PopupTest::TearDown();
        engine::WallClock::Reset();
    }
    static void SetClock(double seconds) {
        // Seconds are turned into whole milliseconds, and any fraction below that is cut off.
        engine::WallClock::SetFixed(engine::DateTime::FromUnixTimeMilliseconds(static_cast<long long>(seconds * 1000)));
    }
    // A record of `type` in force for a day, collected at `collected` (0: never).
    void Hold(Type type, double collected) {
        auto m = std::make_shared<SubscriptionModel>();
        // The window is tied to kNoon, not to the clock's current value: it runs from noon the day
        // before to noon the day after. A test may therefore move the clock past midnight, twelve
        // hours on, and the ticket is still in force.
        m->ParseJsonDic(Json{{"start_at", kNoon - kDay}, {"expire_at", kNoon + kDay}, {"collected_at", collected}});
        (type == Type::GOLDEN_TICKET ? handler->currentGoldenSub : handler->currentSilverSub) = m;
    }
    // Shows the window, then sets what it should offer and lets it settle. Returns null after
    // recording a failure, so callers assert on the result before using it.
    KVSubscriptionPopup* Open(Type type, bool force = false) {
        auto* popup = meta->ShowUGUIMonolith<KVSubscriptionPopup>(true);
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        // Both fields must be set before the frames run, because the window chooses its form
        // during them: afterwards a silver request reads back as golden, and forcePromo reads back
        // as false.
        popup->subPackage = type;
        popup->forcePromo = force;
        RunFor(0.6);
        return popup;
    }
    // False for a null reference, and also for an object that is itself active under an inactive
    // parent, so it answers whether the form is really on.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    // A missing text reads as empty, so a comparison with real words fails the test instead of
    // crashing it.
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string(); }
    // Draws one frame and saves it as a PNG under the build folder. Only the saving is checked;
    // the picture is not compared with anything.
    void Shot(const std::string& name) {
        engine::render::OffscreenRenderer renderer;
        engine::UiSystem::SetRenderer(&renderer);
        Step(1);
        const auto path = std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "subscription-popup" / (name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(renderer.SaveScreenshot(path.string())) << path;
        // The renderer is a local object, so the UI system has to let go of it before this
        // function returns or it would keep a dangling pointer.
        engine::UiSystem::SetRenderer(nullptr);
    }
    // Gives the title of the message on screen, or an empty string when no message was made or it
    // is hidden. Tests use the empty result to check that a message has gone.
    static std::string MessageTitle(KVSubscriptionPopup& popup) {
        return popup.localMessagePopup && popup.localMessagePopup->gameObject().activeInHierarchy()
                   ? popup.localMessagePopup->title->text()
                   : std::string();
    }

    KVSubscriptionManager* manager = nullptr;
    SubscriptionHandler* handler = nullptr;
};

TEST_F(SubscriptionScreensTest, ThePromoShowsTheGoldenTicketWithOrWithoutTheTrial) {
    // The tag and the trial lines exclude each other in these cases: with no trial taken the trial
    // lines show and the tag is hidden, and after one trial it is the other way round.
    struct Case {
        const char* name;
        int trials;
        std::string cost;
        bool tag, trialLines;
    };
    for (const Case& c : std::vector<Case>{{"both trials open", 0, "SUBSCRIBE NOW", false, true},
                                           {"a trial was taken", 1, "$3.99 / WEEK", true, false}}) {
        SCOPED_TRACE(c.name);
        // Set before the window opens, since the promo is filled in while it opens.
        App::Player()->Properties().numTrialSubs = c.trials;
        // The main title sells the golden ticket even when the silver one is asked for.
        KVSubscriptionPopup* popup = Open(Type::SILVER_TICKET);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->subPackage, Type::GOLDEN_TICKET);
        EXPECT_TRUE(Shown(popup->goldenTicketPromoObject));
        EXPECT_FALSE(Shown(popup->silverTicketPromoObject));
        // promoObject has to point at the golden form, not merely at some form that is active.
        EXPECT_EQ(popup->promoObject.get(), popup->goldenTicketPromoObject.get());
        EXPECT_EQ(TextOf(popup->goldenTicketPromoPurchaseCostText), c.cost);
        EXPECT_EQ(Shown(popup->goldenTicketValueTagObject), c.tag);
        EXPECT_EQ(TextOf(popup->goldenTicketPromoValueText), "$50");
        EXPECT_EQ(Shown(popup->goldenTicketTrialDescsObject), c.trialLines);
        EXPECT_EQ(TextOf(popup->goldenTicketPromoDailyCoins), "120 Coins Every Day");
        EXPECT_EQ(TextOf(popup->goldenTicketPromoAppleMulti), "100% More Golden Apples");
        if (c.trialLines) {
            EXPECT_EQ(TextOf(popup->goldenTicketPromoTrialText1), "START YOUR 3 DAY FREE TRIAL");
            EXPECT_EQ(TextOf(popup->goldenTicketPromoTrialText2), "Then $3.99 per week");
            Shot("promo-trial");
        } else {
            Shot("promo-weekly");
        }
        EXPECT_NE(TextOf(popup->goldenTicketSecondaryDescText).find("charged to your Google Play account"),
                  std::string::npos);
        // Each case closes its own window and waits for the queue to empty, so the second case
        // opens a fresh one instead of lining up behind the first.
        popup->goldenTicketPromoCloseButton->Press();
        RunFor(0.6);
        EXPECT_EQ(MainQueueCount(), 0);
    }
}

TEST_F(SubscriptionScreensTest, ForcePromoShowsThePromoOnceThenTheTicketsState) {
    // A collection time of 0 means the day's reward is still waiting, which is why the collect
    // form is expected once the promo has had its turn.
    Hold(Type::GOLDEN_TICKET, 0);
    bool closed = false;
    KVSubscriptionPopup* popup = Open(Type::GOLDEN_TICKET, true);
    ASSERT_NE(popup, nullptr);
    popup->onCloseAction = [&] { closed = true; };
    EXPECT_TRUE(Shown(popup->goldenTicketPromoObject));
    EXPECT_FALSE(popup->forcePromo);
    // The opening has already used up forcePromo, so choosing the form again goes by the ticket
    // itself and lands on the collect form.
    popup->Init();
    EXPECT_FALSE(Shown(popup->goldenTicketPromoObject));
    EXPECT_TRUE(Shown(popup->collectObject)) << "an active ticket with a reward waiting";
    EXPECT_EQ(TextOf(popup->coinCollectAmountText), "120");
    Shot("collect");
    popup->ClosePopup();
    // The second close must be harmless: the callback has run and the queue still ends at 0, not
    // below it. The flag is a bool, so it does not show how many times the callback ran.
    popup->ClosePopup();
    EXPECT_TRUE(closed);
    RunFor(0.6);
    EXPECT_EQ(MainQueueCount(), 0);
}

TEST_F(SubscriptionScreensTest, TheCountdownTurnsIntoTheCollectWithinASecondOfMidnight) {
    // Collected at noon; the status counts down to the next server date.
    const double beforeMidnight = kNoon + 12 * 3600 - 3;
    // Three seconds before midnight, 23:59:57. The clock is moved before the ticket is held and
    // the window opened, so the window first sees this time.
    SetClock(beforeMidnight);
    Hold(Type::GOLDEN_TICKET, kNoon);
    KVSubscriptionPopup* popup = Open(Type::GOLDEN_TICKET);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Shown(popup->statusObject));
    EXPECT_NE(TextOf(popup->statusText).find("Your next 120 free daily coins are coming soon!"), std::string::npos);
    // CountdownText gives eight characters only from an hour upwards; the three seconds to
    // midnight would read "00:03", five characters. So the timer's text is not the time left until
    // the form changes.
    EXPECT_EQ(TextOf(popup->statusCoinTimer).size(), 8u) << "hh:mm:ss until the collect a day on";
    Shot("status");

    // The info page and back.
    popup->statusInfoButton->Press();
    EXPECT_TRUE(Shown(popup->infoObject));
    EXPECT_FALSE(Shown(popup->statusObject));
    EXPECT_EQ(TextOf(popup->infoLines[0]), "Golden Ticket is a weekly, automatically renewing subscription");
    Shot("info");
    popup->infoCloseButton->Press();
    EXPECT_TRUE(Shown(popup->statusObject));
    EXPECT_FALSE(Shown(popup->infoObject));

    // Two seconds bring the clock to 23:59:59, still the old date, so the status must stay.
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(2));
    RunFor(0.5);
    EXPECT_TRUE(Shown(popup->statusObject)) << "the date has not turned yet";
    // Another 1.5 seconds make 3.5 in all, half a second past midnight. The full second of frames
    // that follows gives the window time to notice the new date.
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(1.5));
    RunFor(1.0);
    EXPECT_FALSE(Shown(popup->statusObject));
    EXPECT_TRUE(Shown(popup->collectObject));
}

TEST_F(SubscriptionScreensTest, CountdownTexts) {
    // The hours appear only from 3600 seconds: 3599 is "59:59" and 3600 is "01:00:00". A negative
    // span is held at "00:00", so a deadline that has just passed never shows a minus sign.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{0, "00:00"}, {59, "00:59"}, {3599, "59:59"}, {3600, "01:00:00"}, {86399, "23:59:59"}, {-5, "00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(KVSubscriptionPopup::CountdownText(engine::TimeSpan::FromSeconds(c.seconds)), c.text) << c.seconds;
}

TEST_F(SubscriptionScreensTest, CollectingOfflineShowsInternetRequiredAndOkCloses) {
    Hold(Type::GOLDEN_TICKET, 0);
    bool closed = false;
    KVSubscriptionPopup* popup = Open(Type::GOLDEN_TICKET);
    ASSERT_NE(popup, nullptr);
    popup->onCloseAction = [&] { closed = true; };
    ASSERT_TRUE(Shown(popup->collectObject));
    // The argument is the result of the connection check, handed in directly, so the offline path
    // runs without touching a network.
    popup->collectButton->OnConnectionClick(false);
    EXPECT_EQ(MessageTitle(*popup), "INTERNET REQUIRED");
    EXPECT_FALSE(Shown(popup->collectObject));
    EXPECT_FALSE(popup->localMessagePopup->response_buttons[1]->gameObject().activeSelf()) << "one button";
    Shot("internet-required");
    popup->localMessagePopup->response_buttons[0]->Press();
    RunFor(0.6);
    // Here OK closes the whole window and runs the close callback, unlike the purchase messages,
    // whose OK leads back to the offer.
    EXPECT_TRUE(closed);
    EXPECT_EQ(MainQueueCount(), 0);
    // This relies on the test player starting with no gems.
    EXPECT_EQ(App::Player()->gems, 0) << "nothing was collected";
}

TEST_F(SubscriptionScreensTest, APurchaseThatCannotStartShowsPurchaseFailedAndFreesTheButtons) {
    // No store is running here, so the purchase cannot start.
    KVSubscriptionPopup* popup = Open(Type::GOLDEN_TICKET);
    ASSERT_NE(popup, nullptr);
    // The connection is reported as present, so the failure comes from the purchase itself and not
    // from the offline check.
    popup->goldenTicketPromoPurchaseButton->OnConnectionClick(true);
    EXPECT_EQ(MessageTitle(*popup), "PURCHASE FAILED");
    EXPECT_TRUE(popup->goldenTicketPromoPurchaseButton->IsInteractable());
    EXPECT_TRUE(popup->goldenTicketPromoCloseButton->IsInteractable());
    // With no listener left, a later purchase result cannot call into this window.
    EXPECT_EQ(manager->purchaseResult.count(), 0) << "the window stopped listening";
    Shot("purchase-failed");
    popup->localMessagePopup->response_buttons[0]->Press();
    RunFor(0.3);
    EXPECT_EQ(MessageTitle(*popup), "");
    EXPECT_TRUE(Shown(popup->goldenTicketPromoObject)) << "back to the offer";

    // Buying offline asks for the connection and comes back to the offer too.
    popup->goldenTicketPromoPurchaseButton->OnConnectionClick(false);
    EXPECT_EQ(MessageTitle(*popup), "INTERNET REQUIRED");
    popup->localMessagePopup->response_buttons[0]->Press();
    RunFor(0.3);
    EXPECT_TRUE(Shown(popup->goldenTicketPromoObject));
}

TEST_F(SubscriptionScreensTest, TheLinksOpenTheConfiguredAddresses) {
    // The addresses are put in place before the window opens, so the test holds whether they are
    // read at opening or at the press.
    App::Configuration()->gameConfig->privacyPolicyUrl = "https://harbrook.example/privacy";
    App::Configuration()->gameConfig->termsOfServiceURL = "https://harbrook.example/terms";
    KVSubscriptionPopup* popup = Open(Type::GOLDEN_TICKET);
    ASSERT_NE(popup, nullptr);
    popup->goldenTicketPrivacyPolicy->Press();
    popup->goldenTicketTermsOfUse->Press();
    const auto& opened = platform::Platform::Current()->Browser()->Opened();
    // The whole list is compared, so the order of the two presses counts, and an additional or
    // repeated opening would fail too.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://harbrook.example/privacy", "https://harbrook.example/terms"}));
}

TEST_F(SubscriptionScreensTest, SubscriptionButtonsOpenTheWindowByLocation) {
    struct Case {
        const char* name;
        Location location;
        bool connected, opens;
        TrackerPurchasePoints point;
    };
    // Only the coin store button opens the window without a connection; the other two locations
    // need one. An ordinary button leaves the entry point as it was.
    const std::vector<Case> cases = {
        {"coin store offline", Location::coinStore, false, true, TrackerPurchasePoints::GT_Promo_Popup_Store},
        {"coin store online", Location::coinStore, true, true, TrackerPurchasePoints::GT_Promo_Popup_Store},
        {"leagues online", Location::leagues, true, true, TrackerPurchasePoints::GT_Promo_Popup_Club},
        {"leagues offline", Location::leagues, false, false, TrackerPurchasePoints::Unknown},
        {"ordinary online", Location::ordinary, true, true, TrackerPurchasePoints::Unknown},
        {"ordinary offline", Location::ordinary, false, false, TrackerPurchasePoints::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, because the entry point is static and the value left by the
        // previous case could otherwise satisfy the next one.
        KVSubscriptionManager::SetSubEntryPoint(TrackerPurchasePoints::Unknown);
        engine::GameObject& go = *engine::GameObject::Create("SubButton");
        go.SetActive(false);  // wakes built, as a template does
        KVSubscriptionButton& button = KVSubscriptionButton::Build(go, c.location);
        go.SetActive(true);
        Step();
        EXPECT_TRUE(Shown(button.noSubGroup));
        EXPECT_EQ(TextOf(button.costText), "SUBSCRIBE NOW");
        // The coin store button sets GT_Store just by being shown, before a click. The click then
        // changes it to GT_Promo_Popup_Store, and closing the window restores GT_Store.
        if (c.location == Location::coinStore) {
            EXPECT_EQ(KVSubscriptionManager::subEntryPoint(), TrackerPurchasePoints::GT_Store);
        }
        meta->opened.clear();
        button.targetButton->OnConnectionClick(c.connected);
        RunFor(0.6);
        KVSubscriptionPopup* popup = engine::Object::FindObjectOfType<KVSubscriptionPopup>();
        // A window that was not found and one that exists but is inactive both count as not
        // opened.
        EXPECT_EQ(popup != nullptr && popup->gameObject().activeInHierarchy(), c.opens);
        if (c.opens) { EXPECT_EQ(KVSubscriptionManager::subEntryPoint(), c.point); }
        if (popup && c.opens) {
            popup->ClosePopup();
            RunFor(0.6);
            if (c.location == Location::coinStore) {
                EXPECT_EQ(KVSubscriptionManager::subEntryPoint(), TrackerPurchasePoints::GT_Store) << "back on close";
            }
        }
        EXPECT_EQ(MainQueueCount(), 0);
        engine::Destroy(&go);
        Step();
    }
    // A held ticket turns the pill to "Active".
    Hold(Type::SILVER_TICKET, 0);
    engine::GameObject& go = *engine::GameObject::Create("SubButton");
    go.SetActive(false);
    KVSubscriptionButton& button = KVSubscriptionButton::Build(go, Location::ordinary);
    go.SetActive(true);
    Step();
    EXPECT_TRUE(Shown(button.hasSubGroup));
    EXPECT_FALSE(Shown(button.noSubGroup));
}

TEST_F(SubscriptionScreensTest, TheStoreRowStaysOnlyWhileItsTicketIsOnOffer) {
    struct Case {
        const char* name;
        int title;
        Type item;
        bool golden, silver;
        int level;
        bool shown;
    };
    // On the main title either held ticket hides the row. Elsewhere only the row's own ticket
    // does, so golden stays on offer beside a held silver one. The silver row there also depends
    // on the level: hidden at 30, shown at 400.
    const std::vector<Case> cases = {
        {"main title, none held", 17, Type::GOLDEN_TICKET, false, false, 30, true},
        {"main title, silver held", 17, Type::GOLDEN_TICKET, false, true, 30, false},
        {"main title, golden held", 17, Type::GOLDEN_TICKET, true, false, 30, false},
        {"elsewhere, silver locked", 25, Type::SILVER_TICKET, false, false, 30, false},
        {"elsewhere, silver unlocked", 25, Type::SILVER_TICKET, false, false, 400, true},
        {"elsewhere, silver held", 25, Type::SILVER_TICKET, false, true, 400, false},
        {"elsewhere, golden with silver held", 25, Type::GOLDEN_TICKET, false, true, 30, true},
        {"elsewhere, golden held", 25, Type::GOLDEN_TICKET, true, false, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTitle(c.title);
        App::Player()->SetLevel(c.level);
        // Both slots are emptied first, since Hold only fills one and a ticket from the previous
        // case would otherwise carry over.
        handler->currentGoldenSub.reset();
        handler->currentSilverSub.reset();
        if (c.golden) Hold(Type::GOLDEN_TICKET, 0);
        if (c.silver) Hold(Type::SILVER_TICKET, 0);
        engine::GameObject& go = *engine::GameObject::Create("Row");
        go.SetActive(false);
        GoldenTicketStoreItem::BuildTemplate(go, c.item);
        go.SetActive(true);
        Step();
        auto* item = go.GetComponent<GoldenTicketStoreItem>();
        ASSERT_NE(item, nullptr);
        // The row decides whether to stay when this shared event fires, so the ticket, title and
        // level must all be set before it.
        GameStoreUI::OnRefreshDisplay.Invoke();
        EXPECT_EQ(go.activeSelf(), c.shown);
        // The refresh event is static and outlives the row, so each case removes its row before
        // the next one fires the event.
        engine::Destroy(&go);
        Step();
    }
}

// A modifier that records its runs.
class Marker : public ProfileAvatarDisplayModifier {
public:
    bool draws = true;
    // Not owned. It must be set before the modifier runs, because it is used without a null check,
    // and the vector must outlive the run.
    std::vector<int>* log = nullptr;
    bool IsActive() override { return true; }
    bool AppendAvatarDisplay(AvatarSlotUGUI&, const MXR::Social::Profile&) override {
        // Logged before the result is returned, so a run that draws nothing still leaves its
        // priority in the log.
        log->push_back(priority);
        return draws;
    }
};

TEST_F(SubscriptionScreensTest, TheAvatarMarkerDressesOnlyASubscribersButton) {
    engine::GameObject* edit = engine::Templates::Instantiate(EditProfileButton::kTemplatePath);
    ASSERT_NE(edit, nullptr);
    engine::Button* button = edit->GetComponent<EditProfileButton>()->button.get();
    ASSERT_NE(button, nullptr);
    auto* face = dynamic_cast<engine::Image*>(button->targetGraphic());
    ASSERT_NE(face, nullptr);
    // A copy of the sprite name taken before any marker runs, to show later that a member without
    // a subscription changes nothing.
    const std::string plain = face->spriteName();
    // The slot is made as a child of the edit button's object, which is how the marker can reach
    // the button. The loose slot further down has no such parent and is refused even for a
    // subscriber.
    auto& slot = engine::GameObject::Create<engine::RectTransform>("Slot", edit)->AddComponent<AvatarSlotUGUI>();
    auto& marker = edit->AddComponent<GoldenTicketProfileAvatarDisplayModifier>();
    EXPECT_TRUE(marker.IsActive());

    MXR::Social::Profile member;
    EXPECT_FALSE(marker.AppendAvatarDisplay(slot, member));
    EXPECT_EQ(face->spriteName(), plain);
    EXPECT_EQ(button->spriteState(), engine::SpriteState{});

    member.hasSubscriptionActive = true;
    auto& loose = engine::GameObject::Create("LooseSlot")->AddComponent<AvatarSlotUGUI>();
    EXPECT_FALSE(marker.AppendAvatarDisplay(loose, member)) << "no edit button beside the slot";
    ASSERT_TRUE(marker.AppendAvatarDisplay(slot, member));
    const std::string sprite = GoldenTicketProfileAvatarDisplayModifier::kSubscriberSprite;
    EXPECT_EQ(face->spriteName(), sprite);
    const engine::SpriteState& state = button->spriteState();
    // All four states get the subscriber sprite; a state left out would not keep the marker's look
    // while the button is highlighted, pressed, selected or disabled.
    EXPECT_EQ(state.highlightedSprite, sprite);
    EXPECT_EQ(state.pressedSprite, sprite);
    EXPECT_EQ(state.selectedSprite, sprite);
    EXPECT_EQ(state.disabledSprite, sprite);

    // The manager runs modifiers by priority and stops after an exclusive one that drew.
    std::vector<int> log;
    auto& avatars = engine::GameObject::Create("Avatars")->AddComponent<ProfileAvatarManager>();
    auto add = [&](int priority, bool exclusive, bool draws) {
        auto& m = engine::GameObject::Create("Marker")->AddComponent<Marker>();
        m.priority = priority;
        m.exclusive = exclusive;
        m.draws = draws;
        m.log = &log;
        // The list gets a reference to the component, in the order of the add calls.
        avatars.avatarDisplayModifiers.emplace_back(&m);
    };
    // Added as 30, 10, 20, 5 on purpose out of order, so the logged 5, 10, 20 can only come from
    // ordering by priority.
    add(30, false, true);
    add(10, true, false);
    add(20, true, true);
    add(5, false, true);
    // 5 draws and goes on, 10 is exclusive but drew nothing, 20 drew: 30 never runs.
    avatars.AppendAvatarDisplay(slot, member);
    EXPECT_EQ(log, (std::vector<int>{5, 10, 20}));
}

}  // namespace
