/*
 * Runs the trivia event's window and the category slots inside it. The event handler pushes
 * display data in through ShowEventPopup or ShowRewardPopup, which reuse the same slots and texts
 * and swap the visible buttons. Taps travel back through the handler's static Instance, and
 * collecting plays a gem count before the next redraw is requested. Each slot can run a timed
 * routine that flicks through category names and then shows its final data. BuildTemplate creates
 * the widgets and fills the references that the show methods rely on, and Register makes the types
 * and the template known to the engine.
 */
#include "events/trivia/ZBLTriviaPursuitPopup.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/Anchor.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/random/Random.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/trivia/ZBLTriviaPursuitEventHandler.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/ZBLDataParser.h"

using WidgetStyle::Hex;

namespace {

const engine::Color kInk = Hex(0x2A1F5C);

// Gives the button exactly one action. The show methods run again on a live window, and without
// clearing the old listeners a tap would fire once for each earlier show.
template <class F>
void Rewire(const engine::Ref<engine::Button>& button, F action) {
    if (!button) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(action);
}

// The available sub-categories of the quiz core's i-th primary category.
std::vector<std::string> ReelNames(size_t slot) {
    ZBLDataParser* parser = ZBLDataParser::Instance();
    if (!parser) return {};
    const std::vector<std::string>& primaries = parser->categoryNames();
    // A slot beyond the known primaries gets no names, so its reel has nothing to flick through
    // and goes on to the final data after the settle delay.
    if (slot >= primaries.size()) return {};
    std::shared_ptr<ZBLDataParser::CategoryMap> available = parser->getAvailableSubCategories();
    if (!available) return {};
    // The match is by name, so the order of the available map does not have to follow the order of
    // the primaries.
    for (const auto& [name, list] : *available)
        if (name == primaries[slot]) return list;
    return {};
}

}  // namespace

// ---- category slot ----

float ZBLTriviaPursuitCategoryDisplay::ReelDuration(size_t names) {
    // Five names give 5 * 0.2 = 1 second; nine would give 1.8 and are cut to 1.7. No names give 0.
    return std::min(kSecondsPerName * static_cast<float>(names), kLongestReel);
}

// Writes one state into the slot, skipping widgets that are not set. Both the final data and the
// passing names of a reel go through here, so whatever an info leaves at its default is written
// too.
void ZBLTriviaPursuitCategoryDisplay::Setup(const ZBLTriviaPursuitCategoryDisplayInfo& info) {
    if (categoryNameText) categoryNameText->SetText(info.categoryName);
    if (categoryIcon) {
        categoryIcon->SetSprite(info.categoryIcon);
        // Without a sprite the whole icon object is hidden, so no blank image shows; a later info
        // with a sprite turns it on again.
        categoryIcon->gameObject().SetActive(static_cast<bool>(info.categoryIcon));
        if (info.categoryIcon) categoryIcon->SetNativeSize();
    }
    if (progressText) progressText->SetText(info.progressText);
    if (progressBar) progressBar->SetFillAmount(std::clamp(info.progress, 0.0f, 1.0f));
}

// Starts the reel at once when the slot is active, otherwise parks the request in pendingStart for
// OnEnable. A second request made while inactive replaces the first, so the latest data wins.
void ZBLTriviaPursuitCategoryDisplay::AnimateCategory(std::vector<std::string> incCats,
                                                      ZBLTriviaPursuitCategoryDisplayInfo finalInfo) {
    if (gameObject().activeInHierarchy()) {
        pendingStart = nullptr;
        // An earlier reel must end first, or two routines would write to the same name, icon and
        // bar in turn.
        StopAllRoutines();
        StartRoutine(Reel(std::move(incCats), std::move(finalInfo)));
        return;
    }
    engine::Ref<ZBLTriviaPursuitCategoryDisplay> self(this);
    pendingStart = [self, names = std::move(incCats), info = std::move(finalInfo)] {
        if (self) self->AnimateCategory(names, info);
    };
}

