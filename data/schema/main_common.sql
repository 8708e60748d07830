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
  区分 SHORT DEFAULT 0,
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
  種別番号 SHORT NOT NULL,
  種別名 TEXT(20) DEFAULT '',
  記号 TEXT(1) DEFAULT '',
  表示順 SHORT DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (種別番号)
);

CREATE TABLE 特選マスタ (
  ID COUNTER,
  切替フラグ SHORT DEFAULT 0,
  特選No SHORT DEFAULT 0,
  特選名 TEXT(50) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

CREATE TABLE 特色マスタ (
  ID COUNTER,
  種別番号 SHORT DEFAULT 0,
  特色No SHORT DEFAULT 0,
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
  部屋数 SHORT DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (間取番号)
);

-- Saved searches and their groups; numbered per-user copies of 検索条件マスタ follow its layout.
CREATE TABLE 検索条件マスタ (
  番号 LONG NOT NULL,
  タイトル TEXT(100) DEFAULT '',
  並び順 LONG DEFAULT 0,
  物件モード SHORT DEFAULT -1,
  物件種別 SHORT DEFAULT 5,
  ページ公開 YESNO DEFAULT FALSE,
  表示名 TEXT(100) DEFAULT '',
  ファイル名 TEXT(100) DEFAULT '',
  HP表示 YESNO DEFAULT FALSE,
  検索SQL MEMO,
  グループ番号 LONG DEFAULT 0,
  Title TEXT(255) DEFAULT '',
  description TEXT(255) DEFAULT '',
  keywords TEXT(255) DEFAULT '',
  分類 SHORT DEFAULT 0,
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
  モード SHORT DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (オートNo)
);

CREATE TABLE アクションマスタ (
  アクションNo LONG NOT NULL,
  アクション名 TEXT(50) DEFAULT '',
  種別 SHORT DEFAULT 0,
  内容 MEMO,
  CONSTRAINT PrimaryKey PRIMARY KEY (アクションNo)
);

CREATE TABLE ルールマスタ (
  ルールNo LONG NOT NULL,
  ルール名 TEXT(50) DEFAULT '',
  種別 SHORT DEFAULT 0,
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
  切替フラグ SHORT DEFAULT 0,
  ランク名称 TEXT(50) DEFAULT '',
  表示順位 SHORT DEFAULT 0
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
  旧分類 SHORT DEFAULT 0,
  新分類 SHORT DEFAULT 0,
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

-- Customers, their wishes, the sent lists, the agents and the buildings; version 7 adds
-- fields to these (v7/main.sql).
-- Customers; numbered per-user copies (顧客マスタ1, ...) follow this layout.
CREATE TABLE 顧客マスタ (
  顧客種別 SHORT DEFAULT 0,
  顧客番号 LONG NOT NULL,
  顧客コード TEXT(20) DEFAULT '',
  即購入 YESNO DEFAULT FALSE,
  購入年月 TEXT(10) DEFAULT '',
  登録日 TEXT(10) DEFAULT '',
  氏名 TEXT(50) DEFAULT '',
  性別 TEXT(4) DEFAULT '',
  年齢 SHORT DEFAULT 0,
  人員 SHORT DEFAULT 0,
  ランク TEXT(20) DEFAULT '',
  氏名フリガナ TEXT(50) DEFAULT '',
  Email TEXT(100) DEFAULT '',
  Email2 TEXT(100) DEFAULT '',
  Email3 TEXT(100) DEFAULT '',
  Tel TEXT(20) DEFAULT '',
  Fax TEXT(20) DEFAULT '',
  携帯電話 TEXT(20) DEFAULT '',
  携帯送信 YESNO DEFAULT FALSE,
  携帯Email TEXT(100) DEFAULT '',
  職業 TEXT(50) DEFAULT '',
  勤務先 TEXT(100) DEFAULT '',
  年収 LONG DEFAULT 0,
  頭金 LONG DEFAULT 0,
  来店 TEXT(20) DEFAULT '',
  購入理由 TEXT(100) DEFAULT '',
  郵便番号 TEXT(8) DEFAULT '',
  住所 TEXT(255) DEFAULT '',
  メモ MEMO,
  接客履歴 MEMO,
  最終メール送信日 TEXT(10) DEFAULT '',
  最終帯送信日 TEXT(10) DEFAULT '',
  最終図面送信日 TEXT(10) DEFAULT '',
  最終原紙送信日 TEXT(10) DEFAULT '',
  最終間取送信日 TEXT(10) DEFAULT '',
  最終写真送信日 TEXT(10) DEFAULT '',
  最終地図送信日 TEXT(10) DEFAULT '',
  最終FAX送信日 TEXT(10) DEFAULT '',
  担当者 TEXT(50) DEFAULT '',
  売約日 TEXT(10) DEFAULT '',
  Email送信 YESNO DEFAULT FALSE,
  Email送信2 YESNO DEFAULT FALSE,
  Email送信3 YESNO DEFAULT FALSE,
  成約物件番号 LONG,
  生年月日 TEXT(10) DEFAULT '',
  勤務先電話番号 TEXT(20) DEFAULT '',
  勤続年数 SHORT DEFAULT 0,
  家族構成 TEXT(50) DEFAULT '',
  編集日 DATETIME,
  接客状況コード TEXT(10) DEFAULT '',
  接客状況 TEXT(50) DEFAULT '',
  契約形態 TEXT(50) DEFAULT '',
  フリー1 TEXT(255) DEFAULT '',
  フリー2 TEXT(255) DEFAULT '',
  フリー3 TEXT(255) DEFAULT '',
  旧住所 TEXT(255) DEFAULT '',
  部署名 TEXT(50) DEFAULT '',
  役職 TEXT(50) DEFAULT '',
  携帯Email2 TEXT(100) DEFAULT '',
  携帯Email3 TEXT(100) DEFAULT '',
  携帯送信2 YESNO DEFAULT FALSE,
  携帯送信3 YESNO DEFAULT FALSE,
  CONSTRAINT PrimaryKey PRIMARY KEY (顧客番号)
);

-- Search wishes of the customers; numbered per-user copies follow this layout.
CREATE TABLE B_顧客希望管理 (
  顧客番号 LONG NOT NULL,
  希望番号 SHORT NOT NULL,
  物件種別 SHORT DEFAULT -1,
  物件種目 TEXT(255) DEFAULT '',
  価格min DOUBLE DEFAULT -1,
  価格max DOUBLE DEFAULT -1,
  面積min DOUBLE DEFAULT -1,
  面積max DOUBLE DEFAULT -1,
  建物面積min DOUBLE DEFAULT -1,
  建物面積max DOUBLE DEFAULT -1,
  沿線 TEXT(50) DEFAULT '',
  沿線番号 LONG DEFAULT -1,
  駅名min TEXT(50) DEFAULT '',
  駅番号min LONG DEFAULT -1,
  駅名max TEXT(50) DEFAULT '',
  駅番号max LONG DEFAULT -1,
  バス TEXT(10) DEFAULT '',
  徒歩min SHORT DEFAULT -1,
  徒歩max SHORT DEFAULT -1,
  郵便番号 TEXT(8) DEFAULT '',
  住所 TEXT(255) DEFAULT '',
  間取番号min LONG DEFAULT -1,
  部屋数min SHORT DEFAULT -1,
  間取min TEXT(20) DEFAULT '',
  間取番号max LONG DEFAULT -1,
  部屋数max SHORT DEFAULT -1,
  間取max TEXT(20) DEFAULT '',
  築年月min TEXT(7) DEFAULT '',
  築年月max TEXT(7) DEFAULT '',
  特色コード TEXT(255) DEFAULT '00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000',
  特選コード TEXT(255) DEFAULT '00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000',
  区分 TEXT(50) DEFAULT '',
  小学校区 TEXT(50) DEFAULT '',
  中学校区 TEXT(50) DEFAULT '',
  利回りmin DOUBLE DEFAULT 0,
  利回りmax DOUBLE DEFAULT 0,
  評価点min SHORT DEFAULT -1,
  評価点max SHORT DEFAULT -1,
  [現状・予想] TEXT(50) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (顧客番号, 希望番号)
);

-- Properties sent to customers; numbered per-user copies follow this layout.
CREATE TABLE 送信済みリスト (
  顧客番号 LONG NOT NULL,
  顧客コード TEXT(20) DEFAULT '',
  氏名 TEXT(50) DEFAULT '',
  物件番号 LONG NOT NULL,
  希望番号 SHORT DEFAULT 0,
  物件種別 SHORT DEFAULT 0,
  種目 TEXT(50) DEFAULT '',
  物件名 TEXT(100) DEFAULT '',
  住所 TEXT(255) DEFAULT '',
  面積 TEXT(20) DEFAULT '',
  建物面積 TEXT(20) DEFAULT '',
  価格 TEXT(20) DEFAULT '',
  業者名 TEXT(100) DEFAULT '',
  業者Tel TEXT(20) DEFAULT '',
  特色 TEXT(255) DEFAULT '',
  ランク TEXT(20) DEFAULT '',
  案内 SHORT,
  帯送信 TEXT(10) DEFAULT '',
  図面送信 TEXT(10) DEFAULT '',
  間取送信 TEXT(10) DEFAULT '',
  写真送信 TEXT(10) DEFAULT '',
  原紙送信 TEXT(10) DEFAULT '',
  地図送信 TEXT(10) DEFAULT '',
  FAX送信 TEXT(10) DEFAULT '',
  物件コード TEXT(20) DEFAULT '',
  成約済送信 YESNO DEFAULT FALSE,
  売止め送信 YESNO DEFAULT FALSE,
  商談中送信 YESNO DEFAULT FALSE,
  価格変更送信回数 SHORT DEFAULT 0,
  価格変更Flg YESNO DEFAULT FALSE,
  小学校区 TEXT(50) DEFAULT '',
  中学校区 TEXT(50) DEFAULT '',
  和暦築年月 TEXT(20) DEFAULT '',
  西暦築年月 TEXT(7) DEFAULT '',
  オーナー名 TEXT(100) DEFAULT '',
  オーナーTel TEXT(20) DEFAULT '',
  評価点 SHORT DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (顧客番号, 物件番号)
);

-- Agents and owners.
CREATE TABLE 業者マスタ (
  業者No LONG NOT NULL,
  業者名 TEXT(100) DEFAULT '',
  業者名フリガナ TEXT(100) DEFAULT '',
  業者Tel TEXT(20) DEFAULT '',
  業者Fax TEXT(20) DEFAULT '',
  業者Email TEXT(100) DEFAULT '',
  URL TEXT(255) DEFAULT '',
  業者種別 SHORT DEFAULT 1,
  ランク TEXT(20) DEFAULT '',
  業者メモ MEMO,
  業者郵便番号 TEXT(8) DEFAULT '',
  住所 TEXT(255) DEFAULT '',
  メール送信日 TEXT(10) DEFAULT '',
  FAX送信日 TEXT(10) DEFAULT '',
  携帯電話 TEXT(20) DEFAULT '',
  自宅郵便番号 TEXT(8) DEFAULT '',
  自宅住所 TEXT(255) DEFAULT '',
  自宅Tel TEXT(20) DEFAULT '',
  自宅携帯電話 TEXT(20) DEFAULT '',
  自宅Fax TEXT(20) DEFAULT '',
  自宅Email TEXT(100) DEFAULT '',
  家族構成 TEXT(50) DEFAULT '',
  備考 MEMO,
  編集日 DATETIME,
  CONSTRAINT PrimaryKey PRIMARY KEY (業者No)
);

-- Buildings.
CREATE TABLE 棟マスタ (
  棟番号 LONG NOT NULL,
  種別 SHORT DEFAULT 0,
  種目 TEXT(50) DEFAULT '',
  沿線番号 LONG DEFAULT 0,
  沿線表示番号 LONG DEFAULT 0,
  沿線 TEXT(50) DEFAULT '',
  駅番号 LONG DEFAULT 0,
  駅表示番号 LONG DEFAULT 0,
  駅名 TEXT(50) DEFAULT '',
  バス SHORT,
  徒歩 SHORT,
  車 SHORT,
  沿線番号2 LONG DEFAULT 0,
  沿線表示番号2 LONG DEFAULT 0,
  沿線2 TEXT(50) DEFAULT '',
  駅番号2 LONG DEFAULT 0,
  駅表示番号2 LONG DEFAULT 0,
  駅名2 TEXT(50) DEFAULT '',
  バス2 SHORT,
  徒歩2 SHORT,
  車2 SHORT,
  沿線番号3 LONG DEFAULT 0,
  沿線表示番号3 LONG DEFAULT 0,
  沿線3 TEXT(50) DEFAULT '',
  駅番号3 LONG DEFAULT 0,
  駅表示番号3 LONG DEFAULT 0,
  駅名3 TEXT(50) DEFAULT '',
  バス3 SHORT,
  徒歩3 SHORT,
  車3 SHORT,
  バス停種別 TEXT(20) DEFAULT '',
  バス停名 TEXT(50) DEFAULT '',
  バス停手段 TEXT(20) DEFAULT '',
  バス停時間 SHORT,
  最寄施設距離 LONG DEFAULT 0,
  棟物件名 TEXT(100) DEFAULT '',
  棟物件名フリガナ TEXT(100) DEFAULT '',
  郵便番号 TEXT(8) DEFAULT '',
  住所1 TEXT(255) DEFAULT '',
  住所2 TEXT(255) DEFAULT '',
  最多価格帯 DOUBLE DEFAULT 0,
  国土法届出 TEXT(20) DEFAULT '',
  都市計画 TEXT(50) DEFAULT '',
  地目 TEXT(20) DEFAULT '',
  建築確認番号 TEXT(50) DEFAULT '',
  用途地域1 TEXT(50) DEFAULT '',
  用途地域2 TEXT(50) DEFAULT '',
  土地権利 TEXT(50) DEFAULT '',
  建物構造 TEXT(50) DEFAULT '',
  和暦築年月 TEXT(20) DEFAULT '',
  西暦築年月 TEXT(7) DEFAULT '',
  取引態様 TEXT(20) DEFAULT '',
  階建 SHORT DEFAULT 0,
  棟総戸数 SHORT DEFAULT 0,
  管理会社 TEXT(100) DEFAULT '',
  管理組合 TEXT(50) DEFAULT '',
  管理形態 TEXT(50) DEFAULT '',
  管理人状況 TEXT(50) DEFAULT '',
  HP公開 YESNO DEFAULT FALSE,
  写真1 TEXT(255) DEFAULT '',
  写真2 TEXT(255) DEFAULT '',
  写真3 TEXT(255) DEFAULT '',
  写真4 TEXT(255) DEFAULT '',
  写真5 TEXT(255) DEFAULT '',
  登録日 TEXT(10) DEFAULT '',
  更新日時 DATETIME,
  Webコメント MEMO,
  備考 MEMO,
  メモ MEMO,
  区分 TEXT(50) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (棟番号)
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
  表示順 SHORT DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (状況No)
);

CREATE TABLE 帯送信用雛型説明マスタ (
  ID COUNTER,
  タイトル TEXT(100) DEFAULT '',
  説明 MEMO,
  表示順 SHORT DEFAULT 0,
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
  種類 SHORT DEFAULT 0,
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
  点数 SHORT DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);

CREATE TABLE 評価点マスタ (
  物件番号 LONG DEFAULT 0,
  評価点 SHORT DEFAULT 0
);

CREATE TABLE 駅別一覧表示マスタ (
  沿線番号 LONG DEFAULT 0,
  駅番号 LONG DEFAULT 0,
  表示 YESNO DEFAULT TRUE
);

CREATE TABLE 詳細画面表示マスタ (
  項目名 TEXT(50) DEFAULT '',
  表示 YESNO DEFAULT TRUE,
  表示順 SHORT DEFAULT 0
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
  切替フラグ SHORT DEFAULT 0,
  携帯フラグ SHORT DEFAULT 0,
  規定 SHORT DEFAULT 0,
  動作 SHORT DEFAULT 0,
  表示順 SHORT DEFAULT 0,
  動作Index SHORT DEFAULT 0
);

CREATE TABLE 雛形説明マスタ (
  ID COUNTER,
  タイトル TEXT(100) DEFAULT '',
  説明 MEMO,
  表示順 SHORT DEFAULT 0,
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
  特色No SHORT DEFAULT 0,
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
  登録フラグ SHORT DEFAULT 0,
  ルールNo LONG DEFAULT 0,
  配信フラグ SHORT DEFAULT 0,
  削除フラグ YESNO DEFAULT FALSE,
  メモ MEMO,
  分割番号 SHORT DEFAULT 0,
  更新日時 DATETIME,
  更新者 TEXT(50) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (顧客リストID)
);

CREATE TABLE 配信予定リスト (
  リストID COUNTER,
  顧客リストID LONG DEFAULT 0,
  ステップID LONG DEFAULT 0,
  配信予定日時 DATETIME,
  配信フラグ SHORT DEFAULT 0,
  更新日時 DATETIME,
  更新者 TEXT(50) DEFAULT '',
  CONSTRAINT PrimaryKey PRIMARY KEY (リストID)
);

CREATE TABLE 配信履歴リスト (
  リストID COUNTER,
  顧客リストID LONG DEFAULT 0,
  ステップID LONG DEFAULT 0,
  配信日時 DATETIME,
  結果 SHORT DEFAULT 0,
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
  種類 SHORT DEFAULT 0,
  表示順 SHORT DEFAULT 0,
  公開 SHORT DEFAULT 0,
  画像公開 SHORT DEFAULT 0,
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
  表示順位 SHORT DEFAULT 0,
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
  表示順 SHORT DEFAULT 0,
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
