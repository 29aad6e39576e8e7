#pragma once
// Records that travel as JSON dictionaries. Each record class lists its own
// encoded fields (not inherited ones) in a table next to the class:
//
//   const EncodableFields& DailyBonusTier::EncodedFields() const {
//       static const auto table = EncodableFields::Of<DailyBonusTier>()
//           .Field(&DailyBonusTier::threshold, EncodeToSource{"cb"})
//           .Field(&DailyBonusTier::rewards, EncodeToSource{"cr"});
//       return table;
//   }
//
// Field types: int, int64_t, bool, float, double, std::string, engine::Decimal,
// std::vector of int, int64_t or std::string, and std::shared_ptr<engine::Json>
// for a dictionary (null when the value is not one).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"

namespace engine {
class Decimal;
}

// The JSON names of one field in server documents and in stored documents.
struct EncodeToSource {
    std::string serverName;
    std::string prefsName;
};

class EncodableModel;

namespace encodable_detail {
// Value conversions (EncodableModel.cpp). The readers throw std::exception on a
// value of another type than the field's.
void Write(int v, engine::Json& out);
void Write(int64_t v, engine::Json& out);
void Write(bool v, engine::Json& out);
void Write(float v, engine::Json& out);
void Write(double v, engine::Json& out);
void Write(const std::string& v, engine::Json& out);
void Write(const engine::Decimal& v, engine::Json& out);
void Write(const std::vector<int>& v, engine::Json& out);
void Write(const std::vector<int64_t>& v, engine::Json& out);
void Write(const std::vector<std::string>& v, engine::Json& out);
void Write(const std::shared_ptr<engine::Json>& v, engine::Json& out);
void Read(const engine::Json& in, int& v);
void Read(const engine::Json& in, int64_t& v);
void Read(const engine::Json& in, bool& v);
void Read(const engine::Json& in, float& v);
void Read(const engine::Json& in, double& v);
void Read(const engine::Json& in, std::string& v);
void Read(const engine::Json& in, engine::Decimal& v);
void Read(const engine::Json& in, std::vector<int>& v);
void Read(const engine::Json& in, std::vector<int64_t>& v);
void Read(const engine::Json& in, std::vector<std::string>& v);
void Read(const engine::Json& in, std::shared_ptr<engine::Json>& v);
}  // namespace encodable_detail

// One encoded field with type-erased access.
struct EncodableField {
    EncodeToSource source;
    std::function<void(const EncodableModel&, engine::Json& out)> get;
    std::function<void(EncodableModel&, const engine::Json& in)> set;
    std::function<void(EncodableModel&, const EncodableModel& from)> copy;
};

class EncodableFields {
public:
    template <class T>
    class Builder;
    template <class T>
    static Builder<T> Of() {
        return Builder<T>();
    }

    const std::vector<EncodableField>& fields() const { return fields_; }

private:
    std::vector<EncodableField> fields_;
};

template <class T>
class EncodableFields::Builder : public EncodableFields {
public:
    template <class V>
    Builder& Field(V T::*member, EncodeToSource source) {
        EncodableField f;
        f.source = std::move(source);
        f.get = [member](const EncodableModel& m, engine::Json& out) {
            encodable_detail::Write(static_cast<const T&>(m).*member, out);
        };
        f.set = [member](EncodableModel& m, const engine::Json& in) {
            V value{};
            encodable_detail::Read(in, value);
            static_cast<T&>(m).*member = std::move(value);
        };
        f.copy = [member](EncodableModel& m, const EncodableModel& from) {
            static_cast<T&>(m).*member = static_cast<const T&>(from).*member;
        };
        Add(std::move(f));
        return *this;
    }

private:
    void Add(EncodableField f);
};

class EncodableModel {
public:
    enum class TemplateModel { Server = 0, PlayerPrefs = 1 };

    virtual ~EncodableModel() = default;

    // ---- virtual operations, in slot order ----
    // A new dictionary holding every encoded field under the destination's name.
    virtual engine::Json Encode(TemplateModel destination) const;
    virtual void EncodeIntoDictionary(TemplateModel source, engine::Json& destination) const;
    // Fills the fields whose key is present. A bad field is logged and skipped;
    // a missing key leaves its field as it is (warned while Logger::EncodableModel is on).
    virtual void Decode(const engine::Json& jsonObject, TemplateModel sourceModel);
    // Copies every encoded field from a record of exactly this class; else nothing.
    virtual void Merge(const EncodableModel& model);

    static const char* ModelName(TemplateModel model);

protected:
    // The table of the record's own encoded fields.
    virtual const EncodableFields& EncodedFields() const = 0;

private:
    static const std::string& KeyOf(const EncodableField& field, TemplateModel model);
};

template <class T>
void EncodableFields::Builder<T>::Add(EncodableField f) {
    this->fields_.push_back(std::move(f));
}
