/*
 * Builds the crossword screen in code and fills it from a finished board. BuildDisplay lays out a
 * backdrop, a board panel holding a grid, and two lines of text, then stores them in the
 * CrosswordDisplay component. Setup later writes the two lines, swaps the grid's old cells for new
 * copies of the cell template and sizes them so the whole board fits. Register has to run before a
 * display is built, because BuildDisplay looks the cell template up by its path.
 */
#include "titles/phrase/crossword/CrosswordDisplay.h"

#include <algorithm>

#include "core/util/ScreenCamera.h"
#include <vector>

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "titles/phrase/crossword/Crossword.h"

namespace CrosswordCreator::Crossword {

namespace {

// The room the grid may take on the 1080 x 1920 canvas, and the largest cell.
constexpr float kGridWidth = 960;
// Used twice: as the grid's first size in BuildDisplay, and in Setup as the limit that the rows
// and the gaps between them must share.
constexpr float kGridHeight = 1180;
constexpr float kMaxCell = 120;
constexpr float kSpacing = 6;

// Makes one line of text at the bottom centre of the root, y units up. Best fit lets the font
// shrink from 44 to 24, so a long list of dropped words still has room in the fixed 960 x 64 box.
engine::Text& InfoText(engine::GameObject& root, const char* name, float y) {
    engine::GameObject& go = WidgetStyle::At(root, name, {0.5f, 0}, {0, y}, {960, 64});
    auto& text = go.AddComponent<engine::Text>();
    text.SetFontSize(44);
    text.SetFontStyle(engine::FontStyle::Bold);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(24);
    text.SetResizeTextMaxSize(44);
    text.SetColor(WidgetStyle::Hex(0x3B2F5C));
    text.SetRaycastTarget(false);
    return text;
}

void BuildDisplay(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    root.AddComponent<MainCameraCanvas>();
    root.AddComponent<engine::CanvasScaler>().SetReferenceResolution({1080, 1920});
    WidgetStyle::Stretch(root);

    engine::GameObject& backdrop = WidgetStyle::Child(root, "Backdrop");
    WidgetStyle::Stretch(backdrop);
    WidgetStyle::ShapeImage(backdrop, "shape/white", WidgetStyle::Hex(0xEDE7F6)).SetRaycastTarget(false);

    // The extra 60 gives a rim of 30 on every side of the grid. Setup adds the same 60 when it
    // resizes this panel, so change both together.
    engine::GameObject& board = WidgetStyle::At(root, "Board", {0.5f, 0.5f}, {0, 120}, {kGridWidth + 60, kGridHeight + 60});
    WidgetStyle::ShapeImage(board, "shape/rounded_panel/30", WidgetStyle::Hex(0x5E4B8B)).SetRaycastTarget(false);

    engine::GameObject& gridObject = WidgetStyle::At(board, "Grid", {0.5f, 0.5f}, {0, 0}, {kGridWidth, kGridHeight});
    auto& grid = gridObject.AddComponent<engine::GridLayoutGroup>();
    grid.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    grid.SetSpacing({kSpacing, kSpacing});
    // The column count itself is not known yet; Setup sets it from the board's width.
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);

    auto& display = root.AddComponent<CrosswordDisplay>();
    display.this_grid = &grid;
    display.percent_whitespace = &InfoText(root, "PercentEmpty", 300);
    display.unused_words = &InfoText(root, "DroppedWords", 220);
    // Setup copies this template once per cell. Without it Setup still writes the two lines but
    // leaves the grid alone.
    display.text_prefab = engine::Resources::LoadTemplate(CrosswordDisplay::kCellTemplatePath);
}

// A light tile with its letter; Setup sizes the letter to the cell.
void BuildCell(engine::GameObject& cell) {
    cell.AddComponent<engine::RectTransform>();
    WidgetStyle::ShapeImage(cell, "shape/rounded_panel/24", WidgetStyle::Hex(0xFFFFFF)).SetRaycastTarget(false);
    engine::GameObject& letter = WidgetStyle::Child(cell, "Letter");
    WidgetStyle::Stretch(letter);
    auto& text = letter.AddComponent<engine::Text>();
    text.SetFontSize(72);
    text.SetFontStyle(engine::FontStyle::Bold);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(WidgetStyle::Hex(0x2A2140));
    text.SetRaycastTarget(false);
}

}  // namespace

