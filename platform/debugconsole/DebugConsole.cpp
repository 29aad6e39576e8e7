#include "platform/debugconsole/DebugConsole.h"

#include <algorithm>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Toggle.h"

namespace platform::debugconsole {
namespace {

std::unique_ptr<DebugService>& Held() {
    static std::unique_ptr<DebugService> held;
    return held;
}

engine::Color Rgb(unsigned rgb, float alpha = 1) {
    return engine::Color::FromBytes((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255).WithAlpha(alpha);
}

engine::GameObject& Node(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                         engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 position,
                         engine::Vector2 size) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, &parent);
    auto& rect = *go->GetComponent<engine::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return *go;
}

engine::GameObject& Fill(engine::GameObject& parent, const std::string& name) {
    return Node(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

engine::Image& Paint(engine::GameObject& go, engine::Color colour, const char* sprite = "shape/white") {
    auto& image = go.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(colour);
    return image;
}

engine::Text& Caption(engine::GameObject& parent, const std::string& text, int size,
                      engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                      engine::Color colour = engine::Color::white()) {
    engine::GameObject& go = Fill(parent, "Label");
    auto& label = go.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(align);
    label.SetColor(colour);
    label.SetRaycastTarget(false);
    label.SetSupportRichText(true);
    return label;
}

engine::Button& Press(engine::GameObject& go, engine::Image& face, std::function<void()> onClick) {
    auto& button = go.AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    button.onClick().AddListener(std::move(onClick));
    return button;
}

// A row of the list: fixed height in the vertical layout.
engine::GameObject& ListItem(engine::GameObject& list, const std::string& name, float height) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, &list);
    auto& element = go->AddComponent<engine::LayoutElement>();
    element.SetPreferredHeight(height);
    element.SetMinHeight(height);
    return *go;
}

const engine::Color kPanel = Rgb(0x14121E, 0.96f);
const engine::Color kHeader = Rgb(0x2B2740);
const engine::Color kRow = Rgb(0x3A3553);
const engine::Color kAction = Rgb(0x4B6FD8);
const engine::Color kLink = Rgb(0x3D9B6A);
const engine::Color kField = Rgb(0xF2F0FA);

}  // namespace

DebugService* DebugService::Instance() { return Held().get(); }

DebugService& DebugService::Init() {
    if (!Held()) {
        Held().reset(new DebugService());
        Held()->Build();
    }
    return *Held();
}

void DebugService::ResetStatics() { Held().reset(); }

engine::GameObject* DebugService::Root() const { return root_.get(); }
engine::GameObject* DebugService::Trigger() const { return trigger_.get(); }
engine::GameObject* DebugService::Panel() const { return panel_.get(); }
engine::Transform* DebugService::HeaderSlot() const { return header_ ? &header_->transform() : nullptr; }
engine::GameObject* DebugService::Dock() const { return dock_.get(); }

void DebugService::Build() {
    engine::GameObject* root = engine::GameObject::Create<engine::RectTransform>(kRootName);
    engine::DontDestroyOnLoad(root);
    auto& canvas = root->AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(kSortingOrder);
    auto& scaler = root->AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(0.5f);
    root_ = root;

    // The tab: the area takes the taps while the tab's own button is off.
    engine::GameObject& area = Node(*root, "DebugTriggerArea", {0, 1}, {0, 1}, {0, 1}, {0, 0},
                                    {kTriggerSize, kTriggerSize});
    area.AddComponent<TriggerArea>();
    engine::GameObject& tab = Fill(area, "DebugTrigger");
    tab.SetTag(kTriggerTag);
    engine::Image& tabFace = Paint(tab, Rgb(0x6A3FD0, 0.85f));
    Caption(tab, kTriggerCaption, 40);
    Press(tab, tabFace, [] {
        if (DebugService* s = Instance()) s->ShowDebugPanel();
    });
    trigger_ = &tab;

    // The dock of pinned rows, along the top edge.
    engine::GameObject& dock = Node(*root, "PinnedDock", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-2 * kTriggerSize, 0});
    auto& dockLayout = dock.AddComponent<engine::VerticalLayoutGroup>();
    dockLayout.SetChildForceExpandHeight(false);
    dockLayout.SetChildControlHeight(true);
    dockLayout.SetChildControlWidth(true);
    auto& dockFit = dock.AddComponent<engine::ContentSizeFitter>();
    dockFit.SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    dock_ = &dock;

    // The panel.
    engine::GameObject& panel = Fill(*root, "DebugPanel");
    Paint(panel, kPanel);
    panel_ = &panel;
    engine::GameObject& header = Node(panel, "Header", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150});
    Paint(header, kHeader);
    const char* tabs[] = {"Options", "System", "More"};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& b = Node(header, std::string("Tab") + tabs[i], {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                                     {20 + i * 250.0f, 0}, {230, 110});
        engine::Image& face = Paint(b, kAction);
        Caption(b, tabs[i], 40);
        const Tab which = static_cast<Tab>(i);
        Press(b, face, [which] {
            if (DebugService* s = Instance()) s->ShowTab(which);
        });
    }
    header_ = &Node(header, "HeaderSlot", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-160, 0}, {120, 120});
    engine::GameObject& close = Node(header, "CloseButton", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {120, 120});
    engine::Image& closeFace = Paint(close, Rgb(0xD0453B));
    Caption(close, "\u2715", 56);
    Press(close, closeFace, [] {
        if (DebugService* s = Instance()) s->HideDebugPanel();
    });

    engine::GameObject& view = Node(panel, "Scroll", {0, 0}, {1, 1}, {0.5f, 1}, {0, -160}, {-40, -180});
    Paint(view, Rgb(0x000000, 0.01f));
    view.AddComponent<engine::RectMask2D>();
    engine::GameObject& content = Node(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto& layout = content.AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(10);
    layout.SetChildForceExpandHeight(false);
    layout.SetChildControlHeight(true);
    layout.SetChildControlWidth(true);
    auto& fit = content.AddComponent<engine::ContentSizeFitter>();
    fit.SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.SetContent(content.GetComponent<engine::RectTransform>());
    scroll.SetViewport(view.GetComponent<engine::RectTransform>());
    scroll.SetHorizontal(false);
    list_ = &content;
    panel.SetActive(false);
}

