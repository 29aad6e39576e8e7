#pragma once
// The window between the questions of a quiz, also the quiz's intro: the
// level, one progress icon per question, the base coin reward and one main
// button whose caption follows the quiz (START QUIZ, NEXT QUESTION, END QUIZ,
// the win caption). Its side buttons open other windows; each closes this
// window and reopens it with HasSeenAnimation when the side window closes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
class VerticalLayoutGroup;
}  // namespace engine
namespace MXR::Social::Leagues {
class LeaguesEntryButton;
}
class KVFreeHintPopup;
enum class CurrencyRewardType : int;
class TournamentsButton;
class ZBLQuizProgress;
class ZBLQuizProgressIcon;

class ZBLQuestionComplete : public MXRWindow {
public:
    // ---- virtual operations, in slot order ----
    virtual void Setup();
    virtual void SetupRemoveAdsButton();
    virtual void PopulateQuizProgressIcons();
    virtual void InformQuizProgressIcons();
    virtual void ResizeForAdsArea(const std::shared_ptr<ZBLQuizProgress>& progress);
    virtual void PlayStarParticleEffect(engine::GameObject* starPosObject);
    virtual void ToggleAnimationBlocker(bool on);

    // ---- fields, in declared order ----
    engine::Ref<engine::Button> nextQuestionButton;
    engine::Ref<engine::Button> storeButton;
    engine::Ref<engine::Button> gemButton;
    engine::Ref<engine::Button> freeCoinButton;
    engine::Ref<engine::Button> freeGemButton;
    engine::Ref<engine::Button> endQuizButton;
    engine::Ref<engine::Button> howToPlayButton;
    engine::Ref<engine::Button> removeAdsButton;
    engine::Ref<engine::Button> expertsButton;
    engine::Ref<engine::Button> homeButton;
    engine::Ref<TournamentsButton> tournamentsButton;
    engine::Ref<engine::Text> playButtonText;
    engine::Ref<engine::Text> levelProgressText;
    // Null until the icons are created (once per window).
    std::shared_ptr<std::vector<engine::Ref<ZBLQuizProgressIcon>>> progressIcons;
    engine::Ref<engine::Transform> quizProgressParent;
    engine::Ref<engine::Transform> quizLevelDisplay;
    // Copied once per question; kept inactive in the template.
    engine::Ref<ZBLQuizProgressIcon> quizProgressIcon;
    engine::Ref<engine::VerticalLayoutGroup> parentLayoutGroup;
    engine::Ref<engine::ParticleSystem> quizCompleteParticle;
    engine::Ref<MXR::Social::Leagues::LeaguesEntryButton> entryButton;
    engine::Ref<engine::Image> chestImage;
    std::string bronzeChest, silverChest, goldenChest;
    engine::Ref<engine::Text> coinRewardText;
    engine::Ref<engine::GameObject> upgradeArrow;
    engine::Ref<engine::GameObject> threeQuestionSpacing;
    bool HasSeenAnimation = false;
    engine::Ref<engine::Text> gemSaleTimerText;
    // Shown while the gem sale runs; opens its popup.
    engine::Ref<engine::Button> gemSaleButton;

    // The player level the win sound and effect last played for (-1: never);
    // survives scenes so a reopened window does not replay them.
    static inline int lastLevelShownAnim = -1;
    static void ResetStatics() { lastLevelShownAnim = -1; }

    // ---- buttons ----
    // The main button: hands the quiz back to the controller, then closes.
    void OnClick();
    // Unhooks the tournaments callback and closes the window.
    void Close();
    void OnClickHome();
    void OnClickCoinBalance();
    void OnClickGemBalance();
    void OnClickExpertsButton();
    void OnClickRemoveAds();
    void OnClickWatchVideo();
    void OnClickCoinWatchVideo();
    // The rewarded-video offer for `reward`, or null when it did not open;
    // the phrase screen's free-gems button opens the same one.
    static KVFreeHintPopup* ShowRewardedVideoPopup(CurrencyRewardType reward);
    void OnClickHowToPlay();
    void OnTournamentsClicked(bool isConnected);
    // For the template to bind: how-to-play as a flyout, the gem sale, its timer.
    void OnHelpButtonPressed();
    void OnClickGemSale();
    void UpdateGemSaleTimer();

    // The quiz on screen: the controller's current game, or none.
    std::shared_ptr<ZBLQuizProgress> Quiz() const;
    // Opens a new window of this screen's type with HasSeenAnimation set.
    static void Reopen();
    // The redraw routine started when shown (layout off and on, then a fade in).
    engine::RoutineHandle redraw;

    // The templates: the main title's own carries the V2 classes; the shared
    // one the base classes (the editions, and the base behaviour's tests).
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLQuestionComplete";
    static constexpr const char* kMainTitleTemplatePath = "game/Zorbalee/Prefabs/Windows/ZBLQuestionComplete";
    static void Register();
    // Builds a template on `root`: the V2 classes or the base ones, with or
    // without the tournaments button (the shipped ones have none yet).
    static void BuildTemplate(engine::GameObject& root, bool v2, bool withTournaments);
    // The shared layout under `root`, wired into `window`, which a title's
    // template brings as its own subclass.
    static void BuildLayout(engine::GameObject& root, ZBLQuestionComplete& window, bool withTournaments);

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Steps of Setup the subclass reuses; `wonCaption` differs per class.
    void SetupCommon(const std::string& wonCaption);
    // The quiz the progress icons stand for; null when there are no icons or
    // their count is not the quiz's length.
    std::shared_ptr<ZBLQuizProgress> QuizForIcons();
    // How the icons tell the answers apart: check marks that pop in one after
    // the other, or the current question lit and the next one ready.
    enum class IconLook { CheckMarks, CurrentQuestion };
    // Sets every icon from the quiz's counted answers.
    void SetupProgressIcons(const ZBLQuizProgress& quiz, IconLook look);
    // The side window was opened: give it the reopen action, fade the music
    // unless asked not to, close this window.
    void LeaveFor(MXRWindow* window, bool fadeMusic, bool asCloseAction = true);

private:
    engine::Routine RedrawLayout();
    int tournamentsToken_ = 0;
    bool handlersAdded_ = false;
};
