-- Stock rows of the version 7 main database B7VnDB.mdb as the new program folder holds it before
-- a conversion.

INSERT INTO 共通定義マスタ (物件番号, 顧客番号, 沿線オートNo, ルールNo, アクションNo, 棟番号) VALUES (0, 0, 0, 0, 0, 0);

-- Property kinds; 記号 is the letter in the picture file names.
INSERT INTO B_種別マスタ (種別番号, 種別名, 記号, 表示順) VALUES (0, '戸建', 'k', 1);
INSERT INTO B_種別マスタ (種別番号, 種別名, 記号, 表示順) VALUES (1, 'マンション', 'm', 2);
INSERT INTO B_種別マスタ (種別番号, 種別名, 記号, 表示順) VALUES (2, '土地', 't', 3);
INSERT INTO B_種別マスタ (種別番号, 種別名, 記号, 表示順) VALUES (3, '事業用', 'z', 4);
INSERT INTO B_種別マスタ (種別番号, 種別名, 記号, 表示順) VALUES (4, 'その他', 'i', 5);

INSERT INTO B_間取マスタ (間取番号, 間取, 部屋数) VALUES (1, '1R', 1);
INSERT INTO B_間取マスタ (間取番号, 間取, 部屋数) VALUES (2, '1K', 1);
INSERT INTO B_間取マスタ (間取番号, 間取, 部屋数) VALUES (3, '1LDK', 1);
INSERT INTO B_間取マスタ (間取番号, 間取, 部屋数) VALUES (4, '2LDK', 2);
INSERT INTO B_間取マスタ (間取番号, 間取, 部屋数) VALUES (5, '3LDK', 3);
INSERT INTO B_間取マスタ (間取番号, 間取, 部屋数) VALUES (6, '4LDK', 4);

INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名) VALUES (0, 1, '新着');
INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名) VALUES (0, 2, '価格変更');
INSERT INTO 特色マスタ (種別番号, 特色No, 特色名) VALUES (0, 1, '南向き');
INSERT INTO 特色マスタ (種別番号, 特色No, 特色名) VALUES (1, 1, 'オートロック');

-- Ranks: the rows from 切替フラグ 34 on belong to the installation and survive a conversion.
INSERT INTO ランクマスタ (番号, 切替フラグ, ランク名称, 表示順位) VALUES (1, 0, 'A', 1);
INSERT INTO ランクマスタ (番号, 切替フラグ, ランク名称, 表示順位) VALUES (2, 0, 'B', 2);
INSERT INTO ランクマスタ (番号, 切替フラグ, ランク名称, 表示順位) VALUES (1, 34, '自動ランク上位', 1);
INSERT INTO ランクマスタ (番号, 切替フラグ, ランク名称, 表示順位) VALUES (2, 35, '自動ランク下位', 2);

INSERT INTO アクションマスタ (アクションNo, アクション名, 種別, 内容) VALUES (1, 'メール送信', 0, '');
INSERT INTO アクションマスタ (アクションNo, アクション名, 種別, 内容) VALUES (2, 'ステップメール登録', 1, '');

INSERT INTO 検索条件グループマスタ (グループ番号, グループ名, 表示順) VALUES (1, '標準', 1);

INSERT INTO 接客状況マスタ (状況名, 表示順) VALUES ('新規', 1);
INSERT INTO 接客状況マスタ (状況名, 表示順) VALUES ('案内済み', 2);
INSERT INTO 接客状況マスタ (状況名, 表示順) VALUES ('商談中', 3);
INSERT INTO 接客状況マスタ (状況名, 表示順) VALUES ('成約', 4);

-- Mail templates that per-user copies start from.
INSERT INTO 雛形署名マスタ (番号, タイトル, 件名, 本体, 切替フラグ, 携帯フラグ, 規定, 動作, 表示順, 動作Index) VALUES (1, '標準署名', '', '-----------------------------
[[ %会社名% ]]
TEL [[ %会社TEL% ]]
=============================', 0, 0, TRUE, 0, 1, 0);
INSERT INTO 雛形署名マスタ (番号, タイトル, 件名, 本体, 切替フラグ, 携帯フラグ, 規定, 動作, 表示順, 動作Index) VALUES (2, '物件紹介', '物件のご紹介', '[[ %氏名% ]] 様

ご希望の条件に合う物件をご紹介いたします。', 1, 0, FALSE, 1, 1, 0);
INSERT INTO 雛形説明マスタ (タイトル, 説明, 表示順) VALUES ('物件紹介文', '[[ %物件名% ]]のご紹介です。', 1);
INSERT INTO 帯送信用雛型説明マスタ (タイトル, 説明, 表示順) VALUES ('帯送信の説明', '物件資料をお送りいたします。', 1);

INSERT INTO 詳細画面表示マスタ (項目名, 表示, 表示順) VALUES ('価格', TRUE, 1);
INSERT INTO 詳細画面表示マスタ (項目名, 表示, 表示順) VALUES ('所在地', TRUE, 2);
INSERT INTO 重複処理マスタ (項目名, 対象) VALUES ('氏名', TRUE);
INSERT INTO 重複処理マスタ (項目名, 対象) VALUES ('Tel', TRUE);
INSERT INTO オプション機能マスタ (機能ID, 機能名, 有効) VALUES (1, 'ステップメール', TRUE);
INSERT INTO オプション機能マスタ (機能ID, 機能名, 有効) VALUES (2, '動的ページ', FALSE);
INSERT INTO データパスマスタ (パス名, パス) VALUES ('画像', 'B_Jpeg');

-- In-system users and the multi-shop code lists.
INSERT INTO 管理者マスタ (HardkeyID, 使用者名, 権限レベル, 起動時表示) VALUES (0, 'メインユーザー', 0, FALSE);
INSERT INTO VPN共通定義マスタ (契約ライセンス数, 管理者パスワード, お客様番号) VALUES (5, '', '');
INSERT INTO VPNマスタ (区分ID, 登録NO, 名称) VALUES (1, 1, '管理者');
INSERT INTO VPNマスタ (区分ID, 登録NO, 名称) VALUES (1, 2, '一般');
INSERT INTO VPNマスタ (区分ID, 登録NO, 名称) VALUES (1, 3, '制限付き');
INSERT INTO VPNマスタ (区分ID, 登録NO, 名称) VALUES (1, 4, '閲覧のみ');
INSERT INTO VPNマスタ (区分ID, 登録NO, 名称) VALUES (1, 5, '物件専用');
