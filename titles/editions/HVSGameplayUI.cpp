/*
 * Runs the edition's question screen on top of the shared one. StartGameplay lays out a new
 * question with shuffled answers and starts the reveal; UpdateGameState then redraws the buttons,
 * the feedback and the timer from the quiz's state object. The answer buttons wear the current
 * style's pictures until an answer is picked, then the right and wrong ones, and the next
 * StartGameplay puts the style's art back. BuildTemplate assembles the screen from the shared
 * layout with the edition's own component types, and Register makes it available by path.
 */
#include "titles/editions/HVSGameplayUI.h"

#include <algorithm>
#include <type_traits>

#include "core/app/CompanyDevices.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "trivia/quiz/ZBLAnswerFeedbackDisplay.h"
#include "trivia/quiz/ZBLCategoryRankPopup.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLScreenBlocker.h"
#include "ui/currency/CurrencyParticles.h"
#include "titles/editions/HVSEventButtons.h"
#include "titles/editions/HVSHintButton.h"
#include "ui/themes/HBHotSwappedSprite.h"
#include "ui/themes/HBHotSwapperManager.h"
#include "ui/widgets/MultiGraphicButton.h"

namespace {

constexpr const char* kSwapMessage = HBHotSwapperManager::kSwapMessage;

void Blocker(bool on) {
    if (ZBLScreenBlocker* blocker = ZBLScreenBlocker::Instance()) blocker->SetActive(on);
}

template <class T>
void SetActive(const engine::Ref<T>& c, bool on) {
    // The pieces of the layout are optional, so an empty reference is simply skipped. Objects are
    // switched directly, components through the object they sit on.
    if (!c) return;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        c->SetActive(on);
    else
        c->gameObject().SetActive(on);
}

// A missing sprite becomes an empty name, which UpdateSprite and SetButtonSprites take as "no
// art".
std::string NameOf(const HBHotSwapLookup::Sprite& sprite) { return sprite ? sprite->name : std::string(); }

}  // namespace

// ---- the screen ----

void HVSGameplayUI::OnScreenStart() {
    ZBLGameplayUI::OnScreenStart();
    // Applies the style already in force; the observer added below hears only of later changes.
    if (HBHotSwapperManager* styles = HBHotSwapperManager::Instance()) styles->SwapExistingSwappables();
    // The flag keeps a repeated start from adding the observer a second time.
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter(); bus && !observing_) {
        bus->AddObserver(this, kSwapMessage);
        observing_ = true;
    }
}

void HVSGameplayUI::OnDestroy() {
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kSwapMessage);
    observing_ = false;
    ZBLGameplayUI::OnDestroy();
}

void HVSGameplayUI::SwapExistingSwappables(const Notification&) { UpdaAnswerButtonLook(); }

void HVSGameplayUI::UpdaAnswerButtonLook() {
    // The list holds the shared button type; a button of another class keeps its look.
    for (const auto& button : questionButtons)
        if (auto* answer = dynamic_cast<HVSQuestionButton*>(button.get())) answer->UpdateSprite();
}

