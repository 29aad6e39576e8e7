/*
 * Fills the window shown between two questions and fits its side columns of buttons to the height
 * available. Setup picks the labels and, for a promo-category entry, swaps the chest for a level
 * caption. PopulateQuizProgressIcons builds the question icons once, then starts a coroutine that
 * lets layout settle before FitSideColumns measures anything.
 */
#include "titles/editions/HVSQuestionComplete.h"

#include <algorithm>

#include "core/app/Localization.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "trivia/progression/ZBLQuizProgressIcon.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"

namespace {

// Counts children by their own active flag, so a hidden button takes no share of the column
// height.
int ActiveChildren(const engine::Transform& t) {
    int n = 0;
    for (int i = 0; i < t.childCount(); ++i) n += t.GetChild(i)->gameObject().activeSelf() ? 1 : 0;
    return n;
}

engine::RectTransform* RectOf(engine::Component& c) { return c.gameObject().GetComponent<engine::RectTransform>(); }

void SetAnchoredY(engine::VerticalLayoutGroup& group, float y) {
    if (engine::RectTransform* rect = RectOf(group)) {
        const engine::Vector2 p = rect->anchoredPosition();
        rect->SetAnchoredPosition({p.x, y});
    }
}

}  // namespace

void HVSQuestionComplete::Register() {
    engine::TypeRegistry::Register<HVSQuestionComplete>("HVSQuestionComplete");
    engine::Templates::Register(kTemplatePath, &HVSQuestionComplete::BuildTemplate);
}

void HVSQuestionComplete::Setup() {
    // A won quiz goes on to its chest and cards.
    SetupCommon(Localization::Localize("continue_upper", "CONTINUE"));
    const bool promo = ZBLMainController::entryType == ZBLMainControllerEntry::promoCategory;
    if (chectParent) chectParent->SetActive(!promo);
    if (promoteCategoryLevel) promoteCategoryLevel->SetActive(promo);
    if (!promo) return;

    std::shared_ptr<ZBLQuizProgress> quiz = Quiz();
    if (nextQuestionButton) nextQuestionButton->gameObject().SetActive(true);
    ZBLPromoCategoriesHandler* handler = ZBLPromoCategoriesHandler::Instance();
    const int progress = handler && quiz ? handler->GetActivePromoProgress(quiz->quizCategory) : 0;
    // The completed flag alone is not enough: 6 counted answers against a requirement of 7 is not
    // a win.
    const bool won = quiz && quiz->quizCompleted && quiz->countedAnswers() >= quiz->correctAnswerRequirement;
    if (playButtonText)
        playButtonText->SetText(won ? std::string("LEVEL COMPLETE")
                                    : Localization::Localize("next_question_upper", "NEXT QUESTION"));
    // The level in play is one past the stored progress, while a won quiz shows the progress
    // itself: progress 3 reads LEVEL 4 before the win condition holds and LEVEL 3 once it does.
    if (promoteCategoryLevelTxt) promoteCategoryLevelTxt->SetText(engine::Format("LEVEL {0}", won ? progress : progress + 1));
}

void HVSQuestionComplete::PopulateQuizProgressIcons() {
    std::shared_ptr<ZBLQuizProgress> quiz = Quiz();
    if (!quiz) return;
    // Icons are cloned only while the list is missing or empty; later calls just run the fitting
    // again.
    if (!progressIcons || progressIcons->empty()) {
        progressIcons = std::make_shared<std::vector<engine::Ref<ZBLQuizProgressIcon>>>();
        if (quizProgressIcon && quizProgressParent) {
            for (int i = 0; i < quiz->quizLength; ++i) {
                engine::GameObject* copy = engine::Instantiate(&quizProgressIcon->gameObject(), quizProgressParent.get());
                if (!copy) continue;
                copy->SetName("QuizProgressIcon" + std::to_string(i + 1));
                if (engine::Transform* label = copy->transform().Find("Label/Text"))
                    if (auto* text = label->gameObject().GetComponent<engine::Text>())
                        text->SetText(engine::Format("{0} {1}", text->text(), i + 1));
                copy->SetActive(true);
                // Each copy goes in at index 3 and pushes the earlier ones back, so three
                // questions run 3, 2, 1 from there.
                copy->transform().SetSiblingIndex(3);
                progressIcons->push_back(copy->GetComponent<ZBLQuizProgressIcon>());
            }
        }
        if (quizLevelDisplay) quizLevelDisplay->SetSiblingIndex(3);
    }
    StartRoutine(SideColumnLayout());
}

engine::Routine HVSQuestionComplete::SideColumnLayout() {
    // The fitting reads rect heights, which are settled by layout, so it is put off for four frame
    // ends.
    for (int i = 0; i < 4; ++i) co_await engine::EndOfFrame{};
    FitSideColumns();
}

// Both columns get the same spacing and offset, based on the larger count of active children.
// Height, spacing and padding are read from the left column, whose first child stands for every
// button. With h 100, spacing 20, no padding and four buttons, 460 is needed: a parent of 430
// tightens the spacing to 10, one of 500 shifts the columns by 40, and one of 540 or more changes
// nothing.
void HVSQuestionComplete::FitSideColumns() {
    if (!leftVerticalGroup || !rightVerticalGroup) return;
    engine::Transform& left = leftVerticalGroup->transform();
    const int n = std::max(ActiveChildren(left), ActiveChildren(rightVerticalGroup->transform()));
    if (n <= 0 || left.childCount() == 0) return;
    auto* first = left.GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
    auto* parent = left.parent() ? left.parent()->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!first || !parent) return;
    const float h = first->rect().height;
    const float spacing = leftVerticalGroup->spacing();
    const float top = static_cast<float>(leftVerticalGroup->padding().top);
    const float bottom = static_cast<float>(leftVerticalGroup->padding().bottom);
    const float H = parent->rect().height;
    const float needed = h * n + spacing * (n - 1) + top + bottom;
    if (H < needed) {
        // A single button has no gap to shrink, and n - 1 would divide by zero.
        if (n > 1) {
            // Turns negative once buttons and padding alone exceed H, so the buttons then overlap.
            const float fitted = (H - (h * n + top + bottom)) / (n - 1);
            leftVerticalGroup->SetSpacing(fitted);
            rightVerticalGroup->SetSpacing(fitted);
        }
        // No spare height is left here, so an offset from an earlier fit is cleared.
        SetAnchoredY(*leftVerticalGroup, 0);
        SetAnchoredY(*rightVerticalGroup, 0);
    } else if (H < needed + kSpareHeight) {
        SetAnchoredY(*leftVerticalGroup, H - needed);
        SetAnchoredY(*rightVerticalGroup, H - needed);
    }
}
