#pragma once
// The lobby's daily bonus button: a gift with the countdown to the next
// bonus, or "READY" once it is due. A tap opens the popup whether or not the
// bonus is ready. It keeps itself out of sight while a ready bonus waits for
// the popup the lobby opens by itself.
#include "core/util/FrameSkipper.h"
#include "core/util/LobbyWidgets.h"
#include "engine/text/DateTime.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class HBDailyBonusButton : public FrameSkipper {
public:
    static constexpr const char* kTemplatePath = LobbyWidgets::kDailyBonusButtonTemplate;
    static constexpr const char* kGiftIconSprite = "UI/Gifts/gift_icon";

    engine::DateTime lastCollectTime;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> timerText;

    void UpdateTimer();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::TimeSpan TimeLeft() const;
    void WriteCountdown();
};
