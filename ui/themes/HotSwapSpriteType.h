/*
 * Ties each screen element to the style value it asks for; SpriteSwap chooses the component to
 * change from it.
 */
#pragma once
// The replaceable slots of a hot-swap style.
#include <string_view>

enum class HotSwapSpriteType {
    background = 0,
    popupBackground = 1,
    popupBanner = 2,
    chapterBackground = 3,
    answerBGSpriteRegular = 4,
    answerBGSpritePress = 5,
    questionDarkenSprite = 6,
    questionTextColor = 7,
    questionTextShadow = 8,
    categoryPopupBackground = 9
};

std::string_view HotSwapSpriteTypeName(HotSwapSpriteType type);
