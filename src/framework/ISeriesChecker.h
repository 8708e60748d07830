#pragma once
#include <string>

// Answers whether a database belongs to the newer product's series, and its version.
class ISeriesChecker {
public:
    virtual ~ISeriesChecker() = default;

    virtual void DatabasePath(const std::string& path) = 0;
    virtual void DatabasePassword(const std::string& password) = 0;
    virtual bool IsSeries() const = 0;
    virtual std::string SeriesVersion() const = 0;
};
