/*
 * Presents the active promo category in the lobby and in a popup, and leads from there into a
 * promo quiz or to the gem reward. The lobby button polls the promo handler through a
 * FrameSkipper, and a click opens the popup with the promo found at that moment. SetupUI then
 * turns the handler's progress into one of two faces: progress with a continue button, or
 * completion with a reward button. Continuing sets the shared entryType before the game scene
 * loads; the end of the gem animation sets it back to normal and starts a new quiz. Register ties
 * types, templates and the localization notification together.
 */
#include "titles/editions/HVSPromoCategories.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/Kavelin.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/util/Anchor.h"
#include "core/util/FrameSkipper.h"
#include "core/util/MXRDebug.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVEventHandler.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "framework/economy/GameEcon.h"
#include "services/AmplitudePluginHelper.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"

using WidgetStyle::Hex;

namespace {

constexpr const char* kLocalize = "OnLocalize";

// Switches the component's whole object, so its children go with it. An empty ref is ignored,
// which lets a layout leave out optional parts.
template <class T>
void Show(const engine::Ref<T>& component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// Replaces the button's listeners instead of adding to them, so running SetupUI again does not
// make one click act twice. The popup is held through a Ref that is tested at click time, so a
// click after it has gone does nothing.
void Wire(const engine::Ref<engine::Button>& button, HVSPromoCategoriesPopup& popup,
          void (HVSPromoCategoriesPopup::*action)()) {
    if (!button) return;
    engine::Ref<HVSPromoCategoriesPopup> self(&popup);
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([self, action] {
        if (self) (self.get()->*action)();
    });
}

bool InLobby() { return MetaGameBehavior::Current().getActiveSceneType() == SceneType::Lobby; }

// A new quiz on the running controller: no categories, not a reroll, no popups.
void StartNewQuiz() {
    if (ZBLMainController* controller = ZBLMainController::Instance()) controller->Init(std::nullopt, false, false);
}

// The reward falls back to 100 gems when no economy is loaded.
int GemReward() {
    const GameEcon* econ = App::getGameEcon();
    return econ ? econ->SpecialCategoriesGemReward : 100;
}

}  // namespace

// ---- the lobby button ----

void HVSPromoCategoriesLobbyButton::Start() {
    // Without the handler there is nothing to poll, so neither the listeners nor the updates are
    // set up.
    ZBLPromoCategoriesHandler* handler = ZBLPromoCategoriesHandler::Instance();
    if (!handler) return;
    // The skipper lives on the handler's object, not on the button's, and an existing one is taken
    // over: its interval and its update logic are overwritten.
    FrameSkipper* skipper = handler->gameObject().GetComponent<FrameSkipper>();
    if (!skipper) skipper = &handler->gameObject().AddComponent<FrameSkipper>();
    skipper->framesToSkip = kUpdateEveryFrames;
    // The handler's object can outlive this button, so the callbacks hold a Ref and test it before
    // each use.
    engine::Ref<HVSPromoCategoriesLobbyButton> self(this);
    skipper->updateLogic = [self] {
        if (self) self->UpdateButton();
    };
    updateLogicSkipper = skipper;
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, kLocalize);
        // Remembered so that OnDestroy removes the observer only if it was added here.
        observing_ = true;
    }
    if (playButton) {
        playButton->onClick().RemoveAllListeners();
        playButton->onClick().AddListener([self] {
            if (self) self->OnClick();
        });
    }
    // Sets the face at once instead of waiting for the skipper's first update.
    UpdateButton();
}

void HVSPromoCategoriesLobbyButton::OnDestroy() {
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kLocalize);
    observing_ = false;
    // The skipper sits on another object and would stay behind when the button goes, so it is
    // destroyed explicitly.
    if (updateLogicSkipper) engine::Object::Destroy(updateLogicSkipper.get());
}

void HVSPromoCategoriesLobbyButton::OnLocalize(const Notification&) { UpdateButton(); }

