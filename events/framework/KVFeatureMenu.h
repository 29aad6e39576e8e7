#pragma once
// The side menu of the game screens: CLOSE goes back to where it was opened
// from, HOME (QUIT in the lobby) leaves, and SETTINGS, HELP and RESTORE open
// their windows. A column of feature items is built each time it shows: the
// league, ad control, more games, and the tournaments button. The opener says
// what each way out does first. Here also the level-complete window it was
// stacked on, which it may step back to.
#include <functional>
#include <string>
#include <vector>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine
class FeatureMenuItem;
class LevelCompletePopup;
class TournamentsButton;

class KVFeatureMenu : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVFeatureMenu";
    static constexpr const char* kItemFolder = "FeatureMenu";
    static constexpr float kTooltipSeconds = 3.5f;
    static constexpr float kTooltipWidth = 700;

    struct FeatureMenuItemConfig {
        std::function<void()> onClickAction;
        bool enabled = false;
        std::string itemSprite;
        std::string featureNameText = "NULL";
        // Below 0 hides the level display.
        int featureUnlockLevel = 0;
        bool featureActionable = false;
        std::vector<std::string> customActionableIcons;
    };

    engine::Ref<LevelCompletePopup> levelCompletePopup;
    engine::Ref<engine::Transform> menuItemParent;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> homeButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> helpButton;
    engine::Ref<engine::Button> restoreButton;
    engine::Ref<TournamentsButton> tournamentsButton;
    engine::Ref<engine::Text> homeButtonText;
    std::string leaguesSprite;
    std::string adControlSprite;
    std::string moreGamesSprite;

    // Run when the player leaves through HOME, after the title's home action.
    std::function<void()> OnGotoHomeAction;
    // Run when the menu closes any other way (CLOSE, the back key, a feature).
    std::function<void()> OnNonHomeCloseAction;

    // ---- the virtual operations, in slot order ----
    virtual void SetupMenuItems();
    virtual void SetupAdControl();

    void SetupLeaguesItem();
    void SetupMoreGames();
    void SetupSpecialTournamentsButton();
    // True (and the internet-required message shown, this menu closed) when
    // the last connectivity check failed.
    bool HasNoInternet();
    void Close();

    void OnClickHome();
    // CLOSE: the same as Close.
    void OnClickClose() { Close(); }
    void OnClickSettings();
    void OnClickHelp();
    void OnClickRestore();
    void OnClickLeagueItem();
    void OnClickAdControl();
    void OnClickMoreGames();
    void OnClickTournamentsItem(bool isConnected);

    // The items built this showing, in creation order.
    const std::vector<engine::Ref<FeatureMenuItem>>& Items() const { return items_; }

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    FeatureMenuItem* AddItem(const FeatureMenuItemConfig& config);
    void WireButtons();
    bool leavingHome_ = false;
    bool wired_ = false;
    std::vector<engine::Ref<FeatureMenuItem>> items_;
};
