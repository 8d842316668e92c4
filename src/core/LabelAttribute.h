#pragma once
#include <string>
#include <utility>

// Marks a field with the label the editor shows for it.
class LabelAttribute {
public:
    explicit LabelAttribute(std::string name = "") : name(std::move(name)) {}
    const std::string& Name() const { return name; }

    std::string name;
};
