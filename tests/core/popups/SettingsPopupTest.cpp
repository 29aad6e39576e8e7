// The settings window: its switches, the social login reward, restore and
// purchases, the subscription and language buttons.
#include "tests/core/popups/PopupsFixture.h"

#include "core/app/TrackingComponent.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/util/KVMyToggle.h"
#include "engagement/KVLanguageSelectPopup.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Platform.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/payments/StoreService.h"
#include "platform/social/SocialNetwork.h"
#include "platform/system/DeviceServices.h"
#include "services/FacebookPlugin.h"
#include "services/SignInWithApplePlugin.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/SubscriptionHandler.h"
#include "store/subscriptions/SubscriptionModel.h"
#include "core/net/ServerHandler.h"
#include "core/app/AppConfigs.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchasesHandler.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

namespace popups_test {
namespace {

// Opens the settings window in the fixture's world and judges its switches and buttons by their
// effects: stored preferences, tracked events, posted notifications, the player's coins and flags,
// and the calls the device services counted. A typical test sets the title's flags in meta, opens
// the window, acts by a tap or by calling a handler directly, then closes it and runs 0.6 seconds
// so that the next case starts without it. Cases of one table share the player, the log and the
// device, so state left by one case has to be reset or allowed for in the next.
platform::Platform& Device() { return *platform::Platform::Current(); }

// Keeps the data of every "CoinsStatViewUpdate".
class CoinPosts : public engine::Behaviour {
public:
    std::vector<engine::Json> posts;
    // A notification without data is kept as a null Json instead of being skipped, so the size of
    // posts is the number of notifications heard. The test of the notification switch relies on
    // that count alone.
    void Heard(const Notification& n) { posts.push_back(n.data ? *n.data : engine::Json()); }
};

// The second case expects an empty list: with soundButtons off the notification switch goes too,
// not only the two audio ones. The flag is set before each opening, and the window is closed in
// between so that each case builds its own toggles.
TEST_F(PopupsTest, TogglesArePlacedInOrderOnlyWhenTheTitleShowsThem) {
    const struct {
        bool soundButtons;
        std::vector<std::string> names;
    } cases[] = {
        {true, {"button_toggle_sound", "button_toggle_music", "button_toggle_notifications"}},
        {false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.soundButtons);
        meta->soundButtons = c.soundButtons;
        KVSettingsMiniPopup* popup = OpenSettings();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(ToggleNames(*popup), c.names);
        popup->Close();
        RunFor(0.6);
        EXPECT_EQ(Find<KVSettingsMiniPopup>(), nullptr);
    }
}

// The toggles show the reverse of the stored value, since on means switched off. Sound stored as
// true opens with isOn false, while music and notifications stored as false open with isOn true.
// The values must be in place before the window opens.
TEST_F(PopupsTest, TogglesOpenShowingTheStoredSettings) {
    CPlayerPrefs::SetBool(KVSoundController::kSoundEnabledKey, true);
    CPlayerPrefs::SetBool(KVMusicController::kMusicEnabledKey, false);
    LocalNotificationsPlugin::notification_status = false;
    KVSettingsMiniPopup* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    engine::Toggle* sound = ToggleNamed(*popup, "button_toggle_sound");
    engine::Toggle* music = ToggleNamed(*popup, "button_toggle_music");
    engine::Toggle* alerts = ToggleNamed(*popup, "button_toggle_notifications");
    ASSERT_TRUE(sound && music && alerts);
    EXPECT_FALSE(sound->isOn());
    EXPECT_TRUE(music->isOn());
    EXPECT_TRUE(alerts->isOn());
    // The pictures follow: the disabled-state picture while on.
    EXPECT_EQ(sound->image()->spriteName(), "UI/Settings/icon_sound_on");
    EXPECT_EQ(music->image()->spriteName(), "UI/Settings/icon_music_off");
    EXPECT_EQ(alerts->image()->spriteName(), "UI/Settings/icon_alerts_off");
    // Opening is no change: nothing stored, tracked or clicked.
    EXPECT_EQ(tracker.Count("sound_on") + tracker.Count("sound_off"), 0);
    EXPECT_EQ(trivia_scene::Played("click"), 0);
}

// The link between the switches works one way only. Starting from both audible, the first tap
// mutes both, the second brings back sound alone, and music needs a tap of its own.
TEST_F(PopupsTest, MutingSoundMutesMusicAndUnmutingLeavesMusicMuted) {
    KVSettingsMiniPopup* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    engine::Toggle* sound = ToggleNamed(*popup, "button_toggle_sound");
    engine::Toggle* music = ToggleNamed(*popup, "button_toggle_music");
    ASSERT_TRUE(sound && music);
    ASSERT_FALSE(sound->isOn());
    ASSERT_FALSE(music->isOn());

    ASSERT_TRUE(Tapped(PathOf(*sound)));
    EXPECT_TRUE(sound->isOn());
    EXPECT_TRUE(music->isOn()) << "muting sound switches the music toggle on";
    // The default passed is the opposite of what is expected, so a key that was never written
    // would fail the check. The read after unmuting uses false for the same reason.
    EXPECT_FALSE(CPlayerPrefs::GetBool(KVSoundController::kSoundEnabledKey, true));
    EXPECT_FALSE(CPlayerPrefs::GetBool(KVMusicController::kMusicEnabledKey, true));
    KVAudioController* audio = KVAudioController::Instance();
    EXPECT_FALSE(audio->IsSoundEnabled());
    EXPECT_FALSE(audio->IsMusicEnabled());
    // The setting has to reach the source that plays the sounds, not only the stored flag.
    EXPECT_TRUE(audio->sound->oneShotSource->mute());
    EXPECT_EQ(music->image()->spriteName(), "UI/Settings/icon_music_off");
    EXPECT_EQ(tracker.Count("sound_off"), 1);

    ASSERT_TRUE(Tapped(PathOf(*sound)));
    EXPECT_FALSE(sound->isOn());
    EXPECT_TRUE(CPlayerPrefs::GetBool(KVSoundController::kSoundEnabledKey, false));
    EXPECT_TRUE(music->isOn()) << "unmuting sound leaves the music as it is";
    EXPECT_FALSE(audio->IsMusicEnabled());
    EXPECT_EQ(tracker.Count("sound_on"), 1);

    // Sound is already back on here, so this tap changes music alone, from muted to playing.
    ASSERT_TRUE(Tapped(PathOf(*music)));
    EXPECT_TRUE(audio->IsMusicEnabled());
    EXPECT_EQ(music->image()->spriteName(), "UI/Settings/icon_music_on");
}

// Builds the toggle by hand, without a window, so that its handler can be called before the
// component has started. A change at that stage takes effect but is not reported; after the start
// it is both.
TEST_F(PopupsTest, SoundChangedBeforeItsToggleStartedIsNotTracked) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Sound", canvas);
    go->AddComponent<engine::Toggle>();
    auto& toggle = go->AddComponent<KVToggleSoundToggle>();
    ASSERT_FALSE(toggle.initialized);
    // True means muted, as with a tap that turns the switch on.
    toggle.OnToggleChange(true);
    EXPECT_FALSE(KVAudioController::Instance()->IsSoundEnabled());
    EXPECT_EQ(tracker.Count("sound_off"), 0);