void HVSGameplayUI::StartGameplay(std::shared_ptr<ZBLQuizProgress> quiz) {
    ++gameplayStarts;
    gameStarted = false;
    revealStarted_ = false;
    currentLevelData = quiz;
    // The new quiz is already stored at this point, but without a question the screen keeps its
    // old content and no reveal starts.
    if (!quiz || !quiz->currentQuestionData) return;
    const QuestionData& q = *quiz->currentQuestionData;

    // No video questions: a picture or the plain text.
    const bool picture = static_cast<bool>(q.imageSp);
    // The question goes either under the picture or into the plain text, and the groups are
    // switched to match, so the text of the previous question can't show beside the new one.
    if (picture) {
        if (questionImage) questionImage->SetSprite(q.imageSp);
        if (questionImageText) questionImageText->SetText(q.question);
    } else if (questionText) {
        questionText->SetText(q.question);
    }
    SetActive(questionImageGroup, picture);
    SetActive(questionVideoGroup, false);
    if (questionText) questionText->gameObject().SetActive(!picture);

    // A copy, so that adding and shuffling leave the question data untouched. The right answer
    // goes in last and gets its place from the shuffle.
    std::vector<std::string> answers = q.incorrectAnswers;
    answers.push_back(q.answer);
    ShuffleAnswers(answers);

    if (answerFeedback) answerFeedback->Hide();
    if (rankDisplay) rankDisplay->Hide();
    // The buttons may still wear the right and wrong pictures of the previous question. This has
    // to come before SetupButton, whose test mark would otherwise be painted over.
    UpdaAnswerButtonLook();

    const size_t active = quiz->currentGameplayState ? quiz->currentGameplayState->activeButtons.size() : 0;
    // The shortest of the three lists decides: with 4 active entries, 4 buttons and 3 answers,
    // only buttons 0 to 2 are filled. Without a gameplay state none is.
    for (size_t i = 0; i < active && i < questionButtons.size() && i < answers.size(); ++i) {
        if (!questionButtons[i]) continue;
        questionButtons[i]->SetupButton(answers[i], false);
        questionButtons[i]->SetButtonState(false, true);
    }
    if (timer) timer->SetEnabled(false);

    // The next right answer can complete the quiz: the border and its chest.
    const auto counted = quiz->countedAnswerData();
    // A missing record list counts as zero. With a requirement of 5 and 4 counted answers, 5 == 4
    // + 1 marks the final question. The first question of a quiz is never marked, even with a
    // requirement of 1, because previousQuestions is still empty.
    const int records = counted ? static_cast<int>(counted->size()) : 0;
    const bool last = !quiz->previousQuestions.empty() && quiz->correctAnswerRequirement == records + 1;
    if (gameplayBorder) gameplayBorder->gameObject().SetActive(last);
    if (gameplayChestDisplay) {
        // The picture is chosen only when it will show; a chest that is neither golden nor silver
        // gets the wooden one.
        if (last)
            gameplayChestDisplay->SetSprite(quiz->myChest == ChestType::Golden   ? goldenChest
                                            : quiz->myChest == ChestType::Silver ? silverChest
                                                                                 : woodenChest);
        gameplayChestDisplay->gameObject().SetActive(last);
    }

    // The block goes up before the reveal starts, so no answer can be tapped while the buttons are
    // still coming in.
    Blocker(true);
    StartReveal();
}

// Redraws everything from the quiz's state, so it can be called after any change and as often as
// needed. If the quiz, its state or its question is missing, the screen stays as it is.
void HVSGameplayUI::UpdateGameState(std::shared_ptr<ZBLQuizProgress> quiz) {
    ++stateUpdates;
    if (!quiz || !quiz->currentGameplayState || !quiz->currentQuestionData) return;
    const ZBLGameplayState& s = *quiz->currentGameplayState;
    const QuestionData& q = *quiz->currentQuestionData;
    const bool answered = s.hasSelectedAnswer();
    for (const auto& b : questionButtons) {
        if (!b) continue;
        if (answered) {
            b->SetAnswerSelectedState(q.answer, s.selectedAnswer);
        } else {
            // Looked up by the answer's text and not by position, since the shuffle put the
            // answers on the buttons in an order the state doesn't know. A button whose answer has
            // left the active list is switched off.
            const bool shown =
                std::find(s.activeButtons.begin(), s.activeButtons.end(), b->myAnswer) != s.activeButtons.end();
            b->SetButtonState(shown, false);
        }
        // Once there is any expert hint, the buttons without an expert are locked: with hints on A
        // and B out of four answers, C and D can't be chosen. With no hints at all neither branch
        // runs.
        auto expert = s.expertHintedAnswers.find(b->myAnswer);
        if (expert != s.expertHintedAnswers.end() && expert->second)
            b->DisplayExpert(*expert->second);
        else if (!s.expertHintedAnswers.empty())
            b->LockButton();
    }
    if (answered) {
        FadeOutPowerups();
        if (rankDisplay) rankDisplay->Hide();
        if (answerFeedback) answerFeedback->DisplayResult(s.selectedAnswer == q.answer);
        // Rebuilt after the result is set, so the group has its final size in this same frame.
        if (feedbackGroup)
            if (auto* rect = feedbackGroup->GetComponent<engine::RectTransform>())
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        Blocker(true);
        StopTimer();
    } else if (timer) {
        // Only an unanswered question moves the clock; once an answer is in, StopTimer above ends
        // it.
        timer->UpdateTime(s.quizStartTime, s.quizDuration);
    }
}

