/*
 * Builds the red band shown with the bundles, writes its offer line in Setup and keeps its
 * countdown current. Awake hands UpdateLogic to the FrameSkipper on the same object, and Setup
 * calls it directly too, so the text is right without waiting for the skipper. Each update
 * subtracts the current time from the stored end time, so the countdown does not drift when
 * updates are skipped.
 */
#include "offers/bundles/LimitedTimeBundlesHeader.h"

#include <cstdio>

#include "core/app/Localization.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/FrameSkipper.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "offers/common/OfferCard.h"

using WidgetStyle::Hex;

FrameSkipper& LimitedTimeBundlesHeader::Skipper() { return gameObject().GetOrAddComponent<FrameSkipper>(); }

void LimitedTimeBundlesHeader::Awake() {
    // The flag is read here once: with it off no skipper is added, and the time is written only
    // when Setup or another caller runs UpdateLogic.
    if (!showTimer) return;
    engine::Ref<LimitedTimeBundlesHeader> self(this);
    // The skipper keeps this function, so the Ref is tested before each use in case the header is
    // gone.
    Skipper().updateLogic = [self] {
        if (self) self->UpdateLogic();
    };
}

void LimitedTimeBundlesHeader::Setup(const std::string& freeAmount, engine::DateTime endTime) {
    if (text_description)
        text_description->SetText(
            engine::Format(Localization::Localize("get_x_pct_more_free_upper", "GET {0}% MORE FREE!"), freeAmount));
    offerEndTime = endTime;
    UpdateLogic();
}

std::string LimitedTimeBundlesHeader::FormatTime(engine::TimeSpan left) {
    // This also covers DateTime::MinValue, which the manager passes as the end time when no window
    // is open.
    if (left.Ticks() < 0) left = engine::TimeSpan();
    // Days are folded into the hours: 3 days and 2 hours give 3 * 24 + 2 = 74. The "%02lld" below
    // sets only a minimum width, so 100 hours or more simply take a third digit.
    const long long hours = static_cast<long long>(left.Days()) * 24 + left.Hours();
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02d:%02d", hours, left.Minutes(), left.Seconds());
    return text;
}

void LimitedTimeBundlesHeader::UpdateLogic() {
    if (text_time_remaining) text_time_remaining->SetText(FormatTime(offerEndTime - DateTimeCheat::Now()));
}

void LimitedTimeBundlesHeader::BuildTemplate(engine::GameObject& root) { BuildLayout(root, 1000); }

LimitedTimeBundlesHeader& LimitedTimeBundlesHeader::BuildLayout(engine::GameObject& root, float width) {
    using namespace OfferCard;
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    root.GetComponent<engine::RectTransform>()->SetSizeDelta({width, kHeight});
    auto& element = root.GetOrAddComponent<engine::LayoutElement>();
    element.SetPreferredWidth(width);
    element.SetPreferredHeight(kHeight);
    element.SetMinHeight(kHeight);
    // The band is solid under the pointer; a drag that starts on it goes up to the list that holds it.
    engine::Image& band = WidgetStyle::ShapeImage(WidgetStyle::Child(root, "Band"), "shape/rounded_panel/40", Hex(kRed));
    WidgetStyle::Stretch(band.gameObject());
    engine::GameObject& body = band.gameObject();
    // The line is 60 narrower than the band, 30 on each side: 940 for the template's width of
    // 1000.
    engine::Text& description =
        Caption(body, "Description", "GET 0% MORE FREE!", 60, 0xFFFFFF, {0, -62}, {width - 60, 84});
    // The countdown sits on a darker pill under the line.
    engine::GameObject& clock = Box(body, "Clock", {0, -140}, {330, 64});
    WidgetStyle::PillImage(clock, Hex(0x9E241C), 64).SetRaycastTarget(false);
    engine::GameObject& icon = WidgetStyle::At(clock, "Icon", {0, 0.5f}, {38, 0}, {44, 44});
    WidgetStyle::ShapeImage(icon, "shape/ring", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& timeBox = WidgetStyle::At(clock, "Time", {0, 0.5f}, {190, 0}, {250, 64});
    engine::Text& time = WidgetStyle::Label(timeBox, "Text", "00:00:00", 44);
    time.SetRaycastTarget(false);
    auto& header = root.AddComponent<LimitedTimeBundlesHeader>();
    header.text_description = &description;
    header.text_time_remaining = &time;
    header.showTimer = true;
    return header;
}
