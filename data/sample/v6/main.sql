-- Fixed sample rows of the version 6 main database B6VnDB.mdb. The rows that scale with the
-- size of a generated installation (properties, customers, ...) are written by the generator.
-- The stored search SQL below is in the old form: one property table B_物件, images by
-- 画像マスタ sub-queries, map and price history by the queries Q_物件緯度経度 and Q_価格履歴.

-- Reference masters.
INSERT INTO B_種別マスタ (種別番号, 種別名, 記号, 表示順) VALUES (0, '戸建', 'k', 1);
INSERT INTO B_種別マスタ (種別番号, 種別名, 記号, 表示順) VALUES (1, 'マンション', 'm', 2);
INSERT INTO B_種別マスタ (種別番号, 種別名, 記号, 表示順) VALUES (2, '土地', 't', 3);
INSERT INTO B_種別マスタ (種別番号, 種別名, 記号, 表示順) VALUES (3, '事業用', 'z', 4);
INSERT INTO B_種別マスタ (種別番号, 種別名, 記号, 表示順) VALUES (4, 'その他', 'i', 5);
INSERT INTO B_間取マスタ (間取番号, 間取, 部屋数) VALUES (1, '1R', 1);
INSERT INTO B_間取マスタ (間取番号, 間取, 部屋数) VALUES (2, '1K', 1);
INSERT INTO B_間取マスタ (間取番号, 間取, 部屋数) VALUES (3, '1DK', 1);
INSERT INTO B_間取マスタ (間取番号, 間取, 部屋数) VALUES (4, '1LDK', 1);
INSERT INTO B_間取マスタ (間取番号, 間取, 部屋数) VALUES (5, '2K', 2);
INSERT INTO B_間取マスタ (間取番号, 間取, 部屋数) VALUES (6, '2DK', 2);
INSERT INTO B_間取マスタ (間取番号, 間取, 部屋数) VALUES (7, '2LDK', 2);
INSERT INTO B_間取マスタ (間取番号, 間取, 部屋数) VALUES (8, '3DK', 3);
INSERT INTO B_間取マスタ (間取番号, 間取, 部屋数) VALUES (9, '3LDK', 3);
INSERT INTO B_間取マスタ (間取番号, 間取, 部屋数) VALUES (10, '4LDK', 4);
INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名) VALUES (0, 1, '新着');
INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名) VALUES (0, 2, '価格変更');
INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名) VALUES (1, 1, 'おすすめ');
INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名) VALUES (1, 2, '駅近');
INSERT INTO 特色マスタ (種別番号, 特色No, 特色名) VALUES (0, 1, '南向き');
INSERT INTO 特色マスタ (種別番号, 特色No, 特色名) VALUES (0, 2, '角地');
INSERT INTO 特色マスタ (種別番号, 特色No, 特色名) VALUES (1, 1, 'オートロック');
INSERT INTO 特色マスタ (種別番号, 特色No, 特色名) VALUES (1, 2, 'ペット可');
INSERT INTO 特色マスタ (種別番号, 特色No, 特色名) VALUES (2, 1, '更地');
INSERT INTO エリアマスタ (エリア番号, エリア名, 表示順) VALUES (1, '東京都渋谷区', 1);
INSERT INTO エリアマスタ (エリア番号, エリア名, 表示順) VALUES (2, '東京都新宿区', 2);
INSERT INTO エリアマスタ (エリア番号, エリア名, 表示順) VALUES (3, '東京都目黒区', 3);
INSERT INTO エリアマスタ (エリア番号, エリア名, 表示順) VALUES (4, '東京都世田谷区', 4);
-- Line 3 has stations up to 12 but its counter stands at 5; lines 4 and 5 have no stations.
INSERT INTO 沿線マスタ (沿線番号, 沿線名, オートNo, 表示順) VALUES (1, 'JR山手線', 8, 1);
INSERT INTO 沿線マスタ (沿線番号, 沿線名, オートNo, 表示順) VALUES (2, '東急東横線', 6, 2);
INSERT INTO 沿線マスタ (沿線番号, 沿線名, オートNo, 表示順) VALUES (3, '京王線', 5, 3);
INSERT INTO 沿線マスタ (沿線番号, 沿線名, オートNo, 表示順) VALUES (4, '休止線', -1, 4);
INSERT INTO 沿線マスタ (沿線番号, 沿線名, オートNo, 表示順) VALUES (5, '計画線', NULL, 5);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (1, 1, '渋谷', 1);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (1, 2, '原宿', 2);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (1, 3, '代々木', 3);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (1, 4, '新宿', 4);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (1, 5, '新大久保', 5);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (1, 6, '高田馬場', 6);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (1, 7, '目白', 7);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (2, 1, '渋谷', 1);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (2, 2, '代官山', 2);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (2, 3, '中目黒', 3);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (2, 4, '祐天寺', 4);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (2, 5, '学芸大学', 5);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (3, 1, '新宿', 1);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (3, 2, '笹塚', 2);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (3, 3, '代田橋', 3);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (3, 4, '明大前', 4);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (3, 5, '下高井戸', 5);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (3, 6, '桜上水', 6);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (3, 7, '上北沢', 7);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (3, 8, '八幡山', 8);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (3, 9, '芦花公園', 9);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (3, 10, '千歳烏山', 10);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (3, 11, '仙川', 11);
INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順) VALUES (3, 12, 'つつじヶ丘', 12);
INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (1, 1, 1);
INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (1, 1, 2);
INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (1, 2, 1);
INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (2, 1, 4);
INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (2, 3, 1);
INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (3, 2, 3);
INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (4, 3, 4);

