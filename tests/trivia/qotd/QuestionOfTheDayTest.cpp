// The question of the day: whether it is on and open today, the daily
// reminder, the stored record, the lobby button and the three popups.
#include <functional>
#include <string>
#include <vector>

#include "core/app/Localization.h"
#include "core/app/TrackerManager.h"
#include "core/net/StorageManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/Tracker.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "tests/trivia/qotd/QotdFixture.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQotdIncorrectPopup.h"
#include "trivia/quiz/ZBLQotdPopup.h"
#include "trivia/quiz/ZBLQotdRewardPopup.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "tests/support/NotificationRecords.h"

namespace qotd_test {
namespace {

using RewardType = ZBLReward::RewardType;

// Keeps the wallet's payouts with their source.
class PayoutRecorder : public Tracker {
public:
    // A coin payout is reported as "Free Coins" and a gem payout as "NonCoin Award", so these two
    // names cover both kinds of reward the popup tests collect.
    PayoutRecorder() {
        AddEvent("Free Coins");
        AddEvent("NonCoin Award");
    }
    // Joins name and source into one string in order of arrival, for example "Free Coins:Question
    // of the Day Event". Tests compare the whole vector, so a doubled payout or one from another
    // source fails as well as a missing one.
    void trackEvent(const std::string& eventName, const engine::Json& data) override {
        events.push_back(eventName + ":" + engine::GetString(data, "Source"));
    }
    std::vector<std::string> events;
};

// The recorder is a member, so each test starts with an empty list of payouts. It is registered by
// address, which ties its registration to the lifetime of the fixture.
class QuestionOfTheDayTest : public QotdTest {
protected:
    void SetUp() override {
        QotdTest::SetUp();
        TrackerManager::Instance()->addTracker(&payouts);
    }
    void TearDown() override {
        // The recorder dies with the fixture, so it has to leave the tracker manager first; the
        // manager itself may already be gone here. The storage manager is dropped because the gem
        // test installs one over its own data directory; for the other tests the reset has nothing
        // to do.
        if (TrackerManager* trackers = TrackerManager::Instance()) trackers->removeTracker(&payouts);
        App::storageManager.reset();
        QotdTest::TearDown();
    }

    // The shown window of type T in the main queue, once it has come in.
    template <class T>
    T* Shown() {
        // Looks before it steps, so a window that is already up is returned without moving the
        // clock. Tests also use the null result as proof that a window has closed, and that answer
        // costs the full 60 frames.
        for (int i = 0; i < 60; ++i) {
            for (T* w : engine::Object::FindObjectsOfType<T>())
                if (w->isActiveAndEnabled()) return w;
            Step(1);
        }
        return nullptr;
    }
    // Frames until `done` holds, at most `seconds` of game time.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        // The deadline is measured in game time, not in frames. The condition is tested before the
        // deadline, so one that becomes true on the last step still counts, and a limit of 0
        // seconds still tests it once.
        const double end = engine::Time::timeAsDouble() + seconds;
        while (!done()) {
            if (engine::Time::timeAsDouble() >= end) return false;
            Step(1);
        }
        return true;
    }
    // A missing label gives a readable mismatch in the failure message instead of a null access.
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }
    // A missing object counts as inactive, and so does one whose own flag is on but whose parent
    // is hidden.
    static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    // Finds the button by its path in the scene, so the tap takes the same route as the taps by
    // path elsewhere in these tests. A missing button becomes a failed assertion with a message,
    // not a crash.
    static ::testing::AssertionResult TapOn(const engine::Ref<engine::Button>& button) {
        if (!button) return ::testing::AssertionFailure() << "no button";
        return Tapped(button->transform().GetPath());
    }

    PayoutRecorder payouts;
};

