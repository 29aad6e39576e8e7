/*
 * Fills the rows of the tier list, the event's member list and the currency leaderboard, and
 * builds the row templates in code. Each view sets curr_total from its data source before calling
 * UpdateMembersGrid; GetMemberItemPrefab names the row template and SetupGridItem fills one row by
 * index. The first two lists read LeaderboardEventHandler, the third KVLeaderboardManager, and the
 * source is looked up anew each time because it may be gone. Register has to run before the
 * templates can be found by their paths.
 */
#include "events/framework/LeaderboardEventViews.h"

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/app/PrefabLoader.h"
#include "core/app/TitleTemplates.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Decimal.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/framework/LeaderboardEventHandler.h"
#include "events/framework/LeaderboardTier.h"
#include "events/framework/LeaderboardUIMemberGridItem.h"
#include "social/competition/KVLeaderboardManager.h"
#include "social/leagues/AvatarSlotUGUI.h"
#include "social/leagues/Profile.h"
#include "ui/widgets/NumberAbbreviation.h"

namespace {

// In these views it decides one thing: whether the player's own row may be added after the list.
bool GemTitle() {
    const Kavelin::GameNames game = App::Game();
    return game == Kavelin::GameNames::Zorbalee || game == Kavelin::GameNames::Wendmark;
}

// The loader keeps each template asset once it is made.
engine::GameObject* RowTemplate(const char* folder, const char* name) { return PrefabLoader::LoadPrefab(folder, name); }

// Gives null for an index outside the grid, so callers can go straight from the result to a null
// test.
engine::GameObject* Row(UIListViewController& view, int i) {
    if (i < 0 || i >= static_cast<int>(view.memberGridItems.size())) return nullptr;
    return view.memberGridItems[i].get();
}

// The main titles add the player's own row past a list it ends but is not
// listed in; a listed player would show twice.
bool OwnRowPastTheList(LeaderboardEventHandler& handler) {
    const int size = static_cast<int>(handler.rankedPlayerInfo.size());
    // With 50 rows, an unlisted player at rank 50 gets an extra row; at rank 51 there is none.
    return GemTitle() && !handler.playerInfo.listed && handler.playerInfo.getRank() == size;
}

// The medal pictures are packaged with the main title.
constexpr const char* kMedals = "game/Zorbalee/UI/Leaderboard/";

}  // namespace

// ---- rows ----

void LeaderboardTierGridItem::UpdateTier(const LeaderboardTier& tier) {
    std::string text;
    // The equal case is tested first, so a tier of a single rank reads "1" and not "1-1". A lower
    // level of -1 means no end: 101 and -1 read "101+". Other tiers read like "2-5".
    if (tier.upperLevel == tier.lowerLevel)
        text = std::to_string(tier.upperLevel);
    else if (tier.lowerLevel == -1)
        text = std::to_string(tier.upperLevel) + "+";
    else
        text = std::to_string(tier.upperLevel) + "-" + std::to_string(tier.lowerLevel);
    // Labels that were not wired are skipped, so a template may leave either one out.
    if (tierRank) tierRank->SetText(text);
    if (tierReward) tierReward->SetText(std::to_string(tier.reward));
}

// Null hides the row, which is how the list view clears surplus rows. Rows can be filled again
// with another member, so each visible part is set both ways, on as well as off.
void LeaderboardMemberGridItem::UpdateUIFromMember(const LeaderboardPlayerInfo* info) {
    if (!info) {
        gameObject().SetActive(false);
        return;
    }
    const int place = info->getRank();
    // Ranks 1 to 3 show a medal in place of the number. A rank of 0 or below falls to the number
    // side.
    const bool medal = place >= 1 && place <= 3;
    if (medal && medalImage) {
        // Reached with places 1 to 3 alone, so the last branch is third place.
        const std::string& sprite = place == 1 ? goldMedalSp : place == 2 ? silverMedalSp : bronzeMedalSp;
        medalImage->SetSprite(sprite);
    }
    if (medalGroup) medalGroup->SetActive(medal);
    if (rank) {
        // The number gives way to the medal; its text is still set, so it is right when the row is
        // used again for a lower place.
        rank->gameObject().SetActive(!medal);
        rank->SetText(std::to_string(place));
    }
    if (profileName) profileName->SetText(info->getName());
    if (goldenCurrency) goldenCurrency->SetText(NumberAbbreviation::GetNumber(engine::Decimal(info->getApples())));
    if (profileImage) {
        MXR::Social::Profile profile;
        profile.Name = info->getName();
        profile.AvatarId = info->getAvatar();
        // The Facebook picture is asked for when there is an id; otherwise the avatar id set above
        // stands.
        if (!info->getFbid().empty()) {
            profile.FacebookId = info->getFbid();
            profile.UseFacebook = true;
        }
        profileImage->Setup(profile);
    }
    // Comes last, so a row that was hidden appears with its new contents in place.
    gameObject().SetActive(true);
}

