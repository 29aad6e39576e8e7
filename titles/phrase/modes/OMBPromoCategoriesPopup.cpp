/*
 * Runs the promo category window and the lobby button that opens it, and builds and registers
 * both. SetupUI is the window's centre: it reads solved and remaining levels from the promo
 * handler, fills the texts and the bar, and stores categoryComplete, promoState and shouldReward,
 * which OnRewardButtonClicked partly relies on later. The play and collect paths set the static
 * currentGameplayMode and then load the game scene, so the mode carries the choice across the
 * load. The lobby button polls the same handler and passes the promo it finds to the window.
 */
#include "titles/phrase/modes/OMBPromoCategoriesPopup.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/Kavelin.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "core/util/Anchor.h"
#include "core/util/MXRDebug.h"
#include "core/util/UUI_EventsController.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Unicode.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVEventHandler.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "events/trivia/ZBLPromoCategory.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "framework/economy/GameEcon.h"
#include "services/AmplitudePluginHelper.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "titles/phrase/OMBEcon.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/OMBLobbyTemplates.h"
#include "titles/phrase/modes/OMBPromoCategoriesGameplayController.h"
#include "titles/phrase/modes/OMBPromoCategoriesHandler.h"

using WidgetStyle::Hex;

namespace {

// Start, OnDestroy and Register share this constant, so the observer added, the observer removed
// and the handler bound all use the same notification name.
constexpr const char* kLocalize = "OnLocalize";

// Switches the component's whole game object, children included, not just the component. An empty
// Ref is ignored, so a template may leave a widget out.
template <class T>
void Show(const engine::Ref<T>& component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}
// For a Ref to a game object this plain overload is preferred to the template above and switches
// the object itself.
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// Makes the action the button's sole listener. SetupUI can run again on the same window, and
// without RemoveAllListeners one tap would then run the action once per setup. The listener holds
// a Ref and tests it before calling through the member pointer.
void Wire(const engine::Ref<engine::Button>& button, OMBPromoCategoriesPopup& popup,
          void (OMBPromoCategoriesPopup::*action)()) {
    if (!button) return;
    engine::Ref<OMBPromoCategoriesPopup> self(&popup);
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([self, action] {
        if (self) (self.get()->*action)();
    });
}

int GemReward() {
    // This amount is only for the window's texts; what is paid out comes from
    // GetCurrentQuizReward. The fallback of 100 matches the placeholder texts in the template.
    const GameEcon* econ = App::getGameEcon();
    return econ ? econ->SpecialCategoriesGemReward : 100;
}

MetaGameBehavior& Meta() { return MetaGameBehavior::Current(); }

}  // namespace

// ---- the window ----

int OMBPromoCategoriesPopup::entryCost() const {
    // Without a loaded econ the cost reads as 0 instead of failing.
    const OMBEcon* econ = App::GetGameSpecificEcon<OMBEcon>();
    return econ ? econ->levelEntryFee : 0;
}

ZBLPromoCategoriesHandler* OMBPromoCategoriesPopup::PromoHandler() const { return ZBLPromoCategoriesHandler::Instance(); }

bool OMBPromoCategoriesPopup::RewardDue() const {
    // True only if a game is running, its promo state belongs to this window's category, and the
    // handler says that promo is active with a reward ready. A reward waiting in another category
    // therefore doesn't count, nor does one seen from the lobby with no current game. The null
    // checks come first because everything after them dereferences these pointers.
    ZBLPromoCategoriesHandler* handler = PromoHandler();
    OMBGameplayController* controller = OMBGameplayController::Instance();
    if (!handler || !currentPromo || !controller || !controller->currentGame) return false;
    const OMBPromoCategoriesGameplayState* state = OMBPromoCategoriesGameplayController::PromoState(controller);
    const std::string& name = currentPromo->subCategoryName;
    return state && state->currentCategory == name && handler->IsActivePromo(name) &&
           handler->IsRewardReadyToCollect(name);
}

