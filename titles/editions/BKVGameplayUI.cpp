/*
 * Adapts the main quiz's question screen to the edition: a top bar that depends on the kind of
 * quiz, a border on the deciding question, and a hint as the single powerup. BuildTemplate takes
 * the shared layout, removes what is not used and adds the bar. At run time the overrides do their
 * own work around the base calls, some of it before and some after, and that order matters.
 * Widgets that could not be built stay null and are passed over.
 */
#include "titles/editions/BKVGameplayUI.h"

#include "core/util/TweenCoinsText.h"
#include "core/util/WidgetStyle.h"
#include "engine/text/Decimal.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "titles/editions/BKVHintButton.h"
#include "engine/ui/Text.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/QuestionData.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLExtraLifeWidgets.h"
#include "engine/ui/CanvasGroup.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "trivia/quiz/ZBLRerollQuestionButton.h"
#include "trivia/quiz/ZBLCategoryRankPopup.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/currency/CurrencyTemplates.h"

namespace {

// Does nothing for an unset reference, so callers need no check of their own. A game object is
// switched directly and a component through the object it sits on; if constexpr compiles only the
// branch that fits T.
template <class T>
void Show(const engine::Ref<T>& c, bool shown) {
    if (!c) return;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        c->SetActive(shown);
    else
        c->gameObject().SetActive(shown);
}

}  // namespace

void BKVGameplayUI::Register() {
    engine::TypeRegistry::Register<BKVGameplayUI>("BKVGameplayUI");
    engine::TypeRegistry::Register<BKVHintButton>("BKVHintButton");
    engine::Templates::Register(kTemplatePath, &BKVGameplayUI::BuildTemplate);
}

// Runs at each question start. The question of the day swaps the extra lives for the golden
// currency and drops the side padding; gems show in both cases.
void BKVGameplayUI::SetupTopBar() {
    const bool qotd = ZBLQuestionOfTheDayManager::IsQotdPlaying();
    if (topbarHorizontal) {
        engine::RectOffset padding = topbarHorizontal->padding();
        padding.left = padding.right = qotd ? 0 : kTopbarPadding;
        topbarHorizontal->SetPadding(padding);
    }
    Show(topbarExtraLifeStateView, !qotd);
    Show(topbarGoldenStateView, qotd);
    Show(topbarGemStateView, true);
    // With no save yet, the count keeps the text it had.
    if (topbarExtraLifeCount)
        if (ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave()) {
            // Through the view's counter, which otherwise writes its own number back.
            const int lives = save->TotalFreeLivesAvailable();
            if (auto* counter = topbarExtraLifeCount->gameObject().GetComponentInParent<TweenCoinsText>(true))
                counter->Set(engine::Decimal(lives));
            topbarExtraLifeCount->SetText(std::to_string(lives));
        }
    // Last, so the bar appears with its padding, views and count already settled.
    if (topbarHorizontal) topbarHorizontal->gameObject().SetActive(true);
}

void BKVGameplayUI::StartGameplay(std::shared_ptr<ZBLQuizProgress> quiz) {
    // The bar is set up even when there is no quiz; only the border needs one.
    SetupTopBar();
    // Questions never carry videos in this edition.
    if (quiz && quiz->currentQuestionData) quiz->currentQuestionData->videoURL.reset();
    // The video address is cleared before this call so that the base never sees one. It is cleared
    // on the shared question object itself, not on a copy.
    ZBLGameplayUI::StartGameplay(quiz);
    if (!quiz) return;
    // The border marks the question whose right answer can complete the quiz.
    const auto counted = quiz->countedAnswerData();
    const int answered = counted ? static_cast<int>(counted->size()) : 0;
    // With 5 right answers required, the border shows once 4 are counted, as 4 + 1 = 5. The check
    // for more than 0 keeps it off the first question, even in a quiz that needs a single answer.
    const bool last = answered > 0 && answered + 1 == quiz->correctAnswerRequirement;
    Show(gameplayBorder, last);
}

void BKVGameplayUI::UpdateGameState(std::shared_ptr<ZBLQuizProgress> quiz) {
    const bool answered = quiz && quiz->currentGameplayState && quiz->currentGameplayState->hasSelectedAnswer();
    // The result shows where the hint button stands.
    if (answered && feedbackGroup && hintButton) {
        // Only the height is taken from the hint button; x and z stay, so repeated updates put the
        // group in the same place.
        const engine::Vector3 at = feedbackGroup->transform().position();
        feedbackGroup->transform().SetPosition({at.x, hintButton->transform().position().y, at.z});
    }
    ZBLGameplayUI::UpdateGameState(quiz);
    // After the base call, so that the display ends up hidden even if the base has just shown it.
    if (answered) Show(rankDisplay, false);
}

