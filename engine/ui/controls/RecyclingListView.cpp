#include "engine/ui/controls/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"

namespace engine {

RecyclingListView::~RecyclingListView() {
    if (ScrollRect* sr = listenedTo_.get()) sr->onValueChanged().RemoveListener(listenToken_);
}

ScrollRect* RecyclingListView::scrollRect() const { return GetComponent<ScrollRect>(); }

IRecyclingListDataSource* RecyclingListView::dataSource() const {
    if (sourceObject_.bound() && !sourceObject_) return nullptr;
    return source_;
}

void RecyclingListView::SetDataSource(IRecyclingListDataSource* source) {
    source_ = source;
    sourceObject_ = Ref<Object>(dynamic_cast<Object*>(source));
    needsReload_ = true;
}

void RecyclingListView::SetCellPrototype(GameObject* prototype) { prototype_ = Ref<GameObject>(prototype); }

void RecyclingListView::SetCellHeight(float h) {
    cellHeight_ = std::max(1.0f, h);
    SizeContent();
    UpdateCells(true);
}

void RecyclingListView::SetSpacing(float s) {
    spacing_ = std::max(0.0f, s);
    SizeContent();
    UpdateCells(true);
}

float RecyclingListView::contentHeight() const {
    return count_ > 0 ? static_cast<float>(count_) * cellHeight_ + static_cast<float>(count_ - 1) * spacing_ : 0.0f;
}

void RecyclingListView::SizeContent() {
    ScrollRect* sr = scrollRect();
    RectTransform* content = sr ? sr->content() : nullptr;
    if (!content) return;
    if (content->anchorMin() != Vector2{0, 1} || content->anchorMax() != Vector2{1, 1})
        content->SetAnchors({0, 1}, {1, 1});
    if (content->pivot().y != 1) content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, contentHeight()});
}

void RecyclingListView::ReloadData() {
    needsReload_ = false;
    IRecyclingListDataSource* src = dataSource();
    count_ = src ? std::max(0, src->GetItemCount()) : 0;
    SizeContent();
    if (ScrollRect* sr = scrollRect()) {
        if (RectTransform* content = sr->content()) content->SetAnchoredPosition({content->anchoredPosition().x, 0});
        sr->StopMovement();
    }
    FillPool();
    UpdateCells(true);
}

void RecyclingListView::RefreshVisibleCells() {
    IRecyclingListDataSource* src = dataSource();
    count_ = src ? std::max(0, src->GetItemCount()) : 0;
    SizeContent();
    UpdateCells(true);
}

void RecyclingListView::ScrollToIndex(int index) {
    ScrollRect* sr = scrollRect();
    RectTransform* content = sr ? sr->content() : nullptr;
    RectTransform* view = sr ? sr->viewRect() : nullptr;
    if (!content || !view || count_ == 0) return;
    index = Mathf::Clamp(index, 0, count_ - 1);
    float maxOffset = std::max(0.0f, contentHeight() - view->rect().height);
    float y = std::min(static_cast<float>(index) * stride(), maxOffset);
    content->SetAnchoredPosition({content->anchoredPosition().x, y});
    sr->StopMovement();
    UpdateCells(false);
}

void RecyclingListView::ClearCells() {
    for (Cell& c : cells_)
        if (GameObject* g = c.object.get()) Object::Destroy(g);
    for (Ref<GameObject>& r : pool_)
        if (GameObject* g = r.get()) Object::Destroy(g);
    cells_.clear();
    pool_.clear();
}

std::vector<int> RecyclingListView::visibleIndices() const {
    std::vector<int> out;
    for (const Cell& c : cells_)
        if (c.object) out.push_back(c.index);
    return out;
}

GameObject* RecyclingListView::CellAt(int index) const {
    for (const Cell& c : cells_)
        if (c.index == index) return c.object.get();
    return nullptr;
}

int RecyclingListView::IndexOfCell(const GameObject& cell) const {
    for (const Cell& c : cells_)
        if (c.object.get() == &cell) return c.index;
    return -1;
}

GameObject* RecyclingListView::TakeCell() {
    while (!pool_.empty()) {
        Ref<GameObject> r = pool_.back();
        pool_.pop_back();
        if (r && !r->markedForDestroy()) return r.get();
    }
    return MakeCell();
}

void RecyclingListView::FillPool() {
    int made = static_cast<int>(cells_.size());
    for (const Ref<GameObject>& r : pool_)
        if (r && !r->markedForDestroy()) ++made;
    for (; made < poolSize_; ++made) {
        GameObject* cell = MakeCell();
        if (!cell) return;
        cell->SetActive(false);
        pool_.push_back(Ref<GameObject>(cell));
    }
}

