/*
 * Shows one club's details and members and handles the request to join it. ShowGuild sets the id,
 * asks the data controller for fresh data and draws at once from what is already held; later data
 * arrives through two notifications that redraw everything. While the window is enabled, Update
 * repeats the request at the slow refresh interval. Refresh copies the shown id into
 * currentGuildId, which is the id the join click works with. The click repeats the checks on
 * current data and ends in an error tooltip or in a closed window.
 */
#include "social/leagues/ClubInfo_Window.h"

#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "core/app/App.h"
#include "social/leagues/Guild.h"
#include "social/leagues/GuildTier.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIGuildDisplay.h"
#include "social/leagues/LeaguesUIGuildTierDisplay.h"
#include "social/leagues/LeaguesUIManager.h"
#include "social/leagues/LeaguesUIMembersView.h"
#include "social/leagues/Profile.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace MXR::Social::Leagues {

namespace {

// Null until the manager exists, so callers test the result before using it.
LeaguesDataController* Data() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }

std::string WholeNumber(const engine::Decimal& value) {
    GameEcon* econ = App::getGameEcon();
    return value.ToString(econ ? econ->numberFormatInt : std::string("#,##0"));
}

// Start and OnDestroy walk the same list, so what is added is also removed. A type added here also
// needs a handler in Register.
constexpr LeaguesNotifyType kObserved[] = {LeaguesNotifyType::OnMyGuildUpdate, LeaguesNotifyType::OnGuildListUpdate};

}  // namespace

void ClubInfo_Window::Start() {
    // Observers last from Start to OnDestroy, not from enable to disable, so a hidden window still
    // redraws when data arrives.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter(); center && !observing_) {
        for (LeaguesNotifyType type : kObserved) center->AddObserver(this, LeaguesNotifyName(type));
        observing_ = true;
    }
    engine::Ref<ClubInfo_Window> self(this);
    if (joinButton)
        joinButton->OnConnectionClick = [self](bool result) {
            if (self) self->OnJoinGuildClick(result);
        };
}

void ClubInfo_Window::OnDestroy() {
    if (!observing_) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        for (LeaguesNotifyType type : kObserved) center->RemoveObserver(this, LeaguesNotifyName(type));
    observing_ = false;
}

void ClubInfo_Window::OnEnable() {
    MXRWindow::OnEnable();
    // Does nothing while the id is -1; once a club has been set, showing the window again asks for
    // fresh data.
    RequestGuildUpdate();
}

void ClubInfo_Window::OnDisable() {
    // Moved out and cleared before it runs, so it runs once per closing, and an action that sets a
    // new closeAction does not have it wiped afterwards.
    if (std::function<void()> action = std::move(closeAction)) {
        closeAction = nullptr;
        action();
    }
    // Otherwise a reused window would open with the last error still showing.
    if (errorTooltip) errorTooltip->SetActive(false);
    MXRWindow::OnDisable();
}

void ClubInfo_Window::Update() {
    if (engine::Time::time() > nextSlowRefresh) RequestGuildUpdate();
}

void ClubInfo_Window::RequestGuildUpdate() {
    if (guildIdToDisplay == -1) return;
    // Set before the controller is looked up, so a missing controller is tried again after the
    // interval and not on each frame.
    nextSlowRefresh = engine::Time::time() + LeaguesManager::SlowRefreshRequestInterval;
    if (LeaguesDataController* data = Data()) data->GetGuildAndMembers(guildIdToDisplay);
}

void ClubInfo_Window::ShowGuild(int guildId) {
    guildIdToDisplay = guildId;
    // Requested first and drawn straight after: a club already held appears at once, and the
    // answer redraws it through a notification.
    RequestGuildUpdate();
    RefreshInfoAndMembers();
}

void ClubInfo_Window::RefreshInfoAndMembers() {
    Refresh();
    if (infoDisplay) infoDisplay->Refresh(guildIdToDisplay);
    if (membersView) membersView->Refresh(guildIdToDisplay);
}