    // One frame lets the component start, and it takes its position from the setting that was
    // changed a moment ago.
    Step(1);
    ASSERT_TRUE(toggle.initialized);
    EXPECT_TRUE(toggle.toggle->isOn()) << "started showing the muted setting";
    // Changing the toggle from code reaches the same handler as a tap, and this time the event is
    // counted.
    toggle.toggle->SetIsOn(false);
    EXPECT_TRUE(KVAudioController::Instance()->IsSoundEnabled());
    EXPECT_EQ(tracker.Count("sound_on"), 1);
}

// What counts is the state at closing against the state at opening. No tap leaves the key absent,
// so 0 is read; one tap stores 1 for off and syncs; two taps go off and on again, storing 2 but
// sending nothing.
TEST_F(PopupsTest, NotificationsSyncOnCloseOnlyWhenTheyEndUpChanged) {
    const struct {
        int taps;
        int syncs;
        int stored;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taps);
        // The order of these two lines matters. Enabling writes 2 to the status key, so the key is
        // deleted afterwards; the other way round the case without taps would read 2 instead of 0.
        LocalNotificationsPlugin::EnableNotifications();
        engine::PlayerPrefs::DeleteKey(LocalNotificationsPlugin::kStatusKey);
        sync->flushes = 0;
        KVSettingsMiniPopup* popup = OpenSettings();
        ASSERT_NE(popup, nullptr);
        // Starting from on is what makes an odd number of taps a change and an even number none.
        ASSERT_TRUE(popup->pnEnabled);
        engine::Toggle* alerts = ToggleNamed(*popup, "button_toggle_notifications");
        ASSERT_NE(alerts, nullptr);
        for (int i = 0; i < c.taps; ++i) ASSERT_TRUE(Tapped(PathOf(*alerts)));
        EXPECT_EQ(sync->flushes, 0) << "nothing is sent while the window is open";
        popup->Close();
        RunFor(0.6);
        EXPECT_EQ(sync->flushes, c.syncs);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(LocalNotificationsPlugin::kStatusKey, 0), c.stored);
    }
}

