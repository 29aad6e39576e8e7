#pragma once
// The low-balance coin gift: a new player short of coins during the first
// day of the install is offered a one-time coin gift as a flyout, at the
// lobby's load, at the handler's start and after every finished or failed
// level. The handler survives scene loads; its state is a record in the
// plain preference store.
#include <string>

#include "engine/object/Component.h"
#include "engine/json/Json.h"
#include "engine/text/DateTime.h"

class Notification;

// The per-title defaults.
class LowBalanceCoinGiftEcon {
public:
    static inline int COIN_THRESHOLD = 100;
    static inline int COIN_GIFT = 500;
    static void SetEcon(int title);
};

class LowBalanceCoinGiftHandler : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Managers/LowBalanceCoinGiftHandler";
    static constexpr const char* kSyncMessage = "OnServerSync";
    static constexpr const char* kCreditSource = "Low Balance Coin Gift";
    static constexpr const char* featureDataKey = "lbcgData";
    static constexpr const char* initTimeKey = "initTime";
    static constexpr const char* availableKey = "giftAvailable";
    // How initTime is stored: ISO 8601, the same text on every device culture.
    static constexpr const char* kTimeFormat = "yyyy-MM-dd'T'HH:mm:ss";

    static inline bool FEATURE_ENABLED_KNOB = true;
    static inline int COIN_THRESHOLD_KNOB = 100;
    static inline int COIN_GIFT_KNOB = 500;
    static inline bool knobsLoaded = false;

    static LowBalanceCoinGiftHandler* Instance() { return instance_; }

    engine::DateTime initTime;
    bool available = false;
    bool initialized = false;

    void Init();
    void ReadFromKnobs();
    void ApplyKnobs(const engine::Json& wordKnobs);
    void OnServerSync(const Notification& notification);
    // Opens the flyout when the feature is on, the gift is in its day and the balance is low; true when it opened.
    bool CheckPopup();
    bool CheckWithinTime();
    static bool CheckUnderThreshold();
    void OnLevelComplete() { CheckPopup(); }
    void CollectReward();

    static bool HasExistingData();
    void LoadData();
    void SaveData() const;
    static void ResetSaveData();
    static bool IsFeatureActive() { return FEATURE_ENABLED_KNOB; }

    // ---- debug ----
    void Hack_MakeAvailable();
    static void Hack_MakeLowBalance();
    void Hack_ForcePopup();
    void Hack_ClearLocalData();

    static void Register();
    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool OpenFlyout();
    static inline LowBalanceCoinGiftHandler* instance_ = nullptr;
    int sceneLoadedToken_ = 0;
};
