/*
 * Draws one leaderboard row with a place, an avatar, a name and a star total. The template builder
 * loads the medal pictures, lays out the row and stores its widgets and picture names on the
 * component. UpdateUIFromMember then fills a row for a given player, letting the base class do its
 * part first. The medal and the rank number share one spot, so an update sets the visibility of
 * both.
 */
#include "trivia/progression/ZBLLeaderboardUIMemberGridItem.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/SpriteCache.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/text/Decimal.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/framework/LeaderboardPlayerInfo.h"

namespace {

constexpr const char* kArt = "game/Zorbalee/UI/Leaderboard/";

std::string Art(const char* name) { return std::string(kArt) + name; }

// The medals go into the sprite cache once.
void LoadArt() {
    auto& cache = engine::render::SpriteCache::Default();
    for (const char* name : {"medal_first", "medal_second", "medal_third"}) {
        const std::string path = Art(name);
        // Building further rows finds the medals here and skips reading their bytes again. A
        // picture that cannot be read is left out of the cache and tried again with the next
        // template build.
        if (cache.Find(path)) continue;
        if (auto bytes = engine::Resources::LoadBytes(path)) cache.LoadBytes(path, *bytes, {0, 0, 0, 0});
    }
}

}  // namespace

void ZBLLeaderboardUIMemberGridItem::UpdateUIFromMember(const LeaderboardPlayerInfo& member) {
    // The base class goes first, so the star text and the visibility set below are what remain on
    // the row.
    LeaderboardUIMemberGridItem::UpdateUIFromMember(member);
    // The pattern groups thousands and keeps a lone zero: 12345 reads 12,345 and 0 reads 0.
    if (apples) apples->SetText(engine::Decimal(member.getApples()).ToString("#,##0"));
    // Both ends are tested, which also guards the array index below: rank 1 picks element 0 and
    // rank 3 picks element 2. A rank of 0 or less gets neither a medal nor a number.
    const bool medal = member.getRank() >= 1 && member.getRank() <= 3;
    if (awardImage) {
        // Set on each update, so a row reused for a lower place loses the medal it had before.
        awardImage->gameObject().SetActive(medal);
        if (medal) {
            const std::string* badges[] = {&firstPlaceBadge, &secondPlaceBadge, &thirdPlaceBadge};
            awardImage->SetSprite(*badges[member.getRank() - 1]);
        }
    }
    if (rank) rank->gameObject().SetActive(member.getRank() > 3);
}

void ZBLLeaderboardUIMemberGridItem::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    // The pictures are cached before the row stores their paths, as UpdateUIFromMember later hands
    // those paths to the image.
    LoadArt();
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 150});
    WidgetStyle::PillImage(root, Hex(0xF6F1FF), 150).SetRaycastTarget(false);
    auto& row = root.AddComponent<ZBLLeaderboardUIMemberGridItem>();
    row.firstPlaceBadge = Art("medal_first");
    row.secondPlaceBadge = Art("medal_second");
    row.thirdPlaceBadge = Art("medal_third");

    // The place: a medal for the first three, else the number.
    auto* place = engine::GameObject::Create<engine::RectTransform>("Place", &root);
    WidgetStyle::Place(*place, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {85, 0}, {120, 120});
    auto* awardGo = engine::GameObject::Create<engine::RectTransform>("AwardImage", place);
    WidgetStyle::Stretch(*awardGo);
    auto& award = awardGo->AddComponent<engine::Image>();
    award.SetPreserveAspect(true);
    award.SetRaycastTarget(false);
    row.awardImage = &award;
    // Hidden until a member is set, so an unfilled row shows no empty medal image.
    awardGo->SetActive(false);
    row.rank = &WidgetStyle::Label(*place, "Rank", "", 56, Hex(0x5B46C8));

    auto* avatarGo = engine::GameObject::Create<engine::RectTransform>("Avatar", &root);
    WidgetStyle::Place(*avatarGo, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {225, 0}, {110, 110});
    row.avatar = &WidgetStyle::ShapeImage(*avatarGo, "shape/circle", Hex(0x5B46C8));
    row.avatar->SetRaycastTarget(false);
    row.avatarInitial = &WidgetStyle::Label(*avatarGo, "Initial", "", 56);

    auto* nameGo = engine::GameObject::Create<engine::RectTransform>("Name", &root);
    // Stretched across the row with a size offset: the name is 900 - 560 = 340 wide and starts at
    // 300, clear of the avatar, whose right edge is at 280.
    WidgetStyle::Place(*nameGo, {0, 0}, {1, 1}, {0, 0.5f}, {300, 0}, {-560, -40});
    row.playerName = &WidgetStyle::Label(*nameGo, "PlayerName", "", 50, Hex(0x2A1F5C));
    row.playerName->SetAlignment(engine::TextAnchor::MiddleLeft);

    auto* stars = engine::GameObject::Create<engine::RectTransform>("Stars", &root);
    WidgetStyle::Place(*stars, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {240, 90});
    WidgetStyle::PillImage(*stars, Hex(0x2A1F5C), 90).SetRaycastTarget(false);
    auto* starIcon = engine::GameObject::Create<engine::RectTransform>("StarIcon", stars);
    WidgetStyle::Place(*starIcon, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {45, 0}, {64, 64});
    WidgetStyle::ShapeImage(*starIcon, "shape/star", Hex(0xFFD23F)).SetRaycastTarget(false);
    auto* amount = engine::GameObject::Create<engine::RectTransform>("Amount", stars);
    // The label is 240 - 90 = 150 wide and shifted right by 35, so it begins at 80, just past the
    // star icon, which ends at 77.
    WidgetStyle::Place(*amount, {0, 0}, {1, 1}, {0.5f, 0.5f}, {35, 0}, {-90, -10});
    row.apples = &WidgetStyle::Label(*amount, "Apples", "", 44, Hex(0xFFE27A));
}

void ZBLLeaderboardUIMemberGridItem::Register() {
    engine::TypeRegistry::Register<ZBLLeaderboardUIMemberGridItem>("ZBLLeaderboardUIMemberGridItem");
    engine::Templates::Register(kTemplatePath, &ZBLLeaderboardUIMemberGridItem::BuildTemplate);
}