TEST_F(PopupsTest, SwitchingNotificationsOffStoresTracksPostsAndClears) {
    platform::NotificationPost post;
    post.type = "25";
    post.seconds = "60";
    post.withInterval = "false";
    post.interval = "0";
    post.extraData = "{}";
    post.priority = "0";
    // Posted while notifications are still on, so that one is pending when the switch goes off and
    // can be counted afterwards.
    ASSERT_TRUE(Device().Notifications()->PostNotification(post));
    auto& heard = engine::GameObject::Create("Heard")->AddComponent<CoinPosts>();
    // The handler is tied to the type and the name, then the object is added as an observer. Both
    // come before the first switch, so the change to off and the change back to on are both heard,
    // which makes the 2 checked below.
    NotificationCenter::RegisterHandler<CoinPosts>("OnPushNotificationsChanged", &CoinPosts::Heard);
    NotificationCenter::DefaultCenter()->AddObserver(&heard, "OnPushNotificationsChanged");

    LocalNotificationsPlugin::DisableNotifications();
    EXPECT_FALSE(LocalNotificationsPlugin::notification_status);
    EXPECT_FALSE(LocalNotificationsPlugin::IsNotificationEnabled());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LocalNotificationsPlugin::kStatusKey, 0), 1);
    // Clearing has nothing to clear: the device keeps what is pending, and its
    // switched-off side takes no new posts.
    EXPECT_EQ(Device().Notifications()->Scheduled().size(), 1u);
    EXPECT_FALSE(Device().Notifications()->Enabled());
    // Asserted and not merely expected, because back() on an empty list of events would be
    // undefined.
    ASSERT_EQ(tracker.Count("All notification changed"), 1);
    // The new state travels as text, and the empty default makes a missing field fail.
    EXPECT_EQ(tracker.events.back().second.value("AllNotificationsChanged", ""), "false");

    LocalNotificationsPlugin::EnableNotifications();
    EXPECT_TRUE(LocalNotificationsPlugin::IsNotificationEnabled());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LocalNotificationsPlugin::kStatusKey, 0), 2);
    EXPECT_EQ(tracker.events.back().second.value("AllNotificationsChanged", ""), "true");
    EXPECT_EQ(heard.posts.size(), 2u);

    // The toggle reads the player's own switch; what the system allows is the
    // notification button's business.
    Device().Notifications()->SetSystemAllowed(false);
    EXPECT_TRUE(LocalNotificationsPlugin::IsNotificationEnabled());
    EXPECT_FALSE(LocalNotificationsPlugin::NativeAreNotificationsEnabled());
}

