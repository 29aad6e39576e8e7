#pragma once
// The phrase screen's paid helps, each bought with gems on its own button:
// the hint reveals every slot of one letter, the remove strikes letters that
// are not in the phrase off the keyboard. The buttons decide the price (free
// up to a level), the availability by level and the first-use tooltip, and
// open the store when gems are short; the level controller does the work.
#include <string>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class OMBEcon;

class OMBPowerupButton : public engine::Behaviour {
public:
    static constexpr const char* kGemCounterMessage = "GemStatViewUpdate";

    engine::Ref<engine::Text> labelCost;
    const OMBEcon* econ = nullptr;
    engine::Ref<engine::Button> button;

    virtual int Cost() const = 0;
    virtual std::string TrackingSource() const = 0;
    virtual void Initialize() = 0;
    virtual void OnButtonClick();
    // True when the help did something, so it is paid for.
    virtual bool ExecutePowerup() = 0;

protected:
    void Awake() override;
    // Shows the first-use tooltip over the button at the end of the frame.
    engine::Routine ShowToolTipAtEndOfFrame(std::string text, float height);
    const OMBEcon& Econ() const;
    static int PlayerLevel();
    // A level of the promo categories, whose hint is never free.
    static bool OnPromoLevel();
};

class OMBPowerupHintButton : public OMBPowerupButton {
public:
    static constexpr const char* kEffectPath = "game/Ombrisa/Prefabs/Gameplay/OMBHintEffect";
    static constexpr float kEffectSeconds = 2;

    // The hint effect, a ParticlePositionToPoint, made once per revealed tile.
    std::string hintEffectPrefab = kEffectPath;

    int Cost() const override;
    std::string TrackingSource() const override { return "Hint"; }
    void Initialize() override;
    bool ExecutePowerup() override;
};

class OMBPowerupRemoveButton : public OMBPowerupButton {
public:
    static constexpr const char* kTemplatePath = "game/Ombrisa/Prefabs/Gameplay/OMBPowerupRemoveButton";

    int Cost() const override;
    std::string TrackingSource() const override { return "Remove Hint"; }
    void Initialize() override;
    bool ExecutePowerup() override;
};
