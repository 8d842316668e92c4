// The Lua bridge's hot paths beside their plain floors.
#include <benchmark/benchmark.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <openssl/evp.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/io/ScriptCipher.h"

#include "core/tables/ConfigData.h"
#include "lua/ILuaScriptCache.h"
#include "lua/LuaBehaviour.h"
#include "lua/LuaEntrance.h"
#include "lua/MD5Helper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "platform/script/ScriptEnv.h"

namespace {

// Times the crossings between host code and Lua, and sets most of them beside a floor written
// directly against the C API or library underneath. Counter is the object that scripts call into;
// the next group calls script functions from the host, and the last two load encrypted modules and
// decode protobuf messages. Scripts, references and messages are prepared before the timed loops,
// so these hold the crossing itself. Benchmarks that use the LuaEntrance singleton must dispose
// and reset it at the end, because a later one starts it again.
struct Counter {
    int64_t value = 0;
    int64_t Add(int64_t n) { return value += n; }
};

// Must equal the 1000 written in the Lua loops: items processed are iterations times this value,
// so changing one alone falsifies the rate.
constexpr int kCallsPerRun = 1000;

void BM_BoundMethodFromLua(benchmark::State& state) {
    platform::script::ScriptEnv env;
    env.BindClass<Counter>("Counter").Method("Add", &Counter::Add);
    auto counter = std::make_shared<Counter>();
    env.SetGlobal("c", counter);
    // The chunk is compiled once, and its local c spares the loop a global lookup on each call.
    // What remains per step is the method lookup and the call.
    auto run = env.LoadString("local c = c for i = 1, 1000 do c:Add(1) end");
    for (auto _ : state) platform::script::Call(run);
    state.SetItemsProcessed(state.iterations() * kCallsPerRun);
}
BENCHMARK(BM_BoundMethodFromLua);

int RawAdd(lua_State* L) {
    // The userdata block holds a pointer to the Counter and not the Counter itself, hence the
    // double pointer. The argument's type is not checked, which keeps the floor low and is enough
    // for the one script that calls it.
    auto* c = *static_cast<Counter**>(lua_touserdata(L, 1));
    lua_pushinteger(L, c->Add(lua_tointeger(L, 2)));
    return 1;
}

// Floor: a hand-written lua_CFunction doing the same work on a raw pointer userdata.
void BM_RawCFunctionFloor(benchmark::State& state) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    Counter counter;
    *static_cast<Counter**>(lua_newuserdatauv(L, sizeof(Counter*), 0)) = &counter;
    // The outer table becomes the metatable and the inner one its __index, where c:Add finds the
    // function. Each lua_setfield pops the value it stores, so the metatable is on top for
    // lua_setmetatable and the userdata for lua_setglobal.
    lua_newtable(L);
    lua_newtable(L);
    lua_pushcfunction(L, RawAdd);
    lua_setfield(L, -2, "Add");
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "c");
    luaL_loadstring(L, "local c = c for i = 1, 1000 do c:Add(1) end");
    // luaL_ref pops the compiled chunk and keeps it in the registry. lua_pcall consumes the
    // function it calls, so each iteration pushes it again from there.
    int run = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, run);
        lua_pcall(L, 0, 0, 0);
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerRun);
    lua_close(L);
}
BENCHMARK(BM_RawCFunctionFloor);

void BindCounter(platform::script::ScriptEnv& env) { env.BindClass<Counter>("Counter").Method("Add", &Counter::Add); }

// A class that also has a property: methods and the property's getter share the lookup.
void BindCounterWithValue(platform::script::ScriptEnv& env) {
    // The getter is a lambda that receives the object, so reading c.value from Lua runs host code.
    env.BindClass<Counter>("Counter").Method("Add", &Counter::Add).Property("value", [](Counter* c) {
        return c->value;
    });
}

