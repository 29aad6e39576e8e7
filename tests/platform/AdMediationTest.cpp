// The ad-mediation and header-bidding stand-ins: answers in later frames,
// fill and held loads, shows ended by the test, the reward once per completed
// show, banners, extra parameters, the call record and the kept-back key.
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/base/MainThread.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/HeaderBidding.h"

using namespace platform;

namespace {

constexpr const char* kRewarded = "rv-unit";
constexpr const char* kInter = "int-unit";
constexpr const char* kBanner = "ban-unit";

// Every callback as one line, in the order they came.
struct Recorder {
    std::vector<std::string> lines;
    AdListener Listener(const std::string& kind) {
        AdListener l;
        l.loaded = [this, kind](const std::string& u, const AdInfo& i) { lines.push_back(kind + " loaded " + u + " " + i.networkName); };
        l.loadFailed = [this, kind](const std::string& u, const AdError&) { lines.push_back(kind + " load failed " + u); };
        l.displayFailed = [this, kind](const std::string& u, const AdError&, const AdInfo&) { lines.push_back(kind + " display failed " + u); };
        l.displayed = [this, kind](const std::string& u, const AdInfo&) { lines.push_back(kind + " displayed " + u); };
        l.hidden = [this, kind](const std::string& u, const AdInfo&) { lines.push_back(kind + " hidden " + u); };
        l.clicked = [this, kind](const std::string& u, const AdInfo&) { lines.push_back(kind + " clicked " + u); };
        l.rewardReceived = [this, kind](const std::string& u, const AdReward&, const AdInfo&) { lines.push_back(kind + " reward " + u); };
        l.revenuePaid = [this, kind](const std::string& u, const AdInfo& i) {
            std::ostringstream s;
            s << kind << " revenue " << u << " " << i.format << " " << i.networkName << " " << i.revenue;
            lines.push_back(s.str());
        };
        return l;
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
};

class AdStandIns : public platformtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        engine::MainThread::Bind();
        engine::MainThread::Clear();
        ads = std::make_unique<AdMediation>(dir_, Clock());
        bids = std::make_unique<HeaderBidding>(dir_, Clock());
        ads->SetListener(AdKind::Rewarded, rec.Listener("rv"));
        ads->SetListener(AdKind::Interstitial, rec.Listener("int"));
        ads->SetListener(AdKind::Banner, rec.Listener("ban"));
    }
    void TearDown() override {
        ads.reset();
        bids.reset();
        engine::MainThread::Clear();
        PlatformTest::TearDown();
    }
    // One frame's drain of the main-thread queue.
    void Frame() { engine::MainThread::Drain(); }
    void Initialized() {
        ads->Initialize(nullptr);
        Frame();
        ASSERT_TRUE(ads->IsInitialized());
    }
    void Ready(AdKind kind, const char* unit) {
        ads->LoadAd(kind, unit);
        Frame();
        rec.Take();
        ASSERT_TRUE(ads->IsAdReady(kind, unit));
    }

    Recorder rec;
    std::unique_ptr<AdMediation> ads;
    std::unique_ptr<HeaderBidding> bids;
};

TEST_F(AdStandIns, InitialisationAnswersInALaterFrameAndOnlyOnce) {
    int calls = 0;
    ads->Initialize([&] { ++calls; });
    EXPECT_FALSE(ads->IsInitialized()) << "never inside the call";
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_EQ(calls, 1);
    Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(AdStandIns, LoadsAnswerByFillInTheNextFrame) {
    Initialized();
    ads->SetNetworkName("NetA");
    ads->LoadAd(AdKind::Rewarded, kRewarded);
    EXPECT_TRUE(rec.lines.empty());
    EXPECT_FALSE(ads->IsAdReady(AdKind::Rewarded, kRewarded));
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"rv loaded rv-unit NetA"}));
    EXPECT_TRUE(ads->IsAdReady(AdKind::Rewarded, kRewarded));

    ads->SetFill(AdKind::Interstitial, false);
    ads->LoadAd(AdKind::Interstitial, kInter);
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"int load failed int-unit"}));
    EXPECT_FALSE(ads->IsAdReady(AdKind::Interstitial, kInter));
}

TEST_F(AdStandIns, LoadsBeforeInitialisationFailAndNothingIsReady) {
    ads->LoadAd(AdKind::Rewarded, kRewarded);
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"rv load failed rv-unit"}));
    EXPECT_FALSE(ads->IsAdReady(AdKind::Rewarded, kRewarded));
}

TEST_F(AdStandIns, HeldLoadsWaitForTheRelease) {
    Initialized();
    ads->SetLoadCompletion(Completion::Held);
    ads->LoadAd(AdKind::Rewarded, kRewarded);
    ads->LoadAd(AdKind::Interstitial, kInter);
    Frame();
    Frame();
    EXPECT_TRUE(rec.lines.empty());
    EXPECT_EQ(ads->HeldLoads(), 2);
    ads->ReleaseLoads();
    EXPECT_TRUE(rec.lines.empty()) << "released answers still come in a later frame";
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"rv loaded rv-unit TestNetwork", "int loaded int-unit TestNetwork"}));
}

