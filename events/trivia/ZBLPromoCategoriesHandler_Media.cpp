// The special categories' pictures, video addresses, styles and their proxy
// events among the live events.
#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "core/app/App.h"
#include "core/app/GameConfig.h"
#include "core/net/ImageRequest.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/PrettyPrint.h"
#include "engine/base/Log.h"
#include "engine/crypto/Encoding.h"
#include "engine/json/Json.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "events/framework/GameEventV2.h"
#include "events/framework/GameEventsManager.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "events/trivia/ZBLPromoCategoriesProxyEventHandler.h"
#include "framework/behaviour/TitleAddresses.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "ui/themes/HBHotSwapperManager.h"
#include "ui/themes/ZBLHotSwapLookup.h"

namespace {

// Turns the picture names and paths of a promo record into sprites held in cachedLoadedSprites,
// and feeds those sprites to the getters and the style. The Load methods meet in LoadImage, which
// ends in one of the two OnImageLoaded overloads; the getters read the cache without starting a
// load, so a picture has to be loaded first. UpdateHotSwap puts the shown promo's pictures,
// colours and button names into a style that it keeps by sub-category name. The two proxy methods
// bring the event handler list in line with currentPromos, matching by promo id.
std::string Lower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of non-ASCII text can have where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Tells whether a sprite name is worth looking up in the cache. "generic" in any letter case
// counts as no picture, the same as an empty name, so GetIcon falls back to genericIcon and the
// background getters return null.
bool Usable(const std::string& name) { return !name.empty() && Lower(name) != "generic"; }

// An all-zero colour, alpha included, stands for one that was not set. Opaque black (0, 0, 0, 1)
// differs in alpha and so still counts as a chosen colour.
bool IsAllZero(const engine::Color& c) {
    return engine::Mathf::Approximately(c.r, 0) && engine::Mathf::Approximately(c.g, 0) && engine::Mathf::Approximately(c.b, 0) &&
           engine::Mathf::Approximately(c.a, 0);
}

}  // namespace

// ---- addresses ----

std::string ZBLPromoCategoriesHandler::ContentServerURL() {
    std::string base = TitleAddresses::Resolve(&GameConfig::ContentServerURL);
    // The slash is added just to a non-empty base, so callers can append a path without a leading
    // one. An empty base stays empty instead of turning into "/".
    if (!base.empty() && base.back() != '/') base += '/';
    return base;
}

// Checks and escapes one segment at a time, so the separators themselves are kept. For "a/b.png"
// the loop takes "a", appends the slash, then takes "b.png" and returns. One refused segment
// discards the whole path.
std::optional<std::string> ZBLPromoCategoriesHandler::EncodePath(const std::string& path) {
    std::string out;
    size_t from = 0;
    while (true) {
        const size_t slash = path.find('/', from);
        // After a trailing slash, from equals the path's length, which substr accepts: "a/" gives
        // "a" and then an empty segment. An empty path likewise gives one empty segment, so these
        // go through the check too.
        const std::string segment = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (!ZBLDataParser::IsSafePathSegment(segment)) return std::nullopt;
        out += engine::Encoding::UrlEscape(segment);
        if (slash == std::string::npos) return out;
        out += '/';
        from = slash + 1;
    }
}

// ---- pictures ----

void ZBLPromoCategoriesHandler::LoadIcon(const ZBLPromoCategory* promo) {
    if (promo && !promo->iconSpriteName.empty()) LoadImage(promo->iconUrlPath, promo->iconSpriteName);
}

void ZBLPromoCategoriesHandler::LoadGameplayBackground(const ZBLPromoCategory* promo) {
    if (promo && !promo->gameplayBackgroundSpriteName.empty())
        LoadImage(promo->gameplayBackgroundUrlPath, promo->gameplayBackgroundSpriteName);
}

void ZBLPromoCategoriesHandler::LoadPopupBackground(const ZBLPromoCategory* promo) {
    if (promo && !promo->popupBackgroundSpriteName.empty())
        LoadImage(promo->popupBackgroundUrlPath, promo->popupBackgroundSpriteName);
}

