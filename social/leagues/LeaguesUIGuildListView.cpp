/*
 * Chooses which clubs a list shows, according to viewType, and fills its rows. SetupUI works out
 * the row count and calls UpdateMembersGrid; SetupGridItem fills the row at one index. Both take
 * their clubs from ClubsOfMode, so count and content come from the same source. In ranking mode
 * SetupUI must run first, because it builds the ranked copies that ClubsOfMode returns. Search
 * mode also repeats its request at intervals from Update.
 */
#include "social/leagues/LeaguesUIGuildListView.h"

#include "core/app/NotificationCenter.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Scheduler.h"
#include "engine/runtime/Time.h"
#include "engine/ui/controls/ScrollRect.h"
#include "social/leagues/Guild.h"
#include "social/leagues/GuildTier.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIGuildGridItem.h"
#include "social/leagues/LeaguesUIManager.h"

namespace MXR::Social::Leagues {

namespace {
LeaguesDataController* Data() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }
// Null both for an empty Ref and for an object without the row component.
LeaguesUIGuildGridItem* Row(const engine::Ref<engine::GameObject>& row) {
    return row ? row->GetComponent<LeaguesUIGuildGridItem>() : nullptr;
}
}  // namespace

void LeaguesUIGuildListView::Awake() {
    OnToggleLoadingUI = [](bool state) {
        if (LeaguesUIManager* screen = LeaguesUIManager::Instance()) screen->ToggleLoadingPopup(state);
    };
    // Passes the list's own scroll view on to the outer callback, if one is set; the bool argument
    // is not used.
    OnFinishedUIUpdate = [this](bool) {
        if (OnGuildListFinishedUIUpdate) OnGuildListFinishedUIUpdate(scrollView.get());
    };
    // Decides whether to subscribe at all; OnGuildListUpdate tests the flag again, so clearing it
    // later still stops the rebuilds.
    if (listenForGuildListUpdate)
        if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
            center->AddObserver(this, LeaguesNotifyName(LeaguesNotifyType::OnGuildListUpdate));
            observing_ = true;
        }
}

void LeaguesUIGuildListView::OnDestroy() {
    if (!observing_) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->RemoveObserver(this, LeaguesNotifyName(LeaguesNotifyType::OnGuildListUpdate));
}

void LeaguesUIGuildListView::OnEnable() {
    // Resets the scroll position each time the list is shown, before a possible rebuild.
    if (scrollView) scrollView->SetVerticalNormalizedPosition(1);
    if (rebuildWhenShown) SetupUI();
}

void LeaguesUIGuildListView::OnGuildListUpdate(const Notification&) {
    // A hidden list skips the rebuild.
    if (!listenForGuildListUpdate || !gameObject().activeInHierarchy()) return;
    // Stops routines left from an earlier build before a new one starts, so the two do not fill
    // the same rows side by side.
    StopCoroutines();
    SetupUI();
}

engine::GameObject* LeaguesUIGuildListView::GetMemberItemPrefab() { return engine::Resources::LoadTemplate(rowTemplate); }

// Without data the list is empty. Searching needs at least two characters: "a" returns nothing,
// while "ab" is looked up among the guilds already known.
std::vector<std::shared_ptr<Guild>> LeaguesUIGuildListView::ClubsOfMode() const {
    LeaguesDataController* data = Data();
    if (!data) return {};
    switch (viewType) {
        case GuildsListType::open: return data->GuildsToJoin();
        case GuildsListType::search:
            return searchTerm_.size() < 2 ? std::vector<std::shared_ptr<Guild>>{}
                                          : data->GetKnownGuildsByName(searchTerm_);
        case GuildsListType::ranking: return ranked_;
        case GuildsListType::ranking_tier: return data->GuildsInSearchedTier();
        case GuildsListType::season_end_ranking: return data->LastSeasonGuildRanking;
        case GuildsListType::invites: return data->GuildsInvited();
    }
    return {};
}

