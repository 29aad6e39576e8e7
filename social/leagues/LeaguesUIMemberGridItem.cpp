/*
 * Fills one row of a club's member list, which also serves for a join request. UpdateUIFromMember
 * sets the row for a profile and decides between the points group and the accept and reject
 * buttons. It also stores the member, request and click action that the button handlers use later,
 * so those handlers do nothing useful before it has run. BuildTemplate creates the row's objects
 * in code and fills the references that the other methods test before use.
 */
#include "social/leagues/LeaguesUIMemberGridItem.h"

#include <string>

#include "core/app/Localization.h"
#include "core/util/MetricSystem.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "social/leagues/AvatarSlotUGUI.h"
#include "social/leagues/Guild.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIManager.h"
#include "social/leagues/Profile.h"

namespace MXR::Social::Leagues {

namespace {

LeaguesDataController* Data() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }

std::string Amount(const engine::Decimal& value) {
    return MetricSystem::Abbreviate(value, 3, true, false, engine::Decimal(1000), false, false);
}

// Accepts an unset reference, so a row that lacks an icon or group can still be updated.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void LeaguesUIMemberGridItem::Awake() {
    if (!mainButton) return;
    // The listener captures a reference it can test, not a bare this, so the call is skipped once
    // the row is gone.
    engine::Ref<LeaguesUIMemberGridItem> self(this);
    mainButton->onClick().AddListener([self] {
        if (self) self->OnClick();
    });
}

void LeaguesUIMemberGridItem::Start() {
    // Listeners add up, so hooking twice would answer one request twice per click. The flag keeps
    // it to once.
    if (hooked_) return;
    hooked_ = true;
    engine::Ref<LeaguesUIMemberGridItem> self(this);
    if (acceptInviteButton)
        acceptInviteButton->onClick().AddListener([self] {
            if (self) self->AcceptRequest_button();
        });
    if (rejectInviteButton)
        rejectInviteButton->onClick().AddListener([self] {
            if (self) self->RejectRequest_button();
        });
}

