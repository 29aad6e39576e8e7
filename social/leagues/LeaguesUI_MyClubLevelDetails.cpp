/*
 * Drives two small parts of the club screen: a panel with member count, level and progress to the
 * next level, and the unread badge on the chat tab. Both read the player's own club from the
 * league data each time and do nothing without one. The panel redraws when it is shown and on
 * member or profile notifications, the badge on chat notifications. One Register call binds the
 * handlers of both classes, while each object subscribes in Start and unsubscribes in OnDestroy.
 */
#include "social/leagues/LeaguesUI_MyClubLevelDetails.h"

#include <string>

#include "core/app/NotificationCenter.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "social/leagues/Guild.h"
#include "social/leagues/GuildTier.h"
#include "social/leagues/LeaguesEconomy.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIManager.h"

namespace MXR::Social::Leagues {

namespace {

LeaguesDataController* Data() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }

// Covers the level panel only; the chat badge subscribes to its single type by itself.
constexpr LeaguesNotifyType kLevelObserved[] = {LeaguesNotifyType::OnGuildMembersUpdate,
                                                LeaguesNotifyType::OnMyProfileUpdate};

}  // namespace

// ---- level panel ----

void LeaguesUI_MyClubLevelDetails::Start() {
    // The flag prevents a second subscription and tells OnDestroy whether there is one to remove.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter(); center && !observing_) {
        for (LeaguesNotifyType type : kLevelObserved) center->AddObserver(this, LeaguesNotifyName(type));
        observing_ = true;
    }
    engine::Ref<LeaguesUI_MyClubLevelDetails> self(this);
    if (contributeButton)
        contributeButton->onClick().AddListener([self] {
            if (self) self->OnContributeButtonPressed();
        });
    DoRefresh();
}

void LeaguesUI_MyClubLevelDetails::OnEnable() { DoRefresh(); }

void LeaguesUI_MyClubLevelDetails::OnDestroy() {
    if (!observing_) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        for (LeaguesNotifyType type : kLevelObserved) center->RemoveObserver(this, LeaguesNotifyName(type));
    observing_ = false;
}

Guild* LeaguesUI_MyClubLevelDetails::CurrentGuild() const {
    LeaguesDataController* data = Data();
    return data ? data->MyGuild() : nullptr;
}

void LeaguesUI_MyClubLevelDetails::Refresh() {
    // A hidden panel skips the work, as OnEnable redraws it at the next showing.
    if (gameObject().activeInHierarchy()) DoRefresh();
}

void LeaguesUI_MyClubLevelDetails::OnGuildMembersUpdate(const Notification&) { Refresh(); }
void LeaguesUI_MyClubLevelDetails::OnMyProfileUpdate(const Notification&) { Refresh(); }

void LeaguesUI_MyClubLevelDetails::DoRefresh() {
    Guild* club = CurrentGuild();
    if (!club) return;
    if (clubMemberCountText) clubMemberCountText->SetText(engine::Format("{0}/{1}", club->MemberCount, club->maximumMembers));
    if (clubLevelText) clubLevelText->SetText(std::to_string(club->guildLevel));
    // The texts are already written here, so a panel without a slider still shows its count and
    // level.
    if (!clubLevelSlider) return;
    const GuildLevel level = club->Level();
    const GuildLevel next = club->NextLevel();
    // NextLevel equal to Level means there is nothing further to reach, so the bar is shown full.
    if (level == next) {
        clubLevelSlider->SetValue(1);
        return;
    }
    const engine::Decimal need = next.CoinSupportRequired();
    // Coins given so far, less what ProgressThisLevel reports for the current level, leave the
    // part that counts toward the next one. With 1500 given, 1000 taken off and 2000 needed, the
    // bar stands at 500 / 2000 = 0.25.
    const engine::Decimal progress = club->GetLeagueContributedCoins() - club->ProgressThisLevel(club->guildLevel);
    // A level that needs no coins shows a full bar, which also avoids dividing by zero.
    clubLevelSlider->SetValue(need == engine::Decimal::Zero ? 1.0f : (progress / need).ToFloat());
}

void LeaguesUI_MyClubLevelDetails::OnContributeButtonPressed() {
    if (LeaguesUIManager* screen = LeaguesUIManager::Instance()) screen->OnShowContributePopup();
}

void LeaguesUI_MyClubLevelDetails::Register() {
    using W = LeaguesUI_MyClubLevelDetails;
    NotificationCenter::RegisterHandler<W>(LeaguesNotifyName(LeaguesNotifyType::OnGuildMembersUpdate),
                                           &W::OnGuildMembersUpdate);
    NotificationCenter::RegisterHandler<W>(LeaguesNotifyName(LeaguesNotifyType::OnMyProfileUpdate),
                                           &W::OnMyProfileUpdate);
    using T = LeaguesUI_MyClubTabsNotifs;
    // The badge class has its handler bound here, so leaving out this Register call would silence
    // the badge as well as the panel.
    NotificationCenter::RegisterHandler<T>(LeaguesNotifyName(LeaguesNotifyType::OnMyGuildChatUpdate),
                                           &T::OnMyGuildChatUpdateNotice);
}

// ---- chat tab badge ----

void LeaguesUI_MyClubTabsNotifs::Start() {
    // Start only subscribes and does not count, so the badge keeps its initial state until
    // OnMyGuildChatUpdate first runs.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter(); center && !observing_) {
        center->AddObserver(this, LeaguesNotifyName(LeaguesNotifyType::OnMyGuildChatUpdate));
        observing_ = true;
    }
}

void LeaguesUI_MyClubTabsNotifs::OnDestroy() {
    if (!observing_) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->RemoveObserver(this, LeaguesNotifyName(LeaguesNotifyType::OnMyGuildChatUpdate));
    observing_ = false;
}

void LeaguesUI_MyClubTabsNotifs::OnMyGuildChatUpdateNotice(const Notification&) { OnMyGuildChatUpdate(); }

void LeaguesUI_MyClubTabsNotifs::OnMyGuildChatUpdate() {
    LeaguesDataController* data = Data();
    Guild* club = data ? data->MyGuild() : nullptr;
    if (!club) return;
    // The stored value marks the last message seen. It is only read here; this method does not
    // move the mark forward.
    const std::string seen = engine::PlayerPrefs::GetString(LeaguesChatLastMessagePref, "");
    const Conversation& chat = club->chat;
    // Starts with the whole chat as unread, which stands if the marked message is not found in it.
    int unread = static_cast<int>(chat.size());
    for (size_t k = 0; k < chat.size(); ++k) {
        if (chat[k] != seen) continue;
        // The mark is on the newest entry, so nothing is unread and the badge is cleared whatever
        // the toggle says.
        if (k + 1 == chat.size()) {
            if (chatsNotifObject) chatsNotifObject->SetActive(false);
            if (chatsNotifCountText) chatsNotifCountText->SetText("0");
            return;
        }
        // Counts the entries after the mark: in a chat of 10 with the mark at index 6, 10 - 6 - 1
        // = 3 are unread.
        unread = static_cast<int>(chat.size() - k - 1);
        break;
    }
    const bool chatOn = chatToggle && chatToggle->isOn();
    // An open chat tab hides the badge, but the count text is still written. An empty chat gives 0
    // and hides it too.
    if (chatsNotifObject) chatsNotifObject->SetActive(unread > 0 && !chatOn);
    if (chatsNotifCountText) chatsNotifCountText->SetText(std::to_string(unread));
}

}  // namespace MXR::Social::Leagues
