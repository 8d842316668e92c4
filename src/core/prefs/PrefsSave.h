#pragma once
#include <string>

// One persisted setting bound to one key of the preference store: read once at construction,
// answered from memory, every change written through at once, always encrypted. The four
// PrefsSave_* classes are this shape for bool, int, float and text.
template <class T>
class PrefsSave {
public:
    std::string key;
    T defaultValue{};
    T value{};

    // Empty: bound to no key.
    PrefsSave() = default;
    // Reads the stored value; nothing stored gives the default (and stores nothing). A stored
    // text that cannot be read gives the default, one "Custom_PrefsSave" log point (except for
    // the intranet switch, whose read the telemetry sender itself depends on) and an error line.
    PrefsSave(std::string key, T defaultValue);

    T GetValue() const { return value; }
    // Memory first, then the store. A store that refuses the write is logged as an error.
    void SetValue(const T& v);

    // The key whose failed read sends no log point.
    static constexpr const char* kSilentKey = "QAR_IntranetMode";
};

extern template class PrefsSave<bool>;
extern template class PrefsSave<int>;
extern template class PrefsSave<float>;
extern template class PrefsSave<std::string>;
