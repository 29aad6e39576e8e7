/*
 * Shows the result of a finished level and leads back to the lobby. BuildTemplate assembles the
 * widget tree in code and stores references to its parts in the popup. Each time the window is
 * enabled, SetUp fills those parts from the controller's current game, and the Reveal routine then
 * plays the coin count and the event animations in turn. SetUp has to come first, because Reveal
 * works from the coin amount it stores. Nothing is paid out here; the popup only displays rewards.
 */
#include "titles/answers/CVNLevelCompletePopup.h"

#include <string>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Decimal.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AdWindowWidgets.h"
#include "titles/answers/CVNAnswerBoard.h"
#include "titles/answers/CVNEventDisplays.h"
#include "titles/answers/CVNGameplayController.h"
#include "titles/answers/CVNGameplayState.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"

namespace {

using WidgetStyle::Hex;

constexpr unsigned kGreen = 0x2E9E5B;
constexpr unsigned kRed = 0xD2384B;
constexpr unsigned kRowFace = 0xE6DEFA;
constexpr const char* kXSign = "game/Corvane/UI/x_sign";

// The game screen's top-bar event buttons, the title's top-row copies.
CVNGameEventButtonUIController* TopBar() {
    for (CVNGameEventButtonUIController* bar : engine::Object::FindObjectsOfType<CVNGameEventButtonUIController>())
        if (bar->isActiveAndEnabled()) return bar;
    return nullptr;
}

}  // namespace

void CVNLevelCompletePopup::Register() {
    engine::TypeRegistry::Register<CVNLevelCompletePopup>("CVNLevelCompletePopup");
    engine::Templates::Register(kTemplatePath, &CVNLevelCompletePopup::BuildTemplate);
}

void CVNLevelCompletePopup::Awake() {
    MXRWindow::Awake();
    // The listener holds a Ref and tests it, so a tap arriving after the popup is gone does
    // nothing.
    engine::Ref<CVNLevelCompletePopup> self(this);
    if (continueButton)
        continueButton->onClick().AddListener([self] {
            if (self) self->OnContinue();
        });
}

void CVNLevelCompletePopup::OnEnable() {
    MXRWindow::OnEnable();
    // Reset on each enable, so a window shown again accepts one new tap on continue.
    continued_ = false;
    SetUp();
    StartRoutine(Reveal());
}

void CVNLevelCompletePopup::SetUp() {
    CVNGameplayController* game = CVNGameplayController::Instance();
    const CVNGameplayState* level = game ? game->currentGame.get() : nullptr;
    // The last round played decides the outcome. With no game or no past rounds the popup shows
    // the failed title.
    shownSuccess = level && !level->pastPhases.empty() && level->pastPhases.back()->SuccessfullyCompletedLevel();
    if (titleText)
        titleText->SetText(shownSuccess ? Localization::Localize("level_complete_upper", kCompleteTitle)
                                        : Localization::Localize("level_failed_upper", kFailedTitle));
    // The banner is the title's parent and is built green, so a failed level has to recolour it.
    if (auto* banner = titleText ? titleText->transform().parent() : nullptr)
        if (auto* face = banner->gameObject().GetComponent<engine::Image>()) face->SetColor(Hex(shownSuccess ? kGreen : kRed));

    for (size_t i = 0; i < phaseItems.size(); ++i) {
        CVNPhaseScoreLevelCompleteItem* item = phaseItems[i].get();
        if (!item) continue;
        // Rounds that were not reached have no entry and their rows are hidden: a level that ended
        // in round 2 fills rows 0 and 1 and hides row 2.
        const CVNPhaseState* round = level && i < level->pastPhases.size() ? level->pastPhases[i].get() : nullptr;
        if (!round) {
            item->Hide();
            continue;
        }
        const int points = round->GetPhaseTotalPoints();
        // The X signs need both conditions. A round with 0 points that did not reach the limit of
        // wrong guesses shows a plain "0", and one that reached it with points shows the points.
        if (points == 0 && round->MaxIncorrectGuesses())
            item->SetUpIncorrectSigns();
        else
            item->SetUpText(std::to_string(points));
    }

    shownStars = level ? level->GetTotalStarReward() : 0;
    shownCoins = level ? level->GetQuizBaseReward() : 0;
    if (starsText) starsText->SetText(std::to_string(shownStars));
    if (coinsText) coinsText->SetText("+" + std::to_string(shownCoins));

    if (eventDisplay) {
        // The top displays are handed over before InitDisplay runs. If no bar is active, they keep
        // what they held.
        if (CVNGameEventButtonUIController* bar = TopBar()) {
            eventDisplay->topDisplay1 = bar->button1.get();
            eventDisplay->topDisplay2 = bar->button2.get();
        }
        eventDisplay->InitDisplay();
    }
}

