/*
 * Runs one promo window from setup to close. SetupWithPromo stores the promo and the opening
 * flags, then SetupUI derives the texts, slider and visible buttons from them and starts a
 * repeating countdown. A press then leads to one of three ends: the lobby path debits coins and
 * loads the game scene, the continue path hands the promo to the main controller, and the reward
 * path collects gems or opens a URL. The closing_ flag is shared by these ends so that the window
 * closes once per showing, and OnEnable clears it because the same window object can be shown
 * again.
 */
#include "events/trivia/ZBLPromoCategoriesPopup.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/app/AppPauseIntent.h"
#include "core/app/Localization.h"
#include "core/app/TrackingComponent.h"
#include "core/persistence/CurrencyController.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/FrameSkipper.h"
#include "core/util/MXRDebug.h"
#include "core/util/UUI_EventsController.h"
#include "core/util/WidgetStyle.h"
#include "core/util/Anchor.h"
#include "core/persistence/Player.h"
#include "core/app/App.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "services/AmplitudePluginHelper.h"
#include "services/SharePlugin.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/KVStoreProxy.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVSoundController.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/CurrencyParticles.h"
#include "ui/themes/ZBLHotSwappedSprite.h"
#include "engine/ui/RectTransform.h"

namespace {

// The two overloads let SetupUI toggle either a component's object or an object directly. An unset
// reference is skipped, so a layout may leave members out.
template <class T>
void Show(const engine::Ref<T>& component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// Replaces the button's actions by one member call on the popup.
void Wire(const engine::Ref<engine::Button>& button, ZBLPromoCategoriesPopup& popup,
          void (ZBLPromoCategoriesPopup::*action)()) {
    // Clearing the listeners first matters because SetupUI can run several times on one window.
    // Without it a second setup would leave the earlier action in place, and one press could both
    // close the window and start a quiz. The member pointer still dispatches virtually, so an
    // override in a derived popup is the one that runs.
    if (!button) return;
    engine::Ref<ZBLPromoCategoriesPopup> self(&popup);
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([self, action] {
        if (self) (self.get()->*action)();
    });
}

}  // namespace

// The text is written even when the group is hidden, so showing the group later needs no second
// write. An amount of 5 reads "x5".
void ZBLPromoCategoriesSliderTick::ShowRewardAmount(bool showReward, int rewardAmount) {
    if (rewardGroup) rewardGroup->SetActive(showReward);
    if (rewardText) rewardText->SetText("x" + std::to_string(rewardAmount));
}

// Read from the economy data at each call. The price label and the debit both come through here,
// so an override changes the two together.
int ZBLPromoCategoriesPopup::entryCost() const { return ZBLDataParser::Econ().dynamicQuizEntryCost(); }

ZBLPromoCategoriesHandler* ZBLPromoCategoriesPopup::PromoHandler() const { return ZBLPromoCategoriesHandler::Instance(); }

// Clearing closing_ is what makes a reused window closable again; left set from the last showing,
// it would turn every close request into a no-op.
void ZBLPromoCategoriesPopup::OnEnable() {
    MXRWindow::OnEnable();
    closing_ = false;
    if (ZBLPromoCategoriesHandler* handler = PromoHandler()) handler->UpdateHotSwap();
}

void ZBLPromoCategoriesPopup::OnDisable() {
    MXRWindow::OnDisable();
    closing_ = false;
}

void ZBLPromoCategoriesPopup::SetupWithPromo(std::shared_ptr<ZBLPromoCategory> promo, bool hidePaidEntry,
                                             bool returnToCategorySelectOnButtonClose, bool continueToNextLevel,
                                             bool faileLevel) {
    MXRDebug::Log(fmt::format("SetupWithPromo hidePaidEntry {0} returnToCategorySelectOnButtonClose {1} "
                              "continueToNextLevel {2}",
                              hidePaidEntry, returnToCategorySelectOnButtonClose, continueToNextLevel),
                  "#136EEA");
    // The shared pointer is copied into the handler's static before the parameter is moved from,
    // so these two lines cannot swap. The static must also be current before UpdateHotSwap runs
    // below.
    ZBLPromoCategoriesHandler::CurrentlyShownPromo = promo;
    currentPromo = std::move(promo);
    paidForEntryAlready = hidePaidEntry;
    returnToCategorySelectOnClose = returnToCategorySelectOnButtonClose;
    initNextLevelOnContinue = continueToNextLevel;
    failedLevel = faileLevel;
    if (titleText && currentPromo)
        titleText->SetText(currentPromo->popupTitle.empty() ? "SPECIAL CATEGORY" : currentPromo->popupTitle);
    // Opened already: its style was made current before it knew the promo.
    if (gameObject().activeInHierarchy())
        if (ZBLPromoCategoriesHandler* handler = PromoHandler()) handler->UpdateHotSwap();
    SetupUI();
}

void ZBLPromoCategoriesPopup::SetupUI() {
    // Without a promo there is nothing to fill in, so the window closes before any button is wired
    // or the countdown starts.
    if (!currentPromo) {
        MXRDebug::Log("ZBLPromoCategoriesPopup attempted to show & SetupUI without a currentPromo! Closing window!",
                      "#FFFFFF");
        CloseWindow();
        return;
    }
    const ZBLPromoCategory& promo = *currentPromo;
    ZBLPromoCategoriesHandler* handler = PromoHandler();
    // Two layouts share one entry button. When entry is already paid the price group is hidden,
    // and the button either starts the next quiz or merely closes the window. Otherwise the group
    // shows the current cost and the button goes through the balance check.
    if (paidForEntryAlready) {
        Show(playbuttonLobbyGroup, false);
        if (initNextLevelOnContinue)
            Wire(entryButton, *this, &ZBLPromoCategoriesPopup::OnButtonClickedCatSelectMenu);
        else
            Wire(entryButton, *this, &ZBLPromoCategoriesPopup::CloseWindow);
    } else {
        Show(playbuttonLobbyGroup, true);
        if (entryCostText) entryCostText->SetText(std::to_string(entryCost()));
        Wire(entryButton, *this, &ZBLPromoCategoriesPopup::OnButtonClickLobby);
    }
    Wire(closeButton, *this, &ZBLPromoCategoriesPopup::CloseButtonClicked);
    Show(sponsoredByObject, false);

    if (categoryNameText)
        categoryNameText->SetText(promo.popupBodyText1.empty() && promo.popupBodyText2.empty()
                                      ? engine::ToUpperInvariant(promo.subCategoryName)
                                      : promo.popupBodyText1 + "\n" + promo.popupBodyText2);
    if (levelText) levelText->SetText(Localization::Localize("continue_upper", "CONTINUE"));
    if (categoryImage && handler)
        if (auto icon = handler->GetIcon(&promo)) categoryImage->SetSprite(icon);

    // The slider: one tick per reward threshold, in the reply's order.
    const int progress = handler ? handler->GetActivePromoProgress(promo.subCategoryName) : 0;
    // The largest threshold is the full width of the bar. Tick positions and the fill are both
    // scaled by it, so they stay in step.
    const int most = promo.RequiredQuizzesToComplete();
    std::vector<std::pair<int, int>> keys;
    if (promo.rewards) keys = *promo.rewards;
    // All ticks are hidden first, because a window reused for a promo with fewer rewards would
    // otherwise keep ticks of the previous one.
    for (auto& tick : sliderTicks)
        if (tick) tick->gameObject().SetActive(false);
    // Stops at the shorter of the two lists, so rewards beyond the number of ticks are not drawn,
    // though they still count towards the full width. With thresholds 3, 6 and 10 and a progress
    // of 6, the first two ticks are marked reached and the third is not.
    for (size_t i = 0; i < keys.size() && i < sliderTicks.size(); ++i) {
        if (!sliderTicks[i]) continue;
        const int key = keys[i].first;
        sliderTicks[i]->Init(static_cast<float>(key), static_cast<float>(most), key, kLastTickOffset, progress >= key);
        sliderTicks[i]->ShowRewardAmount(true, keys[i].second);
    }
    // The cast avoids integer division: 6 of 10 gives 0.6 rather than 0. A promo without rewards
    // has a full width of 0 and gets an empty bar instead of a division by zero, and progress past
    // the last threshold is held at 1.
    if (progressFillBar)
        progressFillBar->SetFillAmount(most > 0 ? std::clamp(static_cast<float>(progress) / most, 0.0f, 1.0f) : 0.0f);

    // This count drives both the caption and the buttons. A value of 1 reads "Complete 1 level", 2
    // reads "Complete 2 levels", and 0 or less switches to the claim text.
    const int remaining = handler ? handler->GetRemainingLevelsForPromo(promo) : 0;
    categoryComplete = remaining <= 0;
    if (nextLevelText)
        nextLevelText->SetText(categoryComplete
                                   ? std::string("Click the reward button to\nclaim your prize!")
                                   : fmt::format("Complete {0} level{1} to earn the next reward!", remaining,
                                                 remaining < 2 ? "" : "s"));
    shouldReward = handler && handler->ShouldShowReward();

    Wire(rewardButton, *this, &ZBLPromoCategoriesPopup::OnRewardButtonClicked);
    if (rewardButton) rewardButton->SetInteractable(true);
    // The reward and entry conditions are exact opposites, so one of the two buttons shows and
    // never both; they occupy the same place on the card. While a reward is due the close button
    // is hidden too, which steers the player to collecting it.
    Show(rewardButton, categoryComplete || shouldReward);
    Show(entryButton, !categoryComplete && !shouldReward);
    if (entryButton) entryButton->SetInteractable(true);
    Show(closeButton, !shouldReward);
    HookGemsAnimation();

    // One skipper is kept for the life of the window, and later setups only replace its callback.
    // Adding another each time would run the countdown several times over.
    if (!skipper_) skipper_ = &gameObject().AddComponent<FrameSkipper>();
    engine::Ref<ZBLPromoCategoriesPopup> self(this);
    skipper_->updateLogic = [self] {
        if (self) self->UpdateTime();
    };
    // Fills the timer at once instead of leaving it blank until the skipper's first call. For a
    // promo that has already ended, this call also closes the window.
    UpdateTime();
}

void ZBLPromoCategoriesPopup::HookGemsAnimation() {
    // Runs from every SetupUI but hooks once. The flag is set only when an animation exists, so a
    // setup without one leaves the hook open for a later call.
    if (gemsHooked_ || !gemsAnim) return;
    gemsHooked_ = true;
    engine::Ref<ZBLPromoCategoriesPopup> self(this);
    auto done = [self] {
        if (self) self->OnGemsRewardAnimComplete();
    };
    if (gemsAnim->created()) {
        gemsAnim->OnCompleteCallback = done;
        return;
    }
    // The animation may not have been created yet, so the callback is set now and set again on
    // creation. Both lambdas test their references, since either object may be gone by the time
    // they run.
    engine::Ref<GemsCollectAnimationInstantiator> anim = gemsAnim;
    gemsAnim->onCreated = [anim, done] {
        if (anim) anim->OnCompleteCallback = done;
    };
    gemsAnim->OnCompleteCallback = done;
}

// The remaining time is clamped at zero so an ended promo never shows negative parts. Days are
// unpadded and the rest take two digits: one day, two hours, three minutes and four seconds reads
// "1d 02h 03m 04s".
void ZBLPromoCategoriesPopup::UpdateTime() {
    if (!currentPromo) return;
    engine::TimeSpan left = currentPromo->timeEnd - DateTimeCheat::UtcNow();
    if (left < engine::TimeSpan::Zero) left = engine::TimeSpan::Zero;
    if (timerText)
        timerText->SetText(fmt::format("Event ends : {0}d {1:02}h {2:02}m {3:02}s", left.Days(), left.Hours(),
                                       left.Minutes(), left.Seconds()));
    // Goes through the close button's handler, so an expired promo also returns to the category
    // choice when the window was opened from there. This works even while the close button is
    // hidden, and closing_ absorbs further ticks.
    if (left <= engine::TimeSpan::Zero) CloseButtonClicked();
}

void ZBLPromoCategoriesPopup::OnRewardButtonClicked() {
    // Disabled before anything is collected, so a second press cannot collect again. The next
    // SetupUI enables it.
    if (rewardButton) rewardButton->SetInteractable(false);
    ZBLMainController* controller = ZBLMainController::Instance();
    ZBLPromoCategoriesHandler* handler = PromoHandler();
    const ZBLQuizProgress* quiz = controller ? controller->currentGame.get() : nullptr;
    // Gems are collected here only when the quiz in progress belongs to this promo and the promo
    // has no reward URL. In the other cases the press goes to the URL.
    if (handler && currentPromo && quiz && quiz->quizCategory == currentPromo->subCategoryName &&
        currentPromo->rewardUrl.empty()) {
        const std::string name = currentPromo->subCategoryName;
        // The amount is read before CollectReward, which may change the state it is computed from.
        const int reward = handler->GetCurrentQuizReward(name);
        handler->CollectReward(name);
        ::Player* player = App::Player();
        if (reward > 0 && shouldReward && gemsAnim && player) {
            gemsAnim->gameObject().SetActive(true);
            // The balance is read after collecting, and the count runs up to it from the balance
            // less the reward. With 120 gems now held and a reward of 20, it runs from 100 to 120.
            // The object has to be active before Play, as the template leaves it off.
            gemsAnim->Play(player->gems - reward, engine::Decimal(player->gems));
        } else {
            OnGemsRewardAnimComplete();
        }
        return;
    }
    GoToExternalUrl();
}

void ZBLPromoCategoriesPopup::GoToExternalUrl() {
    if (!currentPromo || currentPromo->rewardUrl.empty()) return;
    // The intent is recorded before the URL opens, because opening it can put the app in the
    // background straight away.
    TrackingComponent::currentIntent = AppPauseIntent::PromotionalURL;
    harbrook::plugins::SharePlugin::OpenURL(currentPromo->rewardUrl);
}

// The common end of the gem reward, called by the finished animation or directly when there is
// nothing to animate. The URL step does nothing for a promo without one.
void ZBLPromoCategoriesPopup::OnGemsRewardAnimComplete() {
    GoToExternalUrl();
    CloseButtonClicked();
}

void ZBLPromoCategoriesPopup::OnButtonClickLobby() {
    const int cost = entryCost();
    // A balance equal to the cost is enough. The debit happens at once, before the coins fly, and
    // the game scene loads only after the flight.
    if (CurrencyController::GetBalance() >= engine::Decimal(cost)) {
        if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->sound)
            audio->sound->PlayGeneralSound(KVAudioDefinition::GeneralClip::CoinDeposit, true, 1, 1);
        CurrencyController::DebitBalance(engine::Decimal(cost), kDebitSource, nullptr, true);
        // The particle argument uses integer division: a cost of 100 passes 10, and a cost below
        // 10 passes 0.
        if (coinAnim && coinAnim->flyingParticles && coinFlyTo)
            coinAnim->flyingParticles->PlayParticles(coinFlyTo->position(), cost / 10, false);
        // Button and inputs stay off during the flight, so a second press cannot debit again.
        // WaitForCoinAnimation turns the inputs back on.
        if (entryButton) entryButton->SetInteractable(false);
        UUI_EventsController::DisableInputs();
        if (auto* particles = GetComponentInChildren<engine::ParticleSystem>())
            particles->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
        StartRoutine(WaitForCoinAnimation());
        return;
    }
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Unknown;
    // The window is kept while the store shows; its close brings this same
    // window back with the promo it showed.
    engine::Ref<ZBLPromoCategoriesPopup> self(this);
    // The promo and flags are copied because the callback runs after this window has closed, when
    // its own fields may have been set for something else.
    std::shared_ptr<ZBLPromoCategory> promo = currentPromo;
    const bool paid = paidForEntryAlready, toChoice = returnToCategorySelectOnClose, next = initNextLevelOnContinue,
               failed = failedLevel;
    if (auto* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true))
        store->Init(true, [self, promo, paid, toChoice, next, failed] {
            auto* shown = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLPromoCategoriesPopup>(false);
            if (!shown && self) shown = self.get();
            if (shown) shown->SetupWithPromo(promo, paid, toChoice, next, failed);
        });
    // This path closes through the base class overload and bypasses CloseButtonClicked, so it
    // repeats that method's return to the category choice and its closing_ guard.
    if (returnToCategorySelectOnClose)
        if (ZBLMainController* controller = ZBLMainController::Instance()) controller->Init(std::nullopt, false, false);
    if (!closing_) {
        closing_ = true;
        MXRWindow::CloseWindow(&gameObject(), true, true);
    }
}

