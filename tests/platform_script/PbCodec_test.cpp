/*
 * Exercises the Lua modules `pb` and `protoc` by encoding, decoding and reloading small proto3 and
 * proto2 schemas. The fixture gives the schema texts to Lua, installs helper functions and
 * compiles both schemas before each test body. Most checks are written in Lua and run through one
 * wrapper that turns a Lua error into a test failure; another returns the message where failure is
 * expected. One test exchanges bytes with libprotobuf in both directions, so the codec is not
 * judged only by itself. Options and loaded schemas persist within a test, so the order of steps
 * inside a chunk matters.
 */
#include <google/protobuf/compiler/parser.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/script/ScriptEnv.h"

using platform::script::LuaError;
using platform::script::ScriptEnv;

namespace {

namespace gp = google::protobuf;

// Field numbers here are repeated as raw bytes in the tests, so renumbering a field breaks them. A
// tag is the number times 8 plus the wire type: `packed` is 3*8+2 = 0x1a, and `unpacked` is 4*8+0
// = 0x20. Node contains itself, which serves the tests on endless defaults and on nesting depth.
const char* kProto3 = R"(
syntax = "proto3";
package t;
enum Color { RED = 0; GREEN = 1; BLUE = 2; }
message Scalars {
  int32 i32 = 1; int64 i64 = 2; uint32 u32 = 3; uint64 u64 = 4; sint32 s32 = 5; sint64 s64 = 6;
  fixed32 f32 = 7; fixed64 f64 = 8; sfixed32 sf32 = 9; sfixed64 sf64 = 10; bool b = 11;
  float fl = 12; double db = 13; string str = 14; bytes raw = 15; Color color = 16;
}
message Inner { int32 v = 1; repeated int32 list = 2; }
message Outer {
  Inner one = 1; repeated Inner many = 2; repeated int32 packed = 3; repeated int32 unpacked = 4 [packed = false];
  map<string, int32> counts = 5; map<int32, Inner> by_id = 6;
  oneof choice { int32 number = 7; string text = 8; Inner inner = 9; }
  repeated Color colors = 10; repeated string names = 11;
}
message Node { Node next = 1; int32 v = 2; }
)";

// Level has no zero value, `lv` declares no default, and `a` and `s` do, so the default modes can
// be told apart. The groups Opt and Many are reached from Lua by their lower-case field names,
// `opt` and `many`.
const char* kProto2 = R"(
syntax = "proto2";
package t2;
enum Level { LOW = 1; HIGH = 2; }
message Old {
  optional int32 a = 1 [default = 7]; optional string s = 2 [default = "x"]; optional Level lv = 3;
  required int32 r = 4; repeated int32 xs = 5;
  optional group Opt = 6 { optional int32 x = 7; }
  repeated group Many = 8 { optional string y = 9; }
  extensions 100 to 199;
}
extend Old { optional int32 ext_num = 100; optional string ext_text = 101; }
)";

// Helpers for the Lua side: deep equality and wire pieces.
const char* kLuaHelpers = R"(
function same(a, b)
  if type(a) ~= type(b) then return false end
  if type(a) ~= "table" then return a == b and math.type(a) == math.type(b) end
  for k, v in pairs(a) do if not same(v, b[k]) then return false end end
  for k in pairs(b) do if a[k] == nil then return false end end
  return true
end
function varint(n)
  local s = ""
  repeat
    local b = n & 0x7f
    n = n >> 7
    if n ~= 0 then b = b | 0x80 end
    s = s .. string.char(b)
  until n == 0
  return s
end
function check(cond, ...) if not cond then error(table.concat({...}, " "), 2) end end
)";

// Each test gets a new environment. Several tests leave an option switched on at their end, so
// they rely on options not outliving the environment.
struct PbCodec : ::testing::Test {
    ScriptEnv env;
    void SetUp() override {
        // Both texts must be globals before the last chunk runs, because that chunk reads P3 and
        // P2. A Lua error in SetUp is not caught here, so it fails the test before its body
        // starts.
        env.SetGlobal("P3", std::string(kProto3));
        env.SetGlobal("P2", std::string(kProto2));
        // `same` also compares math.type, so 1 and 1.0 differ. `varint` writes seven bits at a
        // time, low ones first: 300 becomes 0xac 0x02. `check` raises at level 2, so the message
        // points to the line that called it; its extra arguments are joined by table.concat, which
        // takes only strings and numbers, so other values go through tostring first.
        env.DoString(kLuaHelpers);
        // `pb` and `protoc` are set without `local`, which makes them globals that later chunks
        // can use.
        env.DoString(
            "pb = require 'pb' protoc = require 'protoc' "
            "assert(protoc:load(P3, 't.proto')) assert(protoc:load(P2, 't2.proto'))");
    }
    // Runs `code`; a Lua error fails the test with its message.
    void Lua(const std::string& code) {
        try {
            env.DoString(code);
        } catch (const LuaError& e) {
            // This failure is not fatal: the Lua chunk stops at its error, but the C++ statements
            // after the call still run.
            ADD_FAILURE() << e.message();
        }
    }
    std::string Error(const std::string& code) {
        try {
            env.DoString(code);
        } catch (const LuaError& e) {
            return e.message();
        }
        // An empty string means nothing was raised; a search for the expected text then finds
        // nothing and the expectation fails.
        return "";
    }
    template <class T>
    T Eval(const std::string& code) {
        // The code must contain its own `return`. A LuaError is not caught here, so it leaves the
        // test as an exception.
        return platform::script::Call<T>(env.LoadString(code));
    }
};

