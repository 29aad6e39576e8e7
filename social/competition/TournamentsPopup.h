#pragma once
// The running tournament's window: the tier ladder (or, in the single-tier
// layout, the tier's name, its prizes and the player's fixed row), the time
// left, the ranking, and the info pages that step through the tiers. Without a
// current tournament holding the player it says results are being processed
// and closes.
#include <memory>
#include <string>
#include <vector>

#include "engine/text/DateTime.h"
#include "ui/windows/KVWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine
class FrameSkipper;
class Notification;
class TournamentInfo;
class TournamentsMemberGridItem;
class TournamentsMembersListView;
class TournamentsTierDisplay;

class TournamentsPopup : public KVWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/TournamentsPopup";
    static constexpr float kBadgeSpacing = 300;
    static constexpr float kSliderStep = 1.06f;
    static constexpr float kSliderOffset = 0.38f;
    static constexpr float kCurrentBadgeSize = 220;
    static constexpr float kBadgeSize = 150;
    static constexpr float kListWidth = 940;
    static constexpr float kListHeight = 1120;
    static constexpr float kListY = -1210;

    bool allowProfileAccess = true;
    std::shared_ptr<TournamentInfo> tournamentInfo;

    engine::Ref<engine::Text> timerText;
    engine::Ref<TournamentsMembersListView> membersListView;
    engine::Ref<engine::RectTransform> membersBackground;
    engine::Ref<engine::Button> infoButton;
    engine::Ref<engine::Button> prizesButton;
    engine::Ref<engine::Button> closeButton;

    // The ladder; badges bottom tier first, labels "Master" first.
    engine::Ref<engine::GameObject> ladderGroup;
    engine::Ref<engine::RectTransform> tiersContainer;
    engine::Ref<engine::Slider> tierSlider;
    std::vector<engine::Ref<engine::RectTransform>> tierBadges;
    std::vector<engine::Ref<engine::Text>> tierNameTexts;
    engine::Ref<engine::RectTransform> radialRays;

    // The info panel; its badge sprites bottom tier first.
    engine::Ref<engine::GameObject> infoTooltip;
    engine::Ref<engine::Text> infoTitleText;
    engine::Ref<engine::Text> infoDescription;
    engine::Ref<engine::Text> infoTierText;
    engine::Ref<engine::Image> infoLeftBadge, infoCenterBadge, infoRightBadge;
    std::vector<std::string> tierBadgeSprites;
    std::vector<engine::Ref<engine::Button>> infoPaginationButtons;
    engine::Ref<engine::Button> infoCloseButton;
    int currentInfoTier = 0;

    // The single-tier layout.
    engine::Ref<engine::GameObject> singleTierGroup;
    engine::Ref<TournamentsTierDisplay> main_tier_display;
    engine::Ref<engine::GameObject> prizesPanel;
    engine::Ref<TournamentsTierDisplay> prizes_tier_display;
    engine::Ref<engine::Button> prizesCloseButton;
    engine::Ref<TournamentsMemberGridItem> fixedPlayerGridItem;
    std::vector<engine::Ref<engine::Text>> rankGroups, prizeGifts, prizeCoins, prizeGems;
    std::vector<engine::Ref<engine::GameObject>> prizePromotion, prizeDemotion;

    engine::Ref<FrameSkipper> frameSkipper;

    void RefreshUI(bool beingShown);
    void UpdateTimer();
    void OnInfoClicked();
    void OnPrizesClicked();
    void OnCloseClicked();
    void InfoPaginationButtonOnClick(bool goingDown, bool showDefault);
    void OnMyProfileUpdate(const Notification&);
    void OnFacebookPluginUpdate(const Notification&);

    // "{0:00}:{1:00}:{2:00}" of the time from `now` to `end`; "00:00:00" once passed.
    static std::string TimerText(engine::DateTime end, engine::DateTime now);
    // The four lines of the single-tier info text.
    static std::string InfoText();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void PlaceLadder(int ladderIndex);
    void FillPrizes(int tierIndex);
    void ShowInfoPage();
    bool observing_ = false;
    bool paginationBound_ = false;
};
