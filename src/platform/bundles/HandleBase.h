#pragma once
#include <memory>
#include <string>

namespace platform::bundles {

class ResourcePackage;

enum class EOperationStatus { None, Processing, Succeed, Failed };

// What every load handle answers: status, error, progress, done; Release() may be called
// any number of times, the first one counts.
class HandleBase {
public:
    explicit HandleBase(std::weak_ptr<ResourcePackage> package);
    virtual ~HandleBase() = default;
    HandleBase(const HandleBase&) = delete;
    HandleBase& operator=(const HandleBase&) = delete;

    EOperationStatus Status() const { return status_; }
    const std::string& LastError() const { return lastError_; }
    float Progress() const { return progress_; }
    bool IsDone() const { return status_ == EOperationStatus::Succeed || status_ == EOperationStatus::Failed; }
    bool isDone() const { return IsDone(); }  // for engine::WaitFor
    // Still owned by its caller (not released, package alive).
    bool IsValid() const { return !released_ && !package_.expired(); }
    void Release();

    // Filled by the package.
    void Succeed() {
        status_ = EOperationStatus::Succeed;
        progress_ = 1;
    }
    void Fail(std::string error) {
        status_ = EOperationStatus::Failed;
        lastError_ = std::move(error);
        progress_ = 1;
    }
    void SetProgress(float p) { progress_ = p; }
    void SetProcessing() { status_ = EOperationStatus::Processing; }

protected:
    // What the package gives back when the handle is released.
    virtual void OnRelease(ResourcePackage&) {}

private:
    std::weak_ptr<ResourcePackage> package_;
    EOperationStatus status_ = EOperationStatus::None;
    std::string lastError_;
    float progress_ = 0;
    bool released_ = false;
};

}  // namespace platform::bundles
