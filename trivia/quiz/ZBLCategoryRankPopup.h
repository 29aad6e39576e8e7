#pragma once
// The rank-up window: the sub-category's icon, the rank that rolls over to the
// new one, the goal of the next rank and the coin reward that COLLECT pays.
#include <memory>

#include "engine/routine/Routine.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Image;
class Text;
namespace render {
struct Sprite;
}
}  // namespace engine
class GridCoinCollectAnimationInstantiator;

class ZBLCategoryRankPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLCategoryRankPopup";
    static constexpr float kRankFade = 0.5f;

    engine::Ref<engine::Image> categoryIcon;
    engine::Ref<engine::Text> rank;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> reward;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinAnim;
    int currentRank = 0;
    int rewardAmount = 0;

    // `nextProgressGoal` 0 means the new rank is the top one.
    void Init(std::shared_ptr<const engine::render::Sprite> picture, int currentRank, int nextProgressGoal,
              int rewardAmount);
    void CollectReward();
    void Close();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;

private:
    engine::Routine AnimateRank();
};

// The question screen's rank widget: the sub-category's icon and a bar that
// fills towards the next rank.
class ZBLCategoryRankDisplay : public engine::Behaviour {
public:
    static constexpr float kBarSeconds = 1.0f;
    static constexpr float kFadeSeconds = 0.2f;

    engine::Ref<engine::Image> categoryIcon;
    engine::Ref<engine::Image> progressBar;

    void DisplayCategoryRank(std::shared_ptr<const engine::render::Sprite> picture, float startProgress,
                             float endProgress);
    void Show();
    void Hide();
    void PlayProgressAnimation(float from, float to, float duration);

    // Builds the widget under `parent`, hidden.
    static ZBLCategoryRankDisplay& Build(engine::GameObject& parent);

private:
    engine::Routine ProgressRoutine(float from, float to, float duration);
};
