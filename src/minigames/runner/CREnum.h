/*
 * Names the integer codes that level data carries. Records hold them as plain int and code such as
 * EventOf casts them back, so changing a number here changes the meaning of data already saved.
 */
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
    // These count on from 8, so OtherEvent_9 is 16; inserting a member renumbers those after it.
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

namespace CREnum {

enum class ELevelStyleType : int { Grass = 1, Ice = 2, Blizzard = 3 };
enum class EGetResType : int { ById = 1, Random = 2, Empty = 3 };
enum class EMemberChangeType : int { Add = 1, Reduce = 2, Multiply = 3, Divide = 4 };
// Zero names no member; EventOf treats it like Empty and exports the plain base record.
enum class ELevelBlockEventParamType : int { Empty = 1, MemberChange = 2, SendActionEvent = 3 };
enum class ELevelBlockEntityParamType : int { Empty = 1, Enemy = 2, ReciveActionEvent = 3 };

}  // namespace CREnum
