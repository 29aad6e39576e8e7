#pragma once
// Opened by the quiz controller after a wrong answer with no free life: buy a
// life with gems and go on, visit the gem store, or end the quiz. It closes in
// every branch; the store's close action brings a fresh one back.
#include <string>

#include "engine/routine/Routine.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class GemsCollectAnimationInstantiator;

class ZBLLossAversionPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLLossAversionPopup";

    // ---- fields, in declared order ----
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> exitQuizButton;
    engine::Ref<engine::Image> chestImage;
    std::string bronzeChest, silverChest, goldenChest;
    engine::Ref<GemsCollectAnimationInstantiator> gcAnim;
    engine::Ref<engine::GameObject> mainGroup;

    // Buys the life; short of gems the gem store opens in its out-of-gems form.
    void OnClickContinue();
    // The gem view's store button: the store without the out-of-gems form.
    void OnGemStoreButtonClicked();
    // The quiz goes on without a life, which ends it.
    void OnClickNoThanks();
    // The picture of the current quiz's chest.
    void SetChestSprite();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;

private:
    engine::Routine Setup();
    void RewireStoreButton();
    void OpenGemStore(bool outOfCredits);
};
