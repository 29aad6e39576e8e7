#pragma once
// The device and SDK stand-ins of one run, made together over one data
// folder. The game's plugin wrappers reach them through Platform::Current();
// an accessor answers null for a service that was removed, which is how tests
// play a device without that native class. Main thread only, like the
// native calls they stand in for.
//
// Native classes and their stand-ins (every method answers its caller's
// default once its service is removed):
//   DeviceIdPlugin      DeviceInfo: DeviceId, VersionCode, Country, MacAddress, IsEmulator
//   AdIdPlugin          DeviceInfo: AdvertisingId
//   DeviceProperties    DeviceInfo: LocaleFromDevice (and DeviceModel, OperatingSystem)
//   gcm.RemoteNotificationPlugin
//                       PushRegistration: RegistrationToken, UpdateNotificationToken
//   LocalNotificationsPlugin
//                       LocalNotifications: PostNotification, CancelNotification,
//                       EnableNotifications, DisableNotifications,
//                       AreNotificationsEnabled, OpenDeviceSettings
//   DeeplinkPlugin      DeepLinkSource: GetAction, GetNotificationData, GetReferral,
//                       NotifyConsumed, SendDeferredLinkToAttribution
//   InstalledAppsPlugin InstalledApps: CheckInstalledApps, OpenApp
//   SharePlugin         ShareSheet: ShareContent, SendEmail, SendSms;
//                       Clipboard: CopyToClipboard
//   AppIndexingPlugin   AppIndexing: IndexAndLogAction
//   LoadingDialogPlugin LoadingDialog: RemoveView
//   helpers.ActivityHelper ActivityHelper: getGitHubLog
// SDK stand-ins: SocialNetwork (social login), SupportDesk (customer support),
// InAppReview (the platform's review flow),
// StoreService (payments), AdMediation and HeaderBidding (ads); the device's
// Vibrator.
// Answers back travel as native messages (a name and at most one text) to the
// one receiver the scene object "NativeCallbacks" registers.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class DeviceInfo;
class PushRegistration;
class InstalledApps;
class AppIndexing;
class DeepLinkSource;
class LocalNotifications;
class ProductAnalytics;
class Attribution;
class MobileAnalytics;
class CredentialStore;
class OnlineServices;
class Clipboard;
class UrlOpener;
class ShareSheet;
class LoadingDialog;
class SocialNetwork;
class SupportDesk;
class Vibrator;
class StoreService;
class ActivityHelper;
class AdMediation;
class HeaderBidding;
class InAppReview;

struct PlatformConfig {
    std::filesystem::path dataFolder;  // empty: engine::Paths::DataFolder()
    std::string language = "en";
    std::string country = "US";
    std::string clientVersion;         // empty: the build's version
    bool launchExternal = false;       // the window build opens web addresses in the browser
    std::function<std::int64_t()> clock;  // UTC seconds; empty: the system clock
    // The store's product console (empty: the packaged one) and, for tests,
    // its signing pair as Base64 seed and public key (empty: the device's own).
    std::filesystem::path storeConsole{};
    std::string storeSigningSeed{};
    std::string storePublicKey{};
    // The build log the activity helper answers.
    std::string buildLog{};
};

enum class Service {
    Device, PushRegistration, InstalledApps, AppIndexing, DeepLinks, LocalNotifications, ProductAnalytics,
    Attribution, MobileAnalytics, CredentialStore, OnlineServices, Clipboard, UrlOpener, Share, LoadingDialog,
    Social, Store, Support, Vibrator, Activity, AdMediation, HeaderBidding, Review,
};

class Platform {
public:
    explicit Platform(PlatformConfig config);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The run's instance: made by Install, gone after Uninstall.
    static Platform* Current();
    static Platform& Install(PlatformConfig config);
    static void Uninstall();

    // Applies the launch options meant for the device: "--deeplink URL" (or
    // "--deeplink=URL") hands the link over as the OS would. Returns the
    // arguments it did not use.
    std::vector<std::string> ApplyLaunchArguments(const std::vector<std::string>& args);

    DeviceInfo* Device() const;
    PushRegistration* Push() const;
    InstalledApps* Apps() const;
    AppIndexing* Indexing() const;
    DeepLinkSource* DeepLinks() const;
    LocalNotifications* Notifications() const;
    ProductAnalytics* Product() const;
    Attribution* AttributionService() const;
    MobileAnalytics* Mobile() const;
    CredentialStore* Credentials() const;
    OnlineServices* Online() const;
    Clipboard* Clip() const;
    UrlOpener* Browser() const;
    ShareSheet* Share() const;
    LoadingDialog* Loading() const;
    SocialNetwork* Social() const;
    StoreService* Store() const;
    SupportDesk* Support() const;
    Vibrator* Vibration() const;
    ActivityHelper* Activity() const;
    AdMediation* Ads() const;
    HeaderBidding* Bidding() const;
    InAppReview* Review() const;

    // Control surface: the service is gone for the rest of the run.
    void Remove(Service service);

    // The native-message channel. One receiver at a time: registering replaces
    // the earlier one; clearing with a token other than the current one does
    // nothing, so a late copy cannot unhook the live receiver.
    using NativeReceiver = std::function<void(const std::string& name, const std::string& argument)>;
    int SetNativeReceiver(NativeReceiver receiver);
    void ClearNativeReceiver(int token);
    // Delivers at once on the calling (main) thread; false when nobody listens.
    bool SendNativeMessage(const std::string& name, const std::string& argument = {});

    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    std::int64_t Now() const { return clock_(); }

private:
    struct Services;
    std::filesystem::path dataFolder_;
    std::function<std::int64_t()> clock_;
    std::unique_ptr<Services> s_;
    NativeReceiver receiver_;
    int receiverToken_ = 0;
};

}  // namespace platform
