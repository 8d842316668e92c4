/*
 * Repeats one callback over a run of frames, with a count that Start resets and Update raises. The
 * data pointer is only borrowed, so it must outlive the run.
 */
#include "arena/battle/DelayExecute.h"

namespace ArenaSLG {

void DelayExecute::Start(DelayActionData* data, int maxExecuteNum, ExecuteDelegate callBack) {
    m_ExcuteFrame = 0;
    m_CallBack = std::move(callBack);
    m_Data = data;
    m_MaxExcuteNum = maxExecuteNum;
    m_IsExcute = true;
    if (m_CallBack) m_CallBack(m_Data, 0);
}

void DelayExecute::Update() {
    if (!m_IsExcute) return;
    ++m_ExcuteFrame;
    // A callback may restart the runner: keep this call's own copy.
    ExecuteDelegate callBack = m_CallBack;
    const int frame = m_ExcuteFrame;
    if (callBack) callBack(m_Data, frame);
    // If the callback called Start or Finish, the count or flag has changed and the new state is
    // left alone. With a maximum of 3, frame 4 is the last.
    if (m_IsExcute && m_ExcuteFrame == frame && m_ExcuteFrame > m_MaxExcuteNum) Finish();
}

void DelayExecute::Finish() {
    m_IsExcute = false;
    m_ExcuteFrame = 0;
    m_CallBack = nullptr;
    m_Data = nullptr;
    m_MaxExcuteNum = 0;
}

}  // namespace ArenaSLG
