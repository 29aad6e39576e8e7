// Deep links: address parsing into the queue, payload claims and expiry, the
// signed grants and performing the state.
#include <openssl/evp.h>

#include <nlohmann/json.hpp>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/CompanyDevices.h"
#include "core/app/DeeplinkComponent.h"
#include "core/net/DeeplinkDelegate.h"
#include "core/net/DeeplinkUri.h"
#include "engine/crypto/Encoding.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "platform/Platform.h"
#include "platform/links/DeepLinkSource.h"
#include "platform/system/DeviceServices.h"
#include "services/HelpshiftPlugin.h"
#include "tests/support/EngineFixture.h"

namespace {

std::string Encode(const engine::Json& payload) { return DeeplinkAction::Base64ForUrlEncode(payload.dump()); }

// A fresh Ed25519 key pair; signs grant payloads as the back-end does.
class Signer {
public:
    Signer() {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY_keygen(ctx, &key_);
        EVP_PKEY_CTX_free(ctx);
    }
    ~Signer() { EVP_PKEY_free(key_); }
    std::string PublicKey() const {
        unsigned char raw[32];
        size_t n = sizeof raw;
        EVP_PKEY_get_raw_public_key(key_, raw, &n);
        return engine::Encoding::Base64Encode(std::string(reinterpret_cast<char*>(raw), n));
    }
    engine::Json Sign(engine::Json payload) const {
        const std::string text = DeeplinkComponentHelper::GrantSigningText(payload);
        unsigned char sig[64];
        size_t n = sizeof sig;
        EVP_MD_CTX* md = EVP_MD_CTX_new();
        EVP_DigestSignInit(md, nullptr, nullptr, nullptr, key_);
        EVP_DigestSign(md, sig, &n, reinterpret_cast<const unsigned char*>(text.data()), text.size());
        EVP_MD_CTX_free(md);
        payload["sig"] = engine::Encoding::Base64Encode(std::string(reinterpret_cast<char*>(sig), n));
        return payload;
    }

private:
    EVP_PKEY* key_ = nullptr;
};

class DeeplinkTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        engine::PlayerPrefs::DeleteAll();
        RegisterGame();
        CompanyDevices::Instance()->ReturnType(true);  // the diagnostic lines are written
        ZBLPromoCategoriesHandler::logPromoLogic = true;
        App::config = std::make_shared<AppConfigs>();
        App::config->appConfig->deeplinkScheme = "zorbalee";
        App::config->appConfig->domainName = "harbrook-games.example";
        App::config->appConfig->deeplinkSigningKey = signer.PublicKey();
        links = new DeeplinkComponent("Zorbalee", "NativeCallbacks");
    }
    void TearDown() override {
        EngineTest::TearDown();
        platform::Platform::Uninstall();
    }
    int LogCount(const std::string& fragment) {
        int n = 0;
        for (const auto& e : log().Entries()) n += e.message.find(fragment) != std::string::npos;
        return n;
    }
    std::vector<std::string> QueuedPayloads() {
        std::vector<std::string> out;
        for (auto& [id, action] : links->helper.actionDictionary) out.push_back(action.decodedAction);
        return out;
    }
    DeeplinkComponent* links = nullptr;
    Signer signer;
};

TEST_F(DeeplinkTest, AddressTable) {
    struct Case {
        std::string url;
        std::vector<std::string> queued;
    };
    const engine::Json j1 = {{"scene", "game"}}, j2 = {{"hint", "1"}};
    const std::string p1 = Encode(j1), p2 = Encode(j2);
    const Case cases[] = {
        {("https://harbrook-games.example/play?g=" + p1), {j1.dump()}},
        {"https://harbrook-games.example/abc/def", {}},
        {("zorbalee://" + p2 + "?utm=x"), {j2.dump()}},
        {("https://go.example/?deep_link=zorbalee://" + p1), {j1.dump()}},
        {"", {}},
    };
    for (const auto& c : cases) {
        links->helper.actionDictionary.clear();
        links->CheckForDeeplinkUrl(c.url, DeeplinkSource::Facebook);
        const auto queued = QueuedPayloads();
        // "abc" is no payload: it is dropped, not queued.
        if (c.url.find("/abc/") != std::string::npos) {
            EXPECT_TRUE(queued.empty());
            EXPECT_EQ(LogCount("DeeplinkAction. All good but unable to parse abc"), 1);
            continue;
        }
        EXPECT_EQ(queued, c.queued) << c.url;
    }
    log().Clear();
    links->CheckForDeeplinkUrl("not a link at all", DeeplinkSource::Adjust);
    EXPECT_EQ(LogCount("DeeplinkComponent.CheckForDeeplinkUrl. All good but unable to parse not a link at all"), 1);
}

TEST_F(DeeplinkTest, OwnParserKeepsCaseAndQueryApart) {
    DeeplinkUri uri("zorbalee://AbC=?x=1", true);
    EXPECT_EQ(uri.Host(), "AbC=");
    EXPECT_EQ(uri.Query(), "?x=1");
    DeeplinkUri two("app://host/a/b?q", true);
    EXPECT_EQ(two.Host(), "host");
    EXPECT_EQ(two.Query(), "?q");
    EXPECT_EQ(two.AbsolutePath(), "/host/a/b/");
    EXPECT_FALSE(DeeplinkUri("nothing", true).Valid());
}

