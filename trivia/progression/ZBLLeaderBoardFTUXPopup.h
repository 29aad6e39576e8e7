#pragma once
// The first-use pointer to the lobby's leaderboard and edit-profile buttons:
// an explanation panel, an arrow and a copy of the button drawn over the real
// one, which stays hidden until the popup closes. Tapping the copy closes it.
#include "ui/windows/KVWindow.h"

class EditProfileButton;
class UnlockableUILeaderboard;

class ZBLLeaderBoardFTUXPopup : public KVWindow {
public:
    engine::Ref<engine::GameObject> leaderBoardWindow;
    engine::Ref<engine::GameObject> playerProfileWindow;
    engine::Ref<EditProfileButton> editProfileBtn;
    engine::Ref<UnlockableUILeaderboard> leaderBoardBtn;
    engine::Ref<engine::GameObject> arrow;
    // The real buttons, remembered when shown.
    engine::Ref<engine::GameObject> leaderBoardBtnTarget;
    engine::Ref<engine::GameObject> editProfileBtnTarget;

    void ShowLeaderBoardWindow(engine::GameObject* target);
    void ShowPlayerProfileWindow(engine::GameObject* target);
    // Shows the remembered real buttons again and hides the popup.
    void Close();

    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLLeaderBoardFTUXPopup";
    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;

private:
    // The copies' taps close the popup. The leaderboard copy sets its own
    // connection action when it wakes, so this runs again once it is shown.
    void WireCopies();
    // Moves the arrow and `copy` onto the target as seen by this window's camera.
    void PointAt(engine::GameObject& target, engine::GameObject* copy);
    // Shows one explanation with its button copy over `target` and hides the other's.
    void ShowStep(engine::GameObject* target, const engine::Ref<engine::GameObject>& window, engine::GameObject* copy,
                  const engine::Ref<engine::GameObject>& otherWindow, engine::GameObject* otherCopy);
};
