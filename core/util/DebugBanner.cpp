/*
 * Builds the banner and its error line as templates in code, then runs the one live banner.
 * Register makes the type, the notification handlers and both templates known. Awake claims the
 * static flag, hooks the frame skipper and subscribes to the notification centre. From then on the
 * flag line is refreshed by the skipper, while error lines and visibility changes arrive as
 * notifications.
 */
#include "core/util/DebugBanner.h"

#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "core/util/FrameSkipper.h"
#include "core/util/WidgetStyle.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/framework/DebugBannerLog.h"

namespace {

constexpr const char* kUpdateDynamicLog = "UpdateDynamicLog";
constexpr const char* kToggleDebugBanner = "ToggleDebugBanner";
constexpr float kStripHeight = 64;
constexpr float kLineHeight = 56;

// Adds a left-aligned text child, inset 24 units on both sides, and returns it so the builder can
// link it to a component.
engine::Text& BannerText(engine::GameObject& parent, const std::string& name, engine::Color colour) {
    engine::GameObject& go = WidgetStyle::Child(parent, name);
    engine::RectTransform& rect = WidgetStyle::Stretch(go);
    rect.SetOffsetMin({24, 0});
    rect.SetOffsetMax({-24, 0});
    auto& text = go.AddComponent<engine::Text>();
    text.SetFontSize(32);
    text.SetColor(colour);
    text.SetAlignment(engine::TextAnchor::MiddleLeft);
    text.SetRaycastTarget(false);
    return text;
}

engine::Image& Backing(engine::GameObject& go, float alpha) {
    auto& image = go.AddComponent<engine::Image>();
    image.SetColor(WidgetStyle::Hex(0x101418, alpha));
    image.SetRaycastTarget(false);
    return image;
}

// Its own canvas above every window queue; taps go through it.
void BuildTemplate(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(1000);
    root.AddComponent<engine::CanvasScaler>().SetReferenceResolution({1080, 1920});
    WidgetStyle::Stretch(root);

    // The flag line along the top edge.
    engine::GameObject& strip = WidgetStyle::Child(root, "StaticBanner");
    // Anchors at both top corners tie the width to the parent, so the size gives 0 for it and sets
    // only the height.
    WidgetStyle::Place(strip, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kStripHeight});
    Backing(strip, 0.72f);
    engine::Text& flags = BannerText(strip, "StaticBannerText", WidgetStyle::Hex(0xFFD54F));

    // The error lines, stacked below it.
    engine::GameObject& lines = WidgetStyle::Child(root, "DynamicBanner");
    // Starts 72 units below the top edge: the strip's 64 and a gap of 8.
    WidgetStyle::Place(lines, {0, 1}, {1, 1}, {0.5f, 1}, {0, -kStripHeight - 8}, {0, 0});
    auto& stack = lines.AddComponent<engine::VerticalLayoutGroup>();
    stack.SetSpacing(6);
    // The group sets the width of its lines but not their height, so each keeps its own 56 units
    // and the next starts 62 lower, spacing included.
    stack.SetChildControlHeight(false);
    stack.SetChildForceExpandHeight(false);
    stack.SetChildControlWidth(true);
    stack.SetChildForceExpandWidth(true);
    stack.SetChildAlignment(engine::TextAnchor::UpperCenter);

    auto& banner = root.AddComponent<DebugBanner>();
    banner.staticBanner = &strip.transform();
    banner.staticBannerText = &flags;
    banner.dynamicBanner = &lines.transform();
    // Loaded by path, so the line template must be registered by the time this builder runs;
    // Register adds both, the line first.
    banner.dynamicLogPrefab = engine::Resources::LoadTemplate(DebugBanner::kLineTemplatePath);
}

// One error line: a dark translucent bar with red text.
void BuildLineTemplate(engine::GameObject& line) {
    line.AddComponent<engine::RectTransform>();
    WidgetStyle::Place(line, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kLineHeight});
    line.AddComponent<engine::LayoutElement>().SetPreferredHeight(kLineHeight);
    Backing(line, 0.6f);
    auto& log = line.AddComponent<DebugBannerLog>();
    log.log = &BannerText(line, "Log", WidgetStyle::Hex(0xFF5252));
}

}  // namespace

