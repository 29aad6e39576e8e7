#pragma once
// The sports edition's screen between questions: the how-to-play button in
// the remove-ads button's place, and a long quiz's strip shrunk to fit.
#include <memory>
#include <optional>

#include "trivia/progression/ZBLQuestionComplete.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class BKVQuestionComplete : public ZBLQuestionComplete {
public:
    static constexpr const char* kTemplatePath = "game/Brockvale/Prefabs/Windows/ZBLQuestionComplete";
    // Quizzes longer than this shrink the screen.
    static constexpr int kLongQuiz = 5;
    static constexpr float kLongQuizScale = 0.9f;

    // ---- overrides, in slot order ----
    void SetupRemoveAdsButton() override;
    void ResizeForAdsArea(const std::shared_ptr<ZBLQuizProgress>& progress) override;

    engine::Ref<engine::RectTransform> safeArea;
    // The block under the quiz progress icons.
    engine::Ref<engine::Transform> otherInfoTransform;

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

private:
    std::optional<float> otherInfoRestY_;
};
