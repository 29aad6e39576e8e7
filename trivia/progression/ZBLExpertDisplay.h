#pragma once
// The views of experts: the expert card (portrait on its rarity background,
// level, card bar, proficiency stars, lock, new and upgrade marks, and the
// animation of a card being added), the proficiency view (category icon and
// stars), the category row of the collection (a title over a grid of cards,
// also the run-time "UPGRADE READY!" row) and a card view that shows nothing.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "trivia/progression/ZBLExpertEcon.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class ZBLExpertProgressData;
class ZBLExpertsCollectionPopup;

class ZBLExpertProficiencyDisplay : public engine::Behaviour {
public:
    static constexpr int kStars = 5;
    engine::Ref<engine::Image> profImage;
    // Star slots and the filled stars over them, in order.
    std::vector<engine::Ref<engine::Image>> starBGs;
    std::vector<engine::Ref<engine::Image>> stars;

    // The sub-category's icon, a slot per maximum star, a filled star per current one.
    void DisplayProf(const ZBLCategoryProficiencies& record);
    // Shows the filled stars the record gained, each with a small pop; hides nothing.
    void UpdateProf(const ZBLCategoryProficiencies& record);
};

class ZBLExpertDisplay : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Experts/ZBLExpertDisplay";
    static constexpr int kSlots = 5;
    static constexpr float kFillSeconds = 0.5f;
    static constexpr float kMarkDelay = 0.4f;
    static constexpr float kMarkFade = 0.2f;
    static constexpr float kShortCardSeconds = 0.3f;

    // ---- fields, in declared order ----
    engine::Color barBlue{70 / 255.0f, 160 / 255.0f, 1, 1};
    engine::Color barPink{248 / 255.0f, 86 / 255.0f, 1, 1};
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> expertImage;
    engine::Ref<engine::Image> lockImage;
    engine::Ref<engine::Image> fillBarMask;
    engine::Ref<engine::Text> expertName;
    engine::Ref<engine::Text> expertLevel;
    engine::Ref<engine::Text> expertCards;
    engine::Ref<engine::Text> newText;
    std::vector<engine::Ref<ZBLExpertProficiencyDisplay>> proficiencyDisplays;
    engine::Ref<engine::Image> upgradeImage;
    std::string commonBG, uncommonBG, rareBG, epicBG;
    engine::Ref<engine::GameObject> levelUpBar;
    // The badge behind the new mark's label, shown and hidden with it.
    engine::Ref<engine::GameObject> newMark;

    static const engine::Color kLockedTint;

    void Init(const ZBLExpert& expert, ZBLExpertProgressData* progress, bool upgraded, bool showName,
              bool showNewIfNew);
    // A card was just added: the bar fills towards the new count; the
    // completion runs when the animation is done.
    void AnimateCardProgress(const ZBLExpert& expert, ZBLExpertProgressData* progress,
                             std::function<void()> completion);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnDestroy() override;

private:
    void ShowNewMark(bool on);
    void SetCardTexts(const ZBLExpert& expert, const ZBLExpertProgressData& progress);
    const std::string& BackgroundFor(ZBLExpertRarites rarity) const;
    engine::Routine CompleteAfter(float realSeconds, std::function<void()> completion);

    engine::Tween fill_;
    engine::Sequence markSequence_;
};

class ZBLExpertCategoryDisplay : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Experts/ZBLExpertCategoryDisplay";
    static constexpr int kColumns = 3;
    static constexpr float kWidth = 1000, kTitleHeight = 80, kGap = 12, kCardHeight = 420, kSpacing = 30;

    engine::Ref<engine::Text> titleText;
    // Cards by catalogue expert.
    std::map<const ZBLExpert*, engine::Ref<ZBLExpertDisplay>> myDisplays;
    ZBLCategoryExpertEcon myEcon;
    // The grid the cards go under (the row itself when none).
    engine::Ref<engine::GameObject> grid;

    void Init(const std::string& cardTemplate, const ZBLCategoryExpertEcon& row, ZBLExpertsCollectionPopup* popup);
    // The upgrade-only row keeps only the cards still ready, and hides itself without any.
    void RefreshDisplay();
    // The cards in the row's order.
    std::vector<ZBLExpertDisplay*> Cards() const;

    static void BuildTemplate(engine::GameObject& root);

private:
    void Resize(int cards);
    std::vector<const ZBLExpert*> order_;
};

// A card view that shows nothing; kept for the screens that name it.
class ZBLExpertCardDisplay : public engine::Behaviour {
public:
    engine::Ref<engine::Image> expertImage;
    engine::Ref<engine::Text> expertName;
    void DisplayExpert(const ZBLExpert&) {}
};
