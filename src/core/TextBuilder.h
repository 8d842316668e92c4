#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// A text builder with a fixed maximum length in UTF-16 units; an append that would pass it
// throws std::length_error and leaves the text unchanged.
class TextBuilder {
public:
    TextBuilder(size_t capacity, size_t maxCapacity);

    TextBuilder& Append(std::string_view text);
    void Clear();
    const std::string& ToString() const { return text_; }
    size_t Length() const { return units_; }
    size_t Capacity() const { return capacity_; }
    size_t MaxCapacity() const { return maxCapacity_; }

private:
    std::string text_;
    size_t units_ = 0;
    size_t capacity_;
    size_t maxCapacity_;
};
