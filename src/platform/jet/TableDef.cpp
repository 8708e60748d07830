#include "platform/jet/TableDef.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/jet/Catalog.h"
#include "platform/jet/Connection.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetLexer.h"
#include "platform/jet/TableMeta.h"
#include "platform/jet/TextCollation.h"

namespace jet {
namespace {

detail::IndexMeta indexMeta(const Index& ix) {
    detail::IndexMeta m;
    m.name = ix.Name();
    m.primary = ix.Primary();
    m.unique = ix.Unique();
    m.required = ix.Required();
    m.ignoreNulls = ix.IgnoreNulls();
    for (const Field& f : ix.Fields()) {
        m.columns.push_back(f.Name());
        m.descending.push_back((f.Attributes() & dbDescending) != 0);
    }
    return m;
}

}  // namespace

TableDef::TableDef(std::string name, std::int32_t attributes) : name_(std::move(name)), attributes_(attributes) {
    installHooks();
}

void TableDef::SetName(std::string name) {
    if (conn_) detail::RaiseJet(errors::InvalidOperation, "DAO.TableDef");
    name_ = std::move(name);
}

void TableDef::SetAttributes(std::int32_t attributes) {
    if (conn_) detail::RaiseJet(errors::InvalidOperation, "DAO.TableDef");
    attributes_ = attributes;
}

long TableDef::RecordCount() const {
    if (!conn_) return -1;
    conn_->beforeRead();
    detail::Statement st = conn_->prepare("SELECT count(*) FROM " + detail::QuoteIdent(name_), name_);
    conn_->step(st.get(), name_, "DAO.TableDef");
    return static_cast<long>(sqlite3_column_int64(st.get(), 0));
}

jet::Fields& TableDef::Fields() {
    if (!loaded_) loadFromCatalogue();
    return fields_;
}

jet::Indexes& TableDef::Indexes() {
    if (!loaded_) loadFromCatalogue();
    return indexes_;
}

jet::Properties& TableDef::Properties() {
    if (!loaded_) loadFromCatalogue();
    auto p = [](const char* name, int type, vb::Variant v) { return std::make_shared<Property>(name, type, std::move(v)); };
    properties_.setBuiltIns({
        p("Name", dbText, name_),
        p("Attributes", dbLong, attributes_),
        p("Updatable", dbBoolean, Updatable()),
    });
    return properties_;
}

std::shared_ptr<Field> TableDef::CreateField(std::string name, int type, long size) const {
    return std::make_shared<Field>(std::move(name), type, size);
}

std::shared_ptr<Index> TableDef::CreateIndex(std::string name) const { return std::make_shared<Index>(std::move(name)); }

std::shared_ptr<Property> TableDef::CreateProperty(std::string name, int type, vb::Variant value) const {
    return std::make_shared<Property>(std::move(name), type, std::move(value));
}

void TableDef::installHooks() {
    fields_.onAppend_ = [this](Field& f) {
        if (!conn_) return;
        conn_->catalog().addColumn(name_, f.columnMeta());
        f.conn_ = conn_;
        f.table_ = name_;
        f.properties_.attach(conn_, name_, f.Name());
        for (auto& p : f.properties_.items_)
            if (!p->Inherited()) f.properties_.store(*p);
    };
    fields_.onDelete_ = [this](Field& f) {
        if (conn_) conn_->catalog().dropColumn(name_, f.Name());
    };
    indexes_.onAppend_ = [this](Index& ix) {
        if (!conn_) return;
        conn_->catalog().createIndex(name_, indexMeta(ix));
        ix.stored_ = true;
    };
    indexes_.onDelete_ = [this](Index& ix) {
        if (conn_) conn_->catalog().dropIndex(name_, ix.Name());
    };
}

detail::TableMeta TableDef::definition() const {
    detail::TableMeta definition;
    definition.name = name_;
    for (const Field& f : fields_) {
        definition.columns.push_back(f.columnMeta());
        for (const auto& p : f.properties_.items_)
            if (!p->Inherited()) definition.properties.push_back({f.Name(), p->Name(), p->Type(), p->Value()});
    }
    for (const auto& p : properties_.items_)
        if (!p->Inherited()) definition.properties.push_back({"", p->Name(), p->Type(), p->Value()});
    for (const Index& ix : indexes_) definition.indexes.push_back(indexMeta(ix));
    return definition;
}

void TableDef::bind(std::shared_ptr<detail::Connection> conn) {
    conn_ = std::move(conn);
    loaded_ = false;
    loadFromCatalogue();
}

void TableDef::loadFromCatalogue() {
    loaded_ = true;
    const auto meta = conn_->catalog().find(name_);
    if (!meta) return;
    name_ = meta->name;
    attributes_ = meta->system ? dbSystemObject : 0;

    auto userProperties = [&](jet::Properties& props, const std::string& column) {
        std::vector<std::pair<std::string, std::pair<int, vb::Variant>>> stored;
        for (const auto& pm : meta->properties)
            if (pm.column == column) stored.push_back({pm.name, {pm.type, pm.value}});
        props.setUserDefined(stored);
        props.attach(conn_, meta->name, column);
    };

    // Objects already handed out are kept (and refreshed), so references to them stay valid.
    std::vector<std::shared_ptr<Field>> fields;
    for (size_t i = 0; i < meta->columns.size(); ++i) {
        const auto& c = meta->columns[i];
        auto it = std::find_if(fields_.items_.begin(), fields_.items_.end(),
                               [&](const auto& f) { return detail::EqualsNoCase(f->Name(), c.name); });
        auto f = it != fields_.items_.end() ? *it : std::make_shared<Field>();
        f->assign(c, static_cast<int>(i));
        f->conn_ = conn_;
        f->table_ = meta->name;
        userProperties(f->properties_, c.name);
        fields.push_back(std::move(f));
    }
    fields_.items_ = std::move(fields);
    fields_.reindex();

    std::vector<std::shared_ptr<Index>> indexes;
    for (const auto& im : meta->indexes) {
        auto it = std::find_if(indexes_.items_.begin(), indexes_.items_.end(),
                               [&](const auto& ix) { return detail::EqualsNoCase(ix->Name(), im.name); });
        auto ix = it != indexes_.items_.end() ? *it : std::make_shared<Index>();
        ix->name_ = im.name;
        ix->primary_ = im.primary;
        ix->unique_ = im.unique;
        ix->required_ = im.required;
        ix->ignoreNulls_ = im.ignoreNulls;
        ix->stored_ = true;
        ix->fields_.items_.clear();
        for (size_t k = 0; k < im.columns.size(); ++k) {
            auto f = ix->CreateField(im.columns[k]);
            f->attributes_ = im.descending[k] ? dbDescending : 0;
            ix->fields_.add(std::move(f));
        }
        ix->fields_.reindex();
        indexes.push_back(std::move(ix));
    }
    indexes_.items_ = std::move(indexes);
    userProperties(properties_, "");
}

}  // namespace jet
