/*
 * Turns a tap on a club member's row into promote, demote or remove calls on the leagues data
 * controller. SetupControls stores the member's profile and places the window. Each click handler
 * then reads that profile, checks it against the player's own club, sends its request and closes
 * without waiting for a reply. A promotion or demotion is announced later by a callback that no
 * longer needs the flyout. BuildTemplate makes the widget tree whose button references Awake hooks
 * up.
 */
#include "social/leagues/GuildMemberControlsFlyout.h"

#include "core/app/Localization.h"
#include "core/util/PrettyPrint.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "social/leagues/Guild.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/Profile.h"
#include "ui/windows/KVMessageFlyout.h"

namespace MXR::Social::Leagues {

namespace {

// Null when there is no leagues manager, so DAO() is asked for only once an instance exists.
// Callers test the result before reading MyGuild().
LeaguesDataController* Data() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }

// A short notice of a role change, once the server said it happened.
void ShowRoleNotice(const engine::Json& reply, const char* key, const char* fallback, const std::string& name) {
    // A reply that is not an object, or that has no "success" key, shows nothing. The is_object
    // test has to come first because the key lookup only makes sense on an object.
    if (!reply.is_object() || !reply.contains("success")) return;
    auto* flyout = MetaGameBehavior::Current().ShowUGUIFlyOut<KVMessageFlyout>(false);
    if (flyout)
        flyout->SetupMessage(engine::Format(Localization::Localize(key, fallback), name),
                             GuildMemberControlsFlyout::kMessageSeconds, nullptr);
}

// Position of the root canvas the object sits under. Without a RectTransform or a canvas it is the
// origin, so the subtraction and addition in SetupControls become no-ops instead of failing.
engine::Vector3 CanvasPosition(engine::GameObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect ? rect->GetRootCanvas() : nullptr;
    return canvas ? canvas->transform().position() : engine::Vector3{0, 0, 0};
}

}  // namespace

// The listeners capture a Ref to the flyout and test it before each call, so a click delivered
// after the flyout is gone does nothing. A missing button is skipped.
void GuildMemberControlsFlyout::Awake() {
    MXRWindow::Awake();
    engine::Ref<GuildMemberControlsFlyout> self(this);
    if (button_kick)
        button_kick->onClick().AddListener([self] {
            if (self) self->OnClick_Kick();
        });
    if (button_promote)
        button_promote->onClick().AddListener([self] {
            if (self) self->OnClick_Promote();
        });
    if (button_demote)
        button_demote->onClick().AddListener([self] {
            if (self) self->OnClick_Demote();
        });
}

// Call after opening and before any click: until a profile is set here, the handlers just close
// the window. The two flags only show or hide promote and demote; MayChangeRole still decides on
// the click. The remove button has no flag.
void GuildMemberControlsFlyout::SetupControls(engine::GameObject* gridItem,
                                              const std::shared_ptr<MXR::Social::Profile>& profile, bool promoteButton,
                                              bool demoteButton) {
    if (gridItem) {
        // Carries the row's place from its own canvas over to the flyout's. With the row at (500,
        // 300), its canvas at (400, 200) and the flyout's canvas at (0, 0), the flyout lands at
        // (100, 100).
        const engine::Vector3 at =
            gridItem->transform().position() - CanvasPosition(*gridItem) + CanvasPosition(gameObject());
        transform().SetPosition(at);
    }
    currentProfile = profile;
    if (button_promote) button_promote->gameObject().SetActive(promoteButton);
    if (button_demote) button_demote->gameObject().SetActive(demoteButton);
}

// Judges by the event system's selected object, not by touch coordinates. Having nothing selected,
// or no event system at all, therefore counts as a touch elsewhere and returns true.
bool GuildMemberControlsFlyout::checkTouchedMe() const {
    if (engine::Input::touchCount() == 0 && !engine::Input::GetMouseButtonDown(0)) return false;
    engine::EventSystem* events = engine::EventSystem::current();
    const engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (selected == &gameObject()) return false;
    // The buttons are separate objects from the flyout's root, so each needs its own comparison.
    // Without it, pressing one would close the window from Update. A button added to the flyout
    // must be added to this list too.
    for (const auto* button : {button_kick.get(), button_promote.get(), button_demote.get()})
        if (button && selected == &button->gameObject()) return false;
    return true;
}

// Polls for an outside touch on each Update. The component is switched off first and the window
// closed second.
void GuildMemberControlsFlyout::Update() {
    if (!checkTouchedMe()) return;
    SetEnabled(false);
    CloseFlyout();
}

