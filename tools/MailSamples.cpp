#include "MailSamples.h"

#include "SampleValues.h"
#include "TableWriter.h"

namespace installgen {

using vb::Variant;
using namespace values;

void MailSamples::Write() {
    TableWriter accounts(db_.Db(), "メールアカウントマスタ");
    accounts.Add({{"アカウント名", Text("営業")}, {"メールアドレス", Text("sales@sample-fudousan.example.jp")},
                  {"受信サーバー", Text("pop.example.jp")}, {"送信サーバー", Text("smtp.example.jp")},
                  {"ユーザー名", Text("sales")}, {"パスワード", Text("mail-pass")}, {"既定", Variant(true)}});
    accounts.Add({{"アカウント名", Text("問合せ")}, {"メールアドレス", Text("info@sample-fudousan.example.jp")},
                  {"受信サーバー", Text("pop.example.jp")}, {"送信サーバー", Text("smtp.example.jp")},
                  {"ユーザー名", Text("info")}, {"パスワード", Text("mail-pass2")}, {"既定", Variant(false)}});

    WriteFolder("メールフォルダ", 20 * size_, 1);
    for (const char* suffix : {"1", "3"}) db_.CreateLike("メールフォルダ", std::string("メールフォルダ") + suffix);
    WriteFolder("メールフォルダ1", 10 * size_, 2);
    WriteFolder("メールフォルダ3", 5 * size_, 1);

    WriteMessageIds("メッセージIDマスタ", 20 * size_, 1);
    db_.CreateLike("メッセージIDマスタ", "メッセージIDマスタ1");
    WriteMessageIds("メッセージIDマスタ1", 5 * size_, 2);

    WriteRules("仕訳マスタ", 3);
    db_.CreateLike("仕訳マスタ", "仕訳マスタ3");
    WriteRules("仕訳マスタ3", 2);

    TableWriter junk(db_.Db(), "迷惑メールマスタ"), banned(db_.Db(), "DL禁止マスタ");
    for (int k = 1; k <= 5; ++k)
        junk.Add({{"アドレス", Text("spam" + std::to_string(k) + "@junk.example.com")}, {"登録日", Day(2013, 11, k)}});
    for (int k = 1; k <= 3; ++k)
        banned.Add({{"アドレス", Text("nodl" + std::to_string(k) + "@example.com")}, {"登録日", k == 2 ? Null() : Day(2014, 1, k)}});
}

void MailSamples::WriteFolder(const std::string& table, int count, int account) {
    TableWriter mails(db_.Db(), table);
    for (int k = 1; k <= count; ++k) {
        mails.Add({{"GOID", Text(k % 5 == 0 ? " G" + std::to_string(k) + " " : "G" + std::to_string(account * 10000 + k))},
                   {"顧客番号", k % 4 == 0 ? Null() : Long(k)},
                   {"フラグ", Short(k % 2)},
                   {"重要度", Short(k % 3)},
                   {"受信日", Text("2014/03/" + std::to_string(10 + k % 18))},
                   {"受信時間", Text("10:" + std::to_string(10 + k % 50) + ":00")},
                   {"件名", Text(k % 3 == 0 ? " 物件のお問い合わせ " : "資料請求 " + std::to_string(k))},
                   {"差出人", Text("お客様" + std::to_string(k))},
                   {"アドレス", Text("cust" + std::to_string(k) + "@example.jp")},
                   {"添付ファイル数", Short(k % 3)},
                   {"保存フォルダ", Text(k % 2 ? "受信トレイ" : "b_mail\\" + std::to_string(k))},
                   {"アカウントID", Long(account)},
                   {"担当ID", Long(1)},
                   {"分類", Short(0)},
                   {"PIN", k % 7 == 0 ? Null() : Variant(k % 2 == 0)}});
    }
}

void MailSamples::WriteMessageIds(const std::string& table, int count, int account) {
    TableWriter ids(db_.Db(), table);
    for (int k = 1; k <= count; ++k) {
        const std::string address = "cust" + std::to_string(k) + "@example.jp";
        ids.Add({{"メッセージID", Text("<" + std::to_string(account) + "." + std::to_string(k) + "@mail.example.jp>")},
                 {"アカウントID", Long(account)},
                 {"GOID", Text("G" + std::to_string(account * 10000 + k))},
                 {"受信日", Text("2014/03/01")},
                 {"受信時間", Text("09:00:00")},
                 {"差出人", Text(k % 4 == 0 ? " " + address + " " : address)},
                 {"エラーフラグ", Variant(k % 9 == 0)},
                 {"エラー詳細", k % 9 == 0 ? Text("受信エラー") : Null()}});
    }
}

void MailSamples::WriteRules(const std::string& table, int count) {
    TableWriter rules(db_.Db(), table);
    for (int k = 1; k <= count; ++k) {
        rules.Add({{"ルールNo", Long(k)},
                   {"仕訳名称", Text(" 仕訳" + std::to_string(k) + " ")},
                   {"仕訳ルール", Text("件名に「資料請求」を含む")},
                   {"保存フォルダ", Text("資料請求")},
                   {"適用", Variant(k != 2)},
                   {"実行順位", Short(k)},
                   {"転送先", k == 3 ? Null() : Text("")},
                   {"自動返信", Variant(false)},
                   {"使用ひな形", Long(k % 2)},
                   {"使用署名", Long(1)}});
    }
}

}  // namespace installgen
