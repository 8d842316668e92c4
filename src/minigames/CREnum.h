#pragma once

// The runner's shared enumerations (level objects and their events).
namespace CREnum {

enum class ETriggerTag : int { None = 0, Tag_1, Tag_2, Tag_3, Tag_4, Tag_5, Tag_6, Tag_7, Tag_8, Tag_9 };
enum class ETriggerEventType : int {
    Death = 1,
    Victory = 2,
    ChangeMember = 3,
    SendActionEvent = 4,
    TripartiteSectorPointer = 5,
    QuarteredSectorPointer = 6,
    Occupy = 7,
    OtherEvent_1 = 8,
    OtherEvent_2,
    OtherEvent_3,
    OtherEvent_4,
    OtherEvent_5,
    OtherEvent_6,
    OtherEvent_7,
    OtherEvent_8,
    OtherEvent_9,
};

}  // namespace CREnum