engine::Routine CVNLevelCompletePopup::Reveal() {
    co_await engine::Seconds{0.4f};
    // The payment is made already: the balance counts up from before it.
    if (coinAnim && shownCoins > 0) {
        if (const Player* player = App::Player()) {
            coinAnim->gameObject().SetActive(true);
            // credits already contains the reward, so the start value is worked backwards: with
            // 500 credits and a reward of 50 the count runs from 450 to 500.
            const engine::Decimal now = player->credits;
            coinAnim->Play(static_cast<int>((now - engine::Decimal(shownCoins)).ToDouble()), now, 0, -1, nullptr,
                           coinSource ? &coinSource->gameObject() : nullptr);
        }
        // Leaves time for the count before the events move. With no coins to show, the whole block
        // is skipped and the events follow after the first 0.4 s.
        co_await engine::Seconds{1.5f};
    }
    if (!eventDisplay) co_return;
    eventDisplay->RevealMainEventButtons();
    co_await engine::Seconds{0.3f};
    // Tested again because the display may have gone away during the wait.
    if (eventDisplay) co_await eventDisplay->AnimateEvents();
}

void CVNLevelCompletePopup::OnContinue() {
    // Further taps stop here, so the lobby is loaded only once per showing.
    if (continued_) return;
    continued_ = true;
    if (continueButton) continueButton->SetInteractable(false);
    MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
    MXRWindow::CloseWindow(&gameObject());
}

// ---- the template ----

