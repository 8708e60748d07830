-- Tables of the main database that version 6 and version 7 hold with the same fields.
-- Tables moved whole by the generic table copy must stay identical in both versions, so they
-- are defined once here. Loaded into B6VnDB.mdb and B7VnDB.mdb.

-- Next numbers of the installation.
CREATE TABLE 共通定義マスタ (
  ID COUNTER,
  物件番号 LONG DEFAULT 0,
  顧客番号 LONG DEFAULT 0,
  沿線オートNo LONG DEFAULT 0,
  ルールNo LONG DEFAULT 0,
  アクションNo LONG DEFAULT 0,
  棟番号 LONG DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

-- Work tables emptied at the start of a master-data run.
CREATE TABLE 削除履歴マスタ (
  ID COUNTER,
  区分 INTEGER DEFAULT 0,
  番号 LONG DEFAULT 0,
  名称 TEXT(100) DEFAULT '',
  削除日 DATETIME,
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

CREATE TABLE ワークエリアマスタ (
  エリア番号 LONG DEFAULT 0,
  エリア名 TEXT(50) DEFAULT '',
  選択 YESNO DEFAULT FALSE
);

CREATE TABLE ワーク駅名マスタ (
  沿線番号 LONG DEFAULT 0,
  駅番号 LONG DEFAULT 0,
  駅名 TEXT(50) DEFAULT '',
  選択 YESNO DEFAULT FALSE
);

CREATE TABLE B_抜取表 (
  物件番号 LONG DEFAULT 0,
  表示順 LONG DEFAULT 0
);

CREATE TABLE 重複チェックリスト (
  顧客番号 LONG DEFAULT 0,
  重複顧客番号 LONG DEFAULT 0,
  判定 TEXT(50) DEFAULT ''
);

-- Reference masters.
CREATE TABLE B_種別マスタ (
  種別番号 INTEGER NOT NULL,
  種別名 TEXT(20) DEFAULT '',
  記号 TEXT(1) DEFAULT '',
  表示順 INTEGER DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (種別番号)
);

CREATE TABLE 特選マスタ (
  ID COUNTER,
  切替フラグ INTEGER DEFAULT 0,
  特選No INTEGER DEFAULT 0,
  特選名 TEXT(50) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

CREATE TABLE 特色マスタ (
  ID COUNTER,
  種別番号 INTEGER DEFAULT 0,
  特色No INTEGER DEFAULT 0,
  特色名 TEXT(50) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

CREATE TABLE エリアマスタ (
  エリア番号 LONG NOT NULL,
  エリア名 TEXT(50) DEFAULT '',
  表示順 LONG DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (エリア番号)
);

CREATE TABLE 沿線マスタ (
  沿線番号 LONG NOT NULL,
  沿線名 TEXT(50) DEFAULT '',
  オートNo LONG DEFAULT 0,
  表示順 LONG DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (沿線番号)
);

CREATE TABLE 駅名マスタ (
  沿線番号 LONG NOT NULL,
  駅番号 LONG NOT NULL,
  駅名 TEXT(50) DEFAULT '',
  表示順 LONG DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (沿線番号, 駅番号)
);

CREATE TABLE エリア駅 (
  エリア番号 LONG NOT NULL,
  沿線番号 LONG NOT NULL,
  駅番号 LONG NOT NULL,
  CONSTRAINT PrimaryKey PRIMARY KEY (エリア番号, 沿線番号, 駅番号)
);

CREATE TABLE B_間取マスタ (
  間取番号 LONG NOT NULL,
  間取 TEXT(20) DEFAULT '',
  部屋数 INTEGER DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (間取番号)
);

-- Saved searches and their groups; numbered per-user copies of 検索条件マスタ follow its layout.
CREATE TABLE 検索条件マスタ (
  番号 LONG NOT NULL,
  タイトル TEXT(100) DEFAULT '',
  並び順 LONG DEFAULT 0,
  物件モード YESNO DEFAULT TRUE,
  物件種別 INTEGER DEFAULT 5,
  ページ公開 YESNO DEFAULT FALSE,
  表示名 TEXT(100) DEFAULT '',
  ファイル名 TEXT(100) DEFAULT '',
  HP表示 YESNO DEFAULT FALSE,
  検索SQL MEMO,
  グループ番号 LONG DEFAULT 0,
  Title TEXT(255) DEFAULT '',
  description TEXT(255) DEFAULT '',
  keywords TEXT(255) DEFAULT '',
  分類 INTEGER DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (番号)
);

CREATE TABLE 検索条件グループマスタ (
  グループ番号 LONG NOT NULL,
  グループ名 TEXT(50) DEFAULT '',
  表示順 LONG DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (グループ番号)
);

CREATE TABLE 固定キーマスタ (
  オートNo COUNTER,
  固定キー名称 TEXT(50) DEFAULT '',
  固定キー TEXT(50) DEFAULT '',
  固定キー定義 MEMO,
  モード INTEGER DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (オートNo)
);

CREATE TABLE アクションマスタ (
  アクションNo LONG NOT NULL,
  アクション名 TEXT(50) DEFAULT '',
  種別 INTEGER DEFAULT 0,
  内容 MEMO,
  CONSTRAINT PrimaryKey PRIMARY KEY (アクションNo)
);

CREATE TABLE ルールマスタ (
  ルールNo LONG NOT NULL,
  ルール名 TEXT(50) DEFAULT '',
  種別 INTEGER DEFAULT 0,
  指定日 TEXT(20) DEFAULT '',
  指定曜日 TEXT(20) DEFAULT '',
  指定時間 TEXT(10) DEFAULT '',
  メモ MEMO,
  対象SQL MEMO,
  固定条件 TEXT(255) DEFAULT '',
  アクションNo LONG DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (ルールNo)
);

-- Ranks: the rows with 切替フラグ 34 and above belong to the installation and survive a
-- conversion beside the old rows, so no key is unique here.
CREATE TABLE ランクマスタ (
  番号 LONG DEFAULT 0,
  切替フラグ INTEGER DEFAULT 0,
  ランク名称 TEXT(50) DEFAULT '',
  表示順位 INTEGER DEFAULT 0
);
CREATE INDEX ランクマスタ_切替フラグ ON ランクマスタ (切替フラグ, 表示順位);

-- Property histories.
CREATE TABLE 価格履歴マスタ (
  ID COUNTER,
  物件No LONG DEFAULT 0,
  変更日 DATETIME,
  旧価格 DOUBLE DEFAULT 0,
  新価格 DOUBLE DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);
CREATE INDEX 価格履歴マスタ_物件No ON 価格履歴マスタ (物件No);

CREATE TABLE 物件分類変更履歴 (
  ID COUNTER,
  物件番号 LONG DEFAULT 0,
  変更日 DATETIME,
  旧分類 INTEGER DEFAULT 0,
  新分類 INTEGER DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

CREATE TABLE 物件削除履歴 (
  ID COUNTER,
  物件番号 LONG DEFAULT 0,
  物件コード TEXT(20) DEFAULT '',
  物件名 TEXT(100) DEFAULT '',
  削除日 DATETIME,
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

-- Customer side tables copied whole.
CREATE TABLE 移行履歴 (
  ID COUNTER,
  顧客番号 LONG DEFAULT 0,
  移行日 DATETIME,
  内容 TEXT(255) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

CREATE TABLE スケジュールマスタ (
  スケジュールNo COUNTER,
  日付 DATETIME,
  開始時刻 TEXT(5) DEFAULT '',
  終了時刻 TEXT(5) DEFAULT '',
  件名 TEXT(100) DEFAULT '',
  内容 MEMO,
  顧客番号 LONG DEFAULT 0,
  物件番号 LONG DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (スケジュールNo)
);

CREATE TABLE スケジュール管理 (
  ID COUNTER,
  ユーザー番号 LONG DEFAULT 0,
  ユーザー名 TEXT(50) DEFAULT '',
  表示 YESNO DEFAULT TRUE,
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

CREATE TABLE 接客状況マスタ (
  状況No COUNTER,
  状況名 TEXT(50) DEFAULT '',
  表示順 INTEGER DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (状況No)
);

CREATE TABLE 帯送信用雛型説明マスタ (
  ID COUNTER,
  タイトル TEXT(100) DEFAULT '',
  説明 MEMO,
  表示順 INTEGER DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

CREATE TABLE 口座番号マスタ (
  ID COUNTER,
  銀行名 TEXT(50) DEFAULT '',
  支店名 TEXT(50) DEFAULT '',
  口座種別 TEXT(10) DEFAULT '',
  口座番号 TEXT(20) DEFAULT '',
  名義 TEXT(50) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

CREATE TABLE データパスマスタ (
  パス名 TEXT(50) NOT NULL,
  パス TEXT(255) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (パス名)
);

CREATE TABLE 客付ダウンロードマスタ (
  ID LONG DEFAULT 0,
  業者No LONG DEFAULT 0,
  ダウンロード日 DATETIME,
  ファイル名 TEXT(255) DEFAULT ''
);

CREATE TABLE 業者FAXリスト (
  業者No LONG DEFAULT 0,
  FAX番号 TEXT(20) DEFAULT '',
  送信日 DATETIME
);

CREATE TABLE 一覧表マスタ (
  一覧表番号 LONG DEFAULT 0,
  一覧表名 TEXT(50) DEFAULT '',
  項目 MEMO
);

CREATE TABLE 履歴マスタ (
  ID COUNTER,
  種類 INTEGER DEFAULT 0,
  タイトル TEXT(100) DEFAULT '',
  登録日 DATETIME,
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

CREATE TABLE 図面マスタ (
  パターン COUNTER,
  パターン名 TEXT(50) DEFAULT '',
  定義 MEMO,
  CONSTRAINT PrimaryKey PRIMARY KEY (パターン)
);

CREATE TABLE 評価条件マスタ (
  ID COUNTER,
  条件名 TEXT(50) DEFAULT '',
  条件SQL MEMO,
  点数 INTEGER DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

CREATE TABLE 評価点マスタ (
  物件番号 LONG DEFAULT 0,
  評価点 INTEGER DEFAULT 0
);

CREATE TABLE 駅別一覧表示マスタ (
  沿線番号 LONG DEFAULT 0,
  駅番号 LONG DEFAULT 0,
  表示 YESNO DEFAULT TRUE
);

CREATE TABLE 詳細画面表示マスタ (
  項目名 TEXT(50) DEFAULT '',
  表示 YESNO DEFAULT TRUE,
  表示順 INTEGER DEFAULT 0
);

CREATE TABLE HP追加タグマスタ (
  ID LONG DEFAULT 0,
  タグ名 TEXT(50) DEFAULT '',
  タグ MEMO
);

-- Mail templates; per-user numbered copies follow these layouts.
CREATE TABLE 雛形署名マスタ (
  番号 LONG DEFAULT 0,
  タイトル TEXT(100) DEFAULT '',
  件名 TEXT(255) DEFAULT '',
  本体 MEMO,
  切替フラグ INTEGER DEFAULT 0,
  携帯フラグ INTEGER DEFAULT 0,
  規定 YESNO DEFAULT FALSE,
  動作 INTEGER DEFAULT 0,
  表示順 INTEGER DEFAULT 0,
  動作Index INTEGER DEFAULT 0
);

CREATE TABLE 雛形説明マスタ (
  ID COUNTER,
  タイトル TEXT(100) DEFAULT '',
  説明 MEMO,
  表示順 INTEGER DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

CREATE TABLE 重複処理マスタ (
  項目名 TEXT(50) DEFAULT '',
  対象 YESNO DEFAULT FALSE
);

CREATE TABLE 緯度経度マスタ (
  ID COUNTER,
  物件ID LONG DEFAULT 0,
  緯度 DOUBLE DEFAULT 0,
  経度 DOUBLE DEFAULT 0,
  GoogleMap公開 YESNO DEFAULT FALSE,
  会員公開 YESNO DEFAULT FALSE,
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);
CREATE INDEX 緯度経度マスタ_物件ID ON 緯度経度マスタ (物件ID);

CREATE TABLE オプション機能マスタ (
  機能ID LONG NOT NULL,
  機能名 TEXT(50) DEFAULT '',
  有効 YESNO DEFAULT FALSE,
  CONSTRAINT PrimaryKey PRIMARY KEY (機能ID)
);

CREATE TABLE 郵便番号 (
  郵便番号 TEXT(8) DEFAULT '',
  都道府県 TEXT(10) DEFAULT '',
  市区町村 TEXT(50) DEFAULT '',
  町域 TEXT(100) DEFAULT ''
);
CREATE INDEX 郵便番号_郵便番号 ON 郵便番号 (郵便番号);

CREATE TABLE 郵便番号_顧客 (
  郵便番号 TEXT(8) DEFAULT '',
  都道府県 TEXT(10) DEFAULT '',
  市区町村 TEXT(50) DEFAULT '',
  町域 TEXT(100) DEFAULT ''
);
CREATE INDEX 郵便番号_顧客_郵便番号 ON 郵便番号_顧客 (郵便番号);

-- Tables of the dynamic web pages.
CREATE TABLE Category (
  ID LONG NOT NULL,
  CategoryName TEXT(100) DEFAULT '',
  ParentID LONG DEFAULT 0,
  SortOrder LONG DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

CREATE TABLE Recommend (
  ID LONG NOT NULL,
  CategoryID LONG DEFAULT 0,
  物件番号 LONG DEFAULT 0,
  SortOrder LONG DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

CREATE TABLE Trait (
  ID LONG NOT NULL,
  TraitName TEXT(100) DEFAULT '',
  特色No INTEGER DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

CREATE TABLE SearchConditions (
  ID LONG NOT NULL,
  ConditionName TEXT(100) DEFAULT '',
  ConditionSQL MEMO,
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

CREATE TABLE SearchSet (
  ID LONG NOT NULL,
  SetName TEXT(100) DEFAULT '',
  ConditionIDs TEXT(255) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

-- Rule scenarios of the step mail.
CREATE TABLE ルールシナリオ (
  ルールシナリオID COUNTER,
  ルールNo LONG DEFAULT 0,
  シナリオID LONG DEFAULT 0,
  更新日時 DATETIME,
  更新者 TEXT(50) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (ルールシナリオID)
);

CREATE TABLE ステップ認証マスタ (
  認証ユーザー TEXT(255) DEFAULT '',
  認証コード TEXT(255) DEFAULT '',
  認証タイプ LONG DEFAULT -1,
  更新日時 DATETIME,
  更新者 TEXT(255) DEFAULT ''
);

CREATE TABLE シナリオ区分マスタ (
  区分ID COUNTER,
  区分名 TEXT(100) DEFAULT '',
  表示順 LONG DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (区分ID)
);

-- Delivery lists.
CREATE TABLE 配信顧客リスト (
  顧客リストID COUNTER,
  顧客番号 LONG DEFAULT 0,
  シナリオID LONG DEFAULT 0,
  登録日時 DATETIME,
  開始日時 DATETIME,
  登録フラグ INTEGER DEFAULT 0,
  ルールNo LONG DEFAULT 0,
  配信フラグ INTEGER DEFAULT 0,
  削除フラグ YESNO DEFAULT FALSE,
  メモ MEMO,
  分割番号 INTEGER DEFAULT 0,
  更新日時 DATETIME,
  更新者 TEXT(50) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (顧客リストID)
);

CREATE TABLE 配信予定リスト (
  リストID COUNTER,
  顧客リストID LONG DEFAULT 0,
  ステップID LONG DEFAULT 0,
  配信予定日時 DATETIME,
  配信フラグ INTEGER DEFAULT 0,
  更新日時 DATETIME,
  更新者 TEXT(50) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (リストID)
);

CREATE TABLE 配信履歴リスト (
  リストID COUNTER,
  顧客リストID LONG DEFAULT 0,
  ステップID LONG DEFAULT 0,
  配信日時 DATETIME,
  結果 INTEGER DEFAULT 0,
  更新日時 DATETIME,
  更新者 TEXT(50) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (リストID)
);

-- In-system users.
CREATE TABLE 管理者マスタ (
  管理ID COUNTER,
  HardkeyID LONG DEFAULT -1,
  使用者名 TEXT(50) DEFAULT '',
  権限レベル LONG DEFAULT -1,
  起動時表示 YESNO DEFAULT FALSE,
  CONSTRAINT PrimaryKey PRIMARY KEY (管理ID)
);

-- Pictures of the properties: one row per picture, by kind (種類) and order (表示順).
CREATE TABLE 画像マスタ (
  ID COUNTER,
  物件番号 LONG DEFAULT 0,
  種類 INTEGER DEFAULT 0,
  表示順 INTEGER DEFAULT 0,
  公開 INTEGER DEFAULT 0,
  画像公開 INTEGER DEFAULT 0,
  コメント TEXT(255) DEFAULT '',
  簡易コメント TEXT(50) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);
CREATE INDEX 画像マスタ_物件番号 ON 画像マスタ (物件番号, 種類, 表示順);

-- Multi-shop edition.
CREATE TABLE VPN共通定義マスタ (
  VPNID COUNTER,
  契約ライセンス数 LONG DEFAULT 0,
  管理者パスワード TEXT(50) DEFAULT '',
  お客様番号 TEXT(20) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (VPNID)
);

CREATE TABLE VPN管理者マスタ (
  管理ID COUNTER,
  ログイン名 TEXT(50) DEFAULT '',
  パスワード TEXT(50) DEFAULT '',
  権限番号 LONG DEFAULT 0,
  使用者名 TEXT(50) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (管理ID)
);
CREATE INDEX VPN管理者マスタ_ログイン名 ON VPN管理者マスタ (ログイン名);

CREATE TABLE VPNマスタ (
  VPNID COUNTER,
  区分ID LONG DEFAULT 0,
  登録NO LONG DEFAULT 0,
  名称 TEXT(50) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (VPNID)
);

-- Buildings.
CREATE TABLE 棟物件 (
  棟番号 LONG NOT NULL,
  物件番号 LONG NOT NULL,
  表示順位 INTEGER DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (棟番号, 物件番号)
);

CREATE TABLE 棟削除履歴 (
  棟番号 LONG DEFAULT 0,
  棟物件名 TEXT(100) DEFAULT '',
  削除日 DATETIME
);

CREATE TABLE お勧め一覧 (
  ID COUNTER,
  物件番号 LONG DEFAULT 0,
  表示順 INTEGER DEFAULT 0,
  コメント TEXT(255) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

CREATE TABLE レインズ上書きマスタ (
  レインズID LONG NOT NULL,
  物件番号 LONG DEFAULT 0,
  上書き項目 TEXT(50) DEFAULT '',
  値 TEXT(255) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (レインズID)
);
