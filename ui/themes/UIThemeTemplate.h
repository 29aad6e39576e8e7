/*
 * Pairs a template object with switches for each property, where width and height take a four-way
 * mode instead of a flag.
 */
#pragma once
// A theme's graphic template and which of its properties are applied to a target.
namespace engine {
class GameObject;
}

class UIThemeTemplate {
public:
    // By default both dimensions use MATCH_TEMPLATE while the flags below start off.
    enum class ApplyDimensionStyle { MATCH_TEMPLATE = 0, DONT_APPLY = 1, TEMPLATE_IS_MIN = 2, TEMPLATE_IS_MAX = 3 };

    engine::GameObject* templateObject = nullptr;
    ApplyDimensionStyle widthApplication = ApplyDimensionStyle::MATCH_TEMPLATE;
    ApplyDimensionStyle heightApplication = ApplyDimensionStyle::MATCH_TEMPLATE;
    bool applyXPosition = false;
    bool applyYPosition = false;
    bool applyImageType = false;
    bool applyPreserveAspect = false;
    bool applyPivot = false;
    bool applyMatchingChildrenXfms = false;

    // True for three of the four modes: TEMPLATE_IS_MIN and TEMPLATE_IS_MAX count as applying too.
    bool applyWidth() const { return widthApplication != ApplyDimensionStyle::DONT_APPLY; }
    bool applyHeight() const { return heightApplication != ApplyDimensionStyle::DONT_APPLY; }
};
