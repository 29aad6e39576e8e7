/*
 * Builds a debug overlay out of UI objects and fills it from registered pages, info entries and
 * page links. One service, held in a static and created by Init, owns the corner tab, the panel
 * with its three tabs and the dock of pinned rows. Rows are not updated in place: a change clears
 * the list and draws it again from the current data, through the same row code for panel and dock.
 * The panel's list is drawn only while the panel is visible, and the dock is shown only while it
 * is not.
 */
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

// The single owner of the service. It is empty before Init and after ResetStatics, which is why
// callers of Instance must expect null.
std::unique_ptr<DebugService>& Held() {
    static std::unique_ptr<DebugService> held;
    return held;
}

// Splits 0xRRGGBB into bytes: 0x4B6FD8 gives 75, 111 and 216.
engine::Color Rgb(unsigned rgb, float alpha = 1) {
    return engine::Color::FromBytes((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255).WithAlpha(alpha);
}

// Creates a child and places it in its parent. Where the two anchors differ on an axis, the size
// is added to the stretched span: anchors 0 and 1 with a width of -40 leave the child 40 units
// narrower than the parent.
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

constexpr const char* kRounded = "shape/rounded_panel/24";

engine::Image& Paint(engine::GameObject& go, engine::Color colour, const char* sprite = kRounded) {
    auto& image = go.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(colour);
    // Only names that begin with this prefix are sliced, which keeps their corners in shape at any
    // size; "shape/white", "shape/arrow" and "shape/check" are drawn plainly.
    if (std::string(sprite).rfind("shape/rounded_panel", 0) == 0) image.SetType(engine::Image::Type::Sliced);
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
    // Labels cover their whole parent, so they must let taps through to the button or toggle
    // beneath.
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

// Takes the drawn rows away. A row's own button may be the one whose tap
// redraws the list, so its object must outlive the call: hidden at once (out
// of the layout and of the taps), destroyed at the end of the frame.
void ClearList(engine::Transform& content) {
    // Collected first because detaching a child changes the very list that is being walked.
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < content.childCount(); ++i) children.push_back(&content.GetChild(i)->gameObject());
    for (engine::GameObject* child : children) {
        child->SetActive(false);
        child->transform().SetParent(nullptr, false);
        engine::Destroy(child);
    }
}

// A row of the list: fixed height in the vertical layout.
engine::GameObject& ListItem(engine::GameObject& list, const std::string& name, float height) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, &list);
    auto& element = go->AddComponent<engine::LayoutElement>();
    // Minimum and preferred height are the same, so a long list scrolls instead of having its rows
    // squeezed.
    element.SetPreferredHeight(height);
    element.SetMinHeight(height);
    return *go;
}

const engine::Color kPanel = Rgb(0x14121E);
const engine::Color kHeader = Rgb(0x2B2740);
const engine::Color kRow = Rgb(0x2E2A45);
const engine::Color kAction = Rgb(0x4B6FD8);
const engine::Color kLink = Rgb(0x2F8A5E);
const engine::Color kHud = Rgb(0x7A4FC9);
const engine::Color kTabIdle = Rgb(0x3C3760);
const engine::Color kField = Rgb(0xF2F0FA);
const engine::Color kMuted = Rgb(0xB9B2E0);

}  // namespace

DebugService* DebugService::Instance() { return Held().get(); }

// Later calls return the same service and build nothing. The object is stored before Build runs,
// so Instance already answers while the overlay is being made.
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

