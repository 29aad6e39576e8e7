#pragma once
// A scrolling list of clubs in one of six modes: clubs open to join, a search
// by name, the standings of my tier or of another tier, last season's final
// standings, and the clubs that invited me. Rows come one per frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/util/UIListViewController.h"
#include "engine/routine/Routine.h"

class Notification;

namespace engine {
class ScrollRect;
}

namespace MXR::Social::Leagues {

class Guild;

enum class GuildsListType { open = 0, search = 1, ranking = 2, season_end_ranking = 3, ranking_tier = 4, invites = 5 };

class LeaguesUIGuildListView : public UIListViewController {
public:
    static constexpr const char* kRowTemplate = "Leagues/club_grid_item";
    static constexpr int kSearchRows = 25;

    GuildsListType viewType = GuildsListType::open;
    bool rebuildWhenShown = true;
    bool listenForGuildListUpdate = true;
    std::string rowTemplate = kRowTemplate;
    std::function<void(engine::ScrollRect*)> OnGuildListFinishedUIUpdate;
    bool actionableItems = true;
    float nextSlowRefresh = 30.0f;
    engine::Ref<engine::ScrollRect> scrollView;

    const std::string& SearchTerm() const { return searchTerm_; }
    void SetSearchTerm(std::string term);
    void SearchForGuildByName(const std::string& name);

    void SetupUI();
    void ReadySetupUI() { SetupUI(); }
    // The clubs of the mode, in list order (the search: the known matches).
    std::vector<std::shared_ptr<Guild>> ClubsOfMode() const;

    engine::GameObject* GetMemberItemPrefab() override;
    void SetupGridItem(int i) override;
    void OnGuildListUpdate(const Notification& notification);

    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    std::string searchTerm_;
    std::vector<std::shared_ptr<Guild>> ranked_;
    bool observing_ = false;
};

}  // namespace MXR::Social::Leagues
