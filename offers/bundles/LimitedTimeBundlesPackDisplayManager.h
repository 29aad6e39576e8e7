#pragma once
// The group of bundle items of one place (the popup or the store's category):
// one item per bundle key, shown while its bundle is available and refreshed
// with the purchases of the current window.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/text/DateTime.h"

namespace engine {
class Transform;
}
class LimitedTimeBundlePackDisplay;
class LimitedTimeBundlesPopup;

class LimitedTimeBundlesPackDisplayManager : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> itemContainer;
    engine::Ref<LimitedTimeBundlesPopup> myPopup;
    std::vector<engine::Ref<LimitedTimeBundlePackDisplay>> packDisplays;

    static constexpr float kSpacing = 20;

    // One item per bundle under `container`; `popup` is none in the store.
    void CreatePackItems(engine::Transform& container, LimitedTimeBundlesPopup* popup);
    // A popup whose template already holds its single item.
    void RegistPackItems(LimitedTimeBundlePackDisplay& item, LimitedTimeBundlesPopup* popup);
    void RefreshPackItems();

    struct Marks {
        bool isHot = false;
        bool isBest = false;
    };
    // The `shown`-th shown item (from 1) of `available`: the second is hot when
    // more than two are available, the last is the best.
    static Marks MarksFor(int shown, int available);
    // "2d 5h", "3d " or empty under an hour, of the time left.
    static std::string ExpiryText(engine::TimeSpan left);

private:
    void MakeCurrent();
    engine::Routine RebuildAtEndOfFrame(engine::Ref<engine::GameObject> parent);
};
