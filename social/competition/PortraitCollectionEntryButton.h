#pragma once
// The player's picture as a level-gated button: a tap opens the collection
// screen. Hidden below the portraits' unlock level and in titles without
// portrait collections.
#include "ui/widgets/lobby/KVUnlockableUIElement.h"

class Notification;

class PortraitCollectionEntryButton : public KVUnlockableUIElement {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Portraits/PortraitCollectionEntryButton";

    engine::Ref<engine::Image> portraitImage;
    // Opens the collection screen as a flyout rather than in the main queue.
    bool showFlyout = false;

    bool FeatureLocked() override { return false; }
    bool FeatureHidden() override;
    int UnlockLevel() override;
    void OnClickUnlocked() override;
    void UpdateButton() override;

    void OnAvatarChanged(const Notification& notification);
    void DrawPicture();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Observe(bool on);
    bool observing_ = false;
};