// An absent key and a stored 2 both mean on; only a stored 1 means off. The last part checks that
// switching off is ignored when the plugin was initialised as not available.
TEST_F(PopupsTest, NotificationSwitchReadsTheStoredChoiceAndOffNeedsThePlugin) {
    const struct {
        int stored;  // 0: none
        bool on;
    } cases[] = {{0, true}, {2, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::PlayerPrefs::DeleteKey(LocalNotificationsPlugin::kStatusKey);
        // Zero stands for no key at all, so it is left out and not written as a value.
        if (c.stored) engine::PlayerPrefs::SetInt(LocalNotificationsPlugin::kStatusKey, c.stored);
        LocalNotificationsPlugin::Initialize("Zorbalee", true);
        EXPECT_EQ(LocalNotificationsPlugin::notification_status, c.on);
    }
    LocalNotificationsPlugin::Initialize("Zorbalee", false);
    // The last case of the loop left the status at off. It is forced to on here, as otherwise the
    // check that it stays on would prove nothing.
    LocalNotificationsPlugin::notification_status = true;
    LocalNotificationsPlugin::DisableNotifications();
    EXPECT_TRUE(LocalNotificationsPlugin::notification_status) << "not available: switching off does nothing";
    EXPECT_EQ(tracker.Count("All notification changed"), 0);
}

// The player starts with 1000 coins and no linked account. The login adds the 500 shown on the
// badge, giving 1500, and stores the social id, so that a second login event finds the account
// already linked.
TEST_F(PopupsTest, FirstSocialLoginCreditsTheBonusOnceWithoutAnimating) {
    meta->fbConnect = true;
    auto& posts = engine::GameObject::Create("Posts")->AddComponent<CoinPosts>();
    NotificationCenter::RegisterHandler<CoinPosts>("CoinsStatViewUpdate", &CoinPosts::Heard);
    NotificationCenter::DefaultCenter()->AddObserver(&posts, "CoinsStatViewUpdate");
    KVSettingsMiniPopup* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Shown(popup->Button_FbConnect));
    EXPECT_TRUE(Shown(popup->FbConnectRewardGroup.get()));
    EXPECT_EQ(popup->FbConnectRewardAmount->text(), "500");
    EXPECT_FALSE(Shown(popup->Button_FbShare)) << "no session yet";
    EXPECT_FALSE(Shown(popup->Button_AppleConnect));

    // No frame is run between this call and the checks, so the login, the credit and the change of
    // buttons must all be done when the handler returns.
    popup->OnClick_FbConnect(true);
    EXPECT_EQ(TrackingComponent::CurrentIntent(), AppPauseIntent::Facebook);
    EXPECT_EQ(App::player->credits, engine::Decimal(1500));
    EXPECT_EQ(App::player->Properties().online_fb_id, Device().Social()->UserId());
    ASSERT_FALSE(posts.posts.empty());
    // The default is true, so a post lacking the field would fail. The listeners are told not to
    // animate, while the window's own coinsAnim holds the run from 1000 to 1500.
    EXPECT_EQ(posts.posts.back().value("animate", true), false);
    ASSERT_TRUE(popup->coinsAnim);
    EXPECT_EQ(popup->coinsAnim->startValue, engine::Decimal(1000));
    EXPECT_EQ(popup->coinsAnim->finalValue, engine::Decimal(1500));
    // Logged in: the share button replaces the login button.
    EXPECT_FALSE(Shown(popup->Button_FbConnect));
    EXPECT_FALSE(Shown(popup->FbConnectRewardGroup.get()));
    EXPECT_TRUE(Shown(popup->Button_FbShare));

    // Repeats the login event by hand. Paying on the event alone would bring the coins to 2000.
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnFacebookPluginUpdate");
    EXPECT_EQ(App::player->credits, engine::Decimal(1500)) << "a later login event pays nothing";
    EXPECT_TRUE(Shown(popup->Button_FbShare));
}

// Neither outcome stores an id or touches the 1000 coins, so the button and its badge are still
// there after each attempt and again when the window is next opened.
TEST_F(PopupsTest, FailedOrCancelledLoginPaysNothingAndKeepsTheOffer) {
    meta->fbConnect = true;
    for (auto outcome : {platform::SocialNetwork::LoginOutcome::Cancel, platform::SocialNetwork::LoginOutcome::Fail}) {
        Device().Social()->SetLoginOutcome(outcome);
        KVSettingsMiniPopup* popup = OpenSettings();
        ASSERT_NE(popup, nullptr);
        popup->OnClick_FbConnect(true);
        EXPECT_EQ(App::player->credits, engine::Decimal(1000));
        EXPECT_TRUE(App::player->Properties().online_fb_id.empty());
        EXPECT_TRUE(Shown(popup->Button_FbConnect));
        EXPECT_TRUE(Shown(popup->FbConnectRewardGroup.get()));
        popup->Close();
        RunFor(0.6);
    }
    // A player linked before gets the login without the badge.
    Device().Social()->SetLoginOutcome(platform::SocialNetwork::LoginOutcome::Succeed);
    // Set before the window opens, since the badge is decided by then. The login below succeeds
    // and still pays nothing, which shows that the bonus depends on the missing id and not on the
    // login alone.
    App::player->Properties().online_fb_id = "sn-linked-before";
    KVSettingsMiniPopup* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isFbCherry);
    EXPECT_TRUE(Shown(popup->Button_FbConnect));
    EXPECT_FALSE(Shown(popup->FbConnectRewardGroup.get()));
    popup->OnClick_FbConnect(true);
    EXPECT_EQ(App::player->credits, engine::Decimal(1000));
}

