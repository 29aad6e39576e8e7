/*
 * Drives the visible parts of the answer board with short routines and tweens. A slot is filled by
 * Init under its cover, numbered by ShowIndex and opened by RevealAnswer, while Disable blanks a
 * slot the round doesn't use. The suggestion strip asks CVNDataParser for a longer word and sends
 * a clicked one to CVNGameplayController. The round banner, as it closes, tells
 * CVNGameplayUIController to number the boxes and then runs its caller's callback. Widget
 * references are mostly checked for null before use, so a prefab may leave pieces out.
 */
#include "titles/answers/CVNAnswerBoard.h"

#include <algorithm>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/text/Unicode.h"
#include "engine/object/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "titles/answers/CVNDataParser.h"
#include "titles/answers/CVNGameplayController.h"
#include "titles/answers/CVNGameplayState.h"
#include "titles/answers/CVNGameplayUIController.h"
#include "titles/answers/CVNKeyboard.h"

namespace {

void SetShown(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
void SetShown(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// ---- slot ----

void CVNAnswerDisplay::StopSlotRoutines() {
    // Both the routines and the tweens they started have to go: a Flip left running would uncover
    // the slot after Init or Disable had covered it again for another round.
    for (engine::RoutineHandle h : running_) StopRoutine(h);
    running_.clear();
    engine::Tweens::Kill(&transform());
    if (incorrectAnswerOverlay) engine::Tweens::Kill(incorrectAnswerOverlay.get());
}

// Keeps a pointer to the answer, not a copy, so the answer has to outlive the slot's use of it.
// The number is written here but its badge stays hidden until ShowIndex.
void CVNAnswerDisplay::Init(const CVNAnswer& answer, int index) {
    myAnswer = &answer;
    if (answerText) answerText->SetText(engine::ToUpperInvariant(answer.GetDefaultAnswer()));
    if (indexText) indexText->SetText(std::to_string(index));
    if (cover) cover->SetColor(engine::Color::white());
    if (incorrectAnswerOverlay) incorrectAnswerOverlay->gameObject().SetActive(false);
    transform().SetLocalScale({1, 1, 1});
    SetShown(cover.get(), true);
    SetShown(answerText.get(), true);
    SetShown(myPointValue.get(), true);
    SetShown(numBG.get(), false);
    StopSlotRoutines();
}

void CVNAnswerDisplay::Disable() {
    StopSlotRoutines();
    myAnswer = nullptr;
    SetShown(cover.get(), true);
    if (cover) cover->SetColor(disableCoverColor);
    if (incorrectAnswerOverlay) incorrectAnswerOverlay->gameObject().SetActive(false);
    transform().SetLocalScale({1, 1, 1});
    SetShown(answerText.get(), false);
    SetShown(myPointValue.get(), false);
    SetShown(numBG.get(), false);
}

void CVNAnswerDisplay::ShowIndex() { SetShown(numBG.get(), true); }

// The text is set again because the spelling to show may differ from the default one Init wrote.
// Both routines run side by side, and their handles are kept so that StopSlotRoutines can end
// them.
void CVNAnswerDisplay::RevealAnswer(int points, const std::string& displayAs, bool animateAlreadySubmitted) {
    SetShown(answerText.get(), true);
    SetShown(myPointValue.get(), true);
    if (answerText) answerText->SetText(engine::ToUpperInvariant(displayAs));
    running_.push_back(StartRoutine(Flip(points)));
    if (animateAlreadySubmitted) running_.push_back(StartRoutine(AnimateAlreadySubmitted()));
}

// Closes the slot to a flat line, swaps what it shows, then opens it. The shrink starts at 0.2 s,
// the cover goes at 0.5 s when the height is 0, and the slot is full size again at about 0.8 s.
engine::Routine CVNAnswerDisplay::Flip(int points) {
    co_await engine::Seconds{0.2f};
    if (myPointValue) myPointValue->SetText(std::to_string(points));
    engine::tween::ScaleY(transform(), 0, 0.3f);
    co_await engine::Seconds{0.3f};
    SetShown(numBG.get(), false);
    SetShown(cover.get(), false);
    engine::tween::ScaleY(transform(), 1, 0.3f);
}

engine::Routine CVNAnswerDisplay::AnimateAlreadySubmitted() {
    if (!incorrectAnswerOverlay) co_return;
    engine::Image& overlay = *incorrectAnswerOverlay;
    engine::Color c = overlay.color();
    // Starts from clear, since an earlier run or the prefab may have left another alpha.
    c.a = 0;
    overlay.SetColor(c);
    overlay.gameObject().SetActive(true);
    engine::tween::Fade(overlay, 1, 0.2f);
    co_await engine::Seconds{1.5f};
    // The image may have been destroyed during the wait, so the reference is checked again and not
    // the one taken above.
    if (!incorrectAnswerOverlay) co_return;
    engine::tween::Fade(*incorrectAnswerOverlay, 0, 0.2f);
    co_await engine::Seconds{0.15f};
}

// Falls back to the slot's own transform, so callers get a valid place even without a points
// label.
engine::Transform& CVNAnswerDisplay::PointsTransform() {
    return myPointValue ? myPointValue->transform() : transform();
}

// ---- lights ----

void CVNAnswerBoxLights::Start() {
    tweens_.assign(lightImgs.size(), engine::Tween());
    for (auto& light : lightImgs) {
        if (!light) continue;
        engine::Color c = highlightColor;
        c.a = 0;
        light->SetColor(c);
    }
    StartRoutine(Chase());
}

void CVNAnswerBoxLights::StopLights() {
    // Pulse indexes tweens_ after checking only lightImgs, so the two lists must have the same
    // length before a pulse starts.
    tweens_.resize(lightImgs.size());
    for (size_t i = 0; i < lightImgs.size(); ++i) {
        tweens_[i].Kill();
        tweens_[i] = engine::Tween();
        if (engine::Image* light = lightImgs[i].get()) {
            engine::Color c = light->color();
            c.a = 0;
            light->SetColor(c);
        }
    }
}

void CVNAnswerBoxLights::Pulse(size_t light, float duration, int loops) {
    if (light >= lightImgs.size() || !lightImgs[light]) return;
    // Ends the light's previous fade first, so two tweens never drive the same alpha.
    tweens_[light].Kill();
    tweens_[light] = engine::tween::Fade(*lightImgs[light], 1, duration)
                         .SetEase(engine::Ease::InOutSine)
                         .SetLoops(loops, engine::LoopType::Yoyo);
}

engine::Routine CVNAnswerBoxLights::Chase() {
    StopLights();
    const size_t n = lightImgs.size();
    if (n == 0) co_return;
    for (size_t i = 0;; ++i) {
        // Up and back once: two loops of a yoyo.
        Pulse(i % n, 0.5f, 2);
        // The partner sits half a ring away: with 10 lights, step 3 pulses lights 3 and 8. A pulse
        // lasts 1 s but a step only timeGap, so neighbouring pulses overlap into a trail.
        Pulse((i + n / 2) % n, 0.5f, 2);
        co_await engine::Seconds{timeGap};
    }
}

void CVNAnswerBoxLights::DoGapFlash() {
    // Chase loops without end and would keep replacing these slower pulses if it were left
    // running.
    StopAllRoutines();
    StopLights();
    for (size_t i = 0; i < lightImgs.size(); ++i) {
        Pulse(i, 2, -1);
        // The delay is half of the 4 s up-and-down cycle, so odd lights rise while even ones fall.
        if (i % 2 == 1) tweens_[i].SetDelay(2);
    }
}

// ---- suggestions ----

void CVNAcceptableAnswerDisplay::ShowGroup(bool on) {
    if (!wordParentObject) return;
    wordParentObject->gameObject().SetActive(on);
    wordParentObject->SetAlpha(on ? 1.0f : 0.0f);
}

void CVNAcceptableAnswerDisplay::Setup() { ShowGroup(false); }

// The first button repeats the typed word and the second offers a longer one. The typed word is
// passed as the exempt word too, so it can't come back as its own suggestion.
void CVNAcceptableAnswerDisplay::OnTextUpdate(const CVNPhaseState& round) {
    const std::string& typed = round.currentWordForSubmission;
    if (typed.empty()) {
        ShowGroup(false);
        return;
    }
    ShowGroup(true);
    if (wordButton1) wordButton1->Setup(typed);
    std::string longer;
    const CVNDataParser* parser = CVNDataParser::Instance();
    const bool found = parser && parser->FindValidAnswer(typed, typed, round.levelData, round.FoundAnswers(), longer,
                                                         static_cast<int>(typed.size()));
    if (!wordButton2) return;
    if (found) {
        wordButton2->gameObject().SetActive(true);
        wordButton2->Setup(longer);
    } else {
        wordButton2->gameObject().SetActive(false);
    }
}

void CVNAcceptableAnswerDisplay::OnSuggestedWordClicked(const std::string& word) {
    if (CVNGameplayController* game = CVNGameplayController::Instance()) game->SubmitWords(word);
}

// ---- round banner ----

void CVNPhaseUIDisplay::DisplayPhase(std::function<void()> onClose) {
    gameObject().SetActive(true);
    const CVNGameplayController* game = CVNGameplayController::Instance();
    // The number of finished rounds is the zero-based index of the one starting, so 2 means the
    // third round. Without a game the banner shows the first.
    const size_t past = game && game->currentGame ? game->currentGame->pastPhases.size() : 0;
    if (phaseIndexImage && !phaseSprites.empty())
        phaseIndexImage->SetSprite(phaseSprites[std::min(past, phaseSprites.size() - 1)]);
    SetShown(phaseThree_2x_points.get(), past == 2);
    if (phaseIndexImage) {
        engine::Transform& image = phaseIndexImage->transform();
        engine::Tweens::Kill(&image);
        image.SetLocalScale({0, 0, 1});
        engine::tween::Scale(image, 1.0f, 1).SetEase(engine::Ease::OutBack);
    }
    if (group) {
        engine::Tweens::Kill(group.get());
        group->SetAlpha(1);
    }
    // Ends a Closing still waiting from an earlier banner, which would otherwise hide this one too
    // soon.
    StopAllRoutines();
    StartRoutine(Closing(std::move(onClose)));
}

// Takes the callback by value because the routine outlives the call that started it. Numbering and
// callback come at 2.5 s, and the object goes off at 3 s, when the 1 s fade is over.
engine::Routine CVNPhaseUIDisplay::Closing(std::function<void()> onClose) {
    co_await engine::Seconds{2};
    // The boxes number themselves while the banner is still fading out.
    if (group) engine::tween::Fade(*group, 0, 1);
    co_await engine::Seconds{0.5f};
    if (CVNGameplayUIController* screen = CVNGameplayUIController::Instance()) screen->StartShowAnswerIndex();
    if (onClose) onClose();
    co_await engine::Seconds{0.5f};
    gameObject().SetActive(false);
}

// ---- results row ----

void CVNPhaseScoreLevelCompleteItem::Hide() {
    // Only the alpha changes and the object stays active, so both SetUp methods must set it back
    // to 1.
    if (canvasGroup) canvasGroup->SetAlpha(0);
}

void CVNPhaseScoreLevelCompleteItem::SetUpText(const std::string& text) {
    if (canvasGroup) canvasGroup->SetAlpha(1);
    if (scoreTxt) {
        scoreTxt->gameObject().SetActive(true);
        scoreTxt->SetText(text);
    }
    SetShown(incorrectSignGroup.get(), false);
}

// Text and signs exclude each other; each SetUp method hides the other's part, so a row can be
// reused.
void CVNPhaseScoreLevelCompleteItem::SetUpIncorrectSigns() {
    if (canvasGroup) canvasGroup->SetAlpha(1);
    SetShown(scoreTxt.get(), false);
    SetShown(incorrectSignGroup.get(), true);
}
