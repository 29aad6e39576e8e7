/*
 * Walks a new player through two lobby buttons, one explanation at a time. Each public Show method
 * remembers the real button and passes its own window and button copy to ShowStep, along with the
 * pair to hide. ShowStep places the arrow and the copy on the real button and then hides that
 * button. Close brings back the remembered buttons, so it must run before the popup goes away or
 * they stay hidden. The template builder creates the parts that these methods switch on and off.
 */
#include "trivia/progression/ZBLLeaderBoardFTUXPopup.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "social/leagues/EditProfileButton.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/widgets/lobby/LobbyUnlockables.h"
#include "ui/widgets/lobby/UnlockableUILeaderboard.h"
#include "ui/windows/KVWindowManager.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& component) {
    // Tests the reference first, so a copy that was not created becomes a null pointer, which
    // ShowStep and PointAt accept.
    return component ? &component->gameObject() : nullptr;
}

}  // namespace

void ZBLLeaderBoardFTUXPopup::Awake() {
    KVWindow::Awake();
    // The copies are wired before they are hidden; ShowStep wires them again for the leaderboard
    // copy's sake.
    WireCopies();
    Show(leaderBoardWindow, false);
    Show(playerProfileWindow, false);
    if (editProfileBtn) editProfileBtn->gameObject().SetActive(false);
    if (leaderBoardBtn) leaderBoardBtn->gameObject().SetActive(false);
    Show(arrow, false);
}

void ZBLLeaderBoardFTUXPopup::WireCopies() {
    engine::Ref<ZBLLeaderBoardFTUXPopup> self(this);
    if (editProfileBtn && editProfileBtn->button) {
        // This method runs in Awake and again at each step, so old listeners go first; otherwise
        // one tap would call Close several times.
        editProfileBtn->button->onClick().RemoveAllListeners();
        editProfileBtn->button->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
    if (leaderBoardBtn && leaderBoardBtn->netWorkedButton)
        leaderBoardBtn->netWorkedButton->OnConnectionClick = [self](bool) {
            if (self) self->Close();
        };
}

void ZBLLeaderBoardFTUXPopup::PointAt(engine::GameObject& target, engine::GameObject* copy) {
    // The popup and the target may be drawn by different cameras, so the target's own position
    // cannot simply be copied; it is converted once and given to both the arrow and the button
    // copy.
    const engine::Vector3 at = KVWindowManager::GetWorldPosInSelCamera(transform(), target.transform());
    if (arrow) arrow->transform().SetPosition(at);
    if (copy) copy->transform().SetPosition(at);
}

void ZBLLeaderBoardFTUXPopup::ShowLeaderBoardWindow(engine::GameObject* target) {
    // Remembered before the step hides it, because Close can bring back only what is stored here.
    leaderBoardBtnTarget = target;
    ShowStep(target, leaderBoardWindow, ObjectOf(leaderBoardBtn), playerProfileWindow, ObjectOf(editProfileBtn));
}

void ZBLLeaderBoardFTUXPopup::ShowPlayerProfileWindow(engine::GameObject* target) {
    editProfileBtnTarget = target;
    ShowStep(target, playerProfileWindow, ObjectOf(editProfileBtn), leaderBoardWindow, ObjectOf(leaderBoardBtn));
}

void ZBLLeaderBoardFTUXPopup::ShowStep(engine::GameObject* target, const engine::Ref<engine::GameObject>& window,
                                       engine::GameObject* copy, const engine::Ref<engine::GameObject>& otherWindow,
                                       engine::GameObject* otherCopy) {
    Show(window, true);
    // The copy must be active before WireCopies runs, or its own wake-up code would replace the
    // close action afterwards.
    if (copy) copy->SetActive(true);
    Show(arrow, true);
    WireCopies();
    // Without a target the explanation still appears, but the arrow and the copy keep their former
    // positions.
    if (target) PointAt(*target, copy);
    Show(otherWindow, false);
    if (otherCopy) otherCopy->SetActive(false);
    // The real button is hidden last, after its position has been read, leaving its copy as the
    // one on screen.
    if (target) target->SetActive(false);
}

void ZBLLeaderBoardFTUXPopup::Close() {
    // Both are shown, not just the latest: going from the leaderboard step to the profile step
    // leaves the first real button hidden until here. A step that was not used has a null target,
    // which Show skips.
    Show(leaderBoardBtnTarget, true);
    Show(editProfileBtnTarget, true);
    CloseWindow();
}

namespace {

engine::GameObject& ExplanationPanel(engine::GameObject& root, const char* name, const char* title, const char* text,
                                     uint32_t colour) {
    using WidgetStyle::Hex;
    auto* panel = engine::GameObject::Create<engine::RectTransform>(name, &root);
    // The panel is centred and raised by 80 units. Banner and body are then placed from its top
    // and bottom edges, so a change of the panel's height moves them apart.
    WidgetStyle::Place(*panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {860, 560});
    WidgetStyle::ShapeImage(*panel, "shape/rounded_panel/56", Hex(0xF6F1FF)).SetRaycastTarget(false);
    auto* banner = engine::GameObject::Create<engine::RectTransform>("Banner", panel);
    WidgetStyle::Place(*banner, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -100}, {700, 130});
    WidgetStyle::PillImage(*banner, Hex(colour), 130).SetRaycastTarget(false);
    WidgetStyle::Label(*banner, "Title", title, 60);
    auto* body = engine::GameObject::Create<engine::RectTransform>("Body", panel);
    WidgetStyle::Place(*body, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 180}, {740, 260});
    WidgetStyle::Label(*body, "BodyText", text, 48, Hex(0x2A1F5C)).SetResizeTextMinSize(28);
    return *panel;
}

}  // namespace

