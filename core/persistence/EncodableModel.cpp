/*
 * Turns records into JSON dictionaries and back by walking the field table that a record returns
 * from EncodedFields. Encoding runs a field's getter and stores the result under its server or
 * prefs name; decoding looks the same name up and runs the setter. Both accessors end in the Write
 * and Read overloads, where the type rules sit: a reader throws on a value it cannot take, and
 * Decode catches that per field so the others still load. Merge copies members directly, without
 * JSON.
 */
#include "core/persistence/EncodableModel.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <typeinfo>

#include "core/util/Logger.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/text/Culture.h"
#include "engine/text/Decimal.h"
#include "engine/text/NumberFormat.h"

namespace encodable_detail {
namespace {

[[noreturn]] void Mismatch(const engine::Json& in, const char* wanted) {
    throw std::invalid_argument(std::string("a ") + in.type_name() + " value cannot be stored in a " + wanted +
                                " field");
}

template <class I>
I Whole(const engine::Json& in, const char* wanted) {
    if (in.is_number_integer()) {
        // Unsigned values get their own comparison because one above the int64_t maximum would
        // turn negative if read as int64_t and could pass the signed check.
        if (in.is_number_unsigned()) {
            const auto u = in.get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<I>::max())) return static_cast<I>(u);
        } else {
            const auto n = in.get<int64_t>();
            if (n >= std::numeric_limits<I>::min() && n <= std::numeric_limits<I>::max()) return static_cast<I>(n);
        }
        throw std::out_of_range(std::string("value out of range for a ") + wanted + " field");
    }
    if (in.is_number_float()) {
        const double d = in.get<double>();
        if (std::trunc(d) == d && d >= static_cast<double>(std::numeric_limits<I>::min()) &&
            d <= static_cast<double>(std::numeric_limits<I>::max()))
            return static_cast<I>(d);
        throw std::invalid_argument(std::string("not a whole number for a ") + wanted + " field");
    }
    Mismatch(in, wanted);
}

template <class V>
void List(const engine::Json& in, std::vector<V>& v, const char* wanted) {
    if (!in.is_array()) Mismatch(in, wanted);
    // Items collect in a local list, so when one throws, as the "a" in [1, "a"] does for an int
    // list, v keeps its old content.
    std::vector<V> out;
    out.reserve(in.size());
    for (const auto& item : in) {
        V x{};
        Read(item, x);
        out.push_back(std::move(x));
    }
    v = std::move(out);
}

}  // namespace

void Write(int v, engine::Json& out) { out = v; }
void Write(int64_t v, engine::Json& out) { out = v; }
void Write(bool v, engine::Json& out) { out = v; }
void Write(float v, engine::Json& out) { out = engine::FloatToJson(v); }
void Write(double v, engine::Json& out) { out = v; }
void Write(const std::string& v, engine::Json& out) { out = v; }
void Write(const engine::Decimal& v, engine::Json& out) {
    bool ok = false;
    // The amount goes out as a JSON number when its text parses as one, otherwise as a string; the
    // Decimal reader takes both forms.
    out = engine::ParseJson(v.ToInvariantString(), &ok);
    if (!ok) out = v.ToInvariantString();
}
void Write(const std::vector<int>& v, engine::Json& out) { out = v; }
void Write(const std::vector<int64_t>& v, engine::Json& out) { out = v; }
void Write(const std::vector<std::string>& v, engine::Json& out) { out = v; }
// A null pointer is written as JSON null, which the matching reader turns back into a null
// pointer.
void Write(const std::shared_ptr<engine::Json>& v, engine::Json& out) { out = v ? *v : engine::Json(); }

void Read(const engine::Json& in, int& v) { v = Whole<int>(in, "int"); }
void Read(const engine::Json& in, int64_t& v) { v = Whole<int64_t>(in, "long"); }
void Read(const engine::Json& in, bool& v) {
    if (!in.is_boolean()) Mismatch(in, "bool");
    v = in.get<bool>();
}
void Read(const engine::Json& in, float& v) {
    if (!in.is_number()) Mismatch(in, "float");
    v = in.get<float>();
}
void Read(const engine::Json& in, double& v) {
    if (!in.is_number()) Mismatch(in, "double");
    v = in.get<double>();
}
void Read(const engine::Json& in, std::string& v) {
    if (!in.is_string()) Mismatch(in, "text");
    v = in.get<std::string>();
}

