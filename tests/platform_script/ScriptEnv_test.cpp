/*
 * Binds C++ classes, functions and enums into a Lua state and drives them from both sides. The
 * tests put instances into Lua globals, run chunks on them and read the effects from the C++
 * object or through Eval. Ownership differs between the two bound kinds: Lua keeps a Counter alive
 * through shared_ptr, while a Probe belongs to the scene and can vanish while Lua still has a
 * handle to it.
 */
#include "platform/script/ScriptEnv.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/SceneObject.h"

using platform::script::LuaError;
using platform::script::LuaRef;
using platform::script::ScriptEnv;

namespace {

struct Counter {
    int value = 0;
    std::string label = "c";
    int Add(int n) { return value += n; }
    int Get() const { return value; }
    void Set(int v) { value = v; }
    static int Twice(int n) { return 2 * n; }
};

class Probe : public platform::engine::Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
};

enum class Colour { Red = 1, Blue = 2 };

// Members are destroyed in reverse order, so env and its Lua state go while the engine in fx still
// exists.
struct Fixture : ::testing::Test {
    kdvtest::EngineFixture fx;
    ScriptEnv env;
    std::shared_ptr<Counter> counter = std::make_shared<Counter>();
    void SetUp() override {
        env.BindClass<Counter>("Counter")
            .Method("Add", &Counter::Add)
            .Property("Value", &Counter::Get, &Counter::Set)
            .Field("label", &Counter::label)
            .StaticFunction("Twice", &Counter::Twice)
            .Enum<Colour>("Colour", {{"Red", Colour::Red}, {"Blue", Colour::Blue}});
        env.BindClass<platform::engine::Component>("Component");
        env.BindClass<Probe>("Probe").Base<platform::engine::Component>().Method("Hit", &Probe::Hit);
    }
    template <class T>
    T Eval(const std::string& expr) {
        // Puts return in front, so this takes an expression, not statements.
        return platform::script::Call<T>(env.LoadString("return " + expr));
    }
};

TEST_F(Fixture, ErrorsCarryMessageAndTraceback) {
    try {
        env.DoString("local function f() error('boom') end f()", "mychunk");
        FAIL();
    } catch (const LuaError& e) {
        EXPECT_NE(e.message().find("boom"), std::string::npos);
        EXPECT_NE(e.traceback().find("stack traceback"), std::string::npos);
    }
    EXPECT_THROW(env.DoString("this is not lua"), LuaError);
    // Both failures above must leave the Lua stack empty, or leftovers would pile up over repeated
    // calls.
    EXPECT_EQ(lua_gettop(env.state()), 0);
}

TEST_F(Fixture, MethodsPropertiesStaticsAndEnums) {
    env.SetGlobal("c", counter);
    // Add makes the value 3, then the property's getter and setter make it 13. The global shares
    // the object with counter, so C++ sees the change.
    env.DoString("c:Add(3); c.Value = c.Value + 10; c.label = 'z'");
    EXPECT_EQ(counter->value, 13);
    EXPECT_EQ(counter->label, "z");
    EXPECT_EQ(Eval<int>("Counter.Twice(21)"), 42);
    EXPECT_EQ(Eval<int>("Counter.Colour.Blue"), 2);
    EXPECT_EQ(Eval<int>("Counter.Add(c, 1)"), 14);
    // wrong argument type is a Lua error, not a crash
    EXPECT_THROW(env.DoString("c:Add('x')"), LuaError);
    // Writing an unknown member raises, while reading one gives nil.
    EXPECT_THROW(env.DoString("c.Missing = 1"), LuaError);
    EXPECT_TRUE(Eval<bool>("c.Missing == nil"));
}

TEST_F(Fixture, OneUserdataPerObjectAndSharedLifetime) {
    env.SetGlobal("a", counter);
    env.SetGlobal("b", counter);
    // rawequal skips any __eq metamethod, so this proves one userdata and not just two equal ones.
    EXPECT_TRUE(Eval<bool>("rawequal(a, b)"));
    std::weak_ptr<Counter> weak = counter;
    counter.reset();
    EXPECT_FALSE(weak.expired());  // the script still holds it
    env.DoString("a = nil b = nil");
    // Clearing the globals isn't enough: the userdata lets go of its shared_ptr when it is
    // collected.
    env.FullGc();
    EXPECT_TRUE(weak.expired());
}