void ZBLPromoCategoriesHandler::LoadQuestionImage(const ZBLPromoCategory* promo, const std::string& imageName) {
    if (!promo) return;
    // Each name is one segment of the address: a separator inside it is refused, not followed.
    if (!ZBLDataParser::IsSafePathSegment(promo->subCategoryName) || !ZBLDataParser::IsSafePathSegment(imageName)) {
        LogError("LoadQuestionImage refused the picture \"" + imageName + "\" of \"" + promo->subCategoryName + "\"");
        // The generic icon is cached under the refused name, so a later lookup by that question id
        // finds a picture rather than nothing.
        OnImageLoaded(imageName, genericIcon);
        return;
    }
    // The address ends in ".jpg" but the cache key is the bare image name. GetQuestionImageFromID
    // searches by the bare question id, so adding the extension to the key would make its lookups
    // miss.
    LoadImage("trivia/category_promos/" + promo->subCategoryName + "/" + imageName + ".jpg", imageName);
}

void ZBLPromoCategoriesHandler::LoadImage(const std::string& urlPath, const std::string& filename) {
    const std::optional<std::string> encoded = EncodePath(urlPath);
    // The raw path gets into the address just for the log line; a path that could not be encoded
    // returns below, before any load uses it.
    const std::string address = ContentServerURL() + (encoded ? *encoded : urlPath);
    LogLogic(fmt::format("url: {0} - filename: {1}", address, filename));
    // Server text never names a local file or leaves the content server's folders.
    if (!encoded || !ZBLDataParser::IsSafePathSegment(filename)) {
        LogError("LoadImage refused the path \"" + urlPath + "\" or file name \"" + filename + "\"");
        OnImageLoaded(filename, genericIcon);
        return;
    }
    std::shared_ptr<engine::render::Texture> texture;
    // The two local sources fill the sprite cache before LoadImage returns, while a download fills
    // it later through its callbacks. Code that runs straight after LoadImage can't count on the
    // sprite being there.
    if (harbrook::net::ImageRequest::LoadFromPreCache(filename, texture)) {
        LogLogic("Loading pre cached " + filename);
        OnImageLoaded(filename, texture);
        return;
    }
    if (harbrook::net::ImageRequest::ImageInLocal(filename)) {
        LogLogic("Loading local " + filename);
        OnImageLoaded(filename, harbrook::net::ImageRequest::LoadLocally(address, filename));
        return;
    }
    // The callbacks hold this reference and test it before use, because the handler may be gone by
    // the time the download ends. LogError is static, so the failure is logged even then.
    engine::Ref<ZBLPromoCategoriesHandler> self(this);
    harbrook::net::ImageRequest::Start(
        address, filename,
        [self](const std::string& name, const std::shared_ptr<engine::render::Texture>& loaded) {
            if (self) self->OnImageLoaded(name, loaded);
        },
        [self, filename] {
            LogError("Error downloading " + filename + " image");
            if (self) self->OnImageLoaded(filename, self->genericIcon);
        },
        false, false, true, true);
}

void ZBLPromoCategoriesHandler::OnImageLoaded(const std::string& filename,
                                              const std::shared_ptr<engine::render::Texture>& texture) {
    // A null texture leaves the cache as it was: an earlier sprite under this name stays, and
    // without one the getters treat the picture as not loaded.
    if (!texture) {
        LogError("Failed to load texture for " + filename);
        return;
    }
    cachedLoadedSprites[filename] = engine::render::Sprite::Whole(filename, texture);
    LogLogic("Successfully loaded " + filename);
}

// Takes a finished sprite, here the generic icon standing in for a refused or failed picture. When
// genericIcon itself is null nothing is stored, so a null can't overwrite a loaded sprite.
void ZBLPromoCategoriesHandler::OnImageLoaded(const std::string& filename, SpritePtr sprite) {
    if (!sprite) return;
    cachedLoadedSprites[filename] = std::move(sprite);
}

