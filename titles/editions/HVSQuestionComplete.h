#pragma once
// The religious edition's between-question window: in a promo-category quiz
// it shows the promo level instead of the chest, and its two side columns of
// buttons are fitted into the height they get once laid out.
#include "trivia/progression/ZBLQuestionComplete.h"

namespace engine {
class VerticalLayoutGroup;
}

class HVSQuestionComplete : public ZBLQuestionComplete {
public:
    static constexpr const char* kTemplatePath = "game/Halvesta/Prefabs/Windows/ZBLQuestionComplete";
    // Spare height below which the columns move down into it.
    static constexpr float kSpareHeight = 80;

    // ---- editor references, in declared order ----
    engine::Ref<engine::VerticalLayoutGroup> rightVerticalGroup;
    engine::Ref<engine::VerticalLayoutGroup> leftVerticalGroup;
    engine::Ref<engine::GameObject> chectParent;
    engine::Ref<engine::GameObject> promoteCategoryLevel;
    engine::Ref<engine::Text> promoteCategoryLevelTxt;

    // ---- overrides, in slot order ----
    void Setup() override;
    void PopulateQuizProgressIcons() override;

    // Fits the two columns into their parent's height now.
    void FitSideColumns();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

private:
    engine::Routine SideColumnLayout();
};