TEST_F(PbCodec, EveryScalarTypeRoundTripsAtItsEdges) {
    // In Lua `^` gives a float, so `math.tointeger` and `| 0` bring the limits back to integers;
    // without that `same` would reject the decoded integer for its type. The C++ raw string leaves
    // the backslashes alone, so Lua decodes the escapes and `raw` really holds a zero byte. One
    // field is sent per message, so a failure names the field and value at fault.
    Lua(R"(
      local cases = {
        { "i32", math.tointeger(-2^31) }, { "i32", 2^31 - 1 | 0 }, { "i32", -1 },
        { "i64", math.mininteger }, { "i64", math.maxinteger }, { "u32", 4294967295 },
        { "u64", math.maxinteger }, { "s32", -2147483648 }, { "s32", 2147483647 },
        { "s64", math.mininteger }, { "s64", -3 }, { "f32", 4294967295 }, { "f64", math.maxinteger },
        { "sf32", -2147483648 }, { "sf64", math.mininteger }, { "b", true }, { "fl", 1.5 },
        { "fl", -0.25 }, { "db", 1e300 }, { "db", -0.0 }, { "str", "\u{fc}n\u{ef}" },
        { "raw", "\0\1\255" }, { "color", "BLUE" }, { "color", "GREEN" },
      }
      for _, c in ipairs(cases) do
        local back = pb.decode("t.Scalars", pb.encode("t.Scalars", { [c[1]] = c[2] }))
        check(same(back[c[1]], c[2]), c[1], tostring(c[2]), "came back as", tostring(back[c[1]]))
      end
    )");
}

