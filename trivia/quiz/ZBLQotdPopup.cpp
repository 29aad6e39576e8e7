/*
 * Builds and runs the start popup and the wrong-answer popup of the question of the day, which
 * share a banner, colours and layout helpers. Each BuildTemplate assembles the card in code and
 * stores its buttons on the component, and Awake then hooks the taps to them. The popups hold no
 * question state: a button tells the question-of-the-day manager to play or complete, then closes
 * its window. ZBLQotdPopup::Register also registers the wrong-answer and reward popups, so one
 * call covers all three.
 */
#include "trivia/quiz/ZBLQotdPopup.h"

#include <string>

#include "core/app/App.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLQotdIncorrectPopup.h"
#include "trivia/quiz/ZBLQotdRewardPopup.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"

using WidgetStyle::Hex;

namespace {

constexpr const char* kBanner = "QUESTION OF THE DAY";
const engine::Color kBannerColour = Hex(0x5B46C8);
const engine::Color kInk = Hex(0x2A1F5C);

// The offset runs from the parent's top centre to the box's own centre, so y is negative going
// down. For example, -330 with a height of 180 covers 240 to 420 below the top.
engine::GameObject& Box(engine::GameObject& parent, const char* name, engine::Vector2 fromTop, engine::Vector2 size) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, &parent);
    WidgetStyle::Place(*go, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, fromTop, size);
    return *go;
}

// The lobby button's face: the question mark on an orange disc.
void QuestionMark(engine::GameObject& panel, float fromTop) {
    engine::GameObject& disc = Box(panel, "Badge", {0, fromTop}, {180, 180});
    // The badge is decoration, so it takes no raycasts and can't catch a tap.
    WidgetStyle::ShapeImage(disc, "shape/circle", Hex(0xF26B3A)).SetRaycastTarget(false);
    auto* mark = engine::GameObject::Create<engine::RectTransform>("Mark", &disc);
    WidgetStyle::Place(*mark, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 96});
    WidgetStyle::ShapeImage(*mark, "game/Zorbalee/UI/Lobby/qotd_icon", engine::Color::white()).SetRaycastTarget(false);
}

// Without an economy the line shows the amount of a default ZBLReward. Every type other than GEM
// reads as coins; a GEM reward of 50 ends in "right to win 50 gems!".
std::string RewardLine() {
    ZBLEcon* econ = App::GetGameSpecificEcon<ZBLEcon>();
    const ZBLReward reward = econ ? econ->qotdEcon.normalReward : ZBLReward{};
    const char* unit = reward.rewardType == ZBLReward::RewardType::GEM ? "gems" : "coins";
    return engine::Format("Answer today's question\nright to win {0} {1}!", reward.rewardAmount, unit);
}

}  // namespace

void ZBLQotdPopup::Awake() {
    MXRWindow::Awake();
    engine::Ref<ZBLQotdPopup> self(this);
    // A null button is skipped without notice, so the references must be set before Awake runs or
    // taps would do nothing.
    if (playButton)
        playButton->onClick().AddListener([self] {
            if (self) self->OnClick_Play();
        });
    if (closeButton)
        closeButton->onClick().AddListener([self] {
            if (self) self->OnClick_Close();
        });
}

void ZBLQotdPopup::OnClick_Play() {
    // The question is started before the window closes; without a manager the tap just closes the
    // popup.
    if (ZBLQuestionOfTheDayManager* manager = ZBLQuestionOfTheDayManager::Instance()) manager->Play();
    CloseWindow();
}

// The manager is not told, so closing does not start the question.
void ZBLQotdPopup::OnClick_Close() { CloseWindow(); }

void ZBLQotdPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {860, 960}, {0, 0}, kBanner, kBannerColour, 760, 54);
    // The component sits on the root while its widgets hang under the card, so closing the window
    // takes in the whole popup.
    auto& popup = root.AddComponent<ZBLQotdPopup>();
    QuestionMark(panel, -330);
    engine::GameObject& line = Box(panel, "Message", {0, -540}, {740, 140});
    engine::Text& text = WidgetStyle::Label(line, "MessageText", "", 48, kInk);
    // Lets the two-line message shrink from 48 to no less than 30 when a long reward would not fit
    // the 740 by 140 box.
    text.SetResizeTextMinSize(30);
    // The reward follows the tuning the popup opens with.
    text.SetText(RewardLine());
    popup.playButton = &WidgetStyle::PopupButton(panel, "PlayButton", "PlayText", "PLAY", 130, {480, 150}, 68);
    popup.closeButton = &WidgetStyle::PopupCloseButton(panel);
}

void ZBLQotdPopup::Register() {
    engine::TypeRegistry::Register<ZBLQotdPopup>("ZBLQotdPopup");
    engine::Templates::Register(kTemplatePath, &ZBLQotdPopup::BuildTemplate);
    ZBLQotdIncorrectPopup::Register();
    ZBLQotdRewardPopup::Register();
}

// ---- the incorrect popup ----

void ZBLQotdIncorrectPopup::Awake() {
    MXRWindow::Awake();
    engine::Ref<ZBLQotdIncorrectPopup> self(this);
    if (okButton)
        okButton->onClick().AddListener([self] {
            if (self) self->OnClick_OK();
        });
}

void ZBLQotdIncorrectPopup::OnClick_OK() {
    // Complete comes before the close, so the question of the day has been told to end by the time
    // this window goes.
    if (ZBLQuestionOfTheDayManager* manager = ZBLQuestionOfTheDayManager::Instance()) manager->Complete();
    CloseWindow();
}

// Follows the start popup's layout on a card 100 shorter. The badge ends 420 below the top and the
// message box starts at 520 - 55 = 465, so a change to either size has 45 to spare.
void ZBLQotdIncorrectPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {860, 860}, {0, 0}, kBanner, kBannerColour, 760, 54);
    auto& popup = root.AddComponent<ZBLQotdIncorrectPopup>();
    engine::GameObject& cross = Box(panel, "Badge", {0, -330}, {180, 180});
    WidgetStyle::ShapeImage(cross, "shape/circle", Hex(0xE2553F)).SetRaycastTarget(false);
    auto* mark = engine::GameObject::Create<engine::RectTransform>("Cross", &cross);
    WidgetStyle::Place(*mark, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90});
    WidgetStyle::ShapeImage(*mark, "shape/cross", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& line = Box(panel, "Message", {0, -520}, {740, 110});
    WidgetStyle::Label(line, "MessageText", "Sorry, that's not right!", 54, kInk).SetResizeTextMinSize(30);
    popup.okButton = &WidgetStyle::PopupButton(panel, "OkButton", "OkText", "OK", 120, {420, 140}, 64);
}

void ZBLQotdIncorrectPopup::Register() {
    // Reached through ZBLQotdPopup::Register, so it needs no separate call at start-up.
    engine::TypeRegistry::Register<ZBLQotdIncorrectPopup>("ZBLQotdIncorrectPopup");
    engine::Templates::Register(kTemplatePath, &ZBLQotdIncorrectPopup::BuildTemplate);
}