void ClubInfo_Window::OnMyGuildUpdate(const Notification&) { RefreshInfoAndMembers(); }

void ClubInfo_Window::OnGuildListUpdate(const Notification&) { RefreshInfoAndMembers(); }

void ClubInfo_Window::Refresh() {
    // Copied even when the club is not known yet, so a join click never refers to the club shown
    // before.
    currentGuildId = guildIdToDisplay;
    LeaguesDataController* data = Data();
    std::shared_ptr<Guild> club = data ? data->GetGuild(currentGuildId) : nullptr;
    // Until the club is known the former texts stay; the guild notification calls this again.
    if (!club) return;
    const int need = club->requiredVIPLevel;
    const int have = data->HasMyProfile() ? data->MyProfile().goldenCurrency : 0;
    const MetaGameBehavior& title = MetaGameBehavior::Current();
    // With the lock on, too low a balance leaves the join button usable and the click explains the
    // refusal. With it off, the button itself is disabled.
    const bool lock = title.supportsLeaguesLowPointJoinLock();

    // A reused window starts from the plain look before its checks.
    if (vipRequirement) vipRequirement->SetColor(engine::Color::white());
    if (joinButton) joinButton->SetInteractable(true);

    if (leaguePoints) leaguePoints->SetText(WholeNumber(club->LeaguePointsFinal()));
    if (activeMembers)
        activeMembers->SetText(engine::Format("{0}/{1} {2}", club->MemberCount, club->maximumMembers,
                                              Localization::Localize("members_upper", "MEMBERS")));
    // Visibility is the title's decision and separate from whether the button can be pressed,
    // which is settled below.
    if (joinButton) joinButton->gameObject().SetActive(title.CanShowLeaguesJoinLeagueButton(club.get()));
    if (lock) {
        // For a requirement of 500 and a balance of 300 the number turns red.
        if (need > have && vipRequirement) vipRequirement->SetColor(engine::Color(1, 0, 0, 1));
    } else if (joinButton) {
        joinButton->SetInteractable(true);
    }
    if (vipRequirement) vipRequirement->SetText(WholeNumber(engine::Decimal(need)));
    if (need != 0) {
        // Shown for a club with any requirement, whether or not the player meets it.
        if (requirementMetByYou) requirementMetByYou->SetActive(true);
        // Requirement 500 and balance 300: usable with the lock on, disabled with it off. At a
        // balance of 500 it is usable either way.
        if (joinButton) joinButton->SetInteractable(lock || need <= have);
    } else if (requirementMetByYou) {
        requirementMetByYou->SetActive(false);
    }

    const int pending = data->HasMyProfile() ? data->MyProfile().PendingGuildRequestId : 0;
    std::string label;
    // Comes after the requirement checks because a request already sent must disable the button
    // whatever they decided. A pending id matters only for a club that works by request.
    if (club->InviteRequired && club->ServerId == pending) {
        label = Localization::Localize("requested_upper", "REQUESTED");
        if (joinButton) joinButton->SetInteractable(false);
    } else if (club->InviteRequired) {
        label = Localization::Localize("request_join", "REQUEST JOIN");
    } else {
        label = Localization::Localize("join_club", "JOIN CLUB");
    }
    if (joinButtonText) joinButtonText->SetText(label);
}

// The text is set first, so the tooltip never appears with the previous message.
void ClubInfo_Window::ShowError(const std::string& message) {
    if (errorTooltipMessage) errorTooltipMessage->SetText(message);
    if (errorTooltip) errorTooltip->SetActive(true);
}