// ---- the answer buttons ----

void HVSQuestionButton::SetupButton(const std::string& answer, bool /*isDailyQuiz*/) {
    if (engine::Button* b = button()) {
        // The same buttons serve every question. Without this, a tap on the third question would
        // call OnButtonClicked three times.
        b->onClick().RemoveAllListeners();
        // The listener holds a reference and checks it, so a click that arrives after the button
        // is gone does nothing.
        engine::Ref<ZBLQuestionButton> self = this;
        b->onClick().AddListener([self] {
            if (self) self->OnButtonClicked();
        });
    }
    myAnswer = answer;
    if (myText) {
        myText->gameObject().SetActive(true);
        myText->SetText(answer);
        myText->SetColor(engine::Color::white());
    }
    // Test devices only: the debug switch marks the right answer.
    if (CPlayerPrefs::GetBool("hackAnswer") && CompanyDevices::Instance()->CompanyDevice()) {
        ZBLMainController* controller = ZBLMainController::Instance();
        if (controller && controller->currentGame && controller->currentGame->currentQuestionData &&
            controller->currentGame->currentQuestionData->answer == answer)
            SetButtonSprites(correctRegularBG, correctPressBG);
    }
}

void HVSQuestionButton::SetAnswerSelectedState(const std::string& correctAnswer, const std::string& selectedAnswer) {
    // Only the right and the picked button stay. If the answer is A and the player picks B, A gets
    // the right picture, B the wrong one, and C and D are switched off; if A is picked, it stays
    // alone.
    const bool isCorrect = myAnswer == correctAnswer;
    const bool isPicked = myAnswer == selectedAnswer;
    if (!isCorrect && !isPicked) {
        SetButtonState(false, false);
        return;
    }
    if (isCorrect)
        SetButtonSprites(correctRegularBG, correctPressBG);
    else
        SetButtonSprites(incorrectRegularBG, incorrectPressBG);
    ZBLQuestionOfTheDayManager* qotd = ZBLQuestionOfTheDayManager::Instance();
    // The particles reward a right pick only, so the right button doesn't play them when the
    // player chose another one. A missing question-of-the-day manager counts as not playing.
    if (rankupEffect && !(qotd && qotd->IsPlaying()) && isCorrect && isPicked)
        rankupEffect->PlayParticles(engine::Vector3{0, 0, 0}, 5, true);
}

void HVSQuestionButton::UpdateSprite() {
    HBHotSwapperManager* styles = HBHotSwapperManager::Instance();
    // Without a style manager the button keeps the pictures it has.
    if (!styles) return;
    const std::string regular = NameOf(styles->GetSpriteForCurrentStyleByType(HotSwapSpriteType::answerBGSpriteRegular));
    const std::string press = NameOf(styles->GetSpriteForCurrentStyleByType(HotSwapSpriteType::answerBGSpritePress));
    // A style without answer art keeps the button's own.
    if (regular.empty()) return;
    // A style with no pressed picture shows the regular one during a press instead of an empty
    // face.
    SetButtonSprites(regular, press.empty() ? regular : press);
}

// Changes every place where the button shows a picture: the face, the sprite states and the
// overlays. One left out would bring the old picture back on a press. An empty regular name
// changes nothing, but an empty pressed name isn't caught here, so callers pass both.
void HVSQuestionButton::SetButtonSprites(const std::string& regular, const std::string& press) {
    if (regular.empty()) return;
    if (engine::Image* image = buttonImage()) {
        image->SetSprite(regular);
        image->SetColor(engine::Color::white());
    }
    if (engine::Button* b = button()) {
        engine::SpriteState states;
        states.highlightedSprite = regular;
        states.pressedSprite = press;
        states.selectedSprite = regular;
        // The disabled state uses the same picture, so a button that stops taking input keeps its
        // right or wrong look.
        states.disabledSprite = regular;
        b->SetSpriteState(states);
    }
    if (auto* multi = GetComponent<MultiGraphicButton>()) {
        for (const auto& overlay : multi->overlays)
            if (overlay) overlay->SetSprite(regular);
        for (const auto& overlay : multi->pressedOverlays)
            if (overlay) overlay->SetSprite(press);
    }
}