// ---- template ----

void BKVGameplayUI::BuildTemplate(engine::GameObject& root) {
    // The main quiz's screen with the edition's own screen and hint (in place
    // of the main quiz's 50/50, on the same button).
    static const Components parts{
        [](engine::GameObject& go) -> ZBLGameplayUI& { return go.AddComponent<BKVGameplayUI>(); },
        MainTitleComponents().answerButton,
        [](engine::GameObject& go) -> ZBLHintButton& { return go.AddComponent<BKVHintButton>(); },
        MainTitleComponents().swappedSprite,
        true,
    };
    // The cast holds because the first factory in parts creates a BKVGameplayUI; changing that
    // factory's type would break it.
    auto& ui = static_cast<BKVGameplayUI&>(BuildLayout(root, parts));
    // One powerup here: the reroll and the expert stay off, the hint centred.
    for (engine::GameObject* off : {ui.rerollButton ? &ui.rerollButton->gameObject() : nullptr,
                                    ui.expertButton ? &ui.expertButton->gameObject() : nullptr})
        if (off) engine::DestroyImmediate(off);
    // The objects are already destroyed, so the references are cleared for later checks to find
    // them unset.
    ui.rerollButton.reset();
    ui.expertButton.reset();
    if (ui.hintButton)
        if (auto* rect = ui.hintButton->gameObject().GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0, 0});
    // The extra-life heart lives in the top bar here.
    if (engine::Transform* heart = root.transform().Find("ExtraLifeIcon")) engine::DestroyImmediate(&heart->gameObject());
    if (engine::Transform* category = root.transform().Find("CategoryName"))
        if (auto* rect = category->gameObject().GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0, -160});

    // ---- top bar: extra life, gems, golden currency, side by side ----
    engine::GameObject& bar = WidgetStyle::At(root, "TopBar", {0.5f, 1}, {0, -62}, {1080, 96});
    auto& row = bar.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetPadding({kTopbarPadding, kTopbarPadding, 0, 0});
    row.SetSpacing(30);
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // The group only positions its children: their own size, set in the view function below, is
    // neither controlled nor stretched. Two views show at a time, taking 300 + 30 + 300 = 630 of
    // the bar's 1080.
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    ui.topbarHorizontal = &row;
    // Makes one currency pill as a child of the bar, or gives null when its template yields
    // nothing. The order of the calls is the order from left to right: extra lives, gems, golden
    // currency.
    auto view = [&bar](const char* name) -> engine::GameObject* {
        engine::GameObject* go =
            engine::Templates::Instantiate(CurrencyTemplates::PathFor("Brockvale", name), &bar.transform());
        if (!go) return nullptr;
        if (auto* rect = go->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({300, 96});
        go->transform().SetLocalScale({0.85f, 0.85f, 1});
        return go;
    };
    ui.topbarExtraLifeStateView = view("StatView_ExtraLife");
    if (engine::GameObject* lives = ui.topbarExtraLifeStateView.get()) {
        // The free-life heart in the pill's icon place: whole or broken, a tap explains it.
        if (engine::Transform* icon = lives->transform().Find("Icon")) {
            // The pill's own icon is hidden rather than removed, and the heart is built as a
            // separate child of the pill.
            icon->gameObject().SetActive(false);
            engine::GameObject& heart = WidgetStyle::At(*lives, "ExtraLifeHeart", {0, 0.5f}, {46, 0}, {92, 92});
            ZBLExtraLifeIcon::Build(heart);
        }
        // The count is the text at Amount/Label inside the pill. If any step of that path is
        // missing, the reference stays null and SetupTopBar leaves the count alone.
        if (engine::Transform* amount = lives->transform().Find("Amount"))
            if (engine::Transform* label = amount->Find("Label"))
                ui.topbarExtraLifeCount = label->gameObject().GetComponent<engine::Text>();
    }
    ui.topbarGemStateView = view("StatView_Gems");
    ui.topbarGoldenStateView = view("StatView_GoldCurrency");
    // Off from the start, as only the question of the day shows it; SetupTopBar switches it on
    // then.
    if (ui.topbarGoldenStateView) ui.topbarGoldenStateView->SetActive(false);
    // The blocker stays the last child, over everything.
    if (engine::Transform* blocker = root.transform().Find("ScreenBlocker")) blocker->SetAsLastSibling();
}
