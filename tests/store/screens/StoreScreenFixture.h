#pragma once
// The main title's store on one device: its catalogue, product configuration
// and store stand-in, a behaviour that counts the after-store logic, and
// helpers to open the store scene, find its items and read its messages.
#include <functional>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/net/ServerHandler.h"
#include "core/app/PrefabLoader.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "store/purchases/KVBonusRewardsHandler.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "store/purchases/PurchasesHandler.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/GameStoreUI.h"
#include "store/screens/GameStoreWindowManager.h"
#include "store/screens/KVStoreItem.h"
#include "tests/store/purchases/PurchaseRoadFixture.h"
#include "ui/windows/KVMessagePopup.h"

namespace store_screens {

// The main title's behaviour, counting the after-store logic it is asked for.
class CountingMeta : public store_test::InScene<ZBLMetaGameBehavior> {
public:
    void DoStoreCloseVideoLogic(bool purchased, bool outOfCoins) override {
        videoLogic.push_back({purchased, outOfCoins});
    }
    std::vector<std::pair<bool, bool>> videoLogic;
};

// A user sync that only counts the requests.
class CountingSync : public ServerHandler {
public:
    void RequestDataFlush(bool, bool) override { ++requests; }
    int requests = 0;
};

class StoreScreenTest : public purchase_road::PurchaseRoadTest {
protected:
    void SetUp() override {
        PurchaseRoadTest::SetUp();
        App::Configuration()->appConfig->gamePathName = "Zorbalee";
        meta = std::make_shared<CountingMeta>();
        App::getBehavior()->metaGameBehavior = meta;
        Ready();
    }

    // Opens the store scene as the proxy does and waits for the list to show.
    GameStoreUI* OpenStore(const std::string& focus = "", GameStoreManager::CloseCallback callback = nullptr) {
        if (!callback) callback = [this](bool purchased, bool forced) { closes.push_back({purchased, forced}); };
        GameStoreManager::Instance()->ShowStore(focus, std::move(callback));
        for (int i = 0; i < 30 && !GameStoreUI::Instance(); ++i) Step();
        Step(10);
        return GameStoreUI::Instance();
    }
    static bool StoreLoaded() { return engine::SceneManager::IsLoaded(GameStoreUI::kSceneName); }

    // The store's items named "PackItem_<coins>" / "GemPackItem_<gems>".
    static KVStoreItem* Item(const std::string& name) {
        for (KVStoreItem* item : engine::Object::FindObjectsOfType<KVStoreItem>(true))
            if (item->gameObject().name() == name) return item;
        return nullptr;
    }
    // The names of the list's categories, top to bottom.
    static std::vector<std::string> CategoryOrder(GameStoreUI& ui) {
        std::vector<std::string> out;
        for (int i = 0; i < ui.xfm_category_content->childCount(); ++i) {
            const std::string& name = ui.xfm_category_content->GetChild(i)->gameObject().name();
            out.push_back(name.substr(name.find('_') + 1));
        }
        return out;
    }
    // The title and message of the store's shown message window, or empty.
    static std::pair<std::string, std::string> Message() {
        GameStoreWindowManager* windows = GameStoreWindowManager::Instance();
        if (!windows) return {};
        engine::GameObject* current = windows->CurrentWindow();
        auto* popup = current && current->activeInHierarchy() ? current->GetComponent<KVMessagePopup>() : nullptr;
        if (!popup) return {};
        return {popup->title ? popup->title->text() : "", popup->message ? popup->message->text() : ""};
    }
    static PurchaseModel StoreModel(const std::string& id) {
        PurchaseModel m = Model(id);
        m.AddInstruction(PurchaseCommands::Store_Purchase);
        return m;
    }

    std::shared_ptr<CountingMeta> meta;
    std::vector<std::pair<bool, bool>> closes;
};

}  // namespace store_screens