void ZBLTriviaPursuitCategoryDisplay::OnEnable() {
    if (!pendingStart) return;
    // The closure is moved out and the member cleared before the call, because AnimateCategory
    // assigns pendingStart itself. Calling it in place would destroy the function while it runs,
    // and clearing it afterwards could drop a request that was parked again.
    auto start = std::move(pendingStart);
    pendingStart = nullptr;
    start();
}

// A reel cut short by disabling may not reach its own last line, so the flag is cleared here as
// well.
void ZBLTriviaPursuitCategoryDisplay::OnDisable() { reeling_ = false; }

// The names and the final info are taken by value because the routine goes on after
// AnimateCategory has returned; references to the caller's data could dangle across the waits.
engine::Routine ZBLTriviaPursuitCategoryDisplay::Reel(std::vector<std::string> names,
                                                     ZBLTriviaPursuitCategoryDisplayInfo finalInfo) {
    reeling_ = true;
    co_await engine::NextFrame{};
    engine::Random& random = engine::Random::Shared();
    // A Fisher-Yates shuffle: i runs from the full size down to 2, and the name at i - 1 trades
    // places with a random one. Lists of zero or one name are left alone.
    for (size_t i = names.size(); i > 1; --i)
        std::swap(names[i - 1], names[static_cast<size_t>(random.Next(static_cast<int>(i)))]);
    const double duration = ReelDuration(names.size());
    // Time is measured on the DateTimeCheat clock instead of by counting steps, so slow frames
    // mean fewer names shown, not a longer reel.
    const engine::DateTime start = DateTimeCheat::UtcNow();
    const auto elapsed = [&start] { return (DateTimeCheat::UtcNow() - start).TotalSeconds(); };
    ZBLUtils* utils = ZBLUtils::Instance();
    // Repeats the shuffled list until the time is up. With three names the reel lasts 0.6 seconds,
    // so at 0.08 a step it shows about eight names, going round the list more than twice. The
    // empty check matters because without names the body would contain no wait.
    while (!names.empty() && elapsed() < duration) {
        for (const std::string& name : names) {
            // Only name and icon are set, so the bar drops to 0 and the progress text is blank
            // while the names run.
            ZBLTriviaPursuitCategoryDisplayInfo shown;
            shown.categoryName = name;
            shown.categoryIcon = utils ? utils->GetCategoryIcon(name) : nullptr;
            Setup(shown);
            co_await engine::Seconds{kStep};
            // Leaves the pass through the list midway; the outer condition then ends the reel too.
            if (elapsed() >= duration) break;
        }
    }
    // The last random name stays for a moment before the real category, with its progress, takes
    // its place.
    co_await engine::Seconds{kSettle};
    Setup(finalInfo);
    reeling_ = false;
}

// ---- window ----

void ZBLTriviaPursuitPopup::ShowEventPopup(const ZBLTriviaPursuitPopupGeneralDisplayInfo& info) {
    // Reopens the one-collect guard for the next reward.
    collecting_ = false;
    engine::Ref<ZBLTriviaPursuitPopup> self(this);
    Rewire(rerollButton, [self] {
        if (self) self->OnClick_Reroll();
    });
    Rewire(continueButton, [self] {
        if (self) self->OnClick_Continue();
    });
    Rewire(closeButton, [self] {
        if (self) self->Close();
    });
    if (regularButtonGroup) regularButtonGroup->SetActive(true);
    if (closeButton) closeButton->gameObject().SetActive(true);
    if (collectButton) collectButton->gameObject().SetActive(false);
    if (descriptionText) {
        // Best fit lets a long event description shrink into its box; the reward view turns it off
        // again.
        descriptionText->SetResizeTextForBestFit(true);
        descriptionText->SetText(info.description);
    }
    if (rewardText) rewardText->SetText(std::to_string(info.reward));
    if (rerollCostText) rerollCostText->SetText(std::to_string(info.rerollCost));
    if (rerollButton) rerollButton->SetInteractable(info.isEligibleToReroll);
    // When animating, the slots get their data at the end of their reels, so the direct Setup
    // below must not run and reveal the result early.
    if (info.shouldAnimateCategories) {
        AnimateCategoryReroll(info.categories);
        return;
    }
    // Stops at the shorter of the two lists; slots without data keep what they showed before.
    for (size_t i = 0; i < categories.size() && i < info.categories.size(); ++i)
        if (categories[i]) categories[i]->Setup(info.categories[i]);
}

