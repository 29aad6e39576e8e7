#pragma once
// One cell of the quiz show's board: a category cell (icon and name) or a
// question cell (its stake on a gold pill); a question cell's tap asks it.
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "events/framework/DailyQuizQuestionData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class DailyQuizShowGameBoard;

class DailyQuizShowBoardCell : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Events/DailyQuizShowBoardCell";
    static constexpr float kFlipDelay = 1.0f;
    static constexpr float kShrinkSeconds = 0.15f;
    static constexpr float kGrowSeconds = 0.21f;

    engine::Ref<engine::GameObject> innerContainer;
    engine::Ref<engine::GameObject> categoryContainer;
    engine::Ref<engine::Image> categoryImage;
    engine::Ref<engine::Text> categoryText;
    engine::Ref<engine::GameObject> playCostContainer;
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Text> playCostText;
    std::shared_ptr<DailyQuizQuestionData> questionData;
    engine::Ref<DailyQuizShowGameBoard> gameboard;
    bool isCategoryCell = false;
    std::string category;

    void UpdateUi(DailyQuizShowGameBoard* board, bool isCategory, int categoryIndex, int costIndex, int questionIndex,
                  bool doFlipAnimation);
    void DoFlip();
    void OnClick();

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Awake() override;

private:
    void WireButton();
    bool wired_ = false;
    void ShowCategory(const std::string& name);
    engine::Routine Flip();
};
