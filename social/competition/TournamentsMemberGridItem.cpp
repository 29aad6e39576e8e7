/*
 * Fills one recycled row of a tournament ranking and builds the template that row is made from.
 * The scrolling list calls ScrollCellIndex, which passes the row to the list view above it;
 * UpdateUIFromMember takes the member's data, and a tap returns the member's ServerId through the
 * stored callback. Rewards come from the TournamentsEconomy tables by tier and rank, and the
 * demotion edge from TournamentsManager. BuildTemplate assigns the same fields that
 * UpdateUIFromMember later switches and writes, so a new element has to be added in both. Register
 * must run before a template can be found by its path.
 */
#include "social/competition/TournamentsMemberGridItem.h"

#include <algorithm>

#include "core/app/CompanyDevices.h"
#include "core/app/TitleTemplates.h"
#include "core/util/Ordinal.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "social/competition/TournamentsEconomy.h"
#include "social/competition/TournamentsManager.h"
#include "social/competition/TournamentsMembersListView.h"
#include "social/leagues/AvatarSlotUGUI.h"
#include "social/leagues/Profile.h"

namespace {

// Tolerates an unset slot, so a template that lacks an element can still be filled.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void TournamentsMemberGridItem::Awake() {
    if (!mainButton) return;
    engine::Ref<TournamentsMemberGridItem> self(this);
    // The listener holds a Ref and tests it at tap time, so a tap with no row behind it does
    // nothing.
    mainButton->onClick().AddListener([self] {
        if (self) self->OnClick();
    });
}

// Both fields are set by UpdateUIFromMember, so a row that was never filled ignores taps.
void TournamentsMemberGridItem::OnClick() {
    if (clickAction && profile) clickAction(profile->ServerId);
}

// Looks up the ancestors once and keeps the result. A failed search is not remembered, so a row
// asked before it has its parent tries again on the next call.
TournamentsMembersListView* TournamentsMemberGridItem::ParentList() {
    if (!parentList_) parentList_ = GetComponentInParent<TournamentsMembersListView>(true);
    return parentList_.get();
}

void TournamentsMemberGridItem::ScrollCellIndex(int index) {
    if (TournamentsMembersListView* view = ParentList()) view->SetupGridItem(*this, index);
}

void TournamentsMemberGridItem::UpdateUIFromMember(std::shared_ptr<MXR::Social::Profile> member, int tierIndex,
                                                   int rank, int points, std::function<void(int)> onClick,
                                                   bool isMe) {
    // Returns before profile and clickAction are replaced, so a hidden row still holds the
    // previous member's values.
    if (!member) {
        gameObject().SetActive(false);
        return;
    }
    // Rows are reused: this undoes a hide from an earlier fill, and for the same reason every
    // element below is switched off as well as on.
    gameObject().SetActive(true);
    // The argument is empty after the move, so the code below reads the profile field instead.
    profile = std::move(member);
    clickAction = std::move(onClick);

    const bool anyMedal = medalFirst || medalSecond || medalThird;
    Show(medalFirst, rank == 1);
    Show(medalSecond, rank == 2);
    Show(medalThird, rank == 3);
    // The number gives way to a medal only if the template has medals: rank 2 shows the second
    // medal and no number, rank 4 shows just the number. Without medals the number's visibility is
    // left alone.
    if (anyMedal && rankText) rankText->gameObject().SetActive(rank > 3);
    SetText(rankText, std::to_string(rank));

    TournamentsManager* manager = TournamentsManager::Instance();
    // The demotion edge never rises above rank 11. With DemotionRank 0 or no manager it becomes
    // 11, and row 11 shows both banners; with 41, row 11 shows promotion and row 41 demotion.
    const int demotionRank = std::max(manager ? manager->DemotionRank : 0, 11);
    Show(promotionZoneBanner, rank == 11);
    Show(demotionZoneBanner, rank == demotionRank);

    SetText(nameText, profile->Name);
    SetText(pointsText, std::to_string(points));
    if (avatarSlot) avatarSlot->Setup(*profile);
    Show(myBackground, isMe);
    Show(otherBackground, !isMe);

    const int tableSize = static_cast<int>(TournamentsEconomy::rewardIndexByRank.size());
    const int tiers = static_cast<int>(TournamentsEconomy::coinRewardsByTier.size());
    if (rank >= 0 && rank < tableSize) {
        // Tiers outside the table use the nearest one, so -1 reads tier 0. The count comes from
        // the coin table but indexes all three, so the gift and gem tables need as many tiers, and
        // at least one.
        const int tier = std::clamp(tierIndex, 0, tiers - 1);
        // Ranks share reward columns: the rank picks a group, and that group is the column in each
        // of the three tables.
        const size_t group = static_cast<size_t>(TournamentsEconomy::rewardIndexByRank[static_cast<size_t>(rank)]);
        const int gifts = TournamentsEconomy::giftRewardsByTier[static_cast<size_t>(tier)][group];
        const int gems = TournamentsEconomy::gemOrPetFoodRewardsByTier()[static_cast<size_t>(tier)][group];
        const int coins = TournamentsEconomy::coinRewardsByTier[static_cast<size_t>(tier)][group];
        Show(giftObject, gifts > 0);
        Show(gemObject, gems > 0);
        Show(coinObject, coins > 0);
        SetText(giftAmountText, std::to_string(gifts));
        SetText(gemAmountText, std::to_string(gems));
        SetText(coinAmountText, std::to_string(coins));
        Show(rewardGroup, gifts > 0 || gems > 0 || coins > 0);
        return;
    }
    // Reached when the rank has no entry in the reward table. Name, points and banners are already
    // filled by now, but the reward icons and amounts are untouched.
    engine::Log::Error(engine::Format(
        "{0} TournamentsMemberGridItem attempting to set up, but will exceed econ index range. Somehow too many "
        "members in this Tournament!",
        Ordinal::GetOrdinalFormat(rank)));
    CompanyDevices* devices = CompanyDevices::Instance();
    // The row stays visible only on a company device; elsewhere, or without a CompanyDevices
    // instance, it is hidden.
    gameObject().SetActive(devices && devices->CompanyDevice());
}

