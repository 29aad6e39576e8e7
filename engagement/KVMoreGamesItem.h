#pragma once
// One row of the more-games popup: the game's icon and name, INSTALL while it
// is not on the device, else the installed mark. The row and its button check
// the connection, then open the game (or its store page) with the bonus
// referrer; offline, an uninstalled game shows the internet-required flyout.
#include <string>

#include "engine/object/Component.h"
#include "services/InstalledAppsPlugin.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class UGUINetworkedButtonMultiGraphic;

class KVMoreGamesItem : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/MoreGames/KVMoreGamesItem";
    static constexpr const char* kReferrer = "utm_source=networkbonus";

    engine::Ref<UGUINetworkedButtonMultiGraphic> rowButton;
    engine::Ref<UGUINetworkedButtonMultiGraphic> installButton;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameText;
    std::vector<engine::Ref<engine::Text>> installOrPlayTexts;
    engine::Ref<engine::GameObject> installedGroup;

    std::string packageName;
    harbrook::plugins::GameApp gameApp;
    bool imageLoaded = false;

    void SetParams(bool shown, const harbrook::plugins::GameApp& entry);
    void InstallOrPlayClicked(bool connected);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;

private:
    void LoadIcon();
    void ApplyInstalledState();
};
