#pragma once
// One titled section of the store list; its items go under the contents holder.
#include <string>

#include "engine/object/Component.h"

namespace engine {
class Text;
class VerticalLayoutGroup;
class Transform;
}  // namespace engine

class GameStoreCategory : public engine::Behaviour {
public:
    static constexpr float kTitleHeight = 110;

    engine::Ref<engine::GameObject> obj_category_title;
    engine::Ref<engine::Text> text_category_title;
    engine::Ref<engine::VerticalLayoutGroup> layout_pack_contents;
    // The backgrounds behind the items and behind the whole category, where a
    // title's template has them.
    engine::Ref<engine::GameObject> itemGroupBG;
    engine::Ref<engine::GameObject> categoryBG;

    void Setup(const std::string& categoryTitle, bool showTitle);
    void SetSpacing(float spacing);
    engine::Transform* XfmPackageContents() const;
    // Where offers insert their item.
    int GetFirstAvailableSiblingIndex() const { return 1; }
    // Only the sports edition arranges its no-ads group.
    virtual void SetupNoAdsGroup() {}

    static void BuildTemplate(engine::GameObject& root);
    // The category's title bar and contents on `root`, wired to `category`
    // (already on `root`).
    static void BuildLayout(engine::GameObject& root, GameStoreCategory& category);
};
