/*
 * Lays a design picture over the running screen, with a slider for its opacity, and lets a UI
 * object be dragged by the pointer. Register makes both component types and the viewer's template
 * known to the engine; BuildTemplate then creates the canvas, picture and slider and connects the
 * slider to the viewer. The viewer's methods all work on currentMock and do nothing, or return
 * null, while it is unset.
 */
#include "devtools/pages/DesignAids.h"

#include "core/util/SortingLayers.h"
#include "core/util/WidgetStyle.h"
#include "engine/input/EventData.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"

void UIDragObjectSimple::OnDrag(engine::PointerEventData& eventData) {
    if (!m_transform) return;
    // The position is read, shifted and written back whole, so z keeps its value.
    engine::Vector3 at = m_transform->localPosition();
    at.x += eventData.delta.x;
    at.y += eventData.delta.y;
    m_transform->SetLocalPosition(at);
}

void MXR_MocksViewer::OnOpacitySliderChanged(float value) {
    if (!currentMock) return;
    // Starts from the present colour so that only the alpha changes and any tint stays.
    engine::Color colour = currentMock->color();
    colour.a = value;
    currentMock->SetColor(colour);
}

void MXR_MocksViewer::SetImage(std::shared_ptr<const engine::render::Texture> texture) {
    if (currentMock) currentMock->SetTexture(std::move(texture));
}

std::shared_ptr<const engine::render::Texture> MXR_MocksViewer::GetImage() const {
    return currentMock ? currentMock->texture() : nullptr;
}

void MXR_MocksViewer::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortingLayerName(SortingLayers::kWindows);
    // Places the viewer above canvases of the same sorting layer that have a lower order.
    canvas.SetSortingOrder(30000);
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(0.5f);
    auto& viewer = root.AddComponent<MXR_MocksViewer>();

    engine::GameObject& mock = WidgetStyle::Child(root, "Mock");
    WidgetStyle::Stretch(mock);
    auto& picture = mock.AddComponent<engine::RawImage>();
    // The design shows through; taps reach the screen under it.
    picture.SetRaycastTarget(false);
    // Links the viewer to the picture; without this the slider would move and change nothing.
    viewer.currentMock = &picture;

    // The slider: a track along the bottom edge, its fill and a round knob.
    engine::GameObject& bar = WidgetStyle::At(root, "OpacitySlider", {0.5f, 0}, {0, 90}, {960, 90});
    WidgetStyle::PillImage(bar, Hex(0x14121E, 0.85f), 90);
    engine::GameObject& track = WidgetStyle::At(bar, "Track", {0.5f, 0.5f}, {0, 0}, {860, 18});
    // Track and fill give up raycasts so they do not take touches ahead of the bar, which carries
    // the slider.
    WidgetStyle::PillImage(track, Hex(0x4A4560), 18).SetRaycastTarget(false);
    engine::GameObject& fillArea = WidgetStyle::Child(track, "FillArea");
    WidgetStyle::Stretch(fillArea);
    engine::GameObject& fill = WidgetStyle::Child(fillArea, "Fill");
    auto& fillRect = WidgetStyle::Place(fill, {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    WidgetStyle::PillImage(fill, Hex(0x6C8BFF), 18).SetRaycastTarget(false);
    engine::GameObject& handleArea = WidgetStyle::Child(track, "HandleArea");
    WidgetStyle::Stretch(handleArea);
    engine::GameObject& handle = WidgetStyle::Child(handleArea, "Handle");
    auto& handleRect = WidgetStyle::Place(handle, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {64, 64});
    WidgetStyle::ShapeImage(handle, "shape/circle", Hex(0xFFFFFF));
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.SetFillRect(&fillRect);
    slider.SetHandleRect(&handleRect);
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    // Puts the knob at the opaque end without raising a change event.
    slider.SetValueWithoutNotify(1);
    // The listener tests this reference before each call, so a slider move with no viewer left is
    // ignored.
    engine::Ref<MXR_MocksViewer> self(&viewer);
    slider.onValueChanged().AddListener([self](float value) {
        if (self) self->OnOpacitySliderChanged(value);
    });
}

// Has to run before the template path or either type name is looked up.
void MXR_MocksViewer::Register() {
    engine::TypeRegistry::Register<UIDragObjectSimple>("UIDragObjectSimple");
    engine::TypeRegistry::Register<MXR_MocksViewer>("MXR_MocksViewer");
    engine::Templates::Register(kTemplatePath, &MXR_MocksViewer::BuildTemplate);
}
