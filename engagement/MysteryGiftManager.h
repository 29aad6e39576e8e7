#pragma once
// The mystery gift: once, in the first game scene at the economy's
// mystery-gift level right after levelling up, for a player who never had the
// golden ticket and would get its free trial. Below that level, every so
// many levels, a sliding text tells at which level the gift waits.
#include <string>

#include "core/app/Singletons.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}  // namespace engine

class MysteryGiftManager : public MonoSingleton<MysteryGiftManager> {
public:
    static constexpr const char* kTemplatePath = "Managers/MysteryGiftManager";

    // Set by a level-up; cleared when the next game scene began.
    bool recentlyLeveledUp = false;

    void OnPlayerLevelUp() { recentlyLeveledUp = true; }
    // Shows the reach-level text when it is due, then clears recentlyLeveledUp.
    void OnGameSceneBegan();
    // Opens KVMysteryGiftPopup when the gift is due, marks it received and
    // saves the player properties; true when it opened.
    bool OnSceneChange();

    // The golden ticket's trial is on offer and was never bought here.
    static bool TrialOnOffer();
    // The flyout's level rule: an interval of -1 matches every level, 0 none from 1 on.
    static bool FlyoutLevel(int level, int interval);

    static void Register();
};

// The sliding line at the top of the game scene's content.
class MysteryGiftFlyoutMessage : public MonoSingleton<MysteryGiftFlyoutMessage> {
public:
    static constexpr float kShownY = 110;
    static constexpr float kHiddenY = 450;
    // How far below the content's top edge the slide is measured from.
    static constexpr float kHolderDepth = 290;

    engine::Ref<engine::GameObject> message_group;
    engine::Ref<engine::Text> message_text;
    bool isMessageShowing = false;

    // False, doing nothing, while a message is showing.
    bool ShowMessage(const std::string& text);
    void OnMessageHideComplete();

    // The group and its text at the top of `parent`, hidden.
    static MysteryGiftFlyoutMessage& Build(engine::GameObject& parent);

    void InitMonoSingleton() override;

private:
    engine::Sequence slide_;
};
