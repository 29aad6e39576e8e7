// Reward links minted by the maintenance command: the printed payload decodes
// to the given JSON plus a "sig" that the games' public key accepts, and bad
// input is refused with a reason and no output.
#include "backend/DeeplinkSigner.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/crypto/Encoding.h"
#include "HbTestPaths.h"

extern char** environ;

namespace {

using nlohmann::json;

struct RunResult {
    int exitCode = -1;
    std::string out;
};

// Runs the built back-end with `args` (no shell, so the JSON needs no quoting).
RunResult RunBackend(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> all = {HB_BACKEND_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, HB_BACKEND_EXE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    RunResult result;
    char buf[4096];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) result.out.append(buf, static_cast<size_t>(n));
    close(pipeFds[0]);
    if (spawned != 0) return result;
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

std::string Text(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// The game's check, written out against OpenSSL: the signing text of the
// payload and its "sig" under the raw public key.
bool Verifies(const json& payload, const std::string& publicKeyBase64) {
    const auto key = engine::Encoding::Base64Decode(publicKeyBase64);
    const auto sig = engine::Encoding::Base64Decode(Text(payload, "sig"));
    if (!key || key->size() != 32 || !sig) return false;
    std::string message = "kvdl1";
    for (const char* k : {"onetimekey", "expires", "awards", "credits", "no_ads", "no_ads_end"})
        message += "\n" + Text(payload, k);
    EVP_PKEY* pkey = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                                 reinterpret_cast<const unsigned char*>(key->data()), key->size());
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    const bool ok = pkey && ctx && EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, pkey) == 1 &&
                    EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(sig->data()), sig->size(),
                                     reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(pkey);
    return ok;
}

json Decode(std::string printed) {
    while (!printed.empty() && (printed.back() == '\n' || printed.back() == '\r')) printed.pop_back();
    // URL escaping leaves no raw Base64 specials in the printed text.
    EXPECT_EQ(printed.find_first_of("+/="), std::string::npos) << printed;
    const auto bytes = engine::Encoding::Base64Decode(engine::Encoding::UrlUnescape(printed));
    return bytes ? json::parse(*bytes, nullptr, false) : json();
}

// A temporary folder for the key files of one test.
class KeyFolder {
public:
    KeyFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hb-keys-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~KeyFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

TEST(SignDeeplinkCommand, PrintsAPayloadTheInstallationsKeyAccepts) {
    KeyFolder folder;
    const std::string keyFile = folder.File("deeplink_signing.json");
    // The pair is made on first use; the public key is printed for packaging.
    const RunResult publicKey = RunBackend({"public-key", "--key", keyFile});
    ASSERT_EQ(publicKey.exitCode, 0);
    std::string gameKey = publicKey.out;
    while (!gameKey.empty() && gameKey.back() == '\n') gameKey.pop_back();
    ASSERT_EQ(engine::Encoding::Base64Decode(gameKey).value_or("").size(), 32u) << publicKey.out;
    EXPECT_EQ(std::filesystem::status(keyFile).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    const json payload = {{"awards", "1"}, {"credits", 500}, {"onetimekey", "cmd-1"}, {"expires", "4102444800"}};
    const RunResult run = RunBackend({"sign-deeplink", payload.dump(), "--key", keyFile});
    ASSERT_EQ(run.exitCode, 0);
    const json signedPayload = Decode(run.out);
    ASSERT_TRUE(signedPayload.is_object()) << run.out;
    json withoutSig = signedPayload;
    withoutSig.erase("sig");
    EXPECT_EQ(withoutSig, payload);
    EXPECT_TRUE(Verifies(signedPayload, gameKey));
    // The key stays the installation's: asking again neither changes nor replaces it.
    EXPECT_EQ(RunBackend({"public-key", "--key", keyFile}).out, publicKey.out);
    // Another installation's key does not accept it.
    KeyFolder other;
    const RunResult otherKey = RunBackend({"public-key", "--key", other.File("k.json")});
    ASSERT_EQ(otherKey.exitCode, 0);
    EXPECT_FALSE(Verifies(signedPayload, otherKey.out.substr(0, otherKey.out.find('\n'))));
    // Any changed grant field breaks the signature.
    for (const char* field : {"credits", "onetimekey", "expires", "awards", "no_ads", "no_ads_end"}) {
        json tampered = signedPayload;
        tampered[field] = "9";
        EXPECT_FALSE(Verifies(tampered, gameKey)) << field;
    }
}

// No title ships a public key of a pair whose private half anyone could have.
TEST(SignDeeplinkCommand, NoTitleShipsASigningKey) {
    int titles = 0;
    for (const auto& dir : std::filesystem::directory_iterator(std::filesystem::path(HB_CONTENT_DIR) / "game")) {
        const auto config = dir.path() / "config" / "ApplicationConfig.json";
        if (!std::filesystem::exists(config)) continue;
        ++titles;
        EXPECT_EQ(Text(ReadJson(config), "deeplinkSigningKey"), "") << config;
    }
    EXPECT_GE(titles, 6);
    EXPECT_FALSE(std::filesystem::exists(std::string(HB_BACKEND_SOURCE_DIR) + "/deeplink_signing.json"));
}

TEST(SignDeeplinkCommand, RefusesBadInputWithoutOutput) {
    KeyFolder folder;
    const std::string keyFile = folder.File("keys.json");
    std::string error;
    ASSERT_TRUE(backend::LoadOrCreateDeeplinkKeys(keyFile, error)) << error;
    const std::string notAKey = folder.File("not-a-key.json");
    std::ofstream(notAKey) << R"({"private_key": "c2hvcnQ="})";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {"no payload", {"sign-deeplink", "--key", keyFile}, 2},
        {"no key file", {"sign-deeplink", "{}"}, 2},
        {"two payloads", {"sign-deeplink", "{}", "{}", "--key", keyFile}, 2},
        {"not json", {"sign-deeplink", "credits=500", "--key", keyFile}, 1},
        {"json array", {"sign-deeplink", "[1]", "--key", keyFile}, 1},
        {"grant without onetimekey", {"sign-deeplink", R"({"awards":"1","credits":"5","expires":"9"})", "--key", keyFile}, 1},
        {"no_ads without expires", {"sign-deeplink", R"({"no_ads":"1","onetimekey":"k"})", "--key", keyFile}, 1},
        {"missing key file", {"sign-deeplink", "{}", "--key", "/nonexistent/key.json"}, 1},
        {"unusable key", {"sign-deeplink", "{}", "--key", notAKey}, 1},
        {"key file given", {"sign-deeplink", R"({"scene":"game"})", "--key", keyFile}, 0},
        {"public key without a file", {"public-key"}, 2},
        {"public key of an unusable file", {"public-key", "--key", notAKey}, 1},
        {"public key in a missing folder", {"public-key", "--key", "/nonexistent/dir/key.json"}, 1},
    };
    for (const auto& c : cases) {
        const RunResult run = RunBackend(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(run.out.empty(), c.exitCode != 0) << c.name << ": " << run.out;
    }
}

TEST(SignDeeplink, KeyFileAndSigningTextRules) {
    const backend::DeeplinkKeyPair keys = backend::GenerateDeeplinkKeyPair();
    EXPECT_EQ(backend::DeeplinkPublicKey(keys.privateKey), keys.publicKey);
    EXPECT_NE(backend::GenerateDeeplinkKeyPair().privateKey, keys.privateKey);
    std::string error;
    // A non-granting payload needs no one-time key; an old "sig" is replaced.
    const auto link = backend::SignDeeplink(R"({"scene":"game","sig":"stale"})", keys.privateKey, error);
    ASSERT_TRUE(link) << error;
    const json decoded = Decode(*link);
    EXPECT_NE(Text(decoded, "sig"), "stale");
    EXPECT_TRUE(Verifies(decoded, keys.publicKey));
    // A bad key is refused, not used.
    EXPECT_FALSE(backend::SignDeeplink("{}", "c2hvcnQ=", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(backend::DeeplinkPublicKey("c2hvcnQ="));
    // Absent keys are empty texts, numbers their JSON text, in the fixed order.
    EXPECT_EQ(backend::DeeplinkSigningText(json{{"credits", 500}, {"onetimekey", "k"}, {"no_ads", "1"}}),
              "kvdl1\nk\n\n\n500\n1\n");
}

}  // namespace
