// pb.encode / pb.decode of a large game message and a small login message, from Lua, as the
// scripts call them; the VM control builds a table of the same shape without pb at all.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/script/ScriptEnv.h"

// Heap allocations of the host side (operator new), counted to show what a call costs beyond
// the Lua values it makes.
std::atomic<long> g_hostAllocations{0};

// gcc takes the free() of memory from this malloc-backed operator new for a mismatch
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    // Relaxed order is enough, because only the total matters and no other data is published
    // through the counter.
    g_hostAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which operator new must not do, so a request for zero bytes
    // becomes one byte. The standard array forms call this function too, so new[] is counted as
    // well.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Both forms must use free, because the memory comes from malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// Lua's own allocations (new blocks and growth), counted through a wrapping allocator.
struct LuaAllocCount {
    // The allocator that was replaced, and below it the opaque pointer it expects on each call.
    lua_Alloc inner = nullptr;
    void* innerData = nullptr;
    long count = 0;
};

// Lua uses one function to allocate, resize and free. With a null ptr, osize is not the size of a
// block, so the old size is taken as 0. Growing from 32 to 64 bytes counts, shrinking from 64 to
// 32 does not, and a free (nsize 0) cannot count. The result is passed on unchanged, including
// null on failure.
void* CountingAlloc(void* ud, void* ptr, size_t osize, size_t nsize) {
    auto* c = static_cast<LuaAllocCount*>(ud);
    if (nsize > (ptr ? osize : 0)) ++c->count;
    return c->inner(c->innerData, ptr, osize, nsize);
}

// Runs once as a single chunk: the schema must load before any message is encoded by type name.
// Each Make function returns a closure that does n calls, with type name, message and pb function
// held as locals so that global lookups stay out of the timing. MakeDecode checks one round trip
// first; a field the message type lacks is nil on both sides and so compares equal. The sink
// variables hold the latest result, and the one before becomes garbage.
const char* kSchemaAndMessages = R"LUA(
pb = require "pb"
local protoc = require "protoc"
assert(protoc:load([[
syntax = "proto3";
package bench;
message Vec2 { int32 x = 1; int32 y = 2; }
message Item { int32 id = 1; int32 count = 2; int64 uid = 3; }
message Hero {
  int32 id = 1; int32 level = 2; int32 star = 3; int64 power = 4;
  repeated int32 skills = 5; string name = 6;
}
enum Camp { CAMP_NONE = 0; CAMP_RED = 1; CAMP_BLUE = 2; }
message PlayerInfo {
  int64 uid = 1; string name = 2; int32 level = 3; int64 exp = 4; int32 vip = 5;
  int64 power = 6; string guild_name = 7; int64 guild_id = 8; int32 server_id = 9;
  int32 avatar = 10; Camp camp = 11; Vec2 pos = 12; repeated Hero heroes = 13;
  repeated Item items = 14; repeated int32 buffs = 15; repeated string tags = 16;
  int64 last_login = 17; bool online = 18; double rate = 19; map<int32, int32> res = 20;
  string signature = 21;
}
message LoginReq { string account = 1; string token = 2; int32 server_id = 3; int32 platform = 4; string version = 5; }
]], "bench.proto"))

local player = {
   uid = 1234567890123, name = "Commander_Alpha", level = 57, exp = 98765432, vip = 8,
   power = 4567890123, guild_name = "Iron Wolves", guild_id = 77001234, server_id = 1042,
   avatar = 30015, camp = "CAMP_BLUE", pos = { x = 512, y = -348 },
   heroes = {}, items = {}, buffs = {}, tags = {}, last_login = 1735200000, online = true,
   rate = 0.875, res = {}, signature = string.rep("For the alliance! ", 6),
}
for i = 1, 8 do
   player.heroes[i] = { id = 100 + i, level = 40 + i, star = i % 6, power = 150000 + i * 1234,
                        skills = { 1000 + i, 2000 + i, 3000 + i, 4000 + i }, name = "hero_" .. i }
end
for i = 1, 24 do player.items[i] = { id = 5000 + i, count = i * 7, uid = 900000000 + i } end
for i = 1, 30 do player.buffs[i] = i * 37 end
for i = 1, 6 do player.tags[i] = "tag_" .. i .. "_x" end
for i = 1, 8 do player.res[i] = i * 10000 end

local login = { account = "player_0042@example", token = "8f14e45fceea167a5a36dedd4bea2543",
                server_id = 1042, platform = 2, version = "1.12.305" }

Messages = { PlayerInfo = { "bench.PlayerInfo", player }, LoginReq = { "bench.LoginReq", login } }

function MakeEncode(label, n)
   local tname, msg = Messages[label][1], Messages[label][2]
   local encode = pb.encode
   return function() for _ = 1, n do encode(tname, msg) end end
end

