// The ask-an-expert powerup: its button, the chooser with its rows and the
// advice popup.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/PluginExtension.h"
#include "core/util/UGUIDynamicPlacementManager.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/resources/Templates.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/DailyQuizShowManager.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "trivia/progression/ZBLAskExpertButton.h"
#include "trivia/progression/ZBLAskExpertDisplay.h"
#include "trivia/progression/ZBLAskExpertPopup.h"
#include "trivia/progression/ZBLExpertAdvicePopup.h"
#include "trivia/progression/ZBLExpertDisplay.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLPowerup.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLTimerDisplay.h"
#include "ui/widgets/DynamicToolTip.h"

namespace {

// Runs the ask-an-expert powerup from price to shown advice. The button asks the available owned
// expert with the most stars in the quiz's category, and when there is none it opens the chooser,
// whose rows lead to the same request. Both paths call AskExpert first, then show the advice
// popup, and charge gems last, so a refused request costs no ask price. The advice popup turns the
// outcome into a sentence and records the hinted answers in the current question's gameplay state.
// The helpers here look up the singletons on each call and accept that they may be null.
ZBLExpertsController* Experts() { return ZBLExpertsController::Instance(); }

ZBLEcon* Econ() { return App::GetGameSpecificEcon<ZBLEcon>(); }

int Gems() {
    ::Player* player = App::Player();
    return player ? player->gems : 0;
}

// Takes a positive price and books it as a negative gain: a price of 5 reaches the player as -5
// under the given source. It does not check the balance, so a caller that needs enough gems
// compares with Gems() first, as OnClickSpeedUp does.
void Charge(int gems, const std::string& source) {
    if (::Player* player = App::Player()) player->AddGems(-gems, source, "");
}

void Post(engine::Component* sender, const char* name) {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->PostNotification(sender, name);
}

// The pointer is borrowed from the current game, so use it at once and don't keep it. It is null
// when there is no controller, no game or no question state, and callers then skip their
// bookkeeping.
ZBLGameplayState* QuestionState() {
    ZBLMainController* main = ZBLMainController::Instance();
    return main && main->currentGame ? main->currentGame->currentGameplayState.get() : nullptr;
}

ZBLTimerDisplay* QuestionClock() {
    ZBLGameplayUI* screen = ZBLGameplayUI::Instance();
    return screen ? screen->getTimer() : nullptr;
}

// Without a clock the text is empty, which blanks the label instead of leaving old seconds on it.
std::string ClockText() {
    ZBLTimerDisplay* clock = QuestionClock();
    return clock ? clock->TimeRemainingText() : std::string();
}

// The first proficiency of `subcat` in a list of them, or null.
const ZBLCategoryProficiencies* ProfIn(const std::vector<ZBLCategoryProficiencies>& profs, const std::string& subcat) {
    auto it = std::find_if(profs.begin(), profs.end(), [&](const ZBLCategoryProficiencies& p) { return p.subCat == subcat; });
    return it == profs.end() ? nullptr : &*it;
}

// A category missing from the progress counts as 0 stars, which both the direct ask and the
// chooser treat as not able to help.
int StarsIn(const ZBLExpertProgressData& progress, const std::string& subcat) {
    const ZBLCategoryProficiencies* prof = ProfIn(progress.proficiencies, subcat);
    return prof ? prof->currentPotential : 0;
}

// Opens the advice on the question shown and hands it the chooser's resume action.
ZBLExpertAdvicePopup* ShowAdvice(const ZBLExpert& expert, ZBLExpertOutcomes outcome) {
    // The third argument of Init, wasFree, comes from the price at this moment. The popup uses it
    // to choose between marking a free answer and posting the hint notification.
    auto* advice = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLExpertAdvicePopup>(false);
    if (advice) advice->Init(expert, outcome, ZBLAskExpertButton::AskCost() == 0);
    return advice;
}

template <class C>
void Wire(const engine::Ref<engine::Button>& button, C* owner, void (C::*action)()) {
    if (!button) return;
    // Init and OnEnable can run repeatedly on the same button. Dropping the old listeners first
    // keeps one press from running the action several times.
    button->onClick().RemoveAllListeners();
    // The listener holds a Ref and tests it when pressed, so a press that arrives after the owner
    // is gone does nothing.
    engine::Ref<C> self(owner);
    button->onClick().AddListener([self, action] {
        if (self) (self.get()->*action)();
    });
}

// Takes null so that callers can toggle optional parts without testing each one.
void Show(engine::Component* part, bool on) {
    if (part) part->gameObject().SetActive(on);
}

}  // namespace

