#pragma once
// One row of a tournament ranking: medal or rank, picture, name, points, what
// the rank earns in the tier, the own-row look and the zone banners. The
// recycling list asks the row to fill itself for an index; the row hands that
// to the list view among its ancestors.
#include <functional>
#include <memory>
#include <string>

#include "core/app/Kavelin.h"

#include "engine/object/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace MXR::Social {
class Profile;
}
class AvatarSlotUGUI;
class TournamentsMembersListView;

class TournamentsMemberGridItem : public engine::Behaviour {
public:
    static constexpr const char* kFeature = "Tournaments";
    static constexpr int kRowHeight = 132;

    engine::Ref<engine::Button> mainButton;
    engine::Ref<engine::GameObject> medalFirst, medalSecond, medalThird;
    engine::Ref<engine::Text> rankText;
    engine::Ref<AvatarSlotUGUI> avatarSlot;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> pointsText;
    engine::Ref<engine::GameObject> rewardGroup;
    engine::Ref<engine::GameObject> giftObject, gemObject, coinObject;
    engine::Ref<engine::Text> giftAmountText, gemAmountText, coinAmountText;
    engine::Ref<engine::GameObject> myBackground, otherBackground;
    engine::Ref<engine::GameObject> promotionZoneBanner, demotionZoneBanner;

    std::shared_ptr<MXR::Social::Profile> profile;
    std::function<void(int)> clickAction;

    // Fills the row; without a profile it hides.
    void UpdateUIFromMember(std::shared_ptr<MXR::Social::Profile> member, int tierIndex, int rank, int points,
                            std::function<void(int)> onClick, bool isMe);
    // The recycling list's request for the row at `index`.
    void ScrollCellIndex(int index);
    void OnClick();

    // The row template of a title, found by its type name in "Tournaments".
    static std::string TemplatePath(Kavelin::GameNames title);
    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;

private:
    TournamentsMembersListView* ParentList();
    engine::Ref<TournamentsMembersListView> parentList_;
};