// Runs from Start, from the skipper and on a language change. It recomputes everything from the
// handler and keeps no state between calls.
void HVSPromoCategoriesLobbyButton::UpdateButton() {
    ZBLPromoCategoriesHandler* handler = ZBLPromoCategoriesHandler::Instance();
    std::shared_ptr<ZBLPromoCategory> promo;
    // From here on, shown being true implies that the handler and, after the block below, the
    // promo are both present. The code after the early return relies on this and uses them without
    // further checks.
    bool shown = handler && handler->IsAnyPromoActive();
    if (shown) {
        promo = handler->GetPromoCategory("");
        shown = promo && !handler->IsPromoComplete(*promo) && handler->EventShouldShow();
    }
    // The button's own object carries this component: only its face hides.
    if (playButton) playButton->gameObject().SetActive(shown);
    if (!shown) return;
    if (promoImage)
        if (auto icon = handler->GetIcon(promo.get())) promoImage->SetSprite(icon);
    // A sub-category named Rivers, for example, gives SPECIAL EVENT on the first line and RIVERS
    // on the second.
    if (promoText)
        promoText->SetText(fmt::format(fmt::runtime("SPECIAL EVENT\n{0}"), engine::ToUpperInvariant(promo->subCategoryName)));
}

void HVSPromoCategoriesLobbyButton::OnClick() {
    ZBLPromoCategoriesHandler* handler = ZBLPromoCategoriesHandler::Instance();
    // The promo is fetched again on the click because the one last drawn may have ended since.
    std::shared_ptr<ZBLPromoCategory> promo = handler ? handler->GetPromoCategory("") : nullptr;
    if (!promo) return;
    if (auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLPromoCategoriesPopup>(false))
        popup->SetupWithPromo(promo, false, false, true, false);
}

// ---- the popup ----

bool HVSPromoCategoriesPopup::RewardDue(const ZBLPromoCategoriesHandler& handler, const ZBLPromoCategory& promo) {
    // A reward is due when the running quiz belongs to this promo's sub-category, that promo is
    // still active and the handler has its reward ready. With no controller or no running quiz the
    // answer is false.
    ZBLMainController* controller = ZBLMainController::Instance();
    const ZBLQuizProgress* quiz = controller ? controller->currentGame.get() : nullptr;
    return quiz && quiz->quizCategory == promo.subCategoryName && handler.IsActivePromo(promo.subCategoryName) &&
           handler.IsRewardReadyToCollect(promo.subCategoryName);
}

