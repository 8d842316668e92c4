/*
 * Keeps items in a raw array whose capacity (bufferLength) is separate from the number in use
 * (size). Add and AddRange grow it through Reallocate, which moves to a new array, so pointers
 * taken from buffer are stale after growth. GPUSkinningCycleList puts a wrapping read position on
 * top.
 */
#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

// Growable array that keeps its buffer on Clear and grows by a fixed step, so the culling
// group can be handed the same buffer frame after frame.
template <typename T>
class GPUSkinningBetterList {
public:
    // A step of at least 1 guarantees that AllocateMore makes room.
    explicit GPUSkinningBetterList(int increment) : bufferIncrement(std::max(1, increment)) {}

    std::unique_ptr<T[]> buffer;
    int bufferLength = 0;
    int size = 0;
    int bufferIncrement = 1;

    T& operator[](int i) { return buffer[i]; }
    const T& operator[](int i) const { return buffer[i]; }

    void Add(const T& item) {
        if (!buffer || size == bufferLength) AllocateMore();
        buffer[size++] = item;
    }

    void AddRange(const std::vector<T>& items) {
        const int n = static_cast<int>(items.size());
        if (n == 0) return;
        if (!buffer) {
            Reallocate(std::max(bufferIncrement, n));
        } else if (bufferLength - size < n) {
            // Grows by one step or by what is needed, whichever is more: length 10, size 9, step 3
            // and 5 new items give max(13, 14) = 14.
            Reallocate(std::max(bufferLength + bufferIncrement, size + n));
        }
        std::copy(items.begin(), items.end(), buffer.get() + size);
        size += n;
    }

    void RemoveAt(int i) {
        if (i < 0 || !buffer || i >= size) return;
        --size;
        for (int k = i; k < size; ++k) buffer[k] = buffer[k + 1];
        // The vacated slot is reset so it no longer holds on to what the item owned.
        buffer[size] = T{};
    }

    T Pop() {
        if (!buffer || size == 0) return T{};
        T item = buffer[--size];
        buffer[size] = T{};
        return item;
    }

    T Peek() const { return (!buffer || size == 0) ? T{} : buffer[size - 1]; }

    // Old items stay in their slots until overwritten.
    void Clear() { size = 0; }
    void Release() {
        size = 0;
        buffer.reset();
        bufferLength = 0;
    }

    void AllocateMore() { Reallocate(bufferLength + bufferIncrement); }

private:
    // length must not be below size, or the copy would overrun.
    void Reallocate(int length) {
        auto grown = std::make_unique<T[]>(static_cast<std::size_t>(length));
        if (buffer && size > 0) std::copy(buffer.get(), buffer.get() + size, grown.get());
        buffer = std::move(grown);
        bufferLength = length;
    }
};

// A better list read round-robin.
template <typename T>
class GPUSkinningCycleList {
public:
    GPUSkinningBetterList<T> list{1};
    int pointer = 0;

    void Set(const std::vector<T>& items) {
        list.Clear();
        list.AddRange(items);
        pointer = 0;
    }
    void Next() {
        // An empty list stays at 0.
        if (++pointer >= list.size) pointer = 0;
    }
    T Peek() const { return pointer < list.size ? list[pointer] : T{}; }
};
