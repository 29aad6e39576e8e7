#pragma once
// One entry of the language list: the language's name on its labels and its
// flag, in the single-language look or the selectable one.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Toggle;
namespace render {
struct Sprite;
}
}  // namespace engine

class LanguageSelectToggle : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::GameObject> english_only_group;
    engine::Ref<engine::GameObject> selectable_group;
    std::vector<engine::Ref<engine::Text>> language_texts;
    std::vector<engine::Ref<engine::Image>> image_flags;

    // `isSolo`: the only language on offer (nothing to choose). Without a flag
    // the images keep the flag they show.
    void Setup(const std::string& locLanguage, bool isSolo, std::shared_ptr<const engine::render::Sprite> flag);
};