// Fills the reward view and hides redraw, continue and close, which leaves collect as the way on.
void ZBLTriviaPursuitPopup::ShowRewardPopup(const ZBLTriviaPursuitPopupRewardDisplayInfo& info) {
    collecting_ = false;
    if (regularButtonGroup) regularButtonGroup->SetActive(false);
    if (closeButton) closeButton->gameObject().SetActive(false);
    for (size_t i = 0; i < categories.size() && i < info.categories.size(); ++i)
        if (categories[i]) categories[i]->Setup(info.categories[i]);
    if (descriptionText) {
        descriptionText->SetResizeTextForBestFit(false);
        descriptionText->SetText(info.description);
    }
    if (rewardText) rewardText->SetText(std::to_string(info.reward));
    engine::Ref<ZBLTriviaPursuitPopup> self(this);
    // The amount is copied into the listener, because info is only a reference and the tap comes
    // after this call has returned.
    const int reward = info.reward;
    Rewire(collectButton, [self, reward] {
        if (self) self->OnClick_Collect(reward);
    });
    if (collectButton) {
        // OnClick_Collect switches the button off, so each reward has to switch it on again.
        collectButton->SetInteractable(true);
        collectButton->gameObject().SetActive(true);
    }
}

// Slot i reels through the names of primary category i and ends on finalDisplayInfo[i], so both
// have to use the same order.
void ZBLTriviaPursuitPopup::AnimateCategoryReroll(const std::vector<ZBLTriviaPursuitCategoryDisplayInfo>& finalDisplayInfo) {
    for (size_t i = 0; i < categories.size() && i < finalDisplayInfo.size(); ++i)
        if (categories[i]) categories[i]->AnimateCategory(ReelNames(i), finalDisplayInfo[i]);
}

void ZBLTriviaPursuitPopup::OnClick_Reroll() {
    if (ZBLTriviaPursuitEventHandler* handler = ZBLTriviaPursuitEventHandler::Instance)
        handler->RerollAnimateCategories(false);
}

void ZBLTriviaPursuitPopup::OnClick_Continue() { Close(); }

// Claims the reward once, then plays the gem count, then asks for new categories. The flag stops a
// second tap from claiming again even if it arrives despite the disabled button.
void ZBLTriviaPursuitPopup::OnClick_Collect(int reward) {
    if (collecting_) return;
    collecting_ = true;
    if (collectButton) collectButton->SetInteractable(false);
    if (ZBLTriviaPursuitEventHandler* handler = ZBLTriviaPursuitEventHandler::Instance) handler->CollectReward();
    engine::Ref<ZBLTriviaPursuitPopup> self(this);
    auto done = [self] {
        if (self) self->OnCollect_Reroll();
    };
    Player* player = App::Player();
    if (gemAnimation && player) {
        gemAnimation->OnCompleteCallback = done;
        // The balance is read after CollectReward, so the count begins at the balance less the
        // reward: with 50 gems now and a reward of 10 it runs from 40 to 50.
        gemAnimation->Play(player->gems - reward, engine::Decimal(player->gems));
        return;
    }
    // Without an animation or a player there is no completion to wait for, so the follow-up runs
    // directly and the window does not get stuck.
    done();
}