TEST_F(AdStandIns, ShowEndsAsTheTestSays) {
    struct Case {
        const char* name;
        AdKind kind;
        const char* unit;
        Completion completion;
        ShowEnd end;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"rewarded at once", AdKind::Rewarded, kRewarded, Completion::Immediate, ShowEnd::Completed,
         {"rv displayed rv-unit", "rv reward rv-unit", "rv hidden rv-unit"}},
        {"rewarded completed", AdKind::Rewarded, kRewarded, Completion::Held, ShowEnd::Completed,
         {"rv reward rv-unit", "rv hidden rv-unit"}},
        {"rewarded skipped", AdKind::Rewarded, kRewarded, Completion::Held, ShowEnd::Skipped, {"rv hidden rv-unit"}},
        {"rewarded display failed", AdKind::Rewarded, kRewarded, Completion::Held, ShowEnd::DisplayFailed,
         {"rv display failed rv-unit"}},
        {"interstitial at once", AdKind::Interstitial, kInter, Completion::Immediate, ShowEnd::Completed,
         {"int displayed int-unit", "int hidden int-unit"}},
        {"interstitial display failed", AdKind::Interstitial, kInter, Completion::Held, ShowEnd::DisplayFailed,
         {"int display failed int-unit"}},
    };
    Initialized();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads->SetShowCompletion(c.completion);
        Ready(c.kind, c.unit);
        ads->ShowAd(c.kind, c.unit);
        EXPECT_FALSE(ads->IsAdReady(c.kind, c.unit)) << "a shown ad is used up";
        if (c.completion == Completion::Held) {
            Frame();
            EXPECT_TRUE(ads->Showing());
            EXPECT_EQ(rec.Take(), (std::vector<std::string>{std::string(c.kind == AdKind::Rewarded ? "rv" : "int") +
                                                            " displayed " + c.unit}));
            EXPECT_TRUE(ads->EndShow(c.end));
        }
        Frame();
        EXPECT_FALSE(ads->Showing());
        EXPECT_EQ(rec.Take(), c.expected);
        EXPECT_FALSE(ads->EndShow(ShowEnd::Completed)) << "nothing left to end";
        Frame();
        EXPECT_TRUE(rec.Take().empty()) << "the reward comes once per show";
    }
}

TEST_F(AdStandIns, ShowWithoutAReadyAdOrOverAnotherFailsToDisplay) {
    Initialized();
    ads->ShowAd(AdKind::Rewarded, kRewarded);
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"rv display failed rv-unit"}));

    ads->SetShowCompletion(Completion::Held);
    Ready(AdKind::Rewarded, kRewarded);
    Ready(AdKind::Interstitial, kInter);
    ads->ShowAd(AdKind::Rewarded, kRewarded);
    ads->ShowAd(AdKind::Interstitial, kInter);
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"rv displayed rv-unit", "int display failed int-unit"}));
    EXPECT_TRUE(ads->IsAdReady(AdKind::Interstitial, kInter)) << "the refused ad stays ready";
}

TEST_F(AdStandIns, ClicksAndRevenueComeOnDemandForWhatWasShown) {
    Initialized();
    EXPECT_FALSE(ads->Click(AdKind::Rewarded)) << "nothing shown yet";
    EXPECT_FALSE(ads->PayRevenue(AdKind::Banner, 0.01));
    ads->SetNetworkName("NetB");
    Ready(AdKind::Rewarded, kRewarded);
    ads->ShowAd(AdKind::Rewarded, kRewarded);
    Frame();
    rec.Take();
    EXPECT_TRUE(ads->Click(AdKind::Rewarded));
    EXPECT_TRUE(ads->PayRevenue(AdKind::Rewarded, 0.25, "PayNet"));
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"rv clicked rv-unit", "rv revenue rv-unit REWARDED PayNet 0.25"}));

    ads->CreateBanner(kBanner, BannerPosition::TopCenter);
    EXPECT_FALSE(ads->Click(AdKind::Banner)) << "a hidden banner cannot be tapped";
    ads->ShowBanner(kBanner);
    EXPECT_TRUE(ads->Click(AdKind::Banner));
    EXPECT_TRUE(ads->PayRevenue(AdKind::Banner, 0.002));
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"ban loaded ban-unit NetB", "ban clicked ban-unit",
                                                    "ban revenue ban-unit BANNER TestNetwork 0.002"}));
}

