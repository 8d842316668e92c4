#pragma once
#include <string>

#include "platform/engine/scene/Component.h"

// Writes the local x and z of its object's direct children to the engine log as source text
// of a vector list, for pasting into level code.
class Tool_PrintFormatinPt : public platform::engine::Component {
public:
    // No fields.
    template <class D>
    static void DescribeFields(D&) {}

    void Print();
    // The text Print writes.
    std::string Format() const;
};
