#pragma once
// The game's sorting layers, back to front. Overlay canvases sort by layer
// before order, so whatever must cover the window queues shares their layer:
// a tooltip on "Immediate" stays above the scene it points into and below
// every open window.
namespace SortingLayers {

inline constexpr const char* kTooltips = "Immediate";
// The window queues, the tutorial mask, the screen fader and the debug panel.
inline constexpr const char* kWindows = "Windows";

// Sets "Default", kTooltips, kWindows (in that order) as the engine's layers.
void Install();

}  // namespace SortingLayers
