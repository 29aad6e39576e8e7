// Particle clipping, tutorial highlights, the game name text, the support
// button and the effects defaults.
#include "tests/ui/windows/WindowsFixture.h"

#include "core/app/EffectsConfig.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "services/HelpshiftPlugin.h"
#include "ui/widgets/ButtonOpenHelpShift.h"
#include "ui/widgets/SetTextToGameName.h"
#include "ui/widgets/UGUIMonolithTutorialHighlights.h"
#include "ui/widgets/VFXClip.h"

namespace windows_test {
namespace {

// Creates a UI object under parent, or at the top level when parent is null. The size delta equals
// the real size while the anchors coincide. The caller must destroy the root of a tree built in a
// loop.
engine::GameObject* Rect(const char* name, engine::GameObject* parent, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
    go->GetComponent<engine::RectTransform>()->SetSizeDelta(size);
    return go;
}

// Both passes build the same tree and differ only in the Mask on Panel. The particle system sits
// below the VFXClip and the mask above it, so the component has to look both down and up the tree.
TEST_F(WindowsTest, ParticlesAreClippedOnlyBelowAMask) {
    for (bool masked : {true, false}) {
        SCOPED_TRACE(masked);
        engine::GameObject* canvas = Rect("Canvas", nullptr, {1080, 1920});
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* panel = Rect("Panel", canvas, {400, 200});
        if (masked) panel->AddComponent<engine::Mask>();
        engine::GameObject* effect = Rect("Effect", panel, {10, 10});
        auto& particles = Rect("Sparks", effect, {10, 10})->AddComponent<engine::ParticleSystem>();
        effect->AddComponent<VFXClip>();
        Step(2);
        EXPECT_EQ(particles.material.HasProperty("_IsClip"), masked);
        EXPECT_EQ(particles.material.HasProperty("_Area"), masked);
        if (masked) {
            const engine::Vector3 at = panel->transform().position();
            const float scale = canvas->transform().localScale().x;
            // _Area holds the mask's lower left corner in x and y and its upper right corner in z
            // and w, in world units. With the panel at (540, 960) and a canvas scale of 1, the 400
            // by 200 panel gives (340, 860, 740, 1060).
            const engine::Vector4 area = particles.material.GetVector("_Area");
            EXPECT_EQ(particles.material.GetInt("_IsClip"), 1);
            EXPECT_NEAR(area.x, at.x - 200 * scale, 1e-3f);
            EXPECT_NEAR(area.y, at.y - 100 * scale, 1e-3f);
            EXPECT_NEAR(area.z, at.x + 200 * scale, 1e-3f);
            EXPECT_NEAR(area.w, at.y + 100 * scale, 1e-3f);
        }
        engine::DestroyImmediate(canvas);
    }
}

// The pass without a layout group shows that lifting also works when there is none to switch off.
// B is the middle child, so a return to the end of the row would show.
TEST_F(WindowsTest, ALiftedElementReturnsToItsPlaceAndItsLayoutGroupIsEnabledAgain) {
    for (bool withLayout : {true, false}) {
        SCOPED_TRACE(withLayout);
        engine::GameObject* canvas = Rect("Canvas", nullptr, {1080, 1920});
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* row = Rect("Row", canvas, {600, 100});
        engine::HorizontalLayoutGroup* group = withLayout ? &row->AddComponent<engine::HorizontalLayoutGroup>() : nullptr;
        Rect("A", row, {100, 100});
        engine::GameObject* b = Rect("B", row, {100, 100});
        Rect("C", row, {100, 100});
        engine::GameObject* stage = Rect("Stage", canvas, {1080, 1920});
        // Differs from the row's layer 0, so the checks can see the element take the stage's layer
        // and give it back.
        stage->SetLayer(5);
        // Lets the layout group place the three children before B's home position is read.
        Step(1);
        const engine::Vector3 home = b->transform().position();
        auto& highlights = canvas->AddComponent<UGUIMonolithTutorialHighlights>();
        highlights.Highlights = {&row->transform().GetChild(0)->gameObject().transform(), &b->transform()};

        EXPECT_EQ(highlights.HighlightByIndex(1, stage->transform(), false), &b->transform());
        EXPECT_EQ(b->transform().parent(), &stage->transform());
        EXPECT_EQ(b->layer(), 5);
        if (group) {
            EXPECT_FALSE(group->enabled()) << "the others keep their places";
        }
        EXPECT_EQ(highlights.currentSiblingIndex, 1);

        // Reparenting alone would append B after A and C, at index 2, so the remembered sibling
        // index is needed to get back to 1. No frame passes before the checks: the call itself
        // must restore the position, not a later layout pass.
        highlights.UnhighlightCurrent();
        EXPECT_EQ(b->transform().parent(), &row->transform());
        EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
        EXPECT_EQ(b->layer(), 0);
        EXPECT_NEAR(b->transform().position().x, home.x, 1e-3f);
        if (group) {
            EXPECT_TRUE(group->enabled());
        }
        EXPECT_EQ(highlights.currentSiblingIndex, -1);
        // Past the two entries of Highlights, which yields null.
        EXPECT_EQ(highlights.HighlightByIndex(7, stage->transform(), false), nullptr);
        engine::DestroyImmediate(canvas);
    }
}

TEST_F(WindowsTest, AStretchedElementKeepsItsPlaceAndSizeOnTheStageAndItsAnchorsAtHome) {
    engine::GameObject* canvas = Rect("Canvas", nullptr, {1080, 1920});
    canvas->AddComponent<engine::Canvas>();
    // A panel in the lower part of the screen, and a list stretched over it.
    engine::GameObject* panel = Rect("Panel", canvas, {1080, 1340});
    // Centred at -290 with a height of 1340, the panel reaches from -960 to 380, so its lower edge
    // meets that of the 1920 high canvas.
    panel->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -290});
    engine::GameObject* list = Rect("List", panel, {0, 0});
    auto* listRect = list->GetComponent<engine::RectTransform>();
    // With stretched anchors the size delta is relative to the parent: -40 makes the list 1040 by
    // 1300 in the panel. The same values under the stage would make it 1040 by 1880, so lifting
    // must replace them to keep the size.
    listRect->SetAnchors({0, 0}, {1, 1});
    listRect->SetSizeDelta({-40, -40});
    engine::GameObject* stage = Rect("Stage", canvas, {1080, 1920});
    Step(1);
    const auto before = listRect->GetWorldCorners();
    auto& highlights = canvas->AddComponent<UGUIMonolithTutorialHighlights>();
    highlights.Highlights = {&list->transform()};
    ASSERT_EQ(highlights.HighlightByIndex(0, stage->transform(), false), &list->transform());
    // Gives the layout a frame under the new parent, so a size that still depended on the parent
    // would show.
    Step(1);
    const auto lifted = listRect->GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(lifted[i].x, before[i].x, 0.5f) << i;
        EXPECT_NEAR(lifted[i].y, before[i].y, 0.5f) << i;
    }
    highlights.UnhighlightCurrent();
    Step(1);
    // Matching corners could also come from fixed anchors, with which the list would no longer
    // follow its panel's size.
    EXPECT_EQ(listRect->anchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(listRect->anchorMax(), engine::Vector2(1, 1));
    EXPECT_EQ(listRect->sizeDelta(), engine::Vector2(-40, -40));
    const auto home = listRect->GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(home[i].x, before[i].x, 0.5f) << i;
        EXPECT_NEAR(home[i].y, before[i].y, 0.5f) << i;
    }
    engine::DestroyImmediate(canvas);
}