// Button and badge need both conditions: each of the two false cases lacks just one of them, and
// that is enough to hide both.
TEST_F(PopupsTest, LoginButtonNeedsTheTitleAndTheSocialNetwork) {
    const struct {
        bool fbConnect;
        bool available;
        bool shown;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fbConnect << c.available);
        meta->fbConnect = c.fbConnect;
        Device().Social()->SetAvailable(c.available);
        // The social network is started again after its availability changed and before the window
        // opens, so that the window sees the state of this case.
        StartSocialNetwork();
        KVSettingsMiniPopup* popup = OpenSettings();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Shown(popup->Button_FbConnect), c.shown);
        EXPECT_EQ(Shown(popup->FbConnectRewardGroup.get()), c.shown);
        popup->Close();
        RunFor(0.6);
    }
}

// The argument tells a handler whether there is a connection. Without one, login and share put up
// a message and sign-in stays silent, and neither login nor sign-in may reach its service.
TEST_F(PopupsTest, ConnectionHandlersWithoutAConnection) {
    KVSettingsMiniPopup* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    const struct {
        const char* name;
        // A pointer to a member function lets one loop call all three handlers on the same open
        // window.
        void (KVSettingsMiniPopup::*handler)(bool);
        bool message;
    } cases[] = {
        {"login", &KVSettingsMiniPopup::OnClick_FbConnect, true},
        {"share", &KVSettingsMiniPopup::OnClick_FbShare, true},
        {"sign-in", &KVSettingsMiniPopup::OnClick_AppleConnect, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (popup->*c.handler)(false);
        RunFor(0.6);
        KVMessagePopup* message = Find<KVMessagePopup>();
        EXPECT_EQ(message != nullptr, c.message);
        // The silent sign-in case ends here, as there is no message to inspect or close.
        if (!message) continue;
        EXPECT_EQ(message->title->text(), "INTERNET REQUIRED");
        EXPECT_NE(message->myQueueName.find("queue_topmost_"), std::string::npos) << "on top of the settings";
        EXPECT_TRUE(Shown(&popup->gameObject())) << "the settings stay open under it";
        message->Close();
        RunFor(0.6);
    }
    EXPECT_EQ(Device().Social()->LoginCalls(), 0);
    EXPECT_EQ(SignInWithApplePlugin::Instance()->loginRequests, 0);
    // The same handler with a connection makes exactly one request, so the zero above came from
    // the missing connection.
    popup->OnClick_AppleConnect(true);
    EXPECT_EQ(SignInWithApplePlugin::Instance()->loginRequests, 1);
    // Connected, share has nothing to do.
    popup->OnClick_FbShare(true);
    RunFor(0.6);
    EXPECT_EQ(Find<KVMessagePopup>(), nullptr);
}

// Success always marks the purchases as restored and closes the window, but ads are removed only
// if the title's alwaysRemoveAds is set too. A failure changes neither flag and leaves the window
// open, even with alwaysRemoveAds set.
TEST_F(PopupsTest, RestoreLogsItsLineAndItsOutcomeDecides) {
    const struct {
        bool succeeds;
        bool alwaysRemoveAds;
        bool removedAds;
        bool restored;
        bool closed;
    } cases[] = {{true, true, true, true, true}, {true, false, false, true, true}, {false, true, false, false, false}};
    // Restoring is an app-store feature: the device plays that platform.
    engine().application().platform = "ios";
    Device().Store()->SetPlatform("ios");
    // The two frames let the manager finish starting. Without that a restore would end in the not
    // initialized error, which the next test covers, and never ask the store.
    InAppPurchasesManager::Instance()->Init({});
    Step(2);
    ASSERT_TRUE(InAppPurchasesManager::Instance()->IsInitialized());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.succeeds << c.alwaysRemoveAds);
        // The first case leaves both flags true, which would spoil the second case's expectation
        // that ads are not removed.
        App::player->SetRemovedAds(false);
        App::player->SetRestoredTransactions(false);
        meta->alwaysRemoveAds = c.alwaysRemoveAds;
        Device().Store()->SetRestoreOutcome(c.succeeds, "store says no");
        KVSettingsMiniPopup* popup = OpenSettings();
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(Shown(popup->restoreTransactionsButton)) << "hidden whenever the window opens";
        // The log grows over all the cases, so the new line is found by the difference in the
        // count and not by the total.
        const size_t errorsBefore = log().Count(engine::LogLevel::Error);
        // Called directly because the button is hidden and could not be tapped.
        popup->OnClick_RetoreTransaction(true);
        EXPECT_EQ(log().Count(engine::LogLevel::Error), errorsBefore + 1);
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "OnClick: RestoreTransactions"));
        EXPECT_FALSE(App::player->RestoredTransactions()) << "the store answers in a later frame";
        Step(2);
        // Contains looks through the whole log, including earlier cases. The failing case
        // therefore has to stay last in the table: its line would still be found in a successful
        // case that followed.
        EXPECT_EQ(log().Contains(engine::LogLevel::Error, "InAppUrchasesManager: RestorePreviousPurchases store says no"),
                  !c.succeeds);
        EXPECT_EQ(App::player->RemovedAds(), c.removedAds);
        EXPECT_EQ(App::player->RestoredTransactions(), c.restored);
        RunFor(0.6);
        EXPECT_EQ(Find<KVSettingsMiniPopup>() == nullptr, c.closed);
        // Only the failed restore leaves the window open, so only then is there something to close
        // by hand.
        if (!c.closed) {
            popup->Close();
            RunFor(0.6);
        }
    }
    // One call for each case, the failed one included.
    EXPECT_EQ(Device().Store()->RestoreCalls(), 3);
}

