#pragma once
// One verse, large: its picture, the quote with its reference, a favourite
// toggle (red while marked) and a share button. The favourite mark is saved
// when the popup closes, whatever closes it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "titles/editions/HVSDailyBibleVerseManager.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Image;
class RawImage;
class Text;
namespace render {
class Texture;
}
}  // namespace engine
class HVSBibleVerseUI;

class HVSBibleVersePopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "game/Halvesta/Prefabs/Windows/HVSBibleVersePopup";
    static constexpr const char* kDailyBanner = "DAILY BIBLE VERSE";
    static constexpr const char* kBanner = "BIBLE VERSE";

    std::string id;
    engine::Ref<engine::Text> bannerText;
    engine::Ref<engine::RawImage> verseImage;
    engine::Ref<engine::Text> verseQuoteText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> shareButton;
    engine::Ref<engine::Button> favoriteButton;
    engine::Ref<engine::Image> favoriteImage;

    bool isFavorite = false;
    VerseData verseData;
    engine::Ref<HVSBibleVerseUI> thumbnail;
    std::function<void()> onClose;
    bool initialized = false;

    void UpdateUI(const VerseData& data, HVSBibleVerseUI* thumbnailUI, std::function<void()> closeAction,
                  bool notDailyVerse);
    void OnImageLoaded(const std::string& filename, const std::shared_ptr<engine::render::Texture>& texture);
    void UpdateFavoriteButtonUI();
    void ToggleFavoriteButton();
    void SaveAsFavorite();
    void Close();
    void Share();

    // "#" and the game's name without its spaces.
    static std::string ShareTag();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();
};