void ClubInfo_Window::OnJoinGuildClick(bool result) {
    if (!result) {
        // Without a connection the window closes and the screen behind it, when there is one,
        // shows the notice.
        CloseWindow(&gameObject(), false, false);
        if (LeaguesUIManager* screen = LeaguesUIManager::Instance()) screen->ShowConnectionRequired();
        return;
    }
    LeaguesDataController* data = Data();
    // Fetched again because the club may have changed since the window was drawn; the checks below
    // do not rely on the button's state.
    std::shared_ptr<Guild> club = data ? data->GetGuild(currentGuildId) : nullptr;
    if (!club) return;
    const bool lock = MetaGameBehavior::Current().supportsLeaguesLowPointJoinLock();
    // Hidden first because an earlier refusal may have left it on; among the errors below, only
    // the unmet requirement turns it on again.
    if (lock && errorTooltipCurrencyImage) errorTooltipCurrencyImage->SetActive(false);
    const int need = club->requiredVIPLevel;
    const MXR::Social::Profile* me = data->HasMyProfile() ? &data->MyProfile() : nullptr;
    const int have = me ? me->goldenCurrency : 0;
    // The first refusal that applies is the one shown: requirement, then a full club, then a
    // request already sent. Without a profile the balance counts as 0, so a positive requirement
    // refuses.
    if (need > have) {
        if (lock && errorTooltipCurrencyImage) errorTooltipCurrencyImage->SetActive(true);
        ShowError(engine::Format(Localization::Localize("clubs_item_requirement_not_met", "{0} requirement not met."),
                                 MetaGameBehavior::Current().GetGoldenAppleNameForGame()));
    } else if (club->MemberCount >= club->maximumMembers) {
        // Reached when the member count is at or above the maximum, as with 50 of 50.
        ShowError(Localization::Localize("club_full", "Club is full!"));
    } else if (club->InviteRequired && me && club->ServerId == me->PendingGuildRequestId) {
        ShowError(Localization::Localize("request_already_sent", "Request already sent!"));
    } else {
        // The join goes through this call, with the club's id and whether it works by request. The
        // window closes right after it, without waiting for an outcome.
        if (LeaguesManager* manager = LeaguesManager::Instance())
            manager->OnLeaveGuildClicked(currentGuildId, club->InviteRequired);
        CloseWindow();
    }
}

