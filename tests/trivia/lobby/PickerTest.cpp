// The star multiplier picker: its lock, the tier choice with the play
// button's counted cost, the message it posts, a server sync that opens it
// and an empty cost list.
#include "core/persistence/CPlayerPrefs.h"
#include "engine/object/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "tests/trivia/lobby/TriviaLobbyFixture.h"
#include "ui/widgets/DynamicToolTip.h"
#include "trivia/progression/ZBLStarMultiplierButton.h"
#include "trivia/quiz/ZBLMainController.h"

namespace trivia_lobby_test {
namespace {

// Counts the "OnStarMultiChanged" messages.
class MultiListener : public engine::Behaviour {
public:
    int heard = 0;
    void OnStarMultiChanged(const Notification&) { ++heard; }
};

// Adds a listener to the stage so that tests can count the picker's posts as well as look at its
// buttons. A silent picker matters as much as a posting one: the play button takes its cost
// refresh from this message.
class PickerTest : public TriviaLobbyTest {
protected:
    void SetUp() override {
        TriviaLobbyTest::SetUp();
        // Ties the message name to the member function. The observer below is added by name alone,
        // so the handler must be known before the scene loads and the first post goes out.
        NotificationCenter::RegisterHandler<MultiListener>("OnStarMultiChanged", &MultiListener::OnStarMultiChanged);
        // The listener comes first, so it hears the posts of the pieces' first refresh.
        engine::SceneManager::RegisterScene("Stage", [this](engine::Scene&) {
            // Each load makes a new listener whose count starts at zero. Read the member again
            // after a load; a pointer kept from an earlier one refers to the old scene's object.
            listener = &engine::GameObject::Create("Listener")->AddComponent<MultiListener>();
            NotificationCenter::DefaultCenter()->AddObserver(listener, "OnStarMultiChanged");
            BuildStage();
        });
    }
    void LoadListening(int level) { Load(level); }
    static std::string TierPath(int i) { return "Canvas/StarMultiplierPicker/Buttons/Tier" + std::to_string(i); }
    // One flag per tier, in the order of myButtons. In an open picker the chosen tier is the
    // single false entry; in a locked picker all four are false.
    static std::vector<bool> Tappable(ZBLStarMultiplierPicker& picker) {
        std::vector<bool> out;
        for (const auto& b : picker.myButtons) out.push_back(b->myButton->interactable());
        return out;
    }
    // Null until the first load has run the stage builder.
    MultiListener* listener = nullptr;
};

TEST_F(PickerTest, LockedWhileTheUnlockIsOffOrAboveTheLevel) {
    // An unlock of -1 means the feature is off at whatever level, hence the row with level 40. The
    // row with 6 and 5 is one level short.
    const struct {
        int unlock;
        int level;
    } cases[] = {{-1, 5}, {6, 5}, {-1, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unlock << " at level " << c.level);
        Econ().variableEntryUnlock = c.unlock;
        // A tier chosen while it was open does not count while it is locked.
        CPlayerPrefs::SetInt("curMulti", 3);
        LoadListening(c.level);
        ZBLStarMultiplierPicker& picker = Picker();
        EXPECT_TRUE(Shown(picker.lockedParentObject));
        EXPECT_EQ(Tappable(picker), std::vector<bool>(4, false));
        EXPECT_EQ(listener->heard, 0);
        // The results of the taps are ignored on purpose; the stored tier and the message count
        // below tell whether one got through.
        for (int i = 0; i < 4; ++i) engine::testing::Tap(TierPath(i));
        Step(1);
        // The lock leaves the stored choice alone. The fallback of -1 keeps a missing key from
        // passing as a tier.
        EXPECT_EQ(CPlayerPrefs::GetInt("curMulti", -1), 3);
        EXPECT_EQ(listener->heard, 0);
        // With tier 3 still stored, the cost falls back to the base entry of 100.
        EXPECT_EQ(Play().entryCost(), 100);
        EXPECT_EQ(CostShown(Play()), "100");
    }
}

TEST_F(PickerTest, TappingTheLockedPickerTellsItsLevelUnlessTheFeatureIsOff) {
    const struct {
        int unlock;
        const char* tooltip;  // empty: none
    } cases[] = {{7, "Unlocks at level 7"}, {-1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlock);
        Econ().variableEntryUnlock = c.unlock;
        LoadListening(5);
        engine::testing::Tap("Canvas/StarMultiplierPicker");
        Step(2);
        std::vector<std::string> shown;
        // Collects all tooltips in the scene, so a second one would fail the comparison just as a
        // missing one would.
        for (DynamicToolTip* tip : engine::Object::FindObjectsOfType<DynamicToolTip>())
            shown.push_back(tip->topToolTipText->text());
        EXPECT_EQ(shown, c.tooltip[0] ? std::vector<std::string>{c.tooltip} : std::vector<std::string>{});
        EXPECT_EQ(listener->heard, 0);
    }
}

TEST_F(PickerTest, ChoosingATierLocksItsButtonPostsAndCountsTheCost) {
    // The unlock equals the level, which already opens the picker.
    Econ().variableEntryUnlock = 5;
    LoadListening(5);
    ZBLStarMultiplierPicker& picker = Picker();
    EXPECT_FALSE(Shown(picker.lockedParentObject));
    std::vector<std::string> labels;
    for (const auto& b : picker.myButtons) labels.push_back(b->displayText->text());
    EXPECT_EQ(labels, (std::vector<std::string>{"1X", "2X", "5X", "10X"}));
    // With no tier stored, the first one is the chosen one, so its button is off from the start.
    EXPECT_EQ(Tappable(picker), (std::vector<bool>{false, true, true, true}));
    // The number of posts at start is not fixed, so later checks count from this baseline.
    const int heardAtStart = listener->heard;
    EXPECT_GE(heardAtStart, 1) << "an unlocked picker tells the play buttons after its refresh";
    // Lets any running count of the cost text finish, so that the tap below starts it from 100.
    RunFor(0.3);
    ASSERT_EQ(CostShown(Play()), "100");

    ASSERT_TRUE(Tapped(TierPath(2)));
    // This is the tier's index and not its factor: index 2 is the button labelled 5X, and its
    // entry costs 300.
    EXPECT_EQ(ZBLMainController::currentMultiplier(), 2);
    EXPECT_EQ(Tappable(picker), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(listener->heard, heardAtStart + 1);
    EXPECT_EQ(Play().entryCost(), 300);
    // entryCost() jumps to 300 at once while the text counts up. After 0.1 seconds it must be
    // strictly between 100 and 300, and after 0.22 seconds it must have arrived.
    RunFor(0.1);
    const int midway = std::stoi(CostShown(Play()));
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 300);
    RunFor(0.12);
    EXPECT_EQ(CostShown(Play()), "300");
    // The chosen tier cannot be tapped again.
    engine::testing::Tap(TierPath(2));
    EXPECT_EQ(listener->heard, heardAtStart + 1);
}

TEST_F(PickerTest, ServerSyncThatOpensTheFeatureUnlocksThePicker) {
    Econ().variableEntryUnlock = 8;
    LoadListening(5);
    ZBLStarMultiplierPicker& picker = Picker();
    ASSERT_TRUE(Shown(picker.lockedParentObject));
    // Changing the value does nothing by itself; the picker looks at it again when the sync
    // message arrives. No frame is stepped after the post, so the refresh has to happen within it.
    Econ().variableEntryUnlock = 5;
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerSync");
    EXPECT_FALSE(Shown(picker.lockedParentObject));
    EXPECT_EQ(Tappable(picker), (std::vector<bool>{false, true, true, true}));
    // The locked picker posted nothing at load, so the one message is the one from unlocking.
    EXPECT_EQ(listener->heard, 1);
}

TEST_F(PickerTest, EmptyCostListHidesThePickerAndTheNextEnableTriesAgain) {
    Econ().variableEntryUnlock = 5;
    // A copy, taken before the list is cleared, so the same costs can be put back below.
    const std::vector<int> costs = Econ().variableEntryCost;
    Econ().variableEntryCost.clear();
    LoadListening(5);
    // Searched from the canvas transform because the picker is expected to be inactive by now.
    engine::Transform* found = canvas->transform().Find("StarMultiplierPicker");
    ASSERT_NE(found, nullptr);
    engine::GameObject* go = &found->gameObject();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(log().Contains("Error parsing variable entry cost knobs"));
    auto* picker = go->GetComponent<ZBLStarMultiplierPicker>();
    // Staying false is what lets the next enable run the setup again instead of taking it as done.
    EXPECT_FALSE(picker->hasSetup);
    EXPECT_EQ(listener->heard, 0);

    Econ().variableEntryCost = costs;
    // Activating the object is the only trigger here; no sync message is posted and the scene is
    // not reloaded.
    go->SetActive(true);
    Step(1);
    EXPECT_TRUE(picker->hasSetup);
    EXPECT_EQ(picker->myButtons[3]->displayText->text(), "10X");
    EXPECT_GE(listener->heard, 1);
}

}  // namespace
}  // namespace trivia_lobby_test
