#pragma once
// A small category display: icon, optional name, crowns and completion.
#include <memory>
#include <string>

#include "engine/object/Component.h"

namespace engine {
class Image;
class Text;
namespace render {
struct Sprite;
}
}  // namespace engine

class ZBLCategoryDisplay : public engine::Behaviour {
public:
    // ---- fields, in declared order ----
    engine::Ref<engine::Text> categoryNameText;  // optional
    engine::Ref<engine::Image> categoryImage;
    engine::Ref<engine::Text> crownText;
    engine::Ref<engine::Text> completedText;

    // Name and icon; a grayed-out icon is drawn at half brightness.
    void DisplayCategory(const std::string& name, std::shared_ptr<const engine::render::Sprite> catSprite,
                         bool grayOut);
    void DisplayCategoryDetails(int crowns, int completedPercentage);
};