// Falls back to genericIcon for a null promo, an unusable name, and a picture that is not in the
// cache yet, so callers may ask before the download ends.
ZBLPromoCategoriesHandler::SpritePtr ZBLPromoCategoriesHandler::GetIcon(const ZBLPromoCategory* promo) const {
    if (promo && Usable(promo->iconSpriteName)) {
        auto it = cachedLoadedSprites.find(promo->iconSpriteName);
        if (it != cachedLoadedSprites.end() && it->second) return it->second;
    }
    return genericIcon;
}

ZBLPromoCategoriesHandler::SpritePtr ZBLPromoCategoriesHandler::GetGamePlayBackground(
    const ZBLPromoCategory* promo) const {
    // Unlike GetIcon there is no fallback for a missing entry: null means no background or one not
    // loaded yet, and the caller has to cope with it. GetPopupBackground follows the same rule.
    if (!promo || !Usable(promo->gameplayBackgroundSpriteName)) return nullptr;
    auto it = cachedLoadedSprites.find(promo->gameplayBackgroundSpriteName);
    return it == cachedLoadedSprites.end() ? nullptr : it->second;
}

ZBLPromoCategoriesHandler::SpritePtr ZBLPromoCategoriesHandler::GetPopupBackground(const ZBLPromoCategory* promo) const {
    if (!promo || !Usable(promo->popupBackgroundSpriteName)) return nullptr;
    auto it = cachedLoadedSprites.find(promo->popupBackgroundSpriteName);
    return it == cachedLoadedSprites.end() ? nullptr : it->second;
}

ZBLPromoCategoriesHandler::SpritePtr ZBLPromoCategoriesHandler::GetQuestionImageFromID(
    const std::string& subCategory, const std::string& questionID) const {
    // The promo check comes first, so a picture still in the cache is not handed out once its
    // sub-category is no longer active.
    if (!IsActivePromo(subCategory)) return nullptr;
    LogLogic("GetQuestionImageFromID " + subCategory + " " + questionID);
    engine::Json names = engine::Json::object();
    for (const auto& [name, sprite] : cachedLoadedSprites) names[name] = sprite ? sprite->name : std::string("null");
    LogLogic("cachedLoadedSprites: " + PrettyPrint::printJSON(names));
    auto it = cachedLoadedSprites.find(questionID);
    return it == cachedLoadedSprites.end() ? nullptr : it->second;
}

std::optional<std::string> ZBLPromoCategoriesHandler::GetQuestionVideoURLFromID(const std::string& subCategory,
                                                                               const std::string& questionID) const {
    if (!IsActivePromo(subCategory)) return std::nullopt;
    LogLogic("GetQuestionVideoURLFromID " + subCategory + " " + questionID);
    // videoQuestionIDs is one list for all promos, so this tells that the question has a video,
    // not which promo it belongs to; the address relies on the caller's sub-category.
    if (std::find(videoQuestionIDs.begin(), videoQuestionIDs.end(), questionID) == videoQuestionIDs.end())
        return std::nullopt;
    // The names come from the server and become one address segment each.
    if (!ZBLDataParser::IsSafePathSegment(subCategory) || !ZBLDataParser::IsSafePathSegment(questionID)) {
        LogError("GetQuestionVideoURLFromID refused the video address segments \"" + subCategory + "\" / \"" + questionID + "\"");
        return std::nullopt;
    }
    // Each name is escaped by itself so that the slashes between them stay separators.
    // Sub-category "Movies" with question "q17" gives the base followed by
    // "trivia/category_promos/Movies/q17.mp4".
    return ContentServerURL() + "trivia/category_promos/" + engine::Encoding::UrlEscape(subCategory) + "/" +
           engine::Encoding::UrlEscape(questionID) + ".mp4";
}

