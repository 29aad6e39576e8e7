/*
 * Produces a record's JSON text through its ToJson and fills a record from text through FromJson,
 * turning malformed text and standard exceptions into a logged false result.
 */
#include "core/persistence/JsonSerializable.h"

#include <exception>
#include <typeindex>

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/TypeRegistry.h"

std::string JsonSerializableBase::Serialize(JsonFormatting format) const {
    engine::Json out = engine::Json::object();
    ToJson(out);
    return format == JsonFormatting::Indented ? engine::DumpIndented(out) : engine::Dump(out);
}

bool JsonSerializableBase::Fill(JsonSerializableBase& record, std::string_view text, const std::type_info& type) {
    const std::string typeName = engine::TypeRegistry::ClassNameOf(std::type_index(type));
    bool ok = false;
    const engine::Json json = engine::ParseJson(text, &ok);
    if (!ok) {
        engine::Log::Error(std::string("JsonSerializable: malformed JSON for ") + typeName);
        return false;
    }
    try {
        record.FromJson(json);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("JsonSerializable: cannot read ") + typeName + ": " + e.what());
        // Members read before the throw stay set in the record, so a caller has to drop it, as
        // Deserialize does.
        return false;
    }
    return true;
}
