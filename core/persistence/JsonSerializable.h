#pragma once
// Records that turn themselves into JSON text and back. A record derives from
// JsonSerializable<Record> and writes and reads its members in ToJson/FromJson.
// Reading throws nothing: malformed text gives no record (logged).
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/json/JsonFwd.h"

enum class JsonFormatting { None = 0, Indented = 1 };

class JsonSerializableBase {
public:
    virtual ~JsonSerializableBase() = default;

    std::string Serialize(JsonFormatting format = JsonFormatting::None) const;

    virtual void ToJson(engine::Json& out) const = 0;
    // A member of the wrong kind may throw; Deserialize turns that into no record.
    virtual void FromJson(const engine::Json& in) = 0;

protected:
    // Parses `text` and fills `record`; false (and an error line naming the
    // record type) on malformed text or a failing FromJson.
    static bool Fill(JsonSerializableBase& record, std::string_view text, const std::type_info& type);
};

template <class T>
class JsonSerializable : public JsonSerializableBase {
public:
    // A new T read from JSON text; null when the text does not hold one.
    static std::shared_ptr<T> Deserialize(std::string_view text) {
        auto record = std::make_shared<T>();
        if (!Fill(*record, text, typeid(T))) return nullptr;
        return record;
    }
};
