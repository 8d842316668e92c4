// How a bound object answers its keys: methods through the class's table (bases reached through
// it), properties and indexers after a method miss, hot patches reached through the method, and
// argument errors that name the function.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/script/HotPatch.h"
#include "platform/script/ScriptEnv.h"

using platform::script::LuaError;
using platform::script::ScriptEnv;

namespace {

// A plain native type, held by shared_ptr in the tests, so C++ and Lua look at the same `level`.
struct Gauge {
    int level = 0;
    int Raise(int n) {
        // This stands ahead of the body so that a patch can answer in its place. The patched call
        // below returns -5 and leaves `level` at 2, which shows the addition was not reached.
        KDV_HOTPATCH(int, Gauge, Raise, n);
        return level += n;
    }
    int Level() const { return level; }
};

struct Shelf {
    std::vector<int> items{10, 20, 30};
    int Count() const { return static_cast<int>(items.size()); }
};

class Part : public platform::engine::Component {
public:
    int pokes = 0;
    void Poke() { ++pokes; }
};

// Two steps away from Component, so a method bound on Part has to be found through a base.
class Gear : public Part {
public:
    int teeth = 12;
};

// TearDown runs while `env` still exists, because the fixture's members are destroyed after it.
// Clearing there keeps a patch on Gauge.Raise from reaching the next test that binds Gauge, even
// when the test that set it failed halfway.
struct ClassLookup : ::testing::Test {
    kdvtest::EngineFixture fx;
    ScriptEnv env;
    void TearDown() override { platform::script::HotPatch::ClearAll(); }
    template <class T>
    T Eval(const std::string& expr) {
        // The text is placed after `return`, so it has to be an expression; statements go through
        // DoString.
        return platform::script::Call<T>(env.LoadString("return " + expr));
    }
    std::string ErrorOf(const std::string& chunk) {
        try {
            env.DoString(chunk);
        } catch (const LuaError& e) {
            return e.message();
        }
        // A chunk that raises nothing yields this marker, so a comparison with an expected message
        // fails with readable text.
        return "(no error)";
    }
};

// Both ways a class looks its methods up: a plain table (no properties), a function (properties).
struct GaugeBinding {
    // Also used as the suffix of the generated test name, so it must be unique and hold only
    // characters that googletest accepts in names.
    const char* name;
    bool withProperty;
    friend void PrintTo(const GaugeBinding& b, std::ostream* os) { *os << b.name; }
};

class HotPatchThroughLookup : public ClassLookup, public ::testing::WithParamInterface<GaugeBinding> {};

TEST_P(HotPatchThroughLookup, APatchSetAfterTheFirstCallIsHonouredAndClearedAgain) {
    auto binder = env.BindClass<Gauge>("Gauge").Method("Raise", &Gauge::Raise);
    // The same checks run for both bindings; one property is all that separates them.
    if (GetParam().withProperty) binder.Property("level", &Gauge::Level);
    auto gauge = std::make_shared<Gauge>();
    env.SetGlobal("g", gauge);
    EXPECT_EQ(Eval<int>("g:Raise(2)"), 2);
    env.DoString("HotPatch.Set('Gauge', 'Raise', function(self, n) return -n end)");
    EXPECT_EQ(Eval<int>("g:Raise(5)"), -5);
    // The method is taken out into a local before it is called, so the patch must be honoured by
    // the function value itself and not just by the `g:Raise` lookup.
    EXPECT_EQ(platform::script::Call<int>(env.LoadString("local raise = g.Raise return raise(g, 7)")), -7);
    EXPECT_EQ(gauge->level, 2);
    env.DoString("HotPatch.Set('Gauge', 'Raise', nil)");
    // With the patch gone the native body runs again on the untouched state: 2 from the first call
    // plus 1 gives 3.
    EXPECT_EQ(Eval<int>("g:Raise(1)"), 3);
}

INSTANTIATE_TEST_SUITE_P(Lookups, HotPatchThroughLookup,
                         ::testing::Values(GaugeBinding{"PlainTable", false}, GaugeBinding{"WithProperty", true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ClassLookup, ArgumentErrorsNameTheFunction) {
    env.BindClass<Gauge>("Gauge").Method("Raise", &Gauge::Raise).Property("level", &Gauge::Level);
    env.BindClass<Shelf>("Shelf").StaticFunction(
        "Make", [](int n) { return std::make_shared<Shelf>(Shelf{std::vector<int>(n)}); });
    env.SetGlobal("g", std::make_shared<Gauge>());
    struct Case {
        const char* chunk;
        const char* message;
    };
    // The object counts as argument 1 of a method, so the table in `g:Raise({})` is reported as
    // #2. A static function has no object, and its first written argument is #1.
    const Case cases[] = {
        {"g:Raise({})", "bad argument #2 to 'Gauge.Raise' (integer expected, got table)"},
        {"g.Raise(nil, 1)", "bad argument #1 to 'Gauge.Raise' (Gauge expected, got nil)"},
        {"Shelf.Make('x')", "bad argument #1 to 'Shelf.Make' (integer expected, got string)"},
        {"HotPatch.IsSet('Gauge', {})", "bad argument #2 to 'HotPatch.IsSet' (string expected, got table)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.chunk), c.message) << c.chunk;
}

TEST_F(ClassLookup, MethodsOfBasesAndPropertiesAddedLater) {
    env.BindClass<platform::engine::Component>("Component");
    env.BindClass<Part>("Part").Base<platform::engine::Component>().Method("Poke", &Part::Poke);
    env.BindClass<Gear>("Gear").Base<Part>();
    auto* obj = platform::engine::SceneObject::Create("gear");
    Gear* gear = obj->AddComponent<Gear>();
    env.SetGlobal("g", gear);
    env.DoString("g:Poke()");
    EXPECT_EQ(gear->pokes, 1);
    // Poke is already found on Part at this point, while `teeth` exists in C++ but has no binding,
    // so reading it gives nil and not an error.
    EXPECT_TRUE(Eval<bool>("g.teeth == nil"));
    // a binding set run later gives the base a property: the derived object reads it at once
    env.BindClass<Part>("Part").Property("pokes", [](Part* p) { return p->pokes; });
    // Binding under a name already in use adds to that class. The object was pushed before either
    // property existed, and its earlier method still works afterwards: the second Poke takes
    // `pokes` from 1 to 2.
    env.BindClass<Gear>("Gear").Property("teeth", [](Gear* g) { return g->teeth; });
    EXPECT_EQ(Eval<int>("g.pokes"), 1);
    EXPECT_EQ(Eval<int>("g.teeth"), 12);
    env.DoString("g:Poke()");
    EXPECT_EQ(Eval<int>("g.pokes"), 2);
}

TEST_F(ClassLookup, AnObjectFirstSeenAsItsBaseGetsTheDerivedMethodsWhenPushedAsItself) {
    env.BindClass<platform::engine::Component>("Component");
    env.BindClass<Part>("Part").Base<platform::engine::Component>().Method("Poke", &Part::Poke);
    Part* part = platform::engine::SceneObject::Create("part")->AddComponent<Part>();
    // The cast makes Component the static type of the push, so Lua first meets the object without
    // Part's methods.
    env.SetGlobal("asBase", static_cast<platform::engine::Component*>(part));
    EXPECT_TRUE(Eval<bool>("asBase.Poke == nil"));
    env.SetGlobal("asPart", part);
    // The second push gives back the same Lua value, now with Part's methods. That is why the
    // older name `asBase` can call Poke too.
    EXPECT_TRUE(Eval<bool>("rawequal(asBase, asPart)"));
    env.DoString("asBase:Poke()");
    EXPECT_EQ(part->pokes, 1);
}

TEST_F(ClassLookup, DestroyedObjectsRaiseOnUseInBothLookups) {
    env.BindClass<platform::engine::Component>("Component");
    env.BindClass<Part>("Part").Base<platform::engine::Component>().Method("Poke", &Part::Poke);
    // The property puts Gear on the other lookup path, while Part, with only a method, stays on
    // the plain table.
    env.BindClass<Gear>("Gear").Base<Part>().Property("teeth", [](Gear* g) { return g->teeth; });
    auto* partObj = platform::engine::SceneObject::Create("part");
    auto* gearObj = platform::engine::SceneObject::Create("gear");
    env.SetGlobal("p", partObj->AddComponent<Part>());
    env.SetGlobal("g", gearObj->AddComponent<Gear>());
    platform::engine::SceneObject::Destroy(partObj);
    platform::engine::SceneObject::Destroy(gearObj);
    fx.Step();
    EXPECT_NE(ErrorOf("p:Poke()").find("attempt to use a destroyed Part"), std::string::npos);
    EXPECT_NE(ErrorOf("g:Poke()").find("attempt to use a destroyed Gear"), std::string::npos);
    // A property read fails during the lookup and names the key; the method calls above report
    // only the class.
    EXPECT_NE(ErrorOf("local t = g.teeth").find("attempt to index a destroyed Gear (key 'teeth')"), std::string::npos);
    EXPECT_TRUE(Eval<bool>("IsNil(p) and IsNil(g)"));
}

TEST_F(ClassLookup, AMethodWrittenStraightIntoTheMethodsTableIsFound) {
    env.BindClass<Gauge>("Gauge").Property("level", &Gauge::Level);
    lua_State* L = env.state();
    // The registry reference pushes the methods table, setfield takes the function off the stack,
    // and the final pop removes the table, so the stack ends at the height it started with.
    lua_rawgeti(L, LUA_REGISTRYINDEX, env.FindClass(typeid(Gauge))->methodsRef);
    lua_pushcfunction(L, [](lua_State* S) -> int {
        lua_pushinteger(S, 99);
        return 1;
    });
    lua_setfield(L, -2, "Answer");
    lua_pop(L, 1);
    env.SetGlobal("g", std::make_shared<Gauge>());
    // `level` is 0, so the sum is 99 only if both the raw entry and the property answer.
    EXPECT_EQ(Eval<int>("g:Answer() + g.level"), 99);
}

TEST_F(ClassLookup, IndexerAndLengthAfterAMethodMiss) {
    env.BindClass<Shelf>("Shelf")
        .Method("Count", &Shelf::Count)
        .Indexer([](Shelf* s, int i) { return s->items.at(static_cast<size_t>(i - 1)); },
                 [](Shelf* s) { return s->Count(); });
    env.SetGlobal("s", std::make_shared<Shelf>());
    // The second item is 20, and the length and Count are 3 each, which makes 26.
    EXPECT_EQ(Eval<int>("s[2] + #s + s:Count()"), 26);
    // A string key that is no method does not reach the integer indexer as an error; it reads as
    // nil.
    EXPECT_TRUE(Eval<bool>("s.missing == nil"));
}

}  // namespace
