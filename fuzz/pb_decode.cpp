// Server payloads through the scripts' pb.decode: bad bytes must give a Lua error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/script/ScriptEnv.h"

namespace {
// The schema mixes a self-referencing message, a map, repeated fields and several scalar
// encodings, so varied bytes reach different decoding paths. Only pb.decode is under pcall;
// encoding a decoded table again runs outside it.
const char* kSetup = R"(
    pb = require('pb')
    require('protoc'):load([[
        syntax = "proto3";
        package game;
        enum Kind { NONE = 0; HERO = 1; }
        message Pos { sint32 x = 1; fixed32 y = 2; }
        message Node { Node next = 1; int64 v = 2; }
        message Unit {
            int64 id = 1; string name = 2; Kind kind = 3; Pos pos = 4; repeated int32 skills = 5;
            map<string, Pos> places = 6; repeated Pos path = 7; double hp = 8; bool alive = 9;
            bytes blob = 10; Node chain = 11; uint64 big = 12;
        }
    ]], 'game.proto')
    function Decode(bytes)
        local ok, t = pcall(pb.decode, 'game.Unit', bytes)
        if ok then pb.encode('game.Unit', t) end
    end
)";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::script::ScriptEnv env;
    // Built on the first input only and reused afterwards. It needs env, so env has to be declared
    // before it.
    static platform::script::LuaRef decode = [] {
        env.DoString(kSetup, "setup");
        return env.Global("Decode");
    }();
    // The explicit size keeps zero bytes inside the input.
    platform::script::Call(decode, std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
