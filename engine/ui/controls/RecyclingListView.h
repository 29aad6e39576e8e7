#pragma once
// A vertical list over a ScrollRect (on the same object) that makes only the
// cells the viewport shows. Cells are rows of `cellHeight` with `spacing`
// between them, stretched across the content's width; a cell that scrolls out
// is reused for the row that scrolls in, and the data source fills it for its
// new index. The content rect is anchored to the viewport's top and sized to
// hold every row.
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class GameObject;
class RectTransform;
class ScrollRect;

class IRecyclingListDataSource {
public:
    virtual ~IRecyclingListDataSource() = default;
    virtual int GetItemCount() = 0;
    // Fills `cell` for the item at `index`.
    virtual void SetCell(GameObject& cell, int index) = 0;
};

class RecyclingListView : public UIBehaviour {
public:
    ~RecyclingListView() override;

    ScrollRect* scrollRect() const;

    // The list reloads from it in this frame's LateUpdate (ReloadData does it
    // at once). A source that is an engine object is dropped when it is
    // destroyed; any other must outlive the list.
    IRecyclingListDataSource* dataSource() const;
    void SetDataSource(IRecyclingListDataSource* source);

    // Cells are clones of the prototype (kept as it is, usually inactive) or
    // instances of a registered template; the prototype wins when both are set.
    void SetCellPrototype(GameObject* prototype);
    void SetCellTemplate(std::string path) { cellTemplate_ = std::move(path); }

    // Keeps at least `count` cells made: the reload makes the missing ones
    // first, hidden in the pool until rows need them.
    int poolSize() const { return poolSize_; }
    void SetPoolSize(int count) { poolSize_ = count > 0 ? count : 0; }

    float cellHeight() const { return cellHeight_; }
    void SetCellHeight(float h);
    float spacing() const { return spacing_; }
    void SetSpacing(float s);

    // Asks the source for the count again, scrolls to the top and fills the
    // visible cells anew.
    void ReloadData();
    // Asks for the count again and refills the visible cells where the list is.
    void RefreshVisibleCells();
    // Scrolls so the row is at the top (as far as the content allows).
    void ScrollToIndex(int index);
    // Destroys every cell (the list makes them again on the next reload).
    void ClearCells();

    int itemCount() const { return count_; }
    int visibleCellCount() const { return static_cast<int>(cells_.size()); }
    // Indices of the cells shown, in row order.
    std::vector<int> visibleIndices() const;
    GameObject* CellAt(int index) const;
    int IndexOfCell(const GameObject& cell) const;  // -1 when it is not a shown cell
    // Cells made so far (shown and pooled).
    int createdCellCount() const { return created_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Cell {
        Ref<GameObject> object;
        int index = -1;
    };
    float stride() const { return cellHeight_ + spacing_; }
    float contentHeight() const;
    void SizeContent();
    void UpdateCells(bool refill);
    GameObject* TakeCell();
    GameObject* MakeCell();
    void FillPool();
    void Place(GameObject& cell, int index) const;

    IRecyclingListDataSource* source_ = nullptr;
    Ref<Object> sourceObject_;  // set when the source is an engine object
    Ref<GameObject> prototype_;
    std::string cellTemplate_;
    float cellHeight_ = 100;
    float spacing_ = 0;
    int count_ = 0;
    int created_ = 0;
    int poolSize_ = 0;
    std::vector<Cell> cells_;             // shown, sorted by index
    std::vector<Ref<GameObject>> pool_;   // hidden, ready for reuse
    int listenToken_ = 0;
    Ref<ScrollRect> listenedTo_;
    bool updating_ = false;
    bool needsReload_ = false;
    bool loggedNoCell_ = false;
};

}  // namespace engine
