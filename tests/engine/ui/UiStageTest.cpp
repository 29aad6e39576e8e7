// How much the UI stage redoes when one thing changes: layout reaches only the
// rects a change moves, and the draw order is walked only when the tree or a
// sorting key changed. Whatever it skips, the result must be what a full
// rebuild gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::uitest {
namespace {

class UiStage : public UiTest {
protected:
    struct Row {
        RectTransform* rect;
        Text* label;
        LayoutElement* labelElement;
        Image* panel;
    };

    // A long screen: 50 rows in one vertical group, each a horizontal group of
    // a panel, a label that takes the spare width and a button with a caption.
    void BuildColumn() {
        canvas = MakeCanvas();
        scaler = &canvas->AddComponent<CanvasScaler>();
        scaler->SetReferenceResolution({1080, 1920});
        column = &MakeRect(canvas, "Column", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        columnGroup = &column->gameObject().AddComponent<VerticalLayoutGroup>();
        columnGroup->SetPadding({20, 20, 20, 20});
        columnGroup->SetSpacing(4);
        columnGroup->SetChildForceExpandHeight(false);
        for (int i = 0; i < 50; ++i) AddRow(i);
    }

    void AddRow(int i) {
        RectTransform& row = MakeRect(&column->gameObject(), "Row" + std::to_string(i));
        auto& line = row.gameObject().AddComponent<HorizontalLayoutGroup>();
        line.SetSpacing(12);
        line.SetChildAlignment(TextAnchor::MiddleLeft);
        line.SetChildForceExpandWidth(false);
        line.SetChildForceExpandHeight(false);  // rows keep their height: the column's spare room stays below
        RectTransform& panel = MakeRect(&row.gameObject(), "Panel");
        auto& image = panel.gameObject().AddComponent<Image>();
        panel.gameObject().AddComponent<LayoutElement>().SetPreferredWidth(120);
        RectTransform& label = MakeRect(&row.gameObject(), "Label");
        auto& text = label.gameObject().AddComponent<Text>();
        text.SetText("Row " + std::to_string(i));
        text.SetFontSize(24);
        auto& element = label.gameObject().AddComponent<LayoutElement>();
        element.SetFlexibleWidth(1);
        RectTransform& button = MakeRect(&row.gameObject(), "Button");
        button.gameObject().AddComponent<Image>();
        button.gameObject().AddComponent<LayoutElement>().SetPreferredWidth(220);
        RectTransform& caption = MakeRect(&button.gameObject(), "Caption", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                          {0, 0});
        caption.gameObject().AddComponent<Text>().SetText("Play");
        rows.push_back({&row, &text, &element, &image});
    }

    // Every rect under the canvas, in tree order (inactive ones too).
    std::vector<Rect> Rects() const {
        std::vector<Rect> out;
        std::function<void(const Transform&)> visit = [&](const Transform& t) {
            if (auto* rt = dynamic_cast<const RectTransform*>(&t)) out.push_back(WorldRect(*rt));
            for (int i = 0; i < t.childCount(); ++i) visit(*t.GetChild(i));
        };
        visit(canvas->transform());
        return out;
    }

    // The stage's result stands a full rebuild of the column unchanged.
    ::testing::AssertionResult MatchesAFullRebuild() {
        std::vector<Rect> incremental = Rects();
        LayoutRebuilder::ForceRebuildLayoutImmediate(*column);
        std::vector<Rect> full = Rects();
        if (full.size() != incremental.size()) return ::testing::AssertionFailure() << "rect count differs";
        for (size_t i = 0; i < full.size(); ++i)
            if (auto near = RectNear(incremental[i], full[i], 0.001f); !near)
                return ::testing::AssertionFailure() << "rect " << i << ": " << near.message();
        return ::testing::AssertionSuccess();
    }

    GameObject* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    RectTransform* column = nullptr;
    VerticalLayoutGroup* columnGroup = nullptr;
    std::vector<Row> rows;
};

TEST_F(UiStage, ChangedLabelLaysOutOnlyItsRow) {
    BuildColumn();
    Step(2);
    struct Case {
        const char* what;
        int row;
        float heldWidth;  // > 0: the label's element holds its preferred width
        const char* text;
        long laidOut;
        int lines;
    };
    const Case cases[] = {
        // Wider: the label, its row (which places its children) and the
        // column (whose preferred width follows its widest row).
        {"grows", 17, 0, "A much longer score line", 3, 1},
        // Taller: the label wraps, its row grows and the column moves the rows
        // below; none of them is laid out. The panel and the button of the
        // row get narrower to make room and are measured again.
        {"wraps to a second line", 23, 0,
         "A score line so long that it cannot fit beside the panel and the button of its row", 5, 2},
        // Same sizes: nothing above the label.
        {"held width", 30, 300, "Row 99", 1, 1},
    };
    for (const Case& c : cases) {
        const Row& row = rows[static_cast<size_t>(c.row)];
        if (c.heldWidth > 0) {
            row.labelElement->SetPreferredWidth(c.heldWidth);
            Step();
        }
        float below = WorldRect(*rows[static_cast<size_t>(c.row) + 1].rect).y;
        long before = LayoutRebuilder::elementsLaidOut();
        row.label->SetText(c.text);
        Step();
        EXPECT_EQ(LayoutRebuilder::elementsLaidOut() - before, c.laidOut) << c.what;
        EXPECT_EQ(row.label->lineCount(), c.lines) << c.what;
        if (c.lines > 1) {
            EXPECT_LT(WorldRect(*rows[static_cast<size_t>(c.row) + 1].rect).y, below) << c.what;
        }
        EXPECT_TRUE(MatchesAFullRebuild()) << c.what;
        // Nothing is left over for the next frame.
        long settled = LayoutRebuilder::elementsLaidOut();
        Step(2);
        EXPECT_EQ(LayoutRebuilder::elementsLaidOut(), settled) << c.what;
    }
}

TEST_F(UiStage, WhatTheStageSkipsMatchesAFullRebuild) {
    BuildColumn();
    Step(2);
    ASSERT_TRUE(MatchesAFullRebuild());
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"shorter label", [&] { rows[3].label->SetText("3"); }},
        {"row hidden", [&] { rows[5].rect->gameObject().SetActive(false); }},
        {"row shown again", [&] { rows[5].rect->gameObject().SetActive(true); }},
        {"row moved to the top", [&] { rows[40].rect->SetAsFirstSibling(); }},
        {"column padding", [&] { columnGroup->SetPadding({60, 10, 80, 0}); }},
        {"panel wider", [&] { rows[8].rect->GetChild(0)->gameObject().GetComponent<LayoutElement>()->SetPreferredWidth(400); }},
        {"button left out of the row",
         [&] { rows[9].rect->GetChild(2)->gameObject().GetComponent<LayoutElement>()->SetIgnoreLayout(true); }},
        {"label disabled", [&] { rows[10].label->SetEnabled(false); }},
        {"row added", [&] { AddRow(50); }},
        {"row destroyed", [&] { Object::DestroyImmediate(&rows[12].rect->gameObject()); }},
        {"column resized", [&] { column->SetSizeDelta({-300, -100}); }},
        {"canvas scale", [&] { scaler->SetReferenceResolution({720, 1280}); }},
        {"label font", [&] { rows[20].label->SetFontSize(44); }},
    };
    for (const Case& c : cases) {
        c.change();
        Step();
        EXPECT_TRUE(MatchesAFullRebuild()) << c.what;
        EXPECT_FALSE(LayoutRebuilder::HasPending()) << c.what;
    }
}

