#pragma once
// The hooks the debug tools call for the running title. The base bodies only
// report that the title has none; the title subclasses override them.
#include <string>

template <class Page>
class MaxaroonSROptionsParent;

class HackBehavior {
public:
    virtual ~HackBehavior() = default;

    virtual std::string SR_ChapterName();
    virtual void ReloadGameplayLevel();
    virtual void Hack_CompleteLevelBehavior();
    virtual void Hack_CompleteChapterBehavior();
    virtual void Hack_RestartLevel();
    // The title's debug option container; the debug tools build the containers.
    virtual MaxaroonSROptionsParent<void>* GetGameSpecificSROptions() { return nullptr; }
    virtual void SetInfinityMode(bool on);
    virtual void AppendGameLevelInfo(std::string& builder);
    virtual void AppendCategoriesInfo(std::string& builder);
    virtual void ResetPlayer() {}
};
