#pragma once
#include <functional>

namespace ArenaSLG {

struct DelayActionData;

// Called with the runner's data and the frame number of the call.
using ExecuteDelegate = std::function<void(DelayActionData* data, int frame)>;

// Spreads one step over consecutive frames: the callback hears frames 0 (at Start), 1, ...
// up to the maximum + 1, one per Update, then the runner stops. A new Start begins anew.
class DelayExecute {
public:
    void Start(DelayActionData* data, int maxExecuteNum, ExecuteDelegate callBack);
    void Update();
    void Finish();
    bool IsRunning() const { return m_IsExcute; }

private:
    bool m_IsExcute = false;
    int m_ExcuteFrame = 0;
    ExecuteDelegate m_CallBack;
    DelayActionData* m_Data = nullptr;
    int m_MaxExcuteNum = 0;
};

}  // namespace ArenaSLG
