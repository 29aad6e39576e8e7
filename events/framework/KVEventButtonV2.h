#pragma once
// A live event's button on a screen's event panel: the handler's caption, a
// badge while a reward waits, and taps handed to the handler. The panel
// places it in a slot, binds the handler and animates it in; it animates
// itself out and goes when its event ends.
#include <memory>
#include <string>

#include "engine/json/JsonFwd.h"
#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "events/framework/EventButtonLayout.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine
class KVEventHandler;
class UGUINetworkedButton;

class KVEventButtonV2 : public engine::Behaviour {
public:
    static constexpr float kSlideDistance = 500;
    static constexpr float kAnimationSeconds = 1;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> notifBadgeIcon;
    engine::Ref<UGUINetworkedButton> eventButton;
    engine::Ref<engine::Text> buttonLabel;
    engine::Ref<engine::ParticleSystem> efxUpdate;

    // Shared with the controller, which owns the handler's life.
    std::shared_ptr<KVEventHandler> eventHandler;
    int slotIndex = -1;
    EventButtonLayoutType layout = EventButtonLayoutType::None;
    EventButtonDisplayContext displayContext = EventButtonDisplayContext::None;

    engine::CanvasGroup* CanvasGroup() const { return canvasGroup.get(); }
    engine::Image* Icon() const { return icon.get(); }
    engine::Image* NotifBadgeIcon() const { return notifBadgeIcon.get(); }
    UGUINetworkedButton* EventButton() const { return eventButton.get(); }
    engine::Text* ButtonLabel() const { return buttonLabel.get(); }
    engine::ParticleSystem* EfxUpdate() const { return efxUpdate.get(); }
    KVEventHandler* EventHandler() const { return eventHandler.get(); }
    // The bound handler's event type, or empty without a handler.
    std::string EventType() const;
    // True once OnEventEnded started the exit.
    bool Ending() const { return ending_; }

    // ---- the virtual operations, in slot order ----
    virtual void StartUp();
    virtual void Initialize(std::shared_ptr<KVEventHandler> handler);
    // `data` is a handler's progress table, or null.
    virtual void Refresh(const std::shared_ptr<engine::Json>& data);
    virtual void OnButtonClick(bool isConnected);
    virtual void OnEventEnded();
    virtual void ShowIntroAnimation();

protected:
    void Start() override;
    void OnDestroy() override;

    // The resting anchored position the intro slides back to.
    engine::Vector2 restingPosition_{};

private:
    void SlideIn();
    bool ending_ = false;
    int introInvoke_ = 0;
};

// The progress form: the handler's in-game caption, no badge, a plain fade in.
class KVEventButtonProgress : public KVEventButtonV2 {
public:
    void Refresh(const std::shared_ptr<engine::Json>& data) override;
    void ShowIntroAnimation() override;
};

class KVEventButtonV2_WordBingo : public KVEventButtonV2 {
public:
    engine::Ref<engine::GameObject> textBackground;
    void Refresh(const std::shared_ptr<engine::Json>& data) override;
};

class KVEventButtonV2_WordHunt : public KVEventButtonV2 {
public:
    void Refresh(const std::shared_ptr<engine::Json>& data) override;
};

// The leaderboard button's caption: "LEADERBOARD" and the player's rank, with
// an ordinal suffix or a "+" marker.
class KVEventButton_CustomEventText : public engine::Behaviour {
public:
    static constexpr float kOneCharacterHeight = 55;

    engine::Ref<engine::Text> customEventText;
    engine::Ref<engine::Transform> suffixGroup;
    engine::Ref<engine::Text> textSuffix;
    engine::Ref<engine::GameObject> plusText;

    // Hides every suffix decoration.
    void ResetUI();
    void Setup(const std::string& eventName);
};
