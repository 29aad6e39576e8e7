#pragma once
// One category button of the selection screen: the category's icon and name,
// the player's rank badge, the icon of a live event tied to it and, for a
// special category, the time it has left (refreshed every few frames; the
// button stops taking taps once that time has run out).
#include <memory>
#include <string>

#include "core/util/FrameSkipper.h"
#include "engine/text/DateTime.h"

namespace engine {
class Button;
class Image;
class Text;
namespace render {
struct Sprite;
}
}  // namespace engine

class ZBLCategoryButton : public FrameSkipper {
public:
    using Picture = std::shared_ptr<const engine::render::Sprite>;
    // The countdown is refreshed every this many frames.
    static constexpr int kRefreshFrames = 10;

    ZBLCategoryButton() { framesToSkip = kRefreshFrames; }

    // ---- the one virtual operation ----
    void UpdateLogic() override { UpdateTimeRemaining(); }

    // ---- fields, in declared order ----
    engine::Ref<engine::Image> categoryImage;
    engine::Ref<engine::Text> categoryName;
    engine::Ref<engine::GameObject> categoryRankNotification;
    engine::Ref<engine::Text> categoryRank;
    engine::Ref<engine::Image> eventIcon;
    engine::Ref<engine::Text> timeRemaining;  // optional
    engine::Ref<engine::GameObject> promoCategoryHighlight;  // optional
    bool showPromoEndTime = false;
    engine::DateTime endTime;
    bool animating = false;
    std::string myCat;

    void SetCategoryButton(const Picture& image, const std::string& name, int rank, const Picture& eventImage,
                           bool hasEndTime, const engine::DateTime& end, bool showPromoHighlight);
    // The label without "FTUX", as given (no upper-casing).
    void SetCategoryName(const std::string& name);
    void UpdateTimeRemaining();
    const std::string& getCat() const { return myCat; }
    // The button widget of this object, looked up once.
    engine::Button* MyButton();

    // "0m 0s" when nothing is left; else days, hours and minutes from a day
    // on, hours, minutes and seconds from an hour on, else minutes and seconds.
    static std::string GetDateString(const engine::TimeSpan& difference);

private:
    engine::Ref<engine::Button> myButton;
    bool buttonLookedUp_ = false;
};