void ZBLLeaderBoardFTUXPopup::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    WidgetStyle::Stretch(root);
    WidgetStyle::ShapeImage(root, "shape/white", Hex(0x0A0620, 0.65f));
    auto& popup = root.AddComponent<ZBLLeaderBoardFTUXPopup>();

    popup.leaderBoardWindow = &ExplanationPanel(root, "LeaderBoardWindow", "LEADERBOARDS",
                                                "Earn stars in every quiz and climb the weekly ranks. "
                                                "Tap the button to take a look!",
                                                0x1F8CBF);
    popup.playerProfileWindow = &ExplanationPanel(root, "PlayerProfileWindow", "YOUR PROFILE",
                                                  "Pick your name and picture so other players know who is "
                                                  "ahead. Tap the button to edit it!",
                                                  0x8E44AD);

    // The arrow sits on the target and points down at it from above.
    auto* arrowGo = engine::GameObject::Create<engine::RectTransform>("Arrow", &root);
    // The holder is what PointAt moves, and the picture is its child 170 units higher. Putting the
    // holder exactly on the target therefore leaves the arrow above the button instead of covering
    // it.
    WidgetStyle::Place(*arrowGo, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* arrowImage = engine::GameObject::Create<engine::RectTransform>("ArrowImage", arrowGo);
    WidgetStyle::Place(*arrowImage, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 170}, {120, 120});
    arrowImage->transform().SetLocalEulerAngles({0, 0, -90});
    WidgetStyle::ShapeImage(*arrowImage, "shape/arrow", Hex(0xFFD23F)).SetRaycastTarget(false);
    popup.arrow = arrowGo;

    // The copies of the two lobby buttons, drawn over the real ones.
    if (engine::GameObject* copy =
            engine::Templates::Instantiate(std::string(LobbyUnlockables::kFolder) + "LeaderboardButton", &root.transform()))
        popup.leaderBoardBtn = copy->GetComponent<UnlockableUILeaderboard>();
    // The copies are created after the panels, so as later siblings they draw on top. If a
    // template cannot be instantiated, the reference stays null and the steps run without that
    // copy.
    if (engine::GameObject* copy = engine::Templates::Instantiate(EditProfileButton::kTemplatePath, &root.transform()))
        popup.editProfileBtn = copy->GetComponent<EditProfileButton>();
}

void ZBLLeaderBoardFTUXPopup::Register() {
    engine::TypeRegistry::Register<ZBLLeaderBoardFTUXPopup>("ZBLLeaderBoardFTUXPopup");
    engine::Templates::Register(kTemplatePath, &ZBLLeaderBoardFTUXPopup::BuildTemplate);
}
