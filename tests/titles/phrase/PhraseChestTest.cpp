// The multiplier chest through a level: wrong letters step it down, its record
// carries it across a restart and ends with the level, and its strip shows the
// chests lost, in play and to come, with a tooltip on a tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TestInput.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "core/util/ScreenCamera.h"
#include "core/util/WidgetStyle.h"
#include "tests/support/Screenshots.h"
#include "tests/titles/phrase/PhraseLoopFixture.h"
#include "titles/phrase/modes/OMBPromoCategoriesGameplayController.h"
#include "titles/phrase/results/OMBMultiplierChestChestUI.h"
#include "titles/phrase/ui/OMBKeyboard.h"

namespace phrase_test {
namespace {

using C = OMBChestType;

// Plays right and wrong letters and compares the chest in the places that hold it: the chest
// object, the level state, the stored record and the drawn strip. Fresh deletes both saved keys
// before it starts a level, while a bare Start resumes what is stored, so the choice between them
// decides what a test proves. A strip has to be made before the start that receives it. Drawn
// turns an icon's marks into a word, so that a whole strip compares as a list.
class PhraseChest : public PhraseShippedTest {
protected:
    // The strip from its template on a portrait canvas, near the screen's top
    // as the gameplay screen places it.
    OMBMultiplerChestGameplayUI& MakeStrip() {
        // A second call removes the earlier canvas first, so one strip is on screen at a time. A
        // reference returned by the previous call is no longer valid after this.
        if (stripCanvas) engine::DestroyImmediate(stripCanvas);
        engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        stripCanvas = canvas;
        WidgetStyle::Stretch(*canvas);
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<MainCameraCanvas>();
        auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
        engine::GameObject& back = WidgetStyle::Child(*canvas, "Backdrop");
        WidgetStyle::Stretch(back);
        // The backdrop ignores raycasts, so a tap meant for the strip can't land on it.
        WidgetStyle::ShapeImage(back, "shape/white", WidgetStyle::Hex(0x6A4BC4)).SetRaycastTarget(false);
        engine::GameObject* go =
            engine::Templates::Instantiate(OMBMultiplerChestGameplayUI::kTemplatePath, &canvas->transform());
        EXPECT_NE(go, nullptr) << "the strip's template is registered";
        auto& rect = *go->GetComponent<engine::RectTransform>();
        // Anchored to the middle of the canvas's top edge, with the offset below moving it 300
        // units down.
        rect.SetAnchorMin({0.5f, 1});
        rect.SetAnchorMax({0.5f, 1});
        rect.SetAnchoredPosition({0, -300});
        return *go->GetComponent<OMBMultiplerChestGameplayUI>();
    }
    // Starts a level on a clean slate: no level save and no chest record.
    OMBGameplayController& Fresh(int level, OMBMultiplerChestGameplayUI* strip = nullptr) {
        // Both keys have to go: a level save left behind would resume the old level, and a chest
        // record would bring back its chest.
        CPlayerPrefs::DeleteKey(kLevelSaveKey);
        CPlayerPrefs::DeleteKey(kChestKey);
        return Start(level, strip);
    }
    // Icons are stored in the order of the chest types, Wooden at 0 up to Diamond at 3. None has
    // no icon, and at() throws for it.
    static OMBMultiplierChestChestUI& Icon(OMBMultiplerChestGameplayUI& strip, C type) {
        return *strip.chestChestUIs.at(static_cast<size_t>(type));
    }
    // "lost", "future" or "current n" (the marks shown), as the icon shows it.
    static std::string Drawn(const OMBMultiplierChestChestUI& icon) {
        // The lost mark is tested first and decides alone, whatever the other marks of that icon
        // show.
        if (icon.lostImage->activeSelf()) return "lost";
        if (!icon.incorrectSection->activeSelf()) return "future";
        // Adds up the two wrong-letter marks, so an icon in play reads "current 0", "current 1" or
        // "current 2".
        return "current " + std::to_string(int(icon.incorrectEx1->activeSelf()) + int(icon.incorrectEx2->activeSelf()));
    }
    static std::vector<std::string> DrawnStrip(OMBMultiplerChestGameplayUI& strip) {
        std::vector<std::string> out;
        for (const auto& icon : strip.chestChestUIs) out.push_back(Drawn(*icon));
        return out;
    }

