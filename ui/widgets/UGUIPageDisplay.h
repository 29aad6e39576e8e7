#pragma once
// Pages through a set of page objects with left and right arrows and a row of
// page dots, or a counter ("03/12") when there are too many pages for dots.
#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class HorizontalLayoutGroup;
class Text;
class Transform;
}  // namespace engine

class UGUIPageDisplay : public engine::Behaviour {
public:
    int maxPageDots = 4;
    // One dot button, cloned under dotGridTransform.
    engine::Ref<engine::GameObject> dotTemplate;
    engine::Ref<engine::Transform> dotGridTransform;
    engine::Ref<engine::HorizontalLayoutGroup> dotControlGroup;
    engine::Ref<engine::Button> button_left;
    engine::Ref<engine::Button> button_right;
    std::vector<engine::Ref<engine::GameObject>> pages;
    engine::Ref<engine::Text> pageNumbering;
    bool refreshOnEnable = true;
    bool hideControlls = false;
    int currentPageIndex = 0;
    std::vector<engine::Ref<engine::Button>> pageDots;
    std::function<void(int)> PageIndexChanged;
    int numPages = -1;

    int NumPages() const { return numPages == -1 ? static_cast<int>(pages.size()) : numPages; }
    void SetNumPages(int value) { numPages = value; }

    void CreatePageDots();
    virtual void SetPage(int index, bool force);
    void SetToPage(int index, bool force) { SetPage(index, force); }
    void PageLeft() { SetPage(currentPageIndex - 1, false); }
    void PageRight() { SetPage(currentPageIndex + 1, false); }
    void Load(std::vector<engine::Ref<engine::GameObject>> newPages);

    // Adds the controls to `host` (a rect object): a row at its bottom edge with
    // the arrows, the dot grid and the counter, and the hidden dot template;
    // then the page display itself on `host`.
    static UGUIPageDisplay& Build(engine::GameObject& host, float rowBottom);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool CounterMode() const;
    void WireArrows();
    void ShowControlsRowLater();
    engine::Routine RelayoutAtEndOfFrame();
    bool wired_ = false;
};
