// Canvas snapshots under full-screen screens, and list views that build their
// rows over several frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/CameraManagerUGUI.h"
#include "core/app/SceneBackdrop.h"
#include "core/util/CameraOperatorUGUI.h"
#include "core/util/RawImageSkew.h"
#include "core/util/UIListViewController.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/GameFixture.h"
#include "tests/support/Screenshots.h"
#include "ui/windows/JNXWindowManager.h"

namespace {

using engine::GameObject;
using engine::LogLevel;

// The pixel checks match colours within about 12 per channel, so these four must stay further
// apart than that in at least one channel. The row and hidden colours, for example, differ by 99
// in green (163 against 64).
constexpr uint32_t kBackdrop = 0x1B2A41;
constexpr uint32_t kRowColour = 0xE8A33D;
constexpr uint32_t kHiddenColour = 0xD04040;
constexpr uint32_t kSkewColour = 0x3DB8A8;
constexpr const char* kRowTemplate = "Tests/ListRow";

// Splits 0xRRGGBB into its bytes: 0xE8A33D gives 232, 163 and 61.
engine::Color Hex(uint32_t rgb) { return engine::Color::FromBytes((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255); }

// The object must already have a RectTransform, since the pointer is dereferenced unchecked. The
// size is relative to the anchors: {0, 0} with anchors from 0 to 1 fills the parent, while equal
// anchors make it the plain size.
engine::RectTransform& Place(GameObject& go, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                             engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) {
    auto& rect = *go.GetComponent<engine::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// A list whose rows show their index; it records what the base asked of it.
class NumberedList : public UIListViewController {
public:
    // Row indices in the order the base asked for them, including requests for slots whose row is
    // gone.
    std::vector<int> setups;
    // The next Update refreshes the list, as a screen does when it is shown.
    bool refreshOnUpdate = false;

    // The template must be registered before the first refresh; the fixture does so in SetUp.
    GameObject* GetMemberItemPrefab() override { return engine::Resources::LoadTemplate(kRowTemplate); }
    void SetupGridItem(int i) override {
        // Recorded before the guard below, so a request for an empty slot is seen too. The
        // missing-row test relies on finding index 1 here although that row was destroyed.
        setups.push_back(i);
        if (i >= static_cast<int>(memberGridItems.size()) || !memberGridItems[i]) return;
        if (auto* label = memberGridItems[i]->GetComponentInChildren<engine::Text>(true))
            label->SetText(std::to_string(i));
    }
    // A destroyed row leaves its slot in the vector, so this can be less than
    // memberGridItems.size().
    int LiveRows() const {
        int n = 0;
        for (const auto& row : memberGridItems) n += row ? 1 : 0;
        return n;
    }

protected:
    // The flag is cleared first, so one request gives one refresh. Refreshing from inside a frame
    // lets a test capture the very frame in which the first row is made.
    void Update() override {
        if (!refreshOnUpdate) return;
        refreshOnUpdate = false;
        UpdateMembersGrid();
    }
};

// A list that leaves the row set-up to the base.
class BareList : public UIListViewController {
public:
    // With no SetupGridItem of its own, this list runs the base version, which logs an error.
    GameObject* GetMemberItemPrefab() override { return engine::Resources::LoadTemplate(kRowTemplate); }
};

class CanvasAndLists : public hbtest::GameTest {
protected:
    // The base set-up runs first, then the row template is registered. The label is confined to
    // the right half of the row, which keeps its left part plain for the column that RowsIn scans.
    void SetUp() override {
        GameTest::SetUp();
        engine::Templates::Register(kRowTemplate, [](GameObject& root) {
            root.AddComponent<engine::RectTransform>().SetSizeDelta({620, 160});
            root.AddComponent<engine::Image>().SetColor(Hex(kRowColour));
            GameObject* label = GameObject::Create<engine::RectTransform>("Index", &root);
            Place(*label, {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, 0});
            auto& text = label->AddComponent<engine::Text>();
            text.SetFontSize(72);
            text.SetAlignment(engine::TextAnchor::MiddleRight);
            text.SetColor(engine::Color::white());
        });
    }
    void TearDown() override {
        // The flag is static and would carry over into later tests if a test stopped at a failed
        // assertion while it was set.
        App::isQuitting = false;
        GameTest::TearDown();
    }

    // A root canvas with an operator and a full-screen panel of `colour`.
    GameObject& OperatedCanvas(const std::string& name, uint32_t colour, int sortingOrder) {
        GameObject* canvas = GameObject::Create<engine::RectTransform>(name);
        canvas->AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
        auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
        // The operator is not in the camera registry yet when this helper returns; callers run a
        // frame with Step before they use the manager.
        canvas->AddComponent<CameraOperatorUGUI>();
        GameObject* panel = GameObject::Create<engine::RectTransform>("Panel", canvas);
        Place(*panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        panel->AddComponent<engine::Image>().SetColor(Hex(colour));
        return *canvas;
    }

    // The list's grid: rows stacked from the top-left of the canvas.
    NumberedList& MakeList(GameObject& canvas) {
        GameObject* heading = GameObject::Create<engine::RectTransform>("Heading", &canvas);
        Place(*heading, {0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-120, 120});
        auto& title = heading->AddComponent<engine::Text>();
        title.SetText("Members");
        title.SetFontSize(80);
        title.SetColor(engine::Color::white());
        GameObject* grid = GameObject::Create<engine::RectTransform>("Grid", &canvas);
        Place(*grid, {0, 1}, {0, 1}, {0, 1}, {60, -220}, {620, 1000});
        auto& layout = grid->AddComponent<engine::VerticalLayoutGroup>();
        layout.SetSpacing(24);
        // With size control and expansion off, rows keep the template's 620 by 160. Five rows with
        // four gaps take 5 * 160 + 4 * 24 = 896 units, which fits the grid's height of 1000.
        layout.SetChildControlWidth(false);
        layout.SetChildControlHeight(false);
        layout.SetChildForceExpandWidth(false);
        layout.SetChildForceExpandHeight(false);
        // A layer set on purpose, so that the test can tell that rows take it over from the grid.
        grid->SetLayer(5);
        auto& list = grid->AddComponent<NumberedList>();
        // New rows are parented to this transform, so it has to be set before the list is
        // refreshed.
        list.gridRootTransform = &grid->transform();
        return list;
    }

    // Runs of the row colour down the column through the rows' left part.
    static int RowsIn(const engine::render::Image& frame) {
        // 160 of the 1080 reference units lies inside the rows, which begin at 60, and left of
        // their labels, which begin past the middle at 370. Text therefore cannot break a row into
        // two runs.
        const int x = static_cast<int>(frame.width * (160.0f / 1080));
        int runs = 0;
        bool inside = false;
        for (int y = 0; y < frame.height; ++y) {
            const uint8_t* px = frame.at(x, y);
            // These bytes repeat kRowColour and have to change with it.
            const bool row = std::abs(px[0] - 0xE8) < 12 && std::abs(px[1] - 0xA3) < 12 && std::abs(px[2] - 0x3D) < 12;
            // A run is counted where it begins, so a row counts once whatever its height. The
            // spacing between rows is what separates the runs; rows that touched would count as
            // one.
            if (row && !inside) ++runs;
            inside = row;
        }
        return runs;
    }
};

TEST_F(CanvasAndLists, SnapshotsRestoreAndRowsArriveOnePerFrame) {
    GameObject& shown = OperatedCanvas("Shown", kBackdrop, 0);
    GameObject& hidden = OperatedCanvas("Hidden", kHiddenColour, 10);
    // Disabled before the snapshot, so that a restore which simply enabled everything would be
    // caught.
    hidden.GetComponent<engine::Canvas>()->SetEnabled(false);
    NumberedList& list = MakeList(shown);
    GameObject* skewObject = GameObject::Create<engine::RectTransform>("Skewed", &shown);
    // A 1 by 1 rectangle scaled by 260 is 260 units wide. Its left edge is at 1080 - 340 = 740, to
    // the right of the rows, which end at 60 + 620 = 680.
    Place(*skewObject, {1, 1}, {1, 1}, {0, 1}, {-340, -260}, {1, 1});
    skewObject->transform().SetLocalScale({260, 260, 1});
    auto& skew = skewObject->AddComponent<RawImageSkew>();
    skew.SetColor(Hex(kSkewColour));
    skew.skewAmount = {0.1f, 0};
    std::vector<bool> finished;
    list.OnFinishedUIUpdate = [&](bool ok) { finished.push_back(ok); };
    // An empty action is enough to keep the list from warning that it has no loading action.
    list.OnToggleLoadingUI = [](bool) {};
    Step();  // the operators start and register

    CameraManagerUGUI* cameras = CameraManagerUGUI::Instance();
    ASSERT_NE(cameras, nullptr);
    ASSERT_EQ(cameras->guidsToCameras.size(), 2u);
    auto* shownCanvas = shown.GetComponent<engine::Canvas>();
    auto* hiddenCanvas = hidden.GetComponent<engine::Canvas>();
    // The order matters: disabling works on what the snapshot recorded, and the restore takes that
    // record off again, which leaves the queue empty.
    cameras->TakeCameraStateSnapshot();
    cameras->DisableSnapshottedCameras();
    EXPECT_FALSE(shownCanvas->enabled());
    EXPECT_FALSE(hiddenCanvas->enabled());
    cameras->RestoreCameraStateSnapshot();
    EXPECT_TRUE(shownCanvas->enabled());
    EXPECT_FALSE(hiddenCanvas->enabled()) << "a canvas hidden before the snapshot stays hidden";
    EXPECT_TRUE(cameras->cameraSnapshotQueue.empty());

    list.curr_total = 5;
    // The refresh is left to the list's Update, so the first row is made within the frame that the
    // next screenshot captures.
    list.refreshOnUpdate = true;
    const engine::render::Image first = hbtest::SaveScreenshot(engine(), "canvas_lists_frame1");
    EXPECT_EQ(list.memberGridItems.size(), 1u);
    EXPECT_EQ(RowsIn(first), 1);
    EXPECT_EQ(hbtest::PixelsNear(first, kHiddenColour, 0, 1, 12), 0) << "the hidden canvas draws nothing";
    EXPECT_GT(hbtest::PixelsNear(first, kSkewColour, 0, 0.5f, 12), 1000) << "the skewed image shows beside the list";
    // Frames two to four add a row each. The second screenshot runs the fifth frame itself, which
    // is why the count goes from 4 to 5 below without another Step.
    for (size_t rows = 2; rows <= 4; ++rows) {
        Step();
        EXPECT_EQ(list.memberGridItems.size(), rows);
    }
    const engine::render::Image last = hbtest::SaveScreenshot(engine(), "canvas_lists_frame5");
    EXPECT_EQ(list.memberGridItems.size(), 5u);
    EXPECT_EQ(RowsIn(last), 5);
    EXPECT_TRUE(finished.empty()) << "the routine ends in the frame after the last row";
    Step();
    EXPECT_EQ(finished, std::vector<bool>{true});
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list.memberGridItems[i]->GetComponentInChildren<engine::Text>()->text(), std::to_string(i));
    for (const auto& row : list.memberGridItems) EXPECT_EQ(row->layer(), 5) << "rows take the grid's layer";
}

// ---- snapshots ----

class Snapshots : public CanvasAndLists {
protected:
    // The pointers are borrowed from the running engine. After StopEngine they are stale and a new
    // Stage is needed.
    struct Stage {
        CameraManagerUGUI* cameras;
        engine::Canvas* a;
        engine::Canvas* b;
    };
    Stage TwoCanvases() {
        Stage s{};
        s.a = OperatedCanvas("A", kBackdrop, 0).GetComponent<engine::Canvas>();
        s.b = OperatedCanvas("B", kRowColour, 1).GetComponent<engine::Canvas>();
        // Both operators register during this frame; the manager is fetched only afterwards.
        Step();
        s.cameras = CameraManagerUGUI::Instance();
        return s;
    }
};

// The snapshots behave as a stack despite the member's name. The first records A and B shown, the
// second A hidden and B shown, so the first restore brings back only B and the second brings back
// A.
TEST_F(Snapshots, TwoSnapshotsRestoreInReverseOrder) {
    Stage s = TwoCanvases();
    s.cameras->TakeCameraStateSnapshot();  // a loading popup: both shown
    s.cameras->DisableSnapshottedCameras();
    s.b->SetEnabled(true);                  // the popup shows one of them again
    s.cameras->TakeCameraStateSnapshot();  // the store opens over it
    s.cameras->DisableSnapshottedCameras();
    EXPECT_FALSE(s.a->enabled());
    EXPECT_FALSE(s.b->enabled());
    ASSERT_EQ(s.cameras->cameraSnapshotQueue.size(), 2u);

    s.cameras->RestoreCameraStateSnapshot();  // the store closes
    EXPECT_FALSE(s.a->enabled());
    EXPECT_TRUE(s.b->enabled());
    s.cameras->RestoreCameraStateSnapshot();  // the popup closes
    EXPECT_TRUE(s.a->enabled());
    EXPECT_TRUE(s.b->enabled());
    s.cameras->RestoreCameraStateSnapshot();  // nothing left: nothing changes
    EXPECT_TRUE(s.a->enabled());
}

TEST_F(Snapshots, AnOperatorGoneWithoutUnregisteringIsDroppedAtTheNextOperation) {
    struct Case {
        const char* operation;
        void (CameraManagerUGUI::*run)();
    };
    const Case cases[] = {
        {"take", &CameraManagerUGUI::TakeCameraStateSnapshot},
        {"disable", &CameraManagerUGUI::DisableSnapshottedCameras},
        {"restore", &CameraManagerUGUI::RestoreCameraStateSnapshot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Whichever operation runs first drops the stale entry, so each one gets a fresh engine
        // and a stale entry of its own.
        StopEngine();
        SetUp();
        Stage s = TwoCanvases();
        // Gives the disable and restore cases a snapshot to work on.
        s.cameras->TakeCameraStateSnapshot();
        // An operator that never woke gets no destroy callback, so it never unregisters.
        GameObject* lost = GameObject::Create<engine::RectTransform>("Lost");
        // The object has to be inactive before the operator is added, or the operator would wake
        // and later unregister in the usual way.
        lost->SetActive(false);
        lost->AddComponent<engine::Canvas>();
        // Registered by hand, because an operator that never wakes does not register itself.
        s.cameras->AddCamera(&lost->AddComponent<CameraOperatorUGUI>());
        // Read while the object still exists; after the destruction the id is the one way left to
        // find the entry.
        const int id = lost->GetInstanceID();
        ASSERT_EQ(s.cameras->guidsToCameras.count(id), 1u);
        engine::DestroyImmediate(lost);
        EXPECT_EQ(s.cameras->guidsToCameras.count(id), 1u);

        (s.cameras->*c.run)();
        EXPECT_TRUE(log().Contains(LogLevel::Error,
                                   "Trying to remove " + std::to_string(id) + " because it wasn't properly removed."));
        EXPECT_EQ(s.cameras->guidsToCameras.count(id), 0u);
        EXPECT_EQ(s.cameras->guidsToCameras.size(), 2u) << "the live operators stay";
    }
}

TEST_F(Snapshots, OperatorsRegisteredAfterASnapshotAreLeftAlone) {
    Stage s = TwoCanvases();
    s.cameras->TakeCameraStateSnapshot();
    auto* late = OperatedCanvas("Late", kBackdrop, 2).GetComponent<engine::Canvas>();
    Step();
    ASSERT_EQ(s.cameras->guidsToCameras.size(), 3u);
    s.cameras->DisableSnapshottedCameras();
    EXPECT_FALSE(s.a->enabled());
    EXPECT_TRUE(late->enabled());
    // Hidden by hand so that the restore has something to get wrong: showing every registered
    // canvas would bring this one back.
    late->SetEnabled(false);
    s.cameras->RestoreCameraStateSnapshot();
    EXPECT_TRUE(s.a->enabled());
    EXPECT_FALSE(late->enabled()) << "the restore only sets what its snapshot recorded";
}

TEST_F(Snapshots, RegistryKeepsOneEntryPerLiveOperatorAndNothingChangesWhileQuitting) {
    Stage s = TwoCanvases();
    auto* opA = s.a->GetComponent<CameraOperatorUGUI>();
    s.cameras->AddCamera(nullptr);
    // This operator has already registered itself during the Step in TwoCanvases, so the call is a
    // repeat.
    s.cameras->AddCamera(opA);
    EXPECT_EQ(s.cameras->guidsToCameras.size(), 2u) << "null and repeated operators are ignored";

    // While the application quits, removing, taking and restoring each leave the registry and the
    // queue as they were.
    App::isQuitting = true;
    s.cameras->RemoveCamera(opA);
    EXPECT_EQ(s.cameras->guidsToCameras.size(), 2u);
    s.cameras->TakeCameraStateSnapshot();
    EXPECT_TRUE(s.cameras->cameraSnapshotQueue.empty());
    App::isQuitting = false;

    // Taken with the flag off, so that the restore under the flag has a snapshot it could consume;
    // the queue must still hold it afterwards.
    s.cameras->TakeCameraStateSnapshot();
    App::isQuitting = true;
    s.cameras->RestoreCameraStateSnapshot();
    EXPECT_EQ(s.cameras->cameraSnapshotQueue.size(), 1u);
    App::isQuitting = false;

    engine::DestroyImmediate(&s.b->gameObject());
    EXPECT_EQ(s.cameras->guidsToCameras.size(), 1u) << "a destroyed operator unregisters";
    // The remaining snapshot was taken while B was alive. Restoring it now must cope with the
    // missing canvas, and the log must not report B as stale, since B unregistered itself.
    s.cameras->RestoreCameraStateSnapshot();
    EXPECT_FALSE(log().Contains("wasn't properly removed"));
}

TEST_F(Snapshots, SceneAndWindowQueueCanvasesCarryOperators) {
    GameObject* scene = SceneBackdrop::Build(SceneBackdrop::Lobby(), "Lobby");
    GameObject* queue = engine::Templates::Instantiate(JNXWindowManager::kTemplatePath);
    ASSERT_NE(queue, nullptr);
    Step();
    CameraManagerUGUI* cameras = CameraManagerUGUI::Instance();
    ASSERT_NE(cameras, nullptr);
    auto* queueCanvas = queue->GetComponentInChildren<engine::Canvas>();
    ASSERT_NE(queueCanvas, nullptr);
    // Registry keys are the instance ids of the objects that hold the canvases, so the queue is
    // looked up by its canvas's object and not by the template root.
    for (GameObject* canvas : {scene, &queueCanvas->gameObject()}) {
        SCOPED_TRACE(canvas->name());
        EXPECT_EQ(cameras->guidsToCameras.count(canvas->GetInstanceID()), 1u);
    }
    cameras->TakeCameraStateSnapshot();
    cameras->DisableSnapshottedCameras();
    EXPECT_FALSE(scene->GetComponent<engine::Canvas>()->enabled());
    EXPECT_FALSE(queueCanvas->enabled());
    cameras->RestoreCameraStateSnapshot();
    EXPECT_TRUE(scene->GetComponent<engine::Canvas>()->enabled());
    EXPECT_TRUE(queueCanvas->enabled());
}

// ---- list views ----

class ListView : public CanvasAndLists {
protected:
    void SetUp() override {
        CanvasAndLists::SetUp();
        // One test calls SetUp again on the same fixture object, so records left by the previous
        // round have to go.
        loading.clear();
        updated.clear();
        setUp.clear();
        canvas = &OperatedCanvas("Lists", kBackdrop, 0);
        list = &MakeList(*canvas);
        list->OnToggleLoadingUI = [this](bool on) { loading.push_back(on); };
        list->OnFinishedUIUpdate = [this](bool ok) { updated.push_back(ok); };
        list->OnFinishedUISetup = [this](bool ok) { setUp.push_back(ok); };
        Step();
    }
    // Rows made and finished the usual way.
    void MakeRows(int n) {
        list->curr_total = n;
        list->UpdateMembersGrid();
        Step(n + 1);
        ASSERT_EQ(list->LiveRows(), n);
        list->setups.clear();
        loading.clear();
        updated.clear();
        setUp.clear();
    }

    GameObject* canvas = nullptr;
    NumberedList* list = nullptr;
    std::vector<bool> loading, updated, setUp;
};

TEST_F(ListView, ExistingRowsAreSetUpAtOnceAndNewOnesArriveOnePerFrame) {
    MakeRows(3);
    list->curr_total = 5;
    list->UpdateMembersGrid();
    // Indices 0 to 2 are the existing rows; 3 is the first new row, made and set up within the
    // same call.
    EXPECT_EQ(list->setups, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list->memberGridItems.size(), 4u);
    EXPECT_EQ(loading, std::vector<bool>{true});
    list->UpdateMembersGrid();  // a second refresh while creating starts nothing
    EXPECT_EQ(list->memberGridItems.size(), 4u);
    Step();
    EXPECT_EQ(list->setups, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list->memberGridItems.size(), 5u);
    EXPECT_TRUE(updated.empty());
    Step();
    EXPECT_EQ(updated, std::vector<bool>{true});
    EXPECT_EQ(loading, (std::vector<bool>{true, false}));
    EXPECT_FALSE(list->IsCreating());
    EXPECT_EQ(list->memberGridItems[4]->transform().parent(), &list->transform()) << "rows go under the grid root";
}

// A total no greater than the number of slots starts the populating routine instead of the
// creating one. Row 0 is set up in the call, rows 1 to 4 in the next four frames, and the fifth
// frame reports through OnFinishedUISetup, not OnFinishedUIUpdate.
TEST_F(ListView, PopulatingSetsUpEveryExistingRowOnePerFrame) {
    MakeRows(5);
    list->curr_total = 3;
    list->UpdateMembersGrid();
    EXPECT_EQ(list->setups, std::vector<int>{0});
    Step(4);
    EXPECT_EQ(list->setups, (std::vector<int>{0, 1, 2, 3, 4})) << "rows beyond the total are set up too";
    EXPECT_TRUE(setUp.empty());
    Step();
    EXPECT_EQ(setUp, std::vector<bool>{true});
    EXPECT_TRUE(updated.empty());
    EXPECT_EQ(loading, (std::vector<bool>{true, false}));
    EXPECT_EQ(list->memberGridItems.size(), 5u) << "populating makes no rows";
}

// Slots are never closed up. Three slots and a total of 4 give one new row at index 3, while slot
// 1 stays empty and the rows on either side keep their place and identity. The list ends with four
// slots and three live rows.
TEST_F(ListView, AMissingRowInTheMiddleIsReplacedAtTheEnd) {
    MakeRows(3);
    engine::Ref<GameObject> first = list->memberGridItems[0], third = list->memberGridItems[2];
    engine::DestroyImmediate(list->memberGridItems[1].get());
    list->curr_total = 4;
    list->UpdateMembersGrid();
    Step(2);
    ASSERT_EQ(list->memberGridItems.size(), 4u);
    EXPECT_EQ(list->memberGridItems[0], first);
    EXPECT_FALSE(list->memberGridItems[1]);
    EXPECT_EQ(list->memberGridItems[2], third);
    EXPECT_TRUE(list->memberGridItems[3]);
    EXPECT_EQ(list->setups, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(updated, std::vector<bool>{true});
}

TEST_F(ListView, AnInactiveViewOnlyWarns) {
    list->curr_total = 3;
    // The list is switched off through its parent, so being inactive in the hierarchy is enough
    // for the refresh to be refused before a row is made or a callback runs.
    canvas->SetActive(false);
    list->UpdateMembersGrid();
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "can't update members grid: not active!"));
    EXPECT_TRUE(list->memberGridItems.empty());
    EXPECT_TRUE(loading.empty());
    EXPECT_FALSE(list->IsCreating());
}

TEST_F(ListView, DisablingDuringARoutineClosesTheLoadingUiAndStopsIt) {
    struct Case {
        const char* name;
        bool loadingAction;
    };
    for (const Case c : {Case{"with a loading action", true}, Case{"without one", false}}) {
        SCOPED_TRACE(c.name);
        StopEngine();
        SetUp();
        // Has to follow SetUp, which installs the action again in each round.
        if (!c.loadingAction) list->OnToggleLoadingUI = nullptr;
        list->curr_total = 4;
        list->UpdateMembersGrid();
        // One row came from the refresh and one comes from this frame, which gives the two rows
        // expected after the stop.
        Step();
        ASSERT_TRUE(list->IsCreating());
        // A refresh without a loading action warns as well, so the log is emptied to be sure the
        // warning checked below comes from the disabling.
        log().Clear();
        list->gameObject().SetActive(false);
        EXPECT_FALSE(list->IsCreating());
        EXPECT_FALSE(list->creating);
        if (c.loadingAction)
            EXPECT_EQ(loading, (std::vector<bool>{true, false}));
        else
            EXPECT_TRUE(log().Contains(LogLevel::Warning, "No Loading Action"));
        // Switching the list on again does not resume the routine: three more frames add no row.
        list->gameObject().SetActive(true);
        Step(3);
        EXPECT_EQ(list->memberGridItems.size(), 2u) << "the stopped routine makes no more rows";
        EXPECT_TRUE(updated.empty());
        log().Clear();
        list->gameObject().SetActive(false);
        EXPECT_FALSE(log().Contains("No Loading Action")) << "nothing runs: nothing to close";
    }
}

TEST_F(ListView, StopCoroutinesForgetsBothRoutines) {
    MakeRows(2);
    // The total is still 2 from MakeRows, equal to the number of rows, so this starts populating.
    // Row 0 is set up in the call; the stop comes before row 1, and a stopped routine reports no
    // finish.
    list->UpdateMembersGrid();
    ASSERT_TRUE(list->IsPopulating());
    list->StopCoroutines();
    EXPECT_FALSE(list->populating);
    Step(3);
    EXPECT_EQ(list->setups, std::vector<int>{0});
    EXPECT_TRUE(setUp.empty());
}

// The row is made even though its set-up only logs an error. No Step is needed, since the first
// row and both messages come from the refresh call itself.
TEST_F(ListView, TheBaseRowSetUpIsAnError) {
    GameObject* grid = GameObject::Create<engine::RectTransform>("Bare", canvas);
    auto& bare = grid->AddComponent<BareList>();
    bare.gridRootTransform = &grid->transform();
    bare.curr_total = 1;
    bare.UpdateMembersGrid();
    EXPECT_EQ(bare.memberGridItems.size(), 1u);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Base SetupGridItemCalled"));
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "No Loading Action"));
}

}  // namespace
