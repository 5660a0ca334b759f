-- Working days of 2026 (docs/rules-2026.md): DniR1 is the working-time
-- norm in days (a holiday on a Saturday takes a day off the month, as in
-- August and December), DniR2 the weekdays that are no public holiday.
-- 24 December is a public holiday since 2025.
INSERT INTO DNIROB (MC, ROK, DniR1, DniR2) VALUES
(1, 2026, 20, 20), (2, 2026, 20, 20), (3, 2026, 22, 22), (4, 2026, 21, 21), (5, 2026, 20, 20), (6, 2026, 21, 21),
(7, 2026, 23, 23), (8, 2026, 20, 21), (9, 2026, 22, 22), (10, 2026, 22, 22), (11, 2026, 20, 20), (12, 2026, 20, 21);
