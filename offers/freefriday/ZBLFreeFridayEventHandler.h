#pragma once
// The free-entry live event: while it runs, players above a small level enter
// quizzes without paying. It announces itself once per event when the game
// scene begins; the announced flag is kept per event id, so a new event
// announces again and a restart does not.
#include <memory>
#include <string>

#include "engine/json/JsonFwd.h"
#include "events/framework/KVEventHandler.h"

class ZBLFreeFridayEventHandler : public KVEventHandler {
public:
    static constexpr const char* FREE_FRIDAY_ID = "FreeFriday";
    static constexpr const char* EVENT_TRACKING_ID = "Free Friday";
    static constexpr const char* PROMPTED_EVENT_POPUP = "prompted_event_popup";
    static constexpr const char* kUnlockKnob = "ff_pu";
    static constexpr int kDefaultPopupUnlockLevel = 3;
    static constexpr const char* kPopupWindow = "ZBLFreeFridayPopup";

    // The handler last initialised; cleared when it goes.
    static inline ZBLFreeFridayEventHandler* Instance = nullptr;
    // Players must be above this level; the knob overrides it. Class-wide, so
    // it outlives the handler.
    static inline int PopupUnlockLevel = kDefaultPopupUnlockLevel;
    // The announcement was shown for the current event.
    static inline bool HasPromptedPopup = false;
    static void ResetStatics();
    static void Register();

    ~ZBLFreeFridayEventHandler() override;

    // ---- overrides, in slot order ----
    void PreInit(const Record& record) override;
    void Init(const Record& record) override;
    bool OnGameSceneBegan() override;
    void OnMainMenuButtonPressed(bool connected) override;
    void OnGameButtonPressed(bool connected) override;
    std::string GetMainMenuButtonText() override;
    std::string GetGameButtonText() override;
    std::string GetEventDisplayName() override;
    bool EventCompleted() override;
    void LoadEventListItemContent(PrefabsFromFolder& loader) override;

    // ---- own operations ----
    // Valid, not completed, and the player level above PopupUnlockLevel.
    bool AllowFreeCost();
    const Record& getEvent() const { return myEvent; }
    void ReadEventKnob();
    bool CheckForSaveData() const;
    void GenerateNewSaveData();
    void LoadPersistentSaveData();
    void SaveData();
    const engine::Json* SaveRecord() const { return myEventSaveData_.get(); }

private:
    // Opens the announcement; not at the head of the queue.
    void ShowPopup();

    std::shared_ptr<engine::Json> myEventSaveData_;
};
