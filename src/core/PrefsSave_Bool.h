#pragma once
#include <string>

#include "core/PrefsSave.h"

// A persisted bool preference.
class PrefsSave_Bool : public PrefsSave<bool> {
public:
    using PrefsSave<bool>::PrefsSave;
};