// Runs after the gem count and passes true, where the redraw button passes false; that argument is
// how the handler tells the two requests apart.
void ZBLTriviaPursuitPopup::OnCollect_Reroll() {
    if (ZBLTriviaPursuitEventHandler* handler = ZBLTriviaPursuitEventHandler::Instance)
        handler->RerollAnimateCategories(true);
}

void ZBLTriviaPursuitPopup::Close() { CloseWindow(); }

// The handler is told here instead of in Close, so it hears of the window going away whichever
// path disabled it.
void ZBLTriviaPursuitPopup::OnDisable() {
    MXRWindow::OnDisable();
    if (ZBLTriviaPursuitEventHandler* handler = ZBLTriviaPursuitEventHandler::Instance)
        handler->OnMyEventPopupClosed();
}

// ---- template ----

namespace {

// Builds one slot at height y below the panel's top edge and wires its display component. The
// texts start empty and the bar at 0 until Setup runs.
ZBLTriviaPursuitCategoryDisplay& Slot(engine::GameObject& panel, int index, float y) {
    using WidgetStyle::At;
    engine::GameObject& slot = At(panel, "Category" + std::to_string(index), {0.5f, 1}, {0, y}, {800, 180});
    WidgetStyle::ShapeImage(slot, "shape/rounded_panel/24", Hex(0xEAF6EF)).SetRaycastTarget(false);
    auto& display = slot.AddComponent<ZBLTriviaPursuitCategoryDisplay>();
    engine::GameObject& iconGo = At(slot, "CategoryIcon", {0, 0.5f}, {100, 0}, {128, 128});
    engine::Image& icon = WidgetStyle::ShapeImage(iconGo, "shape/circle", engine::Color::white());
    icon.SetRaycastTarget(false);
    icon.SetPreserveAspect(true);
    display.categoryIcon = &icon;
    engine::GameObject& nameGo = At(slot, "CategoryName", {0, 0.5f}, {450, 38}, {520, 70});
    display.categoryNameText = &WidgetStyle::Label(nameGo, "Text", "", 46, kInk);
    display.categoryNameText->SetResizeTextMinSize(26);
    engine::GameObject& barGo = At(slot, "ProgressBar", {0, 0.5f}, {450, -42}, {500, 52});
    WidgetStyle::PillImage(barGo, Hex(0xC9E8D6), 52).SetRaycastTarget(false);
    // The fill is 12 units smaller than its track both ways, which leaves a rim of 6 on each side.
    engine::GameObject& fillGo = At(barGo, "Fill", {0.5f, 0.5f}, {0, 0}, {488, 40});
    engine::Image& fill = WidgetStyle::PillImage(fillGo, Hex(0x2FA866), 40);
    fill.SetRaycastTarget(false);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    display.progressBar = &fill;
    engine::GameObject& textGo = At(barGo, "ProgressText", {0.5f, 0.5f}, {0, 0}, {488, 52});
    display.progressText = &WidgetStyle::Label(textGo, "Text", "", 34, kInk);
    return display;
}

}  // namespace

