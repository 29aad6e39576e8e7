#pragma once
// Whether the pictures of the registered templates are drawn at about their
// own pixel size on the 1080 x 1920 reference canvas. A picture magnified more
// than kMaxMagnification is blurred; the check names the template, the object
// and the factor.
//
// - Simple and filled images: drawn width and height (fitted when the aspect is
//   kept) over the picture's pixel size.
// - Sliced images: the drawn borders over the picture's borders. The middle
//   rows and columns stretch by design, so where they stretch by more than the
//   limit they must be even along the stretch (a gradient at most); studs or
//   stripes there would be smeared.
// - A picture of one flat colour stretches without loss and is skipped.
// - The engine's own shape set ("shape/...", drawn in code at fixed sizes) is
//   not the content's and is left out.
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RawImage;
}  // namespace engine

namespace content_check {

inline constexpr float kMaxMagnification = 1.25f;

struct Blur {
    std::string templatePath;
    std::string objectPath;  // from the template's root, "Root/Child/Image"
    std::string picture;     // the sprite or texture name
    float factor = 1;        // how many times larger than its pixels it is drawn
    std::string detail;

    std::string ToString() const;
};

class SharpnessCheck {
public:
    // Sprite names an object of a template shows at run time in place of the
    // one its template sets (other modes, results, rewards).
    struct Swap {
        std::string templatePath;
        std::string objectPath;
        std::vector<std::string> sprites;
    };
    void AddSwaps(std::vector<Swap> swaps);

    // Instantiates the template on the reference canvas, lays it out, checks
    // every image in it (inactive ones too) and destroys it again. Findings
    // name the template by `label` when one is given.
    void Template(const std::string& path, const std::string& label = {});
    // Checks every image below `root`, laid out as it is.
    void Tree(const std::string& templatePath, engine::GameObject& root, const std::string& label = {});

    const std::vector<Blur>& blurs() const { return blurs_; }
    std::string Report() const;
    int imagesChecked() const { return imagesChecked_; }

private:
    void CheckImage(const std::string& label, const std::string& objectPath, const engine::Image& image,
                    const std::string& spriteName);
    void CheckRawImage(const std::string& label, const std::string& objectPath, const engine::RawImage& raw);

    std::vector<Swap> swaps_;
    std::vector<Blur> blurs_;
    int imagesChecked_ = 0;
    engine::GameObject* canvas_ = nullptr;
};

}  // namespace content_check