// Runs once, from Init, and creates the tab, the dock and the panel under one root that survives
// scene changes. The panel is filled in while active and hidden in the last step.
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
    engine::Image& tabFace = Paint(tab, Rgb(0x6A3FD0));
    Caption(tab, kTriggerCaption, 40);
    // The handlers look the service up when tapped instead of capturing it, so a tap that comes
    // after ResetStatics does nothing.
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
    // The dock is created with height 0 and takes its height from the rows in it. Its width leaves
    // one trigger size free on either side, which keeps it clear of the tab.
    auto& dockFit = dock.AddComponent<engine::ContentSizeFitter>();
    dockFit.SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    dock_ = &dock;

    // The panel.
    engine::GameObject& panel = Fill(*root, "DebugPanel");
    Paint(panel, kPanel, "shape/white");
    panel_ = &panel;
    engine::GameObject& header = Node(panel, "Header", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150});
    Paint(header, kHeader, "shape/white");
    // The order must match the Tab enum, because the loop index is cast to it here and compared
    // with it in MarkTab.
    const char* tabs[] = {"Options", "System", "More"};
    for (int i = 0; i < 3; ++i) {
        // With a step of 236 and a width of 220 the tabs start at 24, 260 and 496, 16 units apart.
        engine::GameObject& b = Node(header, std::string("Tab") + tabs[i], {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                                     {24 + i * 236.0f, 0}, {220, 100});
        engine::Image& face = Paint(b, kTabIdle);
        Caption(b, tabs[i], 40);
        const Tab which = static_cast<Tab>(i);
        Press(b, face, [which] {
            if (DebugService* s = Instance()) s->ShowTab(which);
        });
        tabs_[i] = &b;
    }
    MarkTab();
    // An empty place for a control supplied from outside. The close button takes 24 to 134 units
    // from the right edge, and this slot starts at 164, leaving a gap of 30.
    header_ = &Node(header, "HeaderSlot", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-164, 0}, {110, 110});
    engine::GameObject& close = Node(header, "CloseButton", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {110, 110});
    engine::Image& closeFace = Paint(close, Rgb(0xD0453B));
    Caption(close, "\u2715", 56);
    Press(close, closeFace, [] {
        if (DebugService* s = Instance()) s->HideDebugPanel();
    });

    // The top edge lies 160 below the panel's top, 10 under the 150-high header. The height is the
    // panel's less 180, which leaves 20 at the bottom, and the width leaves 20 on each side.
    engine::GameObject& view = Node(panel, "Scroll", {0, 0}, {1, 1}, {0.5f, 1}, {0, -160}, {-40, -180});
    // Almost invisible, but it gives the view a graphic that can receive drags in the gaps between
    // rows.
    Paint(view, Rgb(0x000000, 0.01f));
    view.AddComponent<engine::RectMask2D>();
    // Anchored and pivoted at the top, so the content grows downwards as rows are added.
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
    // The token is kept beside the page because it is what takes the listener off again in
    // RemoveOptionContainer.
    const int token = page.AddPropertyChangedListener([this](const std::string& member) { OnPageChanged(member); });
    listeners_.emplace_back(&page, token);
}

// Only the address is kept, so the page must outlive its registration: call RemoveOptionContainer
// before destroying it.
void DebugService::AddOptionContainer(OptionContainer& page) {
    // A page added twice would be listed twice and would redraw everything twice per change.
    if (std::find(pages_.begin(), pages_.end(), &page) != pages_.end()) return;
    pages_.push_back(&page);
    Listen(page);
    if (tab_ == Tab::Options) Refresh();
}

// Drops everything that refers to the page, its listeners and its pins included, before the
// redraws below read the lists again.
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
    // The panel has to be active before Refresh, which draws nothing for a hidden panel. The flag
    // in the signature is ignored.
    panel_->SetActive(true);
    if (dock_) dock_->SetActive(false);
    Refresh();
}

void DebugService::HideDebugPanel() {
    if (panel_) panel_->SetActive(false);
    // Comes after hiding the panel, because DrawDock asks whether the panel is visible to decide
    // if the dock may show.
    DrawDock();
}

bool DebugService::IsDebugPanelVisible() const { return panel_ && panel_->activeSelf(); }

// Also works while the panel is hidden: the choice is kept and its rows are drawn at the next
// ShowDebugPanel.
void DebugService::ShowTab(Tab tab) {
    tab_ = tab;
    MarkTab();
    Refresh();
}

void DebugService::MarkTab() {
    for (int i = 0; i < 3; ++i)
        if (tabs_[i])
            if (auto* face = tabs_[i]->GetComponent<engine::Image>())
                face->SetColor(static_cast<int>(tab_) == i ? kAction : kTabIdle);
}

void DebugService::Refresh() {
    if (IsDebugPanelVisible()) DrawRows();
}

// The member's name is not used: one changed value may affect other rows, so both lists are
// redrawn whole.
void DebugService::OnPageChanged(const std::string&) {
    // A value row re-reads its getter: redraw what shows it.
    Refresh();
    DrawDock();
}

