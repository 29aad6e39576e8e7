/*
 * Supplies a recycling list with the rows of a tournament ranking and decides when they are
 * filled. Refresh stores the record and its row count, then a routine makes the list reload or
 * refresh its cells at the end of the frame; while the object is inactive the work is only noted,
 * and OnEnable starts it. The list asks back through GetItemCount and SetCell, and SetupGridItem
 * fills a row from the record. BuildList puts together the objects this needs.
 */
#include "social/competition/TournamentsMembersListView.h"

#include "core/app/PrefabLoader.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "social/competition/TournamentInfo.h"
#include "social/competition/TournamentsMemberGridItem.h"
#include "social/competition/TournamentsPopup.h"
#include "social/leagues/LeaguesUIManager.h"
#include "social/leagues/Profile.h"

namespace {
// Owned here and freed only by ResetStatics, after which references from SharedTemplateSource are
// no longer valid.
TournamentsMembersListView::TemplateSource* sharedSource = nullptr;
}

// A failed load leaves rowTemplate empty, so the next call tries again.
TournamentsMembersListView::TemplateSource& TournamentsMembersListView::SharedTemplateSource() {
    if (!sharedSource) {
        sharedSource = new TemplateSource();
        sharedSource->poolSize = kPoolSize;
    }
    // The template loads once; a template lost with its scene loads again.
    if (!sharedSource->rowTemplate)
        if (auto* row = PrefabLoader::LoadPrefab<TournamentsMemberGridItem>(TournamentsMemberGridItem::kFeature))
            sharedSource->rowTemplate = &row->gameObject();
    return *sharedSource;
}

void TournamentsMembersListView::ResetStatics() {
    delete sharedSource;
    sharedSource = nullptr;
}

// Runs on each Refresh, so a row template that was loaded again reaches the list too.
void TournamentsMembersListView::Attach() {
    if (!list) list = GetComponent<engine::RecyclingListView>();
    if (!list) return;
    TemplateSource& source = SharedTemplateSource();
    list->SetCellPrototype(source.rowTemplate.get());
    list->SetPoolSize(source.poolSize);
    list->SetCellHeight(static_cast<float>(TournamentsMemberGridItem::kRowHeight));
    if (list->dataSource() != this) list->SetDataSource(this);
}

void TournamentsMembersListView::Refresh(engine::GameObject* window, std::shared_ptr<TournamentInfo> info,
                                         bool refill) {
    Attach();
    parentWindow = window;
    tournamentInfo = std::move(info);
    count_ = tournamentInfo ? static_cast<int>(tournamentInfo->tournamentPlayers.size()) : 0;
    if (!gameObject().activeInHierarchy()) {
        // Filled when it shows.
        pending_ = true;
        // A full refill asked for while hidden must survive a later light one: true, then false,
        // still gives true.
        pendingRefill_ = pendingRefill_ || refill;
        return;
    }
    StartRoutine(RefillAtEndOfFrame(refill));
}

engine::Routine TournamentsMembersListView::RefillAtEndOfFrame(bool refill) {
    co_await engine::EndOfFrame{};
    // The list may have gone during the wait.
    if (!list) co_return;
    if (refill)
        list->ReloadData();
    else
        list->RefreshVisibleCells();
}

void TournamentsMembersListView::OnEnable() {
    if (!pending_) return;
    pending_ = false;
    // Both flags are cleared before the routine starts, so one noted request is carried out once.
    const bool refill = pendingRefill_;
    pendingRefill_ = false;
    StartRoutine(RefillAtEndOfFrame(refill));
}

void TournamentsMembersListView::OnDisable() {
    if (list) list->ClearCells();
    // Shown again, the list fills anew.
    if (tournamentInfo) {
        pending_ = true;
        pendingRefill_ = true;
    }
}

int TournamentsMembersListView::GetItemCount() { return count_; }

void TournamentsMembersListView::SetCell(engine::GameObject& cell, int index) {
    if (auto* row = cell.GetComponent<TournamentsMemberGridItem>()) row->ScrollCellIndex(index);
}

void TournamentsMembersListView::SetupGridItem(TournamentsMemberGridItem& row, int index) {
    // An index outside the record hides the row: with 5 players, index 5 shows nothing.
    if (!tournamentInfo || index < 0 || index >= static_cast<int>(tournamentInfo->tournamentPlayers.size())) {
        row.gameObject().SetActive(false);
        return;
    }
    const TournamentPlayer& player = tournamentInfo->tournamentPlayers[static_cast<size_t>(index)];
    std::shared_ptr<MXR::Social::Profile> profile = player.ToProfile();
    std::function<void(int)> onClick;
    if (player.isMe) {
        // Kept for the tap: OnMemberClickedCallback opens this profile and ignores the id it is
        // given, so nothing opens until the own row has been filled.
        myProfile = profile;
        // The row can keep this callback after the list is gone, so it checks the reference first.
        engine::Ref<TournamentsMembersListView> self(this);
        onClick = [self](int memberId) {
            if (self) self->OnMemberClickedCallback(memberId);
        };
    }
    row.UpdateUIFromMember(profile, tournamentInfo->tierIndex, player.rank, player.score, onClick, player.isMe);
}

bool TournamentsMembersListView::MayOpenProfile() const {
    engine::GameObject* window = parentWindow.get();
    if (!window) return true;
    auto* popup = window->GetComponent<TournamentsPopup>();
    return !popup || popup->allowProfileAccess;
}

void TournamentsMembersListView::OnMemberClickedCallback(int) {
    if (!myProfile || !MayOpenProfile()) return;
    MXR::Social::Leagues::LeaguesUIManager::ShowPlayerProfile(myProfile->ServerId, nullptr);
}

TournamentsMembersListView& TournamentsMembersListView::BuildList(engine::GameObject& view) {
    // Nearly clear, so that a drag between rows still scrolls.
    WidgetStyle::ShapeImage(view, "shape/white", WidgetStyle::Hex(0xFFFFFF, 0.01f)).SetRaycastTarget(true);
    view.AddComponent<engine::RectMask2D>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::ScrollRect::MovementType::Clamped);
    engine::GameObject& rows = WidgetStyle::Child(view, "Content");
    // Anchored to the top edge and stretched across, so zero width means the width of the view.
    scroll.SetContent(&WidgetStyle::Place(rows, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}));
    scroll.SetViewport(view.GetComponent<engine::RectTransform>());
    auto& recycling = view.AddComponent<engine::RecyclingListView>();
    recycling.SetSpacing(4);
    auto& members = view.AddComponent<TournamentsMembersListView>();
    // Set directly, so Attach need not search for it.
    members.list = &recycling;
    return members;
}
