#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Map helpers, a list used as a stack, and lenient number parsing.
class DictionaryExtension {
public:
    // Stores each pair whose key is new, or every pair when replaceExisted; returns dict.
    template <class Map, class Pairs>
    static Map& AddRange(Map& dict, const Pairs& values, bool replaceExisted) {
        for (const auto& [key, value] : values) {
            if (replaceExisted) dict.insert_or_assign(key, value);
            else dict.try_emplace(key, value);
        }
        return dict;
    }

    template <class Map>
    static typename Map::mapped_type TryGet(const Map& dict, const typename Map::key_type& key) {
        auto it = dict.find(key);
        return it == dict.end() ? typename Map::mapped_type{} : it->second;
    }

    // The last element; the default for an absent or empty list.
    template <class T>
    static T Peek(const std::vector<T>* list) {
        return list && !list->empty() ? list->back() : T{};
    }
    // Appends t; an absent list drops it.
    template <class T>
    static void Push(std::vector<T>* list, T t) {
        if (list) list->push_back(std::move(t));
    }
    // Takes the last element off the list and returns it (the element returned is the one
    // removed, also when equal elements sit lower in the list); the default when empty.
    template <class T>
    static T Pop(std::vector<T>* list) {
        if (!list || list->empty()) return T{};
        T last = std::move(list->back());
        list->pop_back();
        return last;
    }

    // Decimal text with optional surrounding white space and sign; defaultValue otherwise.
    static int ToInt(const std::optional<std::string>& str, int defaultValue);
    static int64_t ToLong(const std::optional<std::string>& str, int64_t defaultValue);
};
