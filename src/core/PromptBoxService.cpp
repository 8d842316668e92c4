/*
 * Keeps a pointer to the one current prompt box service and forwards Open, IsOpened and Close to
 * it; with none registered, the two questions answer false and Close does nothing. The recording
 * service appends accepted prompts to a list and treats the last entry as the box on screen while
 * open_ is true.
 */
#include "core/PromptBoxService.h"

#include <atomic>

#include "platform/engine/EngineLog.h"

namespace {
std::atomic<IPromptBoxService*>& CurrentService() {
    static std::atomic<IPromptBoxService*> service{nullptr};
    return service;
}
}  // namespace

void PromptBoxService::Register(IPromptBoxService* service) { CurrentService().store(service); }

void PromptBoxService::Unregister(IPromptBoxService* service) {
    // A failed exchange overwrites its first argument, hence the local copy. If A registers and
    // then B, Unregister(A) finds B stored and leaves it current.
    IPromptBoxService* expected = service;
    CurrentService().compare_exchange_strong(expected, nullptr);
}

IPromptBoxService* PromptBoxService::Current() { return CurrentService().load(); }

bool PromptBoxService::Open(PromptBoxRequest request) {
    // The pointer is read once, so the null check and the call use the same service.
    IPromptBoxService* service = Current();
    if (!service) {
        platform::engine::EngineLog::Error("PromptBoxService: no prompt box registered; prompt dropped: " +
                                           request.content);
        return false;
    }
    return service->Open(std::move(request));
}

bool PromptBoxService::IsOpened() {
    IPromptBoxService* service = Current();
    return service && service->IsOpened();
}

void PromptBoxService::Close() {
    if (IPromptBoxService* service = Current()) service->Close();
}

bool RecordingPromptBoxService::Open(PromptBoxRequest request) {
    if (open_) {
        ++refused_;
        return false;
    }
    if (!request.HasSecondButton()) request.button2Action = nullptr;
    requests_.push_back(std::move(request));
    open_ = true;
    return true;
}

// open_ turns true only after a push and requests_ is not shortened, so back() has an element
// here.
bool RecordingPromptBoxService::PressButton1() { return open_ && Press(requests_.back().button1Action); }

bool RecordingPromptBoxService::PressButton2() {
    return open_ && requests_.back().HasSecondButton() && Press(requests_.back().button2Action);
}

bool RecordingPromptBoxService::Press(const std::function<void()>& action) {
    // Copy first: the action may open another prompt, which grows the list.
    const bool closeAfter = requests_.back().autoDestroy;
    auto run = action;
    if (run) run();
    if (closeAfter) open_ = false;
    return true;
}
