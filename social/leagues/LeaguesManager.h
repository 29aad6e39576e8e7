#pragma once
// The leagues spine, a scene singleton that owns the leagues data controller,
// the REST and chat clients and the notifier for the run.
#include <string>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"
#include "social/leagues/LeaguesDataController.h"

namespace MXR::Social::Leagues {

class LeaguesServerController;
class LeaguesChatController;
class LeaguesNotifyController;

class LeaguesManager : public MonoSingleton<LeaguesManager> {
public:
    // The data controller, made with the manager.
    LeaguesDataController* DAO() const { return dao_.get(); }
    LeaguesServerController* API() const;
    LeaguesChatController* CHAT_API() const;
    LeaguesNotifyController* NOTIFY_API() const;
    // Leagues can be used now; the leagues issue decides it from the server's
    // answers, until then it is set directly.
    bool available = false;
    bool IsAvailable() const { return available; }

    // Every failed leagues reply (missing, or "success" not true) lands here.
    void HandleError(const std::string& apiCall, const engine::Json* response);
    // The error line: "LEAGUES ERROR: " and the request's address.
    static void LogError(const std::string& apiCall);

    static void Register();

protected:
    void Awake() override;

private:
    engine::Ref<LeaguesDataController> dao_;
    engine::Ref<LeaguesServerController> api_;
    engine::Ref<LeaguesChatController> chat_;
    engine::Ref<LeaguesNotifyController> notify_;
};

}  // namespace MXR::Social::Leagues