void LeaguesUIMemberGridItem::UpdateUIFromMember(const std::shared_ptr<MXR::Social::Profile>& shown, int rank,
                                                 bool showLeadersOptions,
                                                 const std::shared_ptr<GuildJoinRequest>& shownRequest,
                                                 bool specialMVPMode, std::function<void(int)> clickOutAction) {
    // Without a profile the row is hidden and nothing else is touched. A later call with a profile
    // turns it on again.
    if (!shown) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    member = shown;
    onClickAction = std::move(clickOutAction);
    // Rows may be filled again for another member, so the old request is dropped first. It is set
    // again only further down, where the viewer has controls; otherwise the accept and reject
    // handlers find nothing to answer.
    request = nullptr;

    // Ranks count from 1. Rank 0 or below marks a row without a place: it shows the request mark
    // with a white outline instead of the number.
    if (rankText) rankText->SetText(rank >= 1 ? std::to_string(rank) : std::string(kRequestMark));
    if (rankTextOutline) {
        rankTextOutline->SetEnabled(rank < 1);
        rankTextOutline->SetEffectColor(rank < 1 ? engine::Color(1, 1, 1, 1) : engine::Color(0, 0, 0, 1));
    }
    if (memberAvatarSlot) memberAvatarSlot->Setup(*member);
    // Passed through Literal so that tag-like characters in a player's name show as text and are
    // not read as markup.
    if (memberNameText) memberNameText->SetText(engine::rich_text::Literal(member->Name));
    // In MVP mode this text is left as it is, so whoever uses that mode fills it in.
    if (!specialMVPMode && memberContributionText) memberContributionText->SetText(Amount(member->GetLeagueCoins()));
    if (memberPointsText) memberPointsText->SetText(Amount(member->leaguePoints));

    // First match wins: inactive, leader, co-leader.
    const bool inactive = showLeadersOptions && !member->isMemberActive;
    // The chain of exclusions lets at most one icon through, which matters because all three sit
    // at the same spot. An inactive co-leader, for example, shows only the inactive icon. Without
    // showLeadersOptions none is shown.
    const bool leader = showLeadersOptions && !inactive && member->GuildMaster;
    const bool coLeader = showLeadersOptions && !inactive && !leader && member->Officer;
    Show(inactiveImage, inactive);
    Show(leaderImage, leader);
    Show(coLeaderImage, coLeader);

    LeaguesDataController* data = Data();
    Show(yourProfileObject, data && member->ServerId == data->MyId);
    if (goldenTicketImage) {
        goldenTicketImage->SetSprite(member->hasSubscriptionActive ? hasGT : noGT);
        // The sprite tells whether the member subscribes; whether the ticket is seen at all
        // depends on the running title supporting subscriptions.
        goldenTicketImage->gameObject().SetActive(MetaGameBehavior::Current().supportsSubscriptions());
    }

    // Null until my own profile is known, which leaves the row without controls.
    const MXR::Social::Profile* me = data && data->HasMyProfile() ? &data->MyProfile() : nullptr;
    // Controls need a leader or co-leader looking at someone else's row, and that person must not
    // be the leader. This also implies that data is set, which the club lookup below relies on.
    const bool controls = showLeadersOptions && me && (me->GuildMaster || me->Officer) &&
                          member->ServerId != me->ServerId && !member->GuildMaster;
    // The buttons and the points group take turns: turning one on turns the other off.
    auto showButtons = [this](bool on) {
        if (acceptInviteButton) acceptInviteButton->gameObject().SetActive(on);
        if (rejectInviteButton) rejectInviteButton->gameObject().SetActive(on);
        Show(memberPointsContributionGroup, !on);
    };
    if (!controls) {
        showButtons(false);
        return;
    }
    request = shownRequest;
    // A request alone is not enough. With rank 3 and a request the row still shows points; with
    // rank 0 it shows the buttons.
    const bool asking = request && rank <= 0;
    if (asking && rankText) rankText->SetText(kRequestMark);
    showButtons(asking);
    if (!acceptInviteButton) return;
    Guild* mine = data->MyGuild();
    // At 50 members of 50 the accept button is disabled and reads FULL, while reject stays usable.
    // Both branches set the state, so a reused row recovers once a place is free. With no club the
    // row counts as not full.
    const bool full = mine && mine->MemberCount == mine->maximumMembers;
    acceptInviteButton->SetInteractable(!full);
    if (acceptInviteButtonText)
        acceptInviteButtonText->SetText(full ? Localization::Localize("full_upper", "FULL")
                                             : Localization::Localize("accept_upper", "ACCEPT"));
}

void LeaguesUIMemberGridItem::OnClick() {
    // A custom action replaces the profile flyout entirely; even with no member set, the click
    // does not fall through to it.
    if (onClickAction) {
        if (member) onClickAction(member->ServerId);
        return;
    }
    // The row's own object is handed over because the member controls are set up against it.
    if (member) LeaguesUIManager::ShowPlayerProfile(member->ServerId, &gameObject());
}

void LeaguesUIMemberGridItem::AcceptRequest_button() {
    // Held: answering removes the request from the club's list.
    if (std::shared_ptr<GuildJoinRequest> held = request) held->AcceptRequest();
}

void LeaguesUIMemberGridItem::RejectRequest_button() {
    // Held in a local for the same reason as in the accept handler, so the request outlives its
    // own call.
    if (std::shared_ptr<GuildJoinRequest> held = request) held->RejectRequest();
}

void LeaguesUIMemberGridItem::ToggleCoLeader_button() {
    LeaguesDataController* data = Data();
    if (!data || !member) return;
    // The direction follows the role stored in the profile at the moment of the click: a co-leader
    // is demoted, anyone else promoted. No callback is given, and the row is not redrawn here.
    if (member->Officer)
        data->DemoteMember(*member, nullptr);
    else
        data->PromoteMember(*member, nullptr);
}

void LeaguesUIMemberGridItem::OnClick_ProMembership() {
    // Sends -1 in place of a member id, so the action can tell this button from a click on the
    // row. Without an action nothing happens.
    if (onClickAction) onClickAction(-1);
}

