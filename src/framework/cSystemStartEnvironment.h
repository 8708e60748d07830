#pragma once
#include <memory>

#include "framework/IStartEnvironment.h"

namespace os {
class InstanceLock;
}

// The start procedure's surroundings on this system: the program's folder and name, the file
// system, detached process start, a lock held for the program's life against a second instance,
// and the installed user interface's message boxes.
class cSystemStartEnvironment : public IStartEnvironment {
public:
    // The lock file in the program folder, whatever the program file is called.
    static constexpr const char* InstanceLockFileName = "vnconvert.lock";

    cSystemStartEnvironment();
    ~cSystemStartEnvironment() override;

    std::string ProgramFolder() const override;
    std::string ExecutableName() const override;
    bool FileExists(const std::string& path) const override;
    void StartDetached(const std::vector<std::string>& arguments) override;
    bool AnotherInstanceRunning() override;
    std::string LockProblem() const override;
    void ShowMessage(const std::string& text, Icon icon) override;
    // Whether the start was refused for the lock: another instance of the program runs, or the
    // lock could not be taken.
    bool RefusedByLock() const;

private:
    std::unique_ptr<os::InstanceLock> lock_;
};
