#pragma once
// Every verse received, newest first, or the favourites alone (oldest mark
// first), in a recycling list of verse cells; the ALL and FAVORITES tabs
// switch between them, the one not chosen tinted grey.
#include <string>

#include "engine/ui/controls/RecyclingListView.h"
#include "titles/editions/HVSDailyBibleVerseManager.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

class HVSBibleVerseCollectionPopup : public MXRWindow, public engine::IRecyclingListDataSource {
public:
    static constexpr const char* kTemplatePath = "game/Halvesta/Prefabs/Windows/HVSBibleVerseCollectionPopup";
    // A tab that is not chosen: 174/255 grey on its image and text.
    static constexpr float kUnselectedTint = 174.0f / 255.0f;

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> contentParent;
    std::string cellTemplate;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> allButton;
    engine::Ref<engine::Text> allButtonText;
    engine::Ref<engine::Button> favoritesButton;
    engine::Ref<engine::Text> favoritesButtonText;
    engine::Ref<engine::RecyclingListView> recyclingList;

    bool IsShowingFavorites() const { return showingFavorites; }

    void UpdateUI();
    void DisplayVerseContent(bool favoriteOnly);
    void ToggleButtonsUi(bool isFavorite);
    void ShowAllVerses() { DisplayVerseContent(false); }
    void ShowFavoriteVerses() { DisplayVerseContent(true); }
    void Close() { CloseWindow(); }
    void RefreshFavoritesView(const VerseData& favoriteToRemove);

    // ---- the list's data source ----
    int GetItemCount() override;
    void SetCell(engine::GameObject& cell, int index) override;

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void Start() override;

private:
    void Reload();
    bool showingFavorites = false;
};
