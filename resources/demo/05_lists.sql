-- Two list definitions for January 2002 (the month after the settlement
-- period), their employees and template entries.
INSERT INTO TabListy (IdLista, Nazwa, MCpl, ROKpl, MCkoszt, ROKkoszt, DataWyp, TypL, Stala, Symbol, A1, A2,
                      Bezosob, KontoPanal, BezPIATEK, Oznacz1, Oznacz2, Oznacz3, KODZUS) VALUES
(1, 'Lista płac - umowy o pracę', 1, 2002, 1, 2002, '2002-01-31', 'A', 1, 'RCA', '550', NULL, 0, 0, 0, 1, 1, 0, '011000'),
(2, 'Umowy zlecenia i o dzieło', 1, 2002, 1, 2002, '2002-01-31', 'Z', 1, 'RCA', '550', NULL, 1, 0, 0, 1, 1, 0, '041100');

-- ID of an assignment becomes the ID of the employee's totals row.
INSERT INTO ListPrac (ID, IDPRAC, IDLISTA, KU, UL) VALUES
(1, 1, 1, 102.25, 43.18),
(2, 2, 1, 102.25, 43.18),
(3, 3, 1, 102.25, 43.18),
(4, 4, 1, 102.25, 43.18),
(5, 5, 1, 102.25, 43.18),
(6, 6, 2, 0, 0);

-- Template entries. The premium (group As, PROCIND 0.2) takes 20 % of the
-- sum of group A; fixed amounts go in STALAIND with PROCIND 1.
INSERT INTO SKLADP (IDPRAC, IDSKLADNIK, IDLISTA, LP, ObliczWG, PODATEK, TYLKOP, ZUS, TYLKOZ, ILOSC,
                    STALAIND, PROCIND, STAWIND, ILEIND, Od, Do, Dni, ZnR, ZnP, ZnZ, ZnO, ZnU, OBLICZ, ZATWIERDZONE) VALUES
(1, 1, 1, 1, 'A', 1, 0, 1, 0, 1, 0, 0, 0, 0, NULL, NULL, NULL, 1, 1, 1, 0, 1, 1, 0),
(1, 2, 1, 2, 'A', 1, 0, 1, 0, 1, 0, 0, 0, 0, NULL, NULL, NULL, 1, 1, 1, 0, 1, 1, 0),
(1, 3, 1, 3, 'A', 1, 0, 1, 0, 1, 0, 0, 0, 0, NULL, NULL, NULL, 1, 1, 1, 0, 1, 1, 0),
(1, 4, 1, 4, 'As', 1, 0, 1, 0, 0, 0, 0.2, 0, 0, NULL, NULL, NULL, 1, 1, 1, 0, 1, 1, 0),
(1, 13, 1, 5, 'D', 0, 0, 0, 0, 1, 0, 0, 0, 0, NULL, NULL, NULL, -1, 0, 0, 0, 0, 1, 0),
(2, 1, 1, 1, 'A', 1, 0, 1, 0, 1, 0, 0, 0, 0, NULL, NULL, NULL, 1, 1, 1, 0, 1, 1, 0),
(2, 3, 1, 2, 'A', 1, 0, 1, 0, 1, 0, 0, 0, 0, NULL, NULL, NULL, 1, 1, 1, 0, 1, 1, 0),
(2, 4, 1, 3, 'As', 1, 0, 1, 0, 0, 0, 0.2, 0, 0, NULL, NULL, NULL, 1, 1, 1, 0, 1, 1, 0),
(2, 14, 1, 4, 'D', 0, 0, 0, 0, 1, 0, 0, 0, 0, NULL, NULL, NULL, -1, 0, 0, 0, 0, 1, 0),
(2, 15, 1, 5, 'D', 0, 0, 0, 0, 0, 150, 1, 0, 0, NULL, NULL, NULL, -1, 0, 0, 0, 0, 1, 0),
(3, 1, 1, 1, 'A', 1, 0, 1, 0, 1, 0, 0, 0, 0, NULL, NULL, NULL, 1, 1, 1, 0, 1, 1, 0),
(3, 4, 1, 2, 'As', 1, 0, 1, 0, 0, 0, 0.2, 0, 0, NULL, NULL, NULL, 1, 1, 1, 0, 1, 1, 0),
(3, 5, 1, 3, 'B', 1, 0, 1, 0, 12, 0, 0, 0, 0, NULL, NULL, NULL, 1, 1, 1, 0, 1, 1, 0),
(3, 13, 1, 4, 'D', 0, 0, 0, 0, 1, 0, 0, 0, 0, NULL, NULL, NULL, -1, 0, 0, 0, 0, 1, 0),
(4, 1, 1, 1, 'A', 1, 0, 1, 0, 1, 0, 0, 0, 0, NULL, NULL, NULL, 1, 1, 1, 0, 1, 1, 0),
(4, 3, 1, 2, 'A', 1, 0, 1, 0, 1, 0, 0, 0, 0, NULL, NULL, NULL, 1, 1, 1, 0, 1, 1, 0),
(4, 4, 1, 3, 'As', 1, 0, 1, 0, 0, 0, 0.2, 0, 0, NULL, NULL, NULL, 1, 1, 1, 0, 1, 1, 0),
(4, 8, 1, 4, 'C', 1, 0, 0, 0, 5, 0, 0, 0, 0, '2002-01-14', '2002-01-18', 5, 1, 1, 0, 0, 1, 1, 0),
(5, 1, 1, 1, 'A', 1, 0, 1, 0, 1, 0, 0, 0, 0, NULL, NULL, NULL, 1, 1, 1, 0, 1, 1, 0),
(5, 4, 1, 2, 'As', 1, 0, 1, 0, 0, 0, 0.2, 0, 0, NULL, NULL, NULL, 1, 1, 1, 0, 1, 1, 0),
(5, 10, 1, 3, 'E', 0, 0, 1, 0, 0, 42.60, 1, 0, 0, NULL, NULL, NULL, 1, 0, 0, 0, 0, 1, 0),
(6, 11, 2, 1, 'A', 1, 0, 1, 0, 1, 0, 0, 0, 0, NULL, NULL, NULL, 1, 1, 1, 0, 1, 1, 0);

