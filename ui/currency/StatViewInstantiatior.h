#pragma once
// Places a balance widget on a screen: creates the view from the current theme
// once (when its object wakes or when first asked), anchors it with the old or
// the new layout rules and wires it.
#include <functional>

#include "core/util/Anchor.h"
#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/text/Decimal.h"

namespace engine {
class RectTransform;
}
class CurrencyStatView;
class TweenCoinsText;

class StatViewInstantiatior : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> statViewParent;
    bool enabledByDefault = true;
    bool interactableByDefault = false;
    engine::Ref<CurrencyStatView> StatView;
    engine::Ref<engine::GameObject> statViewObject;
    engine::Ref<TweenCoinsText> statViewTextTween;
    bool hasCreated = false;
    Anchor anchorOverride = Anchor::topLeft;
    engine::Vector2 anchorOffset{0, 0};
    bool useNewAnchorsAndStatViews = false;
    std::function<void()> onCreated;

    virtual void SetupAnimatedElements() = 0;
    // The template to create (a template asset), or null.
    virtual engine::GameObject* GetPrefabFromTheme() = 0;
    virtual void OverrideStatViewPostion(engine::RectTransform& /*rect*/) {}
    virtual bool ShouldCreate() { return true; }

    void Create();
    bool created() const { return hasCreated; }
    void SetEnabledByDefault(bool value) { enabledByDefault = value; }
    void SetStatViewValue(int value);
    void SetStatViewBalanceNow(const engine::Decimal& value);

protected:
    void Awake() override;
};
