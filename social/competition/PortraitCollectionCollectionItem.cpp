/*
 * Runs one expandable row of the portrait collections list: a title, a summary cell shown while
 * the row is closed and a grid of portrait cells shown while it is open. Init or
 * InitDefaultCollection binds the row to a collection and closes it; the grid's cells are made
 * later, on the first expand. ExpandRoutine then switches the two sections and hands over to
 * Opening or Closing, which animate fade, arrow and height. What the cells show comes from the
 * event and data controllers and the player's profile, and is redrawn when the avatar changes. The
 * row and cell templates are built and registered at the end.
 */
#include "social/competition/PortraitCollectionCollectionItem.h"

#include <algorithm>
#include <vector>

#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/text/Unicode.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "social/competition/KVPortraitDataController.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "social/competition/PortraitCollectionPortraitItem.h"
#include "social/competition/PortraitCollectionScreens.h"
#include "social/leagues/AvatarConfig.h"
#include "social/leagues/Profile.h"

using WidgetStyle::Hex;

namespace {

// A plain collection, the special rewards and the starter set share this class; comparing
// thisCollection with this name is what selects the special branch.
constexpr const char* kSpecial = OMBPortraitCollectionController::SPECIAL_REWARDS;
constexpr float kArrowClosed = -90;
constexpr float kArrowOpen = 90;
// Top padding that keeps the grid's first line of cells under the row's texts: the body text is
// centred 104 below the top edge and 50 high, so it ends at 129, which leaves a gap of 41.
constexpr int kCollectionTopInset = 170;

OMBPortraitCollectionController* Event() { return OMBPortraitCollectionController::Instance(); }
KVPortraitDataController* Data() { return KVPortraitDataController::Instance(); }

// Empty both when nothing is unlocked and when there is no data controller, so callers need only
// the one check.
std::vector<std::string> UnlockedIn(const std::string& collection) {
    KVPortraitDataController* data = Data();
    return data ? data->GetUnlockedPortraitsByCollection(collection) : std::vector<std::string>{};
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Empty without a profile, and also when the player uses a starter picture instead of a portrait.
// Callers test for empty first, so that an empty reward name is not taken for a match.
std::string PortraitInUse() {
    const MXR::Social::Profile* me = PortraitScreens::MyProfile();
    return me ? me->Portrait_ID : std::string();
}

}  // namespace

void PortraitCollectionCollectionItem::Register() {
    engine::TypeRegistry::Register<PortraitCollectionCollectionItem>("PortraitCollectionCollectionItem");
    NotificationCenter::RegisterHandler<PortraitCollectionCollectionItem>(
        PortraitScreens::kAvatarChanged, &PortraitCollectionCollectionItem::OnAvatarChanged);
}

bool PortraitCollectionCollectionItem::IsSpecial() const { return thisCollection == kSpecial; }

// Looks at the grid section's own active flag, which ExpandRoutine has just flipped; it says which
// way the row is going, not whether the grid is visible on screen.
bool PortraitCollectionCollectionItem::GridShown() const {
    return allPortraitsSection && allPortraitsSection->gameObject().activeSelf();
}

// The cast is there only to look up the component from a const method; nothing is changed through
// it. Gives 0 when the row has no RectTransform.
float PortraitCollectionCollectionItem::Height() const {
    auto* rect = const_cast<PortraitCollectionCollectionItem*>(this)->GetComponent<engine::RectTransform>();
    return rect ? rect->sizeDelta().y : 0;
}

// The column the row sits in lays its rows out again.
static void Relayout(engine::RectTransform& rect) {
    if (auto* parent = dynamic_cast<engine::RectTransform*>(rect.parent()))
        engine::LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

// Keeps the width and changes only the height. The parent has to be marked each time, or the rows
// below would not move while this one grows or shrinks.
void PortraitCollectionCollectionItem::SetHeight(float height) {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    rect->SetSizeDelta({rect->sizeDelta().x, height});
    Relayout(*rect);
}

// The promo rect is optional: BuildRow does not set it, so for rows from these templates this does
// nothing until something assigns one.
void PortraitCollectionCollectionItem::SetPromoHeight(float height) {
    if (!promoRectToExpand) return;
    promoRectToExpand->SetSizeDelta({promoRectToExpand->sizeDelta().x, height});
    Relayout(*promoRectToExpand);
}

// Finds the section's CanvasGroup or adds one, so the fades work on sections that were built
// without it. Null only for a null rect.
engine::CanvasGroup* PortraitCollectionCollectionItem::Group(engine::RectTransform* rect) {
    if (!rect) return nullptr;
    auto* group = rect->gameObject().GetComponent<engine::CanvasGroup>();
    return group ? group : &rect->gameObject().AddComponent<engine::CanvasGroup>();
}

// ---- observing ----

void PortraitCollectionCollectionItem::Observe(bool on) { PortraitScreens::ObserveAvatarChanges(this, on, observing_); }

void PortraitCollectionCollectionItem::OnEnable() { Observe(true); }
void PortraitCollectionCollectionItem::OnDisable() { Observe(false); }
void PortraitCollectionCollectionItem::OnDestroy() { Observe(false); }

// A row that was opened before refreshes its cells, and FillGrid brings the summary up to date as
// well. A row never opened redraws just the summary, so an avatar change does not create cells
// nobody has asked for.
void PortraitCollectionCollectionItem::OnAvatarChanged(const Notification&) {
    if (hasInitCollection) {
        FillGrid();
        return;
    }
    DrawSummary();
}

// Both set-up methods call this and a row can be set up more than once; wired_ keeps it at one
// click listener. The listener holds a Ref and tests it, so a click arriving after the row is gone
// does nothing.
void PortraitCollectionCollectionItem::WireExpand() {
    if (wired_ || !expandButton) return;
    wired_ = true;
    engine::Ref<PortraitCollectionCollectionItem> self(this);
    expandButton->onClick().AddListener([self] {
        if (self) self->OnExpandClicked(false);
    });
}

// ---- set-up ----

float PortraitCollectionCollectionItem::Progress() const {
    OMBPortraitCollectionController* event = Event();
    KVPortraitDataController* data = Data();
    if (!event || !data) return 0;
    const int kept = event->GetCollectionCurrentProgress(thisCollection);
    if (kept <= 0 || data->IsCollectionFullyUnlocked(thisCollection)) return 0;
    const int price = event->GetCollectionNextUnlockCost(thisCollection);
    return price > 0 ? static_cast<float>(kept) / static_cast<float>(price) : 0;
}

// Draws nothing for the starter set, whose summary section stays hidden, nor before a collection
// has been assigned.
void PortraitCollectionCollectionItem::DrawSummary() {
    if (!collectionPortrait || IsStarterSet() || thisCollection.empty()) return;
    if (IsSpecial()) {
        const std::vector<std::string> unlocked = UnlockedIn(kSpecial);
        if (unlocked.empty()) {
            engine::Log::Error("No unlocked special reward portraits");
            return;
        }
        collectionPortrait->InitSpecialRewardStar(unlocked.front());
        return;
    }
    OMBPortraitCollectionController* event = Event();
    KVPortraitDataController* data = Data();
    const bool complete = data && data->IsCollectionFullyUnlocked(thisCollection);
    // The summary stands for the collection's reward portrait, so it is marked as in use only when
    // the player wears that one, not any other portrait of the collection.
    const bool inUse = event && !PortraitInUse().empty() &&
                       PortraitInUse() == event->GetCollectionRewardPotrait(thisCollection);
    collectionPortrait->InitCollection(thisCollection, complete, inUse, Progress());
}

// The name must be stored first: IsSpecial and DrawSummary read it. The special sizes must
// likewise be set before SetHeight uses defaultSize; other collections keep the size the template
// gave them.
void PortraitCollectionCollectionItem::Init(const std::string& collectionName) {
    thisCollection = collectionName;
    myPortraits.clear();
    // Makes the next expand call FillGrid again, for the new collection.
    hasInitCollection = false;
    WireExpand();
    if (collectionTitle) collectionTitle->SetText(PortraitScreens::CollectionTitle(collectionName));
    if (IsSpecial()) {
        if (collectionText) collectionText->gameObject().SetActive(false);
        defaultSize = kSpecialDefaultSize;
        expandToSize = kSpecialExpandSize;
    } else if (collectionText) {
        collectionText->gameObject().SetActive(true);
        collectionText->SetText(Localization::Localize("portrait_collection_expanded_body",
                                                       "Play levels and earn stars to unlock additional portraits!"));
    }
    SetHeight(defaultSize);
    if (collectionPortraitSection) collectionPortraitSection->gameObject().SetActive(true);
    if (allPortraitsSection) allPortraitsSection->gameObject().SetActive(false);
    DrawSummary();
}

// The starter set has no summary and no body text: closed, it is little more than a title, and its
// grid can start higher up than in the other rows.
void PortraitCollectionCollectionItem::InitDefaultCollection() {
    defaultSize = kStarterDefaultSize;
    expandToSize = kStarterExpandSize;
    myPortraits.clear();
    hasInitCollection = false;
    WireExpand();
    if (collectionTitle)
        collectionTitle->SetText(engine::ToUpper(Localization::Localize("portrait_collection_starter", "STARTER SET")));
    thisCollection = DEFAULT_COLLECTION;
    if (collectionText) collectionText->gameObject().SetActive(false);
    if (allPortraitsSection)
        if (auto* grid = allPortraitsSection->gameObject().GetComponent<engine::GridLayoutGroup>()) {
            // The padding is read, changed on one side and written back, so the other three sides
            // keep their values.
            engine::RectOffset padding = grid->padding();
            padding.top = kStarterTopInset;
            grid->SetPadding(padding);
        }
    SetHeight(kStarterDefaultSize);
    if (collectionPortraitSection) collectionPortraitSection->gameObject().SetActive(false);
    if (allPortraitsSection) allPortraitsSection->gameObject().SetActive(false);
}

// Keys are portrait names, or the picture index as text for the starter set. A live cell is
// reused, so filling the grid again updates cells instead of doubling them; an entry whose cell
// was destroyed is replaced. Null without a grid section or a usable template, which callers must
// check.
PortraitCollectionPortraitItem* PortraitCollectionCollectionItem::CellFor(const std::string& key) {
    auto it = myPortraits.find(key);
    if (it != myPortraits.end() && it->second) return it->second.get();
    if (!allPortraitsSection) return nullptr;
    engine::GameObject* made = engine::Templates::Instantiate(cellTemplate, allPortraitsSection.get());
    auto* cell = made ? made->GetComponent<PortraitCollectionPortraitItem>() : nullptr;
    if (!cell) {
        engine::Log::Error("PortraitCollectionCollectionItem: no cell template " + cellTemplate);
        return nullptr;
    }
    made->SetName(key);
    // New cells stay off until Opening switches them all on, by which time the grid is
    // transparent.
    made->SetActive(false);
    myPortraits[key] = cell;
    return cell;
}

// Creates missing cells and refreshes existing ones, so it serves both the first expand and later
// avatar changes.
void PortraitCollectionCollectionItem::FillGrid() {
    hasInitCollection = true;
    const MXR::Social::Profile* me = PortraitScreens::MyProfile();
    if (IsStarterSet()) {
        // A starter picture counts as in use only while no portrait is chosen: with AvatarId 3 and
        // an empty Portrait_ID cell 3 is marked, but with any portrait set no starter cell is.
        auto pictures = PortraitScreens::MemberPictures();
        const int count = pictures ? pictures->AvatarSpritesCount() : 0;
        for (int i = 0; i < count; ++i)
            if (PortraitCollectionPortraitItem* cell = CellFor(std::to_string(i)))
                cell->Init(i, me && me->AvatarId == i && me->Portrait_ID.empty());
        if (allPortraitsSection)
            if (auto* grid = allPortraitsSection->gameObject().GetComponent<engine::GridLayoutGroup>()) {
                engine::RectOffset padding = grid->padding();
                padding.bottom = kStarterBottomInset;
                grid->SetPadding(padding);
            }
        return;
    }
    KVPortraitDataController* data = Data();
    OMBPortraitCollectionController* event = Event();
    if (!data) return;
    const std::string inUse = PortraitInUse();
    const std::vector<std::string> unlocked = UnlockedIn(thisCollection);
    // Only the cell of this portrait receives the progress value; the others get 0, since stars
    // count towards one portrait at a time.
    const std::string next = event ? event->GetNextUnlockedPortrait(thisCollection) : std::string();
    const float progress = Progress();
    std::string lastSpecial;
    for (const std::string& name : data->GetPortraitNamesByCollection(thisCollection)) {
        if (IsSpecial()) {
            // Special rewards show collected portraits only; the rest get no cell at all rather
            // than a locked one.
            if (!KVPortraitDataController::IsPortraitCollected(kSpecial, name)) {
                engine::Log::Error(engine::Format(
                    "Not instantiating {0} portrait in special reward because player has not collected yet", name));
                continue;
            }
            if (PortraitCollectionPortraitItem* cell = CellFor(name))
                cell->InitSpecialRewardPortraits(name, name == inUse);
            lastSpecial = name;
            continue;
        }
        if (PortraitCollectionPortraitItem* cell = CellFor(name))
            cell->Init(name, Contains(unlocked, name), !inUse.empty() && name == inUse, name == next ? progress : 0);
    }
    if (!collectionPortrait) return;
    if (IsSpecial()) {
        // The summary star takes the last collected portrait in the data controller's order.
        if (!lastSpecial.empty()) collectionPortrait->InitSpecialRewardStar(lastSpecial);
        return;
    }
    DrawSummary();
}

// ---- opening and closing ----

void PortraitCollectionCollectionItem::OnExpandClicked(bool openOnly) {
    // Clicks and calls from code both come through here, so this test, and not just the disabled
    // button, keeps two animations from running on the same row.
    if (expanding_) return;
    StartRoutine(ExpandRoutine(openOnly));
}

// Without openOnly the row toggles; with it the row can only be opened, and without the animated
// wait. Filling the grid, switching the summary and switching the grid each happen in a separate
// frame, and the button stays disabled until the animation has ended.
engine::Routine PortraitCollectionCollectionItem::ExpandRoutine(bool openOnly) {
    expanding_ = true;
    if (expandButton) expandButton->SetInteractable(false);
    if (!hasInitCollection) FillGrid();
    co_await engine::NextFrame{};
    if (collectionPortraitSection) {
        const bool hidden = !collectionPortraitSection->gameObject().activeSelf();
        // The summary is flipped opposite to the grid: a closed row turns it off, an open row
        // turns it back on for Closing to fade in. The starter set keeps it off in both cases.
        collectionPortraitSection->gameObject().SetActive(hidden && !IsStarterSet());
    }
    co_await engine::NextFrame{};
    if (allPortraitsSection) {
        auto& grid = allPortraitsSection->gameObject();
        grid.SetActive(openOnly ? true : !grid.activeSelf());
    }
    co_await engine::NextFrame{};
    // The grid's new state picks the direction. With openOnly and no grid section neither branch
    // runs.
    if (GridShown())
        co_await Opening(openOnly);
    else if (!openOnly)
        co_await Closing();
    if (expandButton) expandButton->SetInteractable(true);
    expanding_ = false;
}

engine::Routine PortraitCollectionCollectionItem::Opening(bool skipWait) {
    const float fade = skipWait ? 0.0f : 0.2f;
    if (engine::CanvasGroup* summary = Group(collectionPortraitSection.get())) {
        if (fade > 0) {
            engine::tween::Fade(*summary, 0, fade);
            co_await engine::Seconds{fade};
        } else {
            summary->SetAlpha(0);
        }
    }
    if (collectionPortraitSection) collectionPortraitSection->gameObject().SetActive(false);
    if (expandImage) engine::tween::LocalRotateZ(expandImage->transform(), kArrowOpen, 0.3f);
    engine::CanvasGroup* grid = Group(allPortraitsSection.get());
    // Transparent before the cells are switched on, so they do not flash up at full strength
    // before the row has grown.
    if (grid) grid->SetAlpha(0);
    for (auto& [name, cell] : myPortraits)
        if (cell) cell->gameObject().SetActive(true);
    co_await engine::NextFrame{};
    // The height the row has now is the floor for the growth below.
    const float start = Height();
    const float promoStart = promoRectToExpand ? promoRectToExpand->sizeDelta().y : 0;
    if (toggleOnOpen) toggleOnOpen->SetIsOn(!toggleOnOpen->isOn());
    // The immediate path sets the final height and opacity in one step; only the arrow still turns
    // over its 0.3 seconds.
    if (skipWait) {
        SetHeight(expandToSize);
        if (grid) grid->SetAlpha(1);
        if (promoRectToExpand) SetPromoHeight(std::max(promoStart, promoExpandSize));
        co_return;
    }
    engine::Ref<PortraitCollectionCollectionItem> self(this);
    engine::Ref<engine::CanvasGroup> gridRef(grid);
    engine::Tweens::Value(0, 1, 0.3f,
                          [self, gridRef, start, promoStart](float p) {
                              if (!self) return;
                              // The floor keeps the row from first collapsing to 0. With a start
                              // of 466 and a target of 1000, p = 0.3 gives 300 and the row stays
                              // at 466; p = 0.5 gives 500 and it grows.
                              self->SetHeight(std::max(start, p * self->expandToSize));
                              if (gridRef) gridRef->SetAlpha(p);
                              if (self->promoRectToExpand)
                                  self->SetPromoHeight(std::max(promoStart, p * self->promoExpandSize));
                          })
        .SetTarget(this);
    // As long as the tween, so the button is not enabled again before the row has its full height.
    co_await engine::Seconds{0.3f};
}

engine::Routine PortraitCollectionCollectionItem::Closing() {
    // The grid was toggled off to get here: it fades while still shown.
    if (allPortraitsSection) allPortraitsSection->gameObject().SetActive(true);
    if (engine::CanvasGroup* grid = Group(allPortraitsSection.get())) engine::tween::Fade(*grid, 0, 0.2f);
    co_await engine::Seconds{0.2f};
    // Switched off only after the fade's 0.2 seconds, and before the row starts to shrink.
    if (allPortraitsSection) allPortraitsSection->gameObject().SetActive(false);
    if (expandImage) engine::tween::LocalRotateZ(expandImage->transform(), kArrowClosed, 0.3f);
    if (toggleOnOpen) toggleOnOpen->SetIsOn(!toggleOnOpen->isOn());
    // Skipped for the starter set, whose summary is off. Opening may have left the group at alpha
    // 0, so the fade to 1 is also what makes the summary visible again.
    if (collectionPortraitSection && collectionPortraitSection->gameObject().activeSelf())
        if (engine::CanvasGroup* summary = Group(collectionPortraitSection.get())) {
            summary->SetAlpha(0);
            engine::tween::Fade(*summary, 1, 0.3f);
        }
    engine::Ref<PortraitCollectionCollectionItem> self(this);
    engine::Tweens::Value(1, 0, 0.4f,
                          [self](float p) {
                              if (!self) return;
                              // The mirror of Opening: p runs from 1 to 0 and the closed height is
                              // the floor. With 1000 open and 466 closed, p = 0.6 gives 600 and p
                              // = 0.4 stops at 466, so the row ends exactly at defaultSize.
                              self->SetHeight(std::max(self->defaultSize, p * self->expandToSize));
                              if (self->promoRectToExpand)
                                  self->SetPromoHeight(std::max(self->promoDefaultSize, p * self->promoExpandSize));
                          })
        .SetTarget(this);
    co_await engine::Seconds{0.4f};
}

// ---- templates ----

namespace {

using engine::GameObject;

// Builds a closed row and fills in the component's references. The root is anchored and pivoted at
// its top edge, so a change of height extends it downwards and leaves the title in place.
PortraitCollectionCollectionItem& BuildRow(GameObject& root, float height, float summaryY, bool special) {
    using namespace WidgetStyle;
    Place(root, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {940, height});
    ShapeImage(root, "shape/rounded_panel/40", special ? Hex(0xFFF1D6) : Hex(0xFFFFFF)).SetRaycastTarget(false);
    auto& row = root.AddComponent<PortraitCollectionCollectionItem>();
    row.defaultSize = height;

    GameObject& title = Child(root, "Title");
    // The title is 220 narrower than the row and shifted 40 to the left: in a row 940 wide it
    // spans 70 to 790, clear of the expand button, which starts at 828.
    Place(title, {0, 1}, {1, 1}, {0.5f, 0.5f}, {-40, -46}, {-220, 60});
    row.collectionTitle = &Label(title, "Text", "", 46, Hex(0x2A1F5C));
    row.collectionTitle->SetAlignment(engine::TextAnchor::MiddleLeft);
    row.collectionTitle->SetRaycastTarget(false);

    GameObject& body = Child(root, "Body");
    Place(body, {0, 1}, {1, 1}, {0.5f, 0.5f}, {-40, -104}, {-220, 50});
    row.collectionText = &Label(body, "Text", "", 30, Hex(0x5B4E8C));
    row.collectionText->SetAlignment(engine::TextAnchor::MiddleLeft);
    row.collectionText->SetRaycastTarget(false);

    GameObject& expand = At(root, "ExpandButton", {1, 1}, {-70, -46}, {84, 84});
    engine::Image& face = ShapeImage(expand, "shape/circle", Hex(0x6C4FD8));
    row.expandButton = &TintButton(expand, face);
    GameObject& arrow = At(expand, "Arrow", {0.5f, 0.5f}, {0, 0}, {44, 44});
    row.expandImage = &ShapeImage(arrow, "shape/arrow", engine::Color::white());
    row.expandImage->SetRaycastTarget(false);
    // Has to agree with kArrowClosed, the angle Closing turns the arrow back to.
    arrow.transform().SetLocalEulerAngles({0, 0, -90});

    GameObject& summary = At(root, "Summary", {0.5f, 1}, {0, summaryY}, {PortraitCollectionPortraitItem::kWidth,
                                                                          PortraitCollectionPortraitItem::kHeight});
    row.collectionPortraitSection = summary.GetComponent<engine::RectTransform>();
    summary.AddComponent<engine::CanvasGroup>();
    if (GameObject* cell = engine::Templates::Instantiate(PortraitCollectionPortraitItem::kTemplatePath, &summary.transform())) {
        cell->SetName("SummaryCell");
        row.collectionPortrait = cell->GetComponent<PortraitCollectionPortraitItem>();
    }

    GameObject& grid = Child(root, "Grid");
    Stretch(grid);
    grid.AddComponent<engine::CanvasGroup>();
    auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
    layout.SetCellSize({PortraitCollectionPortraitItem::kWidth, PortraitCollectionPortraitItem::kHeight});
    layout.SetSpacing({24, 24});
    layout.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout.SetConstraintCount(4);
    layout.SetChildAlignment(engine::TextAnchor::UpperCenter);
    // Left, right, top, bottom. InitDefaultCollection replaces the top inset and FillGrid the
    // bottom one for the starter set.
    layout.SetPadding({0, 0, kCollectionTopInset, 40});
    row.allPortraitsSection = grid.GetComponent<engine::RectTransform>();
    grid.SetActive(false);
    return row;
}

}  // namespace

// The cell template is registered ahead of the rows because BuildRow instantiates it for the
// summary. Special rows place their summary 50 higher, at -240 instead of -290, as Init hides
// their body text.
void RegisterPortraitRows() {
    PortraitCollectionCollectionItem::Register();
    engine::Templates::Register(PortraitCollectionPortraitItem::kTemplatePath,
                                &PortraitCollectionPortraitItem::BuildTemplate);
    engine::Templates::Register(PortraitCollectionCollectionItem::kTemplatePath,
                                [](GameObject& root) { BuildRow(root, 466, -290, false); });
    engine::Templates::Register(PortraitCollectionCollectionItem::kSpecialTemplatePath, [](GameObject& root) {
        BuildRow(root, PortraitCollectionCollectionItem::kSpecialDefaultSize, -240, true);
    });
}