ZBLPromoCategoriesHandler::SpritePtr ZBLPromoCategoriesHandler::MakeGenericIcon() {
    auto& cache = engine::render::SpriteCache::Default();
    // A cached placeholder does not count as a hit, so the packaged file is still tried before the
    // plain badge is drawn.
    if (auto cached = cache.Find(kGenericIconPath); cached && !cached->placeholder) return cached;
    if (auto file = engine::Resources::FindFile(kGenericIconPath, {".png"}))
        if (auto sprite = cache.LoadFile(kGenericIconPath, file->string())) return sprite;
    engine::Log::Warning("ZBLPromoCategoriesHandler: no packaged generic icon; a plain badge stands in");
    engine::render::Image image(256, 256, engine::Color::FromBytes(96, 58, 170));
    return engine::render::Sprite::Whole(kGenericIconPath, engine::render::Texture::FromImage(image));
}

// ---- style ----

void ZBLPromoCategoriesHandler::UpdateHotSwap() {
    // The local copy keeps the promo alive for the whole method, since name below is a reference
    // into it and the static may be reassigned.
    const PromoPtr promo = CurrentlyShownPromo;
    HBHotSwapperManager* switcher = HBHotSwapperManager::Instance();
    if (!promo || !switcher) return;
    const std::string& name = promo->subCategoryName;
    std::shared_ptr<HBHotSwapLookup> lookup = switcher->GetDicLookup(name);
    // A lookup of another type is treated as missing. A style built earlier in the run is then
    // taken from builtHotSwapLookups, which is how a new switcher gets it without a rebuild.
    if (!std::dynamic_pointer_cast<ZBLHotSwapLookup>(lookup)) {
        lookup = nullptr;
        if (auto built = builtHotSwapLookups.find(name); built != builtHotSwapLookups.end()) lookup = built->second;
    }
    if (!lookup) {
        // Works on a clone, so the promo's changes don't reach the default style; fields the promo
        // leaves unset keep the default's values. Without a default of this type the method
        // returns and the current style stays.
        auto style = switcher->defaultLookup ? std::dynamic_pointer_cast<ZBLHotSwapLookup>(switcher->defaultLookup->Clone())
                                             : nullptr;
        if (!style) return;
        bool changed = false;
        if (!promo->gameplayBackgroundSpriteName.empty()) {
            style->gameplayBackground = GetGamePlayBackground(promo.get());
            changed = true;
        }
        if (!promo->popupBackgroundSpriteName.empty()) {
            style->categoryPopupBackground = GetPopupBackground(promo.get());
            changed = true;
        }
        if (!promo->buttonStyle.empty()) {
            // These are sprite names made from the style prefix: "blue" gives
            // "blue_answer_button_regular" and "blue_answer_button_pressed".
            style->answerBGSpriteRegular = promo->buttonStyle + "_answer_button_regular";
            style->answerBGSpritePress = promo->buttonStyle + "_answer_button_pressed";
            changed = true;
        }
        if (!IsAllZero(promo->question_txt_color)) {
            style->questionTextColor = promo->question_txt_color;
            changed = true;
        }
        // The panel alone does not make a style of its own.
        if (auto panel = switcher->GetDicSprite(promo->is_dark_question_bg ? "darkQuestionBG" : "brightQuestionBG"))
            style->darkQuestionBG = panel;
        // A promo with no background names, button style or text colour ends here: nothing is
        // stored or registered, and SetStyle is not called.
        if (!changed) return;
        builtHotSwapLookups[name] = style;
        lookup = style;
    }
    // The lookup must be in the switcher under this name before SetStyle selects it by that name.
    switcher->AddLookupToDic(name, lookup);
    switcher->SetStyle(name);
}

// ---- proxy events ----