// ---- the button ----

int ZBLAskExpertButton::AskCost() {
    // With no economy data the price is 0. With no tuning entry the free limit is 0, so a level of
    // 0 or more pays. The limit itself is exclusive: with freeLevelLimit 5, level 4 asks for free
    // and level 5 pays askExpertGemCost.
    ZBLEcon* econ = Econ();
    if (!econ) return 0;
    auto tuning = econ->PowerupData.find(ZBLPowerupType::ASK_EXPERT);
    const int freeBelow = tuning == econ->PowerupData.end() ? 0 : tuning->second.freeLevelLimit;
    return MetaGameBehavior::Current().PlayerLevel() < freeBelow ? 0 : econ->askExpertGemCost;
}

// Returns the category after the experts controller's override, because proficiencies are looked
// up by that name. Every lookup and request here goes through this method, so the stars shown and
// the category asked about agree.
std::string ZBLAskExpertButton::AskedCategory() {
    ZBLMainController* main = ZBLMainController::Instance();
    const std::string category = main && main->currentGame ? main->currentGame->quizCategory : std::string();
    ZBLExpertsController* experts = Experts();
    return experts ? experts->GetOverridenCategoryName(category) : category;
}

std::string ZBLAskExpertButton::ChargeSource() {
    return DailyQuizShowManager::IsShowPlaying() ? "Quiz Show" : "Ask Expert";
}

// Built on first use and then kept, so a forceFree set on the returned object is still there when
// ExpertDoHint reads it. The price is written to the table only on that first call.
ZBLPowerup& ZBLAskExpertButton::powerup() {
    if (!powerup_) {
        // The tuning entry itself takes the ask price, so every later reader sees it.
        if (ZBLEcon* econ = Econ())
            if (auto it = econ->PowerupData.find(ZBLPowerupType::ASK_EXPERT); it != econ->PowerupData.end())
                it->second.cost = econ->askExpertGemCost;
        powerup_ = std::make_shared<ZBLPowerup>(ZBLPowerup::Make(ZBLPowerupType::ASK_EXPERT));
    }
    return *powerup_;
}

std::string ZBLAskExpertButton::GetFtuxText() const {
    return Localization::Localize("experts_ftux_tooltip", "Ask an Expert when you are not sure. Try for free!");
}

// Off during a challenge. A missing main controller counts as not being in a challenge, while a
// missing experts controller turns the powerup off.
bool ZBLAskExpertButton::IsPowerupAvailable() {
    ZBLMainController* main = ZBLMainController::Instance();
    return Experts() != nullptr && !(main && main->IsPlayingChallenge());
}

void ZBLAskExpertButton::OnPowerupFailed() { ZBLPowerupButton::OnPowerupFailed(); }

void ZBLAskExpertButton::OnPowerupSuccess() {
    ZBLExpertsController* experts = Experts();
    if (!experts) return;
    const std::string subcat = AskedCategory();
    const ZBLExpert* best = nullptr;
    // Starting at 0 with a strict comparison rules out experts without stars and keeps the first
    // of equals: available experts with 2, 3 and 3 stars give the second one.
    int bestStars = 0;
    for (const ZBLExpert* expert : experts->GetExpertsWithProf(subcat)) {
        const ZBLExpertProgressData* progress = experts->GetProgressData(expert->expertName);
        if (!progress || !progress->AdviceAvailable()) continue;
        const int stars = StarsIn(*progress, subcat);
        if (stars > bestStars) {
            best = expert;
            bestStars = stars;
        }
    }
    if (best)
        ExpertDoHint(*best);
    else
        MetaGameBehavior::Current().ShowUGUIFlyOut<ZBLAskExpertPopup>(false);
}

