/*
 * Exercises the component manager of a unit: storage by integer id, a separate list for each kind
 * of tick, typed getters, and the id numbers that components report. Probe components write their
 * calls to one shared journal, which turns the order of ticks and disposals into a list that can
 * be compared. A component lands on a tick list according to the ticker interfaces it implements,
 * so the probe types differ mainly in their bases. Tests clear the journal between phases, so each
 * comparison covers only the calls since the last clear.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "arena/formation/FormationCompDefine.h"
#include "arena/units/GpuSkinAnimComp.h"
#include "arena/units/GpuSkinRenderComp.h"
#include "arena/units/HurtComp.h"
#include "arena/units/UnitCompDefine.h"
#include "arena/units/UnitCompManager.h"
#include "arena/units/UnitEffectComp.h"

using ArenaSLG::UnitCompError;
using ArenaSLG::UnitCompManager;
namespace Comp = ArenaSLG::Comp;

namespace {

std::vector<std::string> journal;

// A component of any id and any tick kinds, writing what happens to it to the journal.
struct Probe : Comp::IUnitComp {
    explicit Probe(int compId, std::string probeName) : id(compId), name(std::move(probeName)) {}
    int CompName() const override { return id; }
    void Dispose() override { journal.push_back(name + ".Dispose"); }
    int id;
    std::string name;
};
struct UpdateProbe : Probe, Comp::IUnitUpdateTicker {
    using Probe::Probe;
    // Runs inside the tick, after the journal entry, so a test can change the manager while it is
    // walking its update list.
    std::function<void()> during;
    void Update(float dt) override {
        // The step is written in whole milliseconds: 0.25f gives "Update 250".
        journal.push_back(name + ".Update " + std::to_string(static_cast<int>(dt * 1000)));
        if (during) during();
    }
};
struct LateProbe : Probe, Comp::IUnitLateUpdateTicker {
    using Probe::Probe;
    void LateUpdate(float) override { journal.push_back(name + ".Late"); }
};
struct AllTicksProbe : Probe, Comp::IUnitUpdateTicker, Comp::IUnitLateUpdateTicker, Comp::IUnitFixedUpdateTicker {
    using Probe::Probe;
    void Update(float) override { journal.push_back(name + ".Update"); }
    void LateUpdate(float) override { journal.push_back(name + ".Late"); }
    void FixedUpdate(float) override { journal.push_back(name + ".Fixed"); }
};
using PlainProbe = Probe;

struct Manager : ::testing::Test {
    Manager() { journal.clear(); }
    UnitCompManager m;
};

TEST_F(Manager, ComponentsAreKeptByIdAndAnIdGivenTwiceAddsNothing) {
    // The arguments after the id type are those of the probe's constructor; the manager builds the
    // component itself and returns a plain pointer to it.
    auto* first = m.AddComponent<PlainProbe>(7, "first");
    EXPECT_EQ(m.GetComponent(7).get(), first);
    EXPECT_EQ(m.GetComponent(8), nullptr);
    EXPECT_THROW(m.AddComponent<UpdateProbe>(7, "second"), UnitCompError);
    EXPECT_EQ(m.GetComponent(7).get(), first);
    // The rejected probe would tick on update, so an empty list shows that a refused component
    // leaves no trace there either.
    EXPECT_TRUE(m.mUpdateList.empty());

    // Taken out and replaced under the same id.
    auto removed = m.RemoveComponent(7);
    EXPECT_EQ(removed.get(), first);
    EXPECT_EQ(m.GetComponent(7), nullptr);
    EXPECT_EQ(m.RemoveComponent(7), nullptr);
    auto* replacement = m.AddComponent<UpdateProbe>(7, "replacement");
    EXPECT_EQ(m.GetComponent(7).get(), replacement);
    m.Dispose();
    // Only the replacement is disposed. RemoveComponent hands the first probe back without calling
    // its Dispose.
    EXPECT_EQ(journal, (std::vector<std::string>{"replacement.Dispose"}));
}

TEST_F(Manager, EachKindOfTickWalksItsOwnListInRegistrationOrder) {
    // The ids are added as 3, 1, 2, 0 on purpose: registration order and id order then differ, and
    // the journal can tell which one ticks use and which one Dispose uses.
    m.AddComponent<UpdateProbe>(3, "u3");
    m.AddComponent<AllTicksProbe>(1, "all");
    m.AddComponent<LateProbe>(2, "late");
    m.AddComponent<UpdateProbe>(0, "u0");
    // A null ticker is accepted and leaves the lists as they are; the test calls the ticks by
    // hand.
    m.SetTicker(nullptr);
    EXPECT_EQ(m.mUpdateList.size(), 3u);
    EXPECT_EQ(m.mLateUpdateList.size(), 2u);
    EXPECT_EQ(m.mFixedUpdateList.size(), 1u);

    m.Update(0.25f);
    m.LateUpdate(0.25f);
    m.FixedUpdate(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"u3.Update 250", "all.Update", "u0.Update 250", "all.Late",
                                                 "late.Late", "all.Fixed"}));
    journal.clear();
    m.Dispose();  // id order; nothing is dropped
    EXPECT_EQ(journal, (std::vector<std::string>{"u0.Dispose", "all.Dispose", "late.Dispose", "u3.Dispose"}));
    EXPECT_EQ(m.mDict.size(), 4u);
    EXPECT_EQ(m.mUpdateList.size(), 3u);
}

TEST_F(Manager, AComponentRemovedDuringATickStaysOnItsListAndAnAddedOneEndsTheWalk) {
    auto* a = m.AddComponent<UpdateProbe>(1, "a");
    m.AddComponent<UpdateProbe>(2, "b");
    // Removal takes the component out of the id lookup but not off the update list, so "b" is
    // still reached later in the same walk.
    a->during = [&] { m.RemoveComponent(2); };
    m.Update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update 100", "b.Update 100"}));
    EXPECT_EQ(m.GetComponent(2), nullptr);
    journal.clear();
    a->during = nullptr;
    m.Update(0.1f);  // the removed one still ticks, and is still alive to do so
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update 100", "b.Update 100"}));

    journal.clear();
    a->during = [&] { m.AddComponent<UpdateProbe>(3, "c"); };
    // The addition succeeds first and the walk fails afterwards: "b" misses this tick, yet "c" is
    // registered and ticks from the next Update on.
    EXPECT_THROW(m.Update(0.1f), UnitCompError);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update 100"}));
    EXPECT_NE(m.GetComponent(3), nullptr);
    // Without this the next tick would add id 3 again and throw because the id is taken.
    a->during = nullptr;
    journal.clear();
    m.Update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update 100", "b.Update 100", "c.Update 100"}));
}

TEST_F(Manager, TypedGettersAnswerTheComponentOfTheirClassAndCacheIt) {
    EXPECT_EQ(m.UnitAnimComp(), nullptr);
    EXPECT_EQ(m.UnitRenderComp(), nullptr);
    // Something else under the anim id is no anim component.
    m.AddComponent<PlainProbe>(UnitCompDefine::AnimComp, "impostor");
    EXPECT_EQ(m.UnitAnimComp(), nullptr);
    m.RemoveComponent(UnitCompDefine::AnimComp);
    auto* anim = m.AddComponent<Comp::Base::GpuSkinAnimComp>();
    auto* render = m.AddComponent<Comp::Base::GpuSkinRenderComp>();
    auto* hurt = m.AddComponent<ArenaSLG::FunComp::Func::HurtComp>();
    auto* effect = m.AddComponent<ArenaSLG::FunComp::Func::UnitEffectComp>();
    // The getters answered null earlier in this test and now find the components, so a null answer
    // is not cached.
    EXPECT_EQ(m.UnitAnimComp().get(), anim);
    EXPECT_EQ(m.UnitRenderComp().get(), render);
    EXPECT_EQ(m.UnitHurtComp().get(), hurt);
    EXPECT_EQ(m.UnitEffectComp().get(), effect);
    EXPECT_EQ(m.mUnitAnimComp.get(), anim);
    // Hurt and effect tick on update; anim and render do not tick.
    EXPECT_EQ(m.mUpdateList.size(), 2u);
    EXPECT_TRUE(m.mLateUpdateList.empty());
    EXPECT_TRUE(m.mFixedUpdateList.empty());
}

TEST(ComponentIds, UnitAndFormationIdsAreTheTablesNumbers) {
    // The numbers are written out so that a changed id fails here; a component reports its id
    // without having been initialised.
    EXPECT_EQ(Comp::Base::GpuSkinAnimComp().CompName(), 1);
    EXPECT_EQ(Comp::Base::GpuSkinRenderComp().CompName(), 2);
    EXPECT_EQ(ArenaSLG::FunComp::Func::UnitEffectComp().CompName(), 3);
    EXPECT_EQ(UnitCompDefine::SkillComp, 4);
    EXPECT_EQ(ArenaSLG::FunComp::Func::HurtComp().CompName(), 10);
    EXPECT_EQ(FormationCompDefine::EffectCompName, 1);
    EXPECT_EQ(FormationCompDefine::SkillCompName, 2);
}

}  // namespace