// Fills every part of the popup from currentPromo and the handler. It can run more than once on
// the same popup: listeners, callbacks and visibility are set anew, not added to.
void HVSPromoCategoriesPopup::SetupUI() {
    // The rest of the method dereferences the promo, so the window closes here when none was
    // given.
    if (!currentPromo) {
        MXRDebug::Log("ZBLPromoCategoriesPopup attempted to show & SetupUI without a currentPromo! Closing window!",
                      "#FFFFFF");
        engine::Log::Error("ZBLPromoCategoriesPopup attempted to show & SetupUI without a currentPromo! Closing window!");
        CloseWindow();
        return;
    }
    const ZBLPromoCategory& promo = *currentPromo;
    ZBLPromoCategoriesHandler* handler = PromoHandler();
    Wire(entryButton, *this, &HVSPromoCategoriesPopup::OnButtonClickLobby);
    Wire(closeButton, *this, &HVSPromoCategoriesPopup::CloseButtonClicked);
    // The handler method belongs to the base class; its member pointer converts implicitly to the
    // derived type that Wire expects.
    Wire(rewardButton, *this, &ZBLPromoCategoriesPopup::OnRewardButtonClicked);
    Show(playbuttonLobbyGroup, false);
    Show(sponsoredByObject, false);

    if (categoryNameText) categoryNameText->SetText(engine::ToUpperInvariant(promo.subCategoryName));
    if (levelText) levelText->SetText(Localization::Localize("continue_upper", "CONTINUE"));
    if (categoryImage && handler)
        if (auto icon = handler->GetIcon(&promo)) categoryImage->SetSprite(icon);

    const int gems = GemReward();
    if (rewardText) rewardText->SetText(std::to_string(gems));
    if (collectButtonText) collectButtonText->SetText("+" + std::to_string(gems));

    const int progress = handler ? handler->GetActivePromoProgress(promo.subCategoryName) : 0;
    // The first value of the last reward entry serves as the goal, so the bar's full length
    // depends on the rewards being in ascending order. Missing or empty rewards give 0.
    const int most = promo.rewards && !promo.rewards->empty() ? promo.rewards->back().first : 0;
    // The cast avoids integer division: 3 of 10 fills 0.3 instead of 0. Progress of 12 out of 10
    // is held at 1, and a goal of 0 leaves the bar empty without dividing.
    if (progressFillBar)
        progressFillBar->SetFillAmount(most > 0 ? std::clamp(static_cast<float>(progress) / most, 0.0f, 1.0f) : 0.0f);
    if (giftProgressText) giftProgressText->SetText(std::to_string(progress) + "/" + std::to_string(most));

    const int left = handler ? handler->GetRemainingLevelsForPromo(promo) : 0;
    // Without a handler the levels left are 0, so the popup takes its completed face.
    categoryComplete = left <= 0;
    // One level left reads "1 more level", two read "2 more levels".
    const std::string plural = left >= 2 ? "s" : "";
    if (categoryComplete) {
        if (CategoryCompleteText)
            CategoryCompleteText->SetText("Tap the button below to\ncollect your reward and\nreturn to gameplay!");
    } else if (nextLevelText) {
        // A failed level takes precedence over the place the popup is opened from; after that the
        // lobby gets the full offer and the game scene gets the count still missing.
        if (failedLevel)
            nextLevelText->SetText("INCORRECT ANSWER\nPress Continue to try another\nlevel!");
        else if (InLobby())
            nextLevelText->SetText(fmt::format("Complete {0}\n{1} level{2}\nto earn {3} Gems!", left,
                                               promo.subCategoryName, plural, gems));
        else
            nextLevelText->SetText(
                fmt::format("Level complete!\nFinish {0} more level{1}\nto earn your reward!", left, plural));
    }

    // A reward can be due while levels are still left. The branch above has then written the
    // progress text, so the completion text is filled in separately below.
    shouldReward = handler && RewardDue(*handler, promo);
    if (shouldReward && CategoryCompleteText && !categoryComplete)
        CategoryCompleteText->SetText("Tap the button below to\ncollect your reward and\nreturn to gameplay!");
    // This one value drives both faces. The two bodies, and the two buttons that share one spot on
    // the panel, are switched in opposite directions, so they do not overlap.
    const bool collect = categoryComplete || shouldReward;
    Show(rewardButton, collect);
    if (rewardButton) rewardButton->SetInteractable(true);
    Show(completeBody, collect);
    Show(entryButton, !collect);
    if (entryButton) entryButton->SetInteractable(true);
    Show(progressBody, !collect);
    // Closing is withheld while a reward is due, but it stays possible for a completed category
    // without one.
    Show(closeButton, !shouldReward);

    // The gems' flight ends the window, whenever its view comes to exist.
    if (gemsAnim) {
        engine::Ref<HVSPromoCategoriesPopup> self(this);
        auto done = [self] {
            if (self) self->OnGemsRewardAnimComplete();
        };
        gemsAnim->OnCompleteCallback = done;
        if (!gemsAnim->created()) {
            // The instantiator is held through a Ref as well, and tested when its view is created.
            engine::Ref<GemsCollectAnimationInstantiator> anim = gemsAnim;
            gemsAnim->onCreated = [anim, done] {
                if (anim) anim->OnCompleteCallback = done;
            };
        }
    }

    // An existing skipper is reused, so a repeated set-up replaces the timer update and adds no
    // second component.
    FrameSkipper* skipper = GetComponent<FrameSkipper>();
    if (!skipper) skipper = &gameObject().AddComponent<FrameSkipper>();
    engine::Ref<HVSPromoCategoriesPopup> self(this);
    skipper->updateLogic = [self] {
        if (self) self->UpdateTime();
    };
    // Shows the time left straight away, ahead of the skipper's first update.
    UpdateTime();
}

