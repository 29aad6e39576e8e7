#pragma once
// Internal to engine_core: registered templates and their built assets.
#include <map>
#include <memory>
#include <string>

#include "engine/object/Object.h"
#include "engine/resources/Templates.h"

namespace engine {
class Scene;
namespace detail {

struct TemplateRecord {
    std::string path;
    std::string name;
    TemplateBuilder builder;
};

struct TemplateStore {
    std::map<std::string, std::shared_ptr<const TemplateRecord>, std::less<>> byPath;
    std::map<std::string, Ref<GameObject>, std::less<>> assets;
    std::string contentRoot;

    // Builds the template's tree as a root of `scene` (not loaded: nothing wakes).
    GameObject* Build(const std::shared_ptr<const TemplateRecord>& record, Scene* scene);
};

}  // namespace detail
}  // namespace engine
