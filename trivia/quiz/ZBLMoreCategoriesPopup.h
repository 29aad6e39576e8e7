#pragma once
// A one-time popup presenting more categories, with a name and an icon per
// slot. It records the protected preference "moreCatShown" when it opens
// (also after a failed fill), so the title's game-specific popup rule offers
// it once.
#include <string>
#include <vector>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class ZBLMoreCategoriesPopup : public MXRWindow {
public:
    static constexpr const char* POPUP_SHOWN_KEY = "moreCatShown";
    static constexpr const char* kShownKey = POPUP_SHOWN_KEY;

    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> closeButton;
    std::vector<engine::Ref<engine::Text>> categoryText;
    std::vector<engine::Ref<engine::Image>> categoryImage;
    // The unlocks at levels 2, 3 and 5 of the built-in table.
    std::vector<std::string> categoriesToShow = {"Brands", "Football", "Birds"};

    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLMoreCategoriesPopup";
    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;

private:
    // False when the configuration names more categories than there are slots.
    bool FillCategories();
};
