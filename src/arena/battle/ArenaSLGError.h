#pragma once
#include <stdexcept>

namespace ArenaSLG {

// A battle call the scripts made wrongly (bad report, no battle driver, index out of range);
// the binding raises it to the calling script.
class ArenaSLGError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ArenaSLG