// ---- template ----

namespace {

using namespace WidgetStyle;

const engine::Color kInk = Hex(0x2A1F5C);
constexpr const char* kArt = "UI/Tournaments/";

engine::Image& Picture(engine::GameObject& go, const std::string& sprite) {
    auto& image = go.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    // Pictures let taps through to the row's own hit image.
    image.SetRaycastTarget(false);
    return image;
}

// One reward of the row: its icon over its amount.
engine::GameObject& Reward(engine::GameObject& group, const std::string& name, float x, const std::string& sprite,
                           engine::Color tint, engine::Text*& amount) {
    engine::GameObject& go = At(group, name, {0.5f, 0.5f}, {x, 0}, {76, 100});
    engine::GameObject& icon = At(go, "Icon", {0.5f, 0.5f}, {0, 16}, {56, 56});
    ShapeImage(icon, sprite, tint).SetRaycastTarget(false);
    engine::GameObject& text = At(go, "Amount", {0.5f, 0.5f}, {0, -30}, {76, 36});
    // Hands the amount's text back through the reference parameter, as the returned object is the
    // one to show or hide.
    amount = &Label(text, "Text", "0", 28, kInk);
    return go;
}

engine::GameObject& Banner(engine::GameObject& root, const std::string& name, const std::string& sprite,
                           const std::string& caption, float x) {
    engine::GameObject& go = At(root, name, {0.5f, 1}, {x, -4}, {320, 44});
    // Undoes the aspect lock set by Picture, so the sprite fills the whole 320 by 44 strip.
    Picture(go, sprite).SetPreserveAspect(false);
    Label(go, "Text", caption, 24).SetRaycastTarget(false);
    go.SetActive(false);
    return go;
}

}  // namespace