// Texts start empty and the conditional parts start hidden, since UpdateUIFromMember decides what
// is seen.
void LeaguesUIMemberGridItem::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    Place(root, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 140});
    auto& row = root.AddComponent<LeaguesUIMemberGridItem>();
    engine::Image& face = ShapeImage(root, "shape/rounded_panel/24", Hex(0x342A7A));
    row.mainButton = &TintButton(root, face);

    engine::GameObject& rank = At(root, "Rank", {0, 0.5f}, {60, 0}, {90, 80});
    row.rankText = &Label(rank, "Text", "", 44);
    row.rankTextOutline = &row.rankText->gameObject().AddComponent<engine::Outline>();
    row.rankTextOutline->SetEnabled(false);

    engine::GameObject& avatar = At(root, "Avatar", {0, 0.5f}, {175, 0}, {110, 110});
    AvatarSlotUGUI::BuildTemplate(avatar, 110);
    row.memberAvatarSlot = avatar.GetComponent<AvatarSlotUGUI>();

    engine::GameObject& name = At(root, "Name", {0, 0.5f}, {455, 20}, {400, 60});
    row.memberNameText = &Label(name, "Text", "", 40);
    row.memberNameText->SetAlignment(engine::TextAnchor::MiddleLeft);

    // The role icons and the "YOU" mark sit under the name.
    auto icon = [&](const char* objectName, const char* caption, uint32_t colour, float x) -> engine::GameObject& {
        engine::GameObject& go = At(root, objectName, {0, 0.5f}, {x, -32}, {150, 40});
        // Raycasts are off for the icons and the ticket, so a tap on them reaches the row's main
        // button.
        PillImage(go, Hex(colour), 40).SetRaycastTarget(false);
        Label(go, "Text", caption, 24);
        go.SetActive(false);
        return go;
    };
    // The three role icons share x 330, as only one is shown at a time. The YOU mark has its own
    // place at 490, because it can appear beside any of them.
    row.leaderImage = &icon("Leader", "LEADER", 0xE1A325, 330);
    row.coLeaderImage = &icon("CoLeader", "CO-LEADER", 0x2E86DE, 330);
    row.inactiveImage = &icon("Inactive", "INACTIVE", 0x7F8C8D, 330);
    row.yourProfileObject = &icon("You", "YOU", 0x27AE60, 490);

    // On the picture's top right corner.
    engine::GameObject& ticket = At(root, "GoldenTicket", {0, 0.5f}, {222, 42}, {34, 34});
    row.goldenTicketImage = &ShapeImage(ticket, row.noGT, Hex(0xF5C542));
    row.goldenTicketImage->SetRaycastTarget(false);

    engine::GameObject& points = At(root, "Points", {1, 0.5f}, {-150, 0}, {260, 120});
    // Coins and points hang under one parent so that a single switch hides both when the buttons
    // take their place.
    row.memberPointsContributionGroup = &points;
    engine::GameObject& given = At(points, "Coins", {0.5f, 0.5f}, {0, 24}, {260, 50});
    row.memberContributionText = &Label(given, "Text", "", 34, Hex(0xFFDA58));
    row.memberContributionText->SetAlignment(engine::TextAnchor::MiddleRight);
    engine::GameObject& earned = At(points, "LeaguePoints", {0.5f, 0.5f}, {0, -24}, {260, 50});
    row.memberPointsText = &Label(earned, "Text", "", 34);
    row.memberPointsText->SetAlignment(engine::TextAnchor::MiddleRight);

    // Accept and reject lie over the same right-hand stretch of the row as the points group, which
    // is why the two sets must not be active together.
    engine::GameObject& accept = At(root, "AcceptButton", {1, 0.5f}, {-250, 0}, {190, 84});
    row.acceptInviteButton = &TintButton(accept, PillImage(accept, Hex(0x2ECC71), 84));
    row.acceptInviteButtonText = &Label(accept, "Label", "ACCEPT", 32);
    accept.SetActive(false);
    engine::GameObject& reject = At(root, "RejectButton", {1, 0.5f}, {-80, 0}, {120, 84});
    row.rejectInviteButton = &TintButton(reject, PillImage(reject, Hex(0xE74C3C), 84));
    Label(reject, "Label", "X", 36);
    reject.SetActive(false);
}

}  // namespace MXR::Social::Leagues