// ---- views ----

void LeaderboardUIMembersView::OnEnable() { DisplayMembers(); }

// Without a running event the count is 0 and the grid is still updated.
void LeaderboardUIMembersView::DisplayMembers() {
    LeaderboardEventHandler* handler = LeaderboardEventHandler::Instance();
    curr_total = handler ? static_cast<int>(handler->rankedPlayerInfo.size()) : 0;
    // The extra row must be counted here, or SetupGridItem would have no row at index size for the
    // player.
    if (handler && OwnRowPastTheList(*handler)) ++curr_total;
    UpdateMembersGrid();
}

engine::GameObject* LeaderboardUIMembersView::GetMemberItemPrefab() {
    // The currency list uses a template of the same name in another folder; the folder decides
    // which row layout is made.
    return RowTemplate("Events", "member_leaderboard_grid_item");
}

// Works out the size and the own-row condition again instead of trusting curr_total, as the
// handler's data may have changed since the count.
void LeaderboardUIMembersView::SetupGridItem(int i) {
    engine::GameObject* row = Row(*this, i);
    auto* item = row ? row->GetComponent<LeaderboardUIMemberGridItem>() : nullptr;
    if (!item) return;
    LeaderboardEventHandler* handler = LeaderboardEventHandler::Instance();
    const int size = handler ? static_cast<int>(handler->rankedPlayerInfo.size()) : 0;
    // Index size is one past the last ranked entry and so never a valid index into the list. With
    // 50 entries, rows 0 to 49 come from the list and row 50 from playerInfo.
    if (handler && i == size && OwnRowPastTheList(*handler)) {
        item->UpdateUIFromMember(handler->playerInfo);
        row->SetActive(true);
    } else if (handler && i < size) {
        item->UpdateUIFromMember(handler->rankedPlayerInfo[i]);
        row->SetActive(true);
    } else {
        // Covers surplus rows and a handler that is gone; without it such rows would go on showing
        // their earlier contents.
        row->SetActive(false);
    }
}

void LeaderboardTierGridView::OnEnable() { DisplayPrizeTiers(); }

// One row for each tier, in the order in which the event data gave them.
void LeaderboardTierGridView::DisplayPrizeTiers() {
    LeaderboardEventHandler* handler = LeaderboardEventHandler::Instance();
    curr_total = handler ? static_cast<int>(handler->leaderboardTiers.size()) : 0;
    UpdateMembersGrid();
}

engine::GameObject* LeaderboardTierGridView::GetMemberItemPrefab() {
    return RowTemplate("Events", "tier_leaderboard_grid_item");
}

void LeaderboardTierGridView::SetupGridItem(int i) {
    engine::GameObject* row = Row(*this, i);
    auto* item = row ? row->GetComponent<LeaderboardTierGridItem>() : nullptr;
    LeaderboardEventHandler* handler = LeaderboardEventHandler::Instance();
    if (!item) return;
    // The tier list is cleared and refilled by each parse, so the index is checked again before it
    // is used.
    if (handler && i < static_cast<int>(handler->leaderboardTiers.size())) {
        item->UpdateTier(handler->leaderboardTiers[i]);
        row->SetActive(true);
    } else {
        row->SetActive(false);
    }
}

// This list belongs to the currency leaderboard, so it works without a running leaderboard event.
void LeaderboardMembersListView::RefreshMembers() {
    KVLeaderboardManager* manager = KVLeaderboardManager::Instance();
    curr_total = manager ? static_cast<int>(manager->rankedPlayerInfoList.size()) : 0;
    UpdateMembersGrid();
}

