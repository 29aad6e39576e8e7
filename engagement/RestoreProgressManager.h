#pragma once
// Account restore: the player signs in (by an e-mail code, or by the
// platform's sign-in where it is offered) so that progress follows the
// account to another install. The sign-in state is derived from the player's
// data; the previous progression on offer is kept in a preference until the
// player imports it, keeps the current progress or signs out.
#include <functional>
#include <memory>
#include <string>

#include "core/app/Singletons.h"
#include "core/persistence/JsonSerializable.h"
#include "engine/json/JsonFwd.h"
#include "engine/runtime/Event.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"

class Notification;

class RestoreProgressManager : public MonoSingleton<RestoreProgressManager> {
public:
    enum class LoginMethod { NONE = 0, EMAIL = 1, APPLE = 2 };
    enum class ServerResponse {
        WaitingVerification = 0,
        LoginComplete = 1,
        ImportSuccess = 2,
        LogoutComplete = 3,
        PreviousProgression = 4,
    };

    // The progression an account holds from another install.
    class Progression : public JsonSerializable<Progression> {
    public:
        engine::DateTime lastPlayed;
        int level = 0;
        engine::Decimal coins;
        engine::Decimal goldenCurrency;
        void ToJson(engine::Json& out) const override;
        void FromJson(const engine::Json& in) override;
    };

    static constexpr const char* PREVIOUS_PROGRESSION = "rpm_previous_progression";
    static constexpr const char* SIGNIN_REMINDER_SHOWN = "rpm_sign_in_reminder_shown";
    static constexpr const char* kPreviousProgressionKey = PREVIOUS_PROGRESSION;
    static constexpr int REQUEST_TIMEOUT = 20;
    static constexpr int kReminderLevel = 85;
    static constexpr const char* kImportsPath = "/api/imports/";
    static constexpr const char* kTemplatePath = "Managers/RestoreProgressManager";

    LoginMethod loginMethod = LoginMethod::NONE;
    bool IsLoggedIn() const { return loginMethod != LoginMethod::NONE; }
    std::shared_ptr<Progression> previousProgression;

    // A request failed; true when the answer carries "error_status" (every
    // transport failure does).
    static inline engine::Event<bool> OnServerError;
    // The outcome of an answer that succeeded.
    static inline engine::Event<ServerResponse> OnImportResponded;

    void UpdateLoginStatus();
    void OnEmailLogin(const std::string& email);
    void OnAppleLogin(const std::string& appleUserId);
    void ConfirmVerificationCode(const std::string& code);
    void ConfirmImport(bool import);
    void LogoutRequest();

    // The shared answer handler of the four requests.
    void OnServerResponse(const std::shared_ptr<engine::Json>& answer);
    // The offered progression from a "progression" answer; false (nothing
    // stored) when its object is missing or a member is absent or unreadable.
    bool ParseProgression(const engine::Json& answer);
    // Applies an import answer as a forced sync answer.
    void ImportUser(const std::shared_ptr<engine::Json>& answer);

    static bool HasPreviousProgression();
    bool ReminderPopupShown() const;
    void SetReminderPopupShown(bool shown);
    // Not signed in, at level 85 or above, not reminded before.
    bool ShouldShowReminder() const;
    // Opens the restore window as a reminder and records that it was shown.
    void ShowSignInReminder();

    void OnServerResponded(const Notification& notification);

    // Where the four requests go: the game's requester unless set (tests
    // answer them themselves). `body` is null for the sign-out.
    using Answer = std::function<void(const std::shared_ptr<engine::Json>&)>;
    using Transport = std::function<void(const std::string& method, const std::string& path, const engine::Json* body,
                                         Answer answer)>;
    static void SetTransport(Transport transport);

    static void Register();
    static void ResetStatics();

protected:
    void InitMonoSingleton() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Send(const char* method, const std::string& suffix, const engine::Json* body);
    static std::string PlayerId();
    bool observing_ = false;
    static inline Transport transport_;
};