engine::Routine ZBLPromoCategoriesPopup::WaitForCoinAnimation() {
    // Inputs come back first, before the scene changes, so the game scene does not start with them
    // disabled. The entry type is set before LoadScene so that it is in place when the game scene
    // starts.
    co_await engine::Seconds{kCoinFlightSeconds};
    UUI_EventsController::EnableInputs();
    ZBLMainController::entryType = ZBLMainControllerEntry::promoCategory;
    AmplitudePluginHelper::LastFeatureAccessPoint(AmplitudePluginHelper::FeatureAccessPoints::game_lobby_play_button);
    MetaGameBehavior::Current().LoadScene(SceneType::Game, false);
    CloseWindow();
}

void ZBLPromoCategoriesPopup::OnButtonClickedCatSelectMenu() {
    ZBLMainController::entryType = ZBLMainControllerEntry::promoCategory;
    if (currentPromo)
        if (ZBLMainController* controller = ZBLMainController::Instance())
            controller->InitSpecialCategories(ZBLCategorySelectionInfo(currentPromo->subCategoryName),
                                              currentPromo->subCategoryName);
    // Uses CloseWindow rather than CloseButtonClicked, which could send the controller back to the
    // category choice and undo the quiz just started.
    CloseWindow();
}

void ZBLPromoCategoriesPopup::CloseButtonClicked() {
    // Tested before the controller call, not only in CloseWindow, so that a repeated request does
    // not reset the category choice a second time.
    if (closing_) return;
    if (returnToCategorySelectOnClose)
        if (ZBLMainController* controller = ZBLMainController::Instance()) controller->Init(std::nullopt, false, false);
    CloseWindow();
}