void HVSPromoCategoriesPopup::OnButtonClickLobby() {
    // Switched off first so that a second click cannot start another scene load; SetupUI switches
    // it on again.
    if (entryButton) entryButton->SetInteractable(false);
    // The scene is read before the window closes and the load begins, since it decides how the
    // game scene is loaded.
    const bool lobby = InLobby();
    CloseWindow();
    // Free here: the edition charges no coins for a promo level.
    ZBLMainController::entryType = ZBLMainControllerEntry::promoCategory;
    // From the lobby the access point is recorded before the load. Inside the game the same scene
    // is loaded with the second argument true and no access point is recorded.
    if (lobby) {
        AmplitudePluginHelper::LastFeatureAccessPoint(
            AmplitudePluginHelper::FeatureAccessPoints::game_lobby_play_button);
        MetaGameBehavior::Current().LoadScene(SceneType::Game, false);
    } else {
        MetaGameBehavior::Current().LoadScene(SceneType::Game, true);
    }
}

void HVSPromoCategoriesPopup::CloseButtonClicked() {
    ZBLPromoCategoriesHandler* handler = PromoHandler();
    // The reward state is worked out again here instead of reusing shouldReward, which dates from
    // the last SetupUI. Due leads to a new quiz in place, anything else back to the lobby.
    const bool due = handler && currentPromo && RewardDue(*handler, *currentPromo);
    if (!due)
        MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
    else
        StartNewQuiz();
    CloseWindow();
}

void HVSPromoCategoriesPopup::OnGemsRewardAnimComplete() {
    GoToExternalUrl();
    CloseWindow();
    // Has to precede the new quiz: the edition's Init reads entryType to decide about the start-up
    // popups.
    ZBLMainController::entryType = ZBLMainControllerEntry::normal;
    StartNewQuiz();
}

// ---- templates ----

namespace {

const engine::Color kInk = Hex(0x4A2E0C);
const engine::Color kBannerColour = Hex(0x3F7FD6);

// Makes a wide button at a fixed place near the panel's bottom. The caption's text comes back
// through the label parameter because the return value is already the button.
engine::Button& PillButton(engine::GameObject& panel, const char* name, const char* caption, engine::Color colour,
                           engine::Text*& label) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, &panel);
    WidgetStyle::Place(*go, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 150}, {560, 150});
    engine::Image& face = WidgetStyle::PillImage(*go, colour, 150);
    engine::Button& button = WidgetStyle::TintButton(*go, face);
    label = &WidgetStyle::Label(*go, "Caption", caption, 62);
    return button;
}

}  // namespace