void OMBPromoCategoriesPopup::SetupUI() {
    // All the code below reads the promo, so a window without one logs the error to both logs and
    // closes before touching a widget.
    if (!currentPromo) {
        MXRDebug::Log(kNoPromoError, "#FFFFFF");
        engine::Log::Error(kNoPromoError);
        CloseWindow();
        return;
    }
    const ZBLPromoCategory& promo = *currentPromo;
    ZBLPromoCategoriesHandler* handler = PromoHandler();
    Show(playbuttonLobbyGroup, false);
    Show(sponsoredByObject, false);
    Wire(entryButton, *this, &OMBPromoCategoriesPopup::PlayPromoCategory);
    Wire(closeButton, *this, &OMBPromoCategoriesPopup::CloseButtonClicked);
    Wire(rewardButton, *this, &OMBPromoCategoriesPopup::OnRewardButtonClicked);

    // Each widget is tested before use, here and below, so a template lacking one of them still
    // gets the rest filled.
    if (categoryNameText) categoryNameText->SetText(engine::ToUpperInvariant(promo.subCategoryName));
    if (levelText) levelText->SetText(Localization::Localize("continue_upper", "CONTINUE"));
    if (categoryImage && handler)
        if (auto icon = handler->GetIcon(&promo)) categoryImage->SetSprite(icon);

    // Without a handler both solved and left are 0, which sends the window down the complete
    // branch below. RequiredQuizzesToComplete comes from the promo itself and needs no handler.
    const int solved = handler ? handler->GetActivePromoProgress(promo.subCategoryName) : 0;
    const int most = promo.RequiredQuizzesToComplete();
    const int left = handler ? handler->GetRemainingLevelsForPromo(promo) : 0;
    const int gems = GemReward();

    // One tick, at the table's first threshold.
    for (auto& tick : sliderTicks)
        if (tick) tick->gameObject().SetActive(false);
    // All ticks were switched off above, so any beyond the first stay hidden. The tick counts as
    // reached when solved equals its threshold: with a threshold of 10, 9 solved levels leave it
    // open and 10 complete it.
    if (promo.rewards && !promo.rewards->empty() && !sliderTicks.empty() && sliderTicks.front()) {
        const auto& [threshold, amount] = promo.rewards->front();
        sliderTicks.front()->Init(static_cast<float>(threshold), static_cast<float>(most), threshold, kLastTickOffset,
                                  solved >= threshold);
        sliderTicks.front()->ShowRewardAmount(true, amount);
    }

    // The comparison also covers a negative remainder, so playing past the requirement still
    // counts as complete.
    categoryComplete = left <= 0;
    if (categoryComplete) {
        Show(gameplayProgressBar, false);
        if (rewardButtonText) rewardButtonText->SetText(fmt::format("+{0}", gems));
    } else {
        Show(gameplayProgressBar, true);
        // The bar is measured against the last threshold in the table, while the text under it
        // uses the promo's required count. With a last threshold of 10, 3 solved levels fill 0.3
        // of the bar, and 12 are clamped to 1. A missing or empty table gives 0, and the last > 0
        // test then avoids a division by zero.
        const int last = promo.rewards && !promo.rewards->empty() ? promo.rewards->back().first : 0;
        if (progressFillBar)
            progressFillBar->SetFillAmount(last > 0 ? std::clamp(static_cast<float>(solved) / last, 0.0f, 1.0f) : 0.0f);
    }
    // One level left reads "1 more level", two read "2 more levels". A remainder of 0 never
    // reaches these texts, since the complete branch is taken first.
    const std::string plural = left >= 2 ? "s" : "";
    if (nextLevelText) {
        if (categoryComplete)
            nextLevelText->SetText(
                "Special Category complete!\n\nTap the button below to\ncollect your reward and\nreturn to gameplay!");
        else if (solved > 0)
            nextLevelText->SetText(
                fmt::format("Level complete!\nFinish {0} more level{1}\n to earn your reward!", left, plural));
        else
            nextLevelText->SetText(fmt::format("Complete {0} level{1}\nto earn {2} Gems!", left, plural, gems));
    }
    if (progressBarText) progressBarText->SetText(fmt::format("{0} / {1}", solved, most));

    OMBGameplayController* controller = OMBGameplayController::Instance();
    // The cast gives null when there is no current game or when it belongs to another mode, so a
    // non-null promoState means a promo level is running.
    promoState = controller ? std::dynamic_pointer_cast<OMBPromoCategoriesGameplayState>(controller->currentGame)
                            : nullptr;
    // Kept in a member because OnRewardButtonClicked needs the answer from before it calls
    // CollectReward, which may change what RewardDue returns.
    shouldReward = RewardDue();

    // Exactly one of the reward and entry buttons shows, as their conditions are opposites.
    // Nothing due and levels left: entry and close. Reward due: the reward button alone, so the
    // player can't close past it. Complete but nothing due here: reward and close.
    Show(rewardButton, categoryComplete || shouldReward);
    // Undoes the lock that OnRewardButtonClicked puts on the button, so a window set up again can
    // be tapped.
    if (rewardButton) rewardButton->SetInteractable(true);
    Show(entryButton, !categoryComplete && !shouldReward);
    if (entryButton) entryButton->SetInteractable(true);
    Show(closeButton, !shouldReward);

    // The gems' flight ends the window, whenever its view comes to exist.
    if (gemsAnim) {
        // The callback is set at once, and set again from onCreated if the animation's view
        // doesn't exist yet, so the end of the flight still reaches OnGemsRewardAnimComplete when
        // the view is made late.
        engine::Ref<OMBPromoCategoriesPopup> self(this);
        auto done = [self] {
            if (self) self->OnGemsRewardAnimComplete();
        };
        gemsAnim->OnCompleteCallback = done;
        if (!gemsAnim->created()) {
            engine::Ref<GemsCollectAnimationInstantiator> anim = gemsAnim;
            gemsAnim->onCreated = [anim, done] {
                if (anim) anim->OnCompleteCallback = done;
            };
        }
    }

    // An existing FrameSkipper is reused, so a repeated SetupUI replaces its updateLogic instead
    // of adding a second component that would update the time twice.
    FrameSkipper* skipper = GetComponent<FrameSkipper>();
    if (!skipper) skipper = &gameObject().AddComponent<FrameSkipper>();
    engine::Ref<OMBPromoCategoriesPopup> self(this);
    skipper->updateLogic = [self] {
        if (self) self->UpdateTime();
    };
    // Fills in the time now; otherwise the first value would have to wait for the skipper's first
    // run.
    UpdateTime();
}