// True only when the profile carries the same club id as the player's club. A master passes at
// that point; an officer passes only for a member who is neither officer nor master. A true result
// also proves that Data() is not null, which the promote and demote handlers rely on.
bool GuildMemberControlsFlyout::MayChangeRole() const {
    LeaguesDataController* data = Data();
    Guild* mine = data ? data->MyGuild() : nullptr;
    if (!currentProfile || !mine || currentProfile->GuildServerId != mine->ServerId) return false;
    if (LeaguesDataController::IsMaster()) return true;
    return LeaguesDataController::IsOfficer() && !currentProfile->Officer && !currentProfile->GuildMaster;
}

void GuildMemberControlsFlyout::OnClick_Kick() {
    LeaguesDataController* data = Data();
    Guild* mine = data ? data->MyGuild() : nullptr;
    if (currentProfile && mine && currentProfile->GuildServerId == mine->ServerId) {
        // The request goes out while the profile still carries the club's id; only afterwards is
        // the shared profile marked with -1, so a second call with the same profile fails the test
        // above.
        data->RemoveGuildMember(currentProfile);
        currentProfile->GuildServerId = -1;
    }
    CloseFlyout();
}

void GuildMemberControlsFlyout::OnClick_Promote() {
    if (MayChangeRole()) {
        // The name is copied into the callback because the window closes right below, before a
        // later reply can arrive. The callback touches neither the flyout nor currentProfile.
        const std::string name = currentProfile->Name;
        Data()->PromoteMember(*currentProfile, [name](const engine::Json& reply) {
            ShowRoleNotice(reply, "member_promoted_co_leader", "{0} promoted to Co-Leader!", name);
        });
    }
    CloseFlyout();
}

void GuildMemberControlsFlyout::OnClick_Demote() {
    if (MayChangeRole()) {
        const std::string name = currentProfile->Name;
        Data()->DemoteMember(*currentProfile, [name](const engine::Json& reply) {
            engine::Log::Info(PrettyPrint::printJSON(reply));
            ShowRoleNotice(reply, "member_no_longer_co_leader", "{0} is no longer a Co-Leader!", name);
        });
    }
    CloseFlyout();
}

void GuildMemberControlsFlyout::CloseFlyout() { CloseWindow(); }

// Builds the tree in code and stores each button in the field that Awake and SetupControls use.
void GuildMemberControlsFlyout::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {420, 330});
    auto& flyout = root.AddComponent<GuildMemberControlsFlyout>();
    ShapeImage(root, "shape/rounded_panel/32", Hex(0xF6F1FF));
    // A column that closes up around the buttons on offer.
    auto& column = root.AddComponent<engine::VerticalLayoutGroup>();
    // Width adds up to the root's 420: 30 + 360 + 30. Height follows the visible buttons: with
    // two, 24 + 86 + 14 + 86 + 24 = 234; with one, 134.
    column.SetPadding(engine::RectOffset{30, 30, 24, 24});
    column.SetSpacing(14);
    column.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // With child control and expansion off, the buttons keep their own 360 by 86 size and the
    // group only places them.
    column.SetChildControlWidth(false);
    column.SetChildControlHeight(false);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    root.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    // Makes one captioned pill button under the root. The y value is just a starting place, since
    // the layout group arranges the column.
    auto button = [&](const char* name, const char* caption, uint32_t colour, float y) -> engine::Button& {
        engine::GameObject& go = At(root, name, {0.5f, 0.5f}, {0, y}, {360, 86});
        engine::Button& made = TintButton(go, PillImage(go, Hex(colour), 86));
        Label(go, "Label", caption, 34);
        return made;
    };
    flyout.button_promote = &button("PromoteButton", "PROMOTE", 0x2E86DE, 100);
    flyout.button_demote = &button("DemoteButton", "DEMOTE", 0xE1A325, 0);
    flyout.button_kick = &button("RemoveButton", "REMOVE", 0xE74C3C, -100);
}

// Registers the type name and the builder for kTemplatePath; this has to happen before the flyout
// is opened through that path.
void GuildMemberControlsFlyout::Register() {
    engine::TypeRegistry::Register<GuildMemberControlsFlyout>("GuildMemberControlsFlyout");
    engine::Templates::Register(kTemplatePath, &GuildMemberControlsFlyout::BuildTemplate);
}

}  // namespace MXR::Social::Leagues
