#pragma once
// One answer button of the question screen: dressed per question, faded in and
// out, coloured after the pick, marked by an expert, and in the daily quiz show
// the stake it won or lost.
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"

namespace engine {
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine
class CurrencyParticles;
class ZBLExpert;

class ZBLQuestionButton : public engine::Behaviour {
public:
    // ---- virtual operations, in slot order ----
    virtual void SetupButton(const std::string& answer, bool isDailyQuiz);
    virtual void SetAnswerSelectedState(const std::string& correctAnswer, const std::string& selectedAnswer);

    // ---- fields, in declared order ----
    engine::Ref<engine::Text> myText;
    std::string myAnswer;
    engine::Ref<engine::ParticleSystem> questionCorrectEffect;
    engine::Ref<CurrencyParticles> rankupEffect;
    engine::Ref<engine::Text> dailyQuizShowCoinText;
    engine::Color defaultColor{0.968f, 0.364f, 1, 1};
    engine::Color correctColor{0.223f, 0.898f, 0.662f, 1};
    engine::Color incorrectColor{0.997f, 0.285f, 0.462f, 1};
    engine::Color dailyQuizColor{0.439f, 0.467f, 1, 1};
    engine::Ref<engine::Image> expertSprite;

    // The tinted picture of the button (this object's Image).
    engine::Image* buttonImage() const;
    engine::Button* button() const;

    // Alpha 1 or 0, at once or over 0.35 s; the button is enabled when shown.
    void SetButtonState(bool shown, bool immediate);
    // Half alpha over 0.35 s, not tappable.
    void LockButton();
    void DisplayExpert(const ZBLExpert& expert);
    void OnButtonClicked();

private:
    void ShowStake(bool won, int cost);
};