// Overwrites two texts that SetupUI also controls or shares, so it must be called after SetupUI,
// or the level text written there would replace this one. Buttons, bar and ticks stay as SetupUI
// left them.
void OMBPromoCategoriesPopup::SetupAsLevelFailure() {
    if (bannerText) bannerText->SetText(OMBPromoCategoriesHandler::kFailedBanner);
    if (nextLevelText) nextLevelText->SetText("INCORRECT ANSWER\nPress Continue to try another level!");
}

void OMBPromoCategoriesPopup::OnRewardButtonClicked() {
    // Locked before anything else so that a second tap during the gem flight can't collect again.
    if (rewardButton) rewardButton->SetInteractable(false);
    ZBLPromoCategoriesHandler* handler = PromoHandler();
    // Collecting needs the running promo level to be of this window's category. Otherwise the tap
    // skips the reward and just calls GoToExternalUrl, leaving the window open.
    if (handler && currentPromo && promoState && promoState->currentCategory == currentPromo->subCategoryName) {
        const std::string name = currentPromo->subCategoryName;
        // The amount is read before CollectReward so that collecting can't alter it, and the name
        // is a copy so it doesn't depend on currentPromo staying the same during the call.
        const int reward = handler->GetCurrentQuizReward(name);
        handler->CollectReward(name);
        ::Player* player = App::Player();
        // The count runs up to the balance as it stands after CollectReward, starting one reward
        // lower. With 350 gems now and a reward of 100 it plays from 250 to 350.
        if (reward > 0 && shouldReward && gemsAnim && player) {
            gemsAnim->gameObject().SetActive(true);
            gemsAnim->Play(player->gems - reward, engine::Decimal(player->gems));
        } else {
            // With no flight to wait for, the completion step is called directly; otherwise the
            // locked window would never close or load the next scene.
            OnGemsRewardAnimComplete();
        }
        return;
    }
    GoToExternalUrl();
}

// Reached from the gem flight's callback or straight from OnRewardButtonClicked. The mode goes
// back to normal before LoadScene, so the game scene that comes up finds the new value and not
// promoCategories.
void OMBPromoCategoriesPopup::OnGemsRewardAnimComplete() {
    GoToExternalUrl();
    CloseWindow();
    OMBGameplayController::currentGameplayMode = OMBGameplayMode::normal;
    Meta().LoadScene(SceneType::Game, false);
}