void ZBLAskExpertButton::ExpertDoHint(const ZBLExpert& expert) {
    ZBLExpertsController* experts = Experts();
    ZBLExpertOutcomes outcome{};
    // A refused request returns here, before any popup or charge. The outcome is used only after
    // AskExpert has returned true.
    if (!experts || !experts->AskExpert(expert, AskedCategory(), outcome)) return;
    ShowAdvice(expert, outcome);
    const int cost = AskCost();
    if (cost > 0 && !powerup().forceFree) {
        Charge(cost, ChargeSource());
        Post(this, "GemStatViewUpdate");
    }
}

// ---- a row of the chooser ----

void ZBLAskExpertDisplay::Init(const ZBLExpert& shown, ZBLExpertProgressData* progress, const std::string& subcat) {
    // Only the address is kept, and UpdateTimeRemaining reads it later, so the expert must outlive
    // the row. The progress pointer is held the same way.
    expert = &shown;
    myProgressData = progress;
    displayingProf = subcat;
    if (cooldownOverlay) cooldownOverlay->SetActive(false);
    if (timerParent) timerParent->SetActive(false);
    if (expertImage) {
        expertImage->SetSprite(shown.mySprite);
        Show(expertImage.get(), true);
    }
    if (expertName) {
        expertName->SetText(shown.GetLocalizedName());
        Show(expertName.get(), true);
    }
    // A locked expert has no progress, so the row shows the proficiencies from the expert's own
    // definition instead.
    if (proficiencyDisplay)
        if (const ZBLCategoryProficiencies* prof = ProfIn(progress ? progress->proficiencies : shown.myProfs, subcat))
            proficiencyDisplay->DisplayProf(*prof);
    // Clears the countdown of an earlier state. Only the cooling branch below sets it again, so
    // available and locked rows do no periodic work.
    updateLogic = nullptr;
    if (!progress) {
        Show(lockImage.get(), true);
        Show(timerText.get(), false);
        Show(speedUpButton.get(), false);
        if (askExpertButton) askExpertButton->SetInteractable(false);
        return;
    }
    Show(lockImage.get(), false);
    if (progress->AdviceAvailable()) {
        Show(speedUpButton.get(), false);
        Show(timerText.get(), false);
        if (askExpertButton) askExpertButton->SetInteractable(true);
        // Only an available row wires the ask button; the locked and cooling branches disable it.
        Wire(askExpertButton, this, &ZBLAskExpertDisplay::PressAskExpert);
        return;
    }
    if (timerParent) timerParent->SetActive(true);
    if (cooldownOverlay) cooldownOverlay->SetActive(true);
    Show(timerText.get(), true);
    Show(speedUpButton.get(), true);
    if (askExpertButton) askExpertButton->SetInteractable(false);
    Wire(speedUpButton, this, &ZBLAskExpertDisplay::PressSpeedUp);
    if (speedupCostText)
        if (ZBLExpertsController* experts = Experts()) speedupCostText->SetText(std::to_string(experts->getEcon().expertSpeedUpCost));
    engine::Ref<ZBLAskExpertDisplay> self(this);
    updateLogic = [self] {
        if (self) self->UpdateTimeRemaining();
    };
    // The countdown reads at once, not only from the first periodic update.
    UpdateTimeRemaining();
}

void ZBLAskExpertDisplay::UpdateTimeRemaining() {
    if (!expert || !myProgressData) return;
    if (myProgressData->AdviceAvailable()) {
        // Passes the row's own fields back into Init, which then assigns them to themselves. That
        // works because Init does not clear a field before reading its parameter; keep it so.
        Init(*expert, myProgressData, displayingProf);
        return;
    }
    // The wait is counted from the last help in UTC, through the clock that DateTimeCheat can
    // shift. With a 4 hour cooldown, help at 10:00 and now 11:30, the row shows 2 hours and 30
    // minutes left. The numbers in the braces below are argument positions, not a padding pattern.
    const engine::DateTime ready = myProgressData->lastHelpUsed.AddHours(ZBLExpertEcon::getExpertCooldown());
    const engine::TimeSpan left = ready - DateTimeCheat::UtcNow();
    if (timerText) timerText->SetText(engine::Format("{00}:{01}:{02}", left.Hours(), left.Minutes(), left.Seconds()));
}