TEST_F(WindowsTest, SupportButtonIsHiddenFromTrollsAndOpensTheFaqOtherwise) {
    App::created = true;
    App::config = std::make_shared<AppConfigs>();
    for (bool troll : {false, true}) {
        SCOPED_TRACE(troll);
        App::player = std::make_shared<Player>();
        App::player->isTroll = troll;
        HelpshiftPlugin* support = HelpshiftPlugin::Instance();
        // The plugin instance is shared by both passes, so the check is on the difference.
        const int before = support->faqsShown;
        engine::GameObject* go = Rect("Support", nullptr, {100, 100});
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        auto& button = go->AddComponent<ButtonOpenHelpShift>();
        Step(2);
        EXPECT_EQ(go->activeSelf(), !troll);
        // No frame passes before the next check, so hiding has to happen while the object is being
        // enabled, not just at its first start.
        go->SetActive(true);  // enabled again later
        EXPECT_EQ(go->activeSelf(), !troll);
        // Called directly, so it runs for the hidden button too: the handler itself must refuse a
        // troll.
        button.OnButtonClick();
        EXPECT_EQ(support->faqsShown, before + (troll ? 0 : 1));
        engine::DestroyImmediate(go);
    }
    // The player is static and would otherwise stay for later tests.
    App::player.reset();
}

TEST_F(WindowsTest, GameNameTextShowsTheConfiguredName) {
    App::created = true;
    App::config = std::make_shared<AppConfigs>();
    App::config->appConfig->gameName = "Quiz Harbour";
    engine::GameObject* go = Rect("Title", nullptr, {400, 80});
    auto& text = go->AddComponent<engine::Text>();
    // A different text first, so the check fails if the component writes nothing.
    text.SetText("placeholder");
    go->AddComponent<SetTextToGameName>();
    Step(1);
    EXPECT_EQ(text.text(), "Quiz Harbour");
}

