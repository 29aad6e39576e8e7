#pragma once
// The part of the screen, in fractions of its width and height, that a tooltip
// must stay inside.
struct PopupViewportSettings {
    float minX = 0;
    float maxX = 1;
    float minY = 0;
    float maxY = 1;
};
