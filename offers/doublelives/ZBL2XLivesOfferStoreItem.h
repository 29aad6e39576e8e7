#pragma once
// The double extra-lives offer's row for a store: the hearts, the price of the
// offer's package and a countdown group that shows only for a timed sale.
#include "engine/object/Component.h"

namespace engine {
class Text;
}

class ZBL2XLivesOfferStoreItem : public engine::Behaviour {
public:
    static constexpr const char* kTemplateName = "ZBL2XLivesOfferStoreItem";

    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::GameObject> timerObject;

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
};
