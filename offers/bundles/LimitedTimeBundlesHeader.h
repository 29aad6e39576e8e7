#pragma once
// The bundles' header: "GET {0}% MORE FREE!" and a countdown to the end of
// the current sale window, rewritten through the object's frame skipper.
#include <string>

#include "engine/object/Component.h"
#include "engine/text/DateTime.h"

namespace engine {
class Text;
}
class FrameSkipper;

class LimitedTimeBundlesHeader : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text_description;
    engine::Ref<engine::Text> text_time_remaining;
    bool showTimer = true;
    engine::DateTime offerEndTime;

    void Setup(const std::string& freeAmount, engine::DateTime endTime);
    // Whole hours (days counted in), minutes and seconds: "74:59:59". A span
    // already over reads "00:00:00".
    static std::string FormatTime(engine::TimeSpan left);
    void UpdateLogic();

    // The header template of the store folder.
    static void BuildTemplate(engine::GameObject& root);
    // The header's look on `root` at `width`, with its component.
    static LimitedTimeBundlesHeader& BuildLayout(engine::GameObject& root, float width);
    static constexpr float kHeight = 190;

protected:
    void Awake() override;

private:
    FrameSkipper& Skipper();
};