void ZBLAskExpertDisplay::PressAskExpert() {
    if (onClickAction) onClickAction();
}

void ZBLAskExpertDisplay::PressSpeedUp() {
    if (onClickSpeedUp) onClickSpeedUp();
}

// ---- the chooser ----

void ZBLAskExpertPopup::OnEnable() {
    MXRWindow::OnEnable();
    // Shows the balance as if the advice were already paid: 50 gems and a price of 10 read 40. No
    // gems are taken here; the charge comes in OnClickExpert.
    if (gemsCollect) gemsCollect->SetStatViewBalanceNow(engine::Decimal(Gems() - ZBLAskExpertButton::AskCost()));
    Wire(closeButton, this, &ZBLAskExpertPopup::RefundAndClose);
    // OnClickSpeedUp shows no new tooltip while this is set, so a new showing has to start without
    // one.
    currentTT = nullptr;
    SetupPopup();
}

void ZBLAskExpertPopup::FixedUpdate() { RefreshTimer(); }

void ZBLAskExpertPopup::RefreshTimer() {
    if (timerText) timerText->SetText(ClockText());
}

void ZBLAskExpertPopup::SetupPopup() {
    RefreshTimer();
    // Shown again: the rows of the last showing go.
    if (expertListParent) {
        // Rows are collected first and destroyed afterwards, because destroying inside the index
        // loop would change the child count and skip rows. Children without a ZBLAskExpertDisplay
        // are left alone.
        std::vector<engine::GameObject*> old;
        engine::Transform& list = expertListParent->transform();
        for (int i = 0; i < list.childCount(); ++i)
            if (list.GetChild(i)->gameObject().GetComponent<ZBLAskExpertDisplay>()) old.push_back(&list.GetChild(i)->gameObject());
        for (engine::GameObject* row : old) engine::DestroyImmediate(row);
    }
    // Reset before the early return, so Close cannot report a value left from an earlier showing.
    speedUpUnused = false;
    ZBLExpertsController* experts = Experts();
    if (!experts || !expertListParent) return;
    const std::string subcat = ZBLAskExpertButton::AskedCategory();
    const std::vector<const ZBLExpert*> candidates = experts->GetExpertsWithProf(subcat);

    struct Owned {
        const ZBLExpert* expert;
        ZBLExpertProgressData* progress;
        bool available;
        int stars;
    };
    std::vector<Owned> owned;
    for (const ZBLExpert* expert : candidates)
        if (ZBLExpertProgressData* progress = experts->GetProgressData(expert->expertName))
            owned.push_back({expert, progress, progress->AdviceAvailable(), StarsIn(*progress, subcat)});
    // Availability outranks stars: cooling with 3, available with 1 and available with 2 become
    // available 2, available 1, cooling 3. The stable sort keeps the controller's order between
    // equals.
    std::stable_sort(owned.begin(), owned.end(), [](const Owned& a, const Owned& b) {
        if (a.available != b.available) return a.available;
        return a.stars > b.stars;
    });

    engine::Ref<ZBLAskExpertPopup> self(this);
    const auto makeRow = [&](const ZBLExpert& expert, ZBLExpertProgressData* progress) -> ZBLAskExpertDisplay* {
        engine::GameObject* go = engine::Templates::Instantiate(expertRowTemplate, &expertListParent->transform());
        ZBLAskExpertDisplay* row = go ? go->GetComponent<ZBLAskExpertDisplay>() : nullptr;
        if (!row) return nullptr;
        row->Init(expert, progress, subcat);
        return row;
    };
    bool anyCooling = false, anyAvailable = false;
    for (const Owned& o : owned) {
        // An owned expert with no stars in the category gets no row at all. The locked loop below
        // passes it over too, since it has progress data.
        if (o.stars <= 0) continue;
        ZBLAskExpertDisplay* row = makeRow(*o.expert, o.progress);
        if (!row) continue;
        // The lambdas copy this pointer and not `o`, which refers into a local vector that is gone
        // when a row is pressed.
        const ZBLExpert* expert = o.expert;
        engine::Ref<ZBLAskExpertDisplay> rowRef(row);
        row->onClickAction = [self, expert] {
            if (self) self->OnClickExpert(*expert);
        };
        row->onClickSpeedUp = [self, expert, rowRef] {
            if (self && rowRef) self->OnClickSpeedUp(*expert, *rowRef);
        };
        (o.available ? anyAvailable : anyCooling) = true;
    }
    // True when speeding up was the only way to get advice and the gems cover the speed-up price.
    // Close hands it to the question state.
    speedUpUnused = anyCooling && !anyAvailable && Gems() >= experts->getEcon().expertSpeedUpCost;
    // Made last so that they follow the owned experts. With null progress Init disables the ask
    // button, so these rows need no actions.
    for (const ZBLExpert* expert : candidates)
        if (!experts->ExpertHasProgressData(expert->expertName)) makeRow(*expert, nullptr);
}

