#pragma once
#include <stdexcept>
#include <string>

#include "platform/engine/templates/TextAsset.h"

// A JSON table text that cannot be read into its table.
class JsonTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of the JSON tables: the asset name of the text it reads ("" for none).
class JsonDataBase {
public:
    explicit JsonDataBase(std::string name) : assetName(std::move(name)) {}
    virtual ~JsonDataBase() = default;
    // Reads the text of a text asset into the table; throws JsonTableError on a bad text.
    virtual void SetData(const platform::engine::TextAsset& textAsset) = 0;
    virtual void SetDataText(const std::string& text) = 0;
    virtual int GetLength() const = 0;

    std::string assetName;
};
