/*
 * Finds the layout element and canvas once, then copies the canvas height into the element's
 * minimum height, not its preferred one.
 */
#include "ui/widgets/SetPreferredHeight.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

void SetPreferredHeight::Awake() {
    layoutElement = GetComponent<engine::LayoutElement>();
    canvas = GetComponentInParent<engine::Canvas>();
    if (canvas) canvasRect = canvas->GetComponent<engine::RectTransform>();
}

void SetPreferredHeight::Apply() {
    if (!matchCanvasHeight || !layoutElement) return;
    // Looks again if the canvas had no rectangle to give in Awake.
    if (!canvasRect && canvas) canvasRect = canvas->GetComponent<engine::RectTransform>();
    if (!canvasRect) return;
    layoutElement->SetMinHeight(canvasRect->size().y + heightOffset);
}
