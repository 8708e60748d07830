#include "platform/jet/JetError.h"

#include <sqlite3.h>

#include <map>

#include "platform/fs/FileSystem.h"
#include "platform/jet/Constants.h"
#include "platform/vb/VbError.h"

namespace jet::detail {
namespace {

const std::map<long, std::string_view>& texts() {
    using namespace errors;
    static const std::map<long, std::string_view> t = {
        {ReservedError, "データベース エンジンのエラーです。(|)"},
        {InvalidArgument, "引数が無効です。"},
        {TableExists, "テーブル '|' は既に存在します。"},
        {UpdateWithoutAddNewOrEdit, "AddNew または Edit を実行せずに Update または CancelUpdate を実行しました。"},
        {NoCurrentRecord, "カレント レコードがありません。"},
        {DuplicateKey, "インデックス、主キー、またはリレーションシップで値が重複しているので、テーブルを変更できませんでした。"
                       "重複する値のあるフィールドの値を変更するか、インデックスを削除してください。"},
        {FileNotFound, "ファイル '|' が見つかりませんでした。"},
        {DiskFull, "ディスクの空き容量が不足しているため、'|' に書き込めません。"},
        {ReadOnly, "データベースまたはオブジェクトが読み取り専用なので、更新できません。(|)"},
        {BadPassword, "パスワードが正しくありません。"},
        {CommitWithoutBegin, "BeginTrans を実行せずに CommitTrans または Rollback を実行しました。"},
        {InvalidPath, "'|' は正しいパスではありません。パス名が正しいか、ファイルのあるサーバーに接続されているかを確認してください。"},
        {FileInUse, "ファイル '|' を使用できません。既に使用中です。"},
        {EngineBusy, "データベース エンジンは別の処理を実行中です。その処理の途中からデータベースを操作することはできません。"},
        {DiskOrNetworkError, "ディスクまたはネットワークのエラーです。ファイル '|' を読み書きできません。"},
        {DatabaseCorrupt, "データベース '|' を開けません。ファイルが壊れている可能性があります。"},
        {CannotOpenFile, "ファイル '|' を開けません。ほかのユーザーが排他的に使用しているか、アクセス許可がありません。"},
        {NullInIndex, "インデックスまたは主キーに Null 値を含めることはできません。"},
        {TooFewParameters, "パラメータが少なすぎます。'|' を指定してください。"},
        {CannotExecuteSelect, "選択クエリは実行できません。"},
        {QuerySyntax, "クエリ式 '|' の 構文エラー: |"},
        {TextAfterStatement, "SQL ステートメントの後に文字が見つかりました。(|)"},
        {NoSuchTable, "入力テーブルまたはクエリ '|' が見つかりませんでした。名前が正しいかどうかを確認してください。"},
        {FieldTooSmall, "フィールド '|' が小さすぎて、追加しようとしたデータを格納できません。"},
        {FieldNotUpdatable, "フィールド '|' を更新できません。"},
        {RecordDeleted, "レコードは削除されています。"},
        {DuplicateFieldName, "同じフィールド '|' を複数回定義することはできません。"},
        {DatabaseExists, "データベース '|' は既に存在します。"},
        {InvalidOperation, "操作が正しくありません。"},
        {OperationNotSupported, "この種類のオブジェクトでは、この操作はサポートされていません。"},
        {RecordLocked, "'|' は別のユーザーによってロックされているため更新できませんでした。"},
        {NoFieldsDefined, "フィールドが定義されていないので、TableDef または Index オブジェクトを追加できません。"},
        {ItemNotFound, "この コレクション には項目 '|' がありません。"},
        {PropertyNotFound, "プロパティ '|' が見つかりません。"},
        {PrimaryKeyExists, "主キーは既に存在します。"},
        {IndexExists, "インデックス '|' は既に存在します。"},
        {ConstraintSyntax, "CONSTRAINT 句の構文エラーです。(|)"},
        {DdlSyntax, "CREATE TABLE ステートメントの構文エラーです。(|)"},
        {FieldDefinitionSyntax, "フィールド定義の構文エラーです。(|)"},
        {AlterTableSyntax, "ALTER TABLE ステートメントの構文エラーです。(|)"},
        {DropSyntax, "DROP TABLE ステートメントまたは DROP INDEX ステートメントの構文エラーです。(|)"},
        {RequiredNull, "フィールド '|' の Required プロパティが True に設定されているので、このフィールドに Null 値を入力できません。"
                       "このフィールドに値を入力してください。"},
        {ZeroLength, "フィールド '|' には長さ 0 の文字列を入力できません。"},
        {UnrecognizedFormat, "データベースの形式 '|' を認識できません。"},
        {NumericOverflow, "数値フィールドのオーバーフローです。(|)"},
        {QueryTooComplex, "クエリが複雑すぎます。(|)"},
        {NameExists, "追加できません。この名前のオブジェクト '|' は既にコレクション内に存在します。"},
        {TableDoesNotExist, "テーブル '|' は存在しません。"},
        {FieldExists, "フィールド '|' は既にテーブル '|' に存在します。"},
        {ObjectClosed, "オブジェクトが無効か、または設定されていません。"},
        {ConversionError, "データ型変換エラーです。(|)"},
    };
    return t;
}

}  // namespace

std::string ErrorText(long number, std::string_view arg1, std::string_view arg2) {
    const auto it = texts().find(number);
    if (it == texts().end()) return "データベース エンジンのエラー " + std::to_string(number) + " です。";
    std::string out;
    std::string_view args[] = {arg1, arg2};
    int next = 0;
    for (char c : it->second) {
        if (c == '|' && next < 2) out += args[next++];
        else out += c;
    }
    // A text without its optional detail drops the empty brackets.
    const std::string empty = "()";
    if (const auto pos = out.find(empty); pos != std::string::npos) out.erase(pos, empty.size());
    return out;
}

void RaiseJet(long number, std::string_view source, std::string_view arg1, std::string_view arg2) {
    throw vb::VbError(number, ErrorText(number, arg1, arg2), std::string(source));
}

long FileErrorNumber(int sqliteCode) {
    switch (sqliteCode & 0xFF) {
    case SQLITE_FULL: return errors::DiskFull;
    case SQLITE_READONLY: return errors::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return errors::FileInUse;
    case SQLITE_CORRUPT: return errors::DatabaseCorrupt;
    case SQLITE_NOTADB: return errors::UnrecognizedFormat;
    case SQLITE_PERM:
    case SQLITE_CANTOPEN: return errors::CannotOpenFile;
    case SQLITE_IOERR: return errors::DiskOrNetworkError;
    default: return 0;
    }
}

long FileErrorNumber(const vb::VbError& fileError) {
    switch (fileError.Number()) {
    case fsys::err::DiskFull: return errors::DiskFull;
    case fsys::err::PermissionDenied: return errors::CannotOpenFile;
    case fsys::err::FileNotFound:
    case fsys::err::PathNotFound: return errors::InvalidPath;
    default: return errors::DiskOrNetworkError;
    }
}

}  // namespace jet::detail
