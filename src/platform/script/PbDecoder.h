#pragma once
#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/script/PbOptions.h"
#include "platform/script/PbSchema.h"

namespace platform::script {

// Wire bytes -> Lua tables, straight from the bytes, driven by the field tables of the schema.
// Nested messages are walked with an explicit stack of frames, never by recursion.
class PbDecoder {
public:
    enum class Attach : uint8_t { Root, Field, Element, MapValue, Entry };
    struct Frame {
        const PbMessage* type = nullptr;
        const uint8_t* end = nullptr;
        int table = 0;          // stack index of the message table (0 for a map entry)
        int field = -1;         // the field of the parent frame this frame fills
        int slot = 0;           // map entries: stack index of the key (the value follows)
        int group = 0;          // a group's field number: it ends at its end tag
        size_t seen = 0;        // offset of this frame's marks in Scratch::seen, or kUntracked
        int open = -1;          // the field whose array sits above the table, or -1
        lua_Integer count = 0;  // that array's length
        bool fresh = true;
        Attach attach = Attach::Root;
    };
    // Kept between calls so that decoding allocates nothing once warm.
    struct Scratch {
        std::vector<Frame> frames;
        std::vector<uint8_t> seen;
        std::vector<const PbMessage*> chain;
    };
    static constexpr size_t kUntracked = SIZE_MAX;

    // `names`: stack index of the anchored names (by name id + 1); `defaults`: stack index of
    // the cache of defaults tables (by type id + 1), valid for the schema's generation.
    PbDecoder(lua_State* L, const PbOptions& options, int names, int defaults, Scratch& scratch);

    // Decodes into the table at `into` (0: a new one) and leaves the table on the stack.
    void Decode(const PbMessage& type, const char* data, size_t size, int into);
    // Pushes the defaults table of `type` (its own __index), made once and cached.
    void PushDefaults(const PbMessage& type);

private:
    void Run();
    void Open(size_t frame, int field, size_t count, PbWire wire, const uint8_t* scanFrom, const uint8_t* scanEnd);
    void Close(size_t frame);
    void MessageField(size_t frame, int field, PbWire wire, const uint8_t* at);
    void EntryField(size_t frame, int field, PbWire wire, const uint8_t* at);
    void PushFrame(const PbMessage& type, const uint8_t* end, Attach attach, int field, int slot, int group,
                   bool fresh);
    void Finish();
    void FinishEntry(const Frame& fr);
    void Fill(const Frame& fr);
    void FillFields(const PbMessage& type, int table, const uint8_t* seen, bool fresh);
    void NewMessageTable(const PbMessage& type);
    void PushDefaultMessage(const PbMessage& type);
    bool PushScalarDefault(const PbMessage& type, const PbField& f);
    void PushArray(int table, const PbField& f, size_t count, PbWire wire, const uint8_t* scanFrom,
                   const uint8_t* scanEnd);
    static size_t CountRecords(uint64_t number, PbWire wire, const uint8_t* from, const uint8_t* end);
    void SetOneof(int table, const PbMessage& type, const PbField& f);
    void PushScalar(const Frame& fr, const PbField& f, const uint8_t* end, const uint8_t* at);
    void PushUnsigned64(uint64_t v);
    void PushEnum(const PbEnum& e, int32_t v);
    void PushKey(const PbField& f) { lua_rawgeti(L_, names_, f.name + 1); }
    uint64_t ReadVarint(const Frame& fr, const uint8_t* end, const uint8_t* at);
    const uint8_t* ReadLength(const Frame& fr, const uint8_t* end, const uint8_t* at);
    void Skip(const Frame& fr, PbWire wire, const uint8_t* at);
    bool Tracks(const PbMessage& type) const;
    PbOptions::Defaults ModeFor(const PbMessage& type) const;
    [[noreturn]] void Fail(const PbMessage& type, const uint8_t* at, const std::string& what) const;
    [[noreturn]] void WrongWire(const PbMessage& type, const PbField& f, PbWire wire, const uint8_t* at) const;

    lua_State* L_;
    const PbOptions& options_;
    int names_;
    int defaults_;
    Scratch& scratch_;
    const uint8_t* begin_ = nullptr;
    const uint8_t* p_ = nullptr;
};

}  // namespace platform::script
