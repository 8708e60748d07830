#pragma once
#include <string>
#include <vector>

// What the start procedure needs of the system around it. The program passes the platform's
// services; tests pass a recording fake.
class IStartEnvironment {
public:
    enum class Icon { None, Information, Exclamation };

    virtual ~IStartEnvironment() = default;

    // The folder of the running program, and the file name of its executable without extension.
    virtual std::string ProgramFolder() const = 0;
    virtual std::string ExecutableName() const = 0;
    virtual bool FileExists(const std::string& path) const = 0;
    // Starts a program from its argument vector (program first) without waiting for it; a failure
    // raises the runtime's error.
    virtual void StartDetached(const std::vector<std::string>& arguments) = 0;
    // True when another instance of this program is already running.
    virtual bool AnotherInstanceRunning() = 0;
    // Why this instance could not take the lock that keeps a second one off (after
    // AnotherInstanceRunning answered false): the lock file named and why; empty where it holds it.
    virtual std::string LockProblem() const = 0;
    // A message box with an OK button and the program's own title.
    virtual void ShowMessage(const std::string& text, Icon icon) = 0;
};
