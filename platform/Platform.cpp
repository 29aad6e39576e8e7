/*
 * Owns one object for each device service and hands them out through plain pointers, with one
 * Platform installed at a time for the whole process. Install builds the services, gives the ones
 * that keep time a shared clock and connects those that pass data to each other. Remove can take a
 * single service away, after which its accessor returns null, so callers and the handlers here
 * test before use. Messages from the native side go to one replaceable receiver guarded by a
 * token.
 */
#include "platform/Platform.h"

#include <chrono>

#include "engine/base/Log.h"
#include "engine/io/Paths.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/HeaderBidding.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/device/DeviceInfo.h"
#include "platform/links/DeepLinkSource.h"
#include "platform/links/InstalledApps.h"
#include "engine/text/DateTime.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/payments/StoreService.h"
#include "platform/review/InAppReview.h"
#include "platform/social/SocialNetwork.h"
#include "platform/support/SupportDesk.h"
#include "platform/system/ActivityHelper.h"
#include "platform/system/CredentialStore.h"
#include "platform/system/DeviceServices.h"
#include "platform/system/OnlineServices.h"

namespace platform {

// Each service has its own pointer so that Remove can destroy it alone; an empty pointer means the
// service is absent. Members are destroyed in reverse order, so device goes last.
struct Platform::Services {
    std::unique_ptr<DeviceInfo> device;
    std::unique_ptr<PushRegistration> push;
    std::unique_ptr<InstalledApps> apps;
    std::unique_ptr<AppIndexing> indexing;
    std::unique_ptr<DeepLinkSource> links;
    std::unique_ptr<LocalNotifications> notifications;
    std::unique_ptr<ProductAnalytics> product;
    std::unique_ptr<Attribution> attribution;
    std::unique_ptr<MobileAnalytics> mobile;
    std::unique_ptr<CredentialStore> credentials;
    std::unique_ptr<OnlineServices> online;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<UrlOpener> browser;
    std::unique_ptr<ShareSheet> share;
    std::unique_ptr<LoadingDialog> loading;
    std::unique_ptr<SocialNetwork> social;
    std::unique_ptr<StoreService> store;
    std::unique_ptr<SupportDesk> support;
    std::unique_ptr<Vibrator> vibrator;
    std::unique_ptr<ActivityHelper> activity;
    std::unique_ptr<AdMediation> ads;
    std::unique_ptr<HeaderBidding> bidding;
    std::unique_ptr<InAppReview> review;
};

namespace {
// A function-local static is created on first use, so it does not depend on the order in which
// other globals are initialised. It stays empty until Install.
std::unique_ptr<Platform>& CurrentSlot() {
    static std::unique_ptr<Platform> current;
    return current;
}
}  // namespace

Platform::Platform(PlatformConfig config)
    : dataFolder_(config.dataFolder.empty() ? engine::Paths::DataFolder() : config.dataFolder),
      clock_(config.clock ? config.clock
                          : [] {
                                // Without a configured clock, time is the system clock in whole
                                // seconds since the epoch.
                                return std::int64_t(std::chrono::duration_cast<std::chrono::seconds>(
                                                        std::chrono::system_clock::now().time_since_epoch())
                                                        .count());
                            }),
      s_(std::make_unique<Services>()) {
    // The services keep copies of this lambda, which points back at this object. They must not
    // outlive the Platform, and the Platform must not be moved in memory.
    auto clock = [this] { return clock_(); };
    s_->device = std::make_unique<DeviceInfo>(dataFolder_, DeviceSettings{config.language, config.country, config.clientVersion});
    s_->push = std::make_unique<PushRegistration>();
    // Push messages take the same route as other native messages, so they reach whichever receiver
    // is set when they arrive.
    s_->push->SetMessageSender([this](const std::string& name) { SendNativeMessage(name); });
    s_->apps = std::make_unique<InstalledApps>();
    s_->indexing = std::make_unique<AppIndexing>();
    s_->links = std::make_unique<DeepLinkSource>();
    // Due times follow the wall clock the game measures delays on, so a test
    // that pins that clock reads the due times it asked for.
    std::function<std::int64_t()> dueClock = clock;
    // config.clock was copied into clock_ and not moved, which is why it can still be tested here.
    // A configured clock drives the due times too; otherwise they follow the game's wall clock and
    // not the system clock used by the other services.
    if (!config.clock) dueClock = [] { return engine::WallClock::UtcNow().ToUnixTimeSeconds(); };
    s_->notifications = std::make_unique<LocalNotifications>(dataFolder_, dueClock);
    s_->product = std::make_unique<ProductAnalytics>(dataFolder_, clock);
    s_->attribution = std::make_unique<Attribution>(dataFolder_, clock);
    s_->mobile = std::make_unique<MobileAnalytics>(dataFolder_, clock);
    s_->credentials = std::make_unique<CredentialStore>(dataFolder_);
    s_->online = std::make_unique<OnlineServices>();
    s_->clipboard = std::make_unique<Clipboard>();
    s_->browser = std::make_unique<UrlOpener>();
    s_->browser->SetLaunchExternal(config.launchExternal);
    s_->share = std::make_unique<ShareSheet>();
    s_->loading = std::make_unique<LoadingDialog>();
    s_->social = std::make_unique<SocialNetwork>();
    s_->store = std::make_unique<StoreService>(
        StoreSettings{dataFolder_, config.storeConsole, config.storeSigningSeed, config.storePublicKey}, clock);
    s_->support = std::make_unique<SupportDesk>();
    s_->vibrator = std::make_unique<Vibrator>();
    s_->activity = std::make_unique<ActivityHelper>(config.buildLog);
    s_->ads = std::make_unique<AdMediation>(dataFolder_, clock);
    s_->bidding = std::make_unique<HeaderBidding>(dataFolder_, clock);
    s_->review = std::make_unique<InAppReview>();

    // The device hands a deferred link to the attribution service, and the
    // data of a tapped notification to the deep-link side.
    s_->links->SetDeferredLinkHandler([this](const std::string& url) {
        // The target is looked up when the link arrives and not captured now, because Remove may
        // have destroyed it since. In that case the link is dropped.
        if (s_->attribution) s_->attribution->DeliverDeferredLink(url);
    });
    s_->notifications->SetOpenHandler([this](const std::string& data) {
        if (s_->links) s_->links->SetNotificationData(data);
    });
}

// Defined here because destroying the pointer to Services needs the full struct, which is known
// only in this source file.
Platform::~Platform() = default;

// Null before Install and after Uninstall, so callers must test it.
Platform* Platform::Current() { return CurrentSlot().get(); }

Platform& Platform::Install(PlatformConfig config) {
    // The new Platform is fully built before the old one is destroyed, so both exist for a moment
    // and Current still returns the old one during construction. Service pointers taken from the
    // old one are invalid afterwards.
    CurrentSlot() = std::make_unique<Platform>(std::move(config));
    return *CurrentSlot();
}

// Destroys the Platform and all its services, so pointers obtained from the accessors must not be
// used after this.
void Platform::Uninstall() { CurrentSlot().reset(); }

// Takes the deep-link options out of the arguments and returns the others in their order. For
// example, "--deeplink", a link and "--mute" come back as just "--mute".
std::vector<std::string> Platform::ApplyLaunchArguments(const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string link;
        bool isLink = false;
        // The separate form also consumes the next argument, whatever it looks like. As the last
        // argument, with no value after it, the option is not treated as a link and is returned
        // with the rest.
        if (args[i] == "--deeplink" && i + 1 < args.size()) {
            link = args[++i];
            isLink = true;
        } else if (args[i].rfind("--deeplink=", 0) == 0) {
            // 11 is the length of "--deeplink=", so link holds what follows the equals sign, which
            // may be empty.
            link = args[i].substr(11);
            isLink = true;
        }
        if (!isLink) {
            rest.push_back(args[i]);
            continue;
        }
        // The warning also covers a removed deep-link service. Either way the argument has been
        // used up and is not returned.
        if (!s_->links || !s_->links->InjectUrl(link)) engine::Log::Warning("--deeplink: not a link, ignored");
    }
    return rest;
}