namespace {

// A left-aligned caption inset from the row's edge.
engine::Text& RowCaption(engine::GameObject& item, const std::string& text, float rightInset = 30) {
    // The right inset keeps the title clear of the control there. A number field, for example,
    // takes 420 + 16 = 436 units and its row passes 470.
    engine::Text& label = Caption(item, text, 38, engine::TextAnchor::MiddleLeft);
    label.rectTransform()->SetOffsetMin({30, 0});
    label.rectTransform()->SetOffsetMax({-rightInset, 0});
    return label;
}

// The mark on the right of a row that opens something: an arrow for a page,
// a sheet for a text window.
void OpenMark(engine::GameObject& item, bool page) {
    if (page) {
        engine::GameObject& mark = Node(item, "Mark", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {52, 52});
        Paint(mark, Rgb(0xFFFFFF, 0.85f), "shape/arrow").SetRaycastTarget(false);
    } else {
        engine::GameObject& mark = Node(item, "Mark", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {70, 70});
        Caption(mark, "\u25A4", 44, engine::TextAnchor::MiddleCenter, Rgb(0xFFFFFF, 0.85f));
    }
}

// A value row's text: its title and value, the separator left out when the
// title already ends with a colon.
std::string ValueCaption(const Row& row) {
    // "Level" with value 3 reads "Level: 3", and so does "Level:" with value 3.
    const std::string& title = row.Title();
    const bool colon = !title.empty() && title.back() == ':';
    return title + (colon ? " " : ": ") + row.ValueText();
}

void DrawRow(engine::GameObject& list, const Row& row) {
    // Multi-line values (pretty-printed records) get the room they need.
    const std::string valueText = row.kind == RowKind::Value ? ValueCaption(row) : std::string();
    // Lines are counted by their breaks: two breaks make 3 lines and a height of 56 + 3 * 44 =
    // 188. A single line gets the standard 104.
    const int lines = 1 + static_cast<int>(std::count(valueText.begin(), valueText.end(), '\n'));
    const float height = lines > 1 ? 56.0f + 44.0f * static_cast<float>(lines) : 104.0f;
    engine::GameObject& item = ListItem(list, "Row_" + row.member, height);
    switch (row.kind) {
        case RowKind::Action:
        case RowKind::Link:
        case RowKind::HUD: {
            const engine::Color face = row.kind == RowKind::Link ? kLink : row.kind == RowKind::HUD ? kHud : kAction;
            engine::Image& back = Paint(item, face);
            if (row.kind == RowKind::Action) {
                Caption(item, row.Title(), 40);
            } else {
                // Links open a page, HUD rows a text window: a mark on the right says so.
                RowCaption(item, row.Title(), 100);
                OpenMark(item, row.kind == RowKind::Link);
            }
            // The function is copied into the handler, so the tap does not depend on the row
            // object that was drawn.
            Press(item, back, [invoke = row.invoke] {
                if (invoke) invoke();
            });
            break;
        }
        case RowKind::Switch: {
            engine::Image& back = Paint(item, kRow);
            RowCaption(item, row.Title(), 140);
            engine::GameObject& box = Node(item, "Check", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {76, 76});
            Paint(box, kField, "shape/rounded_panel/16").SetRaycastTarget(false);
            engine::GameObject& mark = Node(box, "Mark", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
            engine::Image& tick = Paint(mark, Rgb(0x2FA55E), "shape/check");
            tick.SetRaycastTarget(false);
            // The toggle sits on the whole row and the box and tick ignore taps, so a tap anywhere
            // on the row flips it.
            auto& toggle = item.AddComponent<engine::Toggle>();
            toggle.SetTargetGraphic(&back);
            toggle.SetGraphic(&tick);
            // Set without notifying, as drawing a row must not write the value back. A row without
            // a reader shows as off.
            toggle.SetIsOnWithoutNotify(row.readBool && row.readBool());
            toggle.onValueChanged().AddListener([write = row.writeBool](bool on) {
                if (write) write(on);
            });
            break;
        }
        case RowKind::Value: {
            Paint(item, kRow).SetRaycastTarget(false);
            RowCaption(item, valueText);
            break;
        }
        case RowKind::Text:
        case RowKind::Number: {
            Paint(item, kRow).SetRaycastTarget(false);
            RowCaption(item, row.Title(), 470);
            engine::GameObject& fieldGo =
                Node(item, "Field", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-16, 0}, {420, 80});
            engine::Image& fieldFace = Paint(fieldGo, kField, "shape/rounded_panel/16");
            engine::Text& fieldText = Caption(fieldGo, "", 38, engine::TextAnchor::MiddleLeft, Rgb(0x1A1730));
            fieldText.rectTransform()->SetOffsetMin({18, 0});
            fieldText.rectTransform()->SetOffsetMax({-18, 0});
            // Typed text is shown literally, so markup entered by the user stays visible instead
            // of being applied.
            fieldText.SetSupportRichText(false);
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
                // Writing a value can notify the page's listener, which redraws the list and
                // destroys this very field. The reference is therefore tested again after the
                // write.
                engine::Ref<engine::InputField> self(&field);
                field.onEndEdit().AddListener([self, read = row.readInt, write = row.writeInt](const std::string& text) {
                    // Text that is no integer gives no value and skips the write. The field is
                    // then set from the reader in either case, so it also shows a number that the
                    // page has adjusted while storing it.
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
    engine::GameObject& item = ListItem(list, "Category_" + category, 76);
    engine::Text& label = Caption(item, category, 36, engine::TextAnchor::LowerLeft, kMuted);
    label.rectTransform()->SetOffsetMin({12, 8});
    // A thin rule under the heading.
    engine::GameObject& rule = Node(item, "Rule", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 3});
    Paint(rule, Rgb(0xB9B2E0, 0.35f), "shape/white").SetRaycastTarget(false);
}

}  // namespace

void DebugService::DrawRows() {
    if (!list_) return;
    engine::Transform& content = list_->transform();
    // Old rows go first for every tab, since all three draw into the same list.
    ClearList(content);
    if (tab_ == Tab::Options) {
        // Rows of all pages are gathered before Arrange, so the grouping sees them together. The
        // pointers are used only during this draw; the handlers copy the functions they need.
        std::vector<const Row*> rows;
        for (const OptionContainer* page : pages_)
            for (const Row& r : page->Rows()) rows.push_back(&r);
        for (const RowGroup& g : Arrange(rows)) {
            DrawHeading(*list_, g.category);
            for (const Row* r : g.rows) DrawRow(*list_, *r);
        }
    } else if (tab_ == Tab::System) {
        // Categories keep the order of their first appearance: entries filed under A, B, A give
        // the headings A and B, with both A entries under the first.
        std::vector<std::string> order;
        for (const SystemInfo& i : info_)
            if (std::find(order.begin(), order.end(), i.category) == order.end()) order.push_back(i.category);
        for (const std::string& category : order) {
            DrawHeading(*list_, category);
            for (const SystemInfo& i : info_) {
                if (i.category != category) continue;
                // Multi-line values (the build log) get the room they need.
                const int lines = 1 + static_cast<int>(std::count(i.value.begin(), i.value.end(), '\n'));
                // One line gives 56 + 44 = 100 units, three lines give 188.
                engine::GameObject& item = ListItem(*list_, "Info_" + i.title, 56.0f + 44.0f * static_cast<float>(lines));
                Paint(item, kRow).SetRaycastTarget(false);
                engine::Text& label = RowCaption(item, i.title + ": " + i.value);
                label.SetFontSize(36);
            }
        }
    } else {
        DrawHeading(*list_, "Pages");
        for (const auto& [title, open] : morePages_) {
            engine::GameObject& item = ListItem(*list_, "Page_" + title, 104);
            engine::Image& face = Paint(item, kLink);
            RowCaption(item, title, 100);
            OpenMark(item, true);
            // Copied by value, so the handler stays valid when morePages_ grows and moves its
            // entries.
            Press(item, face, [open = open] {
                if (open) open();
            });
        }
    }
}

// ---- pinning ----

void DebugService::PinAllOptions(const std::string& category) {
    // Looks only at the pages registered now; one added later is not pinned by this call. What is
    // stored is the page and the category, not the rows, so each dock drawing reads the current
    // rows.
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

// Rows come in the order of pinning and, within one page, in the page's own order.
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
    ClearList(content);
    const std::vector<const Row*> rows = PinnedRows();
    // The rows below are created even when the dock stays hidden, so they are in place when it is
    // next made active.
    dock_->SetActive(!rows.empty() && !IsDebugPanelVisible());
    for (const Row* r : rows) DrawRow(*dock_, *r);
}

// ---- the tab's area ----

void TriggerArea::Tap() {
    DebugService* service = DebugService::Instance();
    if (!service) return;
    // Unscaled time keeps the double tap working while the game is paused or slowed.
    const double now = engine::Time::unscaledTime();
    // A negative time means that no first tap is waiting. It is reset after a double tap, so a
    // third quick tap begins a new pair instead of opening the panel again.
    if (lastTap_ >= 0 && now - lastTap_ <= DebugService::kDoubleTapSeconds) {
        lastTap_ = -1;
        service->ShowDebugPanel();
        return;
    }
    // A tap that comes too late is not lost: it counts as the first of the next pair.
    lastTap_ = now;
}

}  // namespace platform::debugconsole
