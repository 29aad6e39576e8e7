#pragma once
// The scrolling ranking of a tournament over the engine's recycling list: the
// rows come from one template source shared by every list (a pool of three
// rows of the row template), and each shown row is filled from the record.
// Only the player's own row reacts: it opens the player's profile.
#include <memory>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/ui/controls/RecyclingListView.h"

namespace MXR::Social {
class Profile;
}
class TournamentInfo;
class TournamentsMemberGridItem;

class TournamentsMembersListView : public engine::Behaviour, public engine::IRecyclingListDataSource {
public:
    // Where every list takes its rows from; made once.
    struct TemplateSource {
        engine::Ref<engine::GameObject> rowTemplate;
        int poolSize = 3;
    };
    static constexpr int kPoolSize = 3;

    engine::Ref<engine::RecyclingListView> list;
    engine::Ref<engine::GameObject> parentWindow;
    std::shared_ptr<TournamentInfo> tournamentInfo;
    std::shared_ptr<MXR::Social::Profile> myProfile;

    void Refresh(engine::GameObject* window, std::shared_ptr<TournamentInfo> info, bool refill);
    void SetupGridItem(TournamentsMemberGridItem& row, int index);
    void OnMemberClickedCallback(int memberId);
    // The own row may open the profile: no parent window, a parent that is no
    // tournament window, or one that allows it.
    bool MayOpenProfile() const;

    static TemplateSource& SharedTemplateSource();
    // Makes `view` a clipped scrolling ranking (its rows stretch across it).
    static TournamentsMembersListView& BuildList(engine::GameObject& view);
    static void ResetStatics();

    // The recycling list's questions.
    int GetItemCount() override;
    void SetCell(engine::GameObject& cell, int index) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine RefillAtEndOfFrame(bool refill);
    void Attach();
    int count_ = 0;
    bool pending_ = false;
    bool pendingRefill_ = false;
};
