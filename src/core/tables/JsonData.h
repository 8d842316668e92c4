#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tables/JsonDataSeria.h"
#include "platform/engine/EngineLog.h"

// A table read from one file. SetData replaces the rows; an id given twice fails the whole
// fill (the table keeps the rows it had) after writing the id to the log.
template <class T, class S>
class JsonData : public JsonDataBase {
public:
    explicit JsonData(std::string name = {}) : JsonDataBase(std::move(name)) {}

    void SetData(const platform::engine::TextAsset& textAsset) override { SetDataText(textAsset.text()); }
    void SetDataText(const std::string& text) override {
        auto file = JsonsDataSeria<T, S>::Parse(text, assetName);
        auto rows = std::make_unique<std::map<S, T>>();
        std::vector<S> keys;
        keys.reserve(file.datas.size());
        for (auto& row : file.datas) {
            if (rows->count(row.id)) {
                platform::engine::EngineLog::Log(JsonIdText(row.id));
                throw JsonTableError("JSON table " + assetName + ": duplicate id " + JsonIdText(row.id));
            }
            keys.push_back(row.id);
            rows->emplace(row.id, std::move(row));
        }
        jsonDatas = std::move(rows);
        jsonDataKeys = std::move(keys);
    }

    const T* GetDataFromId(const S& id) const {
        if (!jsonDatas) return nullptr;
        auto it = jsonDatas->find(id);
        return it == jsonDatas->end() ? nullptr : &it->second;
    }
    const T* GetDataFromIndex(int index) const {
        if (!jsonDatas || index < 0 || index >= static_cast<int>(jsonDataKeys.size())) return nullptr;
        return GetDataFromId(jsonDataKeys[static_cast<size_t>(index)]);
    }
    int GetLength() const override { return jsonDatas ? static_cast<int>(jsonDatas->size()) : 0; }

    std::unique_ptr<std::map<S, T>> jsonDatas;  // none until the first SetData
    std::vector<S> jsonDataKeys;
};