function MakeDecode(label, n)
   local tname, msg = Messages[label][1], Messages[label][2]
   local bytes = pb.encode(tname, msg)
   local back = pb.decode(tname, bytes)
   assert(back.name == msg.name and back.account == msg.account)
   local decode = pb.decode
   local sink
   return function() for _ = 1, n do sink = decode(tname, bytes) end end
end

function EncodedSize(label)
   return #pb.encode(Messages[label][1], Messages[label][2])
end

local function build()
   local t = { uid = player.uid, name = player.name, level = player.level, pos = { x = 1, y = 2 },
               heroes = {}, items = {}, buffs = {} }
   for i = 1, 8 do t.heroes[i] = { id = i, level = i, star = i, power = i, skills = { 1, 2, 3, 4 }, name = "h" } end
   for i = 1, 24 do t.items[i] = { id = i, count = i, uid = i } end
   for i = 1, 30 do t.buffs[i] = i end
   return t
end
function MakeVmControl(n)
   local sink
   return function() for _ = 1, n do sink = build() end end
end
)LUA";

// The loop over these calls runs inside Lua, so the cost of entering Lua from the host is spread
// over 64 calls.
constexpr int kCallsPerRun = 64;

// Owns the Lua state and its allocation counter. The counting allocator goes in after the script
// has run, so loading the schema and building the messages are not counted. Blocks made earlier
// can still be resized or freed through it, since it forwards to the same inner allocator.
struct Bench {
    platform::script::ScriptEnv env;
    LuaAllocCount luaAllocs;
    Bench() {
        env.DoString(kSchemaAndMessages, "pb_bench");
        luaAllocs.inner = lua_getallocf(env.state(), &luaAllocs.innerData);
        // Lua keeps the address of luaAllocs, so a Bench must stay where it was built.
        lua_setallocf(env.state(), CountingAlloc, &luaAllocs);
    }
};

// Built on first use and shared by all the benchmarks here, so the schema is parsed once and the
// object does not move.
Bench& Shared() {
    static Bench bench;
    return bench;
}

// Asks the Lua maker for a closure, warms it with one call, then times it. A null label is for
// makers that take only the call count and work on no message; it also leaves out the "bytes"
// counter.
void Run(benchmark::State& state, const std::string& maker, const char* label) {
    Bench& b = Shared();
    platform::script::LuaRef run =
        label ? platform::script::Call<platform::script::LuaRef>(b.env.Global(maker), std::string(label), kCallsPerRun)
              : platform::script::Call<platform::script::LuaRef>(b.env.Global(maker), kCallsPerRun);
    platform::script::Call(run);  // warm: buffers and caches exist
    // Both baselines are read after the warm-up call, so allocations that happen only once are
    // left out.
    long host = g_hostAllocations.load();
    long lua = b.luaAllocs.count;
    for (auto _ : state) platform::script::Call(run);
    double calls = static_cast<double>(state.iterations() * kCallsPerRun);
    // Allocations per pb call, not per iteration: 192 new host allocations in one iteration of 64
    // calls would show as 3.
    state.counters["host_allocs"] = static_cast<double>(g_hostAllocations.load() - host) / calls;
    state.counters["lua_allocs"] = static_cast<double>(b.luaAllocs.count - lua) / calls;
    // A full collection outside the timed loop clears this benchmark's garbage, so the next one
    // does not pay for it. It comes after the counters are read and does not affect them.
    lua_gc(b.env.state(), LUA_GCCOLLECT);
    state.SetItemsProcessed(state.iterations() * kCallsPerRun);
    // time per call, the figure to compare
    state.counters["per_call"] = benchmark::Counter(static_cast<double>(state.iterations() * kCallsPerRun),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Encodes the message once more, after timing, to report its size on the wire.
    if (label) state.counters["bytes"] = platform::script::Call<int>(b.env.Global("EncodedSize"), std::string(label));
}

void BM_EncodePlayerInfo(benchmark::State& state) { Run(state, "MakeEncode", "PlayerInfo"); }
void BM_DecodePlayerInfo(benchmark::State& state) { Run(state, "MakeDecode", "PlayerInfo"); }
void BM_EncodeLoginReq(benchmark::State& state) { Run(state, "MakeEncode", "LoginReq"); }
void BM_DecodeLoginReq(benchmark::State& state) { Run(state, "MakeDecode", "LoginReq"); }
// Floor of the Lua side: building a table of PlayerInfo's shape in plain Lua.
void BM_VmControl(benchmark::State& state) { Run(state, "MakeVmControl", nullptr); }

BENCHMARK(BM_EncodePlayerInfo);
BENCHMARK(BM_DecodePlayerInfo);
BENCHMARK(BM_EncodeLoginReq);
BENCHMARK(BM_DecodeLoginReq);
BENCHMARK(BM_VmControl);

}  // namespace
