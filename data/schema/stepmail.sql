-- The four step-mail tables: categories, scenarios, manuscripts and steps. The main databases of
-- both versions and the work database ConvertDB.mdb hold them with the same fields.
-- 分割番号 0 is the base set; 1 and up are the per-user division copies.

CREATE TABLE ステップメール区分マスタ (
  区分ID COUNTER,
  表示順 LONG DEFAULT 0,
  分類 SHORT DEFAULT 0,
  区分名 TEXT(100) DEFAULT '',
  分割番号 SHORT DEFAULT 0,
  更新日時 DATETIME,
  更新者 TEXT(50) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (区分ID)
);

CREATE TABLE シナリオマスタ (
  シナリオID COUNTER,
  区分ID LONG DEFAULT 0,
  アカウントNo LONG DEFAULT 0,
  シナリオ名 TEXT(100) DEFAULT '',
  メモ MEMO,
  配信対象 SHORT DEFAULT 0,
  配信フラグ SHORT DEFAULT 0,
  削除フラグ YESNO DEFAULT FALSE,
  重複登録 YESNO DEFAULT FALSE,
  自動登録 YESNO DEFAULT FALSE,
  登録アクション SHORT DEFAULT 0,
  対象SQL MEMO,
  終了条件 SHORT DEFAULT 0,
  終了アクション SHORT DEFAULT 0,
  移行シナリオID LONG DEFAULT 0,
  表示順 LONG DEFAULT 0,
  分割番号 SHORT DEFAULT 0,
  更新日時 DATETIME,
  更新者 TEXT(50) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (シナリオID)
);

CREATE TABLE ステップ原稿マスタ (
  原稿ID COUNTER,
  区分ID LONG DEFAULT 0,
  メール対象 SHORT DEFAULT 0,
  メール形式 SHORT DEFAULT 0,
  タイトル TEXT(100) DEFAULT '',
  件名テキスト TEXT(255) DEFAULT '',
  本文テキスト MEMO,
  表示順 LONG DEFAULT 0,
  分割番号 SHORT DEFAULT 0,
  更新日時 DATETIME,
  更新者 TEXT(50) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (原稿ID)
);

CREATE TABLE ステップマスタ (
  ステップID COUNTER,
  シナリオID LONG DEFAULT 0,
  ステップNo SHORT DEFAULT 0,
  ステップ名 TEXT(100) DEFAULT '',
  メモ MEMO,
  PC原稿ID LONG DEFAULT 0,
  携帯原稿ID LONG DEFAULT 0,
  間隔 SHORT DEFAULT 0,
  間隔単位 SHORT DEFAULT 0,
  配信時間 SHORT DEFAULT 0,
  配信フラグ YESNO DEFAULT FALSE,
  削除フラグ YESNO DEFAULT FALSE,
  ループフラグ YESNO DEFAULT FALSE,
  ループステップNo SHORT DEFAULT 0,
  最大ループ回数 SHORT DEFAULT 0,
  更新日時 DATETIME,
  更新者 TEXT(50) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (ステップID)
);
CREATE INDEX ステップマスタ_シナリオID ON ステップマスタ (シナリオID, PC原稿ID);