void ZBLAskExpertPopup::OnClickExpert(const ZBLExpert& expert) {
    ZBLExpertsController* experts = Experts();
    ZBLExpertOutcomes outcome{};
    if (!experts || !experts->AskExpert(expert, ZBLAskExpertButton::AskedCategory(), outcome)) return;
    // The advice popup takes over the resume action, which is why the chooser closes with false
    // below. Closing with true would resume the question while the advice is still open.
    if (ZBLExpertAdvicePopup* advice = ShowAdvice(expert, outcome)) advice->onCloseAction = onCloseContinueAction;
    const int cost = ZBLAskExpertButton::AskCost();
    if (cost > 0 && !forceFree) {
        Charge(cost, "Ask Expert");
        Post(this, "GemStatViewUpdate");
    }
    Close(false);
}

void ZBLAskExpertPopup::OnClickSpeedUp(const ZBLExpert& expert, ZBLAskExpertDisplay& row) {
    ZBLExpertsController* experts = Experts();
    if (!experts) return;
    const int speedUp = experts->getEcon().expertSpeedUpCost;
    // The gems must cover both prices, since a speed-up leads straight to a paid request: with 10
    // for the ask and 5 for the speed-up, 15 gems pass and 14 get the tooltip.
    if (Gems() >= ZBLAskExpertButton::AskCost() + speedUp) {
        // Must be cleared before OnClickExpert, which ends in Close, where the flag is copied to
        // the question state.
        speedUpUnused = false;
        Charge(speedUp, "ExpertSpeedUp");
        Post(nullptr, "GemStatViewUpdate");
        OnClickExpert(expert);
        return;
    }
    if (currentTT) return;
    UGUIDynamicPlacementManager* placement = UGUIDynamicPlacementManager::Instance();
    DynamicToolTip* tip = placement ? placement->PlaceGameObject<DynamicToolTip>(DynamicPlacementLocation::none) : nullptr;
    if (!tip) return;
    currentTT = &tip->gameObject();
    // Points at the pressed button, or at the whole row if the button is not set.
    engine::GameObject& target = row.speedUpButton ? row.speedUpButton->gameObject() : row.gameObject();
    tip->ShowToolTip(target, Localization::Localize("not_enough_gems", "Not enough Gems"), true, kToolTipSeconds);
}

// With false the window closes without resuming the question, for a caller that has passed the
// resume action on.
void ZBLAskExpertPopup::Close(bool resumeGame) {
    if (ZBLGameplayState* state = QuestionState()) state->closedExpertsWithoutUsingSpeedup = speedUpUnused;
    CloseWindow();
    if (resumeGame && onCloseContinueAction) onCloseContinueAction();
}

void ZBLAskExpertPopup::RefundAndClose() {
    if (onRefundAction) {
        // The action is moved out and the member cleared before the call, so a second press, or a
        // call back into this method, cannot refund twice. The explicit null is needed because a
        // moved-from std::function has an unspecified value.
        std::function<void()> refund = std::move(onRefundAction);
        onRefundAction = nullptr;
        refund();
    }
    Close(true);
}

// ---- the advice ----

