#pragma once
#include <stdexcept>

namespace ArenaSLG {

// A misuse of a component manager or a component: an id added twice, a tick list changed while
// it is walked, an operation the component does not offer.
class UnitCompError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace ArenaSLG
