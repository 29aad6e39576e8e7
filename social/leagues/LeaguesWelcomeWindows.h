#pragma once
// Joining a club: the welcome from the club's members with a tour offer, and
// the tour itself, a page at a time over the parts of the leagues screen it
// lifts out for the player.
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "ui/windows/MXRWindow.h"

class AvatarSlotUGUI;
class UGUIMonolithTutorialHighlights;

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace MXR::Social {
class Profile;
}

namespace MXR::Social::Leagues {

class Guild;

class LeaguesWelcome_Window : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/LeaguesWelcome_Window";
    static constexpr const char* kNoClub = "no club to welcome to!";

    std::vector<engine::Ref<AvatarSlotUGUI>> friendAvatars;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::Button> tourButton;

    // The members shown in the slots, in slot order: those without the
    // social-network flag first, then the others, each group in club order,
    // without `myId`; placeholders with random avatars fill what is left.
    static std::vector<std::shared_ptr<MXR::Social::Profile>> WelcomingMembers(const Guild& club, int myId,
                                                                               size_t slots);

    void onClick_Tour();
    void onClick_Skip();
    void Close();

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine CloseAtEndOfFrame();
};

class LeaguesTutorial_Window : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/LeaguesTutorial_Window";

    std::vector<engine::Ref<engine::GameObject>> pages;
    engine::Ref<engine::Button> blockerButton;
    engine::Ref<engine::Button> bgButton;
    int currPageIndex = -1;

    // The pages whose element is a tab: the blocker's tap switches it on.
    static bool PageHighlightsATab(int page) { return page == 2 || page == 4 || page == 5; }

    void AdvancePage();
    void Skip();
    void Close();

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Awake() override;
    void Start() override;
    // A tour closed from outside still hands the lifted element back.
    void OnDisable() override;

private:
    UGUIMonolithTutorialHighlights* Highlighter() const;
    engine::Ref<engine::Transform> highlighted_;
};

void RegisterLeaguesWelcomeWindows();

}  // namespace MXR::Social::Leagues
