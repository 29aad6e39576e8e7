/*
 * Compares the size at which each picture lands on the screen with its size in texels, and records
 * a finding where the ratio passes the limit. Template builds one template under a shared
 * reference canvas, forces a layout, hands the object to Tree and destroys it. Tree measures each
 * image with its own sprite and then with the swaps registered for that object, so swaps must be
 * added before the template is checked. Findings and the count of checked images add up over all
 * calls on one checker.
 */
#include "tests/content/SharpnessCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "engine/object/GameObject.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/Texture.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace content_check {

namespace {

// Neighbouring texels along a stretched run may differ this much per channel
// (a soft gradient); a larger step is an edge the stretch would smear.
constexpr int kEvenStep = 8;

// Two decimals throughout, so 1.5 reads 1.50 and 96 reads 96.00 in a finding.
std::string Fixed(float v) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    out << v;
    return out.str();
}

// The object's path from the root, which is named after its template (an
// instantiated root carries a clone mark).
std::string PathFrom(const std::string& rootName, const engine::GameObject& root, const engine::GameObject& object) {
    if (&object == &root) return rootName;
    std::string path = object.name();
    // The walk stops below the root, whose own name is replaced by rootName: Icon becomes
    // Panel/Icon, then Root/Panel/Icon. Tree compares this string with Swap::objectPath, so both
    // must keep the same form.
    for (const engine::GameObject* g = object.parent(); g && g != &root; g = g->parent()) path = g->name() + "/" + path;
    return rootName + "/" + path;
}

struct Drawn {
    float width = 0, height = 0;  // frame pixels
    float scaleX = 1, scaleY = 1;  // frame pixels per local unit
};

// The rect's size in frame pixels, through the camera of its canvas.
bool DrawnSize(const engine::RectTransform& rt, Drawn& out) {
    const engine::Rect local = rt.rect();
    // Written as a negated test so that NaN is refused along with zero and negative sizes. The
    // divisions by the local size below depend on it.
    if (!(local.width > 0) || !(local.height > 0)) return false;
    // Stays null for an overlay canvas and for a rect without a canvas.
    const engine::Camera* camera = nullptr;
    if (engine::Canvas* canvas = rt.GetRootCanvas(); canvas && canvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay)
        camera = canvas->worldCamera();
    const auto corners = rt.GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    engine::Vector2 p[4];
    // Measuring between projected corners brings in the scale of every parent: a 64-unit rect
    // under a holder scaled by 2 comes out 128 wide.
    for (int i = 0; i < 4; ++i) p[i] = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[i]);
    out.width = (p[3] - p[0]).magnitude();
    out.height = (p[1] - p[0]).magnitude();
    out.scaleX = out.width / local.width;
    out.scaleY = out.height / local.height;
    // A scale of zero passes the local test above but collapses the projected edges, and is
    // refused here.
    return out.width > 0 && out.height > 0;
}

// Coordinates count from the corner of the sprite's rect, which need not be the corner of its
// texture. There is no bounds check, so callers keep x and y inside the rect.
const uint8_t* Texel(const engine::render::Sprite& s, int x, int y) {
    return s.texture->at(static_cast<int>(s.rect.x) + x, static_cast<int>(s.rect.y) + y);
}

// Compares all four channels, alpha included, with the first texel, and stops at the first
// difference. Both sizes must be above zero because that texel is read unconditionally.
bool IsFlat(const engine::render::Sprite& s, int w, int h) {
    const uint8_t* first = Texel(s, 0, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!std::equal(first, first + 4, Texel(s, x, y))) return false;
    return true;
}

// The largest difference in one channel, not the sum: changes of 9, 9, 0 and 0 give 9.
int Step(const uint8_t* a, const uint8_t* b) {
    int most = 0;
    for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(a[c] - b[c]));
    return most;
}

// The largest step between neighbours along x (horizontal) or y over the
// texels [from, to) of that axis, all lines across; where it is.
int LargestStep(const engine::render::Sprite& s, int w, int h, bool horizontal, int from, int to, int& at) {
    int most = 0;
    // Gives the caller a defined position even when no step is found. A range of fewer than two
    // texels has no neighbours and returns 0.
    at = from;
    const int across = horizontal ? h : w;
    for (int line = 0; line < across; ++line)
        for (int i = from; i + 1 < to; ++i) {
            const int step = horizontal ? Step(Texel(s, i, line), Texel(s, i + 1, line))
                                        : Step(Texel(s, line, i), Texel(s, line, i + 1));
            // Strictly greater, so the first of several equal steps is kept; the position is that
            // of the pair's lower texel.
            if (step > most) {
                most = step;
                at = i;
            }
        }
    return most;
}

}  // namespace

