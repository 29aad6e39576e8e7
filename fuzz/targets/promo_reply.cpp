// The special-categories reply as the handler parses it, frame by frame: any
// text leaves only whole records in the list, and every listed record answers
// the quiz and reward queries without a crash.
#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "fuzz/support/FuzzGame.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::FreshPlayer();
    engine::GameObject* go = engine::GameObject::Create("ZBLPromoCategoriesHandler");
    ZBLPromoCategoriesHandler& handler = go->AddComponent<ZBLPromoCategoriesHandler>();
    hbfuzz::Step(1);
    bool ok = false;
    const engine::Json parsed = engine::ParseJson(hbfuzz::Text(data, size), &ok);
    handler.OnRequestPromoResponse("fuzz", ok ? std::make_shared<engine::Json>(parsed) : nullptr);
    hbfuzz::Step(64);
    for (const auto& promo : handler.currentPromos) {
        if (!promo) __builtin_trap();
        const std::string& name = promo->subCategoryName;
        (void)handler.GetCurrentQuizReward(name);
        (void)handler.GetRemainingLevelsForPromo(*promo);
        (void)handler.GetQuizLength(*promo);
        (void)handler.GetIcon(promo.get());
        if (promo->IsPlayable()) {
            auto quiz = handler.LoadQuiz(name, "");
            if (!quiz || quiz->quizLength < 3) __builtin_trap();
        }
    }
    (void)handler.TryAddingPromoCategories({"Animals", "Baseball", "Music R&B"});
    engine::DestroyImmediate(go);
    hbfuzz::Step(1);
    return 0;
}