// The entry button's action, also run by WaitForCoinAnimation. The mode must be set before
// LoadScene, because it is the only thing here that tells the game scene to play a promo level. No
// entry fee is taken on this path.
void OMBPromoCategoriesPopup::PlayPromoCategory() {
    UUI_EventsController::EnableInputs();
    OMBGameplayController::currentGameplayMode = OMBGameplayMode::promoCategories;
    AmplitudePluginHelper::LastFeatureAccessPoint(AmplitudePluginHelper::FeatureAccessPoints::game_lobby_play_button);
    Meta().LoadScene(SceneType::Game, false);
    CloseWindow();
}

// Sets the same mode as PlayPromoCategory but passes true to LoadScene, and neither enables inputs
// nor records an access point.
void OMBPromoCategoriesPopup::OnButtonClickedCatSelectMenu() {
    OMBGameplayController::currentGameplayMode = OMBGameplayMode::promoCategories;
    Meta().LoadScene(SceneType::Game, true);
    CloseWindow();
}

// A coroutine: it suspends for the flight time and only then starts the level, so until that
// moment the gameplay mode and the scene stay as they were.
engine::Routine OMBPromoCategoriesPopup::WaitForCoinAnimation() {
    co_await engine::Seconds{kCoinFlightSeconds};
    PlayPromoCategory();
}

void OMBPromoCategoriesPopup::CloseButtonClicked() {
    // In the lobby, closing the window is enough. From any other scene, such as after a level, the
    // lobby is loaded first.
    if (Meta().getActiveSceneType() != SceneType::Lobby) Meta().LoadScene(SceneType::Lobby, false);
    CloseWindow();
}

// ---- the lobby button ----

void OMBPromoCategoriesLobbyButton::Start() {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        // observing_ is set only if a notification centre existed, so OnDestroy removes just what
        // was really added.
        bus->AddObserver(this, kLocalize);
        observing_ = true;
    }
    engine::Ref<OMBPromoCategoriesLobbyButton> self(this);
    if (playButton) {
        playButton->onClick().RemoveAllListeners();
        playButton->onClick().AddListener([self] {
            if (self) self->OnClick();
        });
    }
    // UpdateButton is handed to the FrameSkipper base as its updateLogic, spaced by
    // kUpdateEveryFrames, so a promo that starts or ends while the lobby is open is noticed
    // without a message.
    framesToSkip = kUpdateEveryFrames;
    updateLogic = [self] {
        if (self) self->UpdateButton();
    };
    // With a promo already active the button is filled in at once. With none, the template's zero
    // alpha already gives the hidden look and polling does the rest.
    if (ZBLPromoCategoriesHandler* handler = ZBLPromoCategoriesHandler::Instance(); handler && handler->IsAnyPromoActive())
        UpdateButton();
}

void OMBPromoCategoriesLobbyButton::OnDestroy() {
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kLocalize);
    observing_ = false;
}

void OMBPromoCategoriesLobbyButton::OnLocalize(const Notification&) { UpdateButton(); }

// Safe to repeat, since it recomputes everything from the handler on each call. It hides through
// the CanvasGroup and leaves the object active, so the button can bring itself back when a promo
// appears.
void OMBPromoCategoriesLobbyButton::UpdateButton() {
    ZBLPromoCategoriesHandler* handler = ZBLPromoCategoriesHandler::Instance();
    std::shared_ptr<ZBLPromoCategory> promo;
    bool shown = handler && handler->IsAnyPromoActive();
    if (shown) {
        promo = handler->GetPromoCategory("");
        // A promo without a reward table counts as complete: it is not offered.
        shown = promo && !handler->IsPromoComplete(*promo) && handler->EventShouldShow();
    }
    // Picture and text change only while the button is shown; a hidden button keeps its old ones.
    // A missing icon likewise leaves the previous sprite in place.
    if (shown) {
        if (promoImage)
            if (auto icon = handler->GetIcon(promo.get())) promoImage->SetSprite(icon);
        // fmt::runtime moves the check of the format string from compile time to run time, so a
        // malformed string here would throw instead of failing the build.
        if (promoText)
            promoText->SetText(
                fmt::format(fmt::runtime("SPECIAL CATEGORY\n{0}"), engine::ToUpperInvariant(promo->subCategoryName)));
    }
    // Stored for Shown(), and set even when the object has no CanvasGroup.
    shown_ = shown;
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(shown ? 1.0f : 0.0f);
        group->SetInteractable(shown);
        // A hidden button lets taps through to what lies under it.
        group->SetBlocksRaycasts(shown);
    }
}