void ZBLPromoCategoriesPopup::CloseWindow() {
    if (closing_) return;
    // Set before the base call, so a close request arriving during it returns at once.
    closing_ = true;
    MXRWindow::CloseWindow();
}

void ZBLPromoCategoriesPopup::Register() {
    engine::TypeRegistry::Register<ZBLPromoCategoriesSliderTick>("ZBLPromoCategoriesSliderTick");
    engine::Templates::Register(kTemplatePath, &ZBLPromoCategoriesPopup::BuildTemplate);
}

// ---- the template: a 940 x 1580 card ----

void ZBLPromoCategoriesPopup::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    const engine::Color ink = Hex(0x2A1F5C);
    engine::GameObject& panel = PopupCard(root, {940, 1580}, {0, 0}, "SPECIAL CATEGORY", Hex(0x3FA34D), 700, 54);
    auto& popup = root.AddComponent<ZBLPromoCategoriesPopup>();
    // The path must match the names PopupCard gives its children.
    popup.titleText = panel.transform().Find("Banner/Title")->GetComponent<engine::Text>();

    // The promo's own popup art under everything else, when its style brings one.
    engine::GameObject& art = At(panel, "StyleBackground", {0.5f, 0.5f}, {0, 0}, {900, 1540});
    engine::Image& artImage = ShapeImage(art, "shape/rounded_panel/40", engine::Color::clear());
    artImage.SetRaycastTarget(false);
    art.AddComponent<ZBLHotSwappedSprite>().myType = HotSwapSpriteType::categoryPopupBackground;
    art.transform().SetSiblingIndex(0);

    engine::GameObject& sparkleGo = At(panel, "Sparkles", {0.5f, 1}, {0, -330}, {20, 20});
    auto& sparkle = sparkleGo.AddComponent<engine::ParticleSystem>();
    sparkle.SetSpriteName("shape/star");
    sparkle.main.loop = true;
    sparkle.main.playOnAwake = true;
    sparkle.main.duration = 1.2f;
    sparkle.main.startLifetime = engine::MinMax(0.8f, 1.4f);
    sparkle.main.startSpeed = engine::MinMax(90, 180);
    sparkle.main.startSize = engine::MinMax(18, 34);
    sparkle.main.startColor = engine::MinMaxColor(Hex(0xFFE27A), Hex(0xFFFFFF));

    // Shares its anchor and offset with the sparkles and is added after them, so the stars burst
    // out from behind the icon.
    engine::GameObject& disc = At(panel, "IconDisc", {0.5f, 1}, {0, -330}, {330, 330});
    ShapeImage(disc, "shape/circle", Hex(0xFFFFFF, 0.85f)).SetRaycastTarget(false);
    engine::GameObject& iconGo = At(disc, "CategoryImage", {0.5f, 0.5f}, {0, 0}, {290, 290});
    popup.categoryImage = &ShapeImage(iconGo, "shape/circle", engine::Color::white());
    popup.categoryImage->SetPreserveAspect(true);
    popup.categoryImage->SetRaycastTarget(false);

    engine::GameObject& nameGo = At(panel, "CategoryName", {0.5f, 1}, {0, -580}, {820, 130});
    popup.categoryNameText = &Label(nameGo, "Text", "", 46, ink);
    popup.categoryNameText->SetRaycastTarget(false);

    engine::GameObject& sponsor = At(panel, "SponsoredBy", {0.5f, 1}, {0, -660}, {500, 40});
    Label(sponsor, "Text", "", 28, ink);
    sponsor.SetActive(false);
    popup.sponsoredByObject = &sponsor;

    // The slider: a track, its fill, and the ticks along a row as wide as the fill.
    engine::GameObject& track = At(panel, "Slider", {0.5f, 1}, {0, -820}, {760, 48});
    PillImage(track, Hex(0x1B1440), 48).SetRaycastTarget(false);
    // The fill is 12 units smaller than the track each way, which leaves a rim of 6 on every side.
    engine::GameObject& fillGo = At(track, "Fill", {0.5f, 0.5f}, {0, 0}, {748, 36});
    engine::Image& fill = ShapeImage(fillGo, "shape/rounded_panel/18", Hex(0x3FB56B));
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    fill.SetRaycastTarget(false);
    popup.progressFillBar = &fill;
    // Centred at -22 with a width of 704, the row spans -374 to 330. Its left edge meets the
    // fill's left edge at -374, and its right edge ends 44 short of the fill's.
    engine::GameObject& ticks = At(track, "Ticks", {0.5f, 0.5f}, {-22, 0}, {704, 48});
    // The number of ticks built here is the most rewards SetupUI can draw.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& tickGo = Child(ticks, "Tick" + std::to_string(i + 1));
        Place(tickGo, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90});
        auto& tick = tickGo.AddComponent<ZBLPromoCategoriesSliderTick>();
        engine::GameObject& mark = At(tickGo, "Mark", {0.5f, 0.5f}, {0, 0}, {64, 64});
        ShapeImage(mark, "shape/circle", Hex(0xFFD23F)).SetRaycastTarget(false);
        tick.myText = &Label(mark, "Count", "", 32, ink);
        engine::GameObject& done = At(mark, "CompleteImage", {0.5f, 0.5f}, {0, 0}, {44, 44});
        ShapeImage(done, "shape/check", Hex(0x2E8B57)).SetRaycastTarget(false);
        done.SetActive(false);
        tick.completeImage = &done;
        tick.completeImageReplacesText = true;
        engine::GameObject& reward = At(tickGo, "RewardGroup", {0.5f, 1}, {0, 46}, {150, 64});
        PillImage(reward, Hex(0x6C3FC9), 64).SetRaycastTarget(false);
        engine::GameObject& gem = At(reward, "Gem", {0, 0.5f}, {30, 0}, {48, 48});
        ShapeImage(gem, "shape/gem", Hex(0x9EE7FF)).SetRaycastTarget(false);
        engine::GameObject& amount = At(reward, "Amount", {0.5f, 0.5f}, {20, 0}, {100, 56});
        tick.rewardText = &Label(amount, "Text", "x0", 34, Hex(0xFFE27A));
        tick.rewardGroup = &reward;
        tickGo.SetActive(false);
        popup.sliderTicks.emplace_back(&tick);
    }

    engine::GameObject& nextGo = At(panel, "NextLevel", {0.5f, 1}, {0, -940}, {820, 110});
    popup.nextLevelText = &Label(nextGo, "Text", "", 40, ink);
    popup.nextLevelText->SetRaycastTarget(false);

    engine::GameObject& timerGo = At(panel, "Timer", {0.5f, 1}, {0, -1060}, {700, 80});
    PillImage(timerGo, Hex(0x2A1F5C), 80).SetRaycastTarget(false);
    popup.timerText = &Label(timerGo, "Text", "", 38, Hex(0xFFE27A));

    // The entry button: CONTINUE, or in the lobby PLAY with the coin cost over it.
    engine::Button& entry = PopupButton(panel, "EntryButton", "Caption", "CONTINUE", 170, {620, 150}, 64);
    popup.entryButton = &entry;
    popup.levelText = entry.transform().Find("Caption")->GetComponent<engine::Text>();
    // As large as the button, so it covers the CONTINUE caption, which SetupUI writes in both
    // layouts. Its images and the labels take no raycasts, so presses reach the button beneath.
    engine::GameObject& lobby = At(entry.gameObject(), "PlayButtonLobbyGroup", {0.5f, 0.5f}, {0, 0}, {620, 150});
    PillImage(lobby, Hex(0x35B85A), 150).SetRaycastTarget(false);
    engine::GameObject& playGo = At(lobby, "Play", {0.5f, 0.5f}, {-120, 0}, {300, 120});
    Label(playGo, "Text", "PLAY", 68).SetRaycastTarget(false);
    engine::GameObject& coin = At(lobby, "CoinIcon", {0.5f, 0.5f}, {90, 0}, {84, 84});
    ShapeImage(coin, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& costGo = At(lobby, "EntryCost", {0.5f, 0.5f}, {205, 0}, {140, 80});
    PillImage(costGo, Hex(0x1E7A3A), 80).SetRaycastTarget(false);
    popup.entryCostText = &Label(costGo, "Text", "100", 50);
    popup.entryCostText->SetRaycastTarget(false);
    popup.playbuttonLobbyGroup = &lobby;
    popup.coinFlyTo = &coin.transform();

    // Same offset and size as the entry button, which works because SetupUI shows one at a time.
    engine::Button& reward = PopupButton(panel, "RewardButton", "Caption", "COLLECT", 170, {620, 150}, 64);
    popup.rewardButton = &reward;
    reward.gameObject().SetActive(false);
    popup.closeButton = &PopupCloseButton(panel);

    // The coins come from the top of the screen into the coin icon.
    engine::GameObject& from = At(panel, "CoinSource", {0.5f, 1}, {-300, 160}, {0, 0});
    engine::GameObject& coinsGo = At(panel, "CoinAnim", {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& coins = coinsGo.AddComponent<CoinCurrencyCollectAnimationInstantiator>();
    coins.anchorOverride = Anchor::none;
    coins.enabledByDefault = false;
    coins.particlesStartPos = &from.transform();
    popup.coinAnim = &coins;

    // The gems fly from the reward button into the gem view that shows with them.
    engine::GameObject& gemsGo = At(panel, "GemsAnim", {0.5f, 1}, {0, 70}, {300, 96});
    // Stays off until OnRewardButtonClicked activates it just before playing.
    gemsGo.SetActive(false);
    auto& gems = gemsGo.AddComponent<GemsCollectAnimationInstantiator>();
    // Where this object stands, above the card, not where the title keeps its balance.
    gems.anchorOverride = Anchor::none;
    gems.useNewAnchorsAndStatViews = true;
    gems.particlesStartPos = &reward.transform();
    popup.gemsAnim = &gems;
}
