/*
 * Shows which tier a club stands in, on one of two texts that are never active together. A club id
 * comes in through Refresh, or through ShowMyGuild for the player's own club, and ends in
 * UpdateTierUI, which picks the text and its markup. ShowMyGuild runs from Start, OnEnable or the
 * club-update notification, depending on two public flags. The observer is added in Start and
 * removed in OnDestroy, with observing_ linking the two.
 */
#include "social/leagues/LeaguesUIGuildTierDisplay.h"

#include "core/app/NotificationCenter.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "social/leagues/GuildTier.h"
#include "social/leagues/LeaguesEconomy.h"
#include "social/leagues/GuildTier.h"
#include "social/leagues/LeaguesManager.h"

namespace MXR::Social::Leagues {

namespace {
// Indexed by the family number from GuildTierToSimpleType, so the order here must follow that
// mapping.
constexpr const char* kFamilyColours[] = {"FFDA58", "BCEBF7", "B8B5D1", "F5DA45", "C4C1C1", "F67C3A"};
LeaguesDataController* Data() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }
}  // namespace

// The top three tiers are a family each, then come two groups of three and one of six. Tier 8
// gives family 4, and so the colour C4C1C1.
int LeaguesUIGuildTierDisplay::GuildTierToSimpleType(int tier) {
    if (tier == 1) return 0;
    if (tier == 2) return 1;
    if (tier == 3) return 2;
    if (tier >= 4 && tier <= 6) return 3;
    if (tier >= 7 && tier <= 9) return 4;
    if (tier >= 10 && tier <= 15) return 5;
    return -1;
}

std::string LeaguesUIGuildTierDisplay::TierTextHexColors(int family) {
    return family >= 0 && family < 6 ? kFamilyColours[family] : "";
}

std::string LeaguesUIGuildTierDisplay::ColouredTierName(int tier) {
    return engine::Format("<color=#{0}>{1}</color>", TierTextHexColors(GuildTierToSimpleType(tier)),
                          GuildTierLoc::GetLocalizedTier(static_cast<GuildTier>(tier)));
}

// Tier 0 is logged and leaves both texts as they were. Otherwise both active states are set on
// each call, so a club that moves between tier 2 and tier 1 swaps texts cleanly.
void LeaguesUIGuildTierDisplay::UpdateTierUI(int tier) {
    if (tier == 0) {
        engine::Log::Error("Tier is 0");
        return;
    }
    const bool top = tier == 1;
    if (tierNameTextMesh) {
        tierNameTextMesh->gameObject().SetActive(top);
        if (top) tierNameTextMesh->SetText(GuildTierLoc::GetLocalizedTier(static_cast<GuildTier>(tier)));
    }
    if (tierNameText) {
        tierNameText->gameObject().SetActive(!top);
        if (!top) tierNameText->SetText(ColouredTierName(tier));
    }
}

// An unknown id changes nothing: the last club and its tier text stay.
void LeaguesUIGuildTierDisplay::Refresh(int guildId) {
    LeaguesDataController* data = Data();
    auto found = data ? data->GetGuild(guildId) : nullptr;
    if (!found) return;
    guild = found;
    UpdateTierUI(found->tier);
}

void LeaguesUIGuildTierDisplay::ShowMyGuild() {
    LeaguesDataController* data = Data();
    if (Guild* mine = data ? data->MyGuild() : nullptr) Refresh(mine->ServerId);
}

void LeaguesUIGuildTierDisplay::OnMyGuildUpdate(const Notification&) { ShowMyGuild(); }

void LeaguesUIGuildTierDisplay::Start() {
    if (refreshOnMyGuildUpdate) {
        if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
            // Only the object and the name are passed here; the method to call is bound to that
            // name in Register.
            center->AddObserver(this, LeaguesNotifyName(LeaguesNotifyType::OnMyGuildUpdate));
            observing_ = true;
        }
        // Shown at once as well, since the observer only hears of later updates.
        ShowMyGuild();
    }
}

void LeaguesUIGuildTierDisplay::OnEnable() {
    if (showMyGuildOnEnable) ShowMyGuild();
}

void LeaguesUIGuildTierDisplay::OnDestroy() {
    if (!observing_) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->RemoveObserver(this, LeaguesNotifyName(LeaguesNotifyType::OnMyGuildUpdate));
}

void LeaguesUIGuildTierDisplay::Register() {
    NotificationCenter::RegisterHandler<LeaguesUIGuildTierDisplay>(LeaguesNotifyName(LeaguesNotifyType::OnMyGuildUpdate),
                                                                   &LeaguesUIGuildTierDisplay::OnMyGuildUpdate);
}

}  // namespace MXR::Social::Leagues