void OMBPromoCategoriesLobbyButton::OnClick() {
    // The promo is fetched afresh because the last UpdateButton may be many frames old. If it has
    // gone in the meantime, the tap does nothing.
    ZBLPromoCategoriesHandler* handler = ZBLPromoCategoriesHandler::Instance();
    std::shared_ptr<ZBLPromoCategory> promo = handler ? handler->GetPromoCategory("") : nullptr;
    if (!promo) return;
    if (auto* popup = Meta().ShowUGUIMonolith<ZBLPromoCategoriesPopup>(false))
        popup->SetupWithPromo(promo, false, false, true, false);
}

// ---- templates ----

namespace {

const engine::Color kInk = Hex(0x1F2A44);
const engine::Color kTeal = Hex(0x2A9D8F);
const engine::Color kOrange = Hex(0xE98A3C);

}  // namespace

void OMBPromoCategoriesPopup::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    engine::GameObject& panel = PopupCard(root, {920, 1460}, {0, 0}, "SPECIAL CATEGORY", kTeal, 700, 54);
    auto& popup = root.AddComponent<OMBPromoCategoriesPopup>();
    // The path has to match the names PopupCard gives the banner and its title.
    popup.titleText = panel.transform().Find("Banner/Title")->GetComponent<engine::Text>();
    // Both Refs point at the same text, so the failed banner written by SetupAsLevelFailure
    // replaces the "SPECIAL CATEGORY" title.
    popup.bannerText = popup.titleText;

    engine::GameObject& nameGo = At(panel, "CategoryName", {0.5f, 1}, {0, -215}, {820, 80});
    popup.categoryNameText = &Label(nameGo, "Text", "", 58, kInk);
    // Decorative pieces are taken out of raycasts here and below so that they don't catch taps.
    popup.categoryNameText->SetRaycastTarget(false);

    engine::GameObject& disc = At(panel, "IconDisc", {0.5f, 1}, {0, -440}, {320, 320});
    ShapeImage(disc, "shape/circle", Hex(0xE3F4F1)).SetRaycastTarget(false);
    engine::GameObject& iconGo = At(disc, "CategoryImage", {0.5f, 0.5f}, {0, 0}, {280, 280});
    popup.categoryImage = &ShapeImage(iconGo, "shape/circle", engine::Color::white());
    popup.categoryImage->SetPreserveAspect(true);
    popup.categoryImage->SetRaycastTarget(false);

    engine::GameObject& sponsor = At(panel, "SponsoredBy", {0.5f, 1}, {0, -630}, {500, 40});
    Label(sponsor, "Text", "", 28, kInk);
    // Starts hidden, and SetupUI hides it again on each setup.
    sponsor.SetActive(false);
    popup.sponsoredByObject = &sponsor;

    // The levels played towards the reward: a track, its fill, its count and
    // the reward's tick at its end.
    engine::GameObject& bar = At(panel, "GameplayProgressBar", {0.5f, 1}, {0, -790}, {760, 64});
    popup.gameplayProgressBar = &bar;
    engine::GameObject& track = At(bar, "Track", {0.5f, 0.5f}, {0, 0}, {760, 64});
    ShapeImage(track, "shape/rounded_panel/32", Hex(0x1F3B4D)).SetRaycastTarget(false);
    // The fill is 724 by 44 in a 760 by 64 track, leaving a margin of 18 at each end and 10 above
    // and below.
    engine::GameObject& fillGo = At(track, "Fill", {0.5f, 0.5f}, {0, 0}, {724, 44});
    engine::Image& fill = ShapeImage(fillGo, "shape/white", Hex(0x3FB56B));
    // The Filled type with a horizontal method is what makes SetFillAmount crop the image; SetupUI
    // sends it values from 0 to 1.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    fill.SetRaycastTarget(false);
    popup.progressFillBar = &fill;
    engine::GameObject& count = At(track, "ProgressText", {0.5f, 0.5f}, {0, 0}, {400, 56});
    popup.progressBarText = &Label(count, "Text", "0 / 10", 38);
    popup.progressBarText->SetRaycastTarget(false);
    // Centred at -22 and 716 wide, the row runs from -380, the track's left edge, to 336, which is
    // 44 short of its right edge.
    engine::GameObject& ticks = At(track, "Ticks", {0.5f, 0.5f}, {-22, 0}, {716, 60});
    {
        engine::GameObject& tickGo = Child(ticks, "Tick1");
        Place(tickGo, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 96});
        auto& tick = tickGo.AddComponent<ZBLPromoCategoriesSliderTick>();
        engine::GameObject& mark = At(tickGo, "Mark", {0.5f, 0.5f}, {0, 0}, {84, 84});
        ShapeImage(mark, "shape/circle", Hex(0xFFD23F)).SetRaycastTarget(false);
        tick.myText = &Label(mark, "Count", "", 38, kInk);
        engine::GameObject& done = At(mark, "CompleteImage", {0.5f, 0.5f}, {0, 0}, {56, 56});
        ShapeImage(done, "shape/check", Hex(0x2E8B57)).SetRaycastTarget(false);
        done.SetActive(false);
        tick.completeImage = &done;
        tick.completeImageReplacesText = true;
        engine::GameObject& reward = At(tickGo, "RewardGroup", {0.5f, 1}, {-40, 64}, {180, 70});
        PillImage(reward, kOrange, 70).SetRaycastTarget(false);
        engine::GameObject& gem = At(reward, "Gem", {0, 0.5f}, {38, 0}, {54, 54});
        ShapeImage(gem, "shape/gem", engine::Color::white()).SetRaycastTarget(false);
        engine::GameObject& amount = At(reward, "Amount", {0.5f, 0.5f}, {24, 0}, {120, 60});
        tick.rewardText = &Label(amount, "Text", "x100", 38);
        tick.rewardGroup = &reward;
        tickGo.SetActive(false);
        // SetupUI uses only the front of this list, so a second tick would need code there too.
        popup.sliderTicks.emplace_back(&tick);
    }

    engine::GameObject& nextGo = At(panel, "NextLevel", {0.5f, 1}, {0, -1010}, {840, 280});
    popup.nextLevelText = &Label(nextGo, "Text", "", 46, kInk);
    popup.nextLevelText->SetRaycastTarget(false);

    engine::Button& entry = PopupButton(panel, "EntryButton", "Caption", "CONTINUE", 150, {620, 150}, 64);
    popup.entryButton = &entry;
    // "Caption" must be the same name that was passed to PopupButton on the line that made the
    // button.
    popup.levelText = entry.transform().Find("Caption")->GetComponent<engine::Text>();

    engine::GameObject& rewardGo = *engine::GameObject::Create<engine::RectTransform>("RewardButton", &panel);
    // The same size as the entry button. The two never show together, so they can share the foot
    // of the card.
    Place(rewardGo, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 150}, {620, 150});
    engine::Image& face = PillImage(rewardGo, kOrange, 150);
    engine::Button& reward = TintButton(rewardGo, face);
    engine::GameObject& gemIcon = At(rewardGo, "GemIcon", {0.5f, 0.5f}, {-130, 0}, {96, 96});
    ShapeImage(gemIcon, "shape/gem", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& amountGo = At(rewardGo, "Amount", {0.5f, 0.5f}, {60, 0}, {260, 120});
    popup.rewardButtonText = &Label(amountGo, "Text", "+100", 72);
    popup.rewardButtonText->SetRaycastTarget(false);
    popup.rewardButton = &reward;
    rewardGo.SetActive(false);
    popup.closeButton = &PopupCloseButton(panel);

    // The gems fly from the reward button into the gem view that shows with them.
    engine::GameObject& gemsGo = At(panel, "GemsAnim", {0.5f, 1}, {0, 70}, {300, 96});
    // Off from the start; OnRewardButtonClicked switches the object on just before it calls Play.
    gemsGo.SetActive(false);
    auto& gems = gemsGo.AddComponent<GemsCollectAnimationInstantiator>();
    gems.anchorOverride = Anchor::none;
    gems.useNewAnchorsAndStatViews = true;
    // The flight starts at the reward button, so the button has to be built before this line.
    gems.particlesStartPos = &reward.transform();
    popup.gemsAnim = &gems;
}