TEST_F(Fixture, DestroyedEngineObjectReadsAsNilAndCallsFail) {
    auto* go = platform::engine::SceneObject::Create("probe");
    Probe* probe = go->AddComponent<Probe>();
    env.SetGlobal("p", probe);
    env.SetGlobal("p2", static_cast<platform::engine::Component*>(probe));
    EXPECT_TRUE(Eval<bool>("rawequal(p, p2)"));
    env.DoString("p2:Hit()");  // the more derived binding is kept
    EXPECT_EQ(probe->hits, 1);
    platform::engine::SceneObject::Destroy(go);
    // Destroy takes effect as the frame runs, so the step is needed before the handles read as
    // gone.
    fx.Step();
    EXPECT_TRUE(Eval<bool>("IsNil(p)"));
    EXPECT_TRUE(Eval<bool>("IsNil(nil)"));
    try {
        env.DoString("p:Hit()");
        FAIL();
    } catch (const LuaError& e) {
        EXPECT_NE(e.message().find("destroyed Probe"), std::string::npos) << e.message();
    }
    // pushing a destroyed object gives nil
    platform::engine::Ref<Probe> ref(nullptr);
    env.SetGlobal("q", ref);
    EXPECT_TRUE(Eval<bool>("q == nil"));
}

TEST_F(Fixture, DelegatesFromTheSameFunctionAreEqual) {
    env.DoString("function f(x) return x + 1 end function g(x) return x end");
    using Fn = std::function<int(int)>;
    env.BindFunction("Take", [](Fn) {});
    Fn f1 = platform::script::Call<Fn>(env.LoadString("return f"));
    Fn f2 = platform::script::Call<Fn>(env.LoadString("return f"));
    Fn g = platform::script::Call<Fn>(env.LoadString("return g"));
    EXPECT_EQ(f1(1), 2);
    // std::function can't be compared with another one; f1 and f2 are separate wrappers, matched
    // by the Lua function they hold.
    EXPECT_TRUE(platform::script::SameLuaFunction(f1, f2));
    EXPECT_FALSE(platform::script::SameLuaFunction(f1, g));
    // a host function handed to Lua is callable there
    env.SetGlobal("h", Fn([](int x) { return x * 3; }));
    EXPECT_EQ(Eval<int>("h(5)"), 15);
    // a delegate that raises gives LuaError to the host
    env.DoString("function bad() error('inside') end");
    auto bad = platform::script::Call<std::function<void()>>(env.LoadString("return bad"));
    EXPECT_THROW(bad(), LuaError);
}

TEST_F(Fixture, CustomLoaderAfterBuiltins) {
    std::vector<std::string> asked;
    // Returning nullopt declines the module. The new text in name becomes the chunk name seen by
    // debug.getinfo, while the module still receives the name given to require.
    env.AddLoader([&](std::string& name) -> std::optional<std::string> {
        asked.push_back(name);
        if (name != "mod") return std::nullopt;
        name = "Lua/mod.lua.txt";
        return std::string("return { src = debug.getinfo(1, 'S').short_src, arg = ... }");
    });
    EXPECT_EQ(Eval<std::string>("require('mod').src"), "Lua/mod.lua.txt");
    EXPECT_EQ(Eval<std::string>("require('mod').arg"), "mod");
    EXPECT_TRUE(Eval<bool>("require('socket.core') ~= nil"));
    // One entry: the second require('mod') came from Lua's cache, and socket.core was found
    // without asking this loader. The line has to precede the failing require, which would add its
    // own name.
    EXPECT_EQ(asked, std::vector<std::string>{"mod"});
    EXPECT_THROW(env.DoString("require('nothing')"), LuaError);
}

TEST_F(Fixture, SocketModuleWorksOnLoopback) {
    // Port 0 lets the system pick a free port, read back with getsockname. One thread is enough
    // because the connection waits in the listen queue until accept. The timeout keeps a lost
    // message from blocking the test, and '*l' returns the line without its newline.
    env.DoString(R"(
        local socket = require('socket')
        local server = assert(socket.bind('127.0.0.1', 0))
        local _, port = server:getsockname()
        local client = assert(socket.connect('127.0.0.1', port))
        local peer = server:accept()
        client:send('ping\n')
        peer:settimeout(2)
        received = peer:receive('*l')
        client:close() peer:close() server:close()
    )");
    EXPECT_EQ(Eval<std::string>("received"), "ping");
}

}  // namespace
