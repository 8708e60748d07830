#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/IIntervalTimer.h"
#include "framework/IProgressPanel.h"

class cStopWatch;

// Two-level progress of a run: the primary level counts the run's overall steps (driven by the
// orchestrator), the secondary level the item in hand (driven by each converter). Panels that are
// not bound are left out; binding is done once by whoever shows the progress window, and the
// panels must outlive this object or be unbound.
class cProcessProgress {
public:
    cProcessProgress();
    ~cProcessProgress();
    cProcessProgress(const cProcessProgress&) = delete;
    cProcessProgress& operator=(const cProcessProgress&) = delete;

    void PrimaryMessage(IProgressPanel* panel) { primaryMessage_ = panel; }
    void PrimaryProgress(IProgressPanel* panel) { primaryProgress_ = panel; }
    void SecondaryMessage(IProgressPanel* panel) { secondaryMessage_ = panel; }
    void SecondaryDescription(IProgressPanel* panel) { secondaryDescription_ = panel; }
    void SecondaryProgress(IProgressPanel* panel) { secondaryProgress_ = panel; }
    void ProcessTimer(IProgressPanel* panel) { processTimer_ = panel; }
    // Takes the timer as the source of the elapsed-time tick: 1000 ms, enabled at once.
    void IntervalTimer(IIntervalTimer* timer);
    // Lets go of every panel and stops the timer: a window that is unloaded while the converter
    // still holds this object calls it first, so nothing points at what is gone.
    void Unbind();

    // Held as a 16-bit number: a value outside its range raises the overflow error.
    void PrimaryMax(std::int32_t value);
    std::int32_t PrimaryMax() const { return primaryMax_; }

    void BeginPrimary(const std::string& message);
    void UpdatePrimary(const std::string& message);
    void StepPrimary();
    void EndPrimary(const std::string& message, std::uint32_t oleColor);
    // Ends the overall step short of its end: the message in red, the bar left where it stopped.
    void InterruptPrimary(const std::string& message);

    void BeginSecondary(std::int16_t percent, const std::string& message);
    void UpdateSecondary(std::int16_t percent, const std::string& message);
    void ShowDescription(const std::string& text);
    void EndSecondary();

    // Shortens a path for display the way the system's path compaction does: the result, with
    // its terminating zero, fits maxWithTerminator CP932 bytes; the beginning of the path and
    // its file name are kept and "..." stands for what lies between.
    static std::string CompactPath(std::string_view path, std::size_t maxWithTerminator);

private:
    void OnTick();

    IProgressPanel* primaryMessage_ = nullptr;
    IProgressPanel* primaryProgress_ = nullptr;
    IProgressPanel* secondaryMessage_ = nullptr;
    IProgressPanel* secondaryDescription_ = nullptr;
    IProgressPanel* secondaryProgress_ = nullptr;
    IProgressPanel* processTimer_ = nullptr;
    IIntervalTimer* intervalTimer_ = nullptr;

    std::int16_t primaryMax_ = 0;
    std::int16_t stepCount_ = 0;
    std::string primaryText_;
    std::string secondaryText_;
    std::unique_ptr<cStopWatch> stopWatch_;
};