void OMBPromoCategoriesLobbyButton::BuildTemplate(engine::GameObject& root) {
    // The root may come with a RectTransform, and one is added only if it is missing, before Place
    // needs it.
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    // At the foot of the lobby, under the play button and the event button;
    // centre-anchored as the lobby places its pieces.
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, OMBLobby::kPromoButtonY}, {640, 170});
    root.transform().SetLocalScale({OMBLobby::kFootScale, OMBLobby::kFootScale, 1});
    auto& group = root.AddComponent<engine::CanvasGroup>();
    // Invisible and untouchable until UpdateButton finds a promo, in step with shown_ starting as
    // false.
    group.SetAlpha(0);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    auto& button = root.AddComponent<OMBPromoCategoriesLobbyButton>();
    engine::GameObject& face = WidgetStyle::Child(root, "PlayButton");
    WidgetStyle::Stretch(face);
    engine::Image& pill = WidgetStyle::PillImage(face, kTeal, 170);
    button.playButton = &WidgetStyle::TintButton(face, pill);
    engine::GameObject& disc = WidgetStyle::At(face, "IconDisc", {0, 0.5f}, {92, 0}, {140, 140});
    WidgetStyle::ShapeImage(disc, "shape/circle", Hex(0xFFFFFF, 0.25f)).SetRaycastTarget(false);
    engine::GameObject& iconGo = WidgetStyle::At(disc, "PromoImage", {0.5f, 0.5f}, {0, 0}, {124, 124});
    button.promoImage = &WidgetStyle::ShapeImage(iconGo, "shape/circle", engine::Color::white());
    button.promoImage->SetPreserveAspect(true);
    button.promoImage->SetRaycastTarget(false);
    engine::GameObject& textGo = WidgetStyle::At(face, "PromoText", {0.5f, 0.5f}, {80, 0}, {440, 140});
    button.promoText = &WidgetStyle::Label(textGo, "Text", "SPECIAL CATEGORY", 46);
    // The lower limit when a long category name has to shrink to fit beside the icon.
    button.promoText->SetResizeTextMinSize(24);
    button.promoText->SetRaycastTarget(false);
}

