-- Wxset.mdb: the five-element sign of each number (0 金, 1 木, 2 水, 3 火, 4 土) in the year that table Year names.
-- A starting table: numbers in pairs take the elements in turn (ten numbers each, nine for 土).
-- The user sets the year's real table in the five-element window.
PRAGMA journal_mode = DELETE;
BEGIN;
CREATE TABLE WxSetting (Num INTEGER, Wx INTEGER);
WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 49)
INSERT INTO WxSetting (Num, Wx) SELECT v, ((v - 1) / 2) % 5 FROM n;
CREATE TABLE Year (Year INTEGER);
INSERT INTO Year (Year) VALUES (2025);
COMMIT;
