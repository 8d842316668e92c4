/*
 * Tests a state machine that finds its states by id, and an animator behaviour that clears named
 * triggers. The test states write their enter and leave hooks into one journal, so the order of
 * calls can be compared. StartState makes a state current; a transition needs a current state,
 * calls its leave hook, then the enter hook of the next, and keeps the one it left as the previous
 * state. Refused requests are checked through the captured error lines and through current and
 * previous states that stay as they were.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/Debuger.h"
#include "core/fsm/FSMClearSignals.h"
#include "core/fsm/FSMSystem.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorTriggers.h"
#include "platform/engine/scene/SceneObject.h"

using platform::engine::LogCapture;
using platform::engine::LogType;

namespace {

// Records its hooks into a shared journal.
class JournalState : public FSMState {
public:
    // The journal is held by reference and has to outlive the state.
    JournalState(int id, std::vector<std::string>& journal) : FSMState(id), journal_(journal) {}
    void DoBeforeEnter(const std::vector<std::any>& param) override {
        journal_.push_back("enter " + std::to_string(StateId) + (param.empty() ? "" : " with param"));
        // Keeps a copy, so a test can read the parameters after the transition has ended.
        lastParam = param;
    }
    void DoBeforeLeave(int nextStateId) override {
        journal_.push_back("leave " + std::to_string(StateId) + " for " + std::to_string(nextStateId));
    }
    std::vector<std::any> lastParam;

private:
    std::vector<std::string>& journal_;
};

class FSMSystemTest : public ::testing::Test {
protected:
    LogCapture log;
    // Declared before the machine, so it is destroyed after it. The machine shares ownership of
    // states that refer to this journal.
    std::vector<std::string> journal;
    FSMSystem machine;

    // Returns a second owner of the state. A test that keeps it can compare raw pointers even
    // after the machine has dropped the state from its dictionary.
    std::shared_ptr<JournalState> Add(int id) {
        auto state = std::make_shared<JournalState>(id, journal);
        machine.AddState(state);
        return state;
    }
    // Returns the error lines alone, in log order, so a test can compare the complete list and
    // notice an extra one.
    std::vector<std::string> Errors() const {
        std::vector<std::string> lines;
        for (const auto& e : log.entries())
            if (e.type == LogType::Error) lines.push_back(e.text);
        return lines;
    }
};

}  // namespace

TEST_F(FSMSystemTest, TransitionsCallLeaveThenEnterAndKeepThePreviousState) {
    auto a = Add(1);
    auto b = Add(2);
    auto c = Add(3);
    EXPECT_EQ(a->system, &machine);

    machine.StartState(1);
    machine.TransitionState(2, {std::any(42)});
    machine.TransitionState(3);

    EXPECT_EQ(journal,
              (std::vector<std::string>{"enter 1", "leave 1 for 2", "enter 2 with param", "leave 2 for 3", "enter 3"}));
    EXPECT_EQ(std::any_cast<int>(b->lastParam.at(0)), 42);
    EXPECT_EQ(machine.PrevState(), b.get());
    EXPECT_EQ(machine.CurrentState(), c.get());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FSMSystemTest, TransitionBeforeStartDoesNothingAndLogsNothing) {
    Add(1);
    // Adding a state does not make it current. With nothing to leave, the transition returns
    // without a hook or a log line, even though id 1 is known.
    machine.TransitionState(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(FSMSystemTest, TransitionToTheCurrentIdIsRefused) {
    Add(1);
    machine.StartState(1);
    journal.clear();
    machine.TransitionState(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Errors(), std::vector<std::string>{"切换状态重复：1"});
    EXPECT_EQ(machine.PrevState(), nullptr);
}

TEST_F(FSMSystemTest, UnknownAndEmptyIdsLogAndChangeNothing) {
    Add(1);
    auto b = Add(2);
    machine.StartState(7);
    EXPECT_EQ(Errors(), std::vector<std::string>{"state error -> nextStateId:7"});
    EXPECT_EQ(machine.CurrentState(), nullptr);

    machine.StartState(1);
    machine.TransitionState(2);
    log.Clear();
    journal.clear();
    // The second error line names the previous state, not the current one: after 1 and then 2, the
    // failed step to 9 reports 1.
    machine.TransitionState(9);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"state error -> nextStateId:9", "state error -> prevState:1"}));
    EXPECT_EQ(machine.CurrentState(), b.get());
    EXPECT_TRUE(journal.empty());

    log.Clear();
    // -1 is the empty id. It gets its own message, apart from that of an unknown id, in both
    // calls.
    machine.StartState(-1);
    machine.TransitionState(-1);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Next stateID is Empty", "Next stateID is Empty"}));
    EXPECT_EQ(machine.CurrentState(), b.get());
}

TEST_F(FSMSystemTest, ErrorsGoThroughTheLoggersMask) {
    Debuger::SetLogLevel(static_cast<int>(Debuger::LogLevel::Log));
    machine.StartState(-1);
    // The level is static and shared, so it is raised again before the check; otherwise later
    // tests could miss the error lines they wait for.
    Debuger::SetLogLevel(7);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(FSMSystemTest, AddStateKeepsTheFirstStateOfAnIdAndIgnoresNone) {
    auto first = Add(1);
    auto second = std::make_shared<JournalState>(1, journal);
    machine.AddState(second);
    machine.AddState(nullptr);
    EXPECT_EQ(machine.stateDict.size(), 1u);
    EXPECT_EQ(machine.stateDict.at(1), first);
    // The rejected duplicate is not tied to the machine; only a state that was accepted gets its
    // system pointer.
    EXPECT_EQ(second->system, nullptr);
}

TEST_F(FSMSystemTest, StartStateWhileAnotherIsCurrentEntersWithoutLeaving) {
    Add(1);
    auto b = Add(2);
    auto c = Add(3);
    machine.StartState(1);
    machine.TransitionState(2);
    journal.clear();
    // A start replaces the current state without calling its leave hook and without touching the
    // previous one: after 1, 2 and a start of 3, the previous state is still 1, not 2.
    machine.StartState(3);
    EXPECT_EQ(journal, std::vector<std::string>{"enter 3"});
    EXPECT_EQ(machine.CurrentState(), c.get());
    EXPECT_NE(machine.PrevState(), b.get());
    EXPECT_EQ(machine.PrevState()->StateId, 1);
}

TEST_F(FSMSystemTest, RemoveStateLeavesCurrentAndPreviousAlone) {
    auto a = Add(1);
    auto b = Add(2);
    machine.StartState(1);
    machine.TransitionState(2);
    // Removal takes the id out of the dictionary only. Current and previous keep pointing at their
    // states, which a and b keep alive here, and the id 5 that was never added changes nothing.
    machine.RemoveState(2);
    machine.RemoveState(1);
    machine.RemoveState(5);
    EXPECT_TRUE(machine.stateDict.empty());
    EXPECT_EQ(machine.CurrentState(), b.get());
    EXPECT_EQ(machine.PrevState(), a.get());
    // A removed id is unknown to later transitions.
    machine.TransitionState(1);
    EXPECT_EQ(machine.CurrentState(), b.get());
}

TEST(FSMClearSignalsTest, ResetsTheNamedTriggersOnEnterAndOnExit) {
    kdvtest::EngineFixture fx;
    auto* object = platform::engine::SceneObject::Create("unit");
    auto* animator = object->AddComponent<platform::engine::Animator>();
    auto* triggers = object->AddComponent<platform::engine::AnimatorTriggers>();
    // Three triggers are set but only two are listed for clearing, so die shows that unlisted ones
    // are left alone.
    for (const char* name : {"attack", "hit", "die"}) triggers->SetTrigger(name);

    FSMClearSignals behaviour;
    // No trigger named missing was ever set; the name must be tolerated and must not keep attack
    // from being cleared.
    behaviour.clearAtEnter = {"attack", "missing"};
    behaviour.clearAtExit = {"hit"};

    behaviour.OnStateEnter(*animator);
    EXPECT_FALSE(triggers->GetTrigger("attack"));
    EXPECT_TRUE(triggers->GetTrigger("hit"));
    behaviour.OnStateExit(*animator);
    EXPECT_FALSE(triggers->GetTrigger("hit"));
    EXPECT_TRUE(triggers->GetTrigger("die"));
}