TEST_F(DeeplinkTest, SecondLinkWithoutIdentifierIsIgnoredWhileFirstIsQueued) {
    links->ParseDeeplink(DeeplinkAction(Encode({{"hint", "1"}})), DeeplinkSource::PlainDeeplink);
    links->ParseDeeplink(DeeplinkAction(Encode({{"hint", "2"}})), DeeplinkSource::PlainDeeplink);
    ASSERT_EQ(links->helper.actionDictionary.size(), 1u);
    EXPECT_EQ(links->helper.actionDictionary[0].second.source, "PlainDeeplink");
    ASSERT_TRUE(links->DequeueDeeplinkAction());
    EXPECT_EQ(links->helper.hints, 1);
}

TEST_F(DeeplinkTest, OneTimeKeysAndExpiry) {
    auto take = [&](const engine::Json& payload) {
        links->helper.actionDictionary.clear();
        links->ParseDeeplink(DeeplinkAction(Encode(payload)), DeeplinkSource::PlainDeeplink);
        EXPECT_TRUE(links->DequeueDeeplinkAction());
    };
    take({{"onetimekey", "abc"}, {"scene", "g"}});
    EXPECT_FALSE(links->Consumed());
    EXPECT_TRUE(links->HasScene());
    links->helper.SetConsumed();
    links->Flush();
    take({{"onetimekey", "abc"}, {"scene", "g"}});
    EXPECT_TRUE(links->Consumed());
    EXPECT_EQ(LogCount("DeeplinkComponentHelper: Already claimed"), 1);
    take({{"onetimekey", "ab"}, {"scene", "g"}});  // a part of a claimed key: plain text search
    EXPECT_EQ(LogCount("DeeplinkComponentHelper: Already claimed"), 2);
    take({{"expires", std::to_string(engine::DateTime::UtcNow().ToUnixTimeSeconds() - 10)}, {"scene", "g"}});
    EXPECT_TRUE(links->Consumed());
    EXPECT_FALSE(links->HasScene());
    EXPECT_TRUE(links->helper.actionDictionary.empty());
}

TEST_F(DeeplinkTest, GrantsNeedAValidSignature) {
    const std::string future = std::to_string(engine::DateTime::UtcNow().ToUnixTimeSeconds() + 3600);
    struct Case {
        const char* name;
        engine::Json payload;
        bool sign;
        bool tamper;
        size_t rewards;
        int noAds;
    } cases[] = {
        {"signed coins", {{"awards", "1"}, {"credits", "500"}, {"onetimekey", "k1"}, {"expires", future}}, true, false, 1, 0},
        {"unsigned coins", {{"awards", "1"}, {"credits", "500"}, {"onetimekey", "k2"}, {"expires", future}}, false, false, 0, 0},
        {"wrong signature", {{"awards", "1"}, {"credits", "500"}, {"onetimekey", "k3"}, {"expires", future}}, true, true, 0, 0},
        {"no credits", {{"awards", "1"}, {"onetimekey", "k4"}, {"expires", future}}, true, false, 0, 0},
        {"timed no ads", {{"no_ads", "1"}, {"no_ads_end", "86400"}, {"onetimekey", "k5"}, {"expires", future}}, true, false, 1, 1},
        {"unsigned no ads", {{"no_ads", "1"}, {"onetimekey", "k6"}, {"expires", future}}, false, false, 0, 0},
    };
    for (auto& c : cases) {
        log().Clear();
        engine::Json payload = c.sign ? signer.Sign(c.payload) : c.payload;
        if (c.tamper) payload["credits"] = "5000";
        links->helper.actionDictionary.clear();
        links->helper.currentRewards.clear();
        links->ParseDeeplink(DeeplinkAction(Encode(payload)), DeeplinkSource::PlainDeeplink);
        ASSERT_TRUE(links->DequeueDeeplinkAction()) << c.name;
        EXPECT_EQ(links->CurrentReward().size(), c.rewards) << c.name;
        EXPECT_EQ(links->helper.NoAds, c.noAds) << c.name;
        EXPECT_EQ(LogCount(DeeplinkComponentHelper::kUnsignedRefused), c.sign && !c.tamper ? 0 : 1) << c.name;
    }
}

TEST_F(DeeplinkTest, AllowedAddresses) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {{"https://harbrook-games.example/x", true}, {"https://news.harbrook-games.example/", true},
                 {"http://harbrook-games.example/", false},  {"https://evilharbrook-games.example/", false},
                 {"javascript://harbrook-games.example", false}};
    for (const auto& c : cases) EXPECT_EQ(DeeplinkComponent::IsAllowedUrl(c.url), c.allowed) << c.url;
}

TEST_F(DeeplinkTest, PerformingHelpshiftAndUrl) {
    engine::Ref<DeeplinkDelegate> delegate = DeeplinkDelegate::Create(links);
    links->listener = delegate;
    links->ParseDeeplink(
        DeeplinkAction(Encode({{"notification_type", "helpshift"}, {"url", "https://harbrook-games.example/news"}})),
        DeeplinkSource::PlainDeeplink);
    links->ParseDeeplink(DeeplinkAction(Encode({{"hint", "3"}})), DeeplinkSource::PlainDeeplink);
    RunFor(0.2);
    EXPECT_EQ(HelpshiftPlugin::Instance()->supportShown, 1);
    const auto& opened = platform::Platform::Current()->Browser()->Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://harbrook-games.example/news");
    EXPECT_TRUE(links->helper.actionDictionary.empty());
}

}  // namespace
