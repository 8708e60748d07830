-- Mail database of version 6 (B6VnMailDB.mdb): the tables whose fields differ from version 7.
-- Loaded after mail_common.sql.

-- Message ids of received mail; version 6 keeps the sender only as 差出人.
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
