#pragma once
// Shows the queued server awards one at a time in the message popup; the
// popup's answer collects the award and shows the next in the same popup.
// Asked by the automatic-popup queue; deep links add awards here too.
#include <string>
#include <utility>
#include <vector>

#include "core/app/Singletons.h"
#include "core/net/Award.h"

class KVMessagePopup;

class AwardController : public MonoSingleton<AwardController> {
public:
    using AwardPair = std::pair<std::string, engine::Decimal>;

    // The controller's template in the managers list.
    static constexpr const char* kTemplatePath = "Managers/AwardController";

    // The award on screen.
    Award current_award;

    // False in the bootstrap scene and while an award is shown; true when the
    // queue is empty.
    bool CheckForAwardsReadyToShow() { return FetchAwards(); }
    bool FetchAwards();
    void AddAwards(const std::vector<AwardPair>& pairs);
    // The popup answers: true closes the popup.
    bool OnClick_Collect();
    bool Collect_New_Level();
    static Award GenerateAwardFromPair(const AwardPair& pair);

    // Kinds that have a popup; others are settled as soon as they reach the head.
    static bool HasPopup(const std::string& kind);

    static void Register();

private:
    void ShowAwardPopup(const Award& award);
};
