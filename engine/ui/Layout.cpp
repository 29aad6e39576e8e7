/*
 * Sizes and places rects from what their components report. Changes go through Mark and Need into
 * a pending queue, which RebuildPending works off in passes of four phases: width inputs, width
 * controllers, height inputs, height controllers. Inputs flow from children to parents and
 * controllers from parents to children, so heights can depend on final widths.
 * ForceRebuildLayoutImmediate runs the same order at once over one subtree. The queue, heap and
 * counters live in UiRegistry, and each rect's needs and kept sizes in its LayoutNode.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/LayoutState.h"
#include "engine/ui/detail/UiParts.h"
#include "engine/ui/detail/UiRegistry.h"

namespace engine {

namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

using detail::LayoutAccess;
using detail::LayoutNode;
using detail::PartsOf;
using detail::UiRegistry;

bool IgnoresLayout(const GameObject& go) { return PartsOf(go).IgnoresLayout(); }

using Getter = float (ILayoutElement::*)() const;

// The highest priority wins, and among equals the larger value. Values of 50 and 80 at priority 0
// give 80, but adding 30 at priority 1 gives 30.
float LayoutProperty(const RectTransform& rect, Getter getter, float fallback) {
    if (!rect.gameObject().activeInHierarchy()) return fallback;
    float value = fallback;
    int best = INT_MIN;
    for (const auto& part : PartsOf(rect.gameObject()).layoutElements) {
        if (!part.active()) continue;
        float v = (part.ptr->*getter)();
        // A negative value means no opinion, so an element of lower priority can still decide this
        // property.
        if (v < 0) continue;
        int p = part.ptr->layoutPriority();
        if (p > best) {
            value = v;
            best = p;
        } else if (p == best && v > value) {
            value = v;
        }
    }
    return value;
}

// min, preferred (at least min), flexible on the axis, asked of the elements now.
void Measure(const RectTransform& rect, int axis, float out[3]) {
    out[0] = LayoutProperty(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0);
    // A preferred size below the minimum is raised to it: min 40 and preferred 30 give 40.
    out[1] = std::max(out[0], LayoutProperty(rect, axis == 0 ? &ILayoutElement::preferredWidth
                                                              : &ILayoutElement::preferredHeight, 0));
    out[2] = LayoutProperty(rect, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0);
}

// Measures and keeps the sizes; true when they differ from the kept ones.
bool Remeasure(RectTransform& rect, int axis) {
    LayoutNode& n = LayoutAccess::Node(rect);
    float s[3];
    Measure(rect, axis, s);
    // Bit 1 stands for widths and bit 2 for heights, so one axis can be known without the other.
    const uint8_t bit = static_cast<uint8_t>(1 << axis);
    // An axis never measured counts as changed, even if the numbers happen to match the node's
    // initial ones.
    bool changed = !(n.cached & bit) || s[0] != n.sizes[axis][0] || s[1] != n.sizes[axis][1] ||
                   s[2] != n.sizes[axis][2];
    for (int i = 0; i < 3; ++i) n.sizes[axis][i] = s[i];
    n.cached |= bit;
    return changed;
}

void CountLaidOut(RectTransform& rect) {
    auto& reg = UiRegistry::Get();
    LayoutNode& n = LayoutAccess::Node(rect);
    // The node carries the number of the last pass that touched it, so a rect handled in several
    // phases counts once per pass.
    if (n.visit == reg.layoutPass) return;
    n.visit = reg.layoutPass;
    ++reg.elementsLaidOut;
}

void CalculateOwnInputs(GameObject& go, int axis) {
    // Looked up afresh each time: a callback that changed the components
    // must not leave us walking a stale list.
    for (size_t i = 0;; ++i) {
        const auto& list = PartsOf(go).layoutElements;
        if (i >= list.size()) break;
        // A copy, not a reference: the callback below may change the list and move its entries.
        auto part = list[i];
        if (!part.active()) continue;
        if (axis == 0)
            part.ptr->CalculateLayoutInputHorizontal();
        else
            part.ptr->CalculateLayoutInputVertical();
    }
}

void RunControllers(GameObject& go, int axis) {
    // Self controllers come first in the list: a rect's own size, then what it
    // does to its children.
    for (size_t i = 0;; ++i) {
        const auto& list = PartsOf(go).controllers;
        if (i >= list.size()) break;
        auto part = list[i];
        if (!part.active()) continue;
        if (axis == 0)
            part.ptr->SetLayoutHorizontal();
        else
            part.ptr->SetLayoutVertical();
    }
}

// ---- whole subtrees (forced rebuilds, sizes never measured) ----

void CalculateInputs(RectTransform* rect, int axis) {
    if (!rect || !rect->gameObject().activeInHierarchy()) return;
    GameObject& go = rect->gameObject();
    {
        const auto& parts = PartsOf(go);
        if (!parts.HasActiveLayoutElement() && !parts.HasActiveGroup())
            return;  // nothing here reports sizes: this subtree has its own roots
    }
    CountLaidOut(*rect);
    // Children first: a parent's sizes are built from theirs.
    for (int i = 0, n = rect->childCount(); i < n; ++i)
        CalculateInputs(detail::AsRect(rect->GetChild(i)), axis);
    // Own inputs come after the children's, and Remeasure then keeps the result for the group
    // above to read through LayoutSizes.
    CalculateOwnInputs(go, axis);
    Remeasure(*rect, axis);
}

void ApplyControl(RectTransform* rect, int axis) {
    if (!rect || !rect->gameObject().activeInHierarchy()) return;
    GameObject& go = rect->gameObject();
    // The walk ends at the first rect without an active controller; layouts nested below such a
    // rect are not reached from here.
    if (!PartsOf(go).HasActiveController()) return;
    CountLaidOut(*rect);
    // Runs before the children are visited, so they place their own content at the size just given
    // to them.
    RunControllers(go, axis);
    for (int i = 0, n = rect->childCount(); i < n; ++i) ApplyControl(detail::AsRect(rect->GetChild(i)), axis);
}

// Widths are applied before heights are measured, because a wrapped text or a grid can only tell
// its height once its width is final. The new pass number lets CountLaidOut count each rect
// afresh.
void RebuildRoot(RectTransform& root) {
    auto& reg = UiRegistry::Get();
    ++reg.layoutRebuilds;
    ++reg.layoutPass;
    CalculateInputs(&root, 0);
    ApplyControl(&root, 0);
    CalculateInputs(&root, 1);
    ApplyControl(&root, 1);
}

// Climbs while the parent has an active group: for a text in a row in a column the root is the
// column. Null means the rect neither sits in a group nor controls anything itself.
RectTransform* LayoutRootOf(RectTransform& rect) {
    RectTransform* root = &rect;
    for (;;) {
        RectTransform* parent = root->parentRectTransform();
        if (!parent || !PartsOf(parent->gameObject()).HasActiveGroup()) break;
        root = parent;
    }
    if (root == &rect && !PartsOf(rect.gameObject()).HasActiveController()) return nullptr;
    return root;
}

RectTransform* g_current = nullptr;  // the root of a forced rebuild

// The number of ancestors, 0 at the top of the hierarchy. It orders the work within a phase.
int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

bool InGroup(const RectTransform& rect) {
    RectTransform* parent = rect.parentRectTransform();
    return parent && PartsOf(parent->gameObject()).HasActiveGroup();
}

// ---- the incremental stage ----
//
// Each rect keeps what is still to be done to it: its inputs (sizes) on an
// axis, and its controllers on an axis. A pass runs four phases, widths
// before heights as a full rebuild does: inputs bottom-up (deepest first),
// then controllers top-down (shallowest first). Measuring a rect whose sizes
// changed asks its group to measure and place again; a group that resizes a
// child asks the child to place its own children and to measure its height
// again. Everything else stays as it was.

enum : uint8_t {
    kInputs0 = 1,
    kControl0 = 2,
    kInputs1 = 4,
    kControl1 = 8,
    kAll = kInputs0 | kControl0 | kInputs1 | kControl1,
};

// Indexed by phase. Even phases are inputs, odd ones controllers, and phase / 2 is the axis: phase
// 3 places along the height.
constexpr uint8_t kPhaseBits[4] = {kInputs0, kControl0, kInputs1, kControl1};

bool IsInputsPhase(int phase) { return phase == 0 || phase == 2; }

// Acts as the less-than of a std heap, whose top is the greatest element, so true means that a
// comes later than b. For inputs the deeper rect counts as greater, for controllers the shallower
// one.
bool Before(const UiRegistry& reg, size_t a, size_t b, bool inputs) {
    const auto& wa = reg.layoutWork[a];
    const auto& wb = reg.layoutWork[b];
    if (wa.depth != wb.depth) return inputs ? wa.depth < wb.depth : wa.depth > wb.depth;
    return a > b;  // earlier marks first
}

void PushPhase(UiRegistry& reg, size_t slot) {
    // The order must be the one RunPhase built the heap with, or the heap breaks.
    bool inputs = IsInputsPhase(reg.layoutPhase);
    reg.layoutHeap.push_back(slot);
    std::push_heap(reg.layoutHeap.begin(), reg.layoutHeap.end(),
                   [&](size_t a, size_t b) { return Before(reg, a, b, inputs); });
}

// Records work for a rect and finds the earliest moment it can be done. Outside a phase the rect
// joins the pending queue; inside one it enters the current heap, waits for a later phase of this
// pass, or is deferred to the next pass.
void Need(RectTransform& rect, uint8_t bits) {
    auto& reg = UiRegistry::Get();
    LayoutNode& n = LayoutAccess::Node(rect);
    // Bits already set are already scheduled, so only new ones need a place.
    const uint8_t added = bits & ~n.need;
    if (!added) return;
    n.need |= added;
    if (!reg.rebuilding || reg.layoutPhase < 0) {
        // Keeps a rect from standing in the queue twice, however many changes it sees.
        if (!n.queued) {
            n.queued = true;
            reg.pendingLayout.emplace_back(&rect);
        }
        return;
    }
    // The stage is running a pass: join it where its order still allows.
    if (n.slot < 0) {
        n.slot = static_cast<int>(reg.layoutWork.size());
        // This can move the work list in memory, so the phase loop and the heap refer to entries
        // by slot number rather than by pointer.
        reg.layoutWork.push_back({Ref<RectTransform>(&rect), Depth(rect)});
        n.queued = true;
    }
    // The new bits are already stored in need; the rect waits with all of them for the next pass.
    if (n.deferred) return;
    const int phase = reg.layoutPhase;
    uint8_t passed = 0;
    for (int p = 0; p < phase; ++p) passed |= kPhaseBits[p];
    // A phase that has passed does not come back in this pass. In phase 2, for example, a new need
    // for kControl0 defers the whole rect, its later bits included.
    if (added & passed) {
        n.deferred = true;
        return;
    }
    // Bits for later phases need nothing more here, as RunPhase collects them when it starts.
    if (added & kPhaseBits[phase]) {
        int depth = reg.layoutWork[static_cast<size_t>(n.slot)].depth;
        // With inputs at depth 5, a parent at depth 4 can still join, while a child at depth 6
        // comes too late. Controllers go the other way: deeper rects can join.
        bool inOrder = IsInputsPhase(phase) ? depth <= reg.layoutDepth : depth >= reg.layoutDepth;
        // A rect done in this phase already waits: that is a feedback loop,
        // and the passes' limit ends it.
        if (!inOrder || n.phaseDone == reg.layoutPhaseSerial) {
            n.deferred = true;
            return;
        }
        PushPhase(reg, static_cast<size_t>(n.slot));
    }
}

void RunPhase(int phase) {
    auto& reg = UiRegistry::Get();
    const bool inputs = IsInputsPhase(phase);
    const int axis = phase / 2;
    const uint8_t bit = kPhaseBits[phase];
    reg.layoutPhase = phase;
    // A fresh number for each run of a phase; phaseDone compared with it tells whether a rect has
    // already had its turn in this one.
    ++reg.layoutPhaseSerial;
    reg.layoutHeap.clear();
    for (size_t i = 0; i < reg.layoutWork.size(); ++i) {
        RectTransform* rt = reg.layoutWork[i].rect.get();
        if (!rt) continue;
        const LayoutNode& n = LayoutAccess::Node(*rt);
        // Deferred rects keep their bits but sit out the remaining phases, so that the next pass
        // can take them in the right order.
        if ((n.need & bit) && !n.deferred) reg.layoutHeap.push_back(i);
    }
    auto order = [&](size_t a, size_t b) { return Before(reg, a, b, inputs); };
    std::make_heap(reg.layoutHeap.begin(), reg.layoutHeap.end(), order);
    while (!reg.layoutHeap.empty()) {
        std::pop_heap(reg.layoutHeap.begin(), reg.layoutHeap.end(), order);
        size_t slot = reg.layoutHeap.back();
        reg.layoutHeap.pop_back();
        RectTransform* rt = reg.layoutWork[slot].rect.get();
        if (!rt) continue;  // destroyed by a callback
        LayoutNode& n = LayoutAccess::Node(*rt);
        // Checked again when popped, since a callback may have deferred the rect after it entered
        // the heap.
        if (!(n.need & bit) || n.deferred) continue;
        // Cleared before the callbacks run. Otherwise a need raised for this rect meanwhile would
        // look already scheduled and be lost.
        n.need &= static_cast<uint8_t>(~bit);
        n.phaseDone = reg.layoutPhaseSerial;
        // Need compares new requests with this depth to see whether they still fit the order.
        reg.layoutDepth = reg.layoutWork[slot].depth;
        GameObject& go = rt->gameObject();
        if (!go.activeInHierarchy()) {
            // Gone from the layout: the group it sat in counts and places without it.
            n.need = 0;
            // During width inputs the shallower parent can still join this pass. In later phases
            // kAll includes bits whose phase has passed, which makes the parent wait for the next
            // one.
            if (RectTransform* parent = rt->parentRectTransform(); parent && InGroup(*rt)) Need(*parent, kAll);
            continue;
        }
        if (inputs) {
            {
                const auto& parts = PartsOf(go);
                if (!parts.HasActiveLayoutElement() && !parts.HasActiveGroup()) {
                    // Nothing here reports sizes; a group above still reads them.
                    if (Remeasure(*rt, axis) && InGroup(*rt))
                        Need(*rt->parentRectTransform(), axis == 0 ? kInputs0 | kControl0 : kInputs1 | kControl1);
                    continue;
                }
            }
            CountLaidOut(*rt);
            // Deeper rects went first, so the children's sizes are up to date when this rect adds
            // them up.
            CalculateOwnInputs(go, axis);
            // Remeasure stands first because it must store the sizes even outside a group. When
            // they come out the same, the chain upwards stops here and the group is left alone.
            if (Remeasure(*rt, axis) && InGroup(*rt))
                Need(*rt->parentRectTransform(), axis == 0 ? kInputs0 | kControl0 : kInputs1 | kControl1);
        } else {
            if (!PartsOf(go).HasActiveController()) continue;
            CountLaidOut(*rt);
            // Its own size fitter resizing it needs no second round: its
            // group runs right after, at the new size.
            reg.layoutControlling = rt;
            RunControllers(go, axis);
            reg.layoutControlling = nullptr;
        }
    }
    // Marks that no phase is running, which sends later needs to the pending queue.
    reg.layoutPhase = -1;
}

}  // namespace

namespace detail {

// Follows up a size change made while a phase runs. In axes, bit 1 is the width and bit 2 the
// height. If a group widens a nested group in phase 1, the nested one gets kControl0, still in
// order because it is deeper, and kInputs1 for the next phase.
void LayoutResized(RectTransform& rect, int axes) {
    auto& reg = UiRegistry::Get();
    if (!reg.rebuilding || reg.layoutPhase < 0) return;
    const auto& parts = PartsOf(rect.gameObject());
    const bool controls = parts.HasActiveController();
    const bool self = &rect == reg.layoutControlling;
    uint8_t bits = 0;
    if (axes & 1) {
        if (controls && !(self && reg.layoutPhase == 1)) bits |= kControl0;
        // A wrapped text (or a grid) is as tall as its width lets it be.
        if (controls || InGroup(rect)) bits |= kInputs1;
    }
    // A new height needs no measuring again, only placing, and that only if the rect controls
    // something.
    if ((axes & 2) && controls && !(self && reg.layoutPhase == 3)) bits |= kControl1;
    if (bits) Need(rect, bits);
}

// Gives min, preferred and flexible, in that order, measuring only if the axis is not known yet.
// The pointer leads into the rect's node, so a later measurement changes the values behind it.
const float* LayoutSizes(RectTransform& rect, int axis) {
    LayoutNode& n = LayoutAccess::Node(rect);
    const uint8_t bit = static_cast<uint8_t>(1 << axis);
    // This also fills in children that were never measured, but returns without a result when the
    // rect reports no sizes, hence the second check.
    if (!(n.cached & bit)) CalculateInputs(&rect, axis);
    if (!(n.cached & bit)) Remeasure(rect, axis);  // nothing here reports sizes
    return n.sizes[axis];
}

void DropPendingLayout() {
    auto& reg = UiRegistry::Get();
    for (auto& r : reg.pendingLayout)
        if (RectTransform* rt = r.get()) {
            LayoutNode& n = LayoutAccess::Node(*rt);
            n.need = 0;
            // A flag left set would stop Need from ever queueing this rect again.
            n.queued = false;
        }
    reg.pendingLayout.clear();
}

// Forgets the kept sizes of a whole subtree and asks for all four phases wherever something
// reports or controls sizes. The order of marking does not matter, since RunPhase sorts by depth.
void MarkSubtreeForLayout(RectTransform& rect) {
    LayoutAccess::Node(rect).cached = 0;
    const auto& parts = PartsOf(rect.gameObject());
    if (parts.HasActiveController() || parts.HasActiveLayoutElement()) Need(rect, kAll);
    for (int i = 0, n = rect.childCount(); i < n; ++i)
        if (auto* child = AsRect(rect.GetChild(i))) MarkSubtreeForLayout(*child);
}

}  // namespace detail

// ---- LayoutUtility ----

namespace LayoutUtility {
// Asks the components on each call instead of reading the sizes kept in the node, so the answer
// reflects what they report now.
float GetMinSize(const RectTransform& rect, int axis) {
    return LayoutProperty(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0);
}
float GetPreferredSize(const RectTransform& rect, int axis) {
    float pref =
        LayoutProperty(rect, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0);
    return std::max(GetMinSize(rect, axis), pref);
}
float GetFlexibleSize(const RectTransform& rect, int axis) {
    return LayoutProperty(rect, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0);
}
float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }
}  // namespace LayoutUtility

// ---- LayoutRebuilder ----

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    // Saved and restored so that a forced rebuild started from inside another one leaves the outer
    // root in place. Mark uses it to ignore size changes that this rebuild makes itself.
    RectTransform* saved = g_current;
    g_current = &rect;
    RebuildRoot(rect);
    g_current = saved;
}

namespace {
// `fromLayout`: the rect of a group or size fitter changed size. While the
// stage lays out, LayoutResized follows such changes; a forced rebuild
// handles those below its own root. Any other change (a text set from a size
// callback...) is laid out in a further pass of the stage.
void Mark(RectTransform& rect, bool fromLayout) {
    auto& reg = UiRegistry::Get();
    if (fromLayout && reg.rebuilding && reg.layoutPhase >= 0) return;
    // The rebuild under way will reach this rect itself; a rect under another root still has to be
    // queued.
    if (fromLayout && g_current && LayoutRootOf(rect) == g_current) return;
    const bool inGroup = InGroup(rect);
    if (!inGroup && !PartsOf(rect.gameObject()).HasActiveController()) return;  // takes no part in layout
    Need(rect, kAll);
    // Resized from outside while a group sizes it: the group puts it back.
    if (fromLayout && inGroup) Need(*rect.parentRectTransform(), kControl0 | kControl1);
}
}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) { Mark(rect, false); }

void LayoutRebuilder::RebuildPending() {
    auto& reg = UiRegistry::Get();
    // The flag turns away a call made from a layout callback, which would otherwise empty the work
    // list while a phase is reading it.
    if (reg.rebuilding || reg.pendingLayout.empty()) return;
    reg.rebuilding = true;
    // A pass may change what it cannot finish in its own order (a callback
    // resizing a rect it already placed...): that waits for a further pass of
    // the same frame, up to a limit that stops feedback loops.
    for (int pass = 0; pass < 8 && !reg.pendingLayout.empty(); ++pass) {
        ++reg.layoutRebuilds;
        ++reg.layoutPass;
        reg.layoutWork.clear();
        for (auto& r : reg.pendingLayout) {
            RectTransform* rt = r.get();
            // The rect was destroyed while it waited.
            if (!rt) continue;
            // The slot links the node to its work entry, so Need finds the depth and adds no
            // second entry.
            LayoutAccess::Node(*rt).slot = static_cast<int>(reg.layoutWork.size());
            reg.layoutWork.push_back({std::move(r), Depth(*rt)});
        }
        reg.pendingLayout.clear();
        for (int phase = 0; phase < 4; ++phase) RunPhase(phase);
        for (auto& w : reg.layoutWork) {
            RectTransform* rt = w.rect.get();
            if (!rt) continue;
            LayoutNode& n = LayoutAccess::Node(*rt);
            // Slots hold for one pass only; a stale one would make Need take the rect for part of
            // the next work list.
            n.slot = -1;
            n.deferred = false;
            // Bits left over mean the rect was deferred. It stays flagged as queued because it
            // goes straight back into the queue.
            if (n.need)
                reg.pendingLayout.push_back(std::move(w.rect));
            else
                n.queued = false;
        }
        reg.layoutWork.clear();
    }
    if (!reg.pendingLayout.empty()) {
        Log::Warning("Layout did not settle within a frame; the rest waits for the next one");
    }
    reg.rebuilding = false;
}

bool LayoutRebuilder::HasPending() { return !UiRegistry::Get().pendingLayout.empty(); }

// Grows by one for each pass and each forced rebuild, so a frame that takes three passes to settle
// adds three.
long LayoutRebuilder::rebuildCount() { return UiRegistry::Get().layoutRebuilds; }

long LayoutRebuilder::elementsLaidOut() { return UiRegistry::Get().elementsLaidOut; }

// ---- LayoutElement ----

void LayoutElement::SetIgnoreLayout(bool v) {
    if (ignoreLayout_ == v) return;
    ignoreLayout_ = v;
    Dirty();
    // The group above gains or loses a child.
    if (!IsActive()) return;
    // The parent is marked itself because marking the rect reaches the group only when the rect's
    // sizes change, and the list of children is gathered anew only in the group's width inputs.
    if (RectTransform* rt = rectTransform())
        if (RectTransform* parent = rt->parentRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*parent);
}
// Each setter returns early on an equal value, so writing the same size every frame causes no
// layout work.
#define HB_LAYOUT_SETTER(Name, field)     \
    void LayoutElement::Name(float v) {   \
        if (field == v) return;           \
        field = v;                        \
        Dirty();                          \
    }
HB_LAYOUT_SETTER(SetMinWidth, minWidth_)
HB_LAYOUT_SETTER(SetMinHeight, minHeight_)
HB_LAYOUT_SETTER(SetPreferredWidth, preferredWidth_)
HB_LAYOUT_SETTER(SetPreferredHeight, preferredHeight_)
HB_LAYOUT_SETTER(SetFlexibleWidth, flexibleWidth_)
HB_LAYOUT_SETTER(SetFlexibleHeight, flexibleHeight_)
#undef HB_LAYOUT_SETTER

void LayoutElement::SetLayoutPriority(int v) {
    if (layoutPriority_ == v) return;
    layoutPriority_ = v;
    Dirty();
}

// Writes the fields straight, without marking a rebuild; OnEnable does that.
void LayoutElement::CopyStateFrom(const Component& original) {
    if (auto* e = dynamic_cast<const LayoutElement*>(&original)) {
        ignoreLayout_ = e->ignoreLayout_;
        minWidth_ = e->minWidth_;
        minHeight_ = e->minHeight_;
        preferredWidth_ = e->preferredWidth_;
        preferredHeight_ = e->preferredHeight_;
        flexibleWidth_ = e->flexibleWidth_;
        flexibleHeight_ = e->flexibleHeight_;
        layoutPriority_ = e->layoutPriority_;
    }
}

void LayoutElement::OnEnable() {
    UIBehaviour::OnEnable();
    Dirty();
}

void LayoutElement::OnDisable() {
    // Tests the object rather than IsActive() as Dirty() does, because it is the component itself
    // that is being switched off. The remaining elements on the object then decide its size.
    if (RectTransform* rt = rectTransform(); rt && gameObject().activeInHierarchy())
        LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutElement::OnTransformParentChanged() {
    UIBehaviour::OnTransformParentChanged();
    // The rect may now sit in another group, which has to make room for it.
    Dirty();
}

void LayoutElement::Dirty() {
    if (!IsActive()) return;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

// ---- LayoutGroup ----

LayoutGroup::~LayoutGroup() { detail::UiRegistry::Get().RemoveGroup(this); }

void LayoutGroup::SetPadding(RectOffset p) {
    if (padding_ == p) return;
    padding_ = p;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    if (childAlignment_ == a) return;
    childAlignment_ = a;
    SetDirty();
}

// Gathers the children that take part. The derived groups call this first, and the other three
// steps reuse the list, so width inputs must have run before any of them.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    for (int i = 0, n = rt->childCount(); i < n; ++i) {
        auto* child = detail::AsRect(rt->GetChild(i));
        if (!child || !child->gameObject().activeInHierarchy() || IgnoresLayout(child->gameObject())) continue;
        rectChildren_.push_back(child);
    }
    // Kept for CheckChildrenChanged to compare with later.
    childrenSignature_ = ChildrenSignature();
}

// A hash over the children's addresses in order, so adding, dropping or swapping children changes
// it. The filter must stay the same as in CalculateLayoutInputHorizontal, or changes in the list
// would go unseen.
uint64_t LayoutGroup::ChildrenSignature() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return 0;
    uint64_t h = 1469598103934665603ull;
    for (int i = 0, n = rt->childCount(); i < n; ++i) {
        auto* child = detail::AsRect(rt->GetChild(i));
        if (!child || !child->gameObject().activeInHierarchy() || IgnoresLayout(child->gameObject())) continue;
        h = (h ^ reinterpret_cast<uintptr_t>(child)) * 1099511628211ull;
    }
    return h;
}

// Notices a child that was switched on or off or began to ignore the layout, without that child
// having to report it.
void LayoutGroup::CheckChildrenChanged() {
    if (!IsActive()) return;
    if (ChildrenSignature() != childrenSignature_) SetDirty();
}

void LayoutGroup::SetDirty() {
    if (!IsActive()) return;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

// The child list and the totals are not copied, since they describe the original's children; the
// next width inputs fill them in.
void LayoutGroup::CopyStateFrom(const Component& original) {
    if (auto* g = dynamic_cast<const LayoutGroup*>(&original)) {
        padding_ = g->padding_;
        childAlignment_ = g->childAlignment_;
    }
}

void LayoutGroup::OnEnable() {
    UIBehaviour::OnEnable();
    // Paired with RemoveGroup in OnDisable and in the destructor, so the registry keeps no pointer
    // to a dead group.
    detail::UiRegistry::Get().AddGroup(this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    detail::UiRegistry::Get().RemoveGroup(this);
    if (RectTransform* rt = rectTransform(); rt && gameObject().activeInHierarchy())
        LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    if (!IsActive()) return;
    // Passed as a change that layout itself may have made, so that a group's own resizing during a
    // phase does not queue it again.
    if (RectTransform* rt = rectTransform()) Mark(*rt, true);
}

void LayoutGroup::OnTransformChildrenChanged() { SetDirty(); }

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

// Relies on the anchors being numbered row by row, three to a row, from the top left. Value 5
// gives 5 % 3 = 2, so 1 (right), and 5 / 3 = 1, so 0.5 (middle).
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment_);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Distance of the content from the left or top edge. With size 100, padding 10 on both sides,
// content 40 and centred alignment, the surplus is 40 and the result 10 + 20 = 30. If the content
// is too big the surplus is negative, and alignment decides which side it sticks out of.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = Axis(rectTransform()->size(), axis);
    float surplus = available - (requiredSpaceWithoutPadding + pad);
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxisWithScale(child, axis, pos, 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    SetChildAlongAxisWithScale(child, axis, pos, size, 1.0f);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float scaleFactor) {
    SetChildAlongAxisWithScale(child, axis, pos, Axis(child.sizeDelta(), axis), scaleFactor);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float size,
                                             float scaleFactor) {
    // Children are placed from the group's top-left corner.
    child.SetAnchors({0, 1}, {0, 1});
    // The other axis keeps its value, so widths set in one phase survive the height phase.
    Vector2 sd = child.sizeDelta();
    SetAxis(sd, axis, size);
    child.SetSizeDelta(sd);
    Vector2 ap = child.anchoredPosition();
    float pivot = Axis(child.pivot(), axis);
    // Turns an edge position into the pivot's position. For pos 10, size 40 and pivot 0.5 this is
    // 10 + 20 = 30 across and -10 - 20 = -30 down, since pos counts downwards while y points up.
    SetAxis(ap, axis, axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor);
    child.SetAnchoredPosition(ap);
}

// ---- HorizontalOrVerticalLayoutGroup ----

#define HB_GROUP_SETTER(Class, Name, type, field) \
    void Class::Name(type v) {                     \
        if (field == v) return;                    \
        field = v;                                 \
        SetDirty();                                \
    }
// In forceExpand_, control_ and scale_ index 0 is the width and 1 the height, so the layout code
// can pick them by axis.
HB_GROUP_SETTER(HorizontalOrVerticalLayoutGroup, SetSpacing, float, spacing_)
HB_GROUP_SETTER(HorizontalOrVerticalLayoutGroup, SetChildForceExpandWidth, bool, forceExpand_[0])
HB_GROUP_SETTER(HorizontalOrVerticalLayoutGroup, SetChildForceExpandHeight, bool, forceExpand_[1])
HB_GROUP_SETTER(HorizontalOrVerticalLayoutGroup, SetChildControlWidth, bool, control_[0])
HB_GROUP_SETTER(HorizontalOrVerticalLayoutGroup, SetChildControlHeight, bool, control_[1])
HB_GROUP_SETTER(HorizontalOrVerticalLayoutGroup, SetChildScaleWidth, bool, scale_[0])
HB_GROUP_SETTER(HorizontalOrVerticalLayoutGroup, SetChildScaleHeight, bool, scale_[1])
HB_GROUP_SETTER(HorizontalOrVerticalLayoutGroup, SetReverseArrangement, bool, reverse_)
HB_GROUP_SETTER(GridLayoutGroup, SetStartCorner, Corner, startCorner_)
HB_GROUP_SETTER(GridLayoutGroup, SetStartAxis, Axis, startAxis_)
HB_GROUP_SETTER(GridLayoutGroup, SetCellSize, Vector2, cellSize_)
HB_GROUP_SETTER(GridLayoutGroup, SetSpacing, Vector2, spacing_)
HB_GROUP_SETTER(GridLayoutGroup, SetConstraint, Constraint, constraint_)
#undef HB_GROUP_SETTER

void HorizontalOrVerticalLayoutGroup::CopyStateFrom(const Component& original) {
    LayoutGroup::CopyStateFrom(original);
    if (auto* g = dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(&original)) {
        spacing_ = g->spacing_;
        for (int a = 0; a < 2; ++a) {
            forceExpand_[a] = g->forceExpand_[a];
            control_[a] = g->control_[a];
            scale_[a] = g->scale_[a];
        }
        reverse_ = g->reverse_;
    }
}

// A child whose size is not controlled counts with its present size as both min and preferred, and
// does not stretch. A controlled one brings the sizes its own components report.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = Axis(child.sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        const float* sizes = detail::LayoutSizes(child, axis);
        min = sizes[0];
        preferred = sizes[1];
        flexible = sizes[2];
    }
    // At least one share of the spare space, even for a child that asked for none; a larger wish
    // is kept.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

// Children of 30 and 50 with spacing 10 and padding 5 + 5 need 100 along the direction, and 50 +
// 10 = 60 across it.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const RectOffset pad = padding();
    float combinedPadding = static_cast<float>(axis == 0 ? pad.horizontal() : pad.vertical());
    bool controlSize = control_[axis], useScale = scale_[axis], forceExpand = forceExpand_[axis];
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // Across the group's own direction the biggest child counts; along it they add up.
    bool across = isVertical != (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            float s = axis == 0 ? child->localScale().x : child->localScale().y;
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (across) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // Each child added a spacing, but there is none after the last; without children nothing was
    // added.
    if (!across && !rectChildren_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Gives the children their place, and their size where controlled, on one axis. Across the
// direction each child is fitted alone; along it they share the space in order. Needs the totals
// from CalcAlongAxis on the same axis.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const RectOffset pad = padding();
    float size = Axis(rt->size(), axis);
    bool controlSize = control_[axis], useScale = scale_[axis], forceExpand = forceExpand_[axis];
    float alignment = GetAlignmentOnAxis(axis);
    bool across = isVertical != (axis == 1);
    int n = static_cast<int>(rectChildren_.size());
    // Only the order of placing is reversed; the totals do not depend on it.
    auto childAt = [&](int i) { return rectChildren_[reverse_ ? n - 1 - i : i]; };
    auto scaleOf = [&](RectTransform* c) {
        return useScale ? (axis == 0 ? c->localScale().x : c->localScale().y) : 1.0f;
    };
    if (across) {
        float inner = size - static_cast<float>(axis == 0 ? pad.horizontal() : pad.vertical());
        for (int i = 0; i < n; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            float s = scaleOf(child);
            // With inner 80, size 100, min 20 and preferred 50 the child gets 50, or 80 if it is
            // flexible. A min of 90 wins over the inner space and overflows. The inner max keeps
            // the upper bound from falling below the lower one, which std::clamp requires.
            float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            float start = GetStartOffset(axis, required * s);
            if (controlSize) {
                SetChildAlongAxisWithScale(*child, axis, start, required, s);
            } else {
                // The child keeps its size and is aligned inside the space it would have been
                // given.
                float offsetInCell = (required - Axis(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxisWithScale(*child, axis, start + offsetInCell, s);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? pad.left : pad.top);
    float totalMin = axis == 0 ? minWidth() : minHeight();
    float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
    float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
    float flexibleMultiplier = 0;
    float surplus = size - totalPreferred;
    if (surplus > 0) {
        // Nobody takes the spare space, so the whole row is aligned. The padding is taken off
        // because GetStartOffset adds it again. Otherwise the surplus is split by share: 60 over
        // shares of 1 and 2 gives 20 and 40.
        if (totalFlexible == 0)
            pos = GetStartOffset(axis, totalPreferred - static_cast<float>(axis == 0 ? pad.horizontal() : pad.vertical()));
        else
            flexibleMultiplier = surplus / totalFlexible;
    }
    float minToPreferred = 0;
    // Between min and preferred all children grow at the same rate: with totals of 100 and 200 and
    // a size of 150 the factor is 0.5, so a child of 40 to 80 gets 60. Below the total min it is 0
    // and the children overflow. Equal totals are left out to avoid dividing by zero.
    if (totalMin != totalPreferred) minToPreferred = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    for (int i = 0; i < n; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        float s = scaleOf(child);
        float childSize = Mathf::LerpUnclamped(min, preferred, minToPreferred) + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(*child, axis, pos, childSize, s);
        } else {
            float offsetInCell = (childSize - Axis(child->sizeDelta(), axis)) * alignment;
            SetChildAlongAxisWithScale(*child, axis, pos + offsetInCell, s);
        }
        // Uses the scaled size, as CalcAlongAxis did for the totals, so scaled children still add
        // up to the space shared out.
        pos += childSize * s + spacing_;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must come first: it gathers the children that CalcAlongAxis adds up.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
// True makes the height the direction along which children add up, and the width the one where the
// biggest counts.
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- GridLayoutGroup ----

void GridLayoutGroup::SetConstraintCount(int n) {
    // The count is used as a divisor for rows and columns, so it is kept at 1 or more.
    n = std::max(1, n);
    if (constraintCount_ == n) return;
    constraintCount_ = n;
    SetDirty();
}

void GridLayoutGroup::CopyStateFrom(const Component& original) {
    LayoutGroup::CopyStateFrom(original);
    if (auto* g = dynamic_cast<const GridLayoutGroup*>(&original)) {
        startCorner_ = g->startCorner_;
        startAxis_ = g->startAxis_;
        cellSize_ = g->cellSize_;
        spacing_ = g->spacing_;
        constraint_ = g->constraint_;
        constraintCount_ = g->constraintCount_;
    }
}

namespace {
// Rounds up, so a part-filled last row counts: 7 cells in rows of 3 give (7 + 2) / 3 = 3, and 6
// give 8 / 3 = 2.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren_.size());
    int minColumns, preferredColumns;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            minColumns = preferredColumns = constraintCount_;
            break;
        case Constraint::FixedRowCount:
            minColumns = preferredColumns = CeilDiv(n, constraintCount_);
            break;
        default:
            minColumns = 1;
            // Aims at a square block: 7 children prefer 3 columns, the root 2.65 rounded up.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
            break;
    }
    float pad = static_cast<float>(padding().horizontal());
    // Three columns of 100 with spacing 10 need 3 * 110 - 10 = 320 plus padding. The -1 says the
    // grid has no opinion on flexible space.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren_.size());
    int minRows;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            minRows = CeilDiv(n, constraintCount_);
            break;
        case Constraint::FixedRowCount:
            minRows = constraintCount_;
            break;
        default: {
            // Reads the width set by the earlier width phase; measured before that, the number of
            // rows would come from an old width.
            float width = rectTransform() ? rectTransform()->size().x : 0;
            // One spacing is added because the last column has none after it: 320 wide with cells
            // of 100 and spacing 10 gives 330 / 110 = 3 columns. The small addend keeps rounding
            // errors from losing a column that just fits, and the lower bound keeps the divisor
            // above zero.
            int columns = std::max(1, static_cast<int>(std::floor(
                                          (width - padding().horizontal() + spacing_.x + 0.001f) /
                                          std::max(cellSize_.x + spacing_.x, 1e-4f))));
            minRows = CeilDiv(n, columns);
            break;
        }
    }
    float space = static_cast<float>(padding().vertical()) + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

// The width step only sizes the cells. Both coordinates are set in the height step, as the number
// of rows and columns may depend on the final width and height.
void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    int n = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Sizes first, so children that depend on their width see it in the height pass.
        for (RectTransform* child : rectChildren_) {
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    // The clamps below need an upper bound of at least 1.
    if (n == 0) return;
    float width = rt->size().x, height = rt->size().y;
    int countX = 1, countY = 1;
    auto fit = [](float space, float pad, float cell, float spacing) {
        // Cells that take no room would fit without end; the clamps below cut the count down to
        // the number of children.
        if (cell + spacing <= 0) return INT_MAX;
        return std::max(1, static_cast<int>(std::floor((space - pad + spacing + 0.001f) / (cell + spacing))));
    };
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            countX = constraintCount_;
            if (n > countX) countY = CeilDiv(n, countX);
            break;
        case Constraint::FixedRowCount:
            countY = constraintCount_;
            if (n > countY) countX = CeilDiv(n, countY);
            break;
        default:
            countX = fit(width, static_cast<float>(padding().horizontal()), cellSize_.x, spacing_.x);
            countY = fit(height, static_cast<float>(padding().vertical()), cellSize_.y, spacing_.y);
            break;
    }
    // Odd corner values fill from the right, and values from 2 up fill from the bottom.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    // Cuts the counts down to the cells in use. Seven children with room for 3 columns and 5 rows
    // give 3 per row and 3 rows, so alignment works on the filled block and not on the empty rows.
    if (startAxis_ == Axis::Horizontal) {
        perMainAxis = std::max(1, std::min(countX, n));
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = std::max(1, std::min(countY, n));
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, CeilDiv(n, perMainAxis));
    }
    Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                     actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis_ == Axis::Horizontal) {
            // With 3 per row, child 3 lands at x 0, y 1. Starting from the right mirrors it to x
            // 2.
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*rectChildren_[i], 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x);
        SetChildAlongAxis(*rectChildren_[i], 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y);
    }
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    if (fit_[0] == m) return;
    fit_[0] = m;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    if (fit_[1] == m) return;
    fit_[1] = m;
    SetDirty();
}

void ContentSizeFitter::SetLayoutHorizontal() { HandleSelfFittingAlongAxis(0); }
void ContentSizeFitter::SetLayoutVertical() { HandleSelfFittingAlongAxis(1); }

// Takes its size from the layout elements on the same object, such as a text or a group. An
// unconstrained axis keeps whatever size it has.
void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}

void ContentSizeFitter::SetDirty() {
    if (!IsActive()) return;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void ContentSizeFitter::CopyStateFrom(const Component& original) {
    if (auto* f = dynamic_cast<const ContentSizeFitter*>(&original)) {
        fit_[0] = f->fit_[0];
        fit_[1] = f->fit_[1];
    }
}

void ContentSizeFitter::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    // The rect keeps the size it was last given; marking lets a group above, or another controller
    // here, settle it again.
    if (RectTransform* rt = rectTransform(); rt && gameObject().activeInHierarchy())
        LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void ContentSizeFitter::OnRectTransformDimensionsChange() {
    if (!IsActive()) return;
    // A resize from elsewhere queues the rect, so that the fitter can put its own size back.
    if (RectTransform* rt = rectTransform()) Mark(*rt, true);
}

}  // namespace engine
