#include "FamilySamples.h"

#include <string>

#include "platform/jet/Field.h"

namespace installgen {

void FamilySamples::Write() {
    CopyMember("検索条件マスタ", "1", "番号", 0, 6);
    CopyMember("検索条件マスタ", "3", "番号", 12, 6);
    CopyMember("アクションマスタ", "1", "アクションNo", 0, 2);
    CopyMember("ランクマスタ", "1", "切替フラグ, 表示順位", 0, 4);
    CopyMember("雛形説明マスタ", "2", "ID", 0, 1);
}

void FamilySamples::CopyMember(std::string_view base, std::string_view suffix, std::string_view order, int first,
                               int count) {
    const std::string member = std::string(base) + std::string(suffix);
    db_.CreateLike(base, member);
    auto source = db_.Db().OpenRecordset("SELECT * FROM " + std::string(base) + " ORDER BY " + std::string(order));
    auto target = db_.Db().OpenRecordset(member);
    for (int row = 0; !source->Eof() && row < first + count; ++row, source->MoveNext()) {
        if (row < first) continue;
        target->AddNew();
        for (auto& field : source->Fields()) {
            if (field.Attributes() & jet::dbAutoIncrField) continue;
            target->Fields(field.Name()).SetValue(field.Value());
        }
        target->Update();
    }
}

}  // namespace installgen