// Gives the name of the picture on the face at this moment, or an empty string without an image or
// a sprite.
std::string HVSQuestionButton::CurrentSprite() const {
    engine::Image* image = buttonImage();
    return image && image->sprite() ? image->sprite()->name : std::string();
}

// ---- the template ----

void HVSGameplayUI::BuildTemplate(engine::GameObject& root) {
    // Made once, on the first build, and shared by later ones. Each function adds the edition's
    // class but returns it as the shared type, so BuildLayout needs no knowledge of the edition
    // while its overrides still run.
    static const Components parts{
        [](engine::GameObject& go) -> ZBLGameplayUI& { return go.AddComponent<HVSGameplayUI>(); },
        [](engine::GameObject& go) -> ZBLQuestionButton& { return go.AddComponent<HVSQuestionButton>(); },
        [](engine::GameObject& go) -> ZBLHintButton& { return go.AddComponent<HVSHintButton>(); },
        [](engine::GameObject& go) -> HBHotSwappedSprite& { return go.AddComponent<HVSHBHotSwappedSprite>(); },
        // The buttons skin themselves from the chapter style.
        false,
    };
    ZBLGameplayUI& ui = BuildLayout(root, parts);
    constexpr const char* kArt = "game/Halvesta/HotSwap/";
    for (const auto& button : ui.questionButtons) {
        auto* answer = dynamic_cast<HVSQuestionButton*>(button.get());
        if (!answer) continue;
        // The right and wrong pictures are the same in every style; only the normal look comes
        // from the style, through UpdateSprite.
        answer->correctRegularBG = std::string(kArt) + "answer_correct";
        answer->correctPressBG = std::string(kArt) + "answer_correct_pressed";
        answer->incorrectRegularBG = std::string(kArt) + "answer_incorrect";
        answer->incorrectPressBG = std::string(kArt) + "answer_incorrect_pressed";
        // The pictures carry the colours; a press shows the pressed picture.
        if (engine::Image* face = answer->buttonImage()) face->SetColor(engine::Color::white());
        // The sprite states filled by SetButtonSprites show only under this transition.
        if (engine::Button* b = answer->button()) b->SetTransition(engine::Selectable::Transition::SpriteSwap);
    }
    // The style's backdrop shows in its own colours.
    if (engine::Transform* backdrop = root.transform().Find("Backdrop"))
        if (auto* image = backdrop->gameObject().GetComponent<engine::Image>()) image->SetColor(engine::Color::white());
    // The border marks the final question only.
    if (ui.gameplayBorder) {
        // The border's picture is set once here; StartGameplay later only shows or hides it.
        ui.gameplayBorder->SetSprite(ui.finalLevelGameplayBorder);
        ui.gameplayBorder->gameObject().SetActive(false);
    }
    // No category name and no rank display in the edition.
    if (ui.categoryNameText)
        if (engine::GameObject* holder = ui.categoryNameText->gameObject().parent()) holder->SetActive(false);
    if (ui.rankDisplay) ui.rankDisplay->gameObject().SetActive(false);
    // Added after the layout is complete, so the pair comes as a later child of the root than the
    // pieces built above.
    HVSEventButtons::AttachQuestionScreenButtons(root);
}

// ---- registration ----

void HVSGameplayUI::Register() {
    engine::TypeRegistry::Register<HVSGameplayUI>("HVSGameplayUI");
    engine::TypeRegistry::Register<HVSQuestionButton>("HVSQuestionButton");
    // Binds the message observed since OnScreenStart to its method, so that a style change during
    // a question repaints the buttons.
    NotificationCenter::RegisterHandler<HVSGameplayUI>(kSwapMessage, &HVSGameplayUI::SwapExistingSwappables);
    engine::Templates::Register(kTemplatePath, &HVSGameplayUI::BuildTemplate);
}