// ---- pages ----

void DebugService::Listen(OptionContainer& page) {
    const int token = page.AddPropertyChangedListener([this](const std::string& member) { OnPageChanged(member); });
    listeners_.emplace_back(&page, token);
}

void DebugService::AddOptionContainer(OptionContainer& page) {
    if (std::find(pages_.begin(), pages_.end(), &page) != pages_.end()) return;
    pages_.push_back(&page);
    Listen(page);
    if (tab_ == Tab::Options) Refresh();
}

void DebugService::RemoveOptionContainer(OptionContainer& page) {
    pages_.erase(std::remove(pages_.begin(), pages_.end(), &page), pages_.end());
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        if (it->first == &page) {
            page.RemovePropertyChangedListener(it->second);
            it = listeners_.erase(it);
        } else {
            ++it;
        }
    }
    pinned_.erase(std::remove_if(pinned_.begin(), pinned_.end(), [&](const auto& p) { return p.first == &page; }),
                  pinned_.end());
    if (tab_ == Tab::Options) Refresh();
    DrawDock();
}

void DebugService::AddMorePage(const std::string& title, std::function<void()> open) {
    morePages_.emplace_back(title, std::move(open));
    if (tab_ == Tab::More) Refresh();
}

void DebugService::AddSystemInfo(const std::string& title, const std::string& value, const std::string& category) {
    info_.push_back({title, value, category});
    if (tab_ == Tab::System) Refresh();
}

// ---- the panel ----

void DebugService::ShowDebugPanel(bool) {
    if (!panel_) return;
    panel_->SetActive(true);
    if (dock_) dock_->SetActive(false);
    Refresh();
}

void DebugService::HideDebugPanel() {
    if (panel_) panel_->SetActive(false);
    DrawDock();
}

bool DebugService::IsDebugPanelVisible() const { return panel_ && panel_->activeSelf(); }

void DebugService::ShowTab(Tab tab) {
    tab_ = tab;
    Refresh();
}

void DebugService::Refresh() {
    if (IsDebugPanelVisible()) DrawRows();
}

void DebugService::OnPageChanged(const std::string&) {
    // A value row re-reads its getter: redraw what shows it.
    Refresh();
    DrawDock();
}

