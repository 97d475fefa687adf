-- Wxset.mdb: the five-element sign of each number (0 金, 1 木, 2 水, 3 火, 4 土) in the year that table Year names.
-- The table of 2025: number n takes the 纳音 element of the stem-branch pair of the year 2025 - (n - 1) in the
-- sixty-year cycle, so number 01 takes the year's own pair 乙巳 (覆灯火), 02 甲辰 (覆灯火), 03 癸卯 (金箔金) ...
-- 金 03 04 11 12 25 26 33 34 41 42; 木 07 08 15 16 23 24 37 38 45 46; 水 13 14 21 22 29 30 43 44;
-- 火 01 02 09 10 17 18 31 32 39 40 47 48; 土 05 06 19 20 27 28 35 36 49.
-- The five-element window moves the table on to a later year and saves it with that year.
PRAGMA journal_mode = DELETE;
BEGIN;
CREATE TABLE WxSetting (Num INTEGER, Wx INTEGER);
INSERT INTO WxSetting (Num, Wx) VALUES
  (1, 3), (2, 3), (3, 0), (4, 0), (5, 4), (6, 4), (7, 1), (8, 1), (9, 3), (10, 3),
  (11, 0), (12, 0), (13, 2), (14, 2), (15, 1), (16, 1), (17, 3), (18, 3), (19, 4), (20, 4),
  (21, 2), (22, 2), (23, 1), (24, 1), (25, 0), (26, 0), (27, 4), (28, 4), (29, 2), (30, 2),
  (31, 3), (32, 3), (33, 0), (34, 0), (35, 4), (36, 4), (37, 1), (38, 1), (39, 3), (40, 3),
  (41, 0), (42, 0), (43, 2), (44, 2), (45, 1), (46, 1), (47, 3), (48, 3), (49, 4);
CREATE TABLE Year (Year INTEGER);
INSERT INTO Year (Year) VALUES (2025);
COMMIT;
