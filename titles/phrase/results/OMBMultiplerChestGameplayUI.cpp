/*
 * Builds the strip of four chests shown during play, marks each chest's state and runs the
 * explanatory tooltip. BuildStrip makes the template and stores its parts in the component;
 * InitChestUI then shows or hides the strip and connects its buttons, and SetChestStates passes
 * the current chest and misses on to the chests. The frame and the tooltip share one click
 * handler, which opens the tooltip or ends it early. toolTipSeq holds the running animation and is
 * emptied when that completes or the strip is destroyed.
 */
#include "titles/phrase/results/OMBMultiplerChestGameplayUI.h"

#include <string>

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/results/OMBMultiplierChestChestUI.h"

namespace {

using WidgetStyle::At;
using WidgetStyle::Hex;

constexpr const char* kArt = "game/Ombrisa/UI/";
std::string Art(const std::string& name) { return kArt + name; }

const engine::Vector2 kCentre{0.5f, 0.5f};
constexpr const char* kQualityNames[] = {"wooden", "silver", "golden", "diamond"};
// Chest pictures as drawn (scripts/content/make_phrase_art.py).
const engine::Vector2 kChestSize{124, 108};
constexpr float kChestPitch = 146;

engine::Image& Picture(engine::GameObject& go, const std::string& sprite, bool takesTaps = false) {
    auto& image = go.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetRaycastTarget(takesTaps);
    return image;
}

void BuildChest(engine::GameObject& strip, OMBMultiplerChestGameplayUI& ui, int index) {
    const std::string quality = kQualityNames[index];
    engine::GameObject& go =
        At(strip, "Chest_" + quality, kCentre, {(static_cast<float>(index) - 1.5f) * kChestPitch, 0}, {140, 176});
    auto& chest = go.AddComponent<OMBMultiplierChestChestUI>();

    engine::GameObject& picture = At(go, "Quality", kCentre, {0, 22}, kChestSize);
    chest.chestQualityImage = &Picture(picture, Art("chest_" + quality + "_closed"), true);
    auto& outline = picture.AddComponent<engine::Outline>();
    outline.SetEffectColor(Hex(0xFFFFFF, 0.95f));
    outline.SetEffectDistance({4, 4});
    chest.outlineComponent = &outline;

    // Shares the picture's centre and is added after it, so the mark lies over the chest.
    engine::GameObject& lost = At(go, "Lost", kCentre, {0, 22}, {72, 72});
    Picture(lost, Art("chest_lost"));
    chest.lostImage = &lost;

    engine::GameObject& section = At(go, "Incorrects", kCentre, {0, -60}, {84, 36});
    chest.incorrectSection = &section;
    // Two slots 34 wide at x -21 and 21 take 76 of the section's 84 units. The dark circle is the
    // empty slot, and only the X above it is handed to the chest, so the circle remains when the X
    // is hidden.
    for (int mark = 0; mark < 2; ++mark) {
        engine::GameObject& slot =
            At(section, "Slot" + std::to_string(mark + 1), kCentre, {mark == 0 ? -21.0f : 21.0f, 0}, {34, 34});
        WidgetStyle::ShapeImage(slot, "shape/circle", Hex(0x1A1238, 0.55f)).SetRaycastTarget(false);
        engine::GameObject& x = At(slot, "X", kCentre, {0, 0}, {30, 30});
        Picture(x, Art("chest_x"));
        (mark == 0 ? chest.incorrectEx1 : chest.incorrectEx2) = &x;
    }
    // Position in this list is the chest's rank: SetChestStates compares it with the current
    // index, so chests must be added from wooden to diamond.
    ui.chestChestUIs.push_back(&chest);
}

void BuildStrip(engine::GameObject& root) {
    auto& rect = root.GetOrAddComponent<engine::RectTransform>();
    rect.SetSizeDelta({620, 190});
    auto& ui = root.AddComponent<OMBMultiplerChestGameplayUI>();
    ui.chestUICanvasGroup = &root.AddComponent<engine::CanvasGroup>();

    // Added before the chests so that the plate is drawn behind them.
    engine::GameObject& frame = At(root, "Frame", kCentre, {0, 0}, {620, 190});
    engine::Image& plate = WidgetStyle::ShapeImage(frame, "shape/rounded_panel/40", Hex(0x2B1D5C, 0.82f));
    plate.SetRaycastTarget(true);
    auto& frameButton = frame.AddComponent<engine::Button>();
    frameButton.SetTargetGraphic(&plate);
    ui.chestsUIButton = &frameButton;

    for (int i = 0; i < 4; ++i) BuildChest(root, ui, i);

    // Below the strip, over whatever lies there, and hidden until a tap.
    engine::GameObject& tooltip = At(root, "Tooltip", {0.5f, 0}, {0, -92}, {760, 150});
    engine::Image& bubble = WidgetStyle::ShapeImage(tooltip, "shape/rounded_panel/32", Hex(0xFFF8E6));
    bubble.SetRaycastTarget(true);
    // A square turned on its corner: its upper half points up at the chests.
    engine::GameObject& pointer = At(tooltip, "Pointer", {0.5f, 1}, {0, 0}, {32, 32});
    pointer.transform().SetLocalEulerAngles({0, 0, 45});
    WidgetStyle::ShapeImage(pointer, "shape/white", Hex(0xFFF8E6)).SetRaycastTarget(false);
    engine::GameObject& textBox = At(tooltip, "TextBox", kCentre, {0, 0}, {700, 120});
    engine::Text& text = WidgetStyle::Label(textBox, "Text", OMBMultiplerChestGameplayUI::kTooltipText, 36, Hex(0x2B1D5C));
    text.SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    // Dark ink on the light bubble reads best without the labels' drop shadow.
    if (auto* shadow = text.GetComponent<engine::Shadow>()) shadow->SetEnabled(false);
    auto& tooltipButton = tooltip.AddComponent<engine::Button>();
    tooltipButton.SetTargetGraphic(&bubble);
    ui.tooltipButton = &tooltipButton;
    auto& group = tooltip.AddComponent<engine::CanvasGroup>();
    // Hidden by alpha, not by deactivating, since the click handler fades this group. With
    // raycasts off as well, the unseen bubble doesn't catch taps meant for what lies beneath it.
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    ui.tooltipCanvasGroup = &group;

    // Has to follow the loop that adds the chests, as it works through that list. The template
    // thus starts with diamond as the current chest and no misses.
    ui.SetChestStates(static_cast<int>(OMBChestType::Diamond), 0, false);
}

}  // namespace

