#pragma once
// The player's progress: the crowns won over all sub-categories and the
// questions answered right, from the trivia save.
#include <string>

#include "ui/windows/KVWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class ZBLPlayerProgressWindow : public KVWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLPlayerProgressWindow";

    engine::Ref<engine::Text> numCrownsText;
    engine::Ref<engine::Text> totalCorrect;
    // A category row template and where rows would go; no rows are made.
    engine::Ref<engine::GameObject> categoryDisplayTemplate;
    engine::Ref<engine::Transform> categoryParent;
    engine::Ref<engine::Button> closeButton;

    // The crown picture's sprite name, loaded into the sprite cache.
    static std::string CrownArt();
    // The save's totals (0 and 0 without a save).
    static int TotalCrowns();
    static int TotalCorrectAnswers();
    void Refresh();
    void Close();

    static void Register();

protected:
    void OnEnable() override;
};
