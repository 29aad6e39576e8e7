#pragma once
// The leagues spine, a scene singleton that owns the leagues data controller.
#include "core/app/Singletons.h"
#include "social/leagues/LeaguesDataController.h"

namespace MXR::Social::Leagues {

class LeaguesManager : public MonoSingleton<LeaguesManager> {
public:
    // The data controller, made with the manager.
    LeaguesDataController* DAO() const { return dao_.get(); }
    // Leagues can be used now; the leagues issue decides it from the server's
    // answers, until then it is set directly.
    bool available = false;
    bool IsAvailable() const { return available; }

    static void Register();

protected:
    void Awake() override;

private:
    engine::Ref<LeaguesDataController> dao_;
};

}  // namespace MXR::Social::Leagues