// This and the accessors after it lend a pointer that the Platform still owns. It is null once the
// service has been removed, and a pointer kept from before the removal is left dangling.
DeviceInfo* Platform::Device() const { return s_->device.get(); }
PushRegistration* Platform::Push() const { return s_->push.get(); }
InstalledApps* Platform::Apps() const { return s_->apps.get(); }
AppIndexing* Platform::Indexing() const { return s_->indexing.get(); }
DeepLinkSource* Platform::DeepLinks() const { return s_->links.get(); }
LocalNotifications* Platform::Notifications() const { return s_->notifications.get(); }
ProductAnalytics* Platform::Product() const { return s_->product.get(); }
Attribution* Platform::AttributionService() const { return s_->attribution.get(); }
MobileAnalytics* Platform::Mobile() const { return s_->mobile.get(); }
CredentialStore* Platform::Credentials() const { return s_->credentials.get(); }
OnlineServices* Platform::Online() const { return s_->online.get(); }
Clipboard* Platform::Clip() const { return s_->clipboard.get(); }
UrlOpener* Platform::Browser() const { return s_->browser.get(); }
ShareSheet* Platform::Share() const { return s_->share.get(); }
LoadingDialog* Platform::Loading() const { return s_->loading.get(); }
SocialNetwork* Platform::Social() const { return s_->social.get(); }
StoreService* Platform::Store() const { return s_->store.get(); }
SupportDesk* Platform::Support() const { return s_->support.get(); }
Vibrator* Platform::Vibration() const { return s_->vibrator.get(); }
ActivityHelper* Platform::Activity() const { return s_->activity.get(); }

