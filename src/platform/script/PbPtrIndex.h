#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::script {

// Maps the address of an interned Lua string to a small integer. Lua interns short strings, so a
// key read from a table is found by its address alone, without hashing its text again.
class PbPtrIndex {
public:
    void Clear() {
        slots_.clear();
        count_ = 0;
    }

    void Insert(const char* key, int value) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        Place(key, value);
        ++count_;
    }

    int Find(const char* key) const {
        if (slots_.empty()) return -1;
        size_t mask = slots_.size() - 1;
        for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            if (slots_[i].key == key) return slots_[i].value;
            if (!slots_[i].key) return -1;
        }
    }

private:
    struct Slot {
        const char* key = nullptr;
        int value = -1;
    };

    static size_t Hash(const char* key) {
        auto v = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
        return static_cast<size_t>((v >> 3) * 0x9E3779B97F4A7C15ull >> 20);
    }

    void Place(const char* key, int value) {
        size_t mask = slots_.size() - 1;
        size_t i = Hash(key) & mask;
        while (slots_[i].key && slots_[i].key != key) i = (i + 1) & mask;
        slots_[i] = {key, value};
    }

    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 8 : old.size() * 2, Slot{});
        for (const Slot& s : old)
            if (s.key) Place(s.key, s.value);
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
};

}  // namespace platform::script