GameObject* RecyclingListView::MakeCell() {
    ScrollRect* sr = scrollRect();
    RectTransform* content = sr ? sr->content() : nullptr;
    if (!content) return nullptr;
    GameObject* made = nullptr;
    if (GameObject* proto = prototype_.get())
        made = Instantiate(proto, &content->transform(), false);
    else if (!cellTemplate_.empty())
        made = Templates::Instantiate(cellTemplate_, &content->transform());
    if (!made) {
        if (!loggedNoCell_) {
            loggedNoCell_ = true;
            Log::Error("RecyclingListView on " + gameObject().name() + ": no cell prototype or template to make cells from");
        }
        return nullptr;
    }
    ++created_;
    return made;
}

void RecyclingListView::Place(GameObject& cell, int index) const {
    auto* rt = dynamic_cast<RectTransform*>(&cell.transform());
    if (!rt) return;
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, cellHeight_});
    rt->SetAnchoredPosition({0, -static_cast<float>(index) * stride()});
}

void RecyclingListView::UpdateCells(bool refill) {
    if (updating_) return;
    ScrollRect* sr = scrollRect();
    RectTransform* content = sr ? sr->content() : nullptr;
    RectTransform* view = sr ? sr->viewRect() : nullptr;
    if (!content || !view) return;
    Ref<RecyclingListView> self(this);
    updating_ = true;

    // Cells someone else destroyed (a screen clearing the content) are gone.
    auto dead = [](const Ref<GameObject>& r) { return !r || r->markedForDestroy(); };
    cells_.erase(std::remove_if(cells_.begin(), cells_.end(), [&](const Cell& c) { return dead(c.object); }),
                 cells_.end());
    pool_.erase(std::remove_if(pool_.begin(), pool_.end(), dead), pool_.end());

    // Rows overlapping [offset, offset + view height), measured down from the top.
    float offset = content->anchoredPosition().y;
    float viewHeight = view->rect().height;
    int first = 0, last = -1;
    if (count_ > 0 && viewHeight > 0) {
        first = static_cast<int>(std::floor((offset - cellHeight_) / stride())) + 1;
        last = static_cast<int>(std::ceil((offset + viewHeight) / stride())) - 1;
        first = std::max(first, 0);
        last = std::min(last, count_ - 1);
    }

    std::vector<Cell> kept;
    for (Cell& c : cells_) {
        if (c.index >= first && c.index <= last) {
            kept.push_back(c);
        } else if (GameObject* g = c.object.get()) {
            g->SetActive(false);
            pool_.push_back(c.object);
        }
    }
    cells_ = std::move(kept);

    std::vector<int> fresh;
    for (int i = first; i <= last; ++i) {
        if (CellAt(i)) continue;
        GameObject* cell = TakeCell();
        if (!cell) break;
        Place(*cell, i);
        cell->SetActive(true);
        cells_.push_back({Ref<GameObject>(cell), i});
        fresh.push_back(i);
    }
    std::sort(cells_.begin(), cells_.end(), [](const Cell& a, const Cell& b) { return a.index < b.index; });

    if (dataSource()) {
        std::vector<Cell> toFill;
        for (const Cell& c : cells_)
            if (refill || std::find(fresh.begin(), fresh.end(), c.index) != fresh.end()) toFill.push_back(c);
        for (const Cell& c : toFill) {
            if (!self) return;
            GameObject* g = c.object.get();
            IRecyclingListDataSource* current = dataSource();  // the source may go while filling
            if (!current) break;
            if (g) current->SetCell(*g, c.index);
        }
    }
    if (self) updating_ = false;
}

void RecyclingListView::OnEnable() {
    UIBehaviour::OnEnable();
    if (ScrollRect* sr = scrollRect()) {
        Ref<RecyclingListView> self(this);
        listenedTo_ = Ref<ScrollRect>(sr);
        listenToken_ = sr->onValueChanged().AddListener([self](Vector2) {
            if (self) self->UpdateCells(false);
        });
    }
}

void RecyclingListView::OnDisable() {
    if (ScrollRect* sr = listenedTo_.get()) sr->onValueChanged().RemoveListener(listenToken_);
    listenedTo_.reset();
    listenToken_ = 0;
}

void RecyclingListView::LateUpdate() {
    if (needsReload_)
        ReloadData();
    else
        UpdateCells(false);
}

}  // namespace engine
