#pragma once
#include <string>

#include "core/prefs/PrefsSave.h"

// A persisted std::string preference.
class PrefsSave_String : public PrefsSave<std::string> {
public:
    using PrefsSave<std::string>::PrefsSave;
};
