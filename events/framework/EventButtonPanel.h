#pragma once
// A screen's strip of live-event buttons: at most two slots, each bound to
// one running event. Which event has which slot survives screens and runs
// (the preference "evtpnl_btn_order"), so a button stays where the player
// saw it; a new event takes the lowest free slot. The panel redraws on the
// controller's and the schedule's messages and hides 3 s after the last
// event ends.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"
#include "events/framework/EventButtonLayout.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine
class KVEventButtonV2;
class Notification;

class EventButtonPanel : public engine::Behaviour {
public:
    using LayoutType = EventButtonLayoutType;
    using DisplayContext = EventButtonDisplayContext;

    static constexpr int MAX_EVENT_DISPLAY = 2;
    static constexpr const char* BUTTON_ORDER_PREFKEY = "evtpnl_btn_order";
    static constexpr float kHideSeconds = 3;
    // The main title's lobby piece.
    static constexpr const char* kLobbyPieceName = "EventButtonPanel";

    LayoutType layout = LayoutType::EventButton;
    DisplayContext displayContext = DisplayContext::None;
    engine::Ref<engine::CanvasGroup> rootCanvasGroup;
    engine::Ref<engine::GameObject> rootContainer;
    std::vector<engine::Ref<engine::Transform>> slot;
    bool dontAnimateIntro = false;
    float onEnableDelay = 0;

    // Event types by slot; an empty optional is a free slot.
    std::vector<std::optional<std::string>> btnPlacementOrder;
    std::vector<engine::Ref<KVEventButtonV2>> btnList;
    bool isInitialized = false;
    engine::Tween panelOuttroTween;

    const std::vector<engine::Ref<KVEventButtonV2>>& ButtonList() const { return btnList; }
    engine::CanvasGroup* RootCanvasGroup() const { return rootCanvasGroup.get(); }

    void UpdateDisplay(const std::shared_ptr<engine::Json>& progressData);
    void ForceDisplayUpdate() { UpdateDisplay(nullptr); }

    KVEventButtonV2* GetEventButton(const std::string& eventId) const;
    KVEventButtonV2* GetEventButton(int slotIndex) const;
    std::optional<std::string> GetEventIdForSlotIndex(int slotIndex) const;
    void SetEventIdForSlotIndex(int slotIndex, const std::string& eventId);
    int GetEmptySlotIndex();
    bool IsSlotAvailable(int slotIndex) const;
    int GetSlotIndexForEvent(const std::string& eventId) const;
    // The template asset for the event type in this panel's layout, or null.
    const engine::GameObject* GetPrefab(const std::string& eventId) const;
    void ResyncEventSlotStatus();

    // The stored order as its JSON text, and read back (bad text: empty).
    static std::string SerializeOrder(const std::vector<std::optional<std::string>>& order);
    static std::vector<std::optional<std::string>> ParseOrder(const std::string& text);

    void OnGameEventControllerUpdate(const Notification& n);
    void OnGameEventHandlerProgress(const Notification& n);
    void OnGameEventDataReceived(const Notification& n);
    void OnMyProfileUpdate(const Notification& n);

    // The lobby piece: two slots 340 units apart about the canvas's centre
    // line, 700 units below its top.
    static void BuildLobbyPiece(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetButton(int index, KVEventButtonV2* button);
    bool started_ = false;
    bool observing_ = false;
};
