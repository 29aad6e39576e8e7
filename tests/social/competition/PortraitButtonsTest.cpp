// The portrait buttons on their templates: hidden below the portraits'
// unlock level and, for the picture button, in a title without portrait
// collections; and the layout they take off the new level-complete screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "social/competition/PortraitCollectionEntryButton.h"
#include "social/competition/PortraitCollectionLevelCompleteButton.h"
#include "social/competition/PortraitCollectionLobbyButton.h"
#include "tests/social/competition/PortraitFixture.h"

namespace portrait_test {
namespace {

// Builds the portrait buttons from their templates beside a running event, lets a few frames pass,
// and reads what they show and how large they are. The title's behaviour, the player's level and
// the event are put in place before a button is made, so that its start already finds them. The
// lobby's button looks again on a frame count later, so the number of steps between a change and a
// check is part of the test.
class PortraitButtons : public PortraitTest {
protected:
    void SetUp() override {
        PortraitTest::SetUp();
        // The unlock level is pinned to 8 after the base set-up, and the tests give levels
        // relative to it: offsets -1, 0 and 5 mean levels 7, 8 and 13.
        App::getGameEcon()->portriatCollectionUnlockLevel = 8;
    }
    template <class T>
    T& Make(const char* path) {
        // The ASSERT macros return without a value, which a function returning a reference does
        // not allow, so both checks are EXPECTs that print the template's path.
        engine::GameObject* made = engine::Templates::Instantiate(path);
        EXPECT_NE(made, nullptr) << path;
        T* button = made->GetComponent<T>();
        EXPECT_NE(button, nullptr) << path;
        return *button;
    }
    static int UnlockLevel() { return App::getGameEcon()->portriatCollectionUnlockLevel; }
    // The picture button can be hidden in several ways, and one is enough: its object is inactive,
    // its canvas group is at alpha 0, or its inner button is absent or not interactable. A missing
    // canvas group counts as opaque.
    static bool Visible(PortraitCollectionEntryButton& entry) {
        if (!entry.gameObject().activeInHierarchy()) return false;
        auto* group = entry.GetComponent<engine::CanvasGroup>();
        return (!group || group->alpha() > 0) && entry.buttonToLock && entry.buttonToLock->interactable();
    }
};

TEST_F(PortraitButtons, HideBelowTheUnlockLevelAndInTitlesWithoutCollections) {
    Data(Asset({"A", "B"}, false));
    OMBPortraitCollectionController& event = Event();
    struct Case {
        const char* what;
        bool collections;  // the title has portrait collections
        int levelOffset;   // from the unlock level
        // The two answers part in the last row: without portrait collections the picture button
        // hides, while the lobby's event button still shows at level 13.
        bool entryShown, eventShown;
    };
    const Case cases[] = {
        {"one level short", true, -1, false, false},
        {"at the unlock level", true, 0, true, true},
        {"well past it", true, 5, true, true},
        {"a title without collections", false, 5, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.collections)
            App::getBehavior()->metaGameBehavior = std::make_shared<ZBLMetaGameBehavior>();
        else
            App::getBehavior()->metaGameBehavior.reset();
        // Checks the set-up itself: with the behaviour reset, Current() must still answer, and
        // must report that collections are unsupported.
        ASSERT_EQ(MetaGameBehavior::Current().supportsPortraitCollection(), c.collections);
        SetLevel(UnlockLevel() + c.levelOffset);
        RunEvent(event, "A", 300);
        event.currentProgress()->hasStartedInstance = true;
        auto& entry = Make<PortraitCollectionEntryButton>(PortraitCollectionEntryButton::kTemplatePath);
        auto& lobby = Make<PortraitCollectionLobbyButton>(PortraitCollectionLobbyButton::kTemplatePath);
        Step(2);
        EXPECT_EQ(Visible(entry), c.entryShown);
        EXPECT_EQ(lobby.button->gameObject().activeSelf(), c.eventShown);
        // Nothing is unlocked, so the first portrait's price of 1000 applies, and 300 / 1000 gives
        // 30%.
        if (c.eventShown) EXPECT_EQ(lobby.buttonText->text(), "30%");
        engine::Object::Destroy(&entry.gameObject());
        engine::Object::Destroy(&lobby.gameObject());
        Step(1);
    }
    // The lobby's button looks again every 20 frames: it shows once the level is reached.
    App::getBehavior()->metaGameBehavior = std::make_shared<ZBLMetaGameBehavior>();
    SetLevel(UnlockLevel() - 1);
    auto& lobby = Make<PortraitCollectionLobbyButton>(PortraitCollectionLobbyButton::kTemplatePath);
    Step(2);
    ASSERT_FALSE(lobby.button->gameObject().activeSelf());
    SetLevel(UnlockLevel());
    // Two frames have passed since the button was made, so this ends at frame 12, short of the
    // 20-frame look. The next 12 frames end at 24, past it.
    Step(10);
    EXPECT_FALSE(lobby.button->gameObject().activeSelf()) << "not before its next look";
    Step(12);
    EXPECT_TRUE(lobby.button->gameObject().activeSelf());
}

TEST_F(PortraitButtons, OffTheNewScreenTheyTakeTheOldLayout) {
    App::getBehavior()->metaGameBehavior = std::make_shared<ZBLMetaGameBehavior>();
    SetLevel(UnlockLevel());
    Data(Asset({"A"}, false));
    OMBPortraitCollectionController& event = Event();
    RunEvent(event, "A", 300);
    event.currentProgress()->hasStartedInstance = true;
    auto rect = [](engine::Component* c) { return c->gameObject().GetComponent<engine::RectTransform>(); };
    struct Shown {
        const char* what;
        engine::RectTransform* button;
        engine::RectTransform* picture;
    };
    auto& entry = Make<PortraitCollectionEntryButton>(PortraitCollectionEntryButton::kTemplatePath);
    auto& lobby = Make<PortraitCollectionLobbyButton>(PortraitCollectionLobbyButton::kTemplatePath);
    auto& complete = Make<PortraitCollectionLevelCompleteButton>(PortraitCollectionLevelCompleteButton::kTemplatePath);
    // Sizes set elsewhere before their start give way to the old layout.
    for (engine::Component* c : {static_cast<engine::Component*>(&entry), static_cast<engine::Component*>(&lobby),
                                 static_cast<engine::Component*>(&complete)})
        rect(c)->SetSizeDelta({300, 300});
    // The pictures are disturbed too, one in position and one in size, so a start that left them
    // alone would fail the checks below.
    rect(entry.portraitImage.get())->SetAnchoredPosition({0, 0});
    rect(lobby.portraitImage.get())->SetSizeDelta({150, 150});
    Step(2);
    const Shown shown[] = {
        {"the picture button", rect(&entry), rect(entry.portraitImage.get())},
        {"the lobby's event button", rect(&lobby), rect(lobby.portraitImage.get())},
        {"the old level complete's event button", rect(&complete), rect(complete.portraitImage.get())},
    };
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.what);
        ASSERT_NE(s.button, nullptr);
        ASSERT_NE(s.picture, nullptr);
        EXPECT_FLOAT_EQ(s.button->sizeDelta().x, 160);
        EXPECT_FLOAT_EQ(s.button->sizeDelta().y, 170.9f);
        EXPECT_FLOAT_EQ(s.picture->sizeDelta().x, 120);
        EXPECT_FLOAT_EQ(s.picture->sizeDelta().y, 120);
        EXPECT_FLOAT_EQ(s.picture->anchoredPosition().x, 0);
        EXPECT_FLOAT_EQ(s.picture->anchoredPosition().y, 8);
    }
    // On the new screen the button keeps the size its panel gives it.
    auto& v2 = Make<PortraitCollectionLevelCompleteButton>(PortraitCollectionLevelCompleteButton::kTemplatePath);
    // Set before the first step, because the old layout is applied at the start. The text check
    // below shows that the button still fills itself in and leaves out just the sizing.
    v2.isV2LevelComplete = true;
    rect(&v2)->SetSizeDelta({300, 300});
    Step(2);
    EXPECT_FLOAT_EQ(rect(&v2)->sizeDelta().x, 300);
    EXPECT_EQ(v2.buttonText->text(), "30%");
}

}  // namespace
}  // namespace portrait_test
