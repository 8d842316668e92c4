#pragma once
#include <string>

#include "core/prefs/PrefsSave.h"

// A persisted float preference.
class PrefsSave_Float : public PrefsSave<float> {
public:
    using PrefsSave<float>::PrefsSave;
};