void LeaguesUIGuildListView::SetupUI() {
    LeaguesDataController* data = Data();
    if (viewType == GuildsListType::ranking) {
        // Ranks by place in the list, on copies: the records keep the server's.
        ranked_.clear();
        if (data)
            for (const auto& club : data->GuildsInMyTier()) {
                auto copy = std::make_shared<Guild>(*club);
                // The size is read before the push, so the first club gets rank 1 and the third
                // gets rank 3.
                copy->rank = static_cast<int>(ranked_.size()) + 1;
                ranked_.push_back(copy);
            }
        // Stops taps on ranking rows; SetupGridItem turns them back on for my own club.
        actionableItems = false;
    }
    switch (viewType) {
        // The row count is fixed here and does not follow the matches. With 3 matches, rows 0 to 2
        // are filled and SetupGridItem hides the rest.
        case GuildsListType::search: curr_total = kSearchRows; break;
        case GuildsListType::open:
        case GuildsListType::ranking:
        case GuildsListType::ranking_tier:
        case GuildsListType::season_end_ranking:
        case GuildsListType::invites: curr_total = static_cast<int>(ClubsOfMode().size()); break;
    }
    UpdateMembersGrid();
}

void LeaguesUIGuildListView::SetupGridItem(int i) {
    if (i < 0 || i >= static_cast<int>(memberGridItems.size())) return;
    LeaguesUIGuildGridItem* row = Row(memberGridItems[static_cast<size_t>(i)]);
    if (!row) return;
    // Search rows: the i-th known match of the term, else hidden (a term
    // shorter than two letters matches nothing).
    const auto clubs = ClubsOfMode();
    // Covers the other modes as well, should the list have become shorter since the rows were
    // counted.
    if (i >= static_cast<int>(clubs.size())) {
        row->gameObject().SetActive(false);
        return;
    }
    const auto& club = clubs[static_cast<size_t>(i)];
    switch (viewType) {
        case GuildsListType::open:
        case GuildsListType::search:
        case GuildsListType::invites: row->UpdateUIFromGuild(club, false, true); break;
        case GuildsListType::ranking:
            row->UpdateUIFromGuild(club, true, false);
            // Has to come after UpdateUIFromGuild, which can itself set clickable to true for my
            // club.
            row->SetClickable(actionableItems);
            // My own row stays the one that reacts.
            if (LeaguesDataController* data = Data())
                if (Guild* mine = data->MyGuild(); mine && mine->ServerId == club->ServerId) row->SetClickable(true);
            break;
        case GuildsListType::ranking_tier: row->UpdateUIFromGuild(club, true, false); break;
        // Passing the row index makes finalSeasonRank 0 or more, which switches the row to its
        // season-end form; even row 0 counts, unlike the default -1.
        case GuildsListType::season_end_ranking: row->UpdateUIFromGuild(club, true, false, i); break;
    }
}

// Sends the request and then rebuilds at once from the guilds already known, so a visible search
// list reacts before new results arrive.
void LeaguesUIGuildListView::SetSearchTerm(std::string term) {
    searchTerm_ = std::move(term);
    SearchForGuildByName(searchTerm_);
    if (viewType == GuildsListType::search && gameObject().activeInHierarchy()) SetupUI();
}

void LeaguesUIGuildListView::SearchForGuildByName(const std::string& name) {
    if (LeaguesDataController* data = Data()) data->GetGuildsByName(name);
}

void LeaguesUIGuildListView::Update() {
    if (viewType != GuildsListType::search) return;
    const float now = engine::Time::time();
    // A frame exactly at the deadline still waits. The next deadline counts from the current time,
    // so a long pause leads to one request and not a burst of overdue ones.
    if (now <= nextSlowRefresh) return;
    nextSlowRefresh = now + LeaguesManager::SlowRefreshRequestInterval;
    SearchForGuildByName(searchTerm_);
}

// Links the notification name used in Awake to OnGuildListUpdate.
void LeaguesUIGuildListView::Register() {
    NotificationCenter::RegisterHandler<LeaguesUIGuildListView>(LeaguesNotifyName(LeaguesNotifyType::OnGuildListUpdate),
                                                                &LeaguesUIGuildListView::OnGuildListUpdate);
}

}  // namespace MXR::Social::Leagues
