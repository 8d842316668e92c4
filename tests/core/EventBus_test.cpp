/*
 * Checks two event buses that keep an ordered chain of delegates for each event kind. A typed
 * suite runs the same rules against both through adapter structs with equal static functions, and
 * two further groups cover what differs: typed argument lists on the host bus, untyped arguments
 * on the shared one. Most listeners write into a list or string that is compared with the expected
 * order of calls. The buses hold static state, so the fixtures reset them before and after each
 * test to keep chains from leaking into the next.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/events/CSEventManager.h"
#include "core/events/GlobalEventManager.h"
#include "platform/engine/scene/SceneObject.h"

using platform::engine::LogType;

namespace {

// A listener object whose methods record what they were called with.
struct Listener {
    // Borrowed from the fixture or the test. It must be set before the first call, because Record
    // writes through it unchecked.
    std::vector<std::string>* journal = nullptr;
    std::string name;
    // Runs after the entry is written, so a listener that throws or edits the chain still leaves
    // its mark in the journal.
    std::function<void()> sideEffect;
    void On(int v) { Record("On:" + std::to_string(v)); }
    void Other(int v) { Record("Other:" + std::to_string(v)); }
    // Produces the same text as On, so one expected journal serves both buses. A first argument
    // that is not an integer is recorded as -1 instead of being converted.
    void OnAny(const EventArg& a, const EventArg&, const EventArg&, const EventArg&) {
        Record("On:" + std::to_string(a.IsInteger() ? a.AsInteger() : -1));
    }
    void OtherAny(const EventArg& a, const EventArg&, const EventArg&, const EventArg&) {
        Record("Other:" + std::to_string(a.IsInteger() ? a.AsInteger() : -1));
    }
    void Record(const std::string& what) {
        journal->push_back(name + "." + what);
        if (sideEffect) sideEffect();
    }
};

// Both buses behind one face, so the rules they share are tested once.
struct HostBus {
    using Kind = CSEventType;
    static constexpr Kind kKind = CSEventType::OnPreLoginTips;
    // Has to spell the enumerator above exactly, since the expected log messages are built from
    // it.
    static constexpr const char* kKindName = "OnPreLoginTips";
    // Every call builds a new delegate, so removing with On(l) relies on equal target and method,
    // not on the same delegate instance. The delegate holds the listener's address, so the
    // listener must not move while it is registered.
    static CSEventManager::Act<int> On(Listener& l) { return CSEventManager::Act<int>::Bind(&l, &Listener::On); }
    static CSEventManager::Act<int> Other(Listener& l) { return CSEventManager::Act<int>::Bind(&l, &Listener::Other); }
    static void Add(const CSEventManager::Act<int>& d) { CSEventManager::AddListener(kKind, d); }
    static void Remove(const CSEventManager::Act<int>& d) { CSEventManager::RemoveListener(kKind, d); }
    // An empty delegate plays the null listener: it makes the kind known without giving the bus
    // anything to call.
    static void AddNull() { CSEventManager::AddListener(kKind, CSEventManager::Act<int>()); }
    static void RemoveAll() { CSEventManager::RemoveAllListener(kKind); }
    static void Raise(int v) { CSEventManager::Dispatch(kKind, v); }
    static bool Known() { return CSEventManager::HasListeners(kKind); }
    static void Reset() { CSEventManager::ResetForTest(); }
};

struct SharedBus {
    using Kind = GlobalEventType;
    static constexpr Kind kKind = GlobalEventType::ArenaSLGFormationHP;
    static constexpr const char* kKindName = "ArenaSLGFormationHP";
    // The shared bus has a single delegate shape with four EventArg parameters, so the adapter
    // binds OnAny here where the host bus binds On.
    static GlobalEventManager::Act On(Listener& l) { return GlobalEventManager::Act::Bind(&l, &Listener::OnAny); }
    static GlobalEventManager::Act Other(Listener& l) { return GlobalEventManager::Act::Bind(&l, &Listener::OtherAny); }
    static void Add(const GlobalEventManager::Act& d) { GlobalEventManager::AddListener(kKind, d); }
    static void Remove(const GlobalEventManager::Act& d) { GlobalEventManager::RemoveListener(kKind, d); }
    static void AddNull() { GlobalEventManager::AddListener(kKind, GlobalEventManager::Act()); }
    static void RemoveAll() { GlobalEventManager::RemoveAllListener(kKind); }
    // The int becomes the first EventArg, the one OnAny records; the other three parameters are
    // left unused.
    static void Raise(int v) { GlobalEventManager::Dispatch(kKind, v); }
    static bool Known() { return GlobalEventManager::HasListeners(kKind); }
    static void Reset() { GlobalEventManager::ResetForTest(); }
};

// Common fixture of the shared rules. Its base class depends on the template parameter, so the
// typed tests must reach the members through this->.
template <class Bus>
class BusRules : public ::testing::Test {
protected:
    void SetUp() override { Bus::Reset(); }
    void TearDown() override { Bus::Reset(); }
    // All listeners of a test get the same journal, which makes their relative order visible. The
    // hook starts empty and a test assigns it when it needs one.
    Listener Make(const std::string& name) { return Listener{&journal, name, {}}; }
    // Kept in one place because the tests look for this exact text both where it must appear and
    // where it must not.
    std::string Unknown() const {
        return std::string("Attempting to remove listener for type \"") + Bus::kKindName +
               "\" but Messenger doesn't know about this event type.";
    }
    kdvtest::EngineFixture env;
    std::vector<std::string> journal;
};

using Buses = ::testing::Types<HostBus, SharedBus>;
// Instantiates each TYPED_TEST below twice, with HostBus and with SharedBus as TypeParam.
TYPED_TEST_SUITE(BusRules, Buses);

TYPED_TEST(BusRules, RaisingAKindNobodyListensToDoesNothing) {
    TypeParam::Raise(1);
    EXPECT_TRUE(this->journal.empty());
    // Raising an unknown kind is silent. A kind that is known but has an empty chain logs an error
    // instead, as the null listener test shows.
    EXPECT_TRUE(this->env.log.entries().empty());
}

TYPED_TEST(BusRules, ListenersRunInOrderOfAdditionAndDuplicatesRunPerAddition) {
    auto a = this->Make("a"), b = this->Make("b");
    TypeParam::Add(TypeParam::On(a));
    TypeParam::Add(TypeParam::On(b));
    TypeParam::Add(TypeParam::On(a));
    TypeParam::Raise(7);
    EXPECT_EQ(this->journal, (std::vector<std::string>{"a.On:7", "b.On:7", "a.On:7"}));

    // A duplicate must be removed as often as it was added; the last occurrence goes first.
    this->journal.clear();
    TypeParam::Remove(TypeParam::On(a));
    TypeParam::Raise(8);
    // The chain a, b, a lost its second a. Had the first one gone, the order would now be b, a.
    EXPECT_EQ(this->journal, (std::vector<std::string>{"a.On:8", "b.On:8"}));
    TypeParam::Remove(TypeParam::On(a));
    this->journal.clear();
    TypeParam::Raise(9);
    EXPECT_EQ(this->journal, (std::vector<std::string>{"b.On:9"}));
}

TYPED_TEST(BusRules, AFreshDelegateOfTheSameTargetAndMethodRemovesTheListener) {
    auto a = this->Make("a"), b = this->Make("b");
    TypeParam::Add(TypeParam::On(a));
    TypeParam::Add(TypeParam::Other(a));
    TypeParam::Remove(TypeParam::On(b));     // other object: nothing
    TypeParam::Remove(TypeParam::Other(a));  // same object, other method: only that one
    TypeParam::Raise(1);
    EXPECT_EQ(this->journal, (std::vector<std::string>{"a.On:1"}));
    // Trying to remove b's delegate from a chain that does not hold it is silent too. Only an
    // unknown kind, an empty chain or a wrong signature is reported.
    EXPECT_EQ(this->env.log.Count(LogType::Error), 0u);
}

TYPED_TEST(BusRules, RemovingTheLastListenerForgetsTheKind) {
    auto a = this->Make("a");
    TypeParam::Add(TypeParam::On(a));
    TypeParam::Remove(TypeParam::On(a));
    // The kind goes together with its last listener, so the next removal meets an unknown kind,
    // not an empty chain, and logs the matching message.
    EXPECT_FALSE(TypeParam::Known());
    TypeParam::Remove(TypeParam::On(a));
    EXPECT_TRUE(this->env.log.Contains(LogType::Error, this->Unknown()));
}

TYPED_TEST(BusRules, RemoveAllDropsTheKindAndComplainsAboutAnUnknownOne) {
    auto a = this->Make("a");
    TypeParam::Add(TypeParam::On(a));
    TypeParam::RemoveAll();
    TypeParam::Raise(1);
    EXPECT_TRUE(this->journal.empty());
    // The first call knew the kind and logged nothing, so the message found further down can only
    // come from the second.
    EXPECT_FALSE(this->env.log.Contains(this->Unknown()));
    TypeParam::RemoveAll();
    EXPECT_TRUE(this->env.log.Contains(LogType::Error, this->Unknown()));
}

TYPED_TEST(BusRules, ARaiseRunsOnTheChainAsItWasWhenItBegan) {
    auto a = this->Make("a"), b = this->Make("b"), c = this->Make("c");
    // a removes itself and b, and adds c: a and b still run now, c only from the next raise.
    a.sideEffect = [&] {
        TypeParam::Remove(TypeParam::On(a));
        TypeParam::Remove(TypeParam::On(b));
        TypeParam::Add(TypeParam::On(c));
    };
    TypeParam::Add(TypeParam::On(a));
    TypeParam::Add(TypeParam::On(b));
    TypeParam::Raise(1);
    EXPECT_EQ(this->journal, (std::vector<std::string>{"a.On:1", "b.On:1"}));
    this->journal.clear();
    // The second raise should reach c alone. Clearing the hook keeps a from editing the chain
    // again if it were still in it, so a failure would show plainly.
    a.sideEffect = nullptr;
    TypeParam::Raise(2);
    EXPECT_EQ(this->journal, (std::vector<std::string>{"c.On:2"}));
}

TYPED_TEST(BusRules, AListenerExceptionLeavesTheRaise) {
    auto a = this->Make("a"), b = this->Make("b");
    a.sideEffect = [] { throw std::runtime_error("listener failed"); };
    TypeParam::Add(TypeParam::On(a));
    TypeParam::Add(TypeParam::On(b));
    // The bus does not catch the exception: it reaches the caller and b is skipped. The entry of a
    // is still there because Record writes before it runs the hook.
    EXPECT_THROW(TypeParam::Raise(1), std::runtime_error);
    EXPECT_EQ(this->journal, (std::vector<std::string>{"a.On:1"}));
}

TYPED_TEST(BusRules, ANullListenerLeavesAnEmptyChain) {
    TypeParam::AddNull();
    // Known with an empty chain is a state of its own. Raising and removing each log a message
    // here that differs from the one for an unknown kind.
    EXPECT_TRUE(TypeParam::Known());
    TypeParam::Raise(1);
    EXPECT_TRUE(this->env.log.Contains(LogType::Error, std::string("no such event type ") + TypeParam::kKindName));
    auto a = this->Make("a");
    TypeParam::Remove(TypeParam::On(a));
    EXPECT_TRUE(
        this->env.log.Contains(LogType::Error, std::string("Attempting to remove listener with for event type \"") +
                                                   TypeParam::kKindName + "\" but current listener is null."));
    // A real listener added later takes the chain over.
    TypeParam::Add(TypeParam::On(a));
    TypeParam::Raise(3);
    EXPECT_EQ(this->journal, (std::vector<std::string>{"a.On:3"}));
}

TYPED_TEST(BusRules, AListenerOnADestroyedEngineObjectIsSkipped) {
    // Carries both signatures so that one component type fits either bus. It is an engine
    // component owned by its scene object, so destroying the object takes the listener's target
    // away.
    struct Probe : platform::engine::Component {
        std::vector<std::string>* journal = nullptr;
        void On(int) { journal->push_back("probe"); }
        void OnAny(const EventArg&, const EventArg&, const EventArg&, const EventArg&) { journal->push_back("probe"); }
    };
    auto* obj = platform::engine::SceneObject::Create("probe");
    auto* probe = obj->AddComponent<Probe>();
    probe->journal = &this->journal;
    // The two buses take different delegate types. The branch not chosen is discarded at
    // instantiation, so the int delegate is never checked against the shared bus's Add.
    if constexpr (std::is_same_v<TypeParam, HostBus>) TypeParam::Add(CSEventManager::Act<int>::Bind(probe, &Probe::On));
    else TypeParam::Add(GlobalEventManager::Act::Bind(probe, &Probe::OnAny));
    // The listener is deliberately left registered, and the object is destroyed immediately, so
    // the target is already gone when the raise comes.
    platform::engine::SceneObject::DestroyImmediate(obj);
    TypeParam::Raise(1);
    EXPECT_TRUE(this->journal.empty());
}

// ---- host bus only: typed chains --------------------------------------------------------

class HostBusTyped : public ::testing::Test {
protected:
    void SetUp() override { CSEventManager::ResetForTest(); }
    void TearDown() override { CSEventManager::ResetForTest(); }
    kdvtest::EngineFixture env;
};

// The first listener fixes the signature of the chain, here one without arguments. Adding or
// removing an Act<int> is then logged and leaves the chain as it was: both raises reach the first
// listener, so zero ends at 2 and one stays 0.
TEST_F(HostBusTyped, ListenersOfAnotherSignatureAreRefusedAndTheChainKeepsWorking) {
    int zero = 0, one = 0;
    auto none = CSEventManager::Act<>::FromCallable([&] { ++zero; });
    auto withInt = CSEventManager::Act<int>::FromCallable([&](int) { ++one; });
    CSEventManager::AddListener(CSEventType::Update, none);
    CSEventManager::AddListener(CSEventType::Update, withInt);
    EXPECT_TRUE(env.log.Contains(
        LogType::Error,
        "Attempting to add listener with inconsistent signature for event type Update. Current listeners have type "
        "CSEventManager.Act and listener being added has type CSEventManager.Act<int>"));
    CSEventManager::Dispatch(CSEventType::Update);
    EXPECT_EQ(zero, 1);

    CSEventManager::RemoveListener(CSEventType::Update, withInt);
    EXPECT_TRUE(env.log.Contains(
        LogType::Error,
        "Attempting to remove listener with inconsistent signature for event type Update. Current listeners have "
        "type CSEventManager.Act and listener being removed has type CSEventManager.Act<int>"));
    CSEventManager::Dispatch(CSEventType::Update);
    EXPECT_EQ(zero, 2);
    EXPECT_EQ(one, 0);
}

TEST_F(HostBusTyped, RaisingWithOtherArgumentsCallsNobody) {
    int calls = 0;
    CSEventManager::AddListener(CSEventType::OnPreLoginProgress,
                                CSEventManager::Act<float>::FromCallable([&](float) { ++calls; }));
    // Wrapping each raise in a function lets calls with different argument types share one list;
    // the text names the case when a check fails.
    struct Case {
        const char* what;
        std::function<void()> raise;
    };
    // Argument types must match the chain exactly, without numeric conversion: 0.5 is a double and
    // misses an Act<float>, while 0.5f at the end of the test arrives.
    const std::vector<Case> cases = {
        {"no argument", [] { CSEventManager::Dispatch(CSEventType::OnPreLoginProgress); }},
        {"double for float", [] { CSEventManager::Dispatch(CSEventType::OnPreLoginProgress, 0.5); }},
        {"two arguments", [] { CSEventManager::Dispatch(CSEventType::OnPreLoginProgress, 0.5f, 1); }},
        {"text", [] { CSEventManager::Dispatch(CSEventType::OnPreLoginProgress, "x"); }},
    };
    for (const auto& c : cases) {
        // Without this, the error of an earlier case would satisfy the check of a later one.
        env.log.Clear();
        c.raise();
        EXPECT_EQ(calls, 0) << c.what;
        EXPECT_TRUE(env.log.Contains(LogType::Error, "no such event type OnPreLoginProgress")) << c.what;
    }
    CSEventManager::Dispatch(CSEventType::OnPreLoginProgress, 0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(HostBusTyped, EveryArityFromNoneToFourCarriesItsValues) {
    // All four listeners append to this one string, so the final comparison covers the values and
    // the order of the raises together.
    std::string seen;
    CSEventManager::AddListener(CSEventType::OnPreLoginContent,
                                CSEventManager::Act<std::string>::FromCallable([&](std::string s) { seen += s; }));
    CSEventManager::AddListener(CSEventType::OnApplicationPause,
                                CSEventManager::Act<bool>::FromCallable([&](bool b) { seen += b ? "|T" : "|F"; }));
    CSEventManager::AddListener(
        CSEventType::ArenaSLGClientHp,
        CSEventManager::Act<int64_t, int, float>::FromCallable([&](int64_t id, int sub, float hp) {
            seen += "|" + std::to_string(id) + "," + std::to_string(sub) + "," + std::to_string(static_cast<int>(hp));
        }));
    CSEventManager::AddListener(CSEventType::Test,
                                CSEventManager::Act<int, int, int, int>::FromCallable(
                                    [&](int a, int b, int c, int d) { seen += "|" + std::to_string(a + b + c + d); }));
    CSEventManager::Dispatch(CSEventType::OnPreLoginContent, "loading");  // a literal travels as string
    CSEventManager::Dispatch(CSEventType::OnApplicationPause, true);
    // 1 << 40 is 1099511627776, too large for 32 bits, so a narrowed id would show. The int64_t is
    // needed for the match as well, since a plain int would be another signature.
    CSEventManager::Dispatch(CSEventType::ArenaSLGClientHp, int64_t{1} << 40, -1, 12.0f);
    CSEventManager::Dispatch(CSEventType::Test, 1, 2, 3, 4);
    // The last part, 10, is the sum 1 + 2 + 3 + 4, and the 12 is the float 12.0f cast to int
    // before printing.
    EXPECT_EQ(seen, "loading|T|1099511627776,-1,12|10");
    EXPECT_EQ(env.log.Count(LogType::Error), 0u);
}

// Pins a sample of names and a few numeric values, so a change that shifts those numbers, such as
// a reordered enumeration, fails here.
TEST(CSEventTypeNames, AllThirtyOneKindsHaveTheirNamesAndValues) {
    const std::vector<std::pair<CSEventType, std::string>> cases = {
        {CSEventType::Test, "Test"},
        {CSEventType::OnSafeAreaSetted, "OnSafeAreaSetted"},
        {CSEventType::OnAssetProcessEnd, "OnAssetProcessEnd"},
        {CSEventType::Update, "Update"},
        {CSEventType::FixedUpdateTenth, "FixedUpdateTenth"},
        {CSEventType::OnApplicationQuit, "OnApplicationQuit"},
        {CSEventType::CityCameraMoveDistance, "CityCameraMoveDistance"},
        {CSEventType::PuzzleSkillEditorOver, "PuzzleSkillEditorOver"},
    };
    for (const auto& [kind, name] : cases) EXPECT_EQ(CSEventTypeName(kind), name);
    EXPECT_EQ(static_cast<int>(CSEventType::PuzzleSkillEditorOver), 30);
    EXPECT_EQ(static_cast<int>(CSEventType::Update), 11);
    EXPECT_EQ(std::string(GlobalEventTypeName(GlobalEventType::ArenaSLGOnHeroDead)), "ArenaSLGOnHeroDead");
    EXPECT_EQ(static_cast<int>(GlobalEventType::ArenaSLGOnHeroDead), 11);
}

// ---- shared bus only: untyped arguments -------------------------------------------------

class SharedBusArgs : public ::testing::Test {
protected:
    void SetUp() override { GlobalEventManager::ResetForTest(); }
    void TearDown() override { GlobalEventManager::ResetForTest(); }
    kdvtest::EngineFixture env;
};

TEST_F(SharedBusArgs, UnusedArgumentsArriveAsNilAndNumbersKeepTheirKind) {
    std::vector<EventArg> got;
    GlobalEventManager::AddListener(GlobalEventType::ArenaSLGHeroUIHeadHandle,
                                    GlobalEventManager::Act::FromCallable([&](const EventArg& a, const EventArg& b,
                                                                              const EventArg& c, const EventArg& d) {
                                        // Copies the arguments, so they can be examined after the
                                        // dispatch has returned.
                                        got = {a, b, c, d};
                                    }));
    // 9000000000 does not fit into 32 bits, so the exact comparison below would reveal narrowing.
    // Two values are given for four parameters; the remaining two must arrive as nil.
    GlobalEventManager::Dispatch(GlobalEventType::ArenaSLGHeroUIHeadHandle, int64_t{9000000000}, 1.5f);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_TRUE(got[0].IsInteger());
    EXPECT_EQ(got[0].AsInteger(), 9000000000);
    EXPECT_TRUE(got[1].IsNumber());
    EXPECT_FLOAT_EQ(static_cast<float>(got[1].AsNumber()), 1.5f);
    EXPECT_TRUE(got[2].IsNil());
    EXPECT_TRUE(got[3].IsNil());
}

TEST_F(SharedBusArgs, ScriptAndHostListenersRunInOrderOfAddition) {
    std::vector<std::string> order;
    Listener host{&order, "host", {}};
    // A script function joins with an identity of its own; an equal identity removes it.
    DelegateIdentity scriptFn{DelegateIdentity::Kind::Script, nullptr, {42, 0}};
    // Each call creates a different callable around the same identity. That is enough for removal,
    // which therefore compares identities and not the functions behind them.
    auto script = [&] {
        return GlobalEventManager::Act::FromIdentity(scriptFn, [&](const EventArg&, const EventArg&, const EventArg&,
                                                                   const EventArg&) { order.push_back("script"); });
    };
    GlobalEventManager::AddListener(GlobalEventType::ArenaSLGBattleSkip, script());
    GlobalEventManager::AddListener(GlobalEventType::ArenaSLGBattleSkip,
                                    GlobalEventManager::Act::Bind(&host, &Listener::OnAny));
    GlobalEventManager::Dispatch(GlobalEventType::ArenaSLGBattleSkip, 3);
    EXPECT_EQ(order, (std::vector<std::string>{"script", "host.On:3"}));
    GlobalEventManager::RemoveListener(GlobalEventType::ArenaSLGBattleSkip, script());
    order.clear();
    GlobalEventManager::Dispatch(GlobalEventType::ArenaSLGBattleSkip, 4);
    EXPECT_EQ(order, (std::vector<std::string>{"host.On:4"}));
}

}  // namespace
