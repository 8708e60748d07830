-- Mail database of version 7 (B7VnMailDB.mdb): the tables whose fields differ from version 6.
-- Loaded after mail_common.sql.

-- Message ids of received mail; version 7 adds the sender's address 差出人アドレス.
CREATE TABLE メッセージIDマスタ (
  メッセージID TEXT(255) DEFAULT '',
  アカウントID LONG DEFAULT 0,
  GOID TEXT(50) DEFAULT '',
  受信日 TEXT(10) DEFAULT '',
  受信時間 TEXT(8) DEFAULT '',
  差出人 TEXT(255) DEFAULT '',
  差出人アドレス TEXT(255) DEFAULT '',
  エラーフラグ YESNO DEFAULT FALSE,
  エラー詳細 MEMO
);
CREATE UNIQUE INDEX メッセージIDマスタ_メッセージID ON メッセージIDマスタ (メッセージID, アカウントID);
