#pragma once
// A loaded content bundle (templates and sounds downloaded from the content server).
#include <string>

class AssetBundle {
public:
    explicit AssetBundle(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};
