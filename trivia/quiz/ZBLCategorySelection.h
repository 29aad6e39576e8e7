#pragma once
// The window in which the player picks the category of the next quiz: three
// category buttons (spinning through names when the offer is new), the level
// and quiz length, a reroll, a paid replay of the last category, the panel
// that offers this level's new category or names the next one (with its
// early-unlock entry), two store buttons and close. Choosing closes the window
// and hands the choice to the quiz controller.
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "events/trivia/ZBLCategorySelectionInfo.h"
#include "store/purchases/TrackerPurchasePoints.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class ZBLCategoryButton;
class ZBLEventButtonLobby;

class ZBLCategorySelection : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLCategorySelection";
    // The height of the panel once a category was unlocked early on it.
    static constexpr float kUnlockedPanelHeight = 262;
    static constexpr const char* lastCategoryKey = "lstCatPlayed";

    // ---- fields, in declared order ----
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> rerollButton;
    engine::Ref<engine::Button> storeButton;
    engine::Ref<engine::Button> gemStoreButton;
    engine::Ref<engine::Button> lastCategoryButton;
    engine::Ref<engine::Button> earlyUnlockCategoryButton;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> quizLengthText;
    engine::Ref<engine::Text> rerollCostText;
    engine::Ref<engine::Text> headerText;
    std::vector<engine::Ref<ZBLCategoryButton>> catButtons;
    engine::Ref<engine::GameObject> rerollCostParent;
    engine::Ref<engine::GameObject> revealParent;
    engine::Ref<engine::GameObject> lastCategoryLockedGroup;
    engine::Ref<engine::GameObject> lastCategoryUnlockedGroup;
    engine::Ref<engine::GameObject> newCategoryGroup;
    engine::Ref<engine::GameObject> nextCategoryGroup;
    engine::Ref<engine::Text> newCategoryText;
    engine::Ref<engine::Text> nextCategoryText;
    engine::Ref<engine::Text> lastCategoryText;
    engine::Ref<engine::Text> lastCategoryCostText;
    engine::Ref<engine::Button> newCategoryButton;
    engine::Ref<engine::Image> crazyCategoryImage;
    engine::Ref<engine::Image> lastCategoryImage;
    engine::Ref<engine::Image> recentCategoryImage;
    // The live-event bar; it hides itself while no event runs.
    engine::Ref<ZBLEventButtonLobby> eventButton;
    engine::Ref<engine::RectTransform> nextCatTransform;
    // The start routine Init prepared; run when the screen is (or becomes) active.
    std::function<void()> onStartAction;
    bool rerollActive = false;
    std::string forcedPlayNowCategory;
    std::vector<ZBLCategorySelectionInfo> prevInitCategories;
    std::vector<ZBLCategorySelectionInfo> currentCategories;
    // The offer of the last Init spins in.
    bool animateIn = false;

    // Fills the screen for an offer; `animate` spins the buttons, `canReroll`
    // allows the reroll once they have settled.
    void Init(std::vector<ZBLCategorySelectionInfo> selectedCategorys, bool animate, bool canReroll);

    // Plays a category: a special category goes to its handler; any other is
    // stored as the last played, closes the window and starts the quiz.
    void PlayCategory(const ZBLCategorySelectionInfo& cat);
    void PlayLastCategoryPlayed(const ZBLCategorySelectionInfo& cat) { PlayCategory(cat); }
    void PlayEarlyUnlockCategory(const ZBLCategorySelectionInfo& cat) { PlayCategory(cat); }
    void PlayCategoryFromAnimation(const ZBLCategorySelectionInfo& cat) { PlayCategory(cat); }
    void PlayCategoryFromInit(const ZBLCategorySelectionInfo& cat) { PlayCategory(cat); }

    void SetupLastCategoryButton(bool rolling);
    // Replays the stored category for ZBLEcon.playLastCategoryCost gems; short
    // of gems the gem store opens (Last_Category_OOG).
    void PressLastCategoryButton();

    // Asks the controller to reroll: on success it re-inits with this offer
    // as the one rerolled away, on failure (store opened) the window closes.
    void OnReroll();
    bool CanReroll() const { return true; }

    // Turns the next-category panel into the play-now panel of a category just
    // unlocked early (the early-unlock popup calls this).
    void UpdateCategoryUnlockButton(const std::string& category);

    // The last spinning button stopped: everything becomes tappable.
    void OnRevealComplete();
    // This level unlocks a valid, not early-unlocked sub-category.
    bool canDisplayPlayCategoryNowButton();

    void OpenStore();
    void OpenGemStore(TrackerPurchasePoints tpp);
    void OnHomeButtonPressed();
    void OnHelpButtonPressed();
    void OnCloseButtonPressed();
    void Close();

    // Upper-cases a category name but keeps a decade's "s": "Movies 90s" reads
    // "MOVIES 90s".
    static std::string ToUpperCategory(const std::string& category);

    // Seconds of the spin over `names` names.
    static float SpinDuration(size_t names);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void StartRoutineNow(bool animate);
    void FillPanels(int level);
    // Name, icon and play action of the new-category panel.
    void ShowNewCategory(const std::string& category);
    void ShowOffered(ZBLCategoryButton& button, const ZBLCategorySelectionInfo& info);
    std::function<void()> PlayAction(const ZBLCategorySelectionInfo& info);
    bool IsOffered(const std::string& name) const;
    engine::Routine animateCategorySelection(ZBLCategorySelectionInfo selectedCat, std::vector<std::string> incCats,
                                             engine::Ref<ZBLCategoryButton> thisCatButton);
    engine::Routine CheckCrazyCategories();
    bool backActionAdded_ = false;
};
