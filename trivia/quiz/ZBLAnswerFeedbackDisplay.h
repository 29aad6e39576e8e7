#pragma once
// The "CORRECT" / "INCORRECT" banner of the question screen.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Object.h"

namespace engine {
class Image;
class Text;
}

class ZBLAnswerFeedbackDisplay : public engine::Behaviour {
public:
    std::string correctSprite;
    std::string incorrectSprite;
    engine::Ref<engine::Image> resultImage;
    engine::Ref<engine::Text> resultText;

    // Shows the banner for the outcome and fades it in over 0.2 s.
    void DisplayResult(bool correct);
    void Hide();
};
