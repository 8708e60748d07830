-- Mail database of version 7 (B7VnMailDB.mdb): the fields version 7 added. Loaded after
-- mail_common.sql.

ALTER TABLE メッセージIDマスタ ADD COLUMN 差出人アドレス TEXT(255);