// Runs `loop` (1000 steps over the global `c`, a bound Counter) once per iteration.
void RunCounterLoop(benchmark::State& state, void (*bind)(platform::script::ScriptEnv&), const char* loop) {
    platform::script::ScriptEnv env;
    bind(env);
    env.SetGlobal("c", std::make_shared<Counter>());
    auto run = env.LoadString(loop);
    for (auto _ : state) platform::script::Call(run);
    state.SetItemsProcessed(state.iterations() * kCallsPerRun);
}

// The same call with the method fetched once into a local: the call alone, without the lookup.
void BM_BoundMethodLocalFromLua(benchmark::State& state) {
    // add(c, 1) passes the object by hand, which is what the colon in c:Add(1) does by itself.
    RunCounterLoop(state, BindCounter, "local c = c local add = c.Add for i = 1, 1000 do add(c, 1) end");
}
BENCHMARK(BM_BoundMethodLocalFromLua);

void BM_BoundMethodWithPropertiesFromLua(benchmark::State& state) {
    RunCounterLoop(state, BindCounterWithValue, "local c = c for i = 1, 1000 do c:Add(1) end");
}
BENCHMARK(BM_BoundMethodWithPropertiesFromLua);

void BM_PropertyReadFromLua(benchmark::State& state) {
    RunCounterLoop(state, BindCounterWithValue, "local c = c local v for i = 1, 1000 do v = c.value end");
}
BENCHMARK(BM_PropertyReadFromLua);

// ---- calls into Lua ----

const char* kUpdateScript =
    "obj = { n = 0 } function obj.Update(self, dt) self.n = self.n + 1 end "
    "n = 0 function Update(dt) n = n + 1 end";

// A script object's Update(dt) called from the host, the object passed as its first argument.
void BM_ScriptObjectUpdateFromHost(benchmark::State& state) {
    platform::script::ScriptEnv env;
    env.DoString(kUpdateScript);
    platform::script::LuaRef obj = env.Global("obj");
    // The function is fetched from the object and given its typed signature once, so the loop pays
    // for pushing two arguments and the call, not for finding Update.
    platform::script::LuaCallable<void(platform::script::LuaRef, float)> update(obj.Get("Update"));
    for (auto _ : state) update(obj, 0.016f);
}
BENCHMARK(BM_ScriptObjectUpdateFromHost);

// A global Update(dt) through the std::function the frame forwarding holds.
void BM_GlobalUpdateThroughFunction(benchmark::State& state) {
    platform::script::ScriptEnv env;
    env.DoString(kUpdateScript);
    // Wrapping the callable in a std::function adds one indirect call to what is measured.
    std::function<void(float)> update = platform::script::LuaCallable<void(float)>(env.Global("Update"));
    for (auto _ : state) update(0.016f);
}
BENCHMARK(BM_GlobalUpdateThroughFunction);

int RawTraceback(lua_State* L) {
    // Lua passes the error message at index 1. Level 1 starts the trace at the function that
    // raised the error and leaves out this handler.
    luaL_traceback(L, L, lua_tostring(L, 1), 1);
    return 1;
}

// Floor: lua_pcall of Update(dt) with a traceback handler, by hand; obj.Update(obj, dt) when
// `method` is set.
void RawPcallUpdate(benchmark::State& state, bool method) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    luaL_dostring(L, kUpdateScript);
    lua_getglobal(L, "obj");
    lua_getfield(L, -1, "Update");
    // luaL_ref takes the top of the stack, so the function is stored first and then the object
    // beneath it.
    int objectUpdate = luaL_ref(L, LUA_REGISTRYINDEX);
    int obj = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_getglobal(L, "Update");
    int globalUpdate = luaL_ref(L, LUA_REGISTRYINDEX);
    const int fn = method ? objectUpdate : globalUpdate;
    const int nargs = method ? 2 : 1;
    for (auto _ : state) {
        lua_pushcfunction(L, RawTraceback);
        lua_rawgeti(L, LUA_REGISTRYINDEX, fn);
        if (method) lua_rawgeti(L, LUA_REGISTRYINDEX, obj);
        lua_pushnumber(L, 0.016);
        // The handler lies below the function and its arguments. With obj and dt the stack from
        // the top is dt -1, obj -2, function -3, handler -4, which is -2 - 2; with dt alone it is
        // -3. A failed call leaves one error value, popped here.
        if (lua_pcall(L, nargs, 0, -2 - nargs) != LUA_OK) lua_pop(L, 1);
        // Removes the handler, which lua_pcall leaves in place; without this the stack would grow
        // by one slot per iteration.
        lua_pop(L, 1);
    }
    lua_close(L);
}

