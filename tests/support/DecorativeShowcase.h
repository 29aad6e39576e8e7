/*
 * Builds a fixed widget tree in code and hands a test direct pointers to its parts. Register ties
 * kPath to Build, and Make instantiates that path and then searches the new tree by component
 * type, so Register has to come before Make. Build and Make share no other state: a widget that
 * Build leaves out shows up as a null pointer or a missing tile. Card, Caption and Tile are the
 * pieces Build repeats.
 */
#pragma once
// A panel that lays out one of each decorative widget for tests and
// screenshots: a light ray, a sunburst of 16, a gradient spinner, a hint
// button with its idle shine, and a row of three letter tiles. Header-only:
// it needs the game library, which the engine support library does not link.
#include <string>
#include <vector>

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/widgets/HintReminderAnimation.h"
#include "ui/widgets/LetterTile.h"
#include "ui/widgets/effects/BasicRay.h"
#include "ui/widgets/effects/UIGradientSpinner.h"
#include "ui/widgets/effects/UIRadialRays.h"

namespace hbtest {

// The pointers refer to objects in the instantiated tree and own nothing, so they are good only
// while that tree exists. Copies of the struct point at the same widgets.
struct DecorativeShowcase {
    static constexpr const char* kPath = "Tests/DecorativeShowcase";
    // Opaque ray colours, so the drawn pixels can be matched against them.
    static constexpr uint32_t kRayInner = 0xFFF2A0;
    static constexpr uint32_t kRayOuter = 0xFF7A2E;
    // Build uses these named values too, so a test that compares against them follows a change
    // made here. The other colours are literals inside Build.
    static constexpr uint32_t kPanel = 0x22335C;
    static constexpr uint32_t kHintButton = 0x3DBE5A;
    static constexpr float kShineAlpha = 0.6f;
    static constexpr uint32_t kTile = 0xF3E9D2;

    engine::GameObject* root = nullptr;
    BasicRay* ray = nullptr;
    UIRadialRays* sunburst = nullptr;
    UIGradientSpinner* spinner = nullptr;
    engine::Gradient* gradient = nullptr;
    HintReminderAnimation* reminder = nullptr;
    engine::Image* shine = nullptr;
    std::vector<LetterTile*> tiles;

    static void Register() { engine::Templates::Register(kPath, &Build); }

    // The showcase stretched over `parent`, with its parts found.
    static DecorativeShowcase Make(engine::Transform* parent) {
        DecorativeShowcase s;
        s.root = engine::Templates::Instantiate(kPath, parent);
        // Every other pointer is still null and tiles is empty here, so callers should check root
        // before using the rest.
        if (!s.root) return s;
        // The lookups go by type alone, which works because Build adds one of each of these
        // components. A second BasicRay, say, would leave it to the search order which one is
        // found.
        s.ray = s.root->GetComponentInChildren<BasicRay>();
        s.sunburst = s.root->GetComponentInChildren<UIRadialRays>();
        s.spinner = s.root->GetComponentInChildren<UIGradientSpinner>();
        // Reached through the spinner, so this is the gradient the spinner itself reports and not
        // just one found in the tree.
        s.gradient = s.spinner ? s.spinner->gradient() : nullptr;
        s.reminder = s.root->GetComponentInChildren<HintReminderAnimation>();
        s.shine = s.reminder ? s.reminder->shineImage.get() : nullptr;
        s.tiles = s.root->GetComponentsInChildren<LetterTile>();
        return s;
    }