void LeaderboardMembersListView::SetOnFinishedUISetup() {
    // The callbacks hold a reference that is tested before the call, not a bare pointer to the
    // view, as they are stored and run later.
    engine::Ref<LeaderboardMembersListView> self(this);
    auto finished = [self](bool done) {
        if (self) self->FinishedUIUpdate(done);
    };
    // Both hooks get the same function, so FinishedUIUpdate runs for the setup as well as for
    // later updates.
    OnFinishedUIUpdate = finished;
    OnFinishedUISetup = finished;
}

engine::GameObject* LeaderboardMembersListView::GetMemberItemPrefab() {
    return RowTemplate("Leaderboard", "member_leaderboard_grid_item");
}

void LeaderboardMembersListView::SetupGridItem(int i) {
    engine::GameObject* row = Row(*this, i);
    auto* item = row ? row->GetComponent<LeaderboardMemberGridItem>() : nullptr;
    if (!item) return;
    KVLeaderboardManager* manager = KVLeaderboardManager::Instance();
    const bool has = manager && i < static_cast<int>(manager->rankedPlayerInfoList.size());
    // The row receives a pointer into the manager's list, or null past its end, and
    // UpdateUIFromMember then shows or hides it. That is why this view has no SetActive calls of
    // its own.
    item->UpdateUIFromMember(has ? &manager->rankedPlayerInfoList[i] : nullptr);
}

// ---- templates ----

