/*
 * Picks a bonus category out of each offer and pays the star reward of a quiz in it once more.
 * Init publishes the handler in the static Instance, through which the static helpers and the
 * announcement reach it. RollBonusCategory stores the pick, BonusStarsEligable compares it with
 * the current quiz, and OnLevelCompleteRewardAnimFinished then opens the reward flyout and hands
 * it the callback that Collect runs. The amount is read afresh from the current quiz when the
 * flyout shows and when it pays, so that quiz has to stay current until the stars are collected.
 */
#include "events/trivia/ZBLCrazyCategoriesEventHandler.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/PrefabsFromFolder.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/Anchor.h"
#include "core/util/WidgetStyle.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/GameEventV2.h"
#include "events/trivia/TriviaEventListContents.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/currency/GoldenCurrencyCollectAnimationInstantiator.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLStarsManager.h"

using WidgetStyle::Hex;

namespace {

const engine::Color kInk = Hex(0x4A1F38);
const engine::Color kBanner = Hex(0xC8477F);
constexpr const char* kIcon = "game/Zorbalee/UI/Events/CrazyCategories";

// Gives a borrowed pointer: the controller's currentGame keeps the quiz alive, so use the result
// at once and do not store it.
const ZBLQuizProgress* CurrentQuiz() {
    ZBLMainController* controller = ZBLMainController::Instance();
    return controller && controller->currentGame ? controller->currentGame.get() : nullptr;
}

// Credits the stars under the bonus source name. AwardStar is an instance method, so when no
// manager exists yet a game object is created to carry one. `extra` is a local passed by address
// and is valid only during the call.
void PayStars(int amount) {
    engine::Json extra = engine::Json::object();
    extra[ZBLCrazyCategoriesEventHandler::kBonusSource] = amount;
    if (ZBLStarsManager* manager = ZBLStarsManager::Instance()) {
        manager->AwardStar(amount, ZBLCrazyCategoriesEventHandler::kBonusSource, "", &extra);
        return;
    }
    engine::GameObject* go = engine::GameObject::Create("ZBLStarsManager");
    go->AddComponent<ZBLStarsManager>().AwardStar(amount, ZBLCrazyCategoriesEventHandler::kBonusSource, "", &extra);
}

// The one anchor point is passed for both anchors and the pivot is the centre, so `at` places the
// box's centre relative to that point. With anchor {0.5, 1} and `at` {0, -250} the centre lies 250
// units below the middle of the parent's top edge.
engine::GameObject& Box(engine::GameObject& parent, const char* name, engine::Vector2 anchor, engine::Vector2 at,
                        engine::Vector2 size) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, &parent);
    WidgetStyle::Place(*go, anchor, anchor, {0.5f, 0.5f}, at, size);
    return *go;
}

template <class W>
void OnTap(const engine::Ref<engine::Button>& button, W* window, void (W::*action)()) {
    if (!button) return;
    engine::Ref<W> self(window);
    // The windows call this from OnEnable, which runs at each opening. Without clearing first, a
    // second opening would leave two listeners and one tap would run the action twice.
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([self, action] {
        if (self) (self.get()->*action)();
    });
}

}  // namespace

// ---- handler ----

ZBLCrazyCategoriesEventHandler::~ZBLCrazyCategoriesEventHandler() {
    // Clears the pointer only if it is still this handler's own. When a newer handler has been
    // initialised in the meantime, Instance belongs to that one and must survive the old one's
    // end; Dispose keeps the same rule.
    if (Instance == this) Instance = nullptr;
}

void ZBLCrazyCategoriesEventHandler::Dispose() {
    if (Instance == this) Instance = nullptr;
}

void ZBLCrazyCategoriesEventHandler::Init(const Record& record) {
    KVEventHandler::Init(record);
    // The record's economy has no tuning for this event; it is not read.
    Instance = this;
}

bool ZBLCrazyCategoriesEventHandler::OnGameSceneBegan() {
    const int id = myEvent ? myEvent->id : 0;
    // HasKey is needed because a missing key reads as 0, which is also the id used without an
    // event. With 41 stored, event 42 opens the window and stores 42; the next game scene finds 42
    // and returns false.
    if (CPlayerPrefs::HasKey(kFtuxKey) && CPlayerPrefs::GetInt(kFtuxKey, 0) == id) return false;
    ShowAnnouncement();
    CPlayerPrefs::SetInt(kFtuxKey, id);
    CPlayerPrefs::Save();
    return true;
}

void ZBLCrazyCategoriesEventHandler::ShowAnnouncement() {
    MetaGameBehavior::Current().ShowUGUIMonolith<ZBLCrazyCategoriesPopup>(false);
}

void ZBLCrazyCategoriesEventHandler::OnMainMenuButtonPressed(bool) { ShowAnnouncement(); }
void ZBLCrazyCategoriesEventHandler::OnGameButtonPressed(bool) { ShowAnnouncement(); }

