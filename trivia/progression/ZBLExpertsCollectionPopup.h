#pragma once
// The experts screens: the collection of every expert by category, led by
// the experts ready to upgrade; the profile of one owned expert with its
// upgrade; the popup that walks through experts that became ready; the small
// expert-ready notice; and the lobby's entry button to the collection.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "trivia/progression/ZBLExpertEcon.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine
class ZBLExpertCategoryDisplay;
class ZBLExpertDisplay;
class ZBLExpertProgressData;

class ZBLExpertsCollectionPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLExpertsCollectionPopup";

    // ---- fields, in declared order ----
    std::string expertDisplayTemplate;
    std::string catDisplayTemplate;
    engine::Ref<engine::GameObject> catDisplayParent;
    engine::Ref<engine::Button> infoButton, homeButton, coinStoreButton, gemStoreButton;
    engine::Ref<engine::GameObject> infoPopup;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Text> infoCooldownText;
    engine::Ref<engine::ScrollRect> expertScrollRect;
    std::vector<engine::Ref<ZBLExpertCategoryDisplay>> catDisplays;
    engine::Ref<ZBLExpertCategoryDisplay> upgradeDisplay;
    std::function<void()> onStartAction;

    void Init();
    // Opens the profile of an owned expert; without a card, the card is found in the rows.
    void DisplayExpert(const ZBLExpert& expert, ZBLExpertProgressData* data, ZBLExpertDisplay* display);
    void UpdateExpert(const ZBLExpert& expert, ZBLExpertProgressData* data, ZBLExpertDisplay* display);
    void OnClickCoinBalance();
    void OnClickGemBalance();
    void Close() { CloseWindow(); }

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;

private:
    engine::Routine Created();
    ZBLExpertCategoryDisplay* MakeRow(const ZBLCategoryExpertEcon& row);
    // The catalogue row "UPGRADE READY!" is built from; it must outlive the row's cards.
    ZBLCategoryExpertEcon upgradeRow_;
};

class ZBLExpertsProfilePopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLExpertsProfilePopup";
    static const engine::Color kShortColour;

    engine::Ref<ZBLExpertDisplay> eDisplay;
    engine::Ref<engine::Button> upgradeButton, closeButton, storeButton;
    engine::Ref<engine::GameObject> upgradeSection;
    engine::Ref<engine::Text> upgradeCostText;
    engine::Ref<engine::Text> upgradeCardText;
    std::function<void()> onClose;
    const ZBLExpert* displayingExpert = nullptr;
    ZBLExpertProgressData* progData = nullptr;
    bool upgradedExpert = false;

    void Init(const ZBLExpert& expert, ZBLExpertProgressData* data);
    void DisplayExpertData(const ZBLExpert& expert, ZBLExpertProgressData* data, bool fromUpgrade);
    void Upgrade();
    void Close();
    void OpenStore();

    static void BuildTemplate(engine::GameObject& root);
};

class ZBLExpertUpgradePopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLExpertUpgradePopup";
    static constexpr float kMoveOnSeconds = 3.2f;

    engine::Ref<ZBLExpertDisplay> expertDisplay;
    engine::Ref<engine::Text> popupDesc;
    engine::Ref<engine::Text> upgradeCostText;
    engine::Ref<engine::Button> upgradeButton, laterButton, storeButton, closeButton;
    std::vector<const ZBLExpert*> myExpertStack;
    bool hasList = false;
    const ZBLExpert* displayingExpert = nullptr;
    ZBLExpertProgressData* progData = nullptr;

    // Takes the list unless it holds one already; an empty list closes the popup.
    void Init(const std::vector<const ZBLExpert*>* experts);
    void SetupExpert(const ZBLExpert& expert);
    void DisplayExpertData(const ZBLExpert& expert, ZBLExpertProgressData* data, bool fromUpgrade);
    engine::Routine WaitThenClose();
    void UpgradeExpert();
    void OnStorePressed(bool outOfCoins);
    void Close();

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Start() override;

private:
    // Drops the shown expert and shows the next, or closes with none left.
    void MoveOn();
    engine::RoutineHandle moveOn_;
};

class ZBLExpertReadyPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLExpertReadyPopup";

    engine::Ref<engine::Button> continueButton, closeButton;

    void Continue();
    void Close();

    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnEnable() override;
    void Start() override;

private:
    void WireButtons();
};

// The lobby's way into the collection, with an arrow while an expert is ready.
class ZBLExpertEntryButton : public engine::Behaviour {
public:
    static constexpr const char* kPieceName = "ZBLExpertEntryButton";

    engine::Ref<engine::Button> entryButton;
    engine::Ref<engine::Image> upgradeArrow;

    void CheckUpgradeArrow();
    void OnClick();

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Start() override;
};