// Our bytes read by libprotobuf, and libprotobuf's bytes read by us: the wire is the same.
TEST_F(PbCodec, WireMatchesLibprotobuf) {
    // Declared outside the block because the parsed schema is needed after the stream, tokenizer
    // and parser are gone.
    gp::FileDescriptorProto file;
    {
        gp::io::ArrayInputStream input(kProto3, static_cast<int>(std::strlen(kProto3)));
        gp::io::Tokenizer tokenizer(&input, nullptr);
        gp::compiler::Parser parser;
        ASSERT_TRUE(parser.Parse(&tokenizer, &file));
        // The parser sees only text, which carries no file name, so the name is filled in before
        // the pool builds the file.
        file.set_name("t.proto");
    }
    gp::DescriptorPool pool;
    ASSERT_NE(pool.BuildFile(file), nullptr);
    // Pool, factory and message are declared in this order so that they are destroyed in reverse.
    // The message depends on the factory's prototype, and that in turn on the pool's descriptors.
    gp::DynamicMessageFactory factory(&pool);
    const gp::Descriptor* outer = pool.FindMessageTypeByName("t.Outer");
    // `New` hands ownership to the caller, hence the unique_ptr.
    std::unique_ptr<gp::Message> msg(factory.GetPrototype(outer)->New());
    // The values cover a negative int32, a varint of two bytes (300), both array forms, maps with
    // string and integer keys, an enum given by name and by number, and an empty string inside an
    // array, which must still count as an element.
    std::string ours = Eval<std::string>(R"(
      return pb.encode("t.Outer", { one = { v = -7, list = { 1, 300 } }, many = { { v = 1 }, { v = 2 } },
        packed = { 5, 6 }, unpacked = { 7, 8 }, counts = { a = 1 }, by_id = { [9] = { v = 10 } },
        text = "hi", colors = { "BLUE", 1 }, names = { "x", "" } })
    )");
    ASSERT_TRUE(msg->ParseFromString(ours));
    const gp::Reflection* r = msg->GetReflection();
    // The nested message has its own type, so its field is read with its own reflection and
    // descriptor and not with those of Outer.
    const gp::Message& one = r->GetMessage(*msg, outer->FindFieldByName("one"));
    EXPECT_EQ(one.GetReflection()->GetInt32(one, one.GetDescriptor()->FindFieldByName("v")), -7);
    EXPECT_EQ(r->FieldSize(*msg, outer->FindFieldByName("many")), 2);
    EXPECT_EQ(r->GetRepeatedInt32(*msg, outer->FindFieldByName("unpacked"), 1), 8);
    EXPECT_EQ(r->GetString(*msg, outer->FindFieldByName("text")), "hi");
    // The enum was given as "BLUE", and the wire must carry its number, 2.
    EXPECT_EQ(r->GetRepeatedEnumValue(*msg, outer->FindFieldByName("colors"), 0), 2);
    EXPECT_EQ(r->FieldSize(*msg, outer->FindFieldByName("by_id")), 1);
    // The bytes now come from libprotobuf's own serializer, so the Lua checks below test the
    // decoder independently of our encoder. The colour encoded as the number 1 comes back as the
    // name "GREEN".
    env.SetGlobal("THEIRS", msg->SerializeAsString());
    Lua(R"(
      local d = pb.decode("t.Outer", THEIRS)
      check(d.one.v == -7 and d.one.list[2] == 300, "one")
      check(#d.many == 2 and d.many[2].v == 2, "many")
      check(same(d.packed, { 5, 6 }) and same(d.unpacked, { 7, 8 }), "arrays")
      check(d.counts.a == 1 and d.by_id[9].v == 10, "maps")
      check(d.text == "hi" and d.choice == "text", "oneof")
      check(same(d.colors, { "BLUE", "GREEN" }) and same(d.names, { "x", "" }), "enums and strings")
    )");
}

TEST_F(PbCodec, PackedAndUnpackedEachDecodeTheOther) {
    // The tag, not the declaration, tells how the values were written: 0x18 is field 3 as a single
    // varint, and 0x22 is field 4 as a length-delimited block. In the mixed case 18 01, then 1a 01
    // 02, then 18 03 append in wire order to give 1, 2, 3.
    Lua(R"(
      check(pb.encode("t.Outer", { unpacked = { 1, 2 } }) == "\x20\x01\x20\x02", "unpacked form")
      check(pb.encode("t.Outer", { packed = { 1, 2 } }) == "\x1a\x02\x01\x02", "packed form")
      check(same(pb.decode("t.Outer", "\x18\x01\x18\x02\x18\x03").packed, { 1, 2, 3 }), "packed field read unpacked")
      check(same(pb.decode("t.Outer", "\x22\x03\x01\x02\x03").unpacked, { 1, 2, 3 }), "unpacked field read packed")
      check(same(pb.decode("t.Outer", "\x18\x01\x1a\x01\x02\x18\x03").packed, { 1, 2, 3 }), "both forms mixed")
    )");
}

TEST_F(PbCodec, NestedRepeatedMapsRoundTrip) {
    // `one` is compared whole because both its fields were set. For `many[1]` only `v` is
    // compared, since decoding also adds an empty default `list`. The zero in `counts.b` must
    // survive, as the key would otherwise be lost. In the last case the entry holds only its key
    // "k" (0a 01 6b), so the value falls back to 0.
    Lua(R"(
      local m = { one = { v = 1, list = { 3, 4 } }, many = { { v = 5 }, { v = 6, list = { 7 } } },
                  counts = { a = 1, b = 0 }, by_id = { [3] = { v = 4 }, [-1] = { v = 0 } },
                  names = { "p", "q" } }
      local d = pb.decode("t.Outer", pb.encode("t.Outer", m))
      check(same(d.one, { v = 1, list = { 3, 4 } }), "one")
      check(d.many[1].v == 5 and same(d.many[2].list, { 7 }), "many")
      check(same(d.counts, { a = 1, b = 0 }), "counts")
      check(d.by_id[3].v == 4 and d.by_id[-1].v == 0, "by_id")
      check(same(d.names, { "p", "q" }), "names")
      -- decoding into a given table keeps what the payload does not set
      local into = { keep = true }
      check(pb.decode("t.Inner", pb.encode("t.Inner", { v = 3 }), into) == into and into.keep and into.v == 3, "into")
      -- a map entry without its value decodes the value's default
      local entry = "\x0a\x01k"
      check(pb.decode("t.Outer", "\x2a" .. string.char(#entry) .. entry).counts.k == 0, "entry without value")
    )");
}

TEST_F(PbCodec, EnumsByNameAndNumberAndOpen) {
    // A number with no name in the enum is kept as a number in both syntaxes. `enum_as_value` is
    // switched on last because it changes what decoding returns, and the checks before it expect
    // names.
    Lua(R"(
      check(pb.decode("t.Scalars", pb.encode("t.Scalars", { color = 2 })).color == "BLUE", "by number")
      check(pb.decode("t.Scalars", pb.encode("t.Scalars", { color = "GREEN" })).color == "GREEN", "by name")
      check(pb.decode("t.Scalars", pb.encode("t.Scalars", { color = 7 })).color == 7, "proto3 unlisted")
      check(pb.decode("t2.Old", pb.encode("t2.Old", { r = 1, lv = 9 })).lv == 9, "proto2 unlisted")
      local seen = {}
      for name, value in pb.fields("t.Color") do seen[#seen + 1] = name .. "=" .. value end
      check(table.concat(seen, ",") == "RED=0,GREEN=1,BLUE=2", table.concat(seen, ","))
      local name, value = pb.field("t.Color", "BLUE")
      check(name == "BLUE" and value == 2, "pb.field on an enum")
      check(pb.enum("t.Color", "GREEN") == 1 and pb.enum("t.Color", 2) == "BLUE", "pb.enum")
      pb.option("enum_as_value")
      check(pb.decode("t.Scalars", pb.encode("t.Scalars", { color = "BLUE" })).color == 2, "enum_as_value")
    )");
}

TEST_F(PbCodec, DefaultValuesFollowTheModes) {
    // The options build on one another, so the steps cannot be reordered freely. At the start
    // proto3 scalars and arrays are filled in while proto2 fields stay absent. After
    // `no_default_values`, `decode_default_array` still brings the empty arrays back. In metatable
    // mode the bytes 08 05 set only `i32`; `str` is missing from the table itself, as rawget
    // shows, and is answered by the shared defaults table. `auto_default_values` then leaves that
    // mode before default messages are tried.
    Lua(R"(
      local d = pb.decode("t.Scalars", "")
      check(d.i32 == 0 and d.u64 == 0 and d.str == "" and d.raw == "" and d.b == false, "scalars")
      check(d.fl == 0 and math.type(d.db) == "float" and d.color == "RED", "float and enum")
      local o = pb.decode("t.Outer", "")
      check(same(o.packed, {}) and same(o.counts, {}) and same(o.many, {}), "arrays and maps empty")
      check(o.one == nil and o.choice == nil and o.number == nil, "messages and oneof members absent")
      -- proto2: only what the options ask for
      local old = pb.decode("t2.Old", "")
      check(old.a == nil and old.xs == nil, "proto2 without defaults")

      pb.option("no_default_values")
      d = pb.decode("t.Scalars", "")
      check(next(d) == nil, "no_default_values leaves the table empty")
      pb.option("decode_default_array")
      check(same(pb.decode("t.Outer", "").packed, {}), "decode_default_array")
      pb.option("no_decode_default_array")

      pb.option("use_default_values")
      old = pb.decode("t2.Old", "")
      check(old.a == 7 and old.s == "x" and old.lv == nil, "proto2 declared defaults")

      pb.option("use_default_metatable")
      d = pb.decode("t.Scalars", "\x08\x05")
      check(rawget(d, "str") == nil and d.str == "" and d.i32 == 5, "metatable mode")
      check(getmetatable(d) == pb.defaults("t.Scalars"), "the defaults table is the metatable")

      pb.option("auto_default_values")
      pb.option("decode_default_message")
      o = pb.decode("t.Outer", "")
      check(type(o.one) == "table" and o.one.v == 0 and same(o.one.list, {}), "decode_default_message")
      local n = pb.decode("t.Node", "")
      check(n.next == nil, "a message holding its own type gets no endless default")
    )");
}

TEST_F(PbCodec, DefaultsTableAndItsClearing) {
    // An explicit nil as second argument clears the cached table, unlike leaving the argument out,
    // and the call returns the table it drops. `t` keeps the old table alive, so the `~=` check
    // really compares two distinct tables. The reload comes last because it replaces the schema of
    // t.proto, turning `i32` into a string field.
    Lua(R"(
      local t = pb.defaults("t.Scalars")
      check(t.i32 == 0 and t.str == "" and t.color == "RED" and t.b == false, "defaults")
      check(pb.defaults("t.Scalars") == t, "cached")
      check(pb.defaults("t.Scalars", nil) == t, "answers the table it clears")
      check(pb.defaults("t.Scalars") ~= t, "cleared")
      check(pb.defaults("t2.Old").a == 7, "declared default")
      pb.option("enum_as_value")
      check(pb.defaults("t.Scalars").color == 0, "follows the options")
      pb.option("enum_as_name")
      check(protoc:load('syntax = "proto3"; package t; message Scalars { string i32 = 1; }', "t.proto"), "reload")
      check(pb.defaults("t.Scalars").i32 == "", "follows a reload")
    )");
}

TEST_F(PbCodec, OneofCarriesTheNameOfTheMemberSet) {
    // `choice` is the name of the oneof and holds the name of the member that was set. Two encoded
    // messages joined end to end read as one message, which is how a payload with both `number`
    // and `text` is made; the later member removes the earlier from the result.
    Lua(R"(
      local cases = { { { number = 5 }, "number" }, { { text = "hi" }, "text" }, { { inner = { v = 1 } }, "inner" } }
      for _, c in ipairs(cases) do
        local d = pb.decode("t.Outer", pb.encode("t.Outer", c[1]))
        check(d.choice == c[2] and d[c[2]] ~= nil, c[2], tostring(d.choice))
      end
      -- two members on the wire: the last one counts, the earlier one goes
      local d = pb.decode("t.Outer", pb.encode("t.Outer", { number = 5 }) .. pb.encode("t.Outer", { text = "x" }))
      check(d.choice == "text" and d.text == "x" and d.number == nil, "last member wins")
      check(select(6, pb.field("t.Outer", "text")) == "choice", "pb.field names the oneof")
    )");
}

TEST_F(PbCodec, EveryDocumentedOptionIsAccepted) {
    // pcall lets the check report the option's name together with the error when one is refused.
    Lua(R"(
      local options = { "enum_as_name", "enum_as_value", "int64_as_number", "int64_as_string",
        "int64_as_hexstring", "auto_default_values", "no_default_values", "use_default_values",
        "use_default_metatable", "enable_hooks", "disable_hooks", "enable_enchooks", "disable_enchooks",
        "encode_default_values", "no_encode_default_values", "decode_default_array",
        "no_decode_default_array", "encode_order", "no_encode_order", "decode_default_message",
        "no_decode_default_message" }
      for _, o in ipairs(options) do
        local ok, err = pcall(pb.option, o)
        check(ok, o, tostring(err))
      end
    )");
    EXPECT_NE(Error("pb.option('int64_as_octal')").find("unknown option 'int64_as_octal'"), std::string::npos);
}

TEST_F(PbCodec, EncodeOptionsChangeTheBytes) {
    // `encode_order` is needed before exact bytes can be compared, because Lua leaves the order of
    // table keys open. The fields then follow their numbers: 1, 3, 11, 14, 16. The tag of field 16
    // is 16*8 = 128, which no longer fits in seven bits and so takes two bytes, 80 01, before the
    // value 02.
    Lua(R"(
      check(pb.encode("t.Scalars", { i32 = 0, str = "" }) == "", "zeros left out")
      pb.option("encode_default_values")
      check(pb.encode("t.Scalars", { i32 = 0 }) == "\x08\x00", "encode_default_values")
      pb.option("no_encode_default_values")
      pb.option("encode_order")
      local m = { i32 = 1, str = "s", b = true, u32 = 2, color = "BLUE" }
      local first = pb.encode("t.Scalars", m)
      check(first == "\x08\x01\x18\x02\x58\x01\x72\x01s\x80\x01\x02", pb.tohex(first))
    )");
}

TEST_F(PbCodec, SixtyFourBitIntegers) {
    // Lua integers are signed, so an unsigned value above 2^63-1 comes back as a float, or as text
    // under the string options. Floats in that range are 2048 apart, which is why 2^63 + 2048
    // survives exactly while 2^64-1 rounds to 2^64. As a string, -5 stays a number because it
    // fits, while 2^63, one past the largest Lua integer, becomes text. `int64_as_number` is
    // restored before the input forms are compared with plain integers.
    Lua(R"(
      local max = "#18446744073709551615"
      local d = pb.decode("t.Scalars", pb.encode("t.Scalars", { i64 = math.maxinteger, u64 = max }))
      check(d.i64 == math.maxinteger and math.type(d.i64) == "integer", "int64 as a number")
      check(d.u64 > 0, "unsigned never negative", tostring(d.u64))
      local big = 2^63 + 2048
      check(pb.decode("t.Scalars", pb.encode("t.Scalars", { u64 = big })).u64 == big, "large unsigned as a float")
      -- the largest comes back as 2^64, the float nearest it, and encodes again as the largest
      check(pb.encode("t.Scalars", { u64 = d.u64 }) == pb.encode("t.Scalars", { u64 = max }), "round trip of the largest")
      check(not pcall(pb.encode, "t.Scalars", { u64 = 2^64 * 2 }), "beyond 64 bits refused")

      pb.option("int64_as_string")
      d = pb.decode("t.Scalars", pb.encode("t.Scalars", { i64 = -5, u64 = max, f64 = "#9223372036854775808" }))
      check(d.i64 == -5 and math.type(d.i64) == "integer", "fits: stays a number")
      check(d.u64 == max, "beyond the integers: text", tostring(d.u64))
      check(d.f64 == "#9223372036854775808", tostring(d.f64))
      pb.option("int64_as_hexstring")
      d = pb.decode("t.Scalars", pb.encode("t.Scalars", { u64 = max }))
      check(d.u64 == "#0xFFFFFFFFFFFFFFFF", tostring(d.u64))
      pb.option("int64_as_number")

      local inputs = { { "#123", 123 }, { "123", 123 }, { "#-5", -5 }, { "-5", -5 }, { "0x10", 16 }, { "#0x10", 16 } }
      for _, c in ipairs(inputs) do
        check(pb.decode("t.Scalars", pb.encode("t.Scalars", { i64 = c[1] })).i64 == c[2], c[1])
      end
    )");
}

TEST_F(PbCodec, EncodingAcceptsWhatTheModuleAccepts) {
    // Booleans follow Lua truth, so 0 encodes as true. `false` is expected back as nil because it
    // is a proto3 default left out of the bytes, and `no_default_values` stops decoding from
    // adding it again. These results are compared with `==`, so 3 and 3.0 count as equal. The
    // refusals must give both the reason and the full field name, and find runs in plain mode so
    // the dots in that name are not patterns.
    Lua(R"(
      local ok = {
        { "b", 0, true }, { "b", 1, true }, { "b", "yes", true }, { "b", false, nil },
        { "i32", 3.0, 3 }, { "i32", "42", 42 }, { "i32", "#42", 42 }, { "u32", "0x10", 16 },
        { "db", 2, 2.0 }, { "db", "1.5", 1.5 }, { "color", 1, "GREEN" },
      }
      pb.option("no_default_values")
      for _, c in ipairs(ok) do
        local back = pb.decode("t.Scalars", pb.encode("t.Scalars", { [c[1]] = c[2] }))[c[1]]
        check(back == c[3], c[1], tostring(c[2]), "->", tostring(back))
      end
      local bad = {
        { "i32", 3.5, "fraction" }, { "i32", "abc", "integer format error" }, { "i32", {}, "number/string expected" },
        { "str", 5, "string expected" }, { "color", "PURPLE", "unknown enum name 'PURPLE'" },
        { "db", "x", "number expected" },
      }
      for _, c in ipairs(bad) do
        local okay, err = pcall(pb.encode, "t.Scalars", { [c[1]] = c[2] })
        check(not okay and err:find(c[3], 1, true) and err:find("t.Scalars." .. c[1], 1, true), c[1], tostring(err))
      end
      local okay, err = pcall(pb.encode, "t.Outer", { one = 5 })
      check(not okay and err:find("table expected", 1, true), tostring(err))
      okay, err = pcall(pb.encode, "t.Outer", { packed = { 1, "z" } })
      check(not okay and err:find("integer format error", 1, true), tostring(err))
      -- keys the schema does not know are no fields
      check(pb.encode("t.Scalars", { nope = 1, [1] = 2, i32 = 1 }) == "\x08\x01", "unknown keys skipped")
    )");
}

TEST_F(PbCodec, BadPayloadsRaiseWithTypeAndOffset) {
    // The offset is where the failing field's tag starts. In 08 01 72 05 'a' 'b' the first field
    // takes bytes 0 and 1, and the next, at byte 2, claims five bytes with two left. An error
    // inside a nested message or map entry names that inner type. The skipped fields all have
    // number 99: 99*8 = 792 is written 98 06, and the low bits select the wire type. The depth
    // test wraps a body 500 times and needs `varint`, as the lengths soon pass 127.
    Lua(R"(
      local cases = {
        { "t.Scalars", "\x08", "at byte 0", "varint" },
        { "t.Scalars", "\x08\x01\x72\x05ab", "at byte 2", "runs past the end" },
        { "t.Scalars", "\x0a\x01\x00", "at byte 0", "came as length-delimited" },
        { "t.Scalars", "\x08" .. string.rep("\xff", 11), "at byte 0", "varint" },
        { "t.Scalars", "\x00", "at byte 0", "field number 0" },
        { "t.Scalars", "\x9f\x06\x01", "at byte 0", "wire type 7" },
        { "t.Scalars", "\x0c", "at byte 0", "group end" },
        { "t.Scalars", "\x9b\x06\x08\x01", "at byte 0", "group not closed" },
        { "t.Inner", "\x10\x01\x12\x02\x01", "at byte 2", "runs past the end" },
        { "t.Outer", "\x0a\x03\x08\x01", "at byte 0", "runs past the end" },
        { "t.Outer", "\x0a\x02\x08\xff", "t.Inner", "varint" },
        { "t.Outer", "\x2a\x02\x08\x01", "t.Outer.CountsEntry", "came as varint" },
        { "t.Scalars", "\x3d\x01\x02", "at byte 0", "truncated fixed32" },
      }
      for i, c in ipairs(cases) do
        local ok, err = pcall(pb.decode, c[1], c[2])
        check(not ok, "case", i, "decoded")
        check(err:find(c[3], 1, true) and err:find(c[4], 1, true), "case", i, err)
      end
      -- an unknown field of every wire type is skipped
      local unknown = "\x98\x06\x01" .. "\x99\x06" .. string.rep("\0", 8) .. "\x9a\x06\x02ab" ..
                      "\x9d\x06" .. string.rep("\0", 4) .. "\x9b\x06\x98\x06\x01\x9c\x06"
      check(pb.decode("t.Scalars", unknown .. "\x08\x05").i32 == 5, "unknown fields skipped")
      -- nesting from outside is bounded, not recursion
      local b = ""
      for _ = 1, 500 do b = "\x0a" .. varint(#b) .. b end
      local ok, err = pcall(pb.decode, "t.Node", b)
      check(not ok and err:find("nested too deeply", 1, true), tostring(err))
    )");
}

TEST_F(PbCodec, GroupsRoundTrip) {
    // A group has no length; it runs from its start tag to its end tag. For `opt`, number 6, these
    // are 6*8+3 = 0x33 and 6*8+4 = 0x34, with `x` between them as 38 03. Dropping the last byte
    // leaves the group open, and decoding must refuse it. `r` is set because the schema marks it
    // as required.
    Lua(R"(
      local bytes = pb.encode("t2.Old", { r = 1, opt = { x = 3 }, many = { { y = "a" }, { y = "b" } } })
      check(bytes:find("\x33\x38\x03\x34", 1, true), "group start, x, group end", pb.tohex(bytes))
      local d = pb.decode("t2.Old", bytes)
      check(d.opt.x == 3 and #d.many == 2 and d.many[2].y == "b", "decoded")
      check(not pcall(pb.decode, "t2.Old", "\x33\x38\x03"), "unclosed group refused")
    )");
}

TEST_F(PbCodec, ExtensionsAreOrdinaryFields) {
    // Extension fields sit directly in the message's table under their own names. Number 100 gives
    // the tag 800, which is 6*128 + 32 and so is written a0 06, followed by the value 05.
    Lua(R"(
      local bytes = pb.encode("t2.Old", { r = 1, ext_num = 5, ext_text = "e" })
      check(bytes:find("\xa0\x06\x05", 1, true), "field 100 on the wire", pb.tohex(bytes))
      local d = pb.decode("t2.Old", bytes)
      check(d.ext_num == 5 and d.ext_text == "e" and d.r == 1, "decoded")
      check(select(2, pb.field("t2.Old", "ext_num")) == 100, "listed")
    )");
}

TEST_F(PbCodec, LoadReplacesAFileOfTheSameName) {
    // The file name decides what is replaced, so both compiled sets use "hot.proto". Field `a`
    // must vanish when the second set loads, not merely be joined by `b`. In the import case
    // user.proto is not loaded again: if User still held the old Base, `c` would be an unknown
    // key, dropped on encoding, and would not come back as 5.
    Lua(R"(
      local v1 = protoc:compile('syntax = "proto3"; message Hot { int32 a = 1; }', "hot.proto")
      local v2 = protoc:compile('syntax = "proto3"; message Hot { string b = 2; }', "hot.proto")
      check(pb.load(v1) == true, "first load")
      check(pb.load(v1) == true, "same set again")
      check(pb.decode("Hot", pb.encode("Hot", { a = 3 })).a == 3, "v1 works")
      check(pb.load(v2) == true, "changed file")
      check(pb.field("Hot", "a") == nil and pb.field("Hot", "b") == "b", "v2 replaced v1")
      check(pb.decode("Hot", pb.encode("Hot", { b = "x" })).b == "x", "v2 works")
      -- the other files stay
      check(pb.type("t.Outer") == ".t.Outer", "t.proto still loaded")
      -- protoc:load of a changed text replaces too
      check(protoc:load('syntax = "proto3"; message Hot { bool c = 3; }', "hot.proto"), "protoc reload")
      check(pb.field("Hot", "c") == "c" and pb.field("Hot", "b") == nil, "protoc replaced")
      -- a file others import is replaced under them
      check(protoc:load('syntax = "proto3"; message Base { int32 a = 1; }', "base.proto"), "base")
      check(protoc:load('syntax = "proto3"; import "base.proto"; message User { Base b = 1; }', "user.proto"), "user")
      check(protoc:load('syntax = "proto3"; message Base { int32 a = 1; int32 c = 2; }', "base.proto"), "base v2")
      check(pb.decode("User", pb.encode("User", { b = { c = 5 } })).b.c == 5, "user sees base v2")
    )");
}

TEST_F(PbCodec, LoadAnswersFalseAndThePositionOnFailure) {
    // Positions count from 1 and point to the start of the file entry that failed. In the second
    // case 0a 00 is an empty entry filling bytes 1 and 2, so the broken one starts at 3. The
    // missing import is found by `pb.load` and not by `protoc:compile`, and a refused set must
    // leave neither its own type behind nor the loaded schema changed.
    Lua(R"(
      local ok, pos = pb.load("\x0a\x05ab")
      check(ok == false and pos == 1, "truncated set", tostring(ok), tostring(pos))
      ok, pos = pb.load("\x0a\x00\x0a\x02\xff\xff")
      check(ok == false and pos == 3, "second file broken", tostring(pos))
      local needs = protoc:compile('syntax = "proto3"; import "missing.proto"; message M { int32 a = 1; }', "needs.proto")
      ok = pb.load(needs)
      check(ok == false and pb.type("M") == nil, "missing import")
      check(pb.type("t.Outer") ~= nil, "the schema stays as it was")
      ok = pb.load(protoc:compile('syntax = "proto3"; message Fine { int32 a = 1; }', "fine.proto"))
      check(ok == true, "a good set loads")
    )");
}

TEST_F(PbCodec, UnnamedCompilesEachLoad) {
    // If unnamed texts shared one file name, loading U2 would replace U1 as in the reload test.
    // The loop at the end therefore looks for the four types together, two from `protoc:load` and
    // two from compiled sets.
    Lua(R"(
      check(protoc:load('syntax = "proto3"; message U1 { int32 a = 1; }'), "first")
      check(protoc:load('syntax = "proto3"; message U2 { int32 a = 1; }'), "second")
      check(pb.load(protoc:compile('syntax = "proto3"; message U3 { int32 a = 1; }')), "compiled")
      check(pb.load(protoc:compile('syntax = "proto3"; message U4 { int32 a = 1; }')), "compiled again")
      for _, n in ipairs { "U1", "U2", "U3", "U4" } do check(pb.type(n) == "." .. n, n) end
    )");
}

TEST_F(PbCodec, ClearRemovesOneTypeOrAll) {
    // Loading t.proto again with the same text must restore the removed type, so an unchanged file
    // cannot simply be skipped after a clear. The listed names start with a dot, which is why the
    // loop compares with ".t.Inner". Without an argument, `clear` also drops the proto2 schema.
    Lua(R"(
      check(pb.clear("t.Inner") == true, "cleared")
      check(pb.type("t.Inner") == nil and not pcall(pb.encode, "t.Inner", {}), "gone")
      check(pb.type("t.Outer") ~= nil, "others stay")
      local found = false
      for name in pb.types() do found = found or name == ".t.Inner" end
      check(not found, "not listed")
      check(protoc:load(P3, "t.proto"), "loading its file again")
      check(pb.type("t.Inner") == ".t.Inner", "brings it back")
      pb.clear()
      check(pb.type("t.Outer") == nil and pb.type("t2.Old") == nil, "all gone")
      check(protoc:load(P3, "t.proto") and pb.type("t.Outer"), "and loads again")
    )");
}

TEST_F(PbCodec, ProtocParsesWhatTheTextsUseQuietly) {
    // Capture starts before the first load so that a warning printed while parsing is seen;
    // reading the captured text below also ends the capture. common.proto is loaded ahead of
    // shop.proto, which imports it, whereas descriptor.proto is imported without the test loading
    // it.
    testing::internal::CaptureStderr();
    Lua(R"(
      check(protoc:load([[
        package common;
        message Money { optional int64 amount = 1; }
      ]], "common.proto"), "proto2 without a syntax line")
      check(protoc:load([[
        syntax = "proto3";
        package shop;
        import "common.proto";
        import "google/protobuf/descriptor.proto";
        option java_package = "x.y";
        extend google.protobuf.FieldOptions { int32 weight = 50001; }
        message Shop {
          message Offer { common.Money price = 1; int32 id = 2 [deprecated = true, (weight) = 3]; }
          repeated Offer offers = 1;
          map<string, Offer> by_name = 2;
          oneof pay { int32 gems = 3; int32 gold = 4; }
          enum Kind { NONE = 0; SALE = 1; }
          Kind kind = 5;
        }
      ]], "shop.proto"), "proto3 with imports, options, nesting")
      local d = pb.decode("shop.Shop", pb.encode("shop.Shop", {
        offers = { { price = { amount = 5 }, id = 1 } }, by_name = { a = { id = 2 } }, gold = 3, kind = "SALE" }))
      check(d.offers[1].price.amount == 5 and d.by_name.a.id == 2 and d.pay == "gold" and d.kind == "SALE", "works")
    )");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The expected texts start with file, line and column, both counted from 1. In `message {
    // broken` the brace stands at column 9, where a name should be. The two enums collide over Z
    // because protobuf puts enum values in the scope around the enum and not inside it.
    const struct {
        const char* text;
        const char* expected;
    } refused[] = {
        {"message { broken", "bad.proto:1:9:"},
        {"syntax = \"proto3\";\nmessage A {\n  int32 a = 1;\n  int32 a = 2;\n}",
         "bad.proto:4:9: \"a\" is already defined"},
        {"syntax = \"proto3\";\nmessage A { Unknown u = 1; }", "bad.proto:2:13: "},
        {"syntax = \"proto3\";\nenum E { Z = 0; }\nenum F { Z = 0; }", "bad.proto:3:10: \"Z\" is already defined"},
        {"syntax = \"proto3\";\n\nimport \"nowhere.proto\";", "bad.proto:3:1: import 'nowhere.proto'"},
    };
    for (const auto& c : refused) {
        // The text travels as a global and is not spliced into the chunk, so its quotes and line
        // breaks need no escaping for Lua.
        env.SetGlobal("TEXT", std::string(c.text));
        std::string err = Error("protoc:load(TEXT, 'bad.proto')");
        EXPECT_NE(err.find(c.expected), std::string::npos) << c.text << " -> " << err;
    }
}

}  // namespace