-- Saved searches (base table; numbered per-user copies are made by the generator).
INSERT INTO 検索条件グループマスタ (グループ番号, グループ名, 表示順) VALUES (1, '物件検索', 1);
INSERT INTO 検索条件グループマスタ (グループ番号, グループ名, 表示順) VALUES (2, '顧客検索', 2);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (1, ' 戸建 築36ヶ月以内 ', 1, TRUE, 0, FALSE, '戸建 築36ヶ月以内', 'search01.html', TRUE, 'SELECT * FROM B_物件 WHERE 種別=1 AND DATEDIFF(''m'',FORMAT(IIF(西暦築年月 IS NULL OR 西暦築年月 = '''' , ''1900/01'', IIF(LEN(西暦築年月) <> 7 ,''1900/01'' ,IIF(RIGHT(西暦築年月, 2) = ''00'', LEFT(西暦築年月, 4) & ''/01'' , 西暦築年月))),''YYYY/MM''),Now) < 36 AND 物件分類=0 ORDER BY 物件番号', 1, '戸建 築36ヶ月以内｜物件検索', '戸建 築36ヶ月以内の物件一覧です', '不動産,0', 1);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (2, '築12ヶ月未満', 2, TRUE, 5, FALSE, '築12ヶ月未満', 'search02.html', FALSE, 'SELECT * FROM B_物件 WHERE DATEDIFF(''m'',FORMAT(IIF(西暦築年月 IS NULL OR 西暦築年月 = '''' , ''1900/01'', IIF(LEN(西暦築年月) <> 7 ,''1900/01'' ,IIF(RIGHT(西暦築年月, 2) = ''00'', LEFT(西暦築年月, 4) & ''/01'' , 西暦築年月))),''YYYY/MM''),Now) < 12 AND 物件分類=0', 1, '築12ヶ月未満｜物件検索', '築12ヶ月未満の物件一覧です', '不動産,5', 2);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (3, '築年数マイナス除外', 3, TRUE, 1, TRUE, '築年数マイナス除外', 'search03.html', TRUE, 'SELECT * FROM B_物件 WHERE 種別=1 AND DateDiff(''m'',Format(IIF(西暦築年月 is null or 西暦築年月 = '''' , ''1900/01'', IIF(len(西暦築年月) <> 7 ,''1900/01'' ,IIF(right(西暦築年月, 2) = ''00'', left(西暦築年月, 4) & ''/01'' , 西暦築年月))),''YYYY/MM''),Now) < 0 AND 物件分類=0', 1, '築年数マイナス除外｜物件検索', '築年数マイナス除外の物件一覧です', '不動産,1', 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (4, '写真・間取あり', 4, TRUE, 5, FALSE, '写真・間取あり', 'search04.html', FALSE, 'SELECT * FROM B_物件 WHERE 物件分類=0 AND (物件番号 IN ((SELECT 画像マスタ.物件番号 FROM 画像マスタ WHERE 種類=2 AND 表示順=1 AND 画像マスタ.画像公開 = 1)) OR 物件番号 IN ((SELECT 画像マスタ.物件番号 FROM 画像マスタ WHERE 種類=1 AND 表示順=2 AND 画像マスタ.画像公開 = 1)))', 1, '写真・間取あり｜物件検索', '写真・間取ありの物件一覧です', '不動産,5', 1);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (5, '図面なし', 5, TRUE, 5, FALSE, '図面なし', 'search05.html', TRUE, 'SELECT * FROM B_物件 WHERE 物件分類=0 AND (物件番号 Not IN ((SELECT 画像マスタ.物件番号 FROM 画像マスタ WHERE 種類=3 AND 表示順=1)))', 1, '図面なし｜物件検索', '図面なしの物件一覧です', '不動産,5', 2);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (6, '地図公開', 6, TRUE, 5, TRUE, '地図公開', 'search06.html', FALSE, 'SELECT * FROM B_物件 WHERE 物件分類=0 AND 物件番号 IN ((SELECT Q_物件緯度経度.物件番号 FROM Q_物件緯度経度 WHERE GoogleMap公開=True ))', 1, '地図公開｜物件検索', '地図公開の物件一覧です', '不動産,5', 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (7, '価格変更なし', 7, TRUE, 5, FALSE, '価格変更なし', 'search07.html', TRUE, 'SELECT * FROM B_物件 WHERE 物件分類=0 AND 物件番号 IN ((SELECT Q_価格履歴.物件番号 FROM Q_価格履歴 WHERE 物件No IS NULL))', 1, '価格変更なし｜物件検索', '価格変更なしの物件一覧です', '不動産,5', 1);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (8, 'バス便・徒歩10分', 8, TRUE, 5, FALSE, 'バス便・徒歩10分', 'search08.html', FALSE, 'SELECT * FROM B_物件 WHERE バス<=0 AND 徒歩<=10 AND 徒歩>-1', 1, 'バス便・徒歩10分｜物件検索', 'バス便・徒歩10分の物件一覧です', '不動産,5', 2);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (9, '成約物件', 9, TRUE, 5, TRUE, '成約物件', 'search09.html', TRUE, 'SELECT * FROM B_物件 WHERE 物件分類=2', 1, '成約物件｜物件検索', '成約物件の物件一覧です', '不動産,5', 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (10, '商談中以降', 10, NULL, 5, FALSE, '商談中以降', 'search10.html', FALSE, 'SELECT * FROM B_物件 WHERE 物件分類 <>0', 1, '商談中以降｜物件検索', '商談中以降の物件一覧です', '不動産,5', 1);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (11, 'マンション', 11, TRUE, 1, FALSE, 'マンション', 'search11.html', TRUE, 'SELECT * FROM B_物件 WHERE 種別=1', 1, 'マンション｜物件検索', 'マンションの物件一覧です', '不動産,1', 2);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (12, '通常の戸建', 12, TRUE, 1, TRUE, '通常の戸建', 'search12.html', FALSE, 'SELECT * FROM B_物件 WHERE 物件分類=0 AND 種別=1 ORDER BY 物件番号', 1, '通常の戸建｜物件検索', '通常の戸建の物件一覧です', '不動産,1', 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (13, '利回り5〜8%の顧客', 13, FALSE, 5, FALSE, '利回り5〜8%の顧客', 'search13.html', TRUE, 'SELECT 顧客マスタ.* FROM 顧客マスタ INNER JOIN B_顧客希望管理 ON 顧客マスタ.顧客番号=B_顧客希望管理.顧客番号 WHERE 利回りmin>=5 AND 利回りmax<=8 ORDER BY 顧客マスタ.顧客番号', 2, '利回り5〜8%の顧客｜物件検索', '利回り5〜8%の顧客の物件一覧です', '不動産,5', 1);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (14, '利回り6.5%以上の顧客', 14, FALSE, 5, FALSE, '利回り6.5%以上の顧客', 'search14.html', FALSE, 'SELECT 顧客マスタ.* FROM 顧客マスタ INNER JOIN B_顧客希望管理 ON 顧客マスタ.顧客番号=B_顧客希望管理.顧客番号 WHERE 利回りmin >= 6.5', 2, '利回り6.5%以上の顧客｜物件検索', '利回り6.5%以上の顧客の物件一覧です', '不動産,5', 2);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (15, '利回り9%以下の顧客', 15, FALSE, 5, TRUE, '利回り9%以下の顧客', 'search15.html', TRUE, 'SELECT 顧客マスタ.* FROM 顧客マスタ INNER JOIN B_顧客希望管理 ON 顧客マスタ.顧客番号=B_顧客希望管理.顧客番号 WHERE 利回りmax<=9', 2, '利回り9%以下の顧客｜物件検索', '利回り9%以下の顧客の物件一覧です', '不動産,5', 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (16, '築2005年4月希望の顧客', 16, FALSE, 5, FALSE, '築2005年4月希望の顧客', 'search16.html', FALSE, 'SELECT 顧客マスタ.* FROM 顧客マスタ INNER JOIN B_顧客希望管理 ON 顧客マスタ.顧客番号=B_顧客希望管理.顧客番号 WHERE 顧客種別=0 AND ((築年月min<=''2005/04'' AND 築年月max>=''2005/04'' AND 築年月min is Not NULL AND 築年月min <>'''' AND 築年月max is Not NULL AND 築年月max <>'''') OR (築年月min<=''2005/04'' AND 築年月min is Not NULL AND 築年月max='''' OR 築年月max is NULL) OR (築年月max>=''2005/04'' AND 築年月max is Not NULL AND 築年月min='''' OR 築年月min is NULL))', 2, '築2005年4月希望の顧客｜物件検索', '築2005年4月希望の顧客の物件一覧です', '不動産,5', 1);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (17, '全顧客', 17, FALSE, 5, FALSE, '全顧客', 'search17.html', TRUE, 'SELECT * FROM 顧客マスタ ORDER BY 顧客番号', 2, '全顧客｜物件検索', '全顧客の物件一覧です', '不動産,5', 2);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (18, '改行入り顧客検索', 18, FALSE, 5, TRUE, '改行入り顧客検索', 'search18.html', FALSE, 'SELECT 顧客マスタ.*
FROM 顧客マスタ INNER JOIN B_顧客希望管理 ON 顧客マスタ.顧客番号=B_顧客希望管理.顧客番号
WHERE 利回りmin>=5 AND 利回りmax<=8
ORDER BY 顧客マスタ.顧客番号', 2, '改行入り顧客検索｜物件検索', '改行入り顧客検索の物件一覧です', '不動産,5', 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (19, '棟の物件', 19, TRUE, 5, FALSE, '棟の物件', 'search19.html', TRUE, 'SELECT * FROM B_物件 WHERE 物件番号 IN ((SELECT 物件番号 FROM 棟物件 WHERE 棟番号=1))', 1, '棟の物件｜物件検索', '棟の物件の物件一覧です', '不動産,5', 1);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (20, '戸建の番号一覧', 20, TRUE, 0, FALSE, '戸建の番号一覧', 'search20.html', FALSE, 'SELECT 物件番号 FROM B_物件 WHERE 種別=1 ORDER BY 物件番号', 1, '戸建の番号一覧｜物件検索', '戸建の番号一覧の物件一覧です', '不動産,0', 2);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (21, '空の検索', 21, TRUE, 5, TRUE, '空の検索', 'search21.html', TRUE, NULL, 1, '空の検索｜物件検索', '空の検索の物件一覧です', '不動産,5', 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (22, '地図非公開', 22, TRUE, 5, FALSE, '地図非公開', 'search22.html', FALSE, 'SELECT * FROM B_物件 WHERE 物件分類=0 AND 物件番号 IN ((SELECT Q_物件緯度経度.物件番号 FROM Q_物件緯度経度 WHERE GoogleMap公開=False OR GoogleMap公開 IS NULL))', 1, '地図非公開｜物件検索', '地図非公開の物件一覧です', '不動産,5', 1);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (23, '価格変更あり', 23, TRUE, 5, FALSE, '価格変更あり', 'search23.html', FALSE, 'SELECT * FROM B_物件 WHERE 物件分類 <>0 AND 物件番号 IN ((SELECT Q_価格履歴.物件番号 FROM Q_価格履歴 WHERE 物件No IS NOT NULL AND 新価格<旧価格))', 1, '価格変更あり｜物件検索', '価格変更ありの物件一覧です', '不動産,5', 2);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (24, '築24ヶ月以内または新着', 24, TRUE, 5, FALSE, '築24ヶ月以内または新着', 'search24.html', FALSE, 'SELECT * FROM B_物件 WHERE DateDiff(''m'',Format(IIF(西暦築年月 is null or 西暦築年月 = '''' , ''1900/01'', IIF(len(西暦築年月) <> 7 ,''1900/01'' ,IIF(right(西暦築年月, 2) = ''00'', left(西暦築年月, 4) & ''/01'' , 西暦築年月))),''YYYY/MM''),Now) < 24 OR 物件分類=0', 1, '築24ヶ月以内または新着｜物件検索', '築24ヶ月以内または新着の物件一覧です', '不動産,5', 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (26, '価格帯と種別', 25, TRUE, 5, FALSE, '価格帯と種別', 'search26.html', FALSE, 'SELECT * FROM B_物件 WHERE 価格>1000 AND (種別=1 OR 種別=2) AND 物件分類=0 ORDER BY 価格', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (31, ' 3000万以下', 26, TRUE, 5, FALSE, '3000万以下', 'search31.html', FALSE, 'SELECT * FROM B_物件 WHERE (価格<=3000 AND 物件分類=0) ORDER BY 物件番号', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (33, '広い戸建', 28, TRUE, 5, FALSE, '広い戸建', 'search33.html', FALSE, 'SELECT * FROM B_物件 WHERE ((土地面積>100 or 建物面積>80) AND 種別=1) AND 物件分類 = 0', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (35, '写真の表示順', 30, TRUE, 5, FALSE, '写真の表示順', 'search35.html', FALSE, 'SELECT * FROM B_物件 WHERE 物件分類=0 AND (物件番号 IN ((SELECT 画像マスタ.物件番号 FROM 画像マスタ WHERE 種類=2 AND 表示順=99999999999)))', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (36, '閉じない括弧', 31, TRUE, 5, FALSE, '閉じない括弧', 'search36.html', FALSE, 'SELECT * FROM B_物件 WHERE (価格>100 AND 種別=1 ORDER BY 価格', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (40, ' 戸建かマンション', 32, TRUE, 5, FALSE, '戸建かマンション', 'search40.html', FALSE, 'SELECT * FROM B_物件 WHERE 種別=1 OR 種別=2', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (41, 'マンションか成約', 33, TRUE, 5, FALSE, 'マンションか成約', 'search41.html', TRUE, 'SELECT * FROM B_物件 WHERE (種別=1) OR (物件分類=2) ORDER BY 物件番号', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (42, 'マンション以外の通常', 34, TRUE, 5, FALSE, 'マンション以外の通常', 'search42.html', FALSE, 'SELECT * FROM B_物件 WHERE NOT 種別=1 AND 物件分類=0', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (43, '種別ごとの価格', 35, TRUE, 5, FALSE, '種別ごとの価格', 'search43.html', TRUE, 'SELECT * FROM B_物件 WHERE 種別=1 AND 価格>1500 OR 種別=2 AND 価格>5000', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (45, ' 高額か広い', 36, TRUE, 5, FALSE, '高額か広い', 'search45.html', FALSE, 'SELECT * FROM B_物件 WHERE 価格>6000 OR 種別=1 AND 建物面積>80', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (46, '成約の中の土地', 37, TRUE, 5, FALSE, '成約の中の土地', 'search46.html', TRUE, 'SELECT * FROM B_物件 WHERE 種別=0 AND 物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE 物件分類=2)', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (47, '名前に種別', 38, TRUE, 5, FALSE, '名前に種別', 'search47.html', FALSE, 'SELECT * FROM B_物件 WHERE 物件名 = ''A AND 種別=1'' OR 種別=2', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (48, 'マンション以外', 39, TRUE, 5, FALSE, 'マンション以外', 'search48.html', TRUE, 'SELECT * FROM B_物件 WHERE 種別<>1 AND 物件分類=0', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (49, ' 収益物件以降', 40, TRUE, 5, FALSE, '収益物件以降', 'search49.html', FALSE, 'SELECT * FROM B_物件 WHERE 種別>=3', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (51, '分類1まで', 41, TRUE, 5, FALSE, '分類1まで', 'search51.html', TRUE, 'select * from B_物件 where 物件分類<=1 and 価格<3000', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (52, '全角の空白', 42, TRUE, 5, FALSE, '全角の空白', 'search52.html', FALSE, 'SELECT * FROM B_物件 WHERE 種別=1　AND　価格>3000', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (53, '並び順の文字', 43, TRUE, 5, FALSE, '並び順の文字', 'search53.html', TRUE, 'SELECT * FROM B_物件 WHERE 特色 LIKE ''*order by*'' OR 種別=3 ORDER BY 価格', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (55, ' 小文字の表名', 44, TRUE, 5, FALSE, '小文字の表名', 'search55.html', FALSE, 'SELECT * FROM b_物件 WHERE 物件分類=0 AND 種別=2', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (56, '地図公開の番号', 45, TRUE, 5, FALSE, '地図公開の番号', 'search56.html', TRUE, 'SELECT 物件番号 FROM Q_物件緯度経度 WHERE GoogleMap公開=True', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (58, '価格帯の戸建', 46, TRUE, 5, FALSE, '価格帯の戸建', 'search58.html', FALSE, 'SELECT * FROM B_物件 WHERE 価格 BETWEEN 2000 AND 4000 AND 物件分類=0 AND 種別=1', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (59, '土地と収益', 47, TRUE, 5, FALSE, '土地と収益', 'search59.html', TRUE, 'select * from B_物件 where 種別 in (0,3) and 物件分類=0 order by 価格', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (61, ' 括弧の名前', 48, TRUE, 5, FALSE, '括弧の名前', 'search61.html', FALSE, 'SELECT * FROM B_物件 WHERE [種別]=1 AND [物件分類]=0', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (62, '戸建とマンション以外', 49, TRUE, 5, FALSE, '戸建とマンション以外', 'search62.html', TRUE, 'SELECT * FROM B_物件 WHERE NOT (種別=1 OR 種別=2) AND 物件分類 <>0', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (64, '築30年以内の土地', 50, TRUE, 5, FALSE, '築30年以内の土地', 'search64.html', FALSE, 'SELECT * FROM B_物件 WHERE 種別=0 AND DATEDIFF(''m'',FORMAT(IIF(西暦築年月 IS NULL OR 西暦築年月 = '''' , ''1900/01'', IIF(LEN(西暦築年月) <> 7 ,''1900/01'' ,IIF(RIGHT(西暦築年月, 2) = ''00'', LEFT(西暦築年月, 4) & ''/01'' , 西暦築年月))),''YYYY/MM''),Now) < 360 AND 物件分類=0', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (65, '成約以外のマンション', 51, TRUE, 5, FALSE, '成約以外のマンション', 'search65.html', TRUE, 'SELECT * FROM B_物件 WHERE 物件分類<>0 AND 種別=1 ORDER BY 物件番号', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (67, ' 利回り希望の顧客', 52, FALSE, 5, FALSE, '利回り希望の顧客', 'search67.html', FALSE, 'SELECT * FROM 顧客マスタ WHERE 顧客番号 IN (SELECT 顧客番号 FROM B_顧客希望管理 WHERE 利回りmin >= 6) ORDER BY 顧客番号', 2, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (68, '顧客種別', 53, FALSE, 5, FALSE, '顧客種別', 'search68.html', TRUE, 'SELECT * FROM 顧客マスタ WHERE NOT 顧客種別=1 ORDER BY 顧客番号', 2, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (69, '価格上位5件', 54, TRUE, 5, FALSE, '価格上位5件', 'search69.html', TRUE, 'SELECT TOP 5 * FROM B_物件 WHERE 物件分類=0 ORDER BY 価格 DESC, 物件番号', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (70, '全物件の価格上位', 55, TRUE, 5, FALSE, '全物件の価格上位', 'search70.html', TRUE, 'SELECT TOP 3 * FROM B_物件 ORDER BY 価格 DESC', 1, NULL, NULL, NULL, 1);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (71, '戸建と商談中の土地', 56, TRUE, 5, FALSE, '戸建と商談中の土地', 'search71.html', TRUE, 'SELECT 物件番号, 物件分類 FROM B_物件 WHERE 種別=0 AND 物件分類=0 UNION SELECT 物件番号, 物件分類 FROM B_物件 WHERE 種別=4 AND 物件分類=1', 1, NULL, NULL, NULL, 2);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (72, '棟の商談中以降', 57, TRUE, 5, FALSE, '棟の商談中以降', 'search72.html', TRUE, 'SELECT 物件番号 FROM 棟物件 WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE 物件分類<>0)', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (73, '築1年未満かマンション', 58, TRUE, 5, FALSE, '築1年未満かマンション', 'search73.html', TRUE, 'SELECT * FROM B_物件 WHERE (DATEDIFF(''m'',FORMAT(IIF(西暦築年月 IS NULL OR 西暦築年月 = '''' , ''1900/01'', IIF(LEN(西暦築年月) <> 7 ,''1900/01'' ,IIF(RIGHT(西暦築年月, 2) = ''00'', LEFT(西暦築年月, 4) & ''/01'' , 西暦築年月))),''YYYY/MM''),Now) < 12) OR 種別=1 AND 物件分類=0', 1, NULL, NULL, NULL, 1);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (74, 'バス便 徒歩10分', 59, TRUE, 5, FALSE, 'バス便 徒歩10分', 'search74.html', TRUE, 'SELECT * FROM B_物件 WHERE バス <= 0 AND 徒歩 <= 10 AND 徒歩 > -1', 1, NULL, NULL, NULL, 2);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (75, '公開写真あり', 60, TRUE, 5, FALSE, '公開写真あり', 'search75.html', TRUE, 'SELECT * FROM B_物件 WHERE 物件分類=0 AND (物件番号 IN ((SELECT 画像マスタ.物件番号 FROM 画像マスタ WHERE 種類=2 AND 表示順=1 AND 画像マスタ.画像公開=1)))', 1, NULL, NULL, NULL, 0);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (76, '区分の価格順', 61, TRUE, 5, FALSE, '区分の価格順', 'search76.html', TRUE, 'SELECT * FROM B_物件 WHERE 種別=2 AND 物件分類=0 ORDER  BY 価格;', 1, NULL, NULL, NULL, 1);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (77, '築2年以内の戸建', 62, TRUE, 5, FALSE, '築2年以内の戸建', 'search77.html', TRUE, 'select * from B_物件 where 種別=1 and datediff(''m'',format(iif(西暦築年月 is null or 西暦築年月 = '''' , ''1900/01'', iif(len(西暦築年月) <> 7 ,''1900/01'' ,iif(right(西暦築年月, 2) = ''00'', left(西暦築年月, 4) & ''/01'' , 西暦築年月))),''YYYY/MM''),now) < 24 and 物件分類=0', 1, NULL, NULL, NULL, 2);
INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, ページ公開, 表示名, ファイル名, HP表示, 検索SQL, グループ番号, Title, description, keywords, 分類) VALUES (78, '徒歩10分以内', 63, TRUE, 5, FALSE, '徒歩10分以内', 'search78.html', TRUE, 'SELECT * FROM B_物件 WHERE 徒歩>-1 AND 徒歩<=10 AND 物件分類=0', 1, NULL, NULL, NULL, 0);

-- Fixed keys (property searches) and rules (customer searches).
INSERT INTO 固定キーマスタ (固定キー名称, 固定キー, 固定キー定義, モード) VALUES ('新着戸建', 'NEW1', 'SELECT * FROM B_物件 WHERE 物件分類=0 AND 種別=0 ORDER BY 物件番号', 0);
INSERT INTO 固定キーマスタ (固定キー名称, 固定キー, 固定キー定義, モード) VALUES ('駅徒歩', 'WALK', 'SELECT * FROM B_物件 WHERE バス2<=0 AND 徒歩2<=5 AND 徒歩2>-1', 0);
INSERT INTO 固定キーマスタ (固定キー名称, 固定キー, 固定キー定義, モード) VALUES ('顧客固定キー', 'CUST', 'SELECT * FROM 顧客マスタ WHERE 顧客種別=1', 1);
INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定日, 指定曜日, 指定時間, メモ, 対象SQL, 固定条件, アクションNo) VALUES (1, ' 利回り希望者へ送信', 1, '', '月', '09:00', 'ルール1', 'SELECT 顧客マスタ.* FROM 顧客マスタ INNER JOIN B_顧客希望管理 ON 顧客マスタ.顧客番号=B_顧客希望管理.顧客番号 WHERE 利回りmin>=5 AND 利回りmax<=8 ORDER BY 顧客マスタ.顧客番号', '', 1);
INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定日, 指定曜日, 指定時間, メモ, 対象SQL, 固定条件, アクションNo) VALUES (2, ' 築年希望者へ送信', 0, '', '月', '09:00', 'ルール2', 'SELECT 顧客マスタ.* FROM 顧客マスタ INNER JOIN B_顧客希望管理 ON 顧客マスタ.顧客番号=B_顧客希望管理.顧客番号 WHERE 顧客種別=0 AND ((築年月min<=''2005/04'' AND 築年月max>=''2005/04'' AND 築年月min is Not NULL AND 築年月min <>'''' AND 築年月max is Not NULL AND 築年月max <>'''') OR (築年月min<=''2005/04'' AND 築年月min is Not NULL AND 築年月max='''' OR 築年月max is NULL) OR (築年月max>=''2005/04'' AND 築年月max is Not NULL AND 築年月min='''' OR 築年月min is NULL))', '', 2);
INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定日, 指定曜日, 指定時間, メモ, 対象SQL, 固定条件, アクションNo) VALUES (3, ' 物件条件のルール', 1, '', '月', '09:00', 'ルール3', 'SELECT * FROM B_物件 WHERE 物件分類=0', '', 1);
INSERT INTO 固定キーマスタ (固定キー名称, 固定キー, 固定キー定義, モード) VALUES ('まとめ検索', 'ALL2', 'SELECT * FROM B_物件 WHERE (種別=1 OR 種別=2) AND 物件分類=0 ORDER BY 物件番号', 0);
INSERT INTO 固定キーマスタ (固定キー名称, 固定キー, 固定キー定義, モード) VALUES ('小文字', 'low', 'select * from b_物件 where 種別=3', 0);
INSERT INTO 固定キーマスタ (固定キー名称, 固定キー, 固定キー定義, モード) VALUES ('新着4件', 'TOP4', 'SELECT TOP 4 * FROM B_物件 WHERE 物件分類=0 ORDER BY 登録日 DESC, 物件番号', 0);
INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定日, 指定曜日, 指定時間, メモ, 対象SQL, 固定条件, アクションNo) VALUES (4, ' 利回り上限の顧客へ', 1, '', '金', '18:00', NULL, 'SELECT * FROM 顧客マスタ WHERE NOT 顧客種別=1 AND 顧客番号 IN (SELECT 顧客番号 FROM B_顧客希望管理 WHERE 利回りmax <= 9)', '', 1);
INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定日, 指定曜日, 指定時間, メモ, 対象SQL, 固定条件, アクションNo) VALUES (6, '全顧客へ', 1, '', '金', '18:00', NULL, 'SELECT * FROM 顧客マスタ WHERE 顧客種別=0 OR 顧客種別 IS NULL ORDER BY 顧客番号', '', 1);
INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定日, 指定曜日, 指定時間, メモ, 対象SQL, 固定条件, アクションNo) VALUES (9, '小文字の物件ルール', 1, '', '金', '18:00', NULL, 'select * from b_物件 where 種別=1', '', 1);
INSERT INTO アクションマスタ (アクションNo, アクション名, 種別, 内容) VALUES (1, 'メール送信', 0, '');
INSERT INTO アクションマスタ (アクションNo, アクション名, 種別, 内容) VALUES (2, 'ステップメール登録', 1, '');
INSERT INTO アクションマスタ (アクションNo, アクション名, 種別, 内容) VALUES (3, 'ランク変更', 2, '');

-- Ranks: 切替フラグ below 34 are the shop's own, 34 and above the installation's.
INSERT INTO ランクマスタ (番号, 切替フラグ, ランク名称, 表示順位) VALUES (1, 0, ' A ', 1);
INSERT INTO ランクマスタ (番号, 切替フラグ, ランク名称, 表示順位) VALUES (2, 0, 'B', 2);
INSERT INTO ランクマスタ (番号, 切替フラグ, ランク名称, 表示順位) VALUES (3, 0, 'C', 3);
INSERT INTO ランクマスタ (番号, 切替フラグ, ランク名称, 表示順位) VALUES (1, 1, '見込み高', 1);
INSERT INTO ランクマスタ (番号, 切替フラグ, ランク名称, 表示順位) VALUES (2, 1, '見込み低', 2);
INSERT INTO ランクマスタ (番号, 切替フラグ, ランク名称, 表示順位) VALUES (1, 34, '旧自動ランク', 1);

-- Small masters copied whole.
INSERT INTO 接客状況マスタ (状況No, 状況名, 表示順) VALUES (1, '新規', 1);
INSERT INTO 接客状況マスタ (状況No, 状況名, 表示順) VALUES (2, '案内済み', 2);
INSERT INTO 接客状況マスタ (状況No, 状況名, 表示順) VALUES (3, '商談中', 3);
INSERT INTO 接客状況マスタ (状況No, 状況名, 表示順) VALUES (5, '成約', 4);
INSERT INTO 接客状況マスタ (状況No, 状況名, 表示順) VALUES (6, '見送り', 5);
INSERT INTO 帯送信用雛型説明マスタ (タイトル, 説明, 表示順) VALUES ('物件資料', '物件資料をお送りいたします。', 1);
INSERT INTO 帯送信用雛型説明マスタ (タイトル, 説明, 表示順) VALUES ('新着案内', '新着物件のご案内です。', 2);
INSERT INTO 雛形説明マスタ (タイトル, 説明, 表示順) VALUES ('物件紹介文', '[[ %物件名% ]]のご紹介です。[[ %写真1% ]]', 1);
INSERT INTO 雛形説明マスタ (タイトル, 説明, 表示順) VALUES ('周辺環境', '周辺環境のご案内です。', 2);
INSERT INTO 口座番号マスタ (銀行名, 支店名, 口座種別, 口座番号, 名義) VALUES ('みずほ銀行', '渋谷支店', '普通', '1234567', 'カ）サンプルフドウサン');
INSERT INTO 口座番号マスタ (銀行名, 支店名, 口座種別, 口座番号, 名義) VALUES ('三井住友銀行', '新宿支店', '当座', '7654321', 'カ）サンプルフドウサン');
INSERT INTO データパスマスタ (パス名, パス) VALUES ('画像', 'C:\Old\B6\b_jpeg');
INSERT INTO データパスマスタ (パス名, パス) VALUES ('HTML', 'C:\Old\B6\b_html');
INSERT INTO 一覧表マスタ (一覧表番号, 一覧表名, 項目) VALUES (1, '物件一覧', '物件番号,物件名,価格');
INSERT INTO 一覧表マスタ (一覧表番号, 一覧表名, 項目) VALUES (2, '顧客一覧', '顧客番号,氏名');
INSERT INTO 図面マスタ (パターン名, 定義) VALUES ('A4縦', '[Page]
Size=A4');
INSERT INTO 図面マスタ (パターン名, 定義) VALUES ('A4横', '[Page]
Size=A4L');
INSERT INTO 評価条件マスタ (条件名, 条件SQL, 点数) VALUES ('駅近', '徒歩<=5', 10);
INSERT INTO 評価条件マスタ (条件名, 条件SQL, 点数) VALUES ('広い', '建物面積>=100', 5);
INSERT INTO 駅別一覧表示マスタ (沿線番号, 駅番号, 表示) VALUES (1, 1, TRUE);
INSERT INTO 駅別一覧表示マスタ (沿線番号, 駅番号, 表示) VALUES (1, 2, TRUE);
INSERT INTO 駅別一覧表示マスタ (沿線番号, 駅番号, 表示) VALUES (2, 3, TRUE);
INSERT INTO 詳細画面表示マスタ (項目名, 表示, 表示順) VALUES ('価格', TRUE, 1);
INSERT INTO 詳細画面表示マスタ (項目名, 表示, 表示順) VALUES ('所在地', TRUE, 2);
INSERT INTO 詳細画面表示マスタ (項目名, 表示, 表示順) VALUES ('築年月', FALSE, 3);
INSERT INTO HP追加タグマスタ (ID, タグ名, タグ) VALUES (1, '解析タグ', '<script src="/js/count.js"></script>');
INSERT INTO 重複処理マスタ (項目名, 対象) VALUES ('氏名', TRUE);
INSERT INTO 重複処理マスタ (項目名, 対象) VALUES ('Tel', TRUE);
INSERT INTO 重複処理マスタ (項目名, 対象) VALUES ('Email', FALSE);
INSERT INTO オプション機能マスタ (機能ID, 機能名, 有効) VALUES (1, 'ステップメール', TRUE);
INSERT INTO オプション機能マスタ (機能ID, 機能名, 有効) VALUES (2, '動的ページ', TRUE);
INSERT INTO オプション機能マスタ (機能ID, 機能名, 有効) VALUES (3, '地図連携', FALSE);
INSERT INTO 郵便番号 (郵便番号, 都道府県, 市区町村, 町域) VALUES ('150-0001', '東京都', '渋谷区', '神宮前');
INSERT INTO 郵便番号 (郵便番号, 都道府県, 市区町村, 町域) VALUES ('160-0022', '東京都', '新宿区', '新宿');
INSERT INTO 郵便番号 (郵便番号, 都道府県, 市区町村, 町域) VALUES ('153-0051', '東京都', '目黒区', '上目黒');
INSERT INTO 郵便番号_顧客 (郵便番号, 都道府県, 市区町村, 町域) VALUES ('150-0001', '東京都', '渋谷区', '神宮前');
INSERT INTO 郵便番号_顧客 (郵便番号, 都道府県, 市区町村, 町域) VALUES ('160-0022', '東京都', '新宿区', '新宿');
INSERT INTO 郵便番号_顧客 (郵便番号, 都道府県, 市区町村, 町域) VALUES ('153-0051', '東京都', '目黒区', '上目黒');

-- Dynamic web pages.
INSERT INTO Category (ID, CategoryName, ParentID, SortOrder) VALUES (1, '新着物件', 0, 1);
INSERT INTO Category (ID, CategoryName, ParentID, SortOrder) VALUES (2, '駅近物件', 0, 2);
INSERT INTO Category (ID, CategoryName, ParentID, SortOrder) VALUES (3, '渋谷エリア', 2, 3);
INSERT INTO Recommend (ID, CategoryID, 物件番号, SortOrder) VALUES (1, 1, 1001, 1);
INSERT INTO Recommend (ID, CategoryID, 物件番号, SortOrder) VALUES (2, 1, 1002, 2);
INSERT INTO Recommend (ID, CategoryID, 物件番号, SortOrder) VALUES (3, 2, 1003, 3);
INSERT INTO Trait (ID, TraitName, 特色No) VALUES (1, '南向き', 1);
INSERT INTO Trait (ID, TraitName, 特色No) VALUES (2, '角地', 2);
INSERT INTO SearchConditions (ID, ConditionName, ConditionSQL) VALUES (1, '渋谷区の物件', '住所1 LIKE ''東京都渋谷区*''');
INSERT INTO SearchConditions (ID, ConditionName, ConditionSQL) VALUES (2, '3000万円以下', '価格<=3000');
INSERT INTO SearchSet (ID, SetName, ConditionIDs) VALUES (1, '渋谷の手頃な物件', '1,2');

-- Users. The multi-shop users sign in to the wizard; passwords are plain text as the
-- application keeps them. Note the spaces, the apostrophe and the empty password.
INSERT INTO 管理者マスタ (HardkeyID, 使用者名, 権限レベル, 起動時表示) VALUES (0, 'メインユーザー', 0, FALSE);
INSERT INTO 管理者マスタ (HardkeyID, 使用者名, 権限レベル, 起動時表示) VALUES (1, 'サブユーザー1', 2, TRUE);
INSERT INTO 管理者マスタ (HardkeyID, 使用者名, 権限レベル, 起動時表示) VALUES (3, '営業 佐藤', 3, FALSE);
INSERT INTO VPN共通定義マスタ (契約ライセンス数, 管理者パスワード, お客様番号) VALUES (10, 'kanri-2013', ' C-20130401 ');
INSERT INTO VPN管理者マスタ (ログイン名, パスワード, 権限番号, 使用者名) VALUES ('admin', 'admin6', 1, '管理者 太郎');
INSERT INTO VPN管理者マスタ (ログイン名, パスワード, 権限番号, 使用者名) VALUES ('tanaka', 'Tanaka01 ', 2, '田中 一郎');
INSERT INTO VPN管理者マスタ (ログイン名, パスワード, 権限番号, 使用者名) VALUES ('sato', 'sato03', 3, '佐藤 花子');
INSERT INTO VPN管理者マスタ (ログイン名, パスワード, 権限番号, 使用者名) VALUES ('viewer', 'view04', 4, '閲覧 専用');
INSERT INTO VPN管理者マスタ (ログイン名, パスワード, 権限番号, 使用者名) VALUES ('bukken', 'bk05', 5, '物件 担当');
INSERT INTO VPN管理者マスタ (ログイン名, パスワード, 権限番号, 使用者名) VALUES ('o''neil', 'on06', 2, 'オニール');
INSERT INTO VPN管理者マスタ (ログイン名, パスワード, 権限番号, 使用者名) VALUES ('nopass', NULL, 2, 'パスワード 無し');
INSERT INTO VPNマスタ (区分ID, 登録NO, 名称) VALUES (1, 1, '管理者');
INSERT INTO VPNマスタ (区分ID, 登録NO, 名称) VALUES (1, 2, '一般');
INSERT INTO VPNマスタ (区分ID, 登録NO, 名称) VALUES (1, 3, '制限付き');
INSERT INTO VPNマスタ (区分ID, 登録NO, 名称) VALUES (1, 4, '閲覧のみ');
INSERT INTO VPNマスタ (区分ID, 登録NO, 名称) VALUES (1, 5, '物件専用');
INSERT INTO VPNマスタ (区分ID, 登録NO, 名称) VALUES (2, 1, '本店');
INSERT INTO VPNマスタ (区分ID, 登録NO, 名称) VALUES (2, 2, '駅前店');
INSERT INTO スケジュール管理 (ユーザー番号, ユーザー名, 表示) VALUES (1, 'admin', TRUE);
INSERT INTO スケジュール管理 (ユーザー番号, ユーザー名, 表示) VALUES (2, 'tanaka', TRUE);

-- Step mail of the old installation (division 0) and a rule scenario.
INSERT INTO シナリオ区分マスタ (区分名, 表示順) VALUES ('標準', 1);
INSERT INTO ステップ認証マスタ (認証ユーザー, 認証コード, 認証タイプ, 更新者) VALUES ('stepuser', 'AUTH-6-0001', 1, 'admin');
INSERT INTO ステップメール区分マスタ (表示順, 分類, 区分名, 分割番号, 更新者) VALUES (1, 0, '反響フォロー', 0, 'admin');
INSERT INTO ステップメール区分マスタ (表示順, 分類, 区分名, 分割番号, 更新者) VALUES (2, 1, '成約後フォロー', 0, 'admin');
INSERT INTO シナリオマスタ (区分ID, アカウントNo, シナリオ名, メモ, 配信対象, 配信フラグ, 削除フラグ, 重複登録, 自動登録, 登録アクション, 対象SQL, 終了条件, 終了アクション, 移行シナリオID, 表示順, 分割番号, 更新者) VALUES (1, 1, ' 反響後3回フォロー ', NULL, 0, NULL, FALSE, FALSE, TRUE, 0, 'SELECT * FROM 顧客マスタ WHERE 顧客種別=0', 0, 0, 0, 1, 0, ' admin ');
INSERT INTO シナリオマスタ (区分ID, アカウントNo, シナリオ名, メモ, 配信対象, 配信フラグ, 削除フラグ, 重複登録, 自動登録, 登録アクション, 対象SQL, 終了条件, 終了アクション, 移行シナリオID, 表示順, 分割番号, 更新者) VALUES (2, 1, '成約お礼', 'お引渡し後', 1, TRUE, FALSE, FALSE, FALSE, 0, NULL, 1, 0, 0, 1, 0, 'admin');
INSERT INTO ステップ原稿マスタ (区分ID, メール対象, メール形式, タイトル, 件名テキスト, 本文テキスト, 表示順, 分割番号, 更新者) VALUES (1, 0, 0, 'お礼', 'お問い合わせありがとうございます', '[[ %氏名% ]] 様
お問い合わせありがとうございます。', 1, 0, 'admin');
INSERT INTO ステップ原稿マスタ (区分ID, メール対象, メール形式, タイトル, 件名テキスト, 本文テキスト, 表示順, 分割番号, 更新者) VALUES (1, 0, 0, 'フォロー1', 'その後いかがでしょうか', 'ご見学はいかがでしょうか。', 2, 0, 'admin');
INSERT INTO ステップ原稿マスタ (区分ID, メール対象, メール形式, タイトル, 件名テキスト, 本文テキスト, 表示順, 分割番号, 更新者) VALUES (2, 0, 0, '成約お礼', 'ご成約ありがとうございました', 'このたびはありがとうございました。', 1, 0, 'admin');
INSERT INTO ステップマスタ (シナリオID, ステップNo, ステップ名, メモ, PC原稿ID, 携帯原稿ID, 間隔, 間隔単位, 配信時間, 配信フラグ, 削除フラグ, ループフラグ, ループステップNo, 最大ループ回数, 更新者) VALUES (1, 1, 'お礼', NULL, 1, 0, 3, 0, 9, TRUE, FALSE, FALSE, 0, 0, 'admin');
INSERT INTO ステップマスタ (シナリオID, ステップNo, ステップ名, メモ, PC原稿ID, 携帯原稿ID, 間隔, 間隔単位, 配信時間, 配信フラグ, 削除フラグ, ループフラグ, ループステップNo, 最大ループ回数, 更新者) VALUES (1, 2, 'フォロー', NULL, 2, 0, 6, 0, 9, TRUE, FALSE, FALSE, 0, 0, 'admin');
INSERT INTO ステップマスタ (シナリオID, ステップNo, ステップ名, メモ, PC原稿ID, 携帯原稿ID, 間隔, 間隔単位, 配信時間, 配信フラグ, 削除フラグ, ループフラグ, ループステップNo, 最大ループ回数, 更新者) VALUES (2, 1, '成約お礼', NULL, 3, 0, 3, 0, 9, TRUE, FALSE, FALSE, 0, 0, 'admin');
INSERT INTO ルールシナリオ (ルールNo, シナリオID, 更新者) VALUES (1, 1, 'admin');
