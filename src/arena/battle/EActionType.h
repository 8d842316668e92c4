/*
 * Action kinds, numbered as in the report's type field.
 */
#pragma once

namespace ArenaSLG {

enum class EActionType : int { Move = 0, Attack = 1, ReadyMove = 2 };

}  // namespace ArenaSLG
