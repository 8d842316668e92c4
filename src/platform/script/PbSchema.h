#pragma once
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/script/PbPtrIndex.h"
#include "platform/script/PbWire.h"

namespace platform::script {

struct PbMessage;
struct PbEnum;

// Gives each name of the schema a lasting Lua string and answers its address.
class PbNameAnchor {
public:
    virtual ~PbNameAnchor() = default;
    virtual const char* Anchor(int id, const std::string& name) = 0;
};

// Finds where in a protocol text an element lies, so that a refused text names line and column.
class PbSourceLocator {
public:
    using Where = google::protobuf::DescriptorPool::ErrorCollector::ErrorLocation;
    virtual ~PbSourceLocator() = default;
    // `element` is a full type or field name, or for Where::IMPORT the imported file
    virtual bool Locate(const std::string& file, const std::string& element, Where where, int& line,
                        int& column) const = 0;
};

// One field as the codec needs it: everything decided once when the schema loads.
struct PbField {
    int number = 0;
    google::protobuf::FieldDescriptor::Type type = google::protobuf::FieldDescriptor::TYPE_INT32;
    PbWire wire = PbWire::Varint;
    bool repeated = false;
    bool packed = false;    // encoded packed
    bool packable = false;  // a scalar that may arrive packed
    bool isMap = false;
    bool presence = false;               // a zero value is still written
    int oneof = -1;                      // index into PbMessage::oneofs
    int name = 0;                        // name id
    const PbMessage* message = nullptr;  // message, group or map entry type
    const PbEnum* enumType = nullptr;
    const google::protobuf::FieldDescriptor* desc = nullptr;
};

struct PbOneof {
    int name = 0;
};

struct PbMessage {
    int id = 0;
    std::string fullName;  // without the leading dot
    const google::protobuf::Descriptor* desc = nullptr;
    bool proto3 = false;
    bool mapEntry = false;
    std::vector<PbField> fields;
    std::vector<PbOneof> oneofs;

    // field index by number, or -1
    int FieldByNumber(uint64_t number) const {
        if (number < dense.size()) return dense[number];
        auto it = sparse.find(number);
        return it == sparse.end() ? -1 : it->second;
    }
    // field index by the address of an anchored name, falling back to the text
    int FieldByKey(const char* key, size_t len) const {
        int i = byAddress.Find(key);
        return i >= 0 ? i : FieldByText(std::string_view(key, len));
    }
    int FieldByText(std::string_view name) const {
        auto it = byText.find(name);
        return it == byText.end() ? -1 : it->second;
    }

    std::vector<int> dense;
    std::unordered_map<uint64_t, int> sparse;
    PbPtrIndex byAddress;
    std::unordered_map<std::string_view, int> byText;
};

struct PbEnumValue {
    int number = 0;
    int name = 0;
};

struct PbEnum {
    int id = 0;
    std::string fullName;
    const google::protobuf::EnumDescriptor* desc = nullptr;
    std::vector<PbEnumValue> values;  // declaration order

    // name id of a number, or -1 (an open enum takes numbers it does not list)
    int NameOf(int32_t number) const {
        if (number >= 0 && static_cast<size_t>(number) < dense.size()) return dense[static_cast<size_t>(number)];
        auto it = sparse.find(number);
        return it == sparse.end() ? -1 : it->second;
    }
    // number of a name given by an anchored address or its text; false when unknown
    bool NumberOf(const char* key, size_t len, int32_t& out) const {
        int i = byAddress.Find(key);
        if (i < 0) {
            auto it = byText.find(std::string_view(key, len));
            if (it == byText.end()) return false;
            i = it->second;
        }
        out = values[static_cast<size_t>(i)].number;
        return true;
    }