// ---- registration ----

namespace OMBPromoCategories {

void Register() {
    engine::TypeRegistry::Register<OMBPromoCategoriesHandler>("OMBPromoCategoriesHandler");
    engine::TypeRegistry::Register<OMBPromoCategoriesPopup>("OMBPromoCategoriesPopup");
    engine::TypeRegistry::Register<OMBPromoCategoriesLobbyButton>("OMBPromoCategoriesLobbyButton");
    OMBPromoCategoriesGameplayController::Register();
    KVEventHandler::RegisterType<OMBPromoCategoriesProxyEventHandler>(
        ZBLPromoCategoriesProxyEventHandler::kPhraseClassName);
    // AddObserver in Start passes only the object and the notification name; this binding connects
    // that name to OnLocalize for the class.
    NotificationCenter::RegisterHandler<OMBPromoCategoriesLobbyButton>(kLocalize,
                                                                       &OMBPromoCategoriesLobbyButton::OnLocalize);
    // The manager's template is registered under the same path that AddManagerTemplate receives
    // below, so the two must change together. The generic icon is made when the template is built,
    // not at registration.
    engine::Templates::Register(OMBPromoCategoriesHandler::kTemplatePath, [](engine::GameObject& root) {
        root.AddComponent<OMBPromoCategoriesHandler>().genericIcon = ZBLPromoCategoriesHandler::MakeGenericIcon();
    });
    // The list names Ombrisa alone, so the manager is tied to that title.
    KVManagerLoader::AddManagerTemplate(OMBPromoCategoriesHandler::kTemplatePath, {Kavelin::GameNames::Ombrisa});
    engine::Templates::Register(OMBPromoCategoriesPopup::kTemplatePath, &OMBPromoCategoriesPopup::BuildTemplate);
    // The path ends in kLobbyPieceName, so renaming the piece changes its registered path as well.
    engine::Templates::Register(std::string(OMBLobby::kTitleFolder) + "Prefabs/LobbyPieces/" +
                                    OMBPromoCategoriesLobbyButton::kLobbyPieceName,
                                &OMBPromoCategoriesLobbyButton::BuildTemplate);
}

}  // namespace OMBPromoCategories
