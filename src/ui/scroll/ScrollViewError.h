#pragma once
#include <stdexcept>
#include <string>

namespace CircularScrollView {

// A misuse of a recycling view (wrong order of calls, an index out of range, a factory that
// gave no table); the binding layer turns it into an error of the calling script.
class ScrollViewError : public std::runtime_error {
public:
    explicit ScrollViewError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace CircularScrollView
