/*
 * Turns JSON descriptions into faults and finds the one that applies to a request path. ParseFault
 * refuses contradictory or empty descriptions, FaultTable keeps the list under a mutex, and Match
 * uses Fault::Matches for its second pass.
 */
#include "backend/Faults.h"

#include <nlohmann/json.hpp>

namespace backend {

bool Fault::Matches(std::string_view requestPath) const {
    if (!path.empty() && path.back() == '*')
        return requestPath.substr(0, path.size() - 1) == std::string_view(path).substr(0, path.size() - 1);
    return requestPath == path;
}

std::optional<Fault> ParseFault(const nlohmann::ordered_json& desc, std::string& error) {
    if (!desc.is_object()) {
        error = "a fault is a JSON object";
        return std::nullopt;
    }
    Fault fault;
    auto path = desc.find("path");
    if (path == desc.end() || !path->is_string() || path->get_ref<const std::string&>().empty() ||
        path->get_ref<const std::string&>().front() != '/') {
        error = "\"path\" must be a text starting with /";
        return std::nullopt;
    }
    fault.path = path->get<std::string>();

    // An absent key succeeds and leaves the default in `out`. The range is tested as long long
    // before the value is narrowed to int.
    auto readInt = [&](const char* key, int& out, int lo, int hi) {
        auto it = desc.find(key);
        if (it == desc.end()) return true;
        if (!it->is_number_integer() || it->get<long long>() < lo || it->get<long long>() > hi) {
            error = std::string("\"") + key + "\" must be a whole number from " + std::to_string(lo) + " to " +
                    std::to_string(hi);
            return false;
        }
        out = it->get<int>();
        return true;
    };
    auto readBool = [&](const char* key, bool& out) {
        auto it = desc.find(key);
        if (it == desc.end()) return true;
        if (!it->is_boolean()) {
            error = std::string("\"") + key + "\" must be true or false";
            return false;
        }
        out = it->get<bool>();
        return true;
    };
    if (!readInt("delay_ms", fault.delayMs, 0, 600000) || !readBool("malformed", fault.malformed) ||
        !readBool("drop", fault.drop) || !readBool("hang", fault.hang))
        return std::nullopt;
    auto status = desc.find("status");
    if (status != desc.end() && !readInt("status", fault.status, 100, 599)) return std::nullopt;
    // The three tests add up as 0 or 1, so status 503 with "drop" gives 2 and is refused. A delay
    // isn't counted and may go with any one of them.
    if ((fault.status != 0) + fault.malformed + fault.drop > 1) {
        error = "choose one of \"status\", \"malformed\" and \"drop\"";
        return std::nullopt;
    }
    if (fault.hang && (fault.delayMs != 0 || fault.status != 0 || fault.malformed || fault.drop)) {
        error = "\"hang\" goes alone";
        return std::nullopt;
    }
    if (fault.delayMs == 0 && fault.status == 0 && !fault.malformed && !fault.drop && !fault.hang) {
        error = "the fault does nothing";
        return std::nullopt;
    }
    return fault;
}

void FaultTable::Set(Fault fault) {
    std::lock_guard lock(mutex_);
    for (auto& f : faults_) {
        if (f.path == fault.path) {
            f = std::move(fault);
            return;
        }
    }
    faults_.push_back(std::move(fault));
}

void FaultTable::Clear() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::optional<Fault> FaultTable::Match(std::string_view requestPath) const {
    std::lock_guard lock(mutex_);
    for (const auto& f : faults_)
        if (f.path == requestPath) return f;
    for (const auto& f : faults_)
        if (f.Matches(requestPath)) return f;
    return std::nullopt;
}

}  // namespace backend