TEST_F(AdStandIns, BannersKeepTheirPlaceAndVisibility) {
    Initialized();
    EXPECT_FALSE(ads->BannerOf(kBanner));
    ads->SetFill(AdKind::Banner, false);
    ads->CreateBanner(kBanner, BannerPosition::BottomCenter);
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"ban load failed ban-unit"}));
    ASSERT_TRUE(ads->BannerOf(kBanner));
    EXPECT_EQ(ads->BannerOf(kBanner)->position, BannerPosition::BottomCenter);
    EXPECT_FALSE(ads->BannerOf(kBanner)->loaded);
    ads->ShowBanner(kBanner);
    EXPECT_TRUE(ads->BannerOf(kBanner)->visible);
    ads->HideBanner(kBanner);
    EXPECT_FALSE(ads->BannerOf(kBanner)->visible);
    ASSERT_TRUE(ads->BannerOf(kBanner)) << "hidden is not destroyed";
    ads->DestroyBanner(kBanner);
    EXPECT_FALSE(ads->BannerOf(kBanner));
}

TEST_F(AdStandIns, CallsAreRecordedInOrderAndTheKeyNeverLeaves) {
    const std::string key = "secret-sdk-key-7731";
    ads->SetSdkKey(key);
    Initialized();
    ads->SetLocalExtraParameter(AdKind::Rewarded, kRewarded, "amazon_ad_response", "bid:1");
    ads->LoadAd(AdKind::Rewarded, kRewarded);
    ads->ShowMediationDebugger();
    EXPECT_TRUE(ads->HasSdkKey());
    EXPECT_EQ(ads->Calls(), (std::vector<std::string>{"SetListener Rewarded", "SetListener Interstitial",
                                                      "SetListener Banner", "SetSdkKey key set", "Initialize",
                                                      "SetLocalExtraParameter Rewarded rv-unit amazon_ad_response",
                                                      "LoadAd Rewarded rv-unit", "ShowMediationDebugger"}));
    EXPECT_EQ(ads->ExtraParameter(kRewarded, "amazon_ad_response"), "bid:1");
    EXPECT_EQ(ads->DebuggerOpened(), 1);
    const auto records = ads->log().ReadAll();
    ASSERT_EQ(records.size(), ads->Calls().size());
    EXPECT_EQ(records[3]["call"], "SetSdkKey");
    std::ifstream in(ads->log().file());
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_EQ(all.str().find(key), std::string::npos);
    for (const std::string& c : ads->Calls()) EXPECT_EQ(c.find(key), std::string::npos);
}

TEST_F(AdStandIns, HeaderBidsHaveTheirSizesAndAnswerOnceInALaterFrame) {
    std::vector<std::string> answers;
    auto ok = [&](const BidResponse& r) { answers.push_back("ok " + r.payload); };
    auto fail = [&](const BidError& e) { answers.push_back("error " + e.message); };

    bids->Initialize("app-1");
    bids->SetMediationNetwork("mediation");
    EXPECT_TRUE(bids->IsInitialized());
    const auto banner = bids->NewBannerRequest("slot-b");
    const auto video = bids->NewVideoRequest("slot-v");
    ASSERT_NE(bids->RequestOf(banner), nullptr);
    EXPECT_EQ(bids->RequestOf(banner)->width, 320);
    EXPECT_EQ(bids->RequestOf(banner)->height, 50);
    EXPECT_EQ(bids->RequestOf(video)->width, 320);
    EXPECT_EQ(bids->RequestOf(video)->height, 480);
    EXPECT_TRUE(bids->RequestOf(video)->video);

    bids->Load(banner, ok, fail);
    EXPECT_TRUE(answers.empty());
    engine::MainThread::Drain();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].rfind("ok bid:slot-b", 0), 0u) << answers[0];

    bids->SetBidsSucceed(false);
    bids->Load(video, ok, fail);
    engine::MainThread::Drain();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], "error no bid");

    // A discarded fetch manager answers no more.
    bids->SetBidsSucceed(true);
    bids->Load(banner, ok, fail);
    bids->DiscardFetchManager(banner);
    engine::MainThread::Drain();
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(bids->CountCalls("Load"), 3);
}

TEST_F(AdStandIns, HeaderBiddingWithoutAnAppIdStaysUninitialisedAndFails) {
    std::vector<std::string> answers;
    bids->Initialize("");
    EXPECT_FALSE(bids->IsInitialized());
    bids->Load(bids->NewVideoRequest("slot"), [&](const BidResponse&) { answers.push_back("ok"); },
               [&](const BidError& e) { answers.push_back(e.message); });
    engine::MainThread::Drain();
    EXPECT_EQ(answers, (std::vector<std::string>{"not initialised"}));
}

TEST_F(AdStandIns, AnswersOfAGoneServiceAreDropped) {
    Initialized();
    ads->LoadAd(AdKind::Rewarded, kRewarded);
    ads.reset();
    engine::MainThread::Drain();
    EXPECT_TRUE(rec.lines.empty());
}

}  // namespace
