#pragma once
// Shows a finished crossword board as a grid of letter cells, with how much of
// it is empty and which words were dropped. Placed by designers; nothing in the
// game opens it yet.
#include <string>
#include <vector>

#include "engine/object/Component.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class Text;
}  // namespace engine

namespace CrosswordCreator::Crossword {

class Crossword;

class CrosswordDisplay : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "game/Ombrisa/Prefabs/Crossword/CrosswordDisplay";
    static constexpr const char* kCellTemplatePath = "game/Ombrisa/Prefabs/Crossword/CrosswordCell";

    // The cell template: an image with a "Letter" text child.
    engine::Ref<engine::GameObject> text_prefab;
    engine::Ref<engine::GridLayoutGroup> this_grid;
    engine::Ref<engine::Text> percent_whitespace;
    engine::Ref<engine::Text> unused_words;

    // Replaces the grid's cells with the board's window, row by row.
    void Setup(const Crossword& _board, float pct_space, const std::vector<std::string>& unusedWords);

    static void Register();
};

}  // namespace CrosswordCreator::Crossword