// Builds the static layout and stores in the popup the parts that SetupUI later fills. Captions
// such as 0/10, 100 and CONTINUE are starting texts that SetupUI overwrites.
void HVSPromoCategoriesPopup::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    engine::GameObject& panel = PopupCard(root, {920, 1440}, {0, 0}, "SPECIAL CATEGORY", kBannerColour, 700, 54);
    auto& popup = root.AddComponent<HVSPromoCategoriesPopup>();
    // The path has to match the object names that PopupCard creates, and the result is used
    // without a null check.
    popup.titleText = panel.transform().Find("Banner/Title")->GetComponent<engine::Text>();

    engine::GameObject& disc = At(panel, "IconDisc", {0.5f, 1}, {0, -330}, {300, 300});
    ShapeImage(disc, "shape/circle", Hex(0xF7E6C8)).SetRaycastTarget(false);
    engine::GameObject& iconGo = At(disc, "CategoryImage", {0.5f, 0.5f}, {0, 0}, {260, 260});
    popup.categoryImage = &ShapeImage(iconGo, "shape/circle", engine::Color::white());
    popup.categoryImage->SetPreserveAspect(true);
    popup.categoryImage->SetRaycastTarget(false);

    engine::GameObject& nameGo = At(panel, "CategoryName", {0.5f, 1}, {0, -545}, {820, 90});
    popup.categoryNameText = &Label(nameGo, "Text", "", 54, kInk);
    popup.categoryNameText->SetRaycastTarget(false);

    // While levels are left: the gift's progress and what is still to do.
    engine::GameObject& progress = At(panel, "ProgressBody", {0.5f, 1}, {0, -800}, {840, 380});
    engine::GameObject& gift = At(progress, "Gift", {0, 1}, {70, -60}, {100, 100});
    ShapeImage(gift, "game/Zorbalee/UI/Events/gift", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& track = At(progress, "Bar", {0, 1}, {450, -60}, {620, 60});
    PillImage(track, Hex(0xF7E6C8), 60).SetRaycastTarget(false);
    // The fill is 12 units smaller than the 620 by 60 track in both directions, which leaves a
    // border of 6 on every side.
    engine::GameObject& fillGo = At(track, "Fill", {0.5f, 0.5f}, {0, 0}, {608, 48});
    engine::Image& fill = ShapeImage(fillGo, "shape/rounded_panel/24", Hex(0x3FB56B));
    // The horizontal fill mode makes the amount set in SetupUI act as the bar's length.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    fill.SetRaycastTarget(false);
    popup.progressFillBar = &fill;
    engine::GameObject& count = At(track, "GiftProgress", {0.5f, 0.5f}, {0, 0}, {600, 56});
    popup.giftProgressText = &Label(count, "Text", "0/10", 38, kInk);
    engine::GameObject& nextGo = At(progress, "NextLevel", {0.5f, 1}, {0, -230}, {820, 220});
    popup.nextLevelText = &Label(nextGo, "Text", "", 44, kInk);
    popup.nextLevelText->SetRaycastTarget(false);
    popup.progressBody = &progress;

    // Once a reward is due or the category is done: the reward and how to take it.
    engine::GameObject& complete = At(panel, "CompleteBody", {0.5f, 1}, {0, -800}, {840, 380});
    engine::GameObject& prize = At(complete, "Reward", {0.5f, 1}, {0, -80}, {400, 140});
    PillImage(prize, Hex(0xF7E6C8), 140).SetRaycastTarget(false);
    engine::GameObject& gem = At(prize, "GemIcon", {0, 0.5f}, {90, 0}, {100, 100});
    ShapeImage(gem, "shape/gem", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& amount = At(prize, "Amount", {0, 0.5f}, {260, 0}, {220, 110});
    popup.rewardText = &Label(amount, "Text", "100", 76, kInk);
    engine::GameObject& doneGo = At(complete, "CategoryComplete", {0.5f, 1}, {0, -270}, {820, 200});
    popup.CategoryCompleteText = &Label(doneGo, "Text", "", 42, kInk);
    popup.CategoryCompleteText->SetRaycastTarget(false);
    // Starts hidden, as does the reward button below, so the progress face is the one in place
    // until SetupUI chooses.
    complete.SetActive(false);
    popup.completeBody = &complete;

    engine::GameObject& timerGo = At(panel, "Timer", {0.5f, 1}, {0, -1080}, {700, 76});
    PillImage(timerGo, Hex(0x8A5A1C), 76).SetRaycastTarget(false);
    popup.timerText = &Label(timerGo, "Text", "", 36, Hex(0xFFE27A));

    engine::Text* entryLabel = nullptr;
    popup.entryButton = &PillButton(panel, "EntryButton", "CONTINUE", Hex(0x3FB56B), entryLabel);
    popup.levelText = entryLabel;
    engine::Text* collectLabel = nullptr;
    // Stands on the same spot as the entry button; SetupUI shows one of them at a time.
    engine::Button& reward = PillButton(panel, "RewardButton", "+100", Hex(0xE0892B), collectLabel);
    popup.rewardButton = &reward;
    popup.collectButtonText = collectLabel;
    reward.gameObject().SetActive(false);
    popup.closeButton = &PopupCloseButton(panel);

    engine::GameObject& gemsGo = At(panel, "GemsAnim", {0.5f, 1}, {0, 70}, {300, 96});
    gemsGo.SetActive(false);
    auto& gems = gemsGo.AddComponent<GemsCollectAnimationInstantiator>();
    gems.anchorOverride = Anchor::none;
    gems.useNewAnchorsAndStatViews = true;
    // The particles start from the reward button, so that button has to be built before this
    // point.
    gems.particlesStartPos = &reward.transform();
    popup.gemsAnim = &gems;
}

// The root is placed at y = 1920 / 2 - 1810 = -850 from the centre, which is 1810 units below the
// top of a layout 1920 high.
void HVSPromoCategoriesLobbyButton::BuildTemplate(engine::GameObject& root) {
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    // Under the play button, the lobby's last free band.
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1920.f / 2 - 1810}, {620, 170});
    auto& button = root.AddComponent<HVSPromoCategoriesLobbyButton>();
    // The visible face is a child of the root, so UpdateButton can hide it without switching off
    // the object that carries the component.
    engine::GameObject& face = WidgetStyle::Child(root, "PlayButton");
    WidgetStyle::Stretch(face);
    engine::Image& pill = WidgetStyle::PillImage(face, Hex(0x3F7FD6), 170);
    button.playButton = &WidgetStyle::TintButton(face, pill);
    engine::GameObject& disc = WidgetStyle::At(face, "IconDisc", {0, 0.5f}, {90, 0}, {136, 136});
    WidgetStyle::ShapeImage(disc, "shape/circle", Hex(0xFFFFFF, 0.25f)).SetRaycastTarget(false);
    engine::GameObject& iconGo = WidgetStyle::At(disc, "PromoImage", {0.5f, 0.5f}, {0, 0}, {120, 120});
    button.promoImage = &WidgetStyle::ShapeImage(iconGo, "shape/circle", engine::Color::white());
    button.promoImage->SetPreserveAspect(true);
    button.promoImage->SetRaycastTarget(false);
    engine::GameObject& textGo = WidgetStyle::At(face, "PromoText", {0.5f, 0.5f}, {70, 0}, {430, 140});
    button.promoText = &WidgetStyle::Label(textGo, "Text", "SPECIAL EVENT", 44);
    button.promoText->SetResizeTextMinSize(24);
    // Hidden until UpdateButton finds a promo to show.
    face.SetActive(false);
}

