#pragma once
// The phrase board: the clue, and one tile per non-blank character of the
// phrase, laid out word by word in rows so that no word is split. It follows
// the level state: bought, hinted and typed letters, the solve-mode caret, and
// short animations at level start, on a right answer and on a wrong one.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class HorizontalLayoutGroup;
class Image;
class LayoutGroup;
class RectTransform;
class Text;
class VerticalLayoutGroup;
}  // namespace engine
class OMBGameplayController;
class OMBGameplayState;

class OMBAnswerTile : public engine::Behaviour {
public:
    // Held; the animations use their own fixed durations.
    float textTweenDuration = 0.3f;
    engine::Ref<engine::Text> myText;
    engine::Ref<engine::Image> highlightBg;
    char32_t myChar = 0;
    // The tile shows its right character for good.
    bool displayingLetter = false;
    engine::Tween myTextTween;

    // A blank makes an invisible gap tile.
    void Setup(char32_t myLetter, bool revealed);
    void DisplayLetter();
    void DisplayUnconfirmedLetter(char32_t value);
    void RemoveLetter();
    void Highlight(bool isVisible);

    std::string ShownText() const;
    bool IsHighlighted() const;

private:
    void ScaleTextIn(char32_t shown);
};

class OMBAnswerDisplay : public engine::Behaviour {
public:
    static constexpr const char* kTilePath = "game/Ombrisa/Prefabs/Gameplay/OMBAnswerTile";
    static constexpr const char* kWordRowPath = "game/Ombrisa/Prefabs/Gameplay/OMBWordRow";

    int maxSlotsPerRow = 10;
    float maxWidthPerSlot = 108;
    // Templates of a tile and of a row.
    std::string tilePrefab = kTilePath;
    std::string wordRowPrefab = kWordRowPath;
    engine::Ref<engine::RectTransform> wordRowParent;
    engine::Ref<engine::Text> labelClue;
    std::vector<engine::Ref<OMBAnswerTile>> spawnedTiles;
    std::vector<engine::Ref<engine::HorizontalLayoutGroup>> spawnedWordRows;
    std::vector<engine::Ref<OMBAnswerTile>> spawnedSpacingTiles;
    engine::Ref<engine::LayoutGroup> wordRowParentLayoutGroup;
    // The most slots, gaps included, of any row built so far; it only grows.
    int widestRowSlotCount = 0;

    void Setup(const std::shared_ptr<OMBGameplayState>& state);
    void UpdateState(const std::shared_ptr<OMBGameplayState>& state);
    void HighlightTile(int index);
    void RemoveAllHighlights();
    void DoStartAnimation();
    void DoLevelCompleteAnimation();
    void DoLevelFailAnimation();
    void OnSolveModeToggled(bool isOn);

    // The tile edge the last sizing gave; 0 before one.
    float TileEdge() const { return tileEdge_; }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void CreateAnswerDisplay(const std::shared_ptr<OMBGameplayState>& state);
    OMBAnswerTile* MakeTile(engine::Transform& row, char32_t letter, bool revealed);
    engine::Routine SizeAtEndOfFrame();
    void SizeTiles();

    engine::Ref<OMBGameplayController> subscribedTo_;
    int solveModeToken_ = 0;
    float tileEdge_ = 0;
    engine::Vector2 sizedFor_{-1, -1};
    engine::RoutineHandle build_;
};
