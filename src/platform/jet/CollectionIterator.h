#pragma once
#include <memory>
#include <vector>

namespace jet {

// Iterates a collection that keeps its items as shared pointers, handing out references.
template <class T> class CollectionIterator {
public:
    using Inner = typename std::vector<std::shared_ptr<T>>::const_iterator;
    explicit CollectionIterator(Inner it) : it_(it) {}
    T& operator*() const { return **it_; }
    T* operator->() const { return it_->get(); }
    CollectionIterator& operator++() {
        ++it_;
        return *this;
    }
    bool operator==(const CollectionIterator& o) const { return it_ == o.it_; }

private:
    Inner it_;
};

}  // namespace jet
