/*
 * Fixes the engine's layer order; later names draw in front.
 */
#include "core/util/SortingLayers.h"

#include "engine/ui/Canvas.h"

namespace SortingLayers {

void Install() { engine::SortingLayer::SetLayers({"Default", kTooltips, kWindows}); }

}  // namespace SortingLayers