void TournamentsMemberGridItem::BuildTemplate(engine::GameObject& root) {
    Place(root, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kRowHeight});
    auto& row = root.AddComponent<TournamentsMemberGridItem>();

    // The backgrounds, inset so the zone banners sit on the row's top edge.
    engine::GameObject& other = At(root, "OtherBackground", {0.5f, 0.5f}, {0, -8}, {0, kRowHeight - 16});
    // Stretched between the row's corners, the size is an amount taken off: 132 - 16 = 116 high.
    // The shift of -8 puts the whole 16 gap at the top.
    Place(other, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -8}, {-16, -16});
    engine::Image& otherFace = ShapeImage(other, "shape/rounded_panel/32", Hex(0xF1EDFB));
    row.otherBackground = &other;
    engine::GameObject& mine = At(root, "MyBackground", {0.5f, 0.5f}, {0, -8}, {0, kRowHeight - 16});
    Place(mine, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -8}, {-16, -16});
    ShapeImage(mine, "shape/rounded_panel/32", Hex(0xFFE38A));
    mine.SetActive(false);
    row.myBackground = &mine;
    row.mainButton = &TintButton(root, otherFace);
    // The whole row takes the tap, whichever background shows.
    engine::Image& hit = root.AddComponent<engine::Image>();
    hit.SetColor(engine::Color(1, 1, 1, 0));
    // Replaces otherFace as the button's graphic, since that background is inactive on the
    // player's own row.
    row.mainButton->SetTargetGraphic(&hit);

    // Medal or place, then the picture, the name and the points.
    const char* medals[] = {"medal_1", "medal_2", "medal_3"};
    engine::Ref<engine::GameObject>* slots[] = {&row.medalFirst, &row.medalSecond, &row.medalThird};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& medal = At(root, std::string("Medal") + std::to_string(i + 1), {0, 0.5f}, {70, -8}, {88, 88});
        Picture(medal, std::string(kArt) + medals[i]);
        medal.SetActive(false);
        *slots[i] = &medal;
    }
    // Shares the medals' position, which works because UpdateUIFromMember shows either a medal or
    // the number.
    engine::GameObject& rank = At(root, "Rank", {0, 0.5f}, {70, -8}, {100, 70});
    row.rankText = &Label(rank, "Text", "", 44, kInk);

    engine::GameObject& avatar = At(root, "Avatar", {0, 0.5f}, {180, -8}, {96, 96});
    AvatarSlotUGUI::BuildTemplate(avatar, 96);
    // AvatarSlotUGUI::BuildTemplate has to run first: the slot and its avatarImage are used here
    // without a check.
    row.avatarSlot = avatar.GetComponent<AvatarSlotUGUI>();
    row.avatarSlot->avatarImage->SetSprite("shape/circle");
    row.avatarSlot->avatarImage->SetColor(Hex(0x5B46C8));

    engine::GameObject& name = At(root, "Name", {0, 0.5f}, {390, 12}, {300, 50});
    row.nameText = &Label(name, "Text", "", 34, kInk);
    row.nameText->SetAlignment(engine::TextAnchor::MiddleLeft);
    row.nameText->SetRaycastTarget(false);
    engine::GameObject& star = At(root, "Star", {0, 0.5f}, {260, -34}, {36, 36});
    ShapeImage(star, "shape/star", Hex(0xF5C542)).SetRaycastTarget(false);
    engine::GameObject& points = At(root, "Points", {0, 0.5f}, {392, -34}, {210, 40});
    row.pointsText = &Label(points, "Text", "", 30, Hex(0x2F8FD6));
    row.pointsText->SetAlignment(engine::TextAnchor::MiddleLeft);

    // What the place earns: cards, gems, coins.
    engine::GameObject& rewards = At(root, "RewardGroup", {1, 0.5f}, {-150, -8}, {250, 100});
    // Each Reward call overwrites this pointer, so it must be copied to its field before the next
    // call. At 76 wide and 84 apart, the three cells leave gaps of 8 and fit the 250 wide group.
    engine::Text* amount = nullptr;
    row.giftObject = &Reward(rewards, "Gift", -84, "UI/Gifts/gift_icon", engine::Color::white(), amount);
    row.giftAmountText = amount;
    row.gemObject = &Reward(rewards, "Gem", 0, "shape/gem", engine::Color::white(), amount);
    row.gemAmountText = amount;
    row.coinObject = &Reward(rewards, "Coin", 84, "shape/coin", engine::Color::white(), amount);
    row.coinAmountText = amount;
    row.rewardGroup = &rewards;

    // The zone edges, side by side when both fall on one row.
    row.promotionZoneBanner = &Banner(root, "PromotionZone", std::string(kArt) + "zone_promotion", "PROMOTION ZONE", -170);
    // Centres at -170 and 170 with a width of 320 leave 20 between the two banners.
    row.demotionZoneBanner = &Banner(root, "DemotionZone", std::string(kArt) + "zone_demotion", "DEMOTION ZONE", 170);
}

std::string TournamentsMemberGridItem::TemplatePath(Kavelin::GameNames title) {
    return "game/" + std::string(Kavelin::NameOf(title)) + "/Prefabs/" + kFeature + "/TournamentsMemberGridItem";
}

// Every playable title gets the same builder under its own path, so a layout change in
// BuildTemplate reaches all of them.
void TournamentsMemberGridItem::Register() {
    engine::TypeRegistry::Register<TournamentsMemberGridItem>("TournamentsMemberGridItem");
    // Found by type name in the feature's folder of each title.
    for (Kavelin::GameNames title : PlayableTitles())
        engine::Templates::Register(TemplatePath(title), &BuildTemplate);
}