    engine::GameObject* stripCanvas = nullptr;
};

TEST_F(PhraseChest, EverySecondWrongLetterStepsTheChestDown) {
    // Level 5 plays ACTIONS SPEAK LOUDER THAN WORDS: it lacks B F G J M Q V X Y Z.
    const struct {
        const char* keys;
        C quality;
        int incorrects;
        std::vector<std::string> strip;  // Wooden to Diamond
    } cases[] = {
        {"Q", C::Diamond, 1, {"future", "future", "future", "current 1"}},
        {"QZ", C::Golden, 0, {"future", "future", "current 0", "lost"}},
        {"QZJ", C::Golden, 1, {"future", "future", "current 1", "lost"}},
        {"QTSZ", C::Golden, 0, {"future", "future", "current 0", "lost"}},  // right letters never reset the count
        {"QT", C::Diamond, 1, {"future", "future", "future", "current 1"}},
        {"QZJXVYBF", C::None, 0, {"lost", "lost", "lost", "lost"}},
        {"QZJXVYBFGM", C::None, 0, {"lost", "lost", "lost", "lost"}},  // nothing below None
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case gets a new strip and a cleared level, so no marks carry over from the case
        // before.
        OMBMultiplerChestGameplayUI& strip = MakeStrip();
        Fresh(5, &strip);
        ASSERT_EQ(chest->GetCurrentChestType(), C::Diamond);
        Press(c.keys);
        EXPECT_EQ(chest->GetCurrentChestType(), c.quality);
        EXPECT_EQ(chest->currentChestIncorrects, c.incorrects);
        EXPECT_EQ(State().chestType, c.quality) << "every save writes the chest into the state";
        EXPECT_EQ(DrawnStrip(strip), c.strip);
        const engine::Json record = engine::ParseJson(CPlayerPrefs::GetString(kChestKey));
        // Compares the whole object: the quality is written as a number, not a name, and the
        // record has no other fields.
        EXPECT_EQ(record, (engine::Json{{"quality", static_cast<int>(c.quality)}, {"incorrects", c.incorrects}}));
    }
}

TEST_F(PhraseChest, HintsRemovesAndTypedLettersLeaveTheChestAlone) {
    OMBGameplayController& level = Fresh(5);
    // One wrong letter leaves Diamond a single step from falling, so any action below that counted
    // by mistake would show up as Golden.
    Press("Q");
    level.DoPowerupHint();
    level.DoPowerupRemove();
    level.SolveModeEnter(false);
    // Z is not in the phrase, but in solve mode it is typed and not bought, so it must not count
    // as a wrong letter.
    Press("ZZZ");
    level.CheckAnswer(false, true);
    EXPECT_EQ(chest->GetCurrentChestType(), C::Diamond);
    EXPECT_EQ(chest->currentChestIncorrects, 1);
}

TEST_F(PhraseChest, ARestartKeepsTheChestAndTheQuitEndsItsRecord) {
    Fresh(5);
    Press("QZJ");
    ASSERT_EQ(chest->GetCurrentChestType(), C::Golden);

    // The app ends mid-level; the next scene resumes the level and its chest.
    Start(5);
    // Q, Z and J are still paid for; a level begun anew would hold more tokens.
    EXPECT_EQ(State().tokensRemaining, 135) << "the level resumed";
    EXPECT_EQ(chest->GetCurrentChestType(), C::Golden);
    EXPECT_EQ(chest->currentChestIncorrects, 1);
    EXPECT_EQ(State().chestType, C::Golden);
    // A single wrong letter is enough for Silver only if the one counted before the restart was
    // kept along with the quality.
    Press("X");
    EXPECT_EQ(chest->GetCurrentChestType(), C::Silver);

    // The quit key, answered "YES" on the confirmation it opens.
    Press(std::u32string(1, OMBKeyboard::KEY_QUIT));
    ASSERT_EQ(screen->Count("AbortLevel"), 1);
    EXPECT_TRUE(CPlayerPrefs::HasKey(kChestKey)) << "still in play while the confirmation shows";
    // The test gives the answer itself by calling the fail step directly, and both keys must be
    // gone after it.
    screen->ShowLevelFail("Quit");
    EXPECT_FALSE(CPlayerPrefs::HasKey(kChestKey));
    EXPECT_FALSE(CPlayerPrefs::HasKey(kLevelSaveKey));
    Start(5);
    EXPECT_EQ(chest->GetCurrentChestType(), C::Diamond);
    EXPECT_EQ(chest->currentChestIncorrects, 0);
}

TEST_F(PhraseChest, TheRecordReadsNumbersAndNames) {
    Fresh(5);
    // The quality may be a number, a number in quotes or a name. An unknown name or a number out
    // of range gives Wooden, whereas a missing quality or text that is not JSON gives Diamond. A
    // count that can't be read becomes 0.
    const struct {
        const char* stored;  // null: no record
        C quality;
        int incorrects;
    } cases[] = {
        {nullptr, C::Diamond, 0},
        {R"({"quality":1,"incorrects":1})", C::Silver, 1},
        {R"({"quality":"Golden","incorrects":"1"})", C::Golden, 1},
        {R"({"quality":"-1"})", C::None, 0},
        {R"({"incorrects":1})", C::Diamond, 1},
        {R"({"quality":"Shiny","incorrects":"many"})", C::Wooden, 0},
        {R"({"quality":9})", C::Wooden, 0},
        {"not a record", C::Diamond, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        if (c.stored)
            CPlayerPrefs::SetString(kChestKey, c.stored);
        else
            CPlayerPrefs::DeleteKey(kChestKey);
        auto state = std::make_shared<OMBGameplayState>();
        // Starts from a value that most cases don't expect, so the last check shows that loading
        // writes the chest into the state.
        state->chestType = C::Wooden;
        // The same chest object loads every case, so each load must replace both values left by
        // the one before.
        chest->OnLevelLoaded(state);
        EXPECT_EQ(chest->GetCurrentChestType(), c.quality);
        EXPECT_EQ(chest->currentChestIncorrects, c.incorrects);
        EXPECT_EQ(state->chestType, c.quality);
    }
}

TEST_F(PhraseChest, BelowItsUnlockLevelTheStripHidesButStillCounts) {
    // Pins the limit that the levels below rest on: 19 is just under it, and 20 is the first level
    // that shows the strip.
    ASSERT_EQ(Econ().multiplierChestUnlockLevel, 20);
    OMBMultiplerChestGameplayUI& strip = MakeStrip();
    Fresh(19, &strip);
    EXPECT_EQ(strip.chestUICanvasGroup->alpha(), 0);
    EXPECT_FALSE(strip.chestUICanvasGroup->interactable());
    Press("QZ");
    EXPECT_EQ(chest->GetCurrentChestType(), C::Golden);

    // Fresh drops the record, so the Golden chest of level 19 does not carry over.
    Fresh(20, &strip);
    EXPECT_EQ(strip.chestUICanvasGroup->alpha(), 1);
    EXPECT_TRUE(strip.chestUICanvasGroup->interactable());
    EXPECT_EQ(chest->GetCurrentChestType(), C::Diamond) << "a new level starts at Diamond";

    // A promo-category level never shows it: the level's state says so, not the mode.
    OMBGameplayController::currentGameplayMode = OMBGameplayMode::promoCategories;
    Fresh(25, &strip);
    EXPECT_EQ(strip.chestUICanvasGroup->alpha(), 1) << "a standard level in any mode shows it";
    // Raises the load event by hand with a promo-category state while the mode stays the same, so
    // only the type of the state can cause the change.
    game->OnLevelLoaded.Invoke(std::make_shared<OMBPromoCategoriesGameplayState>());
    EXPECT_EQ(strip.chestUICanvasGroup->alpha(), 0);
    EXPECT_FALSE(strip.chestUICanvasGroup->interactable());
    // It still counts the wrong letters.
    Press("QZ");
    EXPECT_EQ(chest->GetCurrentChestType(), C::Golden);
    // The mode is static and outlives this test, so it is put back for the next one.
    OMBGameplayController::currentGameplayMode = OMBGameplayMode::normal;
}

TEST_F(PhraseChest, TheStripShowsItsChestsAndATapShowsTheTooltip) {
    OMBMultiplerChestGameplayUI& strip = MakeStrip();
    Fresh(20, &strip);
    Press("QZJ");  // Diamond lost, Golden in play with one mark
    ASSERT_EQ(DrawnStrip(strip), (std::vector<std::string>{"future", "future", "current 1", "lost"}));
    // Only the chest in play has an outline.
    EXPECT_TRUE(Icon(strip, C::Golden).outlineComponent->enabled());
    EXPECT_FALSE(Icon(strip, C::Silver).outlineComponent->enabled());
    EXPECT_FALSE(Icon(strip, C::Diamond).outlineComponent->enabled());
    // The tint tells the three states apart: white in play, 0.7 grey still to come and 0.5 grey
    // lost.
    EXPECT_EQ(Icon(strip, C::Golden).chestQualityImage->color(), engine::Color::white());
    EXPECT_EQ(Icon(strip, C::Silver).chestQualityImage->color(), (engine::Color{0.7f, 0.7f, 0.7f, 1}));
    EXPECT_EQ(Icon(strip, C::Diamond).chestQualityImage->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));

    const engine::render::Image frame = hbtest::SaveScreenshot(engine(), "phrase_chest_strip", 2);
    // The lost mark's red and the wrong-letter mark show on the strip's band.
    EXPECT_GT(hbtest::PixelsNear(frame, 0xE03038, 0.10f, 0.22f, 40), 300);

    engine::CanvasGroup& tooltip = *strip.tooltipCanvasGroup;
    ASSERT_EQ(tooltip.alpha(), 0);
    // A failed ASSERT leaves only this lambda, not the test around it, so the checks after a tap
    // still run.
    const auto tap = [&](const engine::GameObject& go) {
        engine::Vector2 centre;
        ASSERT_TRUE(engine::testing::ScreenCenter(go, centre));
        const engine::testing::TapResult r = engine::testing::TapAt(centre);
        ASSERT_TRUE(r.delivered) << r.error;
        ASSERT_TRUE(r.clicked) << "the tap hit " << r.hitPath;
    };
    // Silver is neither in play nor lost, so a tap on any kind of icon is shown to work, not just
    // one on the current chest.
    tap(Icon(strip, C::Silver).gameObject());
    RunFor(0.2);
    EXPECT_EQ(tooltip.alpha(), 1);
    EXPECT_TRUE(tooltip.blocksRaycasts());
    hbtest::SaveScreenshot(engine(), "phrase_chest_strip_tooltip", 1);
    // This brings the time since the tap to 3.2 s, still within the hold; the next wait takes it
    // to 3.9 s, past the hold and the fade.
    RunFor(3.0);
    EXPECT_EQ(tooltip.alpha(), 1) << "it holds for 3.5 s";
    RunFor(0.7);
    EXPECT_EQ(tooltip.alpha(), 0);
    EXPECT_FALSE(tooltip.blocksRaycasts());
    EXPECT_FALSE(strip.toolTipSeq.has_value());

    // A second tap ends a showing tooltip at once.
    tap(strip.chestsUIButton->gameObject());
    RunFor(0.5);
    ASSERT_EQ(tooltip.alpha(), 1);
    // No time passes between this tap and the checks, so the tooltip must vanish without a fade.
    tap(strip.tooltipButton->gameObject());
    EXPECT_EQ(tooltip.alpha(), 0);
    EXPECT_FALSE(tooltip.blocksRaycasts());
    // With the sequence dropped, nothing timed is left to change the alpha after the early close.
    EXPECT_FALSE(strip.toolTipSeq.has_value());
}

}  // namespace
}  // namespace phrase_test
