/*
 * Registers the members of a sample class by name, then reads, writes and calls them through
 * ReflectPower. The fixture gives each test a new object and log capture, while the type
 * description and the static members are shared between tests. A failed look-up is expected to log
 * one error line and give an empty result. Bad arguments, ambiguous overloads and exceptions
 * thrown inside a method are expected to reach the caller instead.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "core/ReflectPower.h"
#include "platform/engine/EngineLog.h"

using namespace CommonTools::Runtime;
using platform::engine::LogCapture;
using platform::engine::LogType;

namespace {

class Vault {
public:
    // Registered as Public, which is what makes the look-ups by name below miss it. Tests can
    // still read it directly to prove that a refused write changed nothing.
    int publicCount = 1;

    static void DeclareMembers(ReflectType& t) {
        t.Field("secret", &Vault::secret_)
            .Field("label", &Vault::label_)
            .Field("publicCount", &Vault::publicCount, MemberAccess::Public)
            .StaticField("instances", &instances_)
            .Property("Doubled", &Vault::Doubled, &Vault::SetDoubled)
            .Property("ReadOnly", &Vault::ReadOnly)
            .StaticProperty("Mode", &Vault::Mode, &Vault::SetMode)
            .Method("Add", &Vault::Add)
            .Method("Describe", &Vault::Describe)
            .Method("Fail", &Vault::Fail)
            .StaticMethod("Make", static_cast<std::string (*)(int)>(&Vault::Make))
            .StaticMethod("Make", static_cast<std::string (*)(const std::string&, int)>(&Vault::Make))
            .StaticMethod("Reset", &Vault::Reset)
            .StaticMethod("Visible", &Vault::Visible, MemberAccess::Public);
    }

private:
    int secret_ = 7;
    std::string label_ = "vault";
    // Statics keep their value from one test to the next, so each test sets or resets them before
    // reading and does not count on the starting 3.
    static inline int instances_ = 3;
    static inline std::string mode_ = "idle";

    int Doubled() const { return secret_ * 2; }
    // Integer halving: 40 stores 20, and 41 would store 20 as well.
    void SetDoubled(int value) { secret_ = value / 2; }
    std::string ReadOnly() const { return "fixed"; }
    static std::string Mode() { return mode_; }
    static void SetMode(std::string value) { mode_ = std::move(value); }
    // Changes the object as well as returning the new total, so later reads in the same test see
    // the sum.
    int Add(int a, int b) { return secret_ += a + b; }
    std::string Describe() const { return label_ + ":" + std::to_string(secret_); }
    void Fail() { throw std::runtime_error("inside"); }
    static std::string Make(int n) { return "int " + std::to_string(n); }
    static std::string Make(const std::string& s, int n) { return s + " " + std::to_string(n); }
    static void Reset() { instances_ = 0; }
    static int Visible() { return 1; }
};

class ReflectPowerTest : public ::testing::Test {
protected:
    LogCapture log;
    Vault vault;
    const ReflectType& type = ReflectType::Of<Vault>();
    // Keeps the error texts in logged order and skips other log types, so tests can compare the
    // whole list exactly.
    std::vector<std::string> Errors() const {
        std::vector<std::string> lines;
        for (const auto& e : log.entries())
            if (e.type == LogType::Error) lines.push_back(e.text);
        return lines;
    }
};

}  // namespace

TEST_F(ReflectPowerTest, ReadsAndWritesNonPublicFieldsAndProperties) {
    EXPECT_EQ(ReflectPower::GetFieldValue<int>("secret", type, vault), 7);
    ReflectPower::SetFieldValue("secret", type, vault, 11);
    // The property is computed from the field just written: 11 * 2 = 22.
    EXPECT_EQ(ReflectPower::GetPropertyValue<int>("Doubled", type, vault), 22);
    ReflectPower::SetPropertyValue("Doubled", type, vault, 40);
    EXPECT_EQ(ReflectPower::GetFieldValue<int>("secret", type, vault), 20);

    ReflectPower::SetStaticFieldValue("instances", type, 9);
    EXPECT_EQ(ReflectPower::GetStaticFieldValue<int>("instances", type), 9);
    ReflectPower::SetStaticPropertyValue("Mode", type, std::string("busy"));
    EXPECT_EQ(ReflectPower::GetStaticPropertyValue<std::string>("Mode", type), "busy");
    ASSERT_NE(ReflectPower::GetField("label", type), nullptr);
    EXPECT_EQ(ReflectPower::GetField("label", type)->name, "label");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ReflectPowerTest, MissingOrPublicMembersLogTheFailureAndGiveNone) {
    // The name serves twice: it labels a failing case and forms the start of the expected log
    // line.
    struct Case {
        const char* name;
        std::function<std::any()> call;
    };
    // Apart from "nope", the names are registered, but each is asked for with the wrong access or
    // the wrong static or instance form. A match by name alone is therefore not enough.
    std::vector<Case> cases = {
        {"publicCount", [&] { return ReflectPower::GetFieldValue("publicCount", type, vault); }},
        {"nope", [&] { return ReflectPower::GetPropertyValue("nope", type, vault); }},
        {"secret", [&] { return ReflectPower::GetStaticFieldValue("secret", type); }},         // instance, not static
        {"instances", [&] { return ReflectPower::GetFieldValue("instances", type, vault); }},  // static, not instance
        {"Mode", [&] { return ReflectPower::GetPropertyValue("Mode", type, vault); }},
        {"Visible", [&] { return ReflectPower::InvokeStaticMethod("Visible", type, std::nullopt, {}); }},
        {"Add",
         [&] {
             return ReflectPower::InvokeStaticMethod("Add", type, std::nullopt, {1, 2});
         }},
    };
    for (const Case& c : cases) {
        // Without clearing, lines from earlier cases would pile up and the exact comparison below
        // would fail.
        log.Clear();
        EXPECT_FALSE(c.call().has_value()) << c.name;
        EXPECT_EQ(Errors(), std::vector<std::string>{std::string(c.name) + " 反射失败"}) << c.name;
    }
    // The typed form turns the empty result into 0. The field really holds 1, so a caller cannot
    // tell this 0 from a stored one.
    EXPECT_EQ(ReflectPower::GetFieldValue<int>("publicCount", type, vault), 0);  // none is the default
    EXPECT_EQ(ReflectPower::GetStaticField("nope", type), nullptr);

    log.Clear();
    // Setters have no result to show the failure, so the unchanged value and the two log lines are
    // the evidence.
    ReflectPower::SetFieldValue("publicCount", type, vault, 99);
    ReflectPower::SetStaticPropertyValue("missing", type, 1);
    EXPECT_EQ(vault.publicCount, 1);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"publicCount 反射失败", "missing 反射失败"}));
}

TEST_F(ReflectPowerTest, InvokesInstanceMethodsWithTheirArguments) {
    // 7 + 2 + 3 = 12, and Describe then reads the same 12 from the object.
    EXPECT_EQ(ReflectPower::InvokeMethod<int>("Add", type, vault, {2, 3}), 12);
    EXPECT_EQ(ReflectPower::InvokeMethod<std::string>("Describe", type, vault, {}), "vault:12");
    // Reset returns void, so its result is empty just as after a failed look-up. The zeroed
    // counter on the next line shows that it really ran.
    EXPECT_FALSE(ReflectPower::InvokeStaticMethod("Reset", type, std::nullopt, {}).has_value());
    EXPECT_EQ(ReflectPower::GetStaticFieldValue<int>("instances", type), 0);
}

TEST_F(ReflectPowerTest, StaticOverloadsAreChosenByParameterTypes) {
    // The list of parameter types, not the argument values, selects the overload.
    std::vector<std::type_index> one = {typeid(int)};
    std::vector<std::type_index> two = {typeid(std::string), typeid(int)};
    EXPECT_EQ(ReflectPower::InvokeStaticMethod<std::string>("Make", type, one, {5}), "int 5");
    EXPECT_EQ(ReflectPower::InvokeStaticMethod<std::string>("Make", type, two, {std::string("n"), 5}), "n 5");
    // With no type list both overloads match by name, and the call throws although {5} would fit
    // only one of them.
    EXPECT_THROW(ReflectPower::InvokeStaticMethod<std::string>("Make", type, {5}), AmbiguousMatchException);

    log.Clear();
    // Neither overload takes a double. That counts as a missing member, so it is logged and gives
    // a default string rather than throwing.
    std::vector<std::type_index> none = {typeid(double)};
    EXPECT_EQ(ReflectPower::InvokeStaticMethod<std::string>("Make", type, none, {5.0}), "");
    EXPECT_EQ(Errors(), std::vector<std::string>{"Make 反射失败"});
}

TEST_F(ReflectPowerTest, CallerErrorsAndFailuresInsideReachTheCaller) {
    // Typed form of a value of another type.
    EXPECT_THROW(ReflectPower::GetFieldValue<std::string>("secret", type, vault), std::bad_any_cast);
    // Wrong value type, argument count, target and read-only property.
    EXPECT_THROW(ReflectPower::SetFieldValue("secret", type, vault, std::string("x")), ReflectArgumentError);
    // One argument for a method that takes two.
    EXPECT_THROW(ReflectPower::InvokeMethod("Add", type, vault, {1}), ReflectArgumentError);
    // The count is right but 2.0 is a double, and it is not converted to int.
    EXPECT_THROW(ReflectPower::InvokeMethod("Add", type, vault, {1, 2.0}), ReflectArgumentError);
    // An instance field needs an object; an empty target is refused.
    EXPECT_THROW(ReflectPower::GetFieldValue("secret", type, ReflectTarget()), ReflectArgumentError);
    // A valid object of an unrelated type is refused as a target too.
    std::string other;
    EXPECT_THROW(ReflectPower::GetFieldValue("secret", type, other), ReflectArgumentError);
    EXPECT_THROW(ReflectPower::SetPropertyValue("ReadOnly", type, vault, std::string("y")), ReflectArgumentError);
    EXPECT_EQ(ReflectPower::GetPropertyValue<std::string>("ReadOnly", type, vault), "fixed");
    // The method's own failure, unchanged.
    EXPECT_THROW(ReflectPower::InvokeMethod("Fail", type, vault, {}), std::runtime_error);
    // Still the starting value, so none of the refused writes or Add calls changed the object part
    // way.
    EXPECT_EQ(ReflectPower::GetFieldValue<int>("secret", type, vault), 7);
}
