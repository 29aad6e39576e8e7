#pragma once
// The attribution service's event tokens of a title, one text field per
// attribution event, named like the event.
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/json/JsonFwd.h"

class AdjustProductConfig {
public:
    static constexpr int kFieldCount = 129;

    // The field names in declaration order.
    static std::span<const std::string_view> FieldNames();
    // The token of the event field `name`; null for a name that is no field.
    const std::string* Get(std::string_view name) const;
    std::string* Get(std::string_view name);

    void Read(const engine::Json& json);

private:
    std::array<std::string, kFieldCount> tokens_;
};

class AdjustConfig {
public:
    AdjustProductConfig Free_Android;
    AdjustProductConfig Free_Ios;

    using TokenSink = std::function<void(const std::string& eventName, const std::string& token)>;
    // Hands every field of the Android settings, in declaration order, to the
    // attribution tracker's token registration.
    void LinkTokens(const TokenSink& addEventToken) const;
    const AdjustProductConfig& ChooseConfig() const { return Free_Android; }

    void Read(const engine::Json& json);
};
