#pragma once
// The flyout above the category selection that unlocks the next locked
// sub-category before its level, for gems. Short of gems it sends the player
// to the gem store and comes back for the same sub-category when the store
// closes; a paid unlock turns the selection's next-category panel into a
// play-now panel and closes once the gem counter has counted down.
#include <string>

#include "ui/windows/KVWindow.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class GemsCollectAnimationInstantiator;

class ZBLCategoryEarlyUnlockPopup : public KVWindow {
public:
    // ---- fields, in declared order ----
    engine::Ref<engine::Image> catImage;
    engine::Ref<engine::Text> catText;
    engine::Ref<engine::Text> unlockCost;
    engine::Ref<engine::Button> unlockButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<GemsCollectAnimationInstantiator> gca;

    // Fills the popup for the sub-category and wires its two buttons.
    void Init(const std::string& cat);
    // The unlock button's action.
    void UnlockCat(const std::string& cat);
    void Close();

    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLCategoryEarlyUnlockPopup";
    static void BuildTemplate(engine::GameObject& root);
    static void Register();
};
