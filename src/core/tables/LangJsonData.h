/*
 * Holds rows that build up over several fills, with the map for lookup by id and the key list for
 * order. If a first text has ids a, b and a second has b, c, the keys are a, b, c and b is the
 * second text's row. A duplicate inside one text is replaced in the same way, not rejected.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/tables/JsonDataSeria.h"

// A table merged from several files: a later row replaces an earlier one of the same id and
// keeps the position of the id's first appearance.
template <class T, class S>
class LangJsonData : public JsonDataBase {
public:
    explicit LangJsonData(std::string name = {}) : JsonDataBase(std::move(name)) {}

    void SetData(const platform::engine::TextAsset& textAsset) override { SetDataText(textAsset.text()); }
    void SetDataText(const std::string& text) override {
        // Parsed in full before the first row is merged, so a bad text leaves the table unchanged.
        auto file = JsonsDataSeria<T, S>::Parse(text, assetName);
        for (auto& row : file.datas) {
            auto it = jsonDatas.find(row.id);
            if (it == jsonDatas.end()) {
                // The key is added only with a new map entry, which keeps both containers the same
                // size.
                jsonDataKeys.push_back(row.id);
                jsonDatas.emplace(row.id, std::move(row));
            } else {
                // Assigns into the existing entry, so a row pointer handed out earlier stays valid
                // but now shows the new texts.
                it->second = std::move(row);
            }
        }
    }

    const T* GetDataFromId(const S& id) const {
        auto it = jsonDatas.find(id);
        return it == jsonDatas.end() ? nullptr : &it->second;
    }
    const T* GetDataFromIndex(int index) const {
        if (index < 0 || index >= static_cast<int>(jsonDataKeys.size())) return nullptr;
        return GetDataFromId(jsonDataKeys[static_cast<size_t>(index)]);
    }
    int GetLength() const override { return static_cast<int>(jsonDatas.size()); }

    std::map<S, T> jsonDatas;
    std::vector<S> jsonDataKeys;
};
