-- The work database ConvertDB.mdb (no password): stock content that a conversion merges into
-- the new installation. Loaded after stepmail.sql, which gives it the four step-mail tables.

-- Style text appended to a copied b_html\option\css\content.css (the row with ID 1).
CREATE TABLE CSS (
  ID LONG NOT NULL,
  名称 TEXT(50) DEFAULT '',
  内容 MEMO,
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);