void BM_RawPcallObjectUpdateFloor(benchmark::State& state) { RawPcallUpdate(state, true); }
BENCHMARK(BM_RawPcallObjectUpdateFloor);

void BM_RawPcallGlobalUpdateFloor(benchmark::State& state) { RawPcallUpdate(state, false); }
BENCHMARK(BM_RawPcallGlobalUpdateFloor);

const char* kFrameScript =
    "n = 0 function Update(dt, udt) n = n + 1 end function LateUpdate() n = n + 1 end "
    "function FixedUpdate(step) n = n + 1 end";

// One frame's forwarding: Update (with the environment tick), LateUpdate and FixedUpdate.
void BM_FrameForwarding(benchmark::State& state) {
    platform::engine::Engine engine;
    KDV::Lua::LuaEntrance* entrance = KDV::Lua::LuaEntrance::Instance();
    entrance->Init();
    // The script runs before the behaviour's Init, so the three global functions already exist
    // when it sets itself up.
    entrance->GetLuaEnv()->DoString(kFrameScript);
    KDV::Lua::LuaBehaviour* b = KDV::Lua::LuaBehaviour::Instance();
    b->Init();
    for (auto _ : state) {
        b->Update();
        b->LateUpdate();
        b->FixedUpdate();
    }
    // The environment is disposed and the scene objects destroyed before both singletons are
    // reset, so that the next user of LuaEntrance begins anew.
    entrance->Dispose();
    engine.DestroyAllObjects();
    KDV::Lua::LuaEntrance::ResetForTests();
    KDV::Lua::LuaBehaviour::ResetForTests();
}
BENCHMARK(BM_FrameForwarding);

// Floor: three plain lua_pcall of the globals.
void BM_ThreeRawPcallsFloor(benchmark::State& state) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    luaL_dostring(L, kFrameScript);
    lua_getglobal(L, "Update");
    int u = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_getglobal(L, "LateUpdate");
    int l = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_getglobal(L, "FixedUpdate");
    int f = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, u);
        lua_pushnumber(L, 0.016);
        lua_pushnumber(L, 0.016);
        // The final 0 means no message handler, so this floor leaves out the traceback setup that
        // RawPcallUpdate includes.
        lua_pcall(L, 2, 0, 0);
        lua_rawgeti(L, LUA_REGISTRYINDEX, l);
        lua_pcall(L, 0, 0, 0);
        lua_rawgeti(L, LUA_REGISTRYINDEX, f);
        lua_pushnumber(L, 0.02);
        lua_pcall(L, 1, 0, 0);
    }
    lua_close(L);
}
BENCHMARK(BM_ThreeRawPcallsFloor);

// ---- decrypt and load ----

std::string EncryptScript(const std::string& plain) {
    using platform::engine::ScriptCipher;
    return ScriptCipher::Encrypt(plain, ScriptCipher::Key().value_or("")).value_or("");
}

