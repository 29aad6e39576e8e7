// What the panel's pages reach: sharing the error log, the notification
// burst, the window loader, and the console's rows drawn as controls.
#include <string>
#include <vector>

#include "core/app/PrefabsFromFolder.h"
#include "core/util/ClipboardHelper.h"
#include "engine/base/Log.h"
#include "engine/input/TestInput.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "platform/Platform.h"
#include "platform/system/DeviceServices.h"
#include "services/KVGenericNotificationsManager.h"
#include "titles/editions/HVSDailyBibleVerseManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "tests/devtools/panel/DebugPanelFixture.h"
#include "tests/support/NotificationRecords.h"
#include "ui/themes/KVResources.h"

namespace debug_panel_test {
namespace {

using platform::debugconsole::OptionContainer;
using platform::debugconsole::RowKind;

// Follows the panel's actions through to their effects: log text into the share records and the
// clipboard, notifications into the device's record, windows into the loader's table, and taps or
// typing into a page's fields. The tests on the plain fixture create the objects they need
// themselves, while ConsoleRowsTest replaces the shown pages with one SamplePage bound to its own
// members. Drawn rows do not watch those members, so a test that changes one directly must raise
// the property and step a frame before it reads the row.
TEST_F(DebugPanelTest, ShareSendsTheErrorLogUnderItsSubjectAndCopiesIt) {
    Instantiate();
    // Must come before the errors are logged, since the listener collects only what arrives while
    // it is registered.
    EngineLoggerListener::RegisterForLogs();
    engine::Log::Error("first failure");
    engine::Log::Exception("second failure");
    // Each entry is followed by three line breaks, the last one included, so entries can be
    // appended without a special case.
    const std::string log = "first failure\n\n\nsecond failure\n\n\n";
    ASSERT_EQ(EngineLoggerListener::ErrorLogText(), log);

    MaxaroonSROptionsMain::ShareClientErrors();
    const auto& shares = platform::Platform::Current()->Share()->Records();
    ASSERT_FALSE(shares.empty());
    // The log goes out twice, in the first and fourth fields, with the subject in the third and
    // the other two empty.
    EXPECT_EQ(shares.back().fields, (std::vector<std::string>{log, "", "Latest Error Logs", log, ""}));
    EXPECT_EQ(ClipboardHelper::clipBoard(), log);

    // The rows of the root page do the same.
    ClipboardHelper::SetClipBoard("");
    engine::Log::Error("third failure");
    // The clipboard was emptied just before, so a match can only come from this row. Sharing did
    // not clear the log either: the copy holds all three errors.
    RowOf("Copy Client Errors")->invoke();
    EXPECT_EQ(ClipboardHelper::clipBoard(), log + "third failure\n\n\n");
}

// The burst posts every kind forced: with each switch off, they all still go.
TEST_F(DebugPanelTest, TheNotificationBurstPostsEveryKindInItsOrderForced) {
    hbtest::StartNotifications("Zorbalee");
    // The verse of the religious edition and the main title's lives take part when they exist.
    engine::GameObject::Create("Verses")->AddComponent<HVSDailyBibleVerseManager>();
    engine::GameObject::Create("ZBLDataParser")->AddComponent<ZBLDataParser>();
    auto& manager = engine::GameObject::Create("Generic")->AddComponent<KVGenericNotificationsManager>();
    Step(1);
    engine::Ref<DebugPanelInstantiator> panel = Instantiate();
    // Each entry refers to the manager's own static switch and has room for its old value, so the
    // loops below write to the real flags.
    struct Switch {
        bool& flag;
        bool saved;
    } switches[] = {{KVGenericNotificationsManager::dailyBonusEnable, false},
                    {KVGenericNotificationsManager::postAdEnabled, false},
                    {KVGenericNotificationsManager::levelAnswerEnabled, false},
                    {KVGenericNotificationsManager::dailyBibleVerseEnabled, false},
                    {KVGenericNotificationsManager::dcMorningReminderEnabled, false},
                    {KVGenericNotificationsManager::dcEveningReminderEnabled, false}};
    for (Switch& s : switches) {
        s.saved = s.flag;
        s.flag = false;
    }
    // Control step: these two sends without force must post nothing. Otherwise the posts further
    // down would not show that the burst overrides the switches.
    manager.SendDailyBonusNotification();
    manager.SendPostAdNotification();
    ASSERT_TRUE(hbtest::DeviceNotifications().Posts().empty()) << "switched off, nothing goes unforced";

    panel->StartSendingAllNofis();
    std::vector<int> kinds;
    for (const platform::NotificationPost& p : hbtest::DeviceNotifications().Posts()) {
        const int kind = std::stoi(p.type);
        // Neighbouring posts of one kind count once, so types 3, 3, 5 become 3, 5. A kind that
        // came back after another one would be listed again and break the comparison, which is how
        // the order is checked.
        if (kinds.empty() || kinds.back() != kind) kinds.push_back(kind);
    }
    // The switches are static and would stay off for later tests, so they are put back before the
    // result is compared.
    for (Switch& s : switches) s.flag = s.saved;
    auto id = [](NotificationType type) { return static_cast<int>(type); };
    EXPECT_EQ(kinds, (std::vector<int>{id(NotificationType::LEVEL_ANSWER), id(NotificationType::DC_REMINDER_M),
                                       id(NotificationType::DC_REMINDER_E), id(NotificationType::POST_AD),
                                       id(NotificationType::BONUS_CREDITS), id(NotificationType::FREE_HINT_48),
                                       id(NotificationType::FREE_HINT_1), id(NotificationType::DAILY_BIBLE_VERSE),
                                       id(NotificationType::ZBL_EXTRA_LIFE)}));
}

// ---- the window loader ----

class DebugTestWindow : public engine::Behaviour {};

TEST_F(DebugPanelTest, TheWindowLoaderKeepsItsWindowAndReplacesADestroyedOne) {
    engine::TypeRegistry::Register<DebugTestWindow>("DebugTestWindow");
    // The path has to agree with the folder name set below and with the window name passed to
    // GetWindow, for that is how a request by name finds this template.
    engine::Templates::Register(KVResources::gameResourcesPath() + "DebugWindows/DebugTestWindow",
                                [](engine::GameObject& root) { root.AddComponent<DebugTestWindow>(); });
    engine::GameObject* holder = engine::GameObject::Create("DebugWindows");
    auto& folder = holder->AddComponent<PrefabsFromFolder>();
    folder.instantiateAllOnAwake = false;
    folder.folder = "DebugWindows";
    auto& loader = holder->AddComponent<DebugWindowManager>();
    Step(1);

    engine::Component* first = loader.GetWindow("DebugTestWindow");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(loader.GetWindow("DebugTestWindow"), first) << "loaded once";
    engine::Ref<engine::GameObject> firstObject(&first->gameObject());
    // Hidden first, so the next call has to do two things: return the window already loaded and
    // make it active again.
    firstObject->SetActive(false);
    EXPECT_EQ(loader.ShowWindow("DebugTestWindow"), first);
    EXPECT_TRUE(firstObject->activeSelf());

    // Destroys the object at once and not at the end of the frame, so the very next GetWindow
    // meets a table entry whose window is gone.
    engine::DestroyImmediate(firstObject.get());
    engine::Component* second = loader.GetWindow("DebugTestWindow");
    ASSERT_NE(second, nullptr) << "a destroyed window is loaded again";
    EXPECT_EQ(loader.loadedWindows["DebugTestWindow"].get(), &second->gameObject()) << "its entry replaced";
    EXPECT_EQ(loader.GetWindow("DebugTestWindow"), second);
    // One instance in the scene shows that the repeated calls added no further copies next to the
    // replacement.
    EXPECT_EQ(engine::Object::FindObjectsOfType<DebugTestWindow>(true).size(), 1u);
    EXPECT_EQ(loader.GetWindow("NoSuchWindow"), nullptr);
}

// ---- rows as controls ----

class SamplePage : public OptionContainer {
public:
    int number = 7;
    std::string text = "hello";
    bool on = false;
    std::string value = "v1";
    // The rows' getters and setters capture this, so they stay bound to this very object; a copied
    // page would still read and write the original's fields. "Value" has only a getter and cannot
    // be edited from the console.
    SamplePage() {
        AddNumber("Number", "Number", "Sample", 1, [this] { return number; }, [this](int v) { number = v; });
        AddText("Text", "Text", "Sample", 2, [this] { return text; }, [this](const std::string& v) { text = v; });
        AddSwitch("On", "On", "Sample", 3, [this] { return on; }, [this](bool v) { on = v; });
        AddValue("Value", "Value", "Sample", 4, [this] { return value; });
    }
};

class ConsoleRowsTest : public DebugPanelTest {
protected:
    void SetUp() override {
        DebugPanelTest::SetUp();
        Instantiate();
        // The sample page alone, in place of the title page.
        const auto shown = Console().OptionContainers();
        // Walks a copy of the page list, because each removal changes the console's own list.
        for (auto* other : shown) Console().RemoveOptionContainer(*other);
        Console().AddOptionContainer(page);
        Console().ShowDebugPanel();
        Step(1);
    }
    void TearDown() override {
        // The page is destroyed together with the fixture, so the console has to let go of it
        // first.
        if (DebugService::Instance()) Console().RemoveOptionContainer(page);
        DebugPanelTest::TearDown();
    }
    static engine::GameObject* Drawn(const std::string& member) {
        return engine::GameObject::Find("DebugConsoleRoot/DebugPanel/Scroll/Content/Row_" + member);
    }
    // Types into the row's field and presses return.
    static void Enter(const std::string& member, const std::string& typed) {
        engine::GameObject* field = engine::GameObject::Find("DebugConsoleRoot/DebugPanel/Scroll/Content/Row_" +
                                                             member + "/Field");
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(engine::testing::Tap("DebugConsoleRoot/DebugPanel/Scroll/Content/Row_" + member + "/Field")
                        .reachedTarget());
        auto* input = field->GetComponent<engine::InputField>();
        ASSERT_NE(input, nullptr);
        // Typing adds to what the field holds: without clearing, "42" typed after "7" would read
        // "742". Clearing without notification keeps the empty text from being reported as an
        // edit. The line break typed next submits the field.
        input->SetTextWithoutNotify("");
        ASSERT_TRUE(engine::testing::TypeText(typed + "\n"));
    }
    static std::string FieldText(const std::string& member) {
        return engine::GameObject::Find("DebugConsoleRoot/DebugPanel/Scroll/Content/Row_" + member + "/Field")
            ->GetComponent<engine::InputField>()
            ->text();
    }
    SamplePage page;
};

// The cases build on each other: "-5" is accepted, and the three inputs after it must leave it in
// place. A lone minus and an empty field are no numbers, and 99999999999 exceeds the int maximum
// of 2147483647. In each case the field must go back to showing the held value, not the rejected
// text.
TEST_F(ConsoleRowsTest, ANumberFieldTakesIntegersAndShowsTheHeldValueOtherwise) {
    const struct {
        const char* typed;
        int held;
    } cases[] = {{"42", 42}, {"-5", -5}, {"-", -5}, {"", -5}, {"99999999999", -5},
                 // The field takes no letters: what is left is the number.
                 {"4x", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Enter("Number", c.typed);
        Step(1);
        EXPECT_EQ(page.number, c.held);
        EXPECT_EQ(FieldText("Number"), std::to_string(c.held));
    }
}

TEST_F(ConsoleRowsTest, TextSwitchAndValueRowsWriteAndReRead) {
    Enter("Text", "typed words");
    Step(1);
    EXPECT_EQ(page.text, "typed words") << "committed on submit";

    engine::GameObject* toggleRow = Drawn("On");
    ASSERT_NE(toggleRow, nullptr);
    ASSERT_NE(toggleRow->GetComponent<engine::Toggle>(), nullptr);
    ASSERT_TRUE(engine::testing::Tap("DebugConsoleRoot/DebugPanel/Scroll/Content/Row_On").reachedTarget());
    // Checked without a Step: the tap itself must have called the row's setter.
    EXPECT_TRUE(page.on);

    // A value row shows the getter's value again once its page says it changed.
    auto shown = [] { return Drawn("Value")->GetComponentInChildren<engine::Text>()->text(); };
    // The lambda looks the row up again on each call, because a refresh may replace the drawn
    // object and leave an earlier pointer stale.
    EXPECT_EQ(shown(), "Value: v1");
    page.value = "v2";
    // Changing the member alone draws nothing new; the old text stays until the page raises the
    // property.
    EXPECT_EQ(shown(), "Value: v1");
    page.RaisePropertyChanged("Value");
    Step(1);
    EXPECT_EQ(shown(), "Value: v2");
    // The switch follows its getter too.
    page.on = false;
    // The member was set behind the toggle's back, which is still drawn as on after the tap. Only
    // reading the getter again can turn it off.
    page.RaisePropertyChanged("On");
    Step(1);
    EXPECT_FALSE(Drawn("On")->GetComponent<engine::Toggle>()->isOn());
}

TEST_F(ConsoleRowsTest, PinnedRowsShowInTheDockWhileThePanelIsHidden) {
    int pressed = 0;
    // Has a category of its own, so pinning "Pinned" takes in this one row and none of the sample
    // rows.
    page.AddAction("PinnedAction", "Pinned Action", "Pinned", 9, [&] { ++pressed; });
    Console().PinAllOptions("Pinned");
    ASSERT_EQ(Console().PinnedRows().size(), 1u);
    engine::GameObject* dock = Console().Dock();
    ASSERT_NE(dock, nullptr);
    EXPECT_FALSE(dock->activeSelf()) << "hidden behind the open panel";
    Console().HideDebugPanel();
    Step(1);
    EXPECT_TRUE(dock->activeSelf());
    ASSERT_EQ(dock->transform().childCount(), 1);
    ASSERT_TRUE(engine::testing::Tap("DebugConsoleRoot/PinnedDock/Row_PinnedAction").reachedTarget());
    EXPECT_EQ(pressed, 1);
    Console().ShowDebugPanel();
    // The dock has to be gone as soon as the call returns; no frame is stepped here, unlike after
    // hiding the panel.
    EXPECT_FALSE(dock->activeSelf());
    Console().ClearPinnedOptions();
    // With the panel hidden again, the empty pin list is the only reason left for the dock to stay
    // off.
    Console().HideDebugPanel();
    Step(1);
    EXPECT_FALSE(dock->activeSelf()) << "nothing pinned, no dock";
}

TEST_F(ConsoleRowsTest, ATapOnARowThatRedrawsTheListLeavesNoStaleRow) {
    int taps = 0;
    // The action raises a change while its own tap is still being handled, so the list is asked to
    // redraw while the pressed row is in use.
    page.AddAction("Redraw", "Redraw", "Sample", 5, [&] {
        ++taps;
        page.RaisePropertyChanged("Value");
    });
    // The row was added after the page was already on screen, so the list is redrawn before the
    // tap looks for it.
    Console().Refresh();
    Step(1);
    ASSERT_TRUE(engine::testing::Tap("DebugConsoleRoot/DebugPanel/Scroll/Content/Row_Redraw").reachedTarget());
    Step(1);
    // The second tap finds the row by path after the redraw and must reach a live row with its
    // action still attached, which the count of 2 confirms.
    ASSERT_TRUE(engine::testing::Tap("DebugConsoleRoot/DebugPanel/Scroll/Content/Row_Redraw").reachedTarget());
    Step(1);
    EXPECT_EQ(taps, 2);
    int rows = 0;
    engine::Transform& content =
        engine::GameObject::Find("DebugConsoleRoot/DebugPanel/Scroll/Content")->transform();
    // Find returns a single object even when two share a name, so the children are counted one by
    // one. Each match adds 1, and an old row left beside the new one would give 2.
    for (int i = 0; i < content.childCount(); ++i) rows += content.GetChild(i)->gameObject().name() == "Row_Redraw";
    EXPECT_EQ(rows, 1);
}

}  // namespace
}  // namespace debug_panel_test