std::string Blur::ToString() const {
    return templatePath + ": " + objectPath + " shows \"" + picture + "\" magnified " + Fixed(factor) + "x (" + detail +
           ")";
}

void SharpnessCheck::AddSwaps(std::vector<Swap> swaps) {
    for (Swap& s : swaps) swaps_.push_back(std::move(s));
}

void SharpnessCheck::Template(const std::string& path, const std::string& label) {
    // Made on first use and kept, so later templates are laid out on the same canvas.
    if (!canvas_) {
        canvas_ = engine::GameObject::Create<engine::RectTransform>("ReferenceCanvas");
        canvas_->AddComponent<engine::Canvas>();
        canvas_->AddComponent<engine::CanvasScaler>().SetReferenceResolution({1080, 1920});
    }
    // A template with a canvas of its own (a window queue, an overlay) is fitted
    // to the screen by itself; the others are laid out on the reference canvas.
    engine::GameObject* made = engine::Templates::Instantiate(path, &canvas_->transform());
    if (!made) {
        // A template that cannot be built becomes a finding with factor 0, so an empty list also
        // means that each one was built.
        blurs_.push_back({label.empty() ? path : label, "", "", 0, "the template could not be instantiated"});
        return;
    }
    if (!made->GetComponent<engine::RectTransform>()) made->transform().SetParent(nullptr, false);
    // The sizes are read from world corners, so the new objects need their layout before Tree
    // looks at them.
    engine::UiSystem::UpdateLayoutAndOrder();
    Tree(path, *made, label);
    // Gone at once, so it takes no part in the layout of the next template.
    engine::DestroyImmediate(made);
}

void SharpnessCheck::Tree(const std::string& templatePath, engine::GameObject& root, const std::string& label) {
    const std::string& named = label.empty() ? templatePath : label;
    const std::string rootName = engine::Templates::NameOf(templatePath);
    for (engine::Image* image : root.GetComponentsInChildren<engine::Image>(true)) {
        const std::string path = PathFrom(rootName, root, image->gameObject());
        CheckImage(named, path, *image, image->spriteName());
        // Swaps are matched by the template's path, never by the label, which serves only the
        // findings. Each swapped sprite is measured with this image's rect, type and settings; the
        // image itself is not changed.
        for (const Swap& swap : swaps_) {
            if (swap.templatePath != templatePath || swap.objectPath != path) continue;
            for (const std::string& name : swap.sprites) CheckImage(named, path, *image, name);
        }
    }
    for (engine::RawImage* raw : root.GetComponentsInChildren<engine::RawImage>(true))
        CheckRawImage(named, PathFrom(rootName, root, raw->gameObject()), *raw);
}

