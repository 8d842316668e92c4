#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Writes a host value as Lua table-constructor text.
class CS2Lua {
public:
    static constexpr size_t BUILDER_CAPACITY = 4194304;

    // A host value as the writer sees it. Lists, dictionaries and objects hold shared values,
    // so graphs (also ones that refer back to themselves) can be written.
    struct Value {
        enum class Kind { Nil, Bool, Int32, UInt32, Int64, Float, Double, Enum, String, List, Dictionary, Object };
        using Ptr = std::shared_ptr<Value>;
        Kind kind = Kind::Nil;
        bool b = false;
        int64_t i = 0;
        double d = 0;
        std::string s;
        std::vector<Ptr> items;                               // List
        std::vector<std::pair<Ptr, Ptr>> entries;             // Dictionary
        std::vector<std::pair<std::string, Ptr>> fields;      // Object: public fields
        std::vector<std::pair<std::string, Ptr>> properties;  // Object: properties without an index

        static Ptr Nil() { return std::make_shared<Value>(); }
        static Ptr Bool(bool v);
        static Ptr Int32(int32_t v);
        static Ptr UInt32(uint32_t v);
        static Ptr Int64(int64_t v);
        static Ptr Float(float v);
        static Ptr Double(double v);
        static Ptr Enum(int64_t underlying);
        static Ptr String(std::string v);
        static Ptr List(std::vector<Ptr> items = {});
        static Ptr Dictionary(std::vector<std::pair<Ptr, Ptr>> entries = {});
        static Ptr Object(std::vector<std::pair<std::string, Ptr>> fields,
                          std::vector<std::pair<std::string, Ptr>> properties = {});
    };

    // `lua` may be null (written as nil). A value met again while it is being written (a cycle)
    // is written as nil, so the text always ends and stays valid Lua.
    static std::string Encode(const Value::Ptr& lua);
};
