#pragma once
// The client-side store of leagues data. Least form: the player's own profile
// and club, set directly until the leagues answers fill them, and the join
// request decisions that the member list's buttons reach through the records.
#include <memory>

#include "engine/object/Component.h"
#include "social/leagues/Guild.h"
#include "social/leagues/Profile.h"

namespace MXR::Social::Leagues {

class LeaguesDataController : public engine::Behaviour {
public:
    // The player's own profile; null while none is known.
    MXR::Social::Profile* MyProfile() const { return myProfile_.get(); }
    // The player's club; null without one.
    Guild* MyGuild() const { return myGuild_.get(); }

    // Until the leagues server answers, the records are set directly.
    void SetMyProfile(std::shared_ptr<MXR::Social::Profile> profile) { myProfile_ = std::move(profile); }
    void SetMyGuild(std::shared_ptr<Guild> guild) { myGuild_ = std::move(guild); }

    // Only a leader or co-leader decides: the request leaves the club's list
    // and its decision goes to the server.
    virtual void AcceptGuildRequest(GuildJoinRequest& inviteRequest);
    virtual void RejectGuildRequest(GuildJoinRequest& inviteRequest);

protected:
    bool MayDecideRequests() const;

    std::shared_ptr<MXR::Social::Profile> myProfile_;
    std::shared_ptr<Guild> myGuild_;
};

}  // namespace MXR::Social::Leagues
