#include "platform/jet/Recordset.h"

#include "platform/jet/RecordsetImpl.h"

namespace jet {

Recordset::Recordset(std::unique_ptr<RecordsetImpl> impl) : impl_(std::move(impl)) {}
Recordset::~Recordset() = default;

bool Recordset::Eof() const { return impl_->eof(); }
bool Recordset::Bof() const { return impl_->bof(); }
void Recordset::MoveFirst() { impl_->moveFirst(); }
void Recordset::MoveNext() { impl_->moveNext(); }
void Recordset::MoveLast() { impl_->moveLast(); }
long Recordset::RecordCount() const { return impl_->recordCount(); }
void Recordset::AddNew() { impl_->addNew(); }
void Recordset::Edit() { impl_->edit(); }
void Recordset::Update() { impl_->update(); }
void Recordset::CancelUpdate() { impl_->cancelUpdate(); }
void Recordset::Delete() { impl_->remove(); }
void Recordset::Close() { impl_->close(); }
int Recordset::EditMode() const { return impl_->editMode(); }
bool Recordset::Updatable() const { return impl_->updatable(); }
const std::string& Recordset::Name() const { return impl_->name(); }
jet::Fields& Recordset::Fields() { return impl_->fields(); }
Field& Recordset::Fields(int index) { return impl_->fields().Item(index); }
Field& Recordset::Fields(std::string_view name) { return impl_->fields().Item(name); }

}  // namespace jet