void ZBLExpertAdvicePopup::Init(const ZBLExpert& expert, ZBLExpertOutcomes outcome, bool wasFree) {
    // Reset for each showing; otherwise a popup used before would ignore the continue button and
    // the timeout.
    continued_ = false;
    if (expertImage) expertImage->SetSprite(expert.mySprite);
    Wire(continueButton, this, &ZBLExpertAdvicePopup::OnContinuePress);

    ZBLMainController* main = ZBLMainController::Instance();
    const ZBLQuizProgress* quiz = main ? main->currentGame.get() : nullptr;
    const QuestionData* question = quiz ? quiz->currentQuestionData.get() : nullptr;
    // Collects the answers the expert still considers possible. They are recorded in the question
    // state below, while `advice` holds the sentence.
    std::vector<std::string> marked;
    std::string advice;
    if (question) {
        const std::string& right = question->answer;
        const std::vector<std::string>& wrong = question->incorrectAnswers;
        // Next(n) gives an index from 0 to n - 1. The empty check comes first because there is
        // nothing to pick from an empty list.
        const auto drawWrong = [&]() -> std::string {
            if (wrong.empty()) return std::string();
            return wrong[static_cast<size_t>(engine::Random::Shared().Next(static_cast<int>(wrong.size())))];
        };
        switch (outcome) {
        case ZBLExpertOutcomes::GiveAnswer:
            marked = {right};
            advice = engine::Format(Localization::Localize("experts_answer_1", "I am confident the answer is {0}"), right);
            break;
        case ZBLExpertOutcomes::Remove2: {
            // The right answer goes in first, so without the shuffle the first name in the
            // sentence would always be the correct one.
            marked = {right, drawWrong()};
            // Seeded from the game's random source, so a scripted source orders the pair too.
            PluginExtension::Shuffle(marked, static_cast<std::uint32_t>(engine::Random::Shared().Next()));
            advice = engine::Format(Localization::Localize("experts_answer_2", "I believe it is either {0} or {1}"),
                                    marked[0], marked[1]);
            break;
        }
        case ZBLExpertOutcomes::Remove1: {
            // Names one wrong answer and marks all the others. With A right, B, C and D wrong and
            // C drawn, the advice rules out C and the marks go to A, B and D.
            const std::string named = drawWrong();
            marked.push_back(right);
            for (const std::string& w : wrong)
                if (w != named) marked.push_back(w);
            advice = engine::Format(
                Localization::Localize("experts_answer_3", "All I can say is that it is definitely not {0}"), named);
            break;
        }
        }
    }
    if (expertAdvice) expertAdvice->SetText(advice);
    if (timerText) timerText->SetText(ClockText());
    if (ZBLGameplayState* state = QuestionState()) {
        // Copies the expert once and shares the copy between all marked answers, so the marks do
        // not depend on the lifetime of the caller's reference.
        auto shared = std::make_shared<const ZBLExpert>(expert);
        for (const std::string& answer : marked) state->expertHintedAnswers[answer] = shared;
        if (wasFree) state->freeExpertAnswer = true;
    }
    // Only paid advice posts this; free advice sets freeExpertAnswer instead.
    if (!wasFree) Post(this, "OnHintUsed");
    if (expertName) expertName->SetText(engine::ToUpper(expert.GetLocalizedName()));
}

void ZBLExpertAdvicePopup::FixedUpdate() {
    // Keeps the question clock running under the advice. The timeout needs a time below zero, so
    // exactly 0 still waits, and a missing clock never triggers it.
    ZBLTimerDisplay* clock = QuestionClock();
    if (timerText) timerText->SetText(ClockText());
    // The question ran out under the advice: it goes on by itself, once.
    if (clock && clock->TimeRemaining() < 0 && !continued_) OnContinuePress();
}

void ZBLExpertAdvicePopup::OnContinuePress() {
    if (continued_) return;
    // Set before the work starts, because both the button and FixedUpdate lead here and the game
    // state may advance only once per showing. The game state is updated first, then the window
    // closes, and the chooser's resume action, if it was handed over, runs last.
    continued_ = true;
    if (ZBLGameplayUI* screen = ZBLGameplayUI::Instance()) screen->UpdateGameState();
    CloseWindow();
    if (onCloseAction) onCloseAction();
}
