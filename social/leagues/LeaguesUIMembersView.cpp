/*
 * Turns one club's data into a grid of rows. Showing the view, calling Refresh with a club id and
 * receiving a league notification all lead to DoRefresh, which finds the club, decides whether it
 * is the player's own and sets the row counts before it calls UpdateMembersGrid. SetupGridItem
 * then fills a row by its index. The two share curr_invites, which splits request rows from member
 * rows and so must be set before the grid is updated.
 */
#include "social/leagues/LeaguesUIMembersView.h"

#include "core/app/NotificationCenter.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/controls/ScrollRect.h"
#include "social/leagues/Guild.h"
#include "social/leagues/GuildTier.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIManager.h"
#include "social/leagues/LeaguesUIMemberGridItem.h"

namespace MXR::Social::Leagues {

namespace {

LeaguesDataController* Data() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }

// Awake and OnDestroy both walk this list, so adding and removing stay paired. A type added here
// also needs a handler in Register.
constexpr LeaguesNotifyType kObserved[] = {LeaguesNotifyType::OnMyGuildUpdate, LeaguesNotifyType::OnGuildMembersUpdate,
                                           LeaguesNotifyType::OnMyProfileUpdate, LeaguesNotifyType::OnGuildListUpdate};

}  // namespace

void LeaguesUIMembersView::Awake() {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        for (LeaguesNotifyType type : kObserved) center->AddObserver(this, LeaguesNotifyName(type));
        observing_ = true;
    }
}

void LeaguesUIMembersView::OnDestroy() {
    // Set only when Awake found a center, so a view that never subscribed has nothing to undo.
    if (!observing_) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        for (LeaguesNotifyType type : kObserved) center->RemoveObserver(this, LeaguesNotifyName(type));
    observing_ = false;
}

void LeaguesUIMembersView::OnEnable() {
    if (scrollView) scrollView->SetVerticalNormalizedPosition(1);
    DoRefresh();
}

// An explicit id wins over the view's role. With -1 the main view falls back to the player's own
// club, while another view gets null and DoRefresh leaves the grid as it was.
std::shared_ptr<Guild> LeaguesUIMembersView::CurrentGuild() const {
    LeaguesDataController* data = Data();
    if (!data) return nullptr;
    if (currentGuildId != -1) return data->GetGuild(currentGuildId);
    return myMainGuildView ? data->MyGuildShared() : nullptr;
}

void LeaguesUIMembersView::Refresh(int guildId) {
    currentGuildId = guildId;
    // A hidden view only remembers the id; OnEnable builds the rows once it is shown.
    if (gameObject().activeInHierarchy()) DoRefresh();
}

void LeaguesUIMembersView::Rebuild() {
    StopCoroutines();
    Refresh(currentGuildId);
}

void LeaguesUIMembersView::DoRefresh() {
    std::shared_ptr<Guild> club = CurrentGuild();
    LeaguesDataController* data = Data();
    if (!club || !data) return;
    Guild* mine = data->MyGuild();
    // Clubs are matched by ServerId, not by pointer. A player without a club takes the other
    // branch whatever club is shown.
    if (mine && club->ServerId == mine->ServerId) {
        showingOtherGuild = false;
        const bool decides = showRequestsLeadersOptions &&
                             (LeaguesDataController::IsOfficer() || LeaguesDataController::IsMaster());
        curr_invites = decides ? static_cast<int>(club->pendingRequests.size()) : 0;
    } else {
        showingOtherGuild = true;
        // Once another club was shown, this list never offers controls again.
        showRequestsLeadersOptions = false;
        curr_invites = 0;
    }
    // Requests come before members: 2 requests and a MemberCount of 10 give 12 rows. MVP mode
    // counts the season list alone.
    curr_total = MVPsView ? static_cast<int>(data->SeasonMvpMembers.size()) : curr_invites + club->MemberCount;
    UpdateMembersGrid();
}

engine::GameObject* LeaguesUIMembersView::GetMemberItemPrefab() {
    return engine::Resources::LoadTemplate(std::string(kRowFolder) + "/" + rowTemplate);
}