namespace LeaderboardEventViews {
namespace {

using WidgetStyle::At;
using WidgetStyle::Hex;

// Builds the row and wires the two labels that UpdateTier writes to. They start empty and get
// their text when the row is filled.
void BuildTierRow(engine::GameObject& root) {
    WidgetStyle::Place(root, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {380, 90});
    // The background is no raycast target, so touches pass through the row to what lies behind it.
    WidgetStyle::PillImage(root, Hex(0xE9E3FA), 90).SetRaycastTarget(false);
    auto& item = root.AddComponent<LeaderboardTierGridItem>();
    engine::GameObject& rankGo = At(root, "Rank", {0, 0.5f}, {100, 0}, {170, 70});
    item.tierRank = &WidgetStyle::Label(rankGo, "Text", "", 40, Hex(0x2A1F5C));
    // The gem and the reward hang on the right edge, hence the negative offsets; the rank hangs on
    // the left. The gem is plain decoration, so the item keeps no pointer to it.
    engine::GameObject& gem = At(root, "Icon", {1, 0.5f}, {-150, 0}, {56, 56});
    WidgetStyle::ShapeImage(gem, "shape/gem", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& rewardGo = At(root, "Reward", {1, 0.5f}, {-70, 0}, {110, 70});
    item.tierReward = &WidgetStyle::Label(rewardGo, "Text", "", 40, Hex(0x2F8FD6));
}

// The event's member row has no medals and no avatar slot: a coloured circle with an initial
// stands for the player.
void BuildEventMemberRow(engine::GameObject& root) {
    WidgetStyle::Place(root, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {820, 120});
    WidgetStyle::PillImage(root, Hex(0xFFFFFF), 120).SetRaycastTarget(false);
    auto& row = root.AddComponent<LeaderboardUIMemberGridItem>();
    engine::GameObject& rankGo = At(root, "Rank", {0, 0.5f}, {70, 0}, {100, 90});
    row.rank = &WidgetStyle::Label(rankGo, "Text", "", 46, Hex(0x5B46C8));
    engine::GameObject& avatarGo = At(root, "Avatar", {0, 0.5f}, {180, 0}, {96, 96});
    row.avatar = &WidgetStyle::ShapeImage(avatarGo, "shape/circle", Hex(0x5B46C8));
    row.avatar->SetRaycastTarget(false);
    // Made as a child of the circle, so the letter moves and hides together with it.
    row.avatarInitial = &WidgetStyle::Label(avatarGo, "Initial", "", 48);
    engine::GameObject& nameGo = At(root, "Name", {0, 0.5f}, {410, 0}, {320, 90});
    row.playerName = &WidgetStyle::Label(nameGo, "Text", "", 42, Hex(0x2A1F5C));
    row.playerName->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::GameObject& applesGo = At(root, "Apples", {1, 0.5f}, {-110, 0}, {190, 80});
    WidgetStyle::PillImage(applesGo, Hex(0x2A1F5C), 80).SetRaycastTarget(false);
    row.apples = &WidgetStyle::Label(applesGo, "Text", "", 38, Hex(0xFFE27A));
}

// Same size and columns as the event's row, but with a medal over the rank column and a full
// avatar slot in place of the circle.
void BuildCurrencyMemberRow(engine::GameObject& root) {
    WidgetStyle::Place(root, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {820, 120});
    WidgetStyle::PillImage(root, Hex(0xFFFFFF), 120).SetRaycastTarget(false);
    auto& row = root.AddComponent<LeaderboardMemberGridItem>();
    // Takes the same spot as the rank label below. The two don't collide because
    // UpdateUIFromMember shows one and hides the other.
    engine::GameObject& medal = At(root, "Medal", {0, 0.5f}, {70, 0}, {96, 96});
    row.medalImage = &WidgetStyle::ShapeImage(medal, "shape/circle", engine::Color::white());
    // Medal pictures of other proportions are fitted into the square instead of being stretched.
    row.medalImage->SetPreserveAspect(true);
    row.medalImage->SetRaycastTarget(false);
    // The group is the very object that carries the image, so switching the group off hides the
    // picture too.
    row.medalGroup = &medal;
    // Only the sprite paths are stored; UpdateUIFromMember picks one when the row is filled. The
    // folder is the same for each title that uses this template.
    row.goldMedalSp = std::string(kMedals) + "medal_first";
    row.silverMedalSp = std::string(kMedals) + "medal_second";
    row.bronzeMedalSp = std::string(kMedals) + "medal_third";
    engine::GameObject& rankGo = At(root, "Rank", {0, 0.5f}, {70, 0}, {100, 90});
    row.rank = &WidgetStyle::Label(rankGo, "Text", "", 46, Hex(0x5B46C8));
    engine::GameObject& avatarGo = At(root, "Avatar", {0, 0.5f}, {180, 0}, {96, 96});
    AvatarSlotUGUI::BuildTemplate(avatarGo, 96);
    // Has to follow BuildTemplate, which sets up the avatar object; the slot is then fetched from
    // it.
    row.profileImage = avatarGo.GetComponent<AvatarSlotUGUI>();
    engine::GameObject& nameGo = At(root, "Name", {0, 0.5f}, {410, 0}, {320, 90});
    row.profileName = &WidgetStyle::Label(nameGo, "Text", "", 42, Hex(0x2A1F5C));
    // Left alignment makes the names start on one line down the list, whatever their length.
    row.profileName->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::GameObject& currency = At(root, "GoldenCurrency", {1, 0.5f}, {-110, 0}, {190, 80});
    WidgetStyle::PillImage(currency, Hex(0x2A1F5C), 80).SetRaycastTarget(false);
    row.goldenCurrency = &WidgetStyle::Label(currency, "Text", "", 38, Hex(0xFFE27A));
}

}  // namespace

// Makes the row and view types known by name, then offers the three row builders under the
// template path of each playable title.
void Register() {
    engine::TypeRegistry::Register<LeaderboardTierGridItem>("LeaderboardTierGridItem");
    engine::TypeRegistry::Register<LeaderboardMemberGridItem>("LeaderboardMemberGridItem");
    engine::TypeRegistry::Register<LeaderboardUIMembersView>("LeaderboardUIMembersView");
    engine::TypeRegistry::Register<LeaderboardTierGridView>("LeaderboardTierGridView");
    engine::TypeRegistry::Register<LeaderboardMembersListView>("LeaderboardMembersListView");
    for (Kavelin::GameNames title : PlayableTitles()) {
        // For a title named X the first path is
        // "game/X/Prefabs/Events/member_leaderboard_grid_item". The folder and the last part must
        // stay equal to what the GetMemberItemPrefab methods ask for.
        const std::string root = "game/" + std::string(Kavelin::NameOf(title)) + "/Prefabs/";
        engine::Templates::Register(root + "Events/member_leaderboard_grid_item", &BuildEventMemberRow);
        engine::Templates::Register(root + "Events/tier_leaderboard_grid_item", &BuildTierRow);
        // Shares its last name with the event's member row; the Leaderboard folder keeps the two
        // apart.
        engine::Templates::Register(root + "Leaderboard/member_leaderboard_grid_item", &BuildCurrencyMemberRow);
    }
}

}  // namespace LeaderboardEventViews
