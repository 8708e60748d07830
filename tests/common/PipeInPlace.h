#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>

#include "platform/vb/VbError.h"

namespace testutil {

// A named pipe made where a file is expected, as a broken installation may hold one, and calls on
// it that must answer at once instead of waiting for a writer that never comes.
class PipeInPlace {
public:
    explicit PipeInPlace(std::string path) : path_(std::move(path)) {
        if (::mkfifo(path_.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + path_);
    }
    const std::string& Path() const { return path_; }

    struct Outcome {
        bool waited = false;  // the call hung on the pipe (released by the test)
        long number = 0;      // the runtime error it raised, 0 for none
        std::string description;
    };
    // Runs the call; when it has not ended within seconds, plays the missing other end (bytes that
    // are no file for a reader, a reader for a writer) until it does, so that a test of a hanging
    // call fails instead of hanging.
    Outcome Call(const std::function<void()>& call, int seconds = 5) const {
        auto running = std::async(std::launch::async, [&] {
            Outcome outcome;
            try {
                call();
            } catch (const vb::VbError& e) {
                outcome.number = e.Number();
                outcome.description = e.Description();
            }
            return outcome;
        });
        bool waited = false;
        for (auto limit = std::chrono::seconds(seconds);
             running.wait_for(limit) == std::future_status::timeout; limit = std::chrono::seconds(1)) {
            waited = true;
            if (const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) {
                static const char junk[512] = "not a file";
                (void)!::write(fd, junk, sizeof junk);
                ::close(fd);
            }
            if (const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK); fd >= 0) ::close(fd);
        }
        Outcome outcome = running.get();
        outcome.waited = waited;
        return outcome;
    }

private:
    std::string path_;
};

}  // namespace testutil