    std::vector<int> dense;
    std::unordered_map<int32_t, int> sparse;
    PbPtrIndex byAddress;
    std::unordered_map<std::string_view, int> byText;
};

// The loaded protocol descriptions: libprotobuf's pool (the parser and checker of the
// descriptors) and, built from it once per load, the flat field tables the codec runs on.
class PbSchema {
public:
    struct LoadResult {
        bool ok = true;
        size_t errorOffset = 0;
        std::string error;
    };

    PbSchema();
    ~PbSchema();
    PbSchema(const PbSchema&) = delete;
    PbSchema& operator=(const PbSchema&) = delete;

    // Loads a serialized descriptor set. A file whose name is already loaded is replaced
    // (the pool is rebuilt); on failure the schema stays as it was.
    LoadResult Load(const std::string& bytes, PbNameAnchor& anchor);
    LoadResult Load(const google::protobuf::FileDescriptorSet& set, PbNameAnchor& anchor,
                    const PbSourceLocator* locator = nullptr);
    void Clear();
    // Forgets one type by name (message or enum); false when there was none.
    bool Remove(std::string_view name);

    const PbMessage* FindMessage(std::string_view name) const;
    const PbEnum* FindEnum(std::string_view name) const;
    const std::string& Name(int id) const { return names_[static_cast<size_t>(id)]; }
    // loaded types, messages first, in load order
    const std::vector<std::unique_ptr<PbMessage>>& messages() const { return messages_; }
    const std::vector<std::unique_ptr<PbEnum>>& enums() const { return enums_; }
    bool Listed(const PbMessage& m) const;
    bool Listed(const PbEnum& e) const;
    // changes on every load and clear: caches keyed by type go stale with it
    uint64_t generation() const { return generation_; }

private:
    struct File {
        std::string name;
        std::string bytes;  // the serialized FileDescriptorProto
        google::protobuf::FileDescriptorProto proto;
    };

    static std::vector<const File*> Pointers(const std::vector<File>& files);
    static bool BuildInto(google::protobuf::DescriptorPool& pool, const std::vector<const File*>& files,
                          std::string& error, const PbSourceLocator* locator);
    bool BuildPool(const std::vector<const File*>& files, std::string& error, const PbSourceLocator* locator);
    bool ExtendPool(const std::vector<File>& files, std::string& error, const PbSourceLocator* locator);
    void BuildTables(PbNameAnchor& anchor);
    void ClearTables();
    void Restore(const google::protobuf::FileDescriptor* file);
    void AddTypes(const google::protobuf::Descriptor* d, PbNameAnchor& anchor);
    void AddEnum(const google::protobuf::EnumDescriptor* e, PbNameAnchor& anchor);
    void FillFields(PbMessage& m, PbNameAnchor& anchor);
    PbField MakeField(const google::protobuf::FieldDescriptor* f, PbNameAnchor& anchor);
    static void IndexMessage(PbMessage& m, const std::vector<const char*>& addresses);
    int Intern(const std::string& name, PbNameAnchor& anchor);
    bool AddWellKnown(const std::string& name, std::vector<File>& into) const;

    std::unique_ptr<google::protobuf::DescriptorPool> pool_;
    std::vector<File> files_;  // load order
    std::vector<std::unique_ptr<PbMessage>> messages_;
    std::vector<std::unique_ptr<PbEnum>> enums_;
    std::unordered_map<std::string_view, PbMessage*> messageByName_;
    std::unordered_map<std::string_view, PbEnum*> enumByName_;
    std::unordered_map<const google::protobuf::Descriptor*, PbMessage*> byDescriptor_;
    std::unordered_map<const google::protobuf::EnumDescriptor*, PbEnum*> enumByDescriptor_;
    std::deque<std::string> names_;  // stable: lookups hold views of them
    std::vector<const char*> addresses_;
    std::unordered_map<std::string, bool> removed_;  // type names forgotten by Remove
    std::unordered_map<std::string, int> nameIds_;
    uint64_t generation_ = 0;
    int nextId_ = 0;
};

}  // namespace platform::script
