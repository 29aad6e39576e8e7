#pragma once
// The client-side store of leagues data. Until leagues exist it knows no
// profile, so MyProfile is absent.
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

protected:
    std::shared_ptr<MXR::Social::Profile> myProfile_;
    std::shared_ptr<Guild> myGuild_;
};

}  // namespace MXR::Social::Leagues