void LeaguesUIMembersView::SetupGridItem(int i) {
    if (i < 0 || i >= static_cast<int>(memberGridItems.size()) || !memberGridItems[static_cast<size_t>(i)]) return;
    auto* row = memberGridItems[static_cast<size_t>(i)]->GetComponent<LeaguesUIMemberGridItem>();
    LeaguesDataController* data = Data();
    std::shared_ptr<Guild> club = CurrentGuild();
    if (!row || !data) return;
    std::function<void(int)> click;
    // Rows of the main view get an empty function. The handler tests its Ref because a row keeps
    // it and could call it after this view is gone.
    if (!myMainGuildView) {
        engine::Ref<LeaguesUIMembersView> self(this);
        click = [self](int memberId) {
            if (self) self->OnMemberClickedCallback(memberId);
        };
    }
    if (i < curr_invites && !MVPsView) {
        Guild* mine = data->MyGuild();
        // The index is checked again because the list may have shrunk since DoRefresh counted it.
        // Without a request the sender is null and the row hides.
        std::shared_ptr<GuildJoinRequest> asked =
            mine && i < static_cast<int>(mine->pendingRequests.size()) ? mine->pendingRequests[static_cast<size_t>(i)]
                                                                       : nullptr;
        // Negating the index keeps the rank below 1, the mark of a request row: rows 0, 1 and 2
        // pass 0, -1 and -2.
        row->UpdateUIFromMember(asked ? asked->sender : nullptr, -i, showRequestsLeadersOptions, asked, false, click);
        return;
    }
    // With 2 requests, row 2 gives j = 0 and is shown as rank 1.
    const int j = i - curr_invites;
    std::shared_ptr<MXR::Social::Profile> member;
    // If MemberCount is larger than the loaded list, the surplus rows keep a null member and hide.
    if (club && j < static_cast<int>(club->members.size())) {
        if (MVPsView) {
            if (i < static_cast<int>(data->SeasonMvpMembers.size()))
                member = data->SeasonMvpMembers.entries()[static_cast<size_t>(i)].second;
        } else {
            member = club->GetMembers()[static_cast<size_t>(j)];
        }
    }
    row->UpdateUIFromMember(member, j + 1, showRequestsLeadersOptions, nullptr, MVPsView, click);
}

void LeaguesUIMembersView::OnMemberClickedCallback(int memberId) {
    if (memberId == -1) {
        gameObject().SetActive(false);
        return;
    }
    // The row that was tapped, for the controls' place.
    engine::GameObject* tapped = nullptr;
    // The loop goes on after a match, so the last matching row wins. With no match the view itself
    // gives the place.
    for (const auto& row : memberGridItems)
        if (row)
            if (auto* item = row->GetComponent<LeaguesUIMemberGridItem>(); item && item->member &&
                                                                           item->member->ServerId == memberId)
                tapped = row.get();
    LeaguesUIManager::ShowPlayerProfile(memberId, tapped ? tapped : &gameObject());
}

void LeaguesUIMembersView::OnMyGuildUpdate(const Notification&) {
    // Ignored while another club is on show; OnGuildListUpdate has the opposite test.
    if (!showingOtherGuild) Rebuild();
}

void LeaguesUIMembersView::OnMyProfileUpdate(const Notification&) {
    if (!showingOtherGuild) Rebuild();
}

void LeaguesUIMembersView::OnGuildListUpdate(const Notification&) {
    if (showingOtherGuild) Rebuild();
}

void LeaguesUIMembersView::OnGuildMembersUpdate(const Notification&) { Rebuild(); }

void LeaguesUIMembersView::Register() {
    using V = LeaguesUIMembersView;
    NotificationCenter::RegisterHandler<V>(LeaguesNotifyName(LeaguesNotifyType::OnMyGuildUpdate), &V::OnMyGuildUpdate);
    NotificationCenter::RegisterHandler<V>(LeaguesNotifyName(LeaguesNotifyType::OnMyProfileUpdate),
                                           &V::OnMyProfileUpdate);
    NotificationCenter::RegisterHandler<V>(LeaguesNotifyName(LeaguesNotifyType::OnGuildListUpdate),
                                           &V::OnGuildListUpdate);
    NotificationCenter::RegisterHandler<V>(LeaguesNotifyName(LeaguesNotifyType::OnGuildMembersUpdate),
                                           &V::OnGuildMembersUpdate);
    // Must equal the path GetMemberItemPrefab builds from the default rowTemplate; another
    // rowTemplate needs its own registration.
    engine::Templates::Register(std::string(kRowFolder) + "/" + kRowTemplate, &LeaguesUIMemberGridItem::BuildTemplate);
}

}  // namespace MXR::Social::Leagues