// Init is not called here, so the request must stop at the manager with an error line and not
// reach the store.
TEST_F(PopupsTest, RestoreBeforeThePurchaseManagerStartedAsksNothing) {
    InAppPurchasesManager::Instance()->RestorePreviousPurchases();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "InAppUrchasesManager: RestorePreviousPurchases InAppPurchasesManager not initialized"));
    EXPECT_EQ(Device().Store()->RestoreCalls(), 0);
}

// The product id decides. Both spellings, removeads and remove_ads, are recognised inside a longer
// id, and such a purchase sets both flags and closes the window; a coin pack does neither.
TEST_F(PopupsTest, CompletedPurchaseOfAdRemovalMarksAndCloses) {
    const struct {
        const char* id;
        bool marks;
    } cases[] = {{"com.harbrook.zorbalee.removeads", true}, {"coins_pack_1", false}, {"remove_ads_sale", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        App::player->SetRemovedAds(false);
        App::player->SetRestoredTransactions(false);
        KVSettingsMiniPopup* popup = OpenSettings();
        ASSERT_NE(popup, nullptr);
        auto processed = std::make_shared<PurchaseModel>();
        processed->id = c.id;
        // A purchase is announced in two steps, and the flags must still be false between them:
        // only the completed event may set them.
        PurchasesHandler::OnProcessPurchase.Invoke(processed);
        EXPECT_FALSE(App::player->RemovedAds()) << "processing alone changes nothing";
        const PurchaseModel& purchase = *processed;
        PurchasesHandler::OnPurchaseCompleted.Invoke(purchase);
        EXPECT_EQ(App::player->RemovedAds(), c.marks);
        EXPECT_EQ(App::player->RestoredTransactions(), c.marks);
        RunFor(0.6);
        EXPECT_EQ(Find<KVSettingsMiniPopup>() == nullptr, c.marks);
        if (!c.marks) {
            popup->Close();
            RunFor(0.6);
        }
        // Holds whether the purchase closed the window or the test did. A listener left behind
        // would add up from case to case and be called for a window that is gone.
        EXPECT_EQ(PurchasesHandler::OnPurchaseCompleted.count(), 0) << "the closed window no longer listens";
        EXPECT_EQ(PurchasesHandler::OnProcessPurchase.count(), 0);
    }
}

TEST_F(PopupsTest, PurchaseAfterClosingChangesNothing) {
    KVSettingsMiniPopup* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    // One listener on each event while the window is open, so the later silence comes from closing
    // and not from never having listened.
    EXPECT_EQ(PurchasesHandler::OnPurchaseCompleted.count(), 1);
    EXPECT_EQ(PurchasesHandler::OnProcessPurchase.count(), 1);
    popup->Close();
    RunFor(0.6);
    PurchaseModel purchase;
    // Uses a spelling that marks ad removal in the test above, so unchanged flags mean that nobody
    // was listening.
    purchase.id = "removeads";
    PurchasesHandler::OnPurchaseCompleted.Invoke(purchase);
    EXPECT_FALSE(App::player->RemovedAds());
    EXPECT_FALSE(App::player->RestoredTransactions());
}

// Goes through three states in turn: no subscription manager, a manager with nothing held, and a
// subscription that is still running. Only the last shows the button, and the window is opened
// anew each time to read the state.
TEST_F(PopupsTest, SubscriptionButtonShowsOnlyWithASubscriptionAndOpensTheStorePage) {
    KVSettingsMiniPopup* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Shown(popup->manageSubscriptions)) << "no subscription manager";
    popup->Close();
    RunFor(0.6);

    auto& subscriptions = engine::GameObject::Create("Subscriptions")->AddComponent<KVSubscriptionManager>();
    popup = OpenSettings();
    EXPECT_FALSE(Shown(popup->manageSubscriptions)) << "nothing held";
    popup->Close();
    RunFor(0.6);

    (void)subscriptions;
    // The handler holds a golden record that runs a day past the server clock.
    SubscriptionHandler* handler = SubscriptionHandler::Instance();
    // An existing handler is reused, so that the record is placed on the instance that Instance()
    // returns; one is created only if there is none.
    if (!handler) handler = &engine::GameObject::Create("Handler")->AddComponent<SubscriptionHandler>();
    auto record = std::make_shared<SubscriptionModel>();
    // Counted from the server's time and not the device's: 24 * 3600 is 86,400 seconds, one day
    // ahead, so the record cannot run out during the test.
    record->expire_at = engine::Decimal(static_cast<long long>(ServerHandler::UnixServerTime()) + 24 * 3600);
    handler->currentGoldenSub = record;
    popup = OpenSettings();
    EXPECT_TRUE(Shown(popup->manageSubscriptions));
    const std::string link = App::Configuration()->appConfig->GetManageSubscriptionLink();
    ASSERT_FALSE(link.empty()) << "the title's configuration names the page";
    // Passing false does not hold this handler back, unlike login and share above: the page is
    // still opened.
    popup->OnClick_ManageSubscriptions(false);
    const auto& opened = Device().Browser()->Opened();
    // Asserted before the element is read, and exactly one page may have been opened.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], link);
}