// 8 modules of 256 KB of source each: 2 MB.
std::map<std::string, std::string> MakeModules() {
    std::map<std::string, std::string> modules;
    for (int m = 0; m < 8; ++m) {
        std::string src = "local M = {}\n";
        // Functions are added until the source reaches 262,144 bytes, so a module ends slightly
        // above that size. The running number gives each function its own name.
        for (int i = 0; src.size() < 256 * 1024; ++i)
            src += "function M.f" + std::to_string(i) + "(a, b) local t = { a, b, \"text\" } return #t + a * b end\n";
        src += "return M\n";
        // The name is both the key that PlainText looks up and the one passed to Require, and its
        // Lua/Bench start is what the forget script matches.
        modules["Lua/Bench/M" + std::to_string(m) + ".lua.txt"] = EncryptScript(src);
    }
    return modules;
}

// Serves the modules from memory, so no disk read enters the timing. An unknown name gives
// nullopt. The plain text is not kept, so each request pays for decryption again.
class PackageCache : public KDV::Lua::ILuaScriptCache {
public:
    std::map<std::string, std::string> package;
    // As the asset layer's cache while scripts ship encrypted: load, open, release.
    std::optional<std::string> PlainText(const std::string& n) override {
        auto it = package.find(n);
        if (it == package.end()) return std::nullopt;
        return MD5Helper::Decrypt(it->second);
    }
    std::vector<std::string> AssetNames() override { return {}; }
};

void BM_DecryptAndRequire2MB(benchmark::State& state) {
    platform::engine::Engine engine;
    ConfigData::UseEncryptedLua = true;
    auto cache = std::make_shared<PackageCache>();
    cache->package = MakeModules();
    KDV::Lua::SetLuaScriptCache(cache);
    KDV::Lua::LuaEntrance* entrance = KDV::Lua::LuaEntrance::Instance();
    entrance->Init();
    auto* env = entrance->GetLuaEnv();
    // Clears the modules from package.loaded so that the next iteration has to load them again.
    // Lua allows setting existing fields to nil during a pairs traversal.
    auto forget = env->LoadString(
        "for k in pairs(package.loaded) do if k:find('^Lua/Bench') then package.loaded[k] = nil end end");
    for (auto _ : state) {
        for (const auto& [name, text] : cache->package) entrance->Require(name);
        state.PauseTiming();
        platform::script::Call(forget);
        // A full collection with the timer paused frees the forgotten modules, so garbage does not
        // pile up from one iteration to the next.
        env->FullGc();
        state.ResumeTiming();
    }
    // Counts the nominal source size, 8 x 256 KiB, and not the longer encrypted text; the floor
    // uses the same figure so that the rates compare.
    state.SetBytesProcessed(state.iterations() * 2 * 1024 * 1024);
    KDV::Lua::SetLuaScriptCache(nullptr);
    entrance->Dispose();
    engine.DestroyAllObjects();
    KDV::Lua::LuaEntrance::ResetForTests();
}
BENCHMARK(BM_DecryptAndRequire2MB)->Unit(benchmark::kMillisecond);

// Floor: Base64 decode + AES + luaL_loadbuffer of the same texts, nothing else.
void BM_Base64AesLoadFloor(benchmark::State& state) {
    auto modules = MakeModules();
    std::string key = platform::engine::ScriptCipher::Key().value_or("");
    lua_State* L = luaL_newstate();
    for (auto _ : state) {
        for (const auto& [name, text] : modules) {
            std::string raw(text.size(), '\0');
            int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(raw.data()),
                                    reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
            // EVP_DecodeBlock returns three bytes for every four characters and counts padding as
            // zero bytes, so each '=' at the end is taken off. For "QQ==" it returns 3, pad is 2
            // and one byte remains. The size test keeps the indexes inside the text.
            size_t pad = text.size() >= 2 ? (text[text.size() - 1] == '=') + (text[text.size() - 2] == '=') : 0;
            raw.resize(static_cast<size_t>(n) - pad);
            std::string plain(raw.size(), '\0');
            int n1 = 0, n2 = 0;
            EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
            // ECB mode uses no initialisation vector, so the last argument is null.
            EVP_DecryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                               nullptr);
            EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &n1,
                              reinterpret_cast<const unsigned char*>(raw.data()), static_cast<int>(raw.size()));
            // The update step holds back the last block until its padding can be removed, and this
            // call writes the rest after the first n1 bytes. For 20 plain bytes in 32 encrypted
            // ones n1 is 16 and n2 is 4.
            EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(plain.data()) + n1, &n2);
            EVP_CIPHER_CTX_free(ctx);
            plain.resize(static_cast<size_t>(n1 + n2));
            // The chunk is compiled but not run. Success pushes a function and failure a message,
            // so the single pop below balances the stack either way.
            luaL_loadbuffer(L, plain.data(), plain.size(), name.c_str());
            lua_pop(L, 1);
        }
    }
    state.SetBytesProcessed(state.iterations() * 2 * 1024 * 1024);
    lua_close(L);
}
BENCHMARK(BM_Base64AesLoadFloor)->Unit(benchmark::kMillisecond);

