// Template-made UI placed at named placement points.
#include <gtest/gtest.h>

#include <string>

#include "core/util/UGUIDynamicPlacementManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::LogLevel;

// An empty component that serves as a type to place and to count; its registered name also ends
// the template's path.
class PlacedHint : public engine::Behaviour {};
// Registered as a type, but no template carries it.
class UnlistedHint : public engine::Behaviour {};

// The fixture registers the types and one template, builds the manager's scene content and only
// then fetches the manager. Tests create their own placement points, which must have started
// before anything can be placed at them.
class Placement : public hbtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::TypeRegistry::Register<PlacedHint>("PlacedHint");
        engine::TypeRegistry::Register<UnlistedHint>("UnlistedHint");
        // The last part of the path equals the name the type was registered under. PlaceGameObject
        // is given only a type, so the two strings must stay the same.
        engine::Templates::Register(std::string("game/") + UGUIDynamicPlacementManager::kTemplateFolder + "/PlacedHint",
                                    [](GameObject& root) {
                                        root.AddComponent<engine::RectTransform>().SetSizeDelta({200, 80});
                                        root.AddComponent<PlacedHint>();
                                        // The odd scale is deliberate: a hint that ends at scale 1
                                        // under a point can only have been reset by the placement.
                                        root.transform().SetLocalScale({3, 3, 3});
                                    });
        UGUIDynamicPlacementManager::BuildSceneContent();
        manager = UGUIDynamicPlacementManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    DynamicPlacementPoint& Point(const std::string& name) {
        GameObject* go = GameObject::Create<engine::RectTransform>(name);
        // The point lies away from the origin, so a hint that kept a world position of zero would
        // get the local position (-40, -50, 0) and not zero.
        go->transform().SetLocalPosition({40, 50, 0});
        auto& point = go->AddComponent<DynamicPlacementPoint>();
        point.myLocation = DynamicPlacementLocation::bottomCenter;
        return point;
    }
    // Counts the hints that exist in the engine, so a test can tell a destroyed object from one
    // that was merely not returned.
    static int Hints() { return static_cast<int>(engine::Object::FindObjectsOfType<PlacedHint>(true).size()); }

    UGUIDynamicPlacementManager* manager = nullptr;
};

TEST_F(Placement, PlacesAtThePointTheRootOrNowhere) {
    struct Case {
        const char* name;
        DynamicPlacementLocation loc;
        bool withPoint;
        bool placed;
        const char* logged;  // error line, or null
    };
    const Case cases[] = {
        {"at a registered point", DynamicPlacementLocation::bottomCenter, true, true, nullptr},
        {"none: the scene root", DynamicPlacementLocation::none, false, true, nullptr},
        {"no point", DynamicPlacementLocation::bottomCenter, false, false,
         "No placement point found/set at bottomCenter Destroying prefab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh engine, since a point or hint left from the case before would
        // change the result. SetUp also replaces the manager pointer, so neither it nor a point
        // may be kept across cases.
        StopEngine();
        SetUp();
        DynamicPlacementPoint* point = c.withPoint ? &Point("Spot") : nullptr;
        Step();  // points register when they start
        // A refusal returns null at once, but the object already made from the template goes only
        // at the end of the frame. The count is therefore taken after the next step.
        PlacedHint* hint = manager->PlaceGameObject<PlacedHint>(c.loc);
        Step();  // a refused object is gone by the end of the frame
        EXPECT_EQ(hint != nullptr, c.placed);
        EXPECT_EQ(Hints(), c.placed ? 1 : 0);
        // Successful cases are checked against three fragments of refusal messages instead of an
        // empty log, so unrelated errors do not fail them.
        if (c.logged) EXPECT_TRUE(log().Contains(LogLevel::Error, c.logged));
        else
            for (const char* refusal : {"No placement point", "not found!", "no template"})
                EXPECT_FALSE(log().Contains(LogLevel::Error, refusal)) << refusal;
        if (!hint) continue;
        EXPECT_TRUE(hint->gameObject().activeSelf());
        // Under a point the hint takes the point as parent with position 0 and scale 1. With the
        // location none it has no parent at all.
        if (point) {
            EXPECT_EQ(hint->transform().parent(), &point->transform());
            EXPECT_EQ(hint->transform().localPosition(), engine::Vector3(0, 0, 0));
            EXPECT_EQ(hint->transform().localScale(), engine::Vector3(1, 1, 1));
        } else {
            EXPECT_EQ(hint->transform().parent(), nullptr);
        }
    }
}

TEST_F(Placement, AMissingTemplateIsLoggedByTypeName) {
    // The location none needs no point, so the missing template is the only reason this can fail.
    EXPECT_EQ(manager->PlaceGameObject<UnlistedHint>(DynamicPlacementLocation::none), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Prefab UnlistedHint not found!"));
}

// Both points claim bottomCenter. The one that registers first keeps the location, and the second
// is logged and ignored, so the hint goes under "First".
TEST_F(Placement, ASecondPointForALocationIsRefused) {
    DynamicPlacementPoint& first = Point("First");
    Point("Second");
    // Both points register during this one step; before it, neither the duplicate error nor a
    // usable location exists.
    Step();
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Duplicate placement points with position of bottomCenter"));
    PlacedHint* hint = manager->PlaceGameObject<PlacedHint>(DynamicPlacementLocation::bottomCenter);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->transform().parent(), &first.transform());
}

}  // namespace
