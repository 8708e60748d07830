-- Minimal main database of the older product generation (B_orvaneJ.mdb for version 11,
-- B_orvaneK.mdb for version 12): enough for the connections and the sign-in to open it.

CREATE TABLE 共通定義マスタ (
  ID COUNTER,
  物件番号 LONG DEFAULT 0,
  顧客番号 LONG DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

CREATE TABLE 管理者マスタ (
  管理ID COUNTER,
  HardkeyID LONG DEFAULT -1,
  使用者名 TEXT(50) DEFAULT '',
  権限レベル LONG DEFAULT -1,
  起動時表示 YESNO DEFAULT FALSE,
  CONSTRAINT PrimaryKey PRIMARY KEY (管理ID)
);

CREATE TABLE VPN管理者マスタ (
  管理ID COUNTER,
  ログイン名 TEXT(50) DEFAULT '',
  パスワード TEXT(50) DEFAULT '',
  権限番号 LONG DEFAULT 0,
  使用者名 TEXT(50) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (管理ID)
);
