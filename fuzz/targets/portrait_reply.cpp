// A portrait collections reply as the data controller takes it in, on the
// packaged asset: any text leaves lists of the asset's own names, each once,
// and a reply that is not a success changes nothing.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "fuzz/support/FuzzGame.h"
#include "fuzz/support/FuzzInput.h"
#include "social/competition/KVPortraitDataController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::FreshPlayer();
    engine::GameObject* go = engine::GameObject::Create("KVPortraitDataController");
    KVPortraitDataController& controller = go->AddComponent<KVPortraitDataController>();
    hbfuzz::Step(1);
    const auto before = controller.progressData;
    bool ok = false;
    const engine::Json parsed = engine::ParseJson(hbfuzz::Text(data, size), &ok);
    controller.requestResponse(KVPortraitDataController::ApiUrl, ok ? std::make_shared<engine::Json>(parsed) : nullptr);
    const bool accepted = ok && parsed.is_object() && parsed.contains("success") && parsed["success"].is_boolean() &&
                          parsed["success"].get<bool>() && parsed.contains("portrait_collections");
    if (!accepted && controller.progressData != before) __builtin_trap();
    if (controller.getEcon)
        for (const auto& [collection, names] : controller.progressData) {
            const auto asset = controller.GetPortraitNamesByCollection(collection);
            for (const std::string& name : names) {
                if (std::find(asset.begin(), asset.end(), name) == asset.end()) __builtin_trap();
                if (std::count(names.begin(), names.end(), name) != 1) __builtin_trap();
            }
        }
    (void)controller.TranslateForServer();
    engine::DestroyImmediate(go);
    hbfuzz::Step(1);
    return 0;
}
