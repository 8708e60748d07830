#include "platform/jet/Index.h"

#include "platform/jet/JetError.h"

namespace jet {

Index::Index(std::string name) : name_(std::move(name)) {}

void Index::requireDetached() const {
    if (stored_) detail::RaiseJet(errors::InvalidOperation, "DAO.Index");
}

void Index::SetName(std::string name) {
    requireDetached();
    name_ = std::move(name);
}

void Index::SetPrimary(bool primary) {
    requireDetached();
    primary_ = primary;
}

void Index::SetUnique(bool unique) {
    requireDetached();
    unique_ = unique;
}

void Index::SetRequired(bool required) {
    requireDetached();
    required_ = required;
}

void Index::SetIgnoreNulls(bool ignore) {
    requireDetached();
    ignoreNulls_ = ignore;
}

std::shared_ptr<Field> Index::CreateField(std::string name, int type, long size) const {
    auto f = std::make_shared<Field>(std::move(name), type, size);
    f->inIndex_ = true;
    return f;
}

}  // namespace jet
