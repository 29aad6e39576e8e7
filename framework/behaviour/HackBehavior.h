#pragma once
// The hooks the debug tools call for the running title. The base bodies
// report that the title has none; the title subclasses override them.
#include <string>

template <class Page>
class MaxaroonSROptionsParent;

class HackBehavior {
public:
    static constexpr const char* kNoGameplayData = "NO DATA WHILE NOT IN GAMEPLAY";
    static constexpr const char* kChapterNameNotSet = "Sr_chapter overload not set";
    static constexpr const char* kOnlyInGame = "Option works only in-game.";

    virtual ~HackBehavior() = default;

    virtual std::string SR_ChapterName();
    virtual void ReloadGameplayLevel();
    virtual void Hack_CompleteLevelBehavior();
    virtual void Hack_CompleteChapterBehavior();
    virtual void Hack_RestartLevel();
    // The title's debug option page; the root page here.
    virtual MaxaroonSROptionsParent<void>* GetGameSpecificSROptions();
    // A toast for 3 s naming the title.
    virtual void SetInfinityMode(bool setTo);
    virtual void AppendGameLevelInfo(std::string& builder);
    virtual void AppendCategoriesInfo(std::string& builder);
    virtual void ResetPlayer() {}

protected:
    // Whether the game scene is active; logs kOnlyInGame when it is not.
    static bool InGameScene();
    // Hides the debug panel after a level or chapter shortcut.
    static void HideDebugPanel();
    // Appends `line` and a line break.
    static void AppendLine(std::string& builder, const std::string& line);
};