void OMBMultiplerChestGameplayUI::Register() {
    engine::TypeRegistry::Register<OMBMultiplerChestGameplayUI>("OMBMultiplerChestGameplayUI");
    engine::TypeRegistry::Register<OMBMultiplierChestChestUI>("OMBMultiplierChestChestUI");
    engine::Templates::Register(kTemplatePath, BuildStrip);
}

void OMBMultiplerChestGameplayUI::InitChestUI(bool displayUI) {
    engine::CanvasGroup* group = chestUICanvasGroup.get();
    if (displayUI) {
        if (group) {
            // The mode is read at this moment, so it must be set before the call; a later change
            // of mode doesn't alter the alpha by itself.
            group->SetAlpha(OMBGameplayController::currentGameplayMode == OMBGameplayMode::qotd ? 0.0f : 1.0f);
            group->SetInteractable(true);
            group->SetBlocksRaycasts(true);
        }
        // The handler holds a reference it tests on each click, so a click after the strip is gone
        // does nothing.
        engine::Ref<OMBMultiplerChestGameplayUI> self(this);
        const auto click = [self] {
            if (OMBMultiplerChestGameplayUI* strip = self.get()) strip->OnChestsUIButtonClicked();
        };
        for (engine::Button* button : {chestsUIButton.get(), tooltipButton.get()}) {
            if (!button) continue;
            // Makes repeated calls harmless. With two copies of the handler, one tap would start
            // the tooltip and complete it straight away. Listeners added elsewhere to these two
            // buttons are dropped too.
            button->onClick().RemoveAllListeners();
            button->onClick().AddListener(click);
        }
    } else if (group) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        group->SetAlpha(0);
    }
}

// Splits the chests around the current one. With index 2, chest 3 gets (true, false), chests 0 and
// 1 get (false, true) and chest 2 gets false for both. The miss count goes to each of them alike,
// and the last parameter is ignored. An empty reference is skipped without shifting the others'
// ranks.
void OMBMultiplerChestGameplayUI::SetChestStates(int currentChestIndex, int currentIncorrects, bool) {
    for (size_t i = 0; i < chestChestUIs.size(); ++i)
        if (OMBMultiplierChestChestUI* chest = chestChestUIs[i].get()) {
            const int index = static_cast<int>(i);
            chest->SetState(index > currentChestIndex, index < currentChestIndex, currentIncorrects);
        }
}

void OMBMultiplerChestGameplayUI::OnChestsUIButtonClicked() {
    if (toolTipSeq && toolTipSeq->IsActive()) {
        // Its completion clears the field, so it runs on a copy of the handle.
        engine::Sequence running = *toolTipSeq;
        // Jumps to the end of the last fade, alpha 0, and runs the same completion step as a
        // tooltip that ended by itself.
        running.Complete();
        return;
    }
    engine::CanvasGroup* group = tooltipCanvasGroup.get();
    if (!group) return;
    // Switched on before the fade starts, so a tap on the bubble is taken at once and can close it
    // early.
    group->SetBlocksRaycasts(true);
    group->SetInteractable(true);
    engine::Ref<OMBMultiplerChestGameplayUI> self(this);
    engine::Ref<engine::CanvasGroup> target(group);
    // The whole run lasts two fades plus the hold. Storing the sequence is what lets the next tap
    // find it and end it.
    toolTipSeq = engine::Tweens::NewSequence()
                     .Append(engine::tween::Fade(*group, 1, kTooltipFadeSeconds))
                     .AppendInterval(kTooltipHoldSeconds)
                     .Append(engine::tween::Fade(*group, 0, kTooltipFadeSeconds))
                     .OnComplete([self, target] {
                         if (engine::CanvasGroup* g = target.get()) {
                             g->SetBlocksRaycasts(false);
                             g->SetInteractable(false);
                         }
                         if (OMBMultiplerChestGameplayUI* strip = self.get()) strip->toolTipSeq.reset();
                     });
}

void OMBMultiplerChestGameplayUI::OnDestroy() {
    if (toolTipSeq) {
        engine::Sequence running = *toolTipSeq;
        // The field is emptied before the kill, so nothing finds a dying sequence there. Killing
        // stops the fade where it is, without jumping to its end as Complete does, so it can't go
        // on running for a destroyed strip.
        toolTipSeq.reset();
        running.Kill();
    }
}
