#pragma once
// The client-side store of leagues data. Until leagues exist it knows no
// profile, so MyProfile is absent.
#include <memory>

#include "engine/object/Component.h"
#include "social/leagues/Profile.h"

namespace MXR::Social::Leagues {

class LeaguesDataController : public engine::Behaviour {
public:
    // The player's own profile; null while none is known.
    MXR::Social::Profile* MyProfile() const { return myProfile_.get(); }

protected:
    std::shared_ptr<MXR::Social::Profile> myProfile_;
};

}  // namespace MXR::Social::Leagues
