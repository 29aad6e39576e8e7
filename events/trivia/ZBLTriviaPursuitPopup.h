/*
 * Carries the trivia event's state from its handler into the window. The handler fills one of two
 * info structs, the popup copies it into its widgets, and each category slot shows one entry of
 * the list, either at once or after a reel. The widget references are public because the template
 * code fills them from outside the instance.
 */
#pragma once
// The three-category event's window: the categories with their progress, the
// reward, and either redraw/continue/close (event view) or collect (reward
// view). Each slot can reel through category names before it settles.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
namespace render {
struct Sprite;
}
}  // namespace engine
class GemsCollectAnimationInstantiator;

struct ZBLTriviaPursuitCategoryDisplayInfo {
    std::string categoryName;
    // May be null, in which case the slot hides its icon.
    std::shared_ptr<const engine::render::Sprite> categoryIcon;
    // A share from 0 to 1; Setup clamps values outside that range.
    float progress = 0;
    std::string progressText;
};

struct ZBLTriviaPursuitEventPopupDisplayInfo {
    virtual ~ZBLTriviaPursuitEventPopupDisplayInfo() = default;
    std::vector<ZBLTriviaPursuitCategoryDisplayInfo> categories;
    std::string description;
    int reward = 0;
};

struct ZBLTriviaPursuitPopupGeneralDisplayInfo : ZBLTriviaPursuitEventPopupDisplayInfo {
    int rerollCost = 0;
    bool isEligibleToReroll = false;
    bool shouldAnimateCategories = false;
};

// Adds no fields, but as a type of its own it keeps reward data from being passed to the event
// view.
struct ZBLTriviaPursuitPopupRewardDisplayInfo : ZBLTriviaPursuitEventPopupDisplayInfo {};

class ZBLTriviaPursuitCategoryDisplay : public engine::Behaviour {
public:
    static constexpr float kStep = 0.08f;
    static constexpr float kSecondsPerName = 0.2f;
    // Takes effect from nine names on, since eight need 1.6 seconds.
    static constexpr float kLongestReel = 1.7f;
    static constexpr float kSettle = 0.1f;

    engine::Ref<engine::Text> categoryNameText;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> categoryIcon;
    engine::Ref<engine::Image> progressBar;
    // The reel asked for while the slot was not active; runs when it is enabled.
    std::function<void()> pendingStart;

    // The reel's length for `names` names.
    static float ReelDuration(size_t names);

    void Setup(const ZBLTriviaPursuitCategoryDisplayInfo& info);
    void AnimateCategory(std::vector<std::string> incCats, ZBLTriviaPursuitCategoryDisplayInfo finalInfo);
    // True from the start of the routine until the final data is shown; a reel still waiting in
    // pendingStart does not count.
    bool Reeling() const { return reeling_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Reel(std::vector<std::string> names, ZBLTriviaPursuitCategoryDisplayInfo finalInfo);
    bool reeling_ = false;
};

class ZBLTriviaPursuitPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLTriviaPursuitPopup";
    // In display order: entry i of an info's categories goes to slot i.
    std::vector<engine::Ref<ZBLTriviaPursuitCategoryDisplay>> categories;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> rerollCostText;
    engine::Ref<engine::GameObject> regularButtonGroup;
    engine::Ref<engine::Button> rerollButton;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<GemsCollectAnimationInstantiator> gemAnimation;

    void ShowEventPopup(const ZBLTriviaPursuitPopupGeneralDisplayInfo& info);
    void ShowRewardPopup(const ZBLTriviaPursuitPopupRewardDisplayInfo& info);
    void AnimateCategoryReroll(const std::vector<ZBLTriviaPursuitCategoryDisplayInfo>& finalDisplayInfo);
    void OnClick_Reroll();
    void OnClick_Continue();
    // Expects the amount that the handler's CollectReward pays, as the gem count is worked out
    // from it.
    void OnClick_Collect(int reward);
    void OnCollect_Reroll();
    void Close();
    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnDisable() override;

private:
    // Set by the first collect tap and cleared by either show method.
    bool collecting_ = false;
};

namespace TriviaPursuitPopup {
void Register();
}
