#pragma once
// Account restore: e-mail sign-in codes, the outbox that stands in for the
// mail sent, verified address links and the import offers, in SQLite.
//
//   import_codes    one pending code per player: address, code digest,
//                   expiry, tries left
//   import_sends    when codes were sent (the hourly limit)
//   import_outbox   the codes "mailed", newest read first (test control only)
//   account_links   verified address -> player
//   import_offers   a player's verified sign-in and the account on offer
//
// Not thread-safe: the service serialises access.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

class Database;

class ImportStore {
public:
    static constexpr std::int64_t kCodeLifetimeSeconds = 600;
    static constexpr int kCodeTries = 5;
    static constexpr int kCodesPerHour = 3;

    explicit ImportStore(Database& db);

    // A new five-digit code for the player and address, replacing any
    // pending one; none when the player had kCodesPerHour codes this hour.
    std::optional<std::string> NewCode(const std::string& playerId, const std::string& email, std::int64_t now);

    enum class Check { Ok, WrongAddress, WrongCode, NoCode };
    // A right code for the pending address (any case) ends it; a wrong one
    // uses a try. Expired or spent codes are void.
    Check Verify(const std::string& playerId, const std::string& email, const std::string& code, std::int64_t now);

    // The player holding the address verified, if any.
    std::optional<std::string> LinkedPlayer(const std::string& email);
    void Link(const std::string& email, const std::string& playerId, std::int64_t now);
    void Unlink(const std::string& playerId);

    // The player's verified sign-in: its address and the account on offer (may be empty).
    struct SignIn {
        std::string email;
        std::string offeredPlayer;
    };
    void SetSignIn(const std::string& playerId, const SignIn& signIn);
    std::optional<SignIn> SignInOf(const std::string& playerId);
    void EndSignIn(const std::string& playerId);

    // Codes sent to the address, newest first.
    std::vector<std::string> Outbox(const std::string& email);

    static std::string Lower(std::string_view text);

private:
    Database& db_;
};

}  // namespace backend
