#pragma once
// The icon lookup of the trivia titles: sub-category names (in any language
// of the icon configuration), special categories, daily quiz show categories
// and live events to their pictures, and the English icon name of a category
// that picture and video paths are built from. Names match regardless of case.
#include <map>
#include <memory>
#include <string>

#include "core/app/Singletons.h"

class KVEventHandler;
class ZBLIconConfig;
namespace engine::render {
struct Sprite;
}

class ZBLUtils : public MonoSingleton<ZBLUtils> {
public:
    using Picture = std::shared_ptr<const engine::render::Sprite>;
    using IconTable = std::map<std::string, Picture>;

    // Builds the tables; nothing when built and not forced. A forced run
    // overwrites and adds entries, never removes one.
    void Init(bool force = false);
    // The category's picture, or none (logged "<name> icon not found").
    Picture GetCategoryIcon(const std::string& category);
    // The picture under the handler's display name, or none.
    Picture GetEventIcon(KVEventHandler* handler);
    // The English name of the icon entry that lists `category` among its
    // translations; the category itself when none does.
    std::string GetEnglishIconNameForCategory(const std::string& category);
    // The same over the running instance, else over the packaged configuration.
    static std::string EnglishIconNameFor(const std::string& category);

    // The packaged configuration when none was given.
    std::shared_ptr<ZBLIconConfig> config;
    IconTable categoryIconData;
    IconTable eventIconData;
    IconTable quizShowIconData;
    bool hasInit = false;

protected:
    void OnEnable() override { Init(false); }

private:
    const ZBLIconConfig& Config();
};