void ZBLCrazyCategoriesEventHandler::UpdateProgress(const std::shared_ptr<engine::Json>&) {
    // The incoming data is ignored, since the bonus is not part of any saved progress. Only the
    // server time of the update is stamped before the base class is called with null.
    engine::PlayerPrefs::SetInt(kProgressStampKey, ServerHandler::UnixServerTime());
    KVEventHandler::UpdateProgress(nullptr);
}

std::string ZBLCrazyCategoriesEventHandler::GetEventDisplayName() {
    return Localization::Localize("crazy_categories_upper", "ZOVOR OVEZIZIZEZ");
}

std::string ZBLCrazyCategoriesEventHandler::Description() const {
    std::string line = Localization::Localize("crazy_categories_description",
                                              "Complete Crazy Category levels to earn {0}x more Stars");
    // Replaces the first placeholder only, 3 being the length of "{0}"; a translation without it
    // is shown unchanged. With the default multiplier the built-in text reads "earn 2x more
    // Stars".
    if (const auto at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, std::to_string(multiplier));
    return line;
}

void ZBLCrazyCategoriesEventHandler::LoadEventListItemContent(PrefabsFromFolder& loader) {
    if (auto* row = loader.LoadStrictlyTypeNamedPrefab<EventListItemContentCrazyCategories>()) row->Setup(this);
}

void ZBLCrazyCategoriesEventHandler::RollBonusCategory(const std::vector<std::string>& offer) {
    ZBLCrazyCategoriesEventHandler* handler = Instance;
    if (!handler || offer.empty()) return;
    const int pick = engine::Random::Shared().Next(static_cast<int>(offer.size()));
    // Overwrites the previous pick, so only the latest offer's category counts. The event's phase
    // is not looked at here; BonusStarsEligable does that when the quiz has ended.
    handler->bonusCategory = offer[static_cast<size_t>(pick)];
}

bool ZBLCrazyCategoriesEventHandler::BonusStarsEligable() {
    ZBLCrazyCategoriesEventHandler* handler = Instance;
    if (!handler || !handler->myEvent || handler->myEvent->GetPhase() != GameEventV2::Phase::Running) return false;
    const ZBLQuizProgress* quiz = CurrentQuiz();
    // The empty check keeps a quiz with an empty category name from matching a bonus that was
    // never rolled.
    return quiz && !handler->bonusCategory.empty() && quiz->quizCategory == handler->bonusCategory;
}

int ZBLCrazyCategoriesEventHandler::GetLevelCompleteRewardAmount() {
    const ZBLQuizProgress* quiz = CurrentQuiz();
    return quiz ? quiz->finalStarReward : 0;
}

void ZBLCrazyCategoriesEventHandler::OnLevelCompleteRewardAnimFinished() {
    if (!BonusStarsEligable()) return;
    auto* popup = MetaGameBehavior::Current().ShowUGUIFlyOut<ZBLCrazyCategoriesRewardPopup>(false);
    if (!popup) return;
    // The callback is attached after the window has been shown, so OnEnable must not count on it.
    // It captures nothing and looks the amount up when it runs, at the tap.
    popup->onRewarded = [] { PayStars(GetLevelCompleteRewardAmount()); };
}

// ---- announcement ----

void ZBLCrazyCategoriesPopup::OnEnable() {
    MXRWindow::OnEnable();
    // The template argument is spelled out because CloseWindow belongs to the base class: `this`
    // would deduce the derived window and the member pointer MXRWindow, and the two would
    // conflict.
    OnTap<MXRWindow>(continueButton, this, &MXRWindow::CloseWindow);
    OnTap<MXRWindow>(closeButton, this, &MXRWindow::CloseWindow);
    if (ZBLCrazyCategoriesEventHandler* handler = ZBLCrazyCategoriesEventHandler::Instance)
        if (descriptionText) descriptionText->SetText(handler->Description());
    if (continueText) continueText->SetText(Localization::Localize("okay_upper", "OKAY"));
}

void ZBLCrazyCategoriesPopup::OnDisable() {
    MXRWindow::OnDisable();
    // The handler may have been disposed while the window was open, in which case nobody is told
    // that it closed.
    if (ZBLCrazyCategoriesEventHandler* handler = ZBLCrazyCategoriesEventHandler::Instance)
        handler->OnMyEventPopupClosed();
}

void ZBLCrazyCategoriesPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel =
        WidgetStyle::PopupCard(root, {860, 780}, {0, 0}, "ZOVOR OVEZIZIZEZ", kBanner, 700, 56);
    auto& popup = root.AddComponent<ZBLCrazyCategoriesPopup>();
    engine::GameObject& icon = Box(panel, "EventIcon", {0.5f, 1}, {0, -250}, {128, 128});
    WidgetStyle::ShapeImage(icon, kIcon, engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& line = Box(panel, "Description", {0.5f, 1}, {0, -450}, {740, 200});
    popup.descriptionText = &WidgetStyle::Label(line, "DescriptionText", "", 48, kInk);
    popup.descriptionText->SetResizeTextMinSize(26);
    popup.continueButton =
        &WidgetStyle::PopupButton(panel, "ContinueButton", "ContinueText", "OKAY", 110, {420, 150}, 60);
    popup.continueText = popup.continueButton->gameObject().GetComponentInChildren<engine::Text>(true);
    popup.closeButton = &WidgetStyle::PopupCloseButton(panel);
}

