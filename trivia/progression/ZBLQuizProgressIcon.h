#pragma once
// One question's icon on the between-question window's strip: right (check
// overlay and mark), wrong (incorrect overlay), or still to come; the next
// question is highlighted. The icon object carries a mask for the first one.
#include "engine/object/Component.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine
class ZBLQuestionComplete;
class ZBLQuestionHistory;

class ZBLQuizProgressIcon : public engine::Behaviour {
public:
    // ---- virtual operations, in slot order ----
    // `history` is none for a question not answered yet; `animate`,
    // `quizCompleted` and `qc` are for the animated icon.
    virtual void SetupIcon(const ZBLQuestionHistory* history, bool firstQuestion, bool highlightMe, bool animate,
                           bool quizCompleted, ZBLQuestionComplete* qc);

    // ---- fields, in declared order ----
    engine::Ref<engine::Image> checkMarkOverlay;
    engine::Ref<engine::Image> highlight;
    engine::Ref<engine::Image> incorrectOverlay;
    engine::Ref<engine::Transform> checkMark;

    // Pops the check mark in: from 0 to 1.4 over 0.7 s, then to 1 over 0.35 s.
    void DoCheckMarkAnimation();

protected:
    void Awake() override;
    // Enables the mask of the icon's object for the first question only.
    void SetMask(bool firstQuestion);
    // The result overlays of an answered question.
    void ShowResult(const ZBLQuestionHistory& history);
};