namespace HVSPromoCategories {

// Has to run before the lobby piece, the popup or the handler is created from its template path.
void Register() {
    engine::TypeRegistry::Register<HVSPromoCategoriesHandler>("HVSPromoCategoriesHandler");
    engine::TypeRegistry::Register<HVSPromoCategoriesPopup>("HVSPromoCategoriesPopup");
    engine::TypeRegistry::Register<HVSPromoCategoriesLobbyButton>("HVSPromoCategoriesLobbyButton");
    KVEventHandler::RegisterType<HVSPromoCategoriesProxyEventHandler>(
        ZBLPromoCategoriesProxyEventHandler::kReligiousClassName);
    // Start adds the observer by notification name alone; this entry links that name to the method
    // to be called.
    NotificationCenter::RegisterHandler<HVSPromoCategoriesLobbyButton>(kLocalize,
                                                                       &HVSPromoCategoriesLobbyButton::OnLocalize);
    // The handler's template has no layout, just the component with its generic icon set.
    engine::Templates::Register(HVSPromoCategoriesHandler::kTemplatePath, [](engine::GameObject& root) {
        root.AddComponent<HVSPromoCategoriesHandler>().genericIcon = ZBLPromoCategoriesHandler::MakeGenericIcon();
    });
    // Limits the handler's template to the one game name listed.
    KVManagerLoader::AddManagerTemplate(HVSPromoCategoriesHandler::kTemplatePath, {Kavelin::GameNames::Halvesta});
    engine::Templates::Register(kPopupTemplatePath, &HVSPromoCategoriesPopup::BuildTemplate);
    engine::Templates::Register(std::string("game/Halvesta/Prefabs/LobbyPieces/") +
                                    HVSPromoCategoriesLobbyButton::kLobbyPieceName,
                                &HVSPromoCategoriesLobbyButton::BuildTemplate);
}

}  // namespace HVSPromoCategories
