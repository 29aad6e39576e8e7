/*
 * Turns saved values into their stored form and writes them to one of two targets: SoftWrite to
 * the preference store, HardWrite to a JSON dictionary. Both share Text for the conversion, so a
 * value kept as text reads the same in either place.
 */
#include "core/persistence/EasySaver.h"

#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"

namespace saved_detail {
namespace {

// The text form shared by both saves.
std::string Text(const SavedValue& value) {
    // The invariant culture keeps numbers the same whatever the device's language.
    const engine::Culture& inv = engine::Culture::Invariant();
    struct Visitor {
        const engine::Culture& inv;
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const { return engine::ToString(v, {}, inv); }
        std::string operator()(bool v) const { return engine::ToString(v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(double v) const { return engine::ToString(v, {}, inv); }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(const engine::Decimal& v) const { return v.ToInvariantString(); }
        std::string operator()(engine::DateTime v) const { return DateText(v); }
        // Already JSON text, so it is passed on without another round of encoding.
        std::string operator()(const SavedJson& v) const { return v.text; }
    };
    return std::visit(Visitor{inv}, value);
}

}  // namespace

std::string DateText(engine::DateTime value) { return MXRDateTime::SerializeInvariant(value); }

// Int and float keep their native type and must be read back as such. The rest becomes a string,
// including bool and int64_t.
void SoftWrite(const std::string& serializedName, const SavedValue& value) {
    if (const int* i = std::get_if<int>(&value))
        engine::PlayerPrefs::SetInt(serializedName, *i);
    else if (const float* f = std::get_if<float>(&value))
        engine::PlayerPrefs::SetFloat(serializedName, *f);
    else
        engine::PlayerPrefs::SetString(serializedName, Text(value));
}

// A null dictionary becomes an empty object, while an array or scalar is refused without a log
// line. Numbers also go in as strings: int 5 is stored as "5". As the first value wins, the order
// in which members are written decides which one keeps a shared name.
bool HardWrite(engine::Json& dictionary, const std::string& serializedName, const SavedValue& value) {
    if (dictionary.is_null()) dictionary = engine::Json::object();
    if (!dictionary.is_object()) return false;
    if (dictionary.contains(serializedName)) {
        engine::Log::Error("EasySaver: duplicate server name " + serializedName + ", kept the first value");
        return false;
    }
    dictionary[serializedName] = Text(value);
    return true;
}

}  // namespace saved_detail
