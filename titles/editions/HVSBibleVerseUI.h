#pragma once
// One verse of the collection: its picture (a spinner turns until it
// arrives), or its date and reference when pictures are off; the favourite
// mark; and a lock that every verse drops, since all of them are open. A tap
// opens the verse popup as a flyout, or "INTERNET REQUIRED" offline.
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "titles/editions/HVSDailyBibleVerseManager.h"

namespace engine {
class GameObject;
class Image;
class RawImage;
class Text;
namespace render {
class Texture;
}
}  // namespace engine
class UGUINetworkedButton;

class HVSBibleVerseUI : public engine::Behaviour {
public:
    using PictureCallback = std::function<void(const std::string&, const std::shared_ptr<engine::render::Texture>&)>;

    static constexpr const char* kTemplatePath = "game/Halvesta/Prefabs/Cells/HVSBibleVerseUI";
    static constexpr float kHeight = 300;

    std::string id;
    engine::Ref<UGUINetworkedButton> networkButton;
    engine::Ref<engine::RawImage> verseImage;
    engine::Ref<engine::GameObject> lockIcon;
    engine::Ref<engine::GameObject> spin;
    engine::Ref<engine::Text> hackVerseNameText;
    engine::Ref<engine::GameObject> favoriteImage;

    bool isFavorite = false;
    VerseData verseData;
    int childIndex = 0;
    bool initialized = false;

    int OrigTransIndex() const { return childIndex; }

    void UpdateUI(const VerseData& data, int index);
    void OnImageLoaded(const std::string& filename, const std::shared_ptr<engine::render::Texture>& texture);
    void RefreshFavoriteUI();
    void ToggleState(bool overrideState = false, bool overrideUnlock = false);
    void OpenVerse(bool connected);

    // The verse's picture from the downloader's files when it has it (at once),
    // else queued by file name below the picture's folder.
    static void LoadPicture(const VerseData& data, PictureCallback callback);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();
};
