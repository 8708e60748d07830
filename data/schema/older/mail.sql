-- Minimal mail database of the older product generation (B_orvaneJ_Mail.mdb, B_orvaneK_Mail.mdb).

CREATE TABLE メールアカウントマスタ (
  アカウントID COUNTER,
  アカウント名 TEXT(50) DEFAULT '',
  メールアドレス TEXT(100) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (アカウントID)
);