// Checks an untouched record, then one Read that mixes good and bad fields. A bad field is skipped
// by itself and the others still take effect.
TEST_F(WindowsTest, EffectsRecordReadsItsFieldsAndKeepsDefaultsForBadValues) {
    EffectsConfig config;
    EXPECT_TRUE(config.OverridePopupTransitions());
    EXPECT_EQ(config.PopupEaseInType(), engine::Ease::OutBack);
    EXPECT_EQ(config.PopupEaseOutType(), engine::Ease::InCubic);
    EXPECT_EQ(config.ButtonScaleEase(), engine::Ease::OutElastic);
    EXPECT_EQ(config.ButtonScaleTransitionType(), EffectsConfig::ScaleTransitionType::Animated);
    // An ease is given by name and the transform type by number, 1 being Pixel. The bad values are
    // a text for a duration and a colour without its alpha.
    config.Read(engine::Json::parse(R"({"overridePopupTransitions": false, "popupEaseInFromScale": [0.5, 0.6, 0.7],
        "popupEaseInDuration": "slow", "popupEaseOutType": "OutQuad", "buttonPressedTint": [1, 0, 0],
        "buttonScaleTransformType": 1, "pressedScale": [0.8, 0.9]})"));
    EXPECT_FALSE(config.OverridePopupTransitions());
    EXPECT_EQ(config.PopupEaseInFromScale(), engine::Vector3(0.5f, 0.6f, 0.7f));
    EXPECT_FLOAT_EQ(config.PopupEaseInDuration(), 0.3f) << "a text keeps the default";
    EXPECT_EQ(config.PopupEaseOutType(), engine::Ease::OutQuad);
    EXPECT_EQ(config.ButtonPressedTint(), engine::Color(0.85f, 0.85f, 0.85f, 1)) << "three numbers are not a colour";
    EXPECT_EQ(config.ButtonScaleTransformType(), EffectsConfig::TransformType::Pixel);
    EXPECT_EQ(config.PressedScale(), engine::Vector2(0.8f, 0.9f));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "EffectsConfig: ignored popupEaseInDuration"));
}

}  // namespace
}  // namespace windows_test

namespace windows_test {
namespace {

// Switches the engine fixture to the real content, so the titles' own records are loaded.
class ShippedEffectsTest : public engine::testing::EngineTest {
protected:
    bool UseRealContent() const override { return true; }
};

// Equal values alone would prove little, because a missing record or an ignored field leaves the
// same defaults in place. The two log checks rule out both cases.
TEST_F(ShippedEffectsTest, EveryTitleShipsTheDefaultEffects) {
    const EffectsConfig defaults;
    for (const char* title : {"Brockvale", "Corvane", "Halvesta", "Ombrisa", "Wendmark", "Zorbalee"}) {
        SCOPED_TRACE(title);
        std::shared_ptr<AppConfigs> configs = AppConfigs::LoadForTitle(title);
        const EffectsConfig& e = *configs->effectsConfig;
        EXPECT_FALSE(log().Contains(std::string("no record game/") + title + "/config/EffectsConfig"));
        EXPECT_TRUE(e.OverridePopupTransitions());
        EXPECT_EQ(e.PopupEaseInFromScale(), defaults.PopupEaseInFromScale());
        EXPECT_EQ(e.PopupEaseOutToScale(), defaults.PopupEaseOutToScale());
        EXPECT_FLOAT_EQ(e.PopupEaseInDuration(), 0.3f);
        EXPECT_FLOAT_EQ(e.PopupEaseOutDuration(), 0.2f);
        EXPECT_EQ(e.PopupEaseInType(), engine::Ease::OutBack);
        EXPECT_EQ(e.PopupEaseOutType(), engine::Ease::InCubic);
        EXPECT_EQ(e.ButtonPressedTint(), defaults.ButtonPressedTint());
        EXPECT_EQ(e.ButtonDisabledTint(), defaults.ButtonDisabledTint());
        EXPECT_FLOAT_EQ(e.ButtonFadeDuration(), 0.07f);
        EXPECT_EQ(e.ButtonScaleTransitionType(), EffectsConfig::ScaleTransitionType::Animated);
        EXPECT_EQ(e.PressedScale(), defaults.PressedScale());
        EXPECT_EQ(e.ButtonScaleEase(), engine::Ease::OutElastic);
        EXPECT_FALSE(e.OverrideButtonTintGraphics() || e.OverrideButtonPressScales() || e.UseButtonSpritePivots());
        EXPECT_FALSE(log().Contains("EffectsConfig: ignored"));
    }
}

}  // namespace
}  // namespace windows_test