// ---- bonus stars ----

void ZBLCrazyCategoriesRewardPopup::OnEnable() {
    MXRWindow::OnEnable();
    OnTap(collectButton, this, &ZBLCrazyCategoriesRewardPopup::Collect);
    // Collect disables the button, so each opening has to enable it again.
    if (collectButton) collectButton->SetInteractable(true);
    if (amountText) amountText->SetText(std::to_string(ZBLCrazyCategoriesEventHandler::GetLevelCompleteRewardAmount()));
}

void ZBLCrazyCategoriesRewardPopup::Collect() {
    // Once: a second tap before the button greys out pays nothing more.
    std::function<void()> pay = std::move(onRewarded);
    // A moved-from std::function is left in an unspecified state; the explicit null is what makes
    // the next call stop at the check below.
    onRewarded = nullptr;
    if (!pay) return;
    if (collectButton) collectButton->SetInteractable(false);
    const int amount = ZBLCrazyCategoriesEventHandler::GetLevelCompleteRewardAmount();
    pay();
    Player* player = App::Player();
    // The stars are already paid here. Without an animation or a player there is nothing to wait
    // for, so the window closes at once instead of in the animation's callback.
    if (!starCollectAnimation || !player) {
        CloseWindow();
        return;
    }
    // The animation may finish after the window is gone, so the callback holds a checked reference
    // instead of `this`.
    engine::Ref<ZBLCrazyCategoriesRewardPopup> self(this);
    starCollectAnimation->OnCompleteCallback = [self] {
        if (self) self->CloseWindow();
    };
    // Runs after pay(), so the start value is found by subtracting the amount from the new
    // balance: if 5 bonus stars raised it from 40 to 45, the counter goes from 40 to 45.
    starCollectAnimation->Play(player->stars() - amount, engine::Decimal(player->stars()));
}

void ZBLCrazyCategoriesRewardPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {820, 880}, {0, 0}, "ZOVOR OVEZIZIZEZ", kBanner, 680, 56);
    auto& popup = root.AddComponent<ZBLCrazyCategoriesRewardPopup>();
    engine::GameObject& icon = Box(panel, "EventIcon", {0.5f, 1}, {0, -250}, {128, 128});
    WidgetStyle::ShapeImage(icon, kIcon, engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& line = Box(panel, "Description", {0.5f, 1}, {0, -385}, {720, 90});
    WidgetStyle::Label(line, "DescriptionText", "BONUS STARS", 52, kInk);

    engine::GameObject& prize = Box(panel, "Prize", {0.5f, 1}, {0, -555}, {460, 170});
    WidgetStyle::PillImage(prize, Hex(0xF8E1EC), 170).SetRaycastTarget(false);
    engine::GameObject& star = Box(prize, "StarIcon", {0, 0.5f}, {100, 0}, {120, 120});
    engine::Image& starImage = WidgetStyle::ShapeImage(star, "shape/star", Hex(0xF2B824));
    starImage.SetRaycastTarget(false);
    starImage.SetPreserveAspect(true);
    engine::GameObject& amount = Box(prize, "Amount", {0, 0.5f}, {290, 0}, {260, 140});
    popup.amountText = &WidgetStyle::Label(amount, "AmountText", "0", 90, kInk);
    popup.collectButton =
        &WidgetStyle::PopupButton(panel, "CollectButton", "CollectText", "COLLECT", 110, {440, 150}, 60);

    // The balance hangs on the root and not on the card, so it is placed relative to the whole
    // window. The flying stars start at the prize's star icon.
    engine::GameObject& stars = Box(root, "StarBalance", {0.5f, 1}, {0, -150}, {320, 100});
    auto& starAnim = stars.AddComponent<GoldenCurrencyCollectAnimationInstantiator>();
    starAnim.anchorOverride = Anchor::none;
    starAnim.particlesStartPos = &star.transform();
    popup.starCollectAnimation = &starAnim;
}

namespace CrazyCategoriesEvent {

void Register() {
    KVEventHandler::RegisterType<ZBLCrazyCategoriesEventHandler>("ZBLCrazyCategoriesEventHandler");
    engine::TypeRegistry::Register<ZBLCrazyCategoriesPopup>("ZBLCrazyCategoriesPopup");
    engine::TypeRegistry::Register<ZBLCrazyCategoriesRewardPopup>("ZBLCrazyCategoriesRewardPopup");
    engine::Templates::Register(ZBLCrazyCategoriesPopup::kTemplatePath, &ZBLCrazyCategoriesPopup::BuildTemplate);
    engine::Templates::Register(ZBLCrazyCategoriesRewardPopup::kTemplatePath,
                                &ZBLCrazyCategoriesRewardPopup::BuildTemplate);
    // No handler counts as running until the next Init, so the static helpers answer with nothing
    // or false until then.
    ZBLCrazyCategoriesEventHandler::Instance = nullptr;
}

}  // namespace CrazyCategoriesEvent
