/*
 * Declares a row that changes between a folded and an opened height and keeps its portrait cells
 * in a map by string key. Init or InitDefaultCollection set it up, OnExpandClicked is the entry
 * for folding and unfolding, and the private routines carry a change of state over time. The three
 * flags at the end hold what the row is doing or has already set up, so code that changes one of
 * those steps has to keep its flag in line.
 */
#pragma once
// One collection row of the collection screen: the title, a line of text, a
// summary cell while folded, and a grid of all its portraits when opened. The
// special rewards and the starter set of plain avatars are rows of this kind.
#include <map>
#include <string>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

// Forward declarations are enough here because the header names these types only in Refs, pointers
// and references; code that uses their members has to include their own headers.
class Notification;
class PortraitCollectionPortraitItem;
namespace engine {
class Button;
class CanvasGroup;
class GridLayoutGroup;
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine

class PortraitCollectionCollectionItem : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Portraits/PortraitCollectionCollectionItem";
    static constexpr const char* kSpecialTemplatePath = "Prefabs/Portraits/PortraitCollectionSpecialItem";
    static constexpr const char* DEFAULT_COLLECTION = "DEFAULT";
    static constexpr float kSpecialDefaultSize = 400;
    static constexpr float kSpecialExpandSize = 460;
    static constexpr float kStarterDefaultSize = 80;
    static constexpr float kStarterExpandSize = 2400;
    static constexpr int kStarterTopInset = 126;
    static constexpr int kStarterBottomInset = 100;

    engine::Ref<engine::Text> collectionTitle;
    engine::Ref<engine::Text> collectionText;
    engine::Ref<engine::Button> expandButton;
    engine::Ref<engine::Image> expandImage;
    engine::Ref<engine::Toggle> toggleOnOpen;
    engine::Ref<engine::RectTransform> collectionPortraitSection;
    engine::Ref<PortraitCollectionPortraitItem> collectionPortrait;
    engine::Ref<engine::RectTransform> allPortraitsSection;
    engine::Ref<engine::RectTransform> promoRectToExpand;
    std::string cellTemplate = "Prefabs/Portraits/PortraitCollectionPortraitItem";

    std::string thisCollection;
    // One entry per key, so a repeated portrait name shares a cell instead of getting a second
    // one.
    std::map<std::string, engine::Ref<PortraitCollectionPortraitItem>> myPortraits;
    bool hasInitCollection = false;

    // The sizes come in pairs, folded and opened: the row grows by 784 (466 to 1250) and the promo
    // rect by 833 (1460 to 2293). Change both halves of a pair together. Being plain members, they
    // can differ from row to row.
    float defaultSize = 466;
    float expandToSize = 1250;
    float promoDefaultSize = 1460;
    float promoExpandSize = 2293;

    void Init(const std::string& collectionName);
    void InitDefaultCollection();
    void OnExpandClicked(bool openOnly);
    void OnAvatarChanged(const Notification& notification);

    bool IsSpecial() const;
    // An exact, case-sensitive comparison with the key, so "Default" would not count as the
    // starter set.
    bool IsStarterSet() const { return thisCollection == DEFAULT_COLLECTION; }
    bool GridShown() const;
    bool Expanding() const { return expanding_; }
    float Height() const;

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine ExpandRoutine(bool openOnly);
    engine::Routine Opening(bool skipWait);
    engine::Routine Closing();
    void FillGrid();
    void DrawSummary();
    float Progress() const;
    PortraitCollectionPortraitItem* CellFor(const std::string& key);
    void SetHeight(float height);
    void SetPromoHeight(float height);
    engine::CanvasGroup* Group(engine::RectTransform* rect);
    void Observe(bool on);
    void WireExpand();

    bool expanding_ = false;
    bool observing_ = false;
    bool wired_ = false;
};

// The cell and the two row templates, and the row's message handler.
void RegisterPortraitRows();
