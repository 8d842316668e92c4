/*
 * Turns the text of a table into typed rows and leaves keying by id to the table classes. Parse
 * either returns every row or throws JsonTableError, so a table that stores rows only after it
 * returns keeps its former ones on a bad text.
 */
#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/tables/JsonDataBase.h"
#include "platform/engine/io/BoundedJson.h"

// Base of every row type: the id (32-bit int or text).
template <class S>
struct JsonDataSeria {
    // A row without an id gets 0 or an empty text; in JsonData two such rows count as duplicates.
    S id{};
};

// The whole file: {"datas":[rows]}. Members a row type lacks are ignored; fields a row lacks
// keep their constructed values.
template <class T, class S>
struct JsonsDataSeria {
    std::vector<T> datas;

    static JsonsDataSeria Parse(const std::string& text, const std::string& tableName) {
        std::string unreadable;
        const auto root = platform::engine::BoundedJson::TryParse(text, &unreadable);
        if (root.is_discarded() || !root.is_object())
            throw JsonTableError("JSON table " + tableName + ": " +
                                 (unreadable.empty() ? "the text is not a JSON object" : unreadable));
        auto datas = root.find("datas");
        if (datas == root.end() || !datas->is_array())
            throw JsonTableError("JSON table " + tableName + ": \"datas\" is not an array");
        JsonsDataSeria file;
        file.datas.reserve(datas->size());
        try {
            for (const auto& row : *datas) {
                if (!row.is_object()) throw JsonTableError("a row is not an object");
                file.datas.push_back(row.get<T>());
            }
        } catch (const std::exception& e) {
            // Both the JSON library's type errors and the throw above end up here, so the final
            // message also names the table.
            throw JsonTableError("JSON table " + tableName + ": bad row: " + e.what());
        }
        return file;
    }
};

template <class S>
std::string JsonIdText(const S& id) {
    // The branch must be chosen at compile time, as std::to_string does not accept a std::string.
    if constexpr (std::is_same_v<S, std::string>) return id;
    else return std::to_string(id);
}