// ---- pb.decode ----

const char* kPbSetup = R"(
    pb = require('pb')
    require('protoc'):load([[
        syntax = "proto3";
        message Item { int32 id = 1; int64 count = 2; string name = 3; }
        message Bag { int64 owner = 1; repeated Item items = 2; map<string, int32> stats = 3; }
    ]], 'bag.proto')
    local bag = { owner = 123456789012, items = {}, stats = {} }
    for i = 1, 62 do bag.items[i] = { id = i, count = i * 1000, name = 'item' .. i } end
    for i = 1, 10 do bag.stats['s' .. i] = i end
    bytes = pb.encode('Bag', bag)
)";

void BM_PbDecode1KB(benchmark::State& state) {
    platform::script::ScriptEnv env;
    env.DoString(kPbSetup);
    // The setup script leaves the encoded message in the global bytes. The host copy is needed
    // only for its size, while the timed chunk reads the global.
    auto bytes = platform::script::Call<std::string>(env.LoadString("return bytes"));
    auto run = env.LoadString("return pb.decode('Bag', bytes)");
    // Asking for a LuaRef makes the host take hold of the decoded table, so that cost is part of
    // each iteration.
    for (auto _ : state) platform::script::Call<platform::script::LuaRef>(run);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.counters["message_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PbDecode1KB);

// Floor: parsing the same bytes into a dynamic message, without building the Lua table.
void BM_DynamicMessageParseFloor(benchmark::State& state) {
    platform::script::ScriptEnv env;
    env.DoString(kPbSetup);
    auto bytes = platform::script::Call<std::string>(env.LoadString("return bytes"));
    // Compiles the same schema into a serialized descriptor set, from which the host builds the
    // message type at run time.
    auto set = platform::script::Call<std::string>(env.LoadString(
        "return require('protoc'):compile('syntax = \"proto3\"; message Item { int32 id = 1; int64 count = 2; string "
        "name = 3; } "
        "message Bag { int64 owner = 1; repeated Item items = 2; map<string, int32> stats = 3; }', 'bag2.proto')"));
    google::protobuf::FileDescriptorSet fds;
    fds.ParseFromString(set);
    google::protobuf::DescriptorPool pool;
    pool.BuildFile(fds.file(0));
    // The factory owns the prototype and relies on the pool, so it is declared after the pool and
    // destroyed before it.
    google::protobuf::DynamicMessageFactory factory(&pool);
    const google::protobuf::Message* proto = factory.GetPrototype(pool.FindMessageTypeByName("Bag"));
    for (auto _ : state) {
        // New hands ownership to the caller. A fresh message per iteration puts allocation into
        // the floor, as decoding builds a new table each time.
        std::unique_ptr<google::protobuf::Message> m(proto->New());
        m->ParseFromString(bytes);
        benchmark::DoNotOptimize(m.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DynamicMessageParseFloor);

}  // namespace