void ZBLTriviaPursuitPopup::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::At;
    engine::GameObject& panel =
        WidgetStyle::PopupCard(root, {900, 1480}, {0, 0}, "VEVORA REZUVIZ", Hex(0x2FA866), 700, 56);
    auto& popup = root.AddComponent<ZBLTriviaPursuitPopup>();

    engine::GameObject& description = At(panel, "Description", {0.5f, 1}, {0, -230}, {780, 130});
    popup.descriptionText = &WidgetStyle::Label(description, "Text", "", 42, kInk);
    popup.descriptionText->SetResizeTextMinSize(26);

    // The slots sit 210 apart and are 180 high, at -420, -630 and -840 for the first three. A
    // fourth would land at -1050, on top of the reward pill.
    for (int i = 0; i < ZBLTriviaPursuitEventHandler::kCategoryCount; ++i)
        popup.categories.emplace_back(&Slot(panel, i, -420.0f - 210.0f * static_cast<float>(i)));

    engine::GameObject& reward = At(panel, "Reward", {0.5f, 1}, {0, -1050}, {560, 130});
    WidgetStyle::PillImage(reward, Hex(0xE6DEFF), 130).SetRaycastTarget(false);
    engine::GameObject& rewardCaption = At(reward, "Caption", {0, 0.5f}, {150, 0}, {220, 80});
    WidgetStyle::Label(rewardCaption, "Text", "REWARD", 40, kInk);
    engine::GameObject& amount = At(reward, "Amount", {0, 0.5f}, {345, 0}, {150, 100});
    popup.rewardText = &WidgetStyle::Label(amount, "Text", "0", 64, kInk);
    engine::GameObject& gem = At(reward, "GemIcon", {1, 0.5f}, {-80, 0}, {90, 90});
    WidgetStyle::ShapeImage(gem, "shape/gem", engine::Color::white()).SetPreserveAspect(true);

    engine::GameObject& group = At(panel, "RegularButtons", {0.5f, 0}, {0, 130}, {820, 150});
    popup.regularButtonGroup = &group;
    engine::GameObject& rerollGo = At(group, "RerollButton", {0, 0.5f}, {195, 0}, {390, 150});
    engine::Image& rerollFace = WidgetStyle::PillImage(rerollGo, Hex(0x7A5CE0), 150);
    popup.rerollButton = &WidgetStyle::TintButton(rerollGo, rerollFace);
    engine::GameObject& rerollLabel = At(rerollGo, "Label", {0.5f, 0.5f}, {-72, 0}, {220, 100});
    WidgetStyle::Label(rerollLabel, "Text", "REDRAW", 44);
    engine::GameObject& costGo = At(rerollGo, "Cost", {1, 0.5f}, {-100, 0}, {64, 80});
    popup.rerollCostText = &WidgetStyle::Label(costGo, "Text", "0", 42);
    engine::GameObject& costGem = At(rerollGo, "GemIcon", {1, 0.5f}, {-46, 0}, {56, 56});
    WidgetStyle::ShapeImage(costGem, "shape/gem", engine::Color::white()).SetRaycastTarget(false);
    popup.continueButton = &WidgetStyle::PopupButton(group, "ContinueButton", "Text", "CONTINUE", 75, {390, 150}, 54);
    // Overrides the place PopupButton gave it. In the 820 wide group the two 390 wide buttons then
    // touch the outer edges with a gap of 40 between them.
    WidgetStyle::Place(popup.continueButton->gameObject(), {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-195, 0}, {390, 150});

    popup.collectButton = &WidgetStyle::PopupButton(panel, "CollectButton", "Text", "COLLECT", 130, {480, 150}, 60);
    // Starts hidden, as only the reward view shows it.
    popup.collectButton->gameObject().SetActive(false);
    popup.closeButton = &WidgetStyle::PopupCloseButton(panel);

    engine::GameObject& gems = At(root, "GemBalance", {0.5f, 1}, {0, -150}, {320, 100});
    auto& gemAnim = gems.AddComponent<GemsCollectAnimationInstantiator>();
    gemAnim.anchorOverride = Anchor::none;
    // The particles leave from the gem icon in the reward pill, so that icon must exist before
    // this line.
    gemAnim.particlesStartPos = &gem.transform();
    popup.gemAnimation = &gemAnim;
}

namespace TriviaPursuitPopup {

// Has to run before the window is requested, because the template is found by its path.
void Register() {
    engine::TypeRegistry::Register<ZBLTriviaPursuitPopup>("ZBLTriviaPursuitPopup");
    engine::TypeRegistry::Register<ZBLTriviaPursuitCategoryDisplay>("ZBLTriviaPursuitCategoryDisplay");
    engine::Templates::Register(ZBLTriviaPursuitPopup::kTemplatePath, &ZBLTriviaPursuitPopup::BuildTemplate);
}

}  // namespace TriviaPursuitPopup
