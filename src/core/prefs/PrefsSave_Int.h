#pragma once
#include <string>

#include "core/prefs/PrefsSave.h"

// A persisted int preference.
class PrefsSave_Int : public PrefsSave<int> {
public:
    using PrefsSave<int>::PrefsSave;
};
