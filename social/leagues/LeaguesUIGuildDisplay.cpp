/*
 * Fills a club header from the data controller's record and opens the club's info popup on a tap.
 * Refresh does the drawing; ShowMyGuild feeds it my own club's id, from Start, OnEnable or a
 * my-guild notification, depending on two flags. Refresh also remembers the shown club's id, which
 * the default tap uses later.
 */
#include "social/leagues/LeaguesUIGuildDisplay.h"

#include "core/app/NotificationCenter.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "social/leagues/AvatarConfig.h"
#include "social/leagues/GuildTier.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIGuildTierDisplay.h"
#include "social/leagues/LeaguesUIManager.h"

namespace MXR::Social::Leagues {

namespace {
// Null while there is no LeaguesManager instance; callers test for that.
LeaguesDataController* Data() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }
}  // namespace

void LeaguesUIGuildDisplay::Refresh(int guildId) {
    LeaguesDataController* data = Data();
    auto found = data ? data->GetGuild(guildId) : nullptr;
    // An unknown id returns before anything changes, so the club shown earlier stays on screen and
    // remains the target of a tap.
    if (!found) return;
    guild = found;
    guildDisplaying = found->ServerId;
    if (guildName) guildName->SetText(engine::rich_text::Literal(found->Name));
    if (guildAvatar)
        if (auto avatars = LeaguesUIManager::guildAvatarHandler())
            guildAvatar->SetSprite(avatars->GetAvatarSpriteByID(found->AvatarId));
    if (guildTierDisplay) guildTierDisplay->Refresh(guildId);
}

void LeaguesUIGuildDisplay::SetButtonInteractable(bool interactable) {
    if (guildButton) guildButton->SetInteractable(interactable);
}

void LeaguesUIGuildDisplay::OnClick() {
    if (OnGuildDisplayClicked) {
        // Returning after the handler keeps the popup from opening as well.
        OnGuildDisplayClicked();
        return;
    }
    if (LeaguesUIManager* screen = LeaguesUIManager::Instance()) screen->ShowGuildInfoPopup(guildDisplaying);
}

// Goes through Refresh, so my club is looked up and drawn like the others. Without a club the
// header keeps its content.
void LeaguesUIGuildDisplay::ShowMyGuild() {
    LeaguesDataController* data = Data();
    if (Guild* mine = data ? data->MyGuild() : nullptr) Refresh(mine->ServerId);
}

void LeaguesUIGuildDisplay::OnMyGuildUpdate(const Notification&) { ShowMyGuild(); }

void LeaguesUIGuildDisplay::Start() {
    if (guildButton) {
        engine::Ref<LeaguesUIGuildDisplay> self(this);
        guildButton->onClick().AddListener([self] {
            if (self) self->OnClick();
        });
    }
    // The flag is read only here, so it has to be set before Start runs to have an effect.
    if (refreshOnMyGuildUpdate)
        if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
            center->AddObserver(this, LeaguesNotifyName(LeaguesNotifyType::OnMyGuildUpdate));
            observing_ = true;
        }
    if (showMyGuildOnEnable) ShowMyGuild();
}

void LeaguesUIGuildDisplay::OnEnable() {
    // Showing the header again reloads my club, which picks up changes made while it was hidden.
    if (showMyGuildOnEnable) ShowMyGuild();
}

void LeaguesUIGuildDisplay::OnDestroy() {
    // Nothing to remove unless Start actually registered.
    if (!observing_) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->RemoveObserver(this, LeaguesNotifyName(LeaguesNotifyType::OnMyGuildUpdate));
}

// Uses the same notification name as Start, which is what leads the event to OnMyGuildUpdate.
void LeaguesUIGuildDisplay::Register() {
    NotificationCenter::RegisterHandler<LeaguesUIGuildDisplay>(LeaguesNotifyName(LeaguesNotifyType::OnMyGuildUpdate),
                                                               &LeaguesUIGuildDisplay::OnMyGuildUpdate);
}

}  // namespace MXR::Social::Leagues
