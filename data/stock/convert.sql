-- Stock content of the work database ConvertDB.mdb.
-- @VN_STOCK_SERIES_CATEGORY_NAME@ is replaced with the build setting of that name when the
-- database is written, so that the converter and this data name the same category.

-- Step-mail series: category 1 is the stock series, category 2 a second series.
INSERT INTO ステップメール区分マスタ (表示順, 分類, 区分名, 分割番号, 更新者) VALUES (1, 0, '@VN_STOCK_SERIES_CATEGORY_NAME@', 0, 'system');
INSERT INTO ステップメール区分マスタ (表示順, 分類, 区分名, 分割番号, 更新者) VALUES (2, 0, '新着物件ご案内', 0, 'system');

INSERT INTO シナリオマスタ (区分ID, アカウントNo, シナリオ名, メモ, 配信対象, 配信フラグ, 削除フラグ, 重複登録, 自動登録, 登録アクション, 対象SQL, 終了条件, 終了アクション, 移行シナリオID, 表示順, 分割番号, 更新者) VALUES (1, 0, '反響後フォロー', '問い合わせのあったお客様へ順に送ります', 0, TRUE, FALSE, FALSE, TRUE, 0, '', 0, 0, 0, 1, 0, 'system');
INSERT INTO シナリオマスタ (区分ID, アカウントNo, シナリオ名, メモ, 配信対象, 配信フラグ, 削除フラグ, 重複登録, 自動登録, 登録アクション, 対象SQL, 終了条件, 終了アクション, 移行シナリオID, 表示順, 分割番号, 更新者) VALUES (2, 0, '新着物件のお知らせ', '', 0, TRUE, FALSE, FALSE, FALSE, 0, '', 0, 0, 0, 1, 0, 'system');

INSERT INTO ステップ原稿マスタ (区分ID, メール対象, メール形式, タイトル, 件名テキスト, 本文テキスト, 表示順, 分割番号, 更新者) VALUES (1, 0, 0, 'お礼メール', 'お問い合わせありがとうございます', '[[ %氏名% ]] 様

このたびはお問い合わせいただき、誠にありがとうございます。
ご希望に合う物件を順次ご紹介いたします。', 1, 0, 'system');
INSERT INTO ステップ原稿マスタ (区分ID, メール対象, メール形式, タイトル, 件名テキスト, 本文テキスト, 表示順, 分割番号, 更新者) VALUES (1, 0, 0, '3日後フォロー', 'その後いかがでしょうか', '[[ %氏名% ]] 様

先日はお問い合わせありがとうございました。
ご見学のご希望がございましたらお気軽にご連絡ください。', 2, 0, 'system');
INSERT INTO ステップ原稿マスタ (区分ID, メール対象, メール形式, タイトル, 件名テキスト, 本文テキスト, 表示順, 分割番号, 更新者) VALUES (1, 1, 0, '携帯向けお礼', 'お問い合わせありがとうございます', '[[ %氏名% ]] 様 お問い合わせありがとうございました。', 3, 0, 'system');
INSERT INTO ステップ原稿マスタ (区分ID, メール対象, メール形式, タイトル, 件名テキスト, 本文テキスト, 表示順, 分割番号, 更新者) VALUES (2, 0, 0, '新着のお知らせ', '新着物件のお知らせ', '[[ %氏名% ]] 様

ご希望条件に合う新着物件がございます。', 1, 0, 'system');
INSERT INTO ステップ原稿マスタ (区分ID, メール対象, メール形式, タイトル, 件名テキスト, 本文テキスト, 表示順, 分割番号, 更新者) VALUES (2, 1, 0, '携帯向け新着', '新着物件', '新着物件がございます。', 2, 0, 'system');

INSERT INTO ステップマスタ (シナリオID, ステップNo, ステップ名, メモ, PC原稿ID, 携帯原稿ID, 間隔, 間隔単位, 配信時間, 配信フラグ, 削除フラグ, ループフラグ, ループステップNo, 最大ループ回数, 更新者) VALUES (1, 1, 'お礼', '', 1, 3, 0, 0, 10, TRUE, FALSE, FALSE, 0, 0, 'system');
INSERT INTO ステップマスタ (シナリオID, ステップNo, ステップ名, メモ, PC原稿ID, 携帯原稿ID, 間隔, 間隔単位, 配信時間, 配信フラグ, 削除フラグ, ループフラグ, ループステップNo, 最大ループ回数, 更新者) VALUES (1, 2, 'フォロー', '', 2, 3, 3, 0, 10, TRUE, FALSE, FALSE, 0, 0, 'system');
INSERT INTO ステップマスタ (シナリオID, ステップNo, ステップ名, メモ, PC原稿ID, 携帯原稿ID, 間隔, 間隔単位, 配信時間, 配信フラグ, 削除フラグ, ループフラグ, ループステップNo, 最大ループ回数, 更新者) VALUES (2, 1, '新着', '', 4, 5, 7, 0, 9, TRUE, FALSE, TRUE, 1, 4, 'system');

-- Style text for the movie frame of the member pages (appended to option\css\content.css).
INSERT INTO CSS (ID, 名称, 内容) VALUES (1, 'interior_movie', '
/* interior_movie: 室内動画の表示枠 */
.interior_movie { width: 640px; height: 360px; margin: 10px auto; border: 1px solid #cccccc }
.interior_movie iframe { width: 100%; height: 100% }
');