// The button needs a title with languages and a scene other than the game. The second and third
// cases each break one of these conditions.
TEST_F(PopupsTest, LanguageButtonShowsOutsideTheGameSceneInTitlesWithLanguages) {
    const struct {
        bool localization;
        SceneType scene;
        bool shown;
    } cases[] = {{true, SceneType::Lobby, true}, {true, SceneType::Game, false}, {false, SceneType::Lobby, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.localization << static_cast<int>(c.scene));
        meta->localization = c.localization;
        meta->scene = c.scene;
        KVSettingsMiniPopup* popup = OpenSettings();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Shown(popup->languageButton), c.shown);
        if (c.shown) {
            ASSERT_TRUE(Tapped(PathOf(*popup->languageButton)));
            RunFor(0.6);
            auto* languages = Find<KVLanguageSelectPopup>();
            ASSERT_NE(languages, nullptr);
            EXPECT_NE(languages->myQueueName.find("queue_topmost_"), std::string::npos);
            // The language window lies on top of the settings, which stay open below it, so it is
            // closed first and popup can still be used afterwards.
            languages->CloseWindow();
        }
        popup->Close();
        RunFor(0.6);
    }
}

// Help takes the place of the settings, unlike the language window, which opens over them.
TEST_F(PopupsTest, HelpClosesTheSettingsAndOpensTheHelpWindow) {
    KVSettingsMiniPopup* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Tapped(PathOf(*popup) + "/Panel/Buttons/HelpButton"));
    // Time for one window to go and the next to come in, so a little longer than the 0.6 seconds
    // used for closing alone.
    RunFor(0.8);
    EXPECT_EQ(Find<KVSettingsMiniPopup>(), nullptr);
    EXPECT_NE(dynamic_cast<KVHelpMenuPopup*>(monolith::Current()), nullptr);
}

}  // namespace
}  // namespace popups_test
