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

// The field a look-up did not find, or the error that says why: out of line, so that the look-ups
// that find their field (every field of every row copied) keep no registers for it.
template <class Key> [[gnu::noinline]] Field& itemOrRaise(RecordsetImpl& rs, Key key) {
    return guarded(rs, [&]() -> Field& { return rs.fields().Item(key); });
}

// A name that is not the field after the last one found: looked up through the collection.
[[gnu::noinline]] Field& fieldByName(RecordsetImpl& rs, std::string_view name) {
    if (Field* f = rs.findField(name)) return *f;
    return itemOrRaise(rs, name);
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
Field& Recordset::Fields(int index) {
    // Only an index or a name that is not there takes the error path.
    if (Field* f = impl_->findField(index)) return *f;
    return itemOrRaise(*impl_, index);
}
Field& Recordset::Fields(std::string_view name) {
    if (Field* f = impl_->guessField(name)) return *f;
    return fieldByName(*impl_, name);
}

}  // namespace jet