    static void Build(engine::GameObject& root) {
        using WidgetStyle::Hex;
        WidgetStyle::Stretch(root);
        WidgetStyle::ShapeImage(root, "shape/white", Hex(0x14203D)).SetRaycastTarget(false);
        // The cards inside are placed from the panel's centre. Its half height is 820, and the
        // lowest card spans 590 ± 190 below the centre, ending at 780 and leaving a margin of 40.
        engine::GameObject& panel = WidgetStyle::At(root, "Panel", {0.5f, 0.5f}, {0, 0}, {960, 1640});
        WidgetStyle::ShapeImage(panel, "shape/rounded_panel/48", Hex(kPanel)).SetRaycastTarget(false);
        engine::GameObject& title = WidgetStyle::At(panel, "Title", {0.5f, 1}, {0, -90}, {800, 100});
        WidgetStyle::Label(title, "Label", "Rewards & Hints", 64);

        // Top row: the ray and the sunburst, each on its own dark card.
        engine::GameObject& rayCard = Card(panel, "RayCard", {-230, 380}, {380, 620});
        engine::GameObject& rayGo = WidgetStyle::At(rayCard, "Ray", {0.5f, 0.5f}, {0, 20}, {300, 520});
        auto& ray = rayGo.AddComponent<BasicRay>();
        ray.innerColor = Hex(kRayInner);
        ray.outerColor = Hex(kRayOuter);
        ray.shrinkSource = 0.85f;
        ray.SetRaycastTarget(false);
        Caption(rayCard, "RAY");

        engine::GameObject& burstCard = Card(panel, "SunburstCard", {200, 380}, {460, 620});
        engine::GameObject& burstGo = WidgetStyle::At(burstCard, "Sunburst", {0.5f, 0.5f}, {0, 30}, {420, 420});
        auto& burst = burstGo.AddComponent<UIRadialRays>();
        burst.rayCount = 16;
        // Alpha falls from 0.95 at the inner colour to 0.05 at the outer one, so the rays all but
        // vanish at their ends.
        burst.innerColor = Hex(0xFFF6D0, 0.95f);
        burst.outerColor = Hex(0xFFC83D, 0.05f);
        burst.SetRaycastTarget(false);
        engine::GameObject& star = WidgetStyle::At(burstGo, "Star", {0.5f, 0.5f}, {0, 0}, {130, 130});
        WidgetStyle::ShapeImage(star, "shape/star", Hex(0xFFC83D)).SetRaycastTarget(false);
        Caption(burstCard, "SUNBURST");

        // Middle row: the spinner and the hint button with its shine.
        engine::GameObject& spinCard = Card(panel, "SpinnerCard", {-230, -160}, {380, 400});
        engine::GameObject& spinGo = WidgetStyle::At(spinCard, "Spinner", {0.5f, 0.5f}, {0, 25}, {240, 240});
        WidgetStyle::ShapeImage(spinGo, "shape/circle", Hex(0xFFFFFF)).SetRaycastTarget(false);
        // Circle image, gradient and spinner share one object, and the gradient is already there
        // when the spinner is added.
        auto& gradient = spinGo.AddComponent<engine::Gradient>();
        gradient.SetColors({Hex(0xFF4FA3), Hex(0x4FD8FF)});
        auto& spinner = spinGo.AddComponent<UIGradientSpinner>();
        spinner.startWait = [] { return 0.0f; };  // in step from the first frame
        Caption(spinCard, "SPINNER");

        engine::GameObject& hintCard = Card(panel, "HintCard", {200, -160}, {460, 400});
        engine::GameObject& hint = WidgetStyle::At(hintCard, "HintButton", {0.5f, 0.5f}, {0, 25}, {340, 130});
        engine::Image& hintImage = WidgetStyle::PillImage(hint, Hex(kHintButton), 130);
        WidgetStyle::TintButton(hint, hintImage);
        // Same size as the button, so it covers the whole pill. Turning its raycast target off
        // leaves pointer hits to the button's own image.
        engine::GameObject& shineGo = WidgetStyle::At(hint, "Shine", {0.5f, 0.5f}, {0, 0}, {340, 130});
        engine::Image& shine = WidgetStyle::PillImage(shineGo, Hex(0xFFFFFF, kShineAlpha), 130);
        shine.SetRaycastTarget(false);
        WidgetStyle::Label(hint, "Label", "HINT", 60);
        auto& reminder = hint.AddComponent<HintReminderAnimation>();
        // Make reads the shine back through this field; left unset, its shine pointer would be
        // null.
        reminder.shineImage = &shine;
        Caption(hintCard, "REMINDER");

        // Bottom row: three letter tiles.
        engine::GameObject& tileCard = Card(panel, "TilesCard", {-15, -590}, {840, 380});
        const char* letters[] = {"Q", "U", "I"};
        // The x positions come to -230, 0 and 230. With tiles 200 wide that leaves gaps of 30 and
        // a row of 660 inside the 840 card. The loop bound must match the number of letters.
        for (int i = 0; i < 3; ++i) Tile(tileCard, "Tile" + std::to_string(i), {-230.0f + 230.0f * i, 30}, letters[i]);
        Caption(tileCard, "TILES");
    }

    // Returns the card so the caller can fill it; whatever is added is then placed relative to the
    // card and moves with it.
    static engine::GameObject& Card(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                    engine::Vector2 size) {
        engine::GameObject& card = WidgetStyle::At(parent, name, {0.5f, 0.5f}, position, size);
        WidgetStyle::ShapeImage(card, "shape/rounded_panel/32", WidgetStyle::Hex(0x0E1730)).SetRaycastTarget(false);
        return card;
    }

    // Anchored to the card's bottom centre and 36 up, so the caption sits at the same height above
    // the edge in cards 620, 400 or 380 tall.
    static void Caption(engine::GameObject& card, const std::string& text) {
        engine::GameObject& caption = WidgetStyle::At(card, "Caption", {0.5f, 0}, {0, 36}, {300, 50});
        WidgetStyle::Label(caption, "Label", text, 34, WidgetStyle::Hex(0xB8C6E6));
    }

    static void Tile(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                     const std::string& letter) {
        engine::GameObject& go = WidgetStyle::At(parent, name, {0.5f, 0.5f}, position, {200, 200});
        engine::GameObject& bg = WidgetStyle::At(go, "Background", {0.5f, 0.5f}, {0, 0}, {200, 200});
        WidgetStyle::ShapeImage(bg, "shape/rounded_panel/32", WidgetStyle::Hex(kTile)).SetRaycastTarget(false);
        // 176 inside 200 leaves a rim of 12 on each side where the background shows.
        engine::GameObject& hl = WidgetStyle::At(go, "Highlight", {0.5f, 0.5f}, {0, 0}, {176, 176});
        engine::Image& highlight = WidgetStyle::ShapeImage(hl, "shape/rounded_panel/24", WidgetStyle::Hex(0xFFFFFF));
        highlight.SetRaycastTarget(false);
        // The letter has the same value as kPanel but as a literal, so changing kPanel does not
        // recolour it.
        engine::Text& text = WidgetStyle::Label(go, "Letter", letter, 120, WidgetStyle::Hex(0x22335C));
        // Added once the parts exist, because the tile is handed pointers to its text, highlight
        // and background rectangle.
        auto& tile = go.AddComponent<LetterTile>();
        tile.letterText = &text;
        tile.highlight = &highlight;
        tile.bgRect = bg.GetComponent<engine::RectTransform>();
    }
};

}  // namespace hbtest
