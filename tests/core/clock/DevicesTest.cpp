// The test-device list: which entries make this device a test device, the
// answer cached for the run, the tracking switch and the two components.
#include <gtest/gtest.h>

#include "core/app/CompanyDevices.h"
#include "engine/object/GameObject.h"
#include "services/DeviceIdPlugin.h"
#include "tests/core/clock/ClockFixture.h"

namespace {

class DevicesTest : public clock_test::ClockTest {
protected:
    // The device answer is cached for the run, so a test that asks again with a different list has
    // to call this before the new answer is read. Clearing the log keeps error counts to one case.
    void Fresh() {
        CompanyDevices::ResetStatics();
        engine::testing::EngineTest::log().Clear();
    }
};

TEST_F(DevicesTest, WhichEntriesMakeATestDevice) {
    Device().SetDeviceId("0123456789abcdef");
    Device().SetMacAddress("a4:5e:60:c2:1f:9b");
    const std::string id = DeviceIdPlugin::GetDeviceId();
    // The reported id is the raw one with "an-" in front, and lists must name that full form. The
    // table spells it by hand in its upper-case row, so a changed prefix stops the test here.
    ASSERT_EQ(id, "an-0123456789abcdef");
    // The device's address matches in upper case although it was set in lower case, and a list
    // entry is taken as written, so the lower-case entry fails. Ids are compared exactly, without
    // any change of case.
    struct Case {
        const char* name;
        std::string list;
        bool testDevice;
    } cases[] = {
        {"id in deviceIds", R"({"deviceIds": [{"id": "an-other"}, {"id": ")" + id + R"("}]})", true},
        {"id in deviceIds, address nowhere", R"({"deviceIds": [{"id": ")" + id + R"("}], "allowedAddresses": []})",
         true},
        {"address listed in upper case", R"({"allowedAddresses": [{"id": "A4:5E:60:C2:1F:9B"}]})", true},
        {"address listed in lower case", R"({"allowedAddresses": [{"id": "a4:5e:60:c2:1f:9b"}]})", false},
        {"id only among the advertising ids", R"({"allowedIDFAs": [{"id": ")" + id + R"("}]})", false},
        {"id only in allowedDeviceId", R"({"allowedDeviceId": [{"id": ")" + id + R"("}]})", false},
        {"id differs in case", R"({"deviceIds": [{"id": "AN-0123456789ABCDEF"}]})", false},
        {"empty packaged lists", R"({"allowedAddresses": [], "deviceIds": []})", false},
        {"entries of the wrong shape", R"({"deviceIds": [")" + id + R"(", {"id": 5}, {}]})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        WriteDeviceList(c.list);
        EXPECT_EQ(CompanyDevices::Instance()->CompanyDevice(), c.testDevice);
        // The text names the address for every matching row, also where the id made the match and
        // the address is in no list.
        EXPECT_EQ(CompanyDevices::Instance()->AllowedId(),
                  c.testDevice ? "AllowedId: mac A4:5E:60:C2:1F:9B" : "AllowedId: None");
    }
}

TEST_F(DevicesTest, AMissingOrBrokenListReadsAsAnOrdinaryDevice) {
    // No list has been written yet, which counts as an ordinary state and logs nothing. A list
    // that is cut off, as below, gives the same answer but logs an error naming the asset.
    EXPECT_FALSE(CompanyDevices::Instance()->CompanyDevice());
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0u);

    Fresh();
    WriteDeviceList(R"({"deviceIds": [)");
    EXPECT_FALSE(CompanyDevices::Instance()->CompanyDevice());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "data/Company_Devices"));
}

class PackagedDevicesTest : public clock_test::ClockTest {
protected:
    bool UseRealContent() const override { return true; }
};