void ClubInfo_Window::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    auto& window = root.AddComponent<ClubInfo_Window>();
    engine::GameObject& panel = PopupCard(root, {980, 1560}, {0, 0}, "CLUB", Hex(0x6C5CE7), 520);
    engine::GameObject& close = At(panel, "ClubInfoClose", {1, 1}, {-40, -40}, {110, 110});
    engine::Button& closeButton = TintButton(close, ShapeImage(close, "shape/circle", Hex(0xE74C3C)));
    Label(close, "Label", "X", 52);
    // The listener outlives this function, so it holds a reference and tests it.
    engine::Ref<ClubInfo_Window> self(&window);
    closeButton.onClick().AddListener([self] {
        if (self) self->CloseWindow();
    });

    // The club's header.
    engine::GameObject& header = At(panel, "Header", {0.5f, 1}, {0, -290}, {900, 200});
    ShapeImage(header, "shape/rounded_panel/24", Hex(0x342A7A));
    auto& display = header.AddComponent<LeaguesUIGuildDisplay>();
    engine::GameObject& avatar = At(header, "Avatar", {0, 0.5f}, {110, 0}, {160, 160});
    display.guildAvatar = &avatar.AddComponent<engine::Image>();
    engine::GameObject& name = At(header, "Name", {0, 0.5f}, {500, 34}, {600, 80});
    display.guildName = &Label(name, "Text", "", 52);
    engine::GameObject& tier = At(header, "Tier", {0, 0.5f}, {500, -44}, {600, 60});
    auto& tierDisplay = tier.AddComponent<LeaguesUIGuildTierDisplay>();
    tierDisplay.tierNameText = &Label(tier, "Text", "", 38);
    display.guildTierDisplay = &tierDisplay;
    // The window passes its id to this display, which fills in the avatar, name and tier on its
    // own.
    window.infoDisplay = &display;

    // Points, members and the requirement in one row.
    auto fact = [&](const char* objectName, const char* caption, float x) -> engine::Text& {
        // Boxes are 280 wide and placed 300 apart, which leaves gaps of 20. The returned text is
        // the value; the caption is fixed.
        engine::GameObject& box = At(panel, objectName, {0.5f, 1}, {x, -470}, {280, 130});
        ShapeImage(box, "shape/rounded_panel/24", Hex(0x342A7A));
        engine::GameObject& title = At(box, "Caption", {0.5f, 1}, {0, -30}, {260, 44});
        Label(title, "Text", caption, 26, Hex(0xC9C2F0));
        engine::GameObject& value = At(box, "Value", {0.5f, 0}, {0, 40}, {260, 60});
        return Label(value, "Text", "", 38);
    };
    window.leaguePoints = &fact("Points", "LEAGUE POINTS", -300);
    window.activeMembers = &fact("Members", "MEMBERS", 0);
    window.vipRequirement = &fact("Requirement", "REQUIREMENT", 300);
    // The requirement box spans 160 to 440 across, so x 410 puts the 44 wide star inside its right
    // end.
    engine::GameObject& met = At(panel, "RequirementIcon", {0.5f, 1}, {410, -425}, {44, 44});
    ShapeImage(met, "shape/star", Hex(0xF5C542)).SetRaycastTarget(false);
    window.requirementMetByYou = &met;

    engine::GameObject& list = At(panel, "MembersList", {0.5f, 0.5f}, {0, -200}, {900, 760});
    engine::RectTransform* content = nullptr;
    // ScrollColumn fills `content` by reference, so it must run before the members view takes the
    // pointer.
    engine::ScrollRect& scroll = ScrollColumn(list, 12, content);
    auto& members = list.AddComponent<LeaguesUIMembersView>();
    members.myMainGuildView = false;
    members.showRequestsLeadersOptions = false;
    members.gridRootTransform = content;
    members.scrollView = &scroll;
    window.membersView = &members;

    engine::GameObject& join = At(panel, "JoinButton", {0.5f, 0}, {0, 110}, {520, 120});
    engine::Image& face = PillImage(join, Hex(0x3FB56B), 120);
    auto& button = join.AddComponent<UGUINetworkedButton>();
    button.SetTargetGraphic(&face);
    window.joinButton = &button;
    // A starting text; Refresh replaces it with the localized label that fits the club.
    window.joinButtonText = &Label(join, "Label", "JOIN CLUB", 48);

    engine::GameObject& tooltip = At(panel, "ErrorTooltip", {0.5f, 0}, {0, 240}, {760, 100});
    PillImage(tooltip, Hex(0x1B1440, 0.9f), 100).SetRaycastTarget(false);
    window.errorTooltipMessage = &Label(tooltip, "Text", "", 34);
    engine::GameObject& currency = At(tooltip, "Currency", {0, 0.5f}, {60, 0}, {60, 60});
    ShapeImage(currency, "shape/star", Hex(0xF5C542)).SetRaycastTarget(false);
    // Starts hidden, since OnJoinGuildClick touches it only for titles with the low point lock; on
    // others it stays off.
    currency.SetActive(false);
    window.errorTooltipCurrencyImage = &currency;
    tooltip.SetActive(false);
    window.errorTooltip = &tooltip;
}

void ClubInfo_Window::Register() {
    engine::TypeRegistry::Register<ClubInfo_Window>("ClubInfo_Window");
    using W = ClubInfo_Window;
    // Observers are added by name alone, so these lines decide which method a notification
    // reaches.
    NotificationCenter::RegisterHandler<W>(LeaguesNotifyName(LeaguesNotifyType::OnMyGuildUpdate), &W::OnMyGuildUpdate);
    NotificationCenter::RegisterHandler<W>(LeaguesNotifyName(LeaguesNotifyType::OnGuildListUpdate),
                                           &W::OnGuildListUpdate);
    engine::Templates::Register(kTemplatePath, &ClubInfo_Window::BuildTemplate);
}

}  // namespace MXR::Social::Leagues