void ZBLPromoCategoriesHandler::AddProxyEventHandler(HandlerList& handlers) {
    LogLogic("AddProxyEventHandler! ...");
    if (currentPromos.empty()) return;
    // Works as add-or-update, so it can run again after the promos are refreshed. If two entries
    // share id 12, the second finds the handler made for the first and updates it instead of
    // adding another.
    for (const PromoPtr& promo : currentPromos) {
        if (!promo) continue;
        auto record = std::make_shared<GameEventV2>();
        record->timeEnd = promo->timeEnd;
        record->timeExpire = promo->timeEnd;
        // Every promo's record has the same type, so handlers can't be told apart by it; the promo
        // id does that in the search below.
        record->type = GetProxyEventID();
        ZBLPromoCategoriesProxyEventHandler* existing = nullptr;
        for (HandlerPtr& h : handlers) {
            auto* proxy = dynamic_cast<ZBLPromoCategoriesProxyEventHandler*>(h.get());
            if (proxy && proxy->PromoCategory && proxy->PromoCategory->promoId == promo->promoId) {
                existing = proxy;
                break;
            }
        }
        if (existing) {
            // The new promo object is set before OnDataUpdated, so the handler already points at
            // the refreshed data when it is notified.
            existing->PromoCategory = promo;
            existing->OnDataUpdated(record);
            LogLogic("... UPDATED proxy event handler for " + promo->subCategoryName);
            continue;
        }
        const std::string proxyClass = ZBLPromoCategoriesProxyEventHandler::ClassForTitle(App::Game());
        HandlerPtr made = KVEventHandler::IsRegistered(proxyClass) ? KVEventHandler::Create(proxyClass) : nullptr;
        auto* proxy = dynamic_cast<ZBLPromoCategoriesProxyEventHandler*>(made.get());
        // The cast gives null both when nothing was created and when the registered class is of
        // another kind. Just this promo is skipped then; the loop goes on with the rest.
        if (!proxy) {
            LogError("AddProxyEventHandler: the proxy class " + proxyClass + " is not registered; no proxy for " +
                     promo->subCategoryName);
            continue;
        }
        // The promo has to be attached before PreInit and Init, so that both can already read it.
        // The handler joins the list after both have run.
        proxy->PromoCategory = promo;
        made->PreInit(record);
        made->Init(record);
        handlers.push_back(made);
        if (GameEventsManager* schedule = GameEventsManager::Instance()) schedule->UpdateGameEvent(record);
        LogLogic("... ADDED proxy event handler for " + promo->subCategoryName);
    }
}

void ZBLPromoCategoriesHandler::RemoveExpiredProxyEventHandler(HandlerList& handlers) {
    LogLogic("RemoveExpiredProxyEventHandler! ...");
    const engine::DateTime now = DateTimeCheat::UtcNow();
    // Collected first and removed afterwards, because erasing from handlers inside the loop over
    // it would invalidate the iteration.
    std::vector<HandlerPtr> leaving;
    for (HandlerPtr& h : handlers) {
        auto* proxy = dynamic_cast<ZBLPromoCategoriesProxyEventHandler*>(h.get());
        if (!proxy) continue;
        // Compares ids rather than pointers, so a handler survives a refresh that replaced the
        // promo objects but kept the id.
        const bool listed =
            proxy->PromoCategory && std::any_of(currentPromos.begin(), currentPromos.end(), [&](const PromoPtr& p) {
                return p && p->promoId == proxy->PromoCategory->promoId;
            });
        // The end moment itself counts as ended: with timeEnd 12:00:00 and now 12:00:00, timeEnd >
        // now is false and the handler leaves. A proxy without a promo leaves as well.
        const bool ended = !proxy->PromoCategory || !(proxy->PromoCategory->timeEnd > now);
        if (!listed || ended) leaving.push_back(h);
    }
    for (HandlerPtr& h : leaving) {
        // The display name is read while the handler is still intact, before it is told of its end
        // and disposed.
        LogLogic("... REMOVED proxy event handler for " + h->GetEventDisplayName());
        h->OnEventEnded();
        h->Dispose();
        // h refers to the copy in leaving, not to an element of handlers, so the value being
        // compared stays put while std::remove shifts the list.
        handlers.erase(std::remove(handlers.begin(), handlers.end(), h), handlers.end());
    }
}
