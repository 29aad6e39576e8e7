#pragma once
// The pill that opens the subscription window from the lobby, the leagues
// screens or the coin store: "SUBSCRIBE NOW" while no ticket is held and
// "Active" once one is.
#include <functional>

#include "engine/object/Component.h"
#include "store/subscriptions/SubscriptionHandler.h"

namespace engine {
class Text;
}
class UGUINetworkedButton;

class KVSubscriptionButton : public engine::Behaviour {
public:
    enum class SubButtonLocation : int { ordinary = 0, leagues = 1, coinStore = 2 };

    static constexpr const char* kTemplatePath = "Prefabs/Store/KVSubscriptionButton";

    SubButtonLocation location = SubButtonLocation::ordinary;
    SubscriptionHandler::SubScriptionType subPackage = SubscriptionHandler::SubScriptionType::GOLDEN_TICKET;
    engine::Ref<UGUINetworkedButton> targetButton;
    engine::Ref<engine::GameObject> targetParentObject;
    engine::Ref<engine::GameObject> noSubGroup;
    engine::Ref<engine::GameObject> hasSubGroup;
    engine::Ref<engine::Text> costText;

    // ---- in their override order ----
    virtual void OnEnableStep();
    virtual void DoCLickSuccess(std::function<void()> closeAction);

    void RefreshView();
    void onClickButton(bool connected);
    // The close action of a coin-store button.
    void OnStoreClosed();
    // Clicks the button from another control.
    void ClickButton();

    // A pill of the template's look under `parent`, for `location`; `add`
    // puts a title's own button component on it (the base one when null).
    static KVSubscriptionButton& Build(engine::GameObject& root, SubButtonLocation location,
                                       KVSubscriptionButton& (*add)(engine::GameObject&) = nullptr);
    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;
    void OnEnable() override { OnEnableStep(); }
};
