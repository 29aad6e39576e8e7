#pragma once
// The list of running live events, one row per event in the controller's
// display order. Choosing a row opens the event and closes the list; the
// event's popup brings the list back when it closes.
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class KVEventsListPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVEventsListPopup";

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Transform> buttonsParent;
    engine::Ref<engine::Button> closeButton;
    bool displayEventQuantity = true;

    // The row template ("EventListItem" of the folder "Events"), loaded on first use.
    const engine::GameObject* EventListItemPrefab();

    void OnClose(bool eventClicked);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Build();
    const engine::GameObject* _EventListItemPrefab = nullptr;
    bool closeWired_ = false;
};
