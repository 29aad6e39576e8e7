#pragma once
// The event-specific part of an events-list row. The row's handler asks the
// row's content loader for the content type it wants (its template is named
// after the class) and sets it up; the progress-bar form is the base of the
// events' own row contents.
#include <string>

#include "engine/object/Component.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine
class KVEventHandler;

class EventListItemContent : public engine::Behaviour {
public:
    virtual void Setup(KVEventHandler* eventHandler) { handler = eventHandler; }
    // Not owned: the controller keeps the handler.
    KVEventHandler* handler = nullptr;
};

class EventListItemContentProgressbar : public EventListItemContent {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> text;

    // `sliderValue` is 0..1 by the callers' convention.
    virtual void SetupSlider(const std::string& sliderText, float sliderValue);
};

// The wild weekend's row content.
class EventListItemContentWWW : public EventListItemContentProgressbar {};

class EventListItemContentExtraChapterRewards : public EventListItemContentProgressbar {};

// The leaderboard's row content: the rank with its suffix or a "+" marker,
// and the apples.
class EventListItemContentLeaderboard : public engine::Behaviour {
public:
    engine::Ref<engine::Text> rank_text;
    engine::Ref<engine::Text> rank_suffix_text;
    engine::Ref<engine::GameObject> rank_suffix_plus_text;
    engine::Ref<engine::Text> apples_text;

    void SetupLeaderboardPlayerInfo(const std::string& rank, const std::string& suffix, const std::string& apples);

protected:
    void Awake() override;
};
