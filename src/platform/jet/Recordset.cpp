#include "platform/jet/Recordset.h"

#include "platform/jet/RecordsetImpl.h"
#include "platform/vb/VbError.h"

namespace jet {
namespace {

// Runs a call; an error first commits the writes batched before it, so that they stay.
template <class F> decltype(auto) guarded(RecordsetImpl& rs, F f) {
    try {
        return f();
    } catch (const vb::VbError&) {
        rs.onError();
        throw;
    }
}

// The field a look-up did not find, or the error that says why.
template <class Key> Field& itemOrRaise(RecordsetImpl& rs, Key key) {
    return guarded(rs, [&]() -> Field& { return rs.fields().Item(key); });
}

}  // namespace

Recordset::Recordset(std::unique_ptr<RecordsetImpl> impl) : impl_(std::move(impl)) {}
Recordset::~Recordset() = default;

bool Recordset::Eof() const { return impl_->eof(); }
bool Recordset::Bof() const { return impl_->bof(); }
void Recordset::MoveFirst() { guarded(*impl_, [&] { impl_->moveFirst(); }); }
void Recordset::MoveNext() { guarded(*impl_, [&] { impl_->moveNext(); }); }
void Recordset::MoveLast() { guarded(*impl_, [&] { impl_->moveLast(); }); }
void Recordset::Requery(std::vector<vb::Variant> parameters) {
    guarded(*impl_, [&] { impl_->requery(std::move(parameters)); });
}
long Recordset::RecordCount() const { return impl_->recordCount(); }
void Recordset::AddNew() { guarded(*impl_, [&] { impl_->addNew(); }); }
void Recordset::Edit() { guarded(*impl_, [&] { impl_->edit(); }); }
void Recordset::Update() { guarded(*impl_, [&] { impl_->update(); }); }
void Recordset::CancelUpdate() { guarded(*impl_, [&] { impl_->cancelUpdate(); }); }
void Recordset::Delete() { guarded(*impl_, [&] { impl_->remove(); }); }
void Recordset::Close() { impl_->close(); }
int Recordset::EditMode() const { return impl_->editMode(); }
bool Recordset::Updatable() const { return impl_->updatable(); }
const std::string& Recordset::Name() const { return impl_->name(); }
jet::Fields& Recordset::Fields() { return impl_->fields(); }
Field& Recordset::missingField(int index) { return itemOrRaise(*impl_, index); }
// A name that is not the field after the last one found: looked up through the collection.
Field& Recordset::fieldByName(std::string_view name) {
    if (Field* f = impl_->findField(name)) return *f;
    return itemOrRaise(*impl_, name);
}

}  // namespace jet