void CVNLevelCompletePopup::BuildTemplate(engine::GameObject& root) {
    // The card starts with the success title and colour; SetUp replaces both as needed once a
    // result is known.
    engine::GameObject& card = WidgetStyle::PopupCard(root, {940, 1270}, {0, -70},
                                                      Localization::Localize("level_complete_upper", kCompleteTitle),
                                                      Hex(kGreen), 760);
    auto& popup = root.AddComponent<CVNLevelCompletePopup>();
    // The path depends on the names PopupCard gives its children. If it finds nothing, titleText
    // stays empty and SetUp leaves title and banner alone.
    if (engine::Transform* title = card.transform().Find("Banner/Title"))
        popup.titleText = title->gameObject().GetComponent<engine::Text>();

    // ---- a row per round ----
    for (int i = 0; i < 3; ++i) {
        // Rows are 124 high and 150 apart, at -270, -420 and -570, which leaves a gap of 26. Their
        // order in phaseItems has to follow the rounds, since SetUp matches them by index.
        engine::GameObject& row = WidgetStyle::At(card, "PhaseScore" + std::to_string(i + 1), {0.5f, 1},
                                                  {0, -270.f - 150.f * static_cast<float>(i)}, {800, 124});
        WidgetStyle::ShapeImage(row, "shape/rounded_panel/32", Hex(kRowFace)).SetRaycastTarget(false);
        auto& group = row.AddComponent<engine::CanvasGroup>();
        engine::GameObject& nameGo = WidgetStyle::At(row, "Round", {0, 0.5f}, {190, 0}, {330, 100});
        engine::Text& name = AdWindowWidgets::Body(
            nameGo, Localization::Localize("round_upper", "ROUND") + " " + CVNGameplayController::GetRemoNumber(i + 1),
            50);
        name.SetAlignment(engine::TextAnchor::MiddleLeft);
        engine::GameObject& scoreGo = WidgetStyle::At(row, "scoreTxt", {1, 0.5f}, {-190, 0}, {300, 100});
        engine::Text& score = AdWindowWidgets::Body(scoreGo, "0", 60);
        score.SetAlignment(engine::TextAnchor::MiddleRight);
        engine::GameObject& signs = WidgetStyle::At(row, "incorrectSignGroup", {1, 0.5f}, {-170, 0}, {300, 100});
        for (int x = 0; x < 3; ++x) {
            // x - 1 centres the three signs on the group, at -95, 0 and 95.
            engine::GameObject& sign = WidgetStyle::At(signs, "X" + std::to_string(x + 1), {0.5f, 0.5f},
                                                       {static_cast<float>(x - 1) * 95, 0}, {86, 86});
            engine::Image& image = WidgetStyle::ShapeImage(sign, kXSign, engine::Color::white());
            image.SetPreserveAspect(true);
            image.SetRaycastTarget(false);
        }
        // The signs share the right end of the row with the score, so they start hidden and the
        // two do not overlap.
        signs.SetActive(false);
        auto& item = row.AddComponent<CVNPhaseScoreLevelCompleteItem>();
        item.canvasGroup = &group;
        item.scoreTxt = &score;
        item.incorrectSignGroup = &signs;
        popup.phaseItems.emplace_back(&item);
    }

    // ---- the level's stars and coins ----
    engine::GameObject& rewards = WidgetStyle::At(card, "Rewards", {0.5f, 1}, {0, -760}, {800, 150});
    // Builds one pill with icon and amount and returns the amount's text, which SetUp fills later.
    // The name given here is also the path by which the coin icon is found below.
    const auto reward = [&](const char* name, float x, const char* sprite) -> engine::Text& {
        engine::GameObject& box = WidgetStyle::At(rewards, name, {0.5f, 0.5f}, {x, 0}, {360, 140});
        WidgetStyle::PillImage(box, Hex(0x3B2A7A), 140).SetRaycastTarget(false);
        engine::GameObject& iconGo = WidgetStyle::At(box, "Icon", {0, 0.5f}, {75, 0}, {72, 72});
        engine::Image& icon = WidgetStyle::ShapeImage(iconGo, sprite, engine::Color::white());
        icon.SetPreserveAspect(true);
        icon.SetRaycastTarget(false);
        engine::GameObject& textGo = WidgetStyle::At(box, "Amount", {0.5f, 0.5f}, {45, 0}, {220, 110});
        return WidgetStyle::Label(textGo, "Text", "0", 64);
    };
    popup.starsText = &reward("Stars", -200, "game/Corvane/UI/star");
    popup.coinsText = &reward("Coins", 200, "shape/coin");
    // Reveal passes this icon to the coin animation as its source; if it is not found, null is
    // passed instead.
    if (engine::Transform* coinIcon = rewards.transform().Find("Coins/Icon")) popup.coinSource = coinIcon;

    // ---- the live events ----
    engine::GameObject& events = WidgetStyle::At(card, "EventDisplay", {0.5f, 1}, {0, -960}, {900, 170});
    CVNLevelCompleteEventDisplay::BuildRow(events);
    popup.eventDisplay = events.GetComponent<CVNLevelCompleteEventDisplay>();

    popup.continueButton = &WidgetStyle::PopupButton(card, "ContinueButton", "Text",
                                                     Localization::Localize("continue_upper", "CONTINUE"), 130,
                                                     {600, 150}, 60);

    // ---- the coin balance the payment counts into ----
    engine::GameObject& coins = WidgetStyle::At(root, "coinAnim", {0.5f, 1}, {0, -120}, {320, 100});
    auto& coinView = coins.AddComponent<CoinCurrencyCollectAnimationInstantiator>();
    coinView.SetEnabledByDefault(false);
    coinView.anchorOverride = Anchor::none;
    coinView.useNewAnchorsAndStatViews = true;
    coins.SetActive(false);
    popup.coinAnim = &coinView;
}