void DebugBanner::Register() {
    // Clears the flag so that the first banner after registration can claim it.
    ResetStatics();
    engine::TypeRegistry::Register<DebugBanner>("DebugBanner");
    NotificationCenter::RegisterHandler<DebugBanner>(kUpdateDynamicLog, &DebugBanner::UpdateDynamicLog);
    NotificationCenter::RegisterHandler<DebugBanner>(kToggleDebugBanner, &DebugBanner::ToggleDebugBanner);
    engine::Templates::Register(kLineTemplatePath, BuildLineTemplate);
    engine::Templates::Register(kTemplatePath, BuildTemplate);
}

void DebugBanner::Awake() {
    CompanyDevices* devices = CompanyDevices::Instance();
    // A second banner leaves here too, before it has hooked or subscribed to anything, so its
    // OnDestroy has nothing to undo.
    if (isInitialized || !devices || !devices->CompanyDevice()) {
        engine::Destroy(&gameObject());
        return;
    }
    isInitialized = true;
    // Taken out of its parent before being kept, so it does not go away with a parent that belongs
    // to a scene.
    transform().SetParent(nullptr);
    engine::DontDestroyOnLoad(&gameObject());
    if (staticBannerText) staticBannerText->SetText("");

    frameSkipper = GetComponent<FrameSkipper>();
    if (!frameSkipper) frameSkipper = &gameObject().AddComponent<FrameSkipper>();
    engine::Ref<DebugBanner> self(this);
    // Work already attached to the skipper is kept and runs first. The banner is held as a Ref and
    // tested on each call, since the action may outlast it.
    std::function<void()> earlier = frameSkipper->updateLogic;
    frameSkipper->updateLogic = [self, earlier] {
        if (earlier) earlier();
        if (self) self->UpdateStaticLog();
    };

    if (dynamicBanner) {
        // Children are gathered before any is destroyed, so the index loop does not depend on when
        // a destroyed child leaves its parent.
        std::vector<engine::GameObject*> children;
        for (int i = 0; i < dynamicBanner->childCount(); ++i) children.push_back(&dynamicBanner->GetChild(i)->gameObject());
        for (engine::GameObject* child : children) engine::Destroy(child);
    }
    ApplyShownPreference();
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, kUpdateDynamicLog);
        bus->AddObserver(this, kToggleDebugBanner);
        observing_ = true;
    }
}

void DebugBanner::OnDestroy() {
    // True only for the banner that subscribed in Awake; a rejected copy must not touch the
    // observers.
    if (!observing_) return;
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->RemoveObserver(this, kUpdateDynamicLog);
        bus->RemoveObserver(this, kToggleDebugBanner);
    }
    observing_ = false;
}

void DebugBanner::UpdateStaticLog() {
    if (!staticBannerText) return;
    const ::Player* player = App::Player();
    const bool hacker = player && player->isHacker;
    const bool troll = player && player->isTroll;
    const bool networkPurchaser = player && player->NetworkPurchaser();
    // Both separating spaces stay even when a flag is off, so a player who is only a troll gives "
    // Troll ", and no player gives two spaces.
    staticBannerText->SetText(std::string(hacker ? "Hacker" : "") + " " + (troll ? "Troll" : "") + " " +
                              (networkPurchaser ? "NetworkPurchaser" : ""));
}

void DebugBanner::UpdateDynamicLog(const Notification& notification) {
    if (!dynamicLogPrefab || !dynamicBanner) return;
    std::string text;
    if (notification.data && notification.data->is_object()) {
        auto it = notification.data->find("e");
        // A string is shown without quotes and any other value as dumped JSON. With no "e", the
        // text stays empty and a blank line is still added.
        if (it != notification.data->end()) text = it->is_string() ? it->get<std::string>() : engine::Dump(*it);
    }
    engine::GameObject* line = engine::Instantiate(dynamicLogPrefab.get(), dynamicBanner.get());
    if (!line) return;
    line->SetName("DynamicLog");
    if (auto* log = line->GetComponent<DebugBannerLog>()) log->Setup(text);
    // Each line has its own timer, 3 seconds by default, so errors that come close together are
    // stacked and leave one by one.
    engine::Destroy(line, dynamicLogTime);
}

// The notification's data is ignored, so the preference must be written before this is posted.
void DebugBanner::ToggleDebugBanner(const Notification&) { ApplyShownPreference(); }

void DebugBanner::ApplyShownPreference() {
    const bool shown = engine::PlayerPrefs::GetInt(kShownKey, 0) == 1;
    // Only the two parts are switched, not the root, so the skipper and the component stay active
    // while the banner is hidden.
    if (staticBanner) staticBanner->gameObject().SetActive(shown);
    if (dynamicBanner) dynamicBanner->gameObject().SetActive(shown);
}
