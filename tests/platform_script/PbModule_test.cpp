/*
 * Runs short Lua chunks against a protobuf schema and compares the results in C++. Each test gets
 * a new ScriptEnv, in which SetUp compiles the schema text and leaves pb and protoc as Lua
 * globals. A test's chunks store what they decode in a global such as d, and Eval reads it back as
 * a C++ value. Options set with pb.option stay in effect for later chunks of the same test, so the
 * order of lines matters there.
 */
#include <gtest/gtest.h>

#include "platform/script/ScriptEnv.h"

using platform::script::LuaError;
using platform::script::ScriptEnv;

namespace {

const char* kProto = R"(
  syntax = "proto3";
  package game;
  enum Kind { NONE = 0; HERO = 1; TROOP = 2; }
  message Pos { int32 x = 1; int32 y = 2; }
  message Unit {
    int64 id = 1;
    string name = 2;
    Kind kind = 3;
    Pos pos = 4;
    repeated int32 skills = 5;
    map<string, int32> stats = 6;
    repeated Pos path = 7;
    double hp = 8;
    bool alive = 9;
  }
)";

struct Pb : ::testing::Test {
    ScriptEnv env;
    void SetUp() override {
        env.SetGlobal("PROTO", std::string(kProto));
        // PROTO has to be set before this chunk reads it. pb and protoc are assigned without local
        // so that later chunks see them, and assert turns a failed load into a Lua error.
        env.DoString("pb = require('pb') protoc = require('protoc') assert(protoc:load(PROTO, 'game.proto'))");
    }
    template <class T>
    T Eval(const std::string& code) {
        return platform::script::Call<T>(env.LoadString(code));
    }
};

TEST_F(Pb, NestedMessageRoundTrip) {
    env.DoString(R"(
        local u = { id = 9007199254740993, name = "Ann", kind = "HERO", pos = { x = 3, y = -4 },
                    skills = { 7, 8, 9 }, stats = { atk = 10, def = 20 },
                    path = { { x = 1, y = 1 }, { x = 2, y = 2 } }, hp = 0.5, alive = true }
        local bytes = pb.encode("game.Unit", u)
        d = pb.decode(".game.Unit", bytes)
    )");
    // The id is 2^53 + 1, which a double can't hold: a trip through a float would give
    // 9007199254740992.
    EXPECT_TRUE(Eval<bool>("return math.type(d.id) == 'integer' and d.id == 9007199254740993"));
    EXPECT_EQ(Eval<std::string>("return d.name .. d.kind"), "AnnHERO");
    EXPECT_EQ(Eval<int>("return d.pos.x * 10 + d.pos.y"), 26);
    EXPECT_EQ(Eval<int>("return #d.skills + d.skills[3]"), 12);
    EXPECT_EQ(Eval<int>("return d.stats.atk + d.stats.def"), 30);
    EXPECT_EQ(Eval<int>("return d.path[2].y"), 2);
    EXPECT_TRUE(Eval<bool>("return d.alive and d.hp == 0.5"));
}

TEST_F(Pb, OptionsEnumsDefaultsAndIntrospection) {
    env.DoString("pb.option('enum_as_value') d = pb.decode('game.Unit', pb.encode('game.Unit', {kind = 2}))");
    EXPECT_EQ(Eval<int>("return d.kind"), 2);
    env.DoString("pb.option('int64_as_string') d = pb.decode('game.Unit', pb.encode('game.Unit', {id = 5}))");
    EXPECT_EQ(Eval<std::string>("return d.id"), "5");
    env.DoString("pb.option('use_default_values') d = pb.decode('game.Unit', '')");
    EXPECT_TRUE(Eval<bool>("return d.name == '' and d.alive == false"));
    EXPECT_EQ(Eval<int>("return pb.enum('game.Kind', 'TROOP')"), 2);
    EXPECT_EQ(Eval<std::string>("return pb.enum('game.Kind', 1)"), "HERO");
    // pb.type gives the full name with its leading dot, the short name and the kind, here joined
    // into one string.
    EXPECT_EQ(Eval<std::string>("local n, b, k = pb.type('game.Pos') return n .. b .. k"), ".game.PosPosmessage");
    EXPECT_EQ(Eval<int>("local _, num = pb.field('game.Unit', 'pos') return num"), 4);
    EXPECT_EQ(Eval<int>("local n = 0 for name in pb.fields('game.Unit') do n = n + 1 end return n"), 9);
    EXPECT_TRUE(
        Eval<bool>("local seen = {} for name in pb.types() do seen[name] = true end return seen['.game.Unit'] and "
                   "seen['.game.Kind']"));
    EXPECT_EQ(Eval<std::string>("return pb.tohex('\\1\\255')"), "01 FF");
    EXPECT_EQ(Eval<std::string>("return pb.fromhex('01 ff')"), "\x01\xff");
    // Comes last because it drops the schema that the lines above rely on.
    env.DoString("pb.clear()");
    EXPECT_TRUE(Eval<bool>("return pb.type('game.Unit') == nil"));
}

TEST_F(Pb, BadInputIsALuaError) {
    // Each 0xFF byte announces another varint byte, so the input ends inside the first tag.
    EXPECT_THROW(env.DoString("pb.decode('game.Unit', '\\255\\255\\255')"), LuaError);
    EXPECT_THROW(env.DoString("pb.encode('game.Nope', {})"), LuaError);
    EXPECT_THROW(env.DoString("pb.encode('game.Unit', {name = 5})"), LuaError);
    EXPECT_THROW(env.DoString("pb.encode('game.Unit', {kind = 'WIZARD'})"), LuaError);
    EXPECT_THROW(env.DoString("pb.encode('game.Unit', {pos = {x = 'a'}})"), LuaError);
    // a table that contains itself ends with an error, not a stack overflow
    env.DoString(R"(protoc:load("syntax=\"proto3\"; message Node { Node next = 1; }", "node.proto"))");
    EXPECT_THROW(env.DoString("local t = {} t.next = t pb.encode('Node', t)"), LuaError);
    EXPECT_THROW(env.DoString("protoc:load('message { broken', 'bad.proto')"), LuaError);
    // pb.load reports failure through its result instead of raising; the parentheses keep just the
    // first value.
    EXPECT_FALSE(Eval<bool>("return (pb.load('\\255garbage'))"));
}

TEST_F(Pb, BinaryDescriptorSetLoads) {
    // compile returns the descriptor set and pb.load registers it as a separate step. ok is global
    // so that the next chunk can read it.
    env.DoString(
        "local set = protoc:compile('syntax=\"proto3\"; message Ping { uint32 seq = 1; }', 'ping.proto') "
        "ok = pb.load(set)");
    EXPECT_TRUE(Eval<bool>("return ok"));
    EXPECT_EQ(Eval<int>("return pb.decode('Ping', pb.encode('Ping', {seq = 77})).seq"), 77);
}

}  // namespace