// Reads the packaged list through the override above, so an entry added to any of the five fields
// fails here.
TEST_F(PackagedDevicesTest, ShippedListIsEmpty) {
    CompanyDevices* asset = CompanyDevices::Instance();
    EXPECT_TRUE(asset->allowedAddresses.empty());
    EXPECT_TRUE(asset->allowedIDFAs.empty());
    EXPECT_TRUE(asset->allowedDeviceId.empty());
    EXPECT_TRUE(asset->deviceIds.empty());
    EXPECT_TRUE(asset->lowEndDevices.empty());
    EXPECT_FALSE(asset->CompanyDevice());
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(DevicesTest, AnswerStaysFixedForTheRun) {
    WriteDeviceList("{}");
    CompanyDevices* devices = CompanyDevices::Instance();
    // This first read fixes the answer. An id added to the loaded asset and then a rewritten list
    // both come too late, whether asked through the old pointer or a new Instance call.
    ASSERT_FALSE(devices->CompanyDevice());
    devices->deviceIds.emplace_back(DeviceIdPlugin::GetDeviceId(), "added later");
    WriteDeviceList(R"({"deviceIds": [{"id": ")" + DeviceIdPlugin::GetDeviceId() + R"("}]})");
    EXPECT_FALSE(devices->CompanyDevice());
    EXPECT_FALSE(CompanyDevices::Instance()->CompanyDevice());

    // Only the forcing operation changes it.
    devices->ReturnType(true);
    EXPECT_TRUE(CompanyDevices::Instance()->CompanyDevice());
}

TEST_F(DevicesTest, TrackingSwitchStartsOffAndFlips) {
    CompanyDevices::Instance()->ReturnType(true);
    EXPECT_FALSE(CompanyDevices::TrackingAllowed);
    CompanyDevices::SwitchDevice();
    EXPECT_TRUE(CompanyDevices::TrackingAllowed);
    CompanyDevices::SwitchDevice();
    EXPECT_FALSE(CompanyDevices::TrackingAllowed);
    // The third flip leaves the switch on, so the reset has something to clear: off, on, off, on,
    // then off for the new run.
    CompanyDevices::SwitchDevice();
    CompanyDevices::ResetStatics();  // a new run
    EXPECT_FALSE(CompanyDevices::TrackingAllowed);
}

TEST_F(DevicesTest, LowEndModelsMatchExactly) {
    WriteDeviceList(R"({"lowEndDevices": ["Budget A1", "Tab 7"]})");
    struct Case {
        const char* model;
        bool lowEnd;
    } cases[] = {{"Budget A1", true}, {"Tab 7", true}, {"budget a1", false}, {"Budget A1 Pro", false}, {"", false}};
    for (const auto& c : cases) {
        // Only the model changes between rows and no statics are reset, so the model has to be
        // read at each call; the answer is not kept as the test-device one is.
        Device().SetModel(c.model);
        EXPECT_EQ(CompanyDevices::isLowEndDevice(), c.lowEnd) << c.model;
    }
}

TEST_F(DevicesTest, DebugOnlyObjectIsInactiveFromItsFirstFrameOnOrdinaryDevices) {
    for (bool testDevice : {false, true}) {
        SCOPED_TRACE(testDevice ? "test device" : "ordinary device");
        Fresh();
        WriteDeviceList(testDevice ? R"({"deviceIds": [{"id": ")" + DeviceIdPlugin::GetDeviceId() + R"("}]})"
                                   : std::string("{}"));
        auto* go = engine::GameObject::Create("DebugOnly");
        go->AddComponent<DisableOnNonCompanyDevice>();
        // Adding the component must switch the object off at once; waiting for the first frame
        // would leave it active until then. The step that follows checks that nothing turns it
        // back.
        EXPECT_EQ(go->activeSelf(), testDevice);  // before any frame ran
        Step();
        EXPECT_EQ(go->activeSelf(), testDevice);
    }
}

TEST_F(DevicesTest, HideByPlatformFollowsTheAndroidFlag) {
    struct Case {
        const char* name;
        // A pointer to member lets each row switch on exactly one flag. It has to be set before
        // the step, since the start step reads it.
        bool HideByPlatform::*flag;
        bool hidden;
    } cases[] = {
        {"android", &HideByPlatform::hideOnAndroid, true},
        {"iphone", &HideByPlatform::hideOnIphone, false},
        {"autopilot", &HideByPlatform::hideOnAutopilot, false},
        {"editor", &HideByPlatform::hideInEditor, false},
        {"webgl", &HideByPlatform::hideWebGL, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = engine::GameObject::Create(c.name);
        auto& hide = go->AddComponent<HideByPlatform>();
        hide.*c.flag = true;
        Step();  // the start step checks
        EXPECT_EQ(go->activeSelf(), !c.hidden);
        // Every enable checks again.
        go->SetActive(true);
        // No frame runs between the enable and this check, so the component has to hide the object
        // within the SetActive call itself.
        EXPECT_EQ(go->activeSelf(), !c.hidden);
    }
}

}  // namespace
