#pragma once
// The daily quiz show's board: the round title, then the 12 cells of the
// round (a category and its three stakes per row), or straight to the final
// question in round 3.
#include <vector>

#include "engine/routine/Routine.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class DailyQuizShowBoardCell;

class DailyQuizShowGameBoard : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/DailyQuizShowGameBoard";
    static constexpr int kCells = 12;
    static constexpr int kColumns = 4;
    static constexpr float kCellSize = 230;
    static constexpr float kCellSpacing = 12;
    static constexpr float kTitleSeconds = 1.5f;

    engine::Ref<engine::GameObject> flyaway;
    engine::Ref<engine::Text> flyawayText;
    engine::Ref<engine::GameObject> boardContainer;
    engine::Ref<engine::Transform> board;
    engine::Ref<engine::Button> homeButton;
    std::vector<engine::Ref<DailyQuizShowBoardCell>> boardCells;
    bool animateCellFlip = false;

    void ShowBoard(bool isStart, bool animateFlip);
    void UpdateBoardUI();
    void OnHomeButtonPressed();

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // The window usually opens a few frames after it is asked to show the
    // board: the request waits until it is shown.
    void RunShowBoard(bool isStart);
    engine::Routine TitleThenBoard();
    bool pendingShow_ = false;
    bool pendingStart_ = false;
};
