#pragma once
// The generic message window: a title, a message, answer buttons whose
// callbacks return true to close, an optional close button and an optional
// amount of currency the player collects with the answer.
#include <functional>
#include <string>
#include <vector>

#include "engine/text/Decimal.h"
#include "engine/ui/Layout.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class GemsCollectAnimationInstantiator;
class GridCoinCollectAnimationInstantiator;

class KVMessagePopup : public MXRWindow {
public:
    using ButtonCallback = std::function<bool()>;

    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVMessagePopup";

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Button> close_button;
    std::vector<engine::Ref<engine::Button>> response_buttons;
    std::vector<engine::Ref<engine::Text>> response_buttons_text;
    engine::Ref<GemsCollectAnimationInstantiator> gemsCollectAnimation;
    // Made on demand by a coin collect.
    engine::Ref<GridCoinCollectAnimationInstantiator> coinCollectAnimation;
    // The amount to collect, shown with its currency's icon.
    engine::Ref<engine::GameObject> collectGroup;
    engine::Ref<engine::Image> collectIcon;
    engine::Ref<engine::Text> collectText;

    std::vector<ButtonCallback> current_button_callbacks;
    engine::Decimal showCollectAmount = engine::Decimal::MinusOne;
    std::string showCollectType;
    std::function<void()> onClose;
    bool IsAdminAwardPopup = false;
    int dialogClickedIndex = -1;

    static constexpr float kGemTickTime = 0.5f;
    static constexpr float kGemDelayBeforeComplete = 0.25f;

    // Fills the popup. `shownButtons` and `buttonTexts` hold one entry per
    // answer button (two in this template); a button without a shown-flag is
    // hidden, one without a caption gets an empty one.
    void SetupMessage(const std::string& titleTxt, const std::string& messageTxt, const std::vector<bool>& shownButtons,
                      const std::vector<std::string>& buttonTexts, bool showClose,
                      std::vector<ButtonCallback> buttonCallbacks, const engine::Decimal& collectAmount,
                      const std::string& collectType, engine::TextAnchor textAlignment,
                      std::function<void()> onCloseAction, bool isAdminAward);

    // "INTERNET REQUIRED" with one OK answer and no close button.
    void SetupInternetRequired(std::vector<ButtonCallback> buttonCallbacks);
    void SetupPurchaseFail(std::vector<ButtonCallback> buttonCallbacks);

    // An answer button was clicked. An index without a callback closes, as
    // when there are no callbacks.
    void OnDialogClick(int index);
    void DoCloseCallbacks();
    void Close();
    void HandleBackPressed();

    // The back action is registered with the back-key manager.
    bool BackActionRegistered() const { return backActionAdded_; }

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnDisable() override;

private:
    void CreateCoinCollectAnimation();
    void AddBackAction();
    void RemoveBackAction();
    bool backActionAdded_ = false;
};
