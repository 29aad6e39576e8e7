#pragma once
// The events-list row contents of the main title's trivia events, each loaded
// from a template named after its class; the event handlers fill them.
#include <string>

#include "engine/object/Component.h"
#include "events/framework/EventListItemContent.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class EventListItemContentBigQuiz : public EventListItemContentProgressbar {};

// The bonus description with the running handler's multiplier.
class EventListItemContentCrazyCategories : public EventListItemContentProgressbar {
public:
    void Setup(KVEventHandler* eventHandler) override;
};

// A fill and four tiers, each a gift until reached and a done mark after.
class ZBLStarChampionshipProgressBar : public engine::Behaviour {
public:
    static constexpr int kTiers = 4;
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::GameObject> giftIcons;
    engine::Ref<engine::GameObject> doneIcons;

    // Tier i shows its gift while `tier` < i and its done mark from `tier` >= i.
    void UpdateProgressBar(float progress, int tier);
};

class EventListItemContentStarChampionship : public EventListItemContent {
public:
    struct Param {
        float progress = 0;
        int tier = -1;
    };
    engine::Ref<ZBLStarChampionshipProgressBar> progressBar;
    void UpdateProgressBar(const Param& param);
};

class EventListItemContentTriviaPursuit : public EventListItemContentProgressbar {};

class EventListItemContentSpecialCategories : public EventListItemContentProgressbar {
public:
    engine::Ref<engine::Image> specialCatImage;
    void Init(const std::string& category);
};

namespace TriviaEventListContents {
// The trivia rows' templates in every title's contents folder, and their types.
void Register();
}
