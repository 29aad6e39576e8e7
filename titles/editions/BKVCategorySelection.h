#pragma once
// The sports edition's choice window: the player level, one button per sport
// (baseball, basketball, football, soccer) and close, coin-store and
// gem-store buttons. A tap on a sport starts its quiz.
#include <functional>
#include <string>
#include <vector>

#include "events/trivia/ZBLCategorySelectionInfo.h"
#include "store/purchases/TrackerPurchasePoints.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class MultiGraphicButton;

class BKVCategorySelection : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "game/Brockvale/Prefabs/Windows/BKVCategorySelection";
    static constexpr const char* lastCategoryKey = "lstCatPlayed";

    // ---- fields, in declared order ----
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> storeButton;
    engine::Ref<engine::Button> gemStoreButton;
    engine::Ref<engine::Text> levelText;
    engine::Ref<MultiGraphicButton> baseballBtn;
    engine::Ref<MultiGraphicButton> basketballBtn;
    engine::Ref<MultiGraphicButton> footBallBtn;
    engine::Ref<MultiGraphicButton> soccerBtn;
    // The sport buttons' wiring, held until the window is active.
    std::function<void()> onStartAction;

    // Fills the window for the offered categories.
    void Init(std::vector<ZBLCategorySelectionInfo> selectedCategorys);
    // A special category goes to its handler; a sport is stored as the last
    // played, closes the window and starts its quiz.
    void PlayCategory(const ZBLCategorySelectionInfo& cat);
    void OpenStore();
    void OpenGemStore(TrackerPurchasePoints tpp);
    void OnHomeButtonPressed();
    void OnHelpButtonPressed();
    void OnCloseButtonPressed();
    void Close();

    // The button of a sport's category name (any case), or null.
    MultiGraphicButton* ButtonFor(const std::string& categoryName) const;
    // Sport buttons wired by the last Init (read by tests and the debug page).
    int wiredButtons = 0;
    bool BackActionRegistered() const { return backActionAdded_; }

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool backActionAdded_ = false;
};
