#pragma once
#include <stdexcept>
#include <string>

namespace vb {

// The error record of the runtime: raised as an exception, and kept by a trapping step as its
// current error (see ErrObject) so that an error block can be written after logging.
class VbError : public std::runtime_error {
public:
    VbError(long number, std::string description, std::string source = {});

    long Number() const { return number_; }
    const std::string& Description() const { return description_; }
    const std::string& Source() const { return source_; }

private:
    long number_;
    std::string description_;
    std::string source_;
};

// Numbers of the runtime errors the program raises itself.
namespace err {
inline constexpr long InvalidProcedureCall = 5;
inline constexpr long Overflow = 6;
inline constexpr long OutOfMemory = 7;
inline constexpr long SubscriptOutOfRange = 9;
inline constexpr long TypeMismatch = 13;
inline constexpr long CantPerformOperation = 17;
inline constexpr long InvalidPatternString = 93;
inline constexpr long InvalidUseOfNull = 94;
inline constexpr long KeyAlreadyExists = 457;
}  // namespace err

// Raises a runtime error with its standard Japanese text.
[[noreturn]] void Raise(long number, const std::string& source = {});
[[noreturn]] void Raise(long number, const std::string& source, const std::string& description);

// The standard text of a runtime error number ("" when the number has none).
std::string ErrorText(long number);

// The current error of a trapping step: Number 0 means none.
class ErrObject {
public:
    void Set(const VbError& e);
    void Set(long number, std::string description, std::string source);
    void Clear();

    long Number() const { return number_; }
    const std::string& Description() const { return description_; }
    const std::string& Source() const { return source_; }

private:
    long number_ = 0;
    std::string description_;
    std::string source_;
};

// The process-wide current error (the runtime's Err object). Single-threaded by design.
ErrObject& Err();

}  // namespace vb
