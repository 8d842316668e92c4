#pragma once
#include <string>

#include "core/PrefsSave.h"

// A persisted std::string preference.
class PrefsSave_String : public PrefsSave<std::string> {
public:
    using PrefsSave<std::string>::PrefsSave;
};
