#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The seam through which code below the interface layer (asset process, downloaders) asks the
// player a question. The interface layer registers the real prompt box; tests register the
// recording one. Main thread only.

// One prompt: the texts are final display strings; the second button exists only when its
// text is not empty (its action is ignored otherwise).
struct PromptBoxRequest {
    std::string title;
    std::string content;
    std::string button1Text;
    std::function<void()> button1Action;
    std::string button2Text;
    std::function<void()> button2Action;
    bool autoDestroy = true;

    bool HasSecondButton() const { return !button2Text.empty(); }

    static PromptBoxRequest OneButton(std::string title, std::string content, std::string button1Text,
                                      std::function<void()> button1Action) {
        PromptBoxRequest r;
        r.title = std::move(title);
        r.content = std::move(content);
        r.button1Text = std::move(button1Text);
        r.button1Action = std::move(button1Action);
        return r;
    }
};

class IPromptBoxService {
public:
    virtual ~IPromptBoxService() = default;
    // False when the prompt was refused (a box already exists).
    virtual bool Open(PromptBoxRequest request) = 0;
    virtual bool IsOpened() const = 0;
    virtual void Close() = 0;
};

class PromptBoxService {
public:
    // The service stays owned by the caller; Unregister only clears it when it is current.
    static void Register(IPromptBoxService* service);
    static void Unregister(IPromptBoxService* service);
    static IPromptBoxService* Current();

    // Without a registered service Open logs an error and answers false.
    static bool Open(PromptBoxRequest request);
    static bool IsOpened();
    static void Close();
};

// Records every prompt for tests; one box at a time, like the real one. The test answers
// with PressButton1/PressButton2.
class RecordingPromptBoxService : public IPromptBoxService {
public:
    bool Open(PromptBoxRequest request) override;
    bool IsOpened() const override { return open_; }
    void Close() override { open_ = false; }

    // Runs the button's action; closes the box when it was opened with autoDestroy.
    bool PressButton1();
    bool PressButton2();

    const std::vector<PromptBoxRequest>& requests() const { return requests_; }
    int refusedCount() const { return refused_; }

private:
    bool Press(const std::function<void()>& action);
    std::vector<PromptBoxRequest> requests_;
    bool open_ = false;
    int refused_ = 0;
};
