#pragma once
#include "core/events/CSEventType.h"
#include "core/events/Delegate.h"
#include "core/events/EventTable.h"

// The host's typed publish-subscribe bus: one chain of listeners per kind, all of one
// listener type (0 to 4 arguments). Main thread only.
class CSEventManager {
public:
    template <class... Args>
    using Act = Delegate<Args...>;

    template <class... Args>
    static void AddListener(CSEventType kind, const Act<Args...>& listener) {
        static_assert(sizeof...(Args) <= 4, "listeners take at most four arguments");
        Table().Add(kind, listener);
    }
    template <class... Args>
    static void RemoveListener(CSEventType kind, const Act<Args...>& listener) {
        Table().Remove(kind, listener);
    }
    static void RemoveAllListener(CSEventType kind) { Table().RemoveAll(kind); }

    // Listeners must take exactly the argument types given (text literals count as string).
    template <class... Args>
    static void Dispatch(CSEventType kind, Args... args) {
        static_assert(sizeof...(Args) <= 4, "events carry at most four arguments");
        Table().template Dispatch<typename event_detail::DispatchType<Args>::type...>(kind, args...);
    }

    static bool HasListeners(CSEventType kind) { return Table().Contains(kind); }
    // Test hook: forgets every listener.
    static void ResetForTest();

private:
    using TableType = EventTable<CSEventType, CSEventTypeComparer>;
    static TableType& Table();
};
