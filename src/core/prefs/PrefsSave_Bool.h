#pragma once
#include <string>

#include "core/prefs/PrefsSave.h"

// A persisted bool preference.
class PrefsSave_Bool : public PrefsSave<bool> {
public:
    using PrefsSave<bool>::PrefsSave;
};
