/*
 * Makes the id, seed and time stamp for a request and signs parameters together with a payload,
 * hashing through HashUtil. Sign and OpenUdidGenerator depend on their input alone, the others on
 * random draws or the clock.
 */
#include "services/sweepstakes/Security.h"

#include "engine/json/Json.h"
#include "engine/random/Random.h"
#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"
#include "engine/text/NumberFormat.h"
#include "services/sweepstakes/HashUtil.h"
#include "services/sweepstakes/StringUtil.h"

namespace harbrook::sweepstakes {

std::string Security::Sign(const std::vector<std::string>& parameters, const engine::Json* payload) {
    std::string reversed;
    // Each parameter is reversed by itself and their order is kept: "ab" and "12" give "ba21", not
    // "21ba".
    for (const std::string& p : parameters) reversed += StringUtil::ReverseString(p);
    // The hash is over the dumped text, so a payload changed after signing no longer fits its
    // signature.
    const std::string payloadHash = HashUtil::SHA512(payload ? engine::Dump(*payload) : std::string("empty"));
    return HashUtil::SHA512(reversed + payloadHash + reversed);
}

std::string Security::RequestId() const {
    engine::Random& random = engine::Random::Shared();
    const float salt = random.Range(-10000000.0f, 10000000.0f);
    const std::string source = engine::ToString(salt, {}, engine::Culture::Invariant()) +
                               std::to_string(engine::DateTime::Today().Ticks()) + engine::DateTime::Now().ToString();
    // The upper bound is left out, so 13 or 14 of the MD5's 32 digits are kept.
    const int length = random.Range(13, 15);
    return HashUtil::MD5(source).substr(0, static_cast<size_t>(length));
}

int Security::Seed() const { return engine::Random::Shared().Range(1, 99999999); }

int Security::UnixTimestamp() const {
    return static_cast<int>(engine::DateTime::UtcNow().ToUnixTimeSeconds());
}

std::string Security::OpenUdidGenerator(std::string_view fromId) { return HashUtil::SHA512(fromId); }

}  // namespace harbrook::sweepstakes
