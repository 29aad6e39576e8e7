#include "social/leagues/LeaguesDataController.h"

#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesServerController.h"

namespace MXR::Social::Leagues {

bool LeaguesDataController::MayDecideRequests() const {
    return myProfile_ && (myProfile_->GuildMaster || myProfile_->Officer);
}

void LeaguesDataController::AcceptGuildRequest(GuildJoinRequest& inviteRequest) {
    if (!MayDecideRequests()) return;
    // Leaving the list may end the request: its id is read first.
    const int requestId = inviteRequest.ServerId;
    if (myGuild_) myGuild_->RemoveInvite(&inviteRequest);
    LeaguesManager* manager = LeaguesManager::Instance();
    if (LeaguesServerController* api = manager ? manager->API() : nullptr)
        api->AcceptInviteRequest(requestId, myProfile_->ServerId, nullptr);
}

void LeaguesDataController::RejectGuildRequest(GuildJoinRequest& inviteRequest) {
    if (!MayDecideRequests()) return;
    const int requestId = inviteRequest.ServerId;
    if (myGuild_) myGuild_->RemoveInvite(&inviteRequest);
    LeaguesManager* manager = LeaguesManager::Instance();
    if (LeaguesServerController* api = manager ? manager->API() : nullptr)
        api->RejectInviteRequest(requestId, myProfile_->ServerId);
}

}  // namespace MXR::Social::Leagues