// Asks for a taller self whenever it is resized: layout never settles.
class Grower : public UIBehaviour {
public:
    LayoutElement* element = nullptr;

protected:
    void OnRectTransformDimensionsChange() override {
        if (element) element->SetPreferredHeight(rectTransform()->size().y + 10);
    }
};

TEST_F(UiStage, LayoutFeedbackStopsAfterEightPassesAndGoesOnLater) {
    GameObject* canvas = MakeCanvas();
    RectTransform& group = MakeRect(canvas, "Group", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 800});
    auto& vg = group.gameObject().AddComponent<VerticalLayoutGroup>();
    vg.SetChildForceExpandHeight(false);
    RectTransform& child = MakeRect(&group.gameObject(), "Child");
    auto& element = child.gameObject().AddComponent<LayoutElement>();
    element.SetPreferredHeight(20);
    Step();
    child.gameObject().AddComponent<Grower>().element = &element;
    element.SetPreferredHeight(30);
    long passes = LayoutRebuilder::rebuildCount();
    LayoutRebuilder::RebuildPending();
    EXPECT_EQ(LayoutRebuilder::rebuildCount() - passes, 8);
    EXPECT_EQ(log().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(LayoutRebuilder::HasPending());
    float height = child.size().y;
    EXPECT_FLOAT_EQ(height, 30 + 7 * 10);
    // What is left goes on at the next rebuild.
    LayoutRebuilder::RebuildPending();
    EXPECT_FLOAT_EQ(child.size().y, height + 8 * 10);
    EXPECT_EQ(log().Count(LogLevel::Warning), 2u);
}

TEST_F(UiStage, DrawOrderIsWalkedOnlyWhenTheTreeOrASortingKeyChanges) {
    GameObject* back = MakeCanvas("Back");
    GameObject* front = MakeCanvas("Front");
    front->GetComponent<Canvas>()->SetSortingOrder(1);
    Graphic* a = &MakeRect(back, "A").gameObject().AddComponent<Image>();
    Graphic* b = &MakeRect(back, "B").gameObject().AddComponent<Image>();
    Graphic* c = &MakeRect(front, "C").gameObject().AddComponent<Image>();
    Step();
    auto order = [] {
        std::string names;
        for (Graphic* g : UiSystem::graphicsInDrawOrder()) names += g->name();
        return names;
    };
    ASSERT_EQ(order(), "ABC");
    struct Case {
        const char* what;
        std::function<void()> change;
        bool walks;
        const char* order;
    };
    const Case cases[] = {
        {"nothing", [] {}, false, "ABC"},
        {"a colour and a size", [&] { a->SetColor(Color(1, 0, 0, 1)); a->rectTransform()->SetSizeDelta({50, 50}); },
         false, "ABC"},
        {"siblings swapped", [&] { b->rectTransform()->SetAsFirstSibling(); }, true, "BAC"},
        {"a graphic hidden", [&] { b->gameObject().SetActive(false); }, true, "AC"},
        {"a graphic disabled", [&] { c->SetEnabled(false); }, true, "A"},
        {"both back", [&] { b->gameObject().SetActive(true); c->SetEnabled(true); }, true, "BAC"},
        {"canvas sorted to the back", [&] { front->GetComponent<Canvas>()->SetSortingOrder(-1); }, true, "CBA"},
        {"a graphic added", [&] { MakeRect(front, "D").gameObject().AddComponent<Image>(); }, true, "CDBA"},
    };
    for (const Case& k : cases) {
        long walks = UiSystem::orderWalkCount();
        k.change();
        Step();
        EXPECT_EQ(UiSystem::orderWalkCount() != walks, k.walks) << k.what;
        EXPECT_EQ(order(), k.order) << k.what;
        // Steady frames do not walk again.
        walks = UiSystem::orderWalkCount();
        Step(3);
        EXPECT_EQ(UiSystem::orderWalkCount(), walks) << k.what;
    }
}

}  // namespace
}  // namespace engine::uitest
