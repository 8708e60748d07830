#pragma once
#include <cstddef>

// A forward iterator over a list that keeps its entries as records rather than objects: an entry
// is handed out as a proxy made of the list and a position, and Step gives the position after one.
template <class Owner, class Proxy, class Step> class ProxyIterator {
public:
    using value_type = Proxy;
    using difference_type = std::ptrdiff_t;

    ProxyIterator(const Owner* owner, std::size_t position) : owner_(owner), position_(position) {}
    Proxy operator*() const { return Proxy(owner_, position_); }
    ProxyIterator& operator++() {
        position_ = Step{}(*owner_, position_);
        return *this;
    }
    bool operator==(const ProxyIterator& other) const { return position_ == other.position_; }

private:
    const Owner* owner_;
    std::size_t position_;
};

// The step of a list whose positions follow each other.
struct NextPosition {
    template <class Owner> std::size_t operator()(const Owner&, std::size_t position) const { return position + 1; }
};