TEST_F(QuestionOfTheDayTest, FeatureAndEligibilityByLevelLanguageAndTitle) {
    auto& loc = engine::GameObject::Create("Localization")->AddComponent<Localization>();
    engine::DontDestroyOnLoad(&loc.gameObject());
    // All four languages used by the table must be listed. French is there as a language the game
    // knows but has no question set for: its case expects the plain English set name.
    loc.languages = {{"en", "k = v"}, {"es", "k = v"}, {"pt", "k = v"}, {"fr", "k = v"}};
    // Enabled depends on title, language and the -1 switch; eligible also needs the level. With
    // unlock level 6 a player at 5 gets enabled but not eligible. With -1 a player at 50 gets
    // neither, so -1 is a switch and not a very low threshold. The set name follows the language
    // even where the feature is off: Spanish in the main title still names the "_es" set.
    struct Case {
        const char* name;
        Kavelin::GameNames title;
        const char* language;
        int unlockLevel;
        int level;
        bool enabled;
        bool eligible;
        const char* set;
    } cases[] = {
        {"English, level reached", Kavelin::GameNames::Zorbalee, "en", 6, 6, true, true, "QOTD_AllQuestions"},
        {"switched off by -1", Kavelin::GameNames::Zorbalee, "en", -1, 50, false, false, "QOTD_AllQuestions"},
        {"one level short", Kavelin::GameNames::Zorbalee, "en", 6, 5, true, false, "QOTD_AllQuestions"},
        {"Spanish in the main title", Kavelin::GameNames::Zorbalee, "es", 6, 9, false, false, "QOTD_AllQuestions_es"},
        {"Spanish in the religious edition", Kavelin::GameNames::Halvesta, "es", 6, 9, true, true,
         "QOTD_AllQuestions_es"},
        {"Portuguese in the religious edition", Kavelin::GameNames::Halvesta, "pt", 6, 9, true, true,
         "QOTD_AllQuestions_pt"},
        {"French in the religious edition", Kavelin::GameNames::Halvesta, "fr", 6, 9, false, false,
         "QOTD_AllQuestions"},
        {"Spanish in the premium edition", Kavelin::GameNames::Wendmark, "es", 6, 9, false, false,
         "QOTD_AllQuestions_es"},
        // The sports edition shows English only: its question of the day stays on.
        {"the sports edition", Kavelin::GameNames::Brockvale, "es", 6, 9, true, true, "QOTD_AllQuestions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseTitle(c.title);
        // The order matters: the title is set first, then the old economy is dropped so that the
        // next access gets one for that title, and only then is the unlock level written. Writing
        // it before the reset would lose it.
        App::myGameEcon.reset();
        App::GetGameSpecificEcon<ZBLEcon>()->qotdEcon.unlockLevel = c.unlockLevel;
        loc.SetCurrentLanguage(c.language);
        App::player->SetLevel(c.level);
        // Launch destroys the manager of the previous case, so this reference is good for one pass
        // of the loop. No case starts a question, so no used-up day can influence the eligibility
        // of the next one.
        ZBLQuestionOfTheDayManager& manager = Launch();
        EXPECT_EQ(manager.IsFeatureEnabled(), c.enabled);
        EXPECT_EQ(manager.IsEligible(), c.eligible);
        EXPECT_EQ(manager.GetRandomSubCategory().categoryName, c.set);
        EXPECT_FALSE(manager.IsPlaying());
    }
}

TEST_F(QuestionOfTheDayTest, LobbyButtonIsHiddenLockedOrOpenByItsLevel) {
    struct Case {
        const char* name;
        int unlockLevel;
        int level;
        bool shown;
        bool locked;
        bool interactable;
    } cases[] = {
        {"switched off: hidden", -1, 20, false, false, false},
        {"level 5 of 6: locked", 6, 5, true, true, false},
        {"level 6 of 6: open with its badge", 6, 6, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The unlock level is in place before the manager and the lobby exist, so both start from
        // the value of this case.
        Econ().qotdEcon.unlockLevel = c.unlockLevel;
        Launch();
        Load(c.level);
        UnlockableUIQOTD* e = Element();
        ASSERT_NE(e, nullptr) << "the lobby has no question-of-the-day button";
        // Element also finds hidden buttons, so the switched-off case still gets an object and
        // checks its own active flag. Lock, badge and button state are then skipped, as they say
        // nothing on a hidden button.
        EXPECT_EQ(e->gameObject().activeSelf(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(Active(&e->lockImage->gameObject()), c.locked);
        EXPECT_EQ(e->button->IsInteractable(), c.interactable);
        // The badge is expected exactly when the button can be pressed, so one column of the table
        // serves both checks.
        EXPECT_EQ(Active(e->indicatorBadge), c.interactable);
        // It re-evaluates itself and stays as it is.
        Step(UnlockableUIQOTD::kEvaluationFrames + 1);
        EXPECT_EQ(e->button->IsInteractable(), c.interactable);
        EXPECT_EQ(Active(e->indicatorBadge), c.interactable);
    }
}

TEST_F(QuestionOfTheDayTest, LockedButtonTapShowsItsLevelOnce) {
    Econ().qotdEcon.unlockLevel = 6;
    Launch();
    Load(5);
    UnlockableUIQOTD* e = Element();
    ASSERT_NE(e, nullptr);
    // The tap goes to the element itself and not to its inner button, which is not interactable
    // while locked.
    ASSERT_TRUE(Tapped(e->transform().GetPath()));
    ASSERT_TRUE(e->currentToolTip) << "no tooltip on a locked tap";
    DynamicToolTip& tip = *e->currentToolTip;
    // The tooltip has an upper and a lower variant, each with its own label and box. The element's
    // flag says which one is in use, so text and width must be read from the same side.
    const engine::Ref<engine::Text>& label = e->topToolTip ? tip.topToolTipText : tip.bottomToolTipText;
    EXPECT_EQ(TextOf(label), "UNLOCKS AT LEVEL 6");
    const engine::Ref<engine::RectTransform>& box = e->topToolTip ? tip.topToolTipBox : tip.bottomToolTipBox;
    ASSERT_TRUE(box);
    EXPECT_FLOAT_EQ(box->size().x, UnlockableUIQOTD::kToolTipWidth);
    ASSERT_TRUE(Tapped(e->transform().GetPath()));
    EXPECT_EQ(engine::Object::FindObjectsOfType<DynamicToolTip>().size(), 1u) << "a second tooltip while one shows";
    EXPECT_TRUE(MainQueue().empty()) << "a locked tap opened a window";
    RunFor(0.3);
    SaveShot("qotd_locked_tooltip");
    // Gone after its 3.5 s.
    RunFor(3.7);
    // By now 0.3 + 3.7 = 4 seconds have passed since the second tap, half a second more than the
    // tooltip's life. The screenshot after 0.3 seconds was taken well inside it.
    EXPECT_FALSE(e->currentToolTip);
}

TEST_F(QuestionOfTheDayTest, StartedAt2359IsOpenAgainAtMidnightAlsoAfterARestart) {
    auto meta = trivia_scene::RecordSceneLoads();
    At(DateTime(2026, 5, 14, 23, 59, 0, DateTimeKind::Utc));
    // A pointer rather than a reference, because the restart further down destroys this manager
    // and the variable has to be set to its successor.
    ZBLQuestionOfTheDayManager* manager = &Launch();
    Load(7);
    UnlockableUIQOTD* e = Element();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->button->IsInteractable());
    ASSERT_TRUE(Active(e->indicatorBadge));
    SaveShot("qotd_lobby_open");

    // The button's tap (after its connection check) opens the start popup.
    ASSERT_TRUE(e->button->OnConnectionClick);
    // Calls the button's callback with the result of a successful check, so the test needs no
    // network.
    e->button->OnConnectionClick(true);
    // Held as a Ref because the popup closes after the tap on play; the later check first asks
    // whether it still exists.
    engine::Ref<ZBLQotdPopup> start = Shown<ZBLQotdPopup>();
    ASSERT_TRUE(start) << "no start popup";
    EXPECT_EQ(MainQueue().size(), 1u);
    // The entry type is static and outlives a scene or a test. Setting it to normal first makes
    // sure that the value checked after the tap was written by the tap.
    ZBLMainController::entryType = ZBLMainControllerEntry::normal;
    ASSERT_TRUE(TapOn(start->playButton));

    EXPECT_EQ(ZBLMainController::entryType, ZBLMainControllerEntry::questionOfTheDay);
    EXPECT_TRUE(manager->IsPlaying());
    // The day is used up when play starts, not when an answer is given. Only the date is kept: a
    // start at 23:59 on May 14 is stored as May 14, 00:00, which is what the eligibility check
    // later works from.
    EXPECT_EQ(manager->Status->LastFinishedTime, DateTime(2026, 5, 14));
    EXPECT_EQ(engine::PlayerPrefs::GetString(ZBLQotdStatus::PREF_ZBL_QOTD_STATUS),
              R"({"last_finished_time":"05/14/2026 00:00:00"})");
    EXPECT_EQ(meta->loads, std::vector<SceneType>{SceneType::Game});
    EXPECT_EQ(meta->immediateLoads, std::vector<bool>{false});
    RunFor(0.5);
    EXPECT_FALSE(start && start->isActiveAndEnabled()) << "the start popup stayed";

    // The button looks at its state every so many frames, not at once. One frame more than that
    // interval guarantees that a re-evaluation has happened.
    Step(UnlockableUIQOTD::kEvaluationFrames + 1);
    EXPECT_FALSE(e->button->IsInteractable());
    EXPECT_FALSE(Active(e->indicatorBadge));
    SaveShot("qotd_lobby_used");

    // A restart before midnight: not playing, still used up.
    At(DateTime(2026, 5, 14, 23, 59, 59, DateTimeKind::Utc));
    // The new manager knows only the stored record. The record holds the day but not the playing
    // flag, so the manager comes up not playing and still finds May 14 used. The lobby was loaded
    // anew as well, so the button has to be looked up again.
    manager = &Launch();
    Load(7);
    e = Element();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(manager->IsPlaying());
    EXPECT_FALSE(manager->IsEligible());
    EXPECT_FALSE(e->button->IsInteractable());
    EXPECT_FALSE(Active(e->indicatorBadge));

    // Midnight of the game clock opens it again, at the next re-evaluation.
    At(DateTime(2026, 5, 15, 0, 0, 0, DateTimeKind::Utc));
    // The calendar date decides, not 24 elapsed hours: this is just 60 seconds after the start at
    // 23:59:00. The manager answers from the clock at once, while the button follows with its next
    // re-evaluation.
    EXPECT_TRUE(manager->IsEligible());
    Step(UnlockableUIQOTD::kEvaluationFrames + 1);
    EXPECT_TRUE(e->button->IsInteractable());
    EXPECT_TRUE(Active(e->indicatorBadge));
}

TEST_F(QuestionOfTheDayTest, ReminderAtFourTodayOrTomorrowAndAlwaysOne) {
    // Up to and including 16:00:00 the reminder is planned for the same day; one second later it
    // moves to the next. The last case also crosses a month: May 31, 16:00:01 gives June 1, 16:00.
    // The fixture sets the local offset to zero, so the UTC times can be read as local ones.
    struct Case {
        DateTime now;
        DateTime planned;
    } cases[] = {
        {DateTime(2026, 5, 14, 15, 0, 0, DateTimeKind::Utc), DateTime(2026, 5, 14, 16, 0, 0)},
        {DateTime(2026, 5, 14, 17, 0, 0, DateTimeKind::Utc), DateTime(2026, 5, 15, 16, 0, 0)},
        {DateTime(2026, 5, 14, 16, 0, 0, DateTimeKind::Utc), DateTime(2026, 5, 14, 16, 0, 0)},
        {DateTime(2026, 5, 31, 16, 0, 1, DateTimeKind::Utc), DateTime(2026, 6, 1, 16, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToString("s"));
        engine::PlayerPrefs::DeleteKey(ZBLQotdStatus::PREF_ZBL_QOTD_STATUS);
        At(c.now);
        ZBLQuestionOfTheDayManager& manager = Launch();
        // The first pass checks what Launch planned, and ends by calling CheckQOTD; the second
        // pass checks the result of that call. A count of one in the second pass shows that
        // planning again replaces the reminder instead of adding another.
        for (const char* when : {"after the set-up", "after a check"}) {
            SCOPED_TRACE(when);
            const std::vector<hbtest::PendingNotification> pending = Reminders();
            ASSERT_EQ(pending.size(), 1u);
            const hbtest::PendingNotification& r = pending[0];
            EXPECT_EQ(r.time, c.planned);
            EXPECT_EQ(r.title, "Question of the Day");
            EXPECT_EQ(r.message, "Question of the Day is now available!");
            EXPECT_EQ(r.extraData, (engine::Json{{"notification_type", "Question of the Day"}}));
            EXPECT_FALSE(r.repeats);
            EXPECT_EQ(r.interval, 0);
            EXPECT_EQ(r.priority, static_cast<int>(NotificationPriority::DEFAULT));
            // The status is saved with every planning.
            EXPECT_TRUE(engine::PlayerPrefs::HasKey(ZBLQotdStatus::PREF_ZBL_QOTD_STATUS));
            // Removes the saved status so that finding the key in the second pass proves that
            // CheckQOTD wrote it, not Launch.
            engine::PlayerPrefs::DeleteKey(ZBLQotdStatus::PREF_ZBL_QOTD_STATUS);
            manager.CheckQOTD();
        }
    }
}

TEST_F(QuestionOfTheDayTest, RecordReadsBackWhatItWroteAndSkipsBadText) {
    // Each unreadable form must end as MinValue, the same as no record, so a damaged record leaves
    // the day open. The number is valid JSON but not a string, and "13/05/2026" fails because the
    // month comes first and there is no month 13.
    struct Case {
        const char* name;
        const char* stored;  // null: no record
        DateTime read;
    } cases[] = {
        {"no record", nullptr, DateTime::MinValue},
        {"no JSON", "{last_finished_time", DateTime::MinValue},
        {"no date", R"({"last_finished_time": "yesterday"})", DateTime::MinValue},
        {"a number", R"({"last_finished_time": 20260513})", DateTime::MinValue},
        {"the day first", R"({"last_finished_time": "13/05/2026 00:00:00"})", DateTime::MinValue},
        {"a stored day", R"({"last_finished_time": "05/13/2026 00:00:00"})", DateTime(2026, 5, 13)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Preferences outlive a pass of the loop, so the key is removed first; otherwise a case
        // without a record would read the text of an earlier one.
        engine::PlayerPrefs::DeleteKey(ZBLQotdStatus::PREF_ZBL_QOTD_STATUS);
        if (c.stored) engine::PlayerPrefs::SetString(ZBLQotdStatus::PREF_ZBL_QOTD_STATUS, c.stored);
        ZBLQotdStatus status;
        status.LoadFromJSON();
        EXPECT_EQ(status.LastFinishedTime, c.read);
        EXPECT_FALSE(status.playing);
    }
    // Playing is never written; the day reads back as it was.
    ZBLQotdStatus written;
    // The day is below 13 on purpose: if writing and reading disagreed on the order, December 3
    // would come back as a valid March 12 and the comparison would show it.
    written.LastFinishedTime = DateTime(2026, 12, 3);
    written.playing = true;
    written.SaveToJSON();
    EXPECT_EQ(engine::PlayerPrefs::GetString(ZBLQotdStatus::PREF_ZBL_QOTD_STATUS),
              R"({"last_finished_time":"12/03/2026 00:00:00"})");
    ZBLQotdStatus read;
    read.LoadFromJSON();
    EXPECT_EQ(read.LastFinishedTime, DateTime(2026, 12, 3));
    EXPECT_FALSE(read.playing);
}

TEST_F(QuestionOfTheDayTest, FirstRewardPaysCoinsAndOffersTheBonus) {
    auto meta = trivia_scene::RecordSceneLoads();
    ZBLQuestionOfTheDayManager& manager = Launch();
    // Sets the flag by hand to reach the reward without running a quiz. The popup is likewise
    // opened directly and given its reward before the first frame is stepped.
    manager.Status->playing = true;
    Load(7);
    auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLQotdRewardPopup>(false);
    ASSERT_NE(popup, nullptr);
    popup->Init(manager.GetReward(false), false);
    ASSERT_EQ(Shown<ZBLQotdRewardPopup>(), popup);
    EXPECT_EQ(TextOf(popup->description), "Great job!\nHere's your prize!");
    EXPECT_EQ(TextOf(popup->rewardValue), "40");
    EXPECT_EQ(popup->rewardImg->spriteName(), popup->coinSp);
    EXPECT_TRUE(Active(popup->rewardGroup));
    EXPECT_FALSE(Active(popup->bonusQuestionGroup));
    SaveShot("qotd_reward_coins");

    ASSERT_TRUE(TapOn(popup->collectButton));
    // The wallet is paid on the tap, before the animation has run. The flying coins merely count
    // the display from 1000 to 1040, the default first reward being 40.
    EXPECT_EQ(App::player->credits, engine::Decimal(1040));
    EXPECT_EQ(payouts.events, std::vector<std::string>{"Free Coins:Question of the Day Event"});
    ASSERT_TRUE(popup->coinAnim->IsPlaying()) << "no coin animation";
    EXPECT_EQ(popup->coinAnim->startValue, engine::Decimal(1000));
    EXPECT_EQ(popup->coinAnim->finalValue, engine::Decimal(1040));
    EXPECT_FALSE(popup->collectButton->IsInteractable());
    // A second tap while the coins fly pays nothing more.
    TapOn(popup->collectButton);
    EXPECT_EQ(App::player->credits, engine::Decimal(1040));

    // The bonus offer replaces the reward group once the coins have landed. The bonus question
    // still belongs to the same question of the day, so the manager must stay in play and no scene
    // may be loaded yet.
    ASSERT_TRUE(RunUntil([&] { return Active(popup->bonusQuestionGroup); }, 10.0)) << "no bonus offer";
    EXPECT_FALSE(popup->coinAnim->IsPlaying());
    EXPECT_EQ(TextOf(popup->description), "Answer a Bonus Question for another reward!");
    EXPECT_FALSE(Active(popup->rewardGroup));
    EXPECT_TRUE(manager.IsPlaying());
    EXPECT_TRUE(meta->loads.empty()) << "the first reward ended the question of the day";
    SaveShot("qotd_reward_bonus_offer");
    // Without a quiz running, BONUS QUESTION only closes the popup.
    ASSERT_TRUE(TapOn(popup->bonusQuestionButton));
    RunFor(0.5);
    EXPECT_EQ(Shown<ZBLQotdRewardPopup>(), nullptr);
}

TEST_F(QuestionOfTheDayTest, GemRewardsFlyToTheGemCounter) {
    struct Case {
        const char* name;
        const char* knobs;  // the trivia section; null keeps the defaults
        bool bonus;
        int gems;
    } cases[] = {
        {"the bonus reward ends the question of the day", nullptr, true, 20},
        {"the knob's first reward in gems offers the bonus", R"({"qotd": {"rew": {"g": 15}}, "2x_ccr": 1})", false, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto meta = trivia_scene::RecordSceneLoads();
        // One fixture serves both cases, so wallet and recorded payouts are set back here. The
        // expected totals are then 5 + 20 = 25 gems and 5 + 15 = 20 gems.
        App::player->gems = 5;
        payouts.events.clear();
        ZBLQuestionOfTheDayManager& manager = Launch();
        manager.Status->playing = true;
        Load(7);
        // The knobs have to be read before GetReward is called. The loop does not put the defaults
        // back afterwards, so the case that relies on them comes first.
        if (c.knobs) {
            // The economy reads the stored knob section, as after a sync.
            App::storageManager = std::make_unique<harbrook::storage::StorageManager>(dataDir.string());
            App::storageManager->initialize();
            engine::PlayerPrefs::SetString("zezi_daraplay", c.knobs);
            Econ().ReadFromKnobs();
        }
        const ZBLReward reward = manager.GetReward(c.bonus);
        ASSERT_EQ(reward.rewardType, RewardType::GEM);
        // Held as a Ref because the bonus case closes the popup by itself; the wait below tests it
        // before touching the animation.
        engine::Ref<ZBLQotdRewardPopup> popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLQotdRewardPopup>(false);
        ASSERT_TRUE(popup);
        popup->Init(reward, c.bonus);
        ASSERT_EQ(Shown<ZBLQotdRewardPopup>(), popup.get());
        EXPECT_EQ(popup->rewardImg->spriteName(), popup->gemSp);
        EXPECT_EQ(TextOf(popup->rewardValue), std::to_string(c.gems));
        if (c.knobs) SaveShot("qotd_reward_gems");

        ASSERT_TRUE(TapOn(popup->collectButton));
        EXPECT_EQ(App::player->gems, 5 + c.gems);
        EXPECT_EQ(payouts.events, std::vector<std::string>{"NonCoin Award:Question of the Day Event"});
        ASSERT_TRUE(popup->gemAnim->IsPlaying()) << "no gem animation";
        EXPECT_FALSE(popup->collectButton->IsInteractable());
        EXPECT_FALSE(popup->coinAnim->gameObject().activeSelf()) << "the coin counter shows for gems";

        ASSERT_TRUE(RunUntil([&] { return !popup || !popup->gemAnim->IsPlaying(); }, 10.0));
        Step(2);
        // The bonus reward is the last step: play ends, the lobby is loaded and the popup goes.
        // After a first reward the same popup stays open with the bonus offer, even when it paid
        // gems instead of coins.
        if (c.bonus) {
            EXPECT_FALSE(manager.IsPlaying());
            EXPECT_EQ(meta->loads, std::vector<SceneType>{SceneType::Lobby});
            EXPECT_EQ(meta->immediateLoads, std::vector<bool>{false});
            RunFor(0.5);
            EXPECT_EQ(Shown<ZBLQotdRewardPopup>(), nullptr);
        } else {
            ASSERT_TRUE(popup);
            EXPECT_TRUE(Active(popup->bonusQuestionGroup));
            EXPECT_TRUE(manager.IsPlaying());
            EXPECT_TRUE(meta->loads.empty());
        }
    }
}

TEST_F(QuestionOfTheDayTest, StartPopupCloseAndIncorrectPopupOk) {
    auto meta = trivia_scene::RecordSceneLoads();
    ZBLQuestionOfTheDayManager& manager = Launch();
    Load(7);
    MetaGameBehavior& title = MetaGameBehavior::Current();

    // The start popup's cross closes it and starts nothing.
    title.ShowUGUIMonolith<ZBLQotdPopup>(false);
    ZBLQotdPopup* start = Shown<ZBLQotdPopup>();
    ASSERT_NE(start, nullptr);
    SaveShot("qotd_start_popup");
    ASSERT_TRUE(TapOn(start->closeButton));
    RunFor(0.5);
    EXPECT_EQ(Shown<ZBLQotdPopup>(), nullptr);
    EXPECT_FALSE(manager.IsPlaying());
    // Closing the start popup does not use up the day; that happens when play is tapped.
    EXPECT_TRUE(manager.IsEligible());
    EXPECT_TRUE(meta->loads.empty());

    // A wrong answer's popup: OK ends it and goes back to the lobby.
    manager.Status->playing = true;
    title.ShowUGUIMonolith<ZBLQotdIncorrectPopup>(false);
    ZBLQotdIncorrectPopup* wrong = Shown<ZBLQotdIncorrectPopup>();
    ASSERT_NE(wrong, nullptr);
    bool says = false;
    // Searches all labels below the popup, so the check holds wherever the message sits in its
    // layout.
    for (engine::Text* t : wrong->GetComponentsInChildren<engine::Text>())
        if (t->text() == "Sorry, that's not right!") says = true;
    EXPECT_TRUE(says);
    SaveShot("qotd_incorrect_popup");
    ASSERT_TRUE(TapOn(wrong->okButton));
    // Play has ended and the lobby load has been requested as soon as the tap returns; only the
    // closing of the popup needs the half second that follows.
    EXPECT_FALSE(manager.IsPlaying());
    EXPECT_EQ(meta->loads, std::vector<SceneType>{SceneType::Lobby});
    EXPECT_EQ(meta->immediateLoads, std::vector<bool>{false});
    RunFor(0.5);
    EXPECT_EQ(Shown<ZBLQotdIncorrectPopup>(), nullptr);
}

}  // namespace
}  // namespace qotd_test
