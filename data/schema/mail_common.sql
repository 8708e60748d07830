-- Tables of the mail database that version 6 and version 7 hold with the same fields.
-- Loaded into B6VnMailDB.mdb and B7VnMailDB.mdb. メールフォルダ, メッセージIDマスタ and 仕訳マスタ
-- have numbered per-user copies (メールフォルダ1, ...) of the same layout.

CREATE TABLE メールアカウントマスタ (
  アカウントID COUNTER,
  アカウント名 TEXT(50) DEFAULT '',
  メールアドレス TEXT(100) DEFAULT '',
  受信サーバー TEXT(100) DEFAULT '',
  送信サーバー TEXT(100) DEFAULT '',
  ユーザー名 TEXT(100) DEFAULT '',
  パスワード TEXT(50) DEFAULT '',
  既定 YESNO DEFAULT FALSE,
  CONSTRAINT PrimaryKey PRIMARY KEY (アカウントID)
);

CREATE TABLE メールフォルダ (
  GOID TEXT(50) DEFAULT '',
  顧客番号 LONG DEFAULT 0,
  フラグ SHORT DEFAULT 0,
  重要度 SHORT DEFAULT 0,
  受信日 TEXT(10) DEFAULT '',
  受信時間 TEXT(8) DEFAULT '',
  件名 TEXT(255) DEFAULT '',
  差出人 TEXT(100) DEFAULT '',
  アドレス TEXT(255) DEFAULT '',
  添付ファイル数 SHORT DEFAULT 0,
  保存フォルダ TEXT(255) DEFAULT '',
  アカウントID LONG DEFAULT 0,
  担当ID LONG DEFAULT 0,
  分類 SHORT DEFAULT 0,
  PIN SHORT DEFAULT 0
);
CREATE INDEX メールフォルダ_GOID ON メールフォルダ (GOID);

CREATE TABLE 仕訳マスタ (
  ルールNo LONG NOT NULL,
  仕訳名称 TEXT(50) DEFAULT '',
  仕訳ルール MEMO,
  保存フォルダ TEXT(255) DEFAULT '',
  適用 YESNO DEFAULT FALSE,
  実行順位 SHORT DEFAULT 0,
  転送先 TEXT(255) DEFAULT '',
  自動返信 YESNO DEFAULT FALSE,
  使用ひな形 LONG DEFAULT 0,
  使用署名 LONG DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (ルールNo)
);

CREATE TABLE 迷惑メールマスタ (
  ID COUNTER,
  アドレス TEXT(255) DEFAULT '',
  登録日 DATETIME,
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

CREATE TABLE DL禁止マスタ (
  ID COUNTER,
  アドレス TEXT(255) DEFAULT '',
  登録日 DATETIME,
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

-- Message ids of received mail; version 7 adds 差出人アドレス (v7/mail.sql).
CREATE TABLE メッセージIDマスタ (
  メッセージID TEXT(255) DEFAULT '',
  アカウントID LONG DEFAULT 0,
  GOID TEXT(50) DEFAULT '',
  受信日 TEXT(10) DEFAULT '',
  受信時間 TEXT(8) DEFAULT '',
  差出人 TEXT(255) DEFAULT '',
  エラーフラグ YESNO DEFAULT FALSE,
  エラー詳細 MEMO
);
CREATE UNIQUE INDEX メッセージIDマスタ_メッセージID ON メッセージIDマスタ (メッセージID, アカウントID);
