/*
 * Shows timed captions over a video. Start loads the table and sets captionTime to the first row's
 * time; OnCGPlayUpdate then compares the video time with it, shows the row at captionIndex and
 * moves both on. When loading fails captionTime stays at -1, so later updates do nothing.
 */
#include "world/video/CGCaption.h"

#include "core/language/LoginLanguageManager.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/templates/Resources.h"
#include "platform/tween/Tweens.h"
#include "platform/uikit/Text.h"

void CGCaption::Start() {
    jsonTextAsset = platform::engine::Resources::Load(kCaptionResource);
    if (!jsonTextAsset) {
        platform::engine::EngineLog::Error(std::string("CGCaption: missing caption table ") + kCaptionResource);
        return;
    }
    try {
        cgCaptionData.SetData(*jsonTextAsset);
    } catch (const std::exception& e) {
        // A broken table shows no captions; the video still plays.
        platform::engine::EngineLog::Error(e.what());
        return;
    }
    if (const CGCaptionJson* first = cgCaptionData.GetDataFromIndex(0)) captionTime = first->time;
}

void CGCaption::OnDestroy() {
    jsonTextAsset.reset();
    if (sequence) sequence->Kill();
    sequence.reset();
}

// One call shows at most one row, so after a jump in time the passed rows follow one call at a
// time. With rows at 1 and 3 seconds, a call at 1.2 shows the first and sets captionTime to 3.
void CGCaption::OnCGPlayUpdate(double time) {
    // -1 marks the end of the table; a caption at 0 shows from the start.
    if (!(captionTime >= 0 && time >= captionTime)) return;
    if (const CGCaptionJson* row = cgCaptionData.GetDataFromIndex(captionIndex)) ShowCaption(*row);
    ++captionIndex;
    const CGCaptionJson* next = cgCaptionData.GetDataFromIndex(captionIndex);
    captionTime = next ? next->time : -1;
}

void CGCaption::ShowCaption(const CGCaptionJson& row) {
    platform::uikit::Text* label = captionText.Get();
    if (!label) return;
    label->SetText(LoginLanguageManager::Instance().GetText(row.content));
    // Without this, the earlier caption's pending fade-out would hide the new text when two
    // captions overlap.
    if (sequence) sequence->Kill();
    sequence = platform::tween::Tweens::MakeSequence();
    sequence->Append(platform::tween::Tweens::Fade(label, 1, kFadeSeconds));
    sequence->AppendInterval(row.duration);
    sequence->Append(platform::tween::Tweens::Fade(label, 0, kFadeSeconds));
}