namespace {

void DrawRow(engine::GameObject& list, const Row& row) {
    engine::GameObject& item = ListItem(list, "Row_" + row.member, 110);
    switch (row.kind) {
        case RowKind::Action:
        case RowKind::Link:
        case RowKind::HUD: {
            engine::Image& face = Paint(item, row.kind == RowKind::Link ? kLink : kAction);
            Caption(item, row.Title(), 40);
            Press(item, face, [invoke = row.invoke] {
                if (invoke) invoke();
            });
            break;
        }
        case RowKind::Switch: {
            engine::Image& back = Paint(item, kRow);
            engine::Text& label = Caption(item, row.Title(), 40, engine::TextAnchor::MiddleLeft);
            label.rectTransform()->SetOffsetMin({30, 0});
            engine::GameObject& box = Node(item, "Check", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {80, 80});
            Paint(box, kField);
            engine::GameObject& mark = Node(box, "Mark", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {56, 56});
            engine::Image& tick = Paint(mark, Rgb(0x3DBB6A));
            tick.SetRaycastTarget(false);
            auto& toggle = item.AddComponent<engine::Toggle>();
            toggle.SetTargetGraphic(&back);
            toggle.SetGraphic(&tick);
            toggle.SetIsOnWithoutNotify(row.readBool && row.readBool());
            toggle.onValueChanged().AddListener([write = row.writeBool](bool on) {
                if (write) write(on);
            });
            break;
        }
        case RowKind::Value: {
            Paint(item, kRow).SetRaycastTarget(false);
            engine::Text& label =
                Caption(item, row.Title() + ": " + row.ValueText(), 38, engine::TextAnchor::MiddleLeft);
            label.rectTransform()->SetOffsetMin({30, 0});
            break;
        }
        case RowKind::Text:
        case RowKind::Number: {
            Paint(item, kRow).SetRaycastTarget(false);
            engine::Text& label = Caption(item, row.Title(), 38, engine::TextAnchor::MiddleLeft);
            label.rectTransform()->SetOffsetMin({30, 0});
            engine::GameObject& fieldGo =
                Node(item, "Field", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {420, 86});
            engine::Image& fieldFace = Paint(fieldGo, kField);
            engine::Text& fieldText = Caption(fieldGo, "", 38, engine::TextAnchor::MiddleLeft, Rgb(0x1A1730));
            fieldText.rectTransform()->SetOffsetMin({16, 0});
            auto& field = fieldGo.AddComponent<engine::InputField>();
            field.SetTargetGraphic(&fieldFace);
            field.SetTextComponent(&fieldText);
            field.SetTextWithoutNotify(row.ValueText());
            if (row.kind == RowKind::Text) {
                field.onEndEdit().AddListener([write = row.writeText](const std::string& text) {
                    if (write) write(text);
                });
            } else {
                field.SetContentType(engine::InputField::ContentType::IntegerNumber);
                engine::Ref<engine::InputField> self(&field);
                field.onEndEdit().AddListener([self, read = row.readInt, write = row.writeInt](const std::string& text) {
                    const std::optional<int> value = ParseInteger(text);
                    if (value && write) write(*value);
                    // A refused text shows the held value again.
                    if (self && read) self->SetTextWithoutNotify(std::to_string(read()));
                });
            }
            break;
        }
    }
}

void DrawHeading(engine::GameObject& list, const std::string& category) {
    engine::GameObject& item = ListItem(list, "Category_" + category, 80);
    engine::Text& label = Caption(item, category, 36, engine::TextAnchor::LowerLeft, Rgb(0xB9B2E0));
    label.rectTransform()->SetOffsetMin({10, 6});
}

}  // namespace

void DebugService::DrawRows() {
    if (!list_) return;
    engine::Transform& content = list_->transform();
    for (int i = content.childCount() - 1; i >= 0; --i) engine::DestroyImmediate(&content.GetChild(i)->gameObject());
    if (tab_ == Tab::Options) {
        std::vector<const Row*> rows;
        for (const OptionContainer* page : pages_)
            for (const Row& r : page->Rows()) rows.push_back(&r);
        for (const RowGroup& g : Arrange(rows)) {
            DrawHeading(*list_, g.category);
            for (const Row* r : g.rows) DrawRow(*list_, *r);
        }
    } else if (tab_ == Tab::System) {
        std::vector<std::string> order;
        for (const SystemInfo& i : info_)
            if (std::find(order.begin(), order.end(), i.category) == order.end()) order.push_back(i.category);
        for (const std::string& category : order) {
            DrawHeading(*list_, category);
            for (const SystemInfo& i : info_) {
                if (i.category != category) continue;
                engine::GameObject& item = ListItem(*list_, "Info_" + i.title, 100);
                Paint(item, kRow).SetRaycastTarget(false);
                engine::Text& label = Caption(item, i.title + ": " + i.value, 36, engine::TextAnchor::MiddleLeft);
                label.rectTransform()->SetOffsetMin({30, 0});
            }
        }
    } else {
        DrawHeading(*list_, "Pages");
        for (const auto& [title, open] : morePages_) {
            engine::GameObject& item = ListItem(*list_, "Page_" + title, 110);
            engine::Image& face = Paint(item, kLink);
            Caption(item, title, 40);
            Press(item, face, [open = open] {
                if (open) open();
            });
        }
    }
}

// ---- pinning ----

void DebugService::PinAllOptions(const std::string& category) {
    for (OptionContainer* page : pages_) {
        bool has = false;
        for (const Row& r : page->Rows()) has = has || r.Group() == category;
        if (has) pinned_.emplace_back(page, category);
    }
    DrawDock();
}

void DebugService::ClearPinnedOptions() {
    pinned_.clear();
    DrawDock();
}

std::vector<const Row*> DebugService::PinnedRows() const {
    std::vector<const Row*> rows;
    for (const auto& [page, category] : pinned_)
        for (const Row& r : page->Rows())
            if (r.Group() == category) rows.push_back(&r);
    return rows;
}

void DebugService::DrawDock() {
    if (!dock_) return;
    engine::Transform& content = dock_->transform();
    for (int i = content.childCount() - 1; i >= 0; --i) engine::DestroyImmediate(&content.GetChild(i)->gameObject());
    const std::vector<const Row*> rows = PinnedRows();
    dock_->SetActive(!rows.empty() && !IsDebugPanelVisible());
    for (const Row* r : rows) DrawRow(*dock_, *r);
}

// ---- the tab's area ----

void TriggerArea::Tap() {
    DebugService* service = DebugService::Instance();
    if (!service) return;
    const double now = engine::Time::unscaledTime();
    if (lastTap_ >= 0 && now - lastTap_ <= DebugService::kDoubleTapSeconds) {
        lastTap_ = -1;
        service->ShowDebugPanel();
        return;
    }
    lastTap_ = now;
}

}  // namespace platform::debugconsole