// The value's text; with a point it goes through a 32-bit float, so a fraction
// keeps at most 7 significant digits.
void Read(const engine::Json& in, engine::Decimal& v) {
    // There is no type check here: a value that is not a string is judged by its JSON text, so 12
    // and "12" read alike.
    const std::string text = in.is_string() ? in.get<std::string>() : engine::Dump(in);
    const engine::Culture& inv = engine::Culture::Invariant();
    if (text.find('.') != std::string::npos) {
        float f = 0;
        if (!engine::TryParse(text, f, engine::NumberStyles::Float | engine::NumberStyles::AllowThousands, inv))
            throw std::invalid_argument("input string was not in a correct format");
        v = engine::Decimal::FromFloat(f);
        return;
    }
    v = engine::Decimal::Parse(text, engine::NumberStyles::Number, inv);
}
void Read(const engine::Json& in, std::vector<int>& v) { List(in, v, "int list"); }
void Read(const engine::Json& in, std::vector<int64_t>& v) { List(in, v, "long list"); }
void Read(const engine::Json& in, std::vector<std::string>& v) { List(in, v, "text list"); }
void Read(const engine::Json& in, std::shared_ptr<engine::Json>& v) {
    // Unlike the other readers, this one does not throw on a value of the wrong kind but stores
    // null. An object is copied, so the record does not depend on the document it came from.
    v = in.is_object() ? std::make_shared<engine::Json>(in) : nullptr;
}

}  // namespace encodable_detail

const char* EncodableModel::ModelName(TemplateModel model) {
    return model == TemplateModel::Server ? "Server" : "PlayerPrefs";
}

const std::string& EncodableModel::KeyOf(const EncodableField& field, TemplateModel model) {
    return model == TemplateModel::Server ? field.source.serverName : field.source.prefsName;
}

engine::Json EncodableModel::Encode(TemplateModel destination) const {
    engine::Json dictionary = engine::Json::object();
    EncodeIntoDictionary(destination, dictionary);
    return dictionary;
}

void EncodableModel::EncodeIntoDictionary(TemplateModel source, engine::Json& destination) const {
    // An existing object keeps its other keys, so several records can be encoded into one
    // dictionary; anything else is replaced.
    if (!destination.is_object()) destination = engine::Json::object();
    for (const EncodableField& field : EncodedFields().fields()) {
        engine::Json value;
        field.get(*this, value);
        destination[KeyOf(field, source)] = std::move(value);
    }
}

void EncodableModel::Decode(const engine::Json& jsonObject, TemplateModel sourceModel) {
    for (const EncodableField& field : EncodedFields().fields()) {
        const std::string& key = KeyOf(field, sourceModel);
        const engine::Json* value = engine::Find(jsonObject, key);
        if (!value) {
            if (Logger::EncodableModel)
                engine::Log::Warning("DECODE WARNING: " + key + " doesn't exist in " + ModelName(sourceModel) +
                                     " JsonObject: " + engine::DumpIndented(jsonObject));
            continue;
        }
        try {
            // The setter converts into a temporary first, so a throw leaves the member at its
            // previous value.
            field.set(*this, *value);
        } catch (const std::exception& e) {
            const std::string shown = value->is_string() ? value->get<std::string>() : engine::Dump(*value);
            engine::Log::Error(std::string("EncodableModel.Decode exception :: ") + e.what() + " :: key: \"" + key +
                               "\" value: " + shown);
        }
    }
}

void EncodableModel::Merge(const EncodableModel& model) {
    // The copy functions static_cast both records to the table's class, which is valid only if
    // both really are of that class.
    if (typeid(*this) != typeid(model)) return;
    for (const EncodableField& field : EncodedFields().fields()) field.copy(*this, model);
}
