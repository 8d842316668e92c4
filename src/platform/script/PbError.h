#pragma once
#include <stdexcept>

namespace platform::script {

// A failed pb call; the module turns it into a Lua error.
class PbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform::script