void SharpnessCheck::CheckImage(const std::string& label, const std::string& objectPath,
                                const engine::Image& image, const std::string& spriteName) {
    std::shared_ptr<const engine::render::Sprite> sprite =
        spriteName == image.spriteName() ? image.sprite() : engine::render::SpriteCache::Default().Get(spriteName);
    if (!sprite || sprite->placeholder || !sprite->texture) return;
    if (sprite->name.rfind("shape/", 0) == 0) return;
    const auto* rt = image.GetComponent<engine::RectTransform>();
    Drawn drawn;
    if (!rt || !DrawnSize(*rt, drawn)) return;
    const int w = static_cast<int>(sprite->rect.width), h = static_cast<int>(sprite->rect.height);
    if (w <= 0 || h <= 0) return;
    // Counted from here on, so a flat picture counts as checked, while a shape, a placeholder or
    // an image without a size does not.
    ++imagesChecked_;
    if (IsFlat(*sprite, w, h)) return;
    const std::string name = sprite->name.empty() ? spriteName : sprite->name;
    const std::string sizes = "drawn " + Fixed(drawn.width) + " x " + Fixed(drawn.height) + ", picture " +
                              std::to_string(w) + " x " + std::to_string(h);

    const engine::render::Borders& b = sprite->border;
    // A sliced image whose sprite has no borders falls through to the simple measure below.
    if (image.type() == engine::Image::Type::Sliced && b.any()) {
        // As the rasteriser slices: borders at the vertical scale, shrunk
        // together when they do not fit.
        const float borderScale = drawn.scaleY / std::max(1e-6f, image.pixelsPerUnitMultiplier());
        struct Axis {
            bool horizontal;
            float size, a, b;
            int src;
        };
        const Axis axes[2] = {{true, drawn.width, b.left, b.right, w}, {false, drawn.height, b.top, b.bottom, h}};
        for (const Axis& axis : axes) {
            // The second border gets only what the first leaves, so the middle can never be
            // negative.
            const float sA = std::clamp(axis.a, 0.0f, static_cast<float>(axis.src));
            const float sB = std::clamp(axis.b, 0.0f, axis.src - sA);
            float k = borderScale;
            // Borders of 16 and 16 at scale 1 need 32 pixels; in a rect 20 wide k becomes 20 / 32
            // = 0.625 and the middle gets nothing.
            if ((sA + sB) * k > axis.size && sA + sB > 0) k = axis.size / (sA + sB);
            if (sA + sB > 0 && k > kMaxMagnification) {
                blurs_.push_back({label, objectPath, name, k, "sliced borders, " + sizes});
                return;
            }
            const float srcMid = axis.src - sA - sB;
            const float dstMid = axis.size - (sA + sB) * k;
            // With a source of 64 and borders of 16, the middle has 32 texels. Drawn 600 wide at
            // scale 1 it covers 568 pixels, a factor of 17.75, so its texels are examined. A
            // middle under one texel is passed over, which also keeps the division sound.
            if (srcMid < 1 || dstMid / srcMid <= kMaxMagnification) continue;
            int at = 0;
            // Both ends round inwards, so a texel partly inside a border is not taken for the
            // middle: a border of 16.5 starts the scan at 17.
            const int step = LargestStep(*sprite, w, h, axis.horizontal, static_cast<int>(std::ceil(sA)),
                                         axis.src - static_cast<int>(std::ceil(sB)), at);
            if (step > kEvenStep) {
                blurs_.push_back({label, objectPath, name, dstMid / srcMid,
                                  std::string("sliced middle stretched ") + (axis.horizontal ? "across" : "down") +
                                      " with an edge of " + std::to_string(step) + " at texel " + std::to_string(at) +
                                      ", " + sizes});
                return;
            }
        }
        // Without this return the even middle would be judged as a plain stretch: a 64-texel
        // picture drawn 900 high would read 14.06x.
        return;
    }

    float shownW = drawn.width, shownH = drawn.height;
    if (image.preserveAspect()) {
        const float aspect = static_cast<float>(w) / static_cast<float>(h);
        // A 64 x 32 picture in a 400 x 80 rect: 5 is above the aspect of 2, so the shown width
        // shrinks to 160 and the factor is 2.5 instead of 6.25.
        if (shownW / shownH > aspect) shownW = shownH * aspect;
        else shownH = shownW / aspect;
    }
    // The worse axis counts, so a stretch in one direction is enough. Exactly the limit still
    // passes.
    const float factor = std::max(shownW / static_cast<float>(w), shownH / static_cast<float>(h));
    if (factor > kMaxMagnification) blurs_.push_back({label, objectPath, name, factor, sizes});
}

void SharpnessCheck::CheckRawImage(const std::string& label, const std::string& objectPath,
                                   const engine::RawImage& raw) {
    const auto texture = raw.texture();
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
    const auto* rt = raw.GetComponent<engine::RectTransform>();
    Drawn drawn;
    if (!rt || !DrawnSize(*rt, drawn)) return;
    ++imagesChecked_;
    const engine::Rect uv = raw.uvRect();
    // Only the part of the texture that the uv rect covers counts: half of 64 texels is 32. The
    // absolute value lets a mirrored, negative uv rect measure the same.
    const float w = texture->width() * std::fabs(uv.width), h = texture->height() * std::fabs(uv.height);
    if (w <= 0 || h <= 0) return;
    const float factor = std::max(drawn.width / w, drawn.height / h);
    if (factor > kMaxMagnification)
        blurs_.push_back({label, objectPath, texture->name, factor,
                          "drawn " + Fixed(drawn.width) + " x " + Fixed(drawn.height) + ", texture " + Fixed(w) +
                              " x " + Fixed(h)});
}

// One line for each finding, in the order found; empty when there are none.
std::string SharpnessCheck::Report() const {
    std::string out;
    for (const Blur& b : blurs_) out += b.ToString() + "\n";
    return out;
}

}  // namespace content_check