// A static shortcut to the installed Platform's helper. It gives an empty string when there is no
// Platform or the helper has been removed.
std::string ActivityHelper::GetGitHubLog() {
    Platform* p = Platform::Current();
    ActivityHelper* helper = p ? p->Activity() : nullptr;
    return helper ? helper->getGitHubLog() : std::string();
}
AdMediation* Platform::Ads() const { return s_->ads.get(); }
HeaderBidding* Platform::Bidding() const { return s_->bidding.get(); }
InAppReview* Platform::Review() const { return s_->review.get(); }

// A new receiver replaces the former one, and the returned token identifies this registration to
// ClearNativeReceiver.
int Platform::SetNativeReceiver(NativeReceiver receiver) {
    receiver_ = std::move(receiver);
    return ++receiverToken_;
}

void Platform::ClearNativeReceiver(int token) {
    // Only the newest token clears. If one owner got 1 and a later owner got 2, the first owner's
    // late clean-up with 1 leaves the second owner's receiver in place.
    if (token == receiverToken_) receiver_ = nullptr;
}

// Returns false when no receiver is set, and the message is then lost, not queued. True means the
// receiver was called, not that it acted on the message.
bool Platform::SendNativeMessage(const std::string& name, const std::string& argument) {
    if (!receiver_) return false;
    // A copy: the receiver may replace itself while it runs.
    NativeReceiver receiver = receiver_;
    receiver(name, argument);
    return true;
}

// Destroys one service so that the rest can be run without it. Nothing here builds it again; that
// takes a new Install.
void Platform::Remove(Service service) {
    switch (service) {
        case Service::Device: s_->device.reset(); break;
        case Service::PushRegistration: s_->push.reset(); break;
        case Service::InstalledApps: s_->apps.reset(); break;
        case Service::AppIndexing: s_->indexing.reset(); break;
        // The notification handler stays connected but finds no deep-link service from now on, so
        // the data of a tapped notification is dropped.
        case Service::DeepLinks: s_->links.reset(); break;
        case Service::LocalNotifications: s_->notifications.reset(); break;
        case Service::ProductAnalytics: s_->product.reset(); break;
        case Service::Attribution: s_->attribution.reset(); break;
        case Service::MobileAnalytics: s_->mobile.reset(); break;
        case Service::CredentialStore: s_->credentials.reset(); break;
        case Service::OnlineServices: s_->online.reset(); break;
        case Service::Clipboard: s_->clipboard.reset(); break;
        case Service::UrlOpener: s_->browser.reset(); break;
        case Service::Share: s_->share.reset(); break;
        case Service::LoadingDialog: s_->loading.reset(); break;
        case Service::Social: s_->social.reset(); break;
        case Service::Store: s_->store.reset(); break;
        case Service::Support: s_->support.reset(); break;
        case Service::Vibrator: s_->vibrator.reset(); break;
        case Service::Activity: s_->activity.reset(); break;
        case Service::AdMediation: s_->ads.reset(); break;
        case Service::HeaderBidding: s_->bidding.reset(); break;
        case Service::Review: s_->review.reset(); break;
    }
}

}  // namespace platform