// The two lines of text and the grid are independent: a missing text is skipped, and a missing
// grid or cell template stops the work after the texts are written.
void CrosswordDisplay::Setup(const Crossword& _board, float pct_space, const std::vector<std::string>& unusedWords) {
    if (percent_whitespace) percent_whitespace->SetText(engine::ToString(pct_space, "#.#%") + " empty");
    if (unused_words) {
        std::string text = unusedWords.empty() ? "no dropped words" : "dropped words:";
        for (const auto& word : unusedWords) text += " " + word;
        unused_words->SetText(text);
    }
    if (!this_grid || !text_prefab) return;

    engine::Transform& parent = this_grid->transform();
    // The children are gathered before any is destroyed, since destroying one while counting
    // through the live list would shift the rest and skip some. They go at once, so old cells do
    // not share the grid with the new ones.
    std::vector<engine::GameObject*> old;
    for (int i = 0; i < parent.childCount(); ++i) old.push_back(&parent.GetChild(i)->gameObject());
    for (engine::GameObject* child : old) engine::DestroyImmediate(child);

    // Each row holds Width cells, so that is the column count.
    const int width = _board.Width();
    const int height = _board.Height();
    this_grid->SetConstraintCount(std::max(1, width));
    // The largest square that fits both ways after the gaps are taken off, capped at kMaxCell. For
    // 10 columns and 8 rows the width allows (960 - 54) / 10 = 90.6 and the height (1180 - 42) / 8
    // = 142.25, so the cell is 90.6. With 5 columns and 5 rows both limits pass 120 and the cap
    // decides.
    const float cell = std::min({kMaxCell, (kGridWidth - kSpacing * static_cast<float>(width - 1)) / static_cast<float>(width),
                                 (kGridHeight - kSpacing * static_cast<float>(height - 1)) / static_cast<float>(height)});
    this_grid->SetCellSize({cell, cell});
    // The board's panel hugs the grid.
    const engine::Vector2 content{cell * static_cast<float>(width) + kSpacing * static_cast<float>(width - 1),
                                  cell * static_cast<float>(height) + kSpacing * static_cast<float>(height - 1)};
    // For the 10 x 8 board with 90.6 cells the content is 960 x 766.8, and the panel around it
    // 1020 x 826.8.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&parent)) rect->SetSizeDelta(content);
    if (auto* panel = dynamic_cast<engine::RectTransform*>(parent.parent())) panel->SetSizeDelta({content.x + 60, content.y + 60});

    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            // The grid places children in the order they are added, so the row loop must stay
            // outside and the column loop inside.
            engine::GameObject* go = engine::Instantiate(text_prefab.get(), &parent);
            go->SetName(std::to_string(j) + "," + std::to_string(i));
            // The board is read column first, then row, and the cell's name follows the same
            // order: "3,0" is the fourth cell of the top row.
            const char letter = _board(j, i);
            if (auto* text = go->GetComponentInChildren<engine::Text>()) {
                text->SetText(std::string(1, letter));
                // The letter takes 62 percent of the cell, cut to a whole number: a 90.6 cell
                // gives size 56. The lower bound of 1 keeps the size from reaching zero in tiny
                // cells.
                text->SetFontSize(std::max(1, static_cast<int>(cell * 0.62f)));
            }
            // An empty square keeps its tile at half strength, so the board's full rectangle stays
            // visible. The zero duration applies the alpha without a fade.
            if (auto* image = go->GetComponent<engine::Image>())
                image->CrossFadeAlpha(letter == Crossword::EMPTY ? 0.5f : 1.0f, 0, true);
        }
}

void CrosswordDisplay::Register() {
    engine::TypeRegistry::Register<CrosswordDisplay>("CrosswordDisplay");
    engine::Templates::Register(kCellTemplatePath, BuildCell);
    engine::Templates::Register(kTemplatePath, BuildDisplay);
}

}  // namespace CrosswordCreator::Crossword
